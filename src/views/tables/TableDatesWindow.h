#pragma once
// The table date window: the user picks the first and last day of a results table on two month
// calendars; the picked dates are checked against the set's dates, and OK moves the table's rows.

#include <QWidget>

#include <array>
#include <cstdint>

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace fluvo::state {
struct Session;
}

namespace fluvo::views {

class ResultsTableWindow;

class TableDatesWindow : public QWidget
{
    Q_OBJECT
public:
    TableDatesWindow(state::Session& session, ResultsTableWindow* table);

    //! GetResultsRange: the table's dates (Start, Finish) and the set's (Min, Max), day serials.
    void setRange(std::int32_t start, std::int32_t finish, std::int32_t min, std::int32_t max);

    std::int32_t Start() const { return m_start; }
    std::int32_t Finish() const { return m_finish; }
    std::int32_t Min() const { return m_min; }
    std::int32_t Max() const { return m_max; }

    QCalendarWidget* calendar(int i) const { return m_cal[static_cast<size_t>(i)]; }
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* okButton() const { return m_ok; }
    QString tableDateText(int i) const;

    //! Picks a date on calendar i (0 start, 1 finish) as the user would.
    void pickDate(int i, std::int32_t serial);
    //! ValidateDates on day serial d; a failure is shown and gives false.
    bool ValidateDates(std::int32_t d);
    void accept();
    void cancel();

private:
    void datePicked(int i);
    void tabChanged(int now);
    std::int32_t calendarSerial(int i) const;
    std::int32_t boxSerial(int i) const;

    state::Session& m_session;
    ResultsTableWindow* m_table;
    QTabWidget* m_tabs = nullptr;
    std::array<QCalendarWidget*, 2> m_cal{};
    std::array<QLineEdit*, 2> m_txtTableDates{};
    QLineEdit* m_txtResultsStart = nullptr;
    QLineEdit* m_txtResultsFinish = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    std::array<std::int32_t, 2> m_accepted{};
    int m_shownTab = 2;
    bool m_returning = false;
    std::int32_t m_start = 0;
    std::int32_t m_finish = 0;
    std::int32_t m_min = 0;
    std::int32_t m_max = 0;
};

//! Conversions between day serials and calendar dates.
QDate dateOfSerial(std::int32_t serial);
std::int32_t serialOfDate(const QDate& date);

} // namespace fluvo::views
