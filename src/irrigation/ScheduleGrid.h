#pragma once
// The schedule grid of a plan of dated irrigation events (`MSFlexGridIrrigationSchedule`): one
// column per event, sorted by day and unique by day, and a last column with the total.
//
//              column 0       columns 1..N                 column N + 1
//   row 0      (heading)      "Irrigation " + column       " Total (mm)"
//   row 1      "Day Number"   day, 1 = the planting day    empty
//   row 2      "Amount    "   amount [mm]                  sum of row 2
//
// Cells are edited from the keyboard: a digit is appended to a cell of fewer than three
// characters, Backspace removes the last one, Esc brings back the text the cell had when it was
// entered; other keys do nothing to the text. Selected amount cells take a typed text together.
// An edited day is checked (within the season, not the day of another event) and its event moved
// to its place when the cell or the grid is left; an amount is written as its number when its
// cell is left. Cell colours belong to the cells: the dark red of an event after the season stays
// where it was drawn until the grid is emptied.

#include "irrigation/PlanRecord.h"
#include "platform/ui/Grid.h"

#include <QSet>
#include <QString>

#include <string>

namespace fluvo::irrigation {

class ScheduleGrid : public platform::Grid
{
    Q_OBJECT
public:
    ScheduleGrid(int seasonDays, QWidget* parent = nullptr);

    //! Number of events N (the grid has N + 2 columns).
    int eventCount() const { return columns() - 2; }
    //! The events' day and amount cells, in column order.
    EventCells events() const;
    //! The day of event column c as a number (an empty cell reads 0).
    int day(int column) const { return cellNumber(text(1, column)); }

    //! A stored grid plan's events; true when one of them lies after the season (drawn dark red).
    bool loadEvents(const std::string& dates, const std::string& amounts);
    //! The generator's series: days start, start + interval, ... (count events), each with amount.
    void replaceEvents(int start, int interval, int count, const QString& amount);

    // The three schedule buttons in grid mode.
    void addEvent(int day);
    void removeSelectedEvents();
    void clearEvents();

    //! `UpdateScheduleTotal`.
    void updateTotal();
    //! A day typed into the current cell and not yet checked is checked and placed now.
    void commitEdit();
    //! `bFillingGrid`: while true, leaving a cell is not treated as an edit.
    bool filling() const { return m_filling; }
    //! The text the current cell had when it was entered (`Tag`).
    const QString& enteredText() const { return m_tag; }
    //! Makes a cell the current one, as a click does (leaving the cell before).
    void enterCell(int row, int column);
    //! A key typed into the grid, by its character (8 Backspace, 27 Esc).
    void typeKey(QChar key);

signals:
    //! The user typed into a cell or a command changed the events (Confirm becomes available);
    //! only entering a cell changes nothing.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    //! Empties the grid to `events` event columns with their headings (texts and colours gone).
    void emptyTo(int events);
    //! A different number of columns; texts and colours stay in their cells.
    void setColumnCount(int columns);
    void setHeading(int column);
    //! `SortScheduleGrid` for the day cell of column c.
    void sortDay(int column);
    void leaveCell(int row, int column);
    int current(int* column) const;
    void markLate(int column);
    void applyColours();

    int m_seasonDays = 0;
    QString m_tag;
    bool m_filling = false;
    bool m_sorting = false;
    QSet<int> m_lateColumns; //!< columns whose cells are drawn dark red
};

} // namespace fluvo::irrigation
