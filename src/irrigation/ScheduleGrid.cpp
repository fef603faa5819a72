/*
 * Keeps the irrigation schedule in a grid of three rows and N + 2 columns: the heading column, one
 * column per event, then the total column. Loading a plan and taking a generated series rebuild
 * the grid while m_filling is set, so the cell changes they cause are not taken as edits. The
 * user's keys reach typeKey. Leaving a cell goes through currentChanged to leaveCell, which sends
 * a day to sortDay and rewrites an amount and the total. m_tag holds the text the current cell had
 * on entry, for Esc and as the old day in sortDay, and m_lateColumns keeps the dark red columns
 * across resizing.
 */
#include "irrigation/ScheduleGrid.h"

#include "localise/StringTable.h"
#include "platform/core/NumberList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "session/Session.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace fluvo::irrigation {

using localise::numberedString;
using platform::dialogs;
using platform::Icon;

namespace {

//! Text colour of an event after the end of the season (192, dark red).
const QColor kLate(192, 0, 0);

QString number(int v)
{
    return QString::number(v);
}

} // namespace

ScheduleGrid::ScheduleGrid(int seasonDays, QWidget* parent) : platform::Grid(parent), m_seasonDays(seasonDays)
{
    setObjectName(QStringLiteral("MSFlexGridIrrigationSchedule"));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Day Number")) + 16);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With no events the grid has only the heading and total columns, and updateTotal writes the
    // total 0 into the last one.
    emptyTo(0);
    updateTotal();
    // Two rows under the headings, and the scroll bar of a long season.
    setFixedHeight(horizontalHeader()->sizeHint().height() + 2 * verticalHeader()->defaultSectionSize() +
                   horizontalScrollBar()->sizeHint().height() + 2 * frameWidth() + 2);
}

void ScheduleGrid::emptyTo(int events)
{
    // Three rows and events + 2 columns: the headings, one column per event and the total. The
    // total column's texts come from updateTotal, which every caller of this method runs
    // afterwards.
    setDimensions(3, events + 2, 1, 1);
    m_lateColumns.clear();
    // The row headings of the format string ";|Day Number|Amount    ".
    const QString format = numberedString(631);
    // The headings are the parts after the first ';', split at '|'. The string above gives "",
    // "Day Number" and "Amount    " for rows 0 to 2. Without a ';', indexOf yields -1 and the
    // whole string is split, and a row with no part gets an empty heading.
    const QStringList rows = format.mid(format.indexOf(QLatin1Char(';')) + 1).split(QLatin1Char('|'));
    for (int r = 0; r < 3; ++r)
        setText(r, 0, r < rows.size() ? rows[r] : QString());
    // Event columns are numbered from 1; the total column's heading is written by updateTotal.
    for (int c = 1; c <= events; ++c)
        setHeading(c);
}

void ScheduleGrid::setColumnCount(int newColumns)
{
    const int old = columns();
    // The texts of the columns that exist both before and after are copied out and written back
    // after setDimensions, so they survive the resize. Growing from 5 to 7 columns carries columns
    // 0 to 4, the old total column among them, and callers then overwrite it.
    std::vector<std::array<QString, 3>> kept(static_cast<std::size_t>(std::min(old, newColumns)));
    for (int c = 0; c < static_cast<int>(kept.size()); ++c)
        for (int r = 0; r < 3; ++r)
            kept[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = text(r, c);
    setDimensions(3, newColumns, 1, 1);
    for (int c = 0; c < static_cast<int>(kept.size()); ++c)
        for (int r = 0; r < 3; ++r)
            setText(r, c, kept[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
    // Colours stay with their cells; cells that are gone take theirs along.
    const QSet<int> late = m_lateColumns;
    m_lateColumns.clear();
    for (int c : late) {
        // Only columns left of the new total column keep their mark: shrinking to 5 columns keeps
        // marks on columns 0 to 3 and drops those on 4 and above.
        if (c < newColumns - 1)
            m_lateColumns.insert(c);
    }
    applyColours();
}

// Only the day and amount rows are coloured; the heading row keeps its colour.
void ScheduleGrid::applyColours()
{
    for (int c : std::as_const(m_lateColumns)) {
        setCellForeground(1, c, kLate);
        setCellForeground(2, c, kLate);
    }
}

void ScheduleGrid::markLate(int column)
{
    m_lateColumns.insert(column);
    applyColours();
}

void ScheduleGrid::setHeading(int column)
{
    setText(0, column, numberedString(812) + number(column));
}

// Columns 1 to N only, so the total column is never among the events.
EventCells ScheduleGrid::events() const
{
    EventCells cells;
    for (int c = 1; c <= eventCount(); ++c)
        cells.emplace_back(text(1, c), text(2, c));
    return cells;
}

bool ScheduleGrid::loadEvents(const std::string& dates, const std::string& amounts)
{
    // m_filling stays set for the whole fill so that the current-cell changes it causes are not
    // checked as edits. The nth number of dates and of amounts make event n; a day after the
    // season is drawn dark red and makes the result true.
    m_filling = true;
    const int n = platform::numberListCount(dates);
    emptyTo(n);
    bool late = false;
    for (int i = 1; i <= n; ++i) {
        // Event columns from the ninth on get the layout width 1100.
        if (i > 8)
            setGridColumnWidth(i, platform::layoutPixels(this, 1100));
        const int day = platform::numberListItem(dates, i - 1);
        setText(1, i, number(day));
        if (day > m_seasonDays) {
            markLate(i);
            late = true;
        }
        setText(2, i, number(platform::numberListItem(amounts, i - 1)));
    }
    updateTotal();
    // Leaves no cell current; leaving the old one happens while m_filling is still set, so it is
    // ignored.
    setCurrentIndex(QModelIndex());
    m_filling = false;
    return late;
}

// The days are start + k × interval for k = 0 to count - 1: start 1, interval 10 and count 10 give
// days 1, 11, ..., 91, each with the same amount text. Painting is held back while the columns are
// rewritten. Days are not checked against the season here, and no column is marked late.
void ScheduleGrid::replaceEvents(int start, int interval, int count, const QString& amount)
{
    setUpdatesEnabled(false);
    m_filling = true;
    emptyTo(count);
    for (int k = 0; k < count; ++k) {
        const int c = k + 1;
        // The width goes by position: k > 98 is column 100 and on (1200), k > 8 is columns 10 to
        // 99 (1100), and the first nine columns keep the default width.
        if (k > 98)
            setGridColumnWidth(c, platform::layoutPixels(this, 1200));
        else if (k > 8)
            setGridColumnWidth(c, platform::layoutPixels(this, 1100));
        setText(1, c, number(start + k * interval));
        setText(2, c, amount);
    }
    updateTotal();
    m_filling = false;
    setUpdatesEnabled(true);
}

void ScheduleGrid::updateTotal()
{
    // The total is the sum of every amount cell as cellNumber reads it: amounts 30, 25 and 0 give
    // "55", since 'g' with 12 digits writes a whole sum without a decimal point. The heading,
    // width and empty day cell of the last column are written on every call, because a resize
    // makes a different column the last one.
    double total = 0.0;
    for (int c = 1; c <= eventCount(); ++c)
        total += cellNumber(text(2, c));
    const int last = columns() - 1;
    setText(0, last, numberedString(813));
    setGridColumnWidth(last, platform::layoutPixels(this, 1100));
    setText(1, last, QString());
    setText(2, last, QString::number(total, 'g', 12));
}

int ScheduleGrid::current(int* column) const
{
    // Without a current cell both the result and *column are -1; callers test the row.
    const QModelIndex i = currentIndex();
    if (!i.isValid()) {
        *column = -1;
        return -1;
    }
    *column = gridColumn(i);
    return gridRow(i);
}

void ScheduleGrid::enterCell(int row, int column)
{
    // Grid rows and columns are one more than the model's here, so enterCell(2, p) makes model
    // index (1, p - 1) current. An index outside the model is invalid, and nothing changes.
    const QModelIndex i = model().index(row - 1, column - 1);
    if (i.isValid())
        setCurrentIndex(i);
}

void ScheduleGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Leaving a cell comes before the new one is entered; the left cell is still current then.
    if (previous.isValid())
        leaveCell(gridRow(previous), gridColumn(previous));
    platform::Grid::currentChanged(current, previous);
    // m_tag is read after the base class has made the new cell current, so it holds the entered
    // cell's text before any typing.
    if (current.isValid())
        m_tag = text(gridRow(current), gridColumn(current));
}

void ScheduleGrid::leaveCell(int row, int column)
{
    // Ignored while the grid is being filled, and for the heading column and the total column,
    // whose cells are not events.
    if (m_filling || column <= 0 || column >= columns() - 1)
        return;
    if (row == 1) {
        sortDay(column);
    } else if (row == 2) {
        // An amount is rewritten through number, which takes an int, so the cell holds plain
        // digits; the total then follows it.
        setText(2, column, number(cellNumber(text(2, column))));
        updateTotal();
    }
}

void ScheduleGrid::focusOutEvent(QFocusEvent* event)
{
    platform::Grid::focusOutEvent(event);
    // Leaving the grid does not change the current cell, so currentChanged does not run; a typed
    // day is checked here instead.
    commitEdit();
}

void ScheduleGrid::commitEdit()
{
    int column = 0;
    const int row = current(&column);
    // Only the day cell of an event column is checked; an amount keeps its text until its cell is
    // left.
    if (row == 1 && column >= 1 && column <= eventCount())
        sortDay(column);
}

void ScheduleGrid::sortDay(int c)
{
    // m_sorting keeps this method from running inside itself. The setText, setFocus, emptyTo and
    // setCurrentIndex calls below may lead back here through leaveCell or commitEdit.
    if (m_sorting)
        return;
    m_sorting = true;
    const int newDay = day(c);
    // The old day is the text the cell had when it was entered.
    const int oldDay = cellNumber(m_tag);
    const int N = eventCount();
    QWidget* window = this->window();
    // Every way out goes through done. It clears m_sorting and takes the current cell's text as
    // the new m_tag, so a later check compares with the day as it now stands.
    const auto done = [this] {
        int column = 0;
        const int row = current(&column);
        if (row > 0)
            m_tag = text(row, column);
        m_sorting = false;
    };
    // A changed day lies within the season; there is no lower bound.
    if (newDay != oldDay && newDay > m_seasonDays) {
        dialogs().message(window, numberedString(815), numberedString(809));
        // m_filling covers the focus and text changes made while the entered day is restored, so
        // they are not taken as an edit.
        m_filling = true;
        if (text(1, c) != m_tag) {
            setFocus();
            setText(1, c, m_tag);
        }
        m_filling = false;
        done();
        return;
    }
    // A single event has no neighbour to be ordered against.
    if (N < 2) {
        done();
        return;
    }
    // The neighbours: the row heading left of the first event and the total's empty day cell
    // right of the last read as 0.
    const int left = day(c - 1);
    const int right = day(c + 1);
    // Nothing moves when the event already stands in order: in the first column below the second
    // day, in the last above the one before, or in any column strictly between its neighbours.
    // With days 5, 12, 20, typing 15 over 12 gives 5 < 15 < 20.
    if ((c == 1 && day(2) > newDay) || (c == N && day(N - 1) < newDay) || (left < newDay && right > newDay)) {
        done();
        return;
    }
    for (int i = 1; i <= N; ++i) {
        // A day equal to another event's day is refused, and the entered text comes back.
        if (i != c && day(i) == newDay) {
            dialogs().message(window, numberedString(821), numberedString(809));
            setText(1, c, m_tag);
            setFocus();
            done();
            return;
        }
    }
    setUpdatesEnabled(false);
    std::vector<std::pair<int, int>> others;
    // others holds every other event in column order, each as a day and an amount. It stays sorted
    // because only column c changed.
    for (int i = 1; i <= N; ++i) {
        if (i != c)
            others.emplace_back(day(i), cellNumber(text(2, i)));
    }
    // p is the column the edited event moves to. With days 5, 12, 20, 30 and 25 typed over 5,
    // day(4) = 30 is not below 25 and day(1) now reads 25. The loop then looks through others (12,
    // 20, 30), finds 20 < 25 < 30 at j = 2 and gives p = 3, for the order 12, 20, 25, 30. The c !=
    // N and c != 1 tests are needed because day(N) or day(1) reads the edited cell itself when c
    // is that column.
    int p = c;
    if (day(N) < newDay && c != N) {
        p = N;
    } else if (day(1) > newDay && c != 1) {
        p = 1;
    } else {
        for (int j = 1; j <= N - 2; ++j) {
            if (others[static_cast<std::size_t>(j - 1)].first < newDay &&
                newDay < others[static_cast<std::size_t>(j)].first) {
                p = j + 1;
                break;
            }
        }
    }
    const std::pair<int, int> moved{newDay, cellNumber(text(2, c))};
    const QModelIndex wasCurrent = currentIndex();
    m_filling = true;
    emptyTo(N);
    // The grid is rebuilt with the moved event at p and the others in order around it; emptyTo
    // also drops the dark red marks. The current cell is restored by its row and column, so it
    // stays in place rather than following the moved event.
    for (int col = 1, from = 0; col <= N; ++col) {
        const std::pair<int, int> event = col == p ? moved : others[static_cast<std::size_t>(from++)];
        setText(1, col, number(event.first));
        setText(2, col, number(event.second));
    }
    updateTotal();
    if (wasCurrent.isValid())
        setCurrentIndex(model().index(wasCurrent.row(), wasCurrent.column()));
    m_filling = false;
    horizontalScrollBar()->setValue(p - 1); // the moved event's column comes first

    setUpdatesEnabled(true);
    done();
}

// Every key counts as a change, even one that alters nothing. A selection over more than one row
// shrinks to the current row, and a selection of several day cells shrinks to the current cell;
// the key itself is not taken. Only a selection within the amount row whose ends are both event
// columns takes the typed text in every cell.
void ScheduleGrid::typeKey(QChar key)
{
    emit changed();
    int column = 0;
    const int row = current(&column);
    if (row < 0)
        return;
    int top = row, left = column, bottom = row, right = column;
    if (!selectedBlock(&top, &left, &bottom, &right)) {
        top = bottom = row;
        left = right = column;
    }
    if (top != bottom) {
        selectBlock(row, left, row, right);
        return;
    }
    if (row == 1 && left != right) {
        selectBlock(row, column, row, column);
        return;
    }
    const int last = columns() - 1;
    const int other = left == column ? right : left;
    // fill looks at the current column and the selection's other end, so the whole block lies
    // between two event columns.
    const bool fill = row == 2 && column != 0 && column != last && other != 0 && other != last;
    if (column == last || row == 0 || column == 0)
        return;
    QString cell = text(row, column);
    bool typed = false;
    // Only ASCII digits are typed, and a cell holds at most three characters: "12" followed by 3
    // gives "123", and a further digit is ignored. Backspace on an empty cell does nothing.
    if (key.isDigit() && key.unicode() < 128 && cell.size() < 3) {
        cell += key;
        typed = true;
    } else if (key.unicode() == 8 && !cell.isEmpty()) {
        cell.chop(1);
        typed = true;
    }
    if (typed) {
        if (fill) {
            for (int c = std::min(left, right); c <= std::max(left, right); ++c)
                setText(2, c, cell);
        } else {
            setText(row, column, cell);
        }
    }
    // Esc brings back the entered text, even after a block was filled; only the current cell is
    // restored.
    if (key.unicode() == 27)
        setText(row, column, m_tag);
}

// Backspace and Esc become the characters 8 and 27 that typeKey expects. Keys without a printable
// character, such as the arrows, go on to the base grid for moving around. A printable key is
// taken here even when typeKey leaves the cell as it is.
void ScheduleGrid::keyPressEvent(QKeyEvent* event)
{
    QChar key;
    if (event->key() == Qt::Key_Backspace)
        key = QChar(8);
    else if (event->key() == Qt::Key_Escape)
        key = QChar(27);
    else if (!event->text().isEmpty() && event->text().at(0).isPrint())
        key = event->text().at(0);
    if (key.isNull()) {
        platform::Grid::keyPressEvent(event);
        return;
    }
    typeKey(key);
    event->accept();
}

void ScheduleGrid::addEvent(int d)
{
    // At kMaxEvents events the grid has its largest number of columns, and another event is
    // refused with a message.
    if (columns() >= kMaxEvents + 2) {
        dialogs().message(window(), numberedString(819), state::kProgramTitle, Icon::Information);
        return;
    }
    setUpdatesEnabled(false);
    const int N = eventCount();
    // p is where the new day goes: after the last event if it is the latest, or onto the event
    // with the same day if the user agrees to replace it, otherwise just before the first later
    // day. With days 5, 12, 20 and d = 15, the scan passes 5 and 12 and stops at 20, so p = 3.
    int p = 1;
    bool replace = false;
    if (N > 0 && day(N) < d) {
        p = N + 1;
    } else if (N > 0) {
        int same = 0;
        for (int i = 1; i <= N && same == 0; ++i) {
            if (day(i) == d)
                same = i;
        }
        if (same > 0) {
            if (!dialogs().askYesNo(window(), numberedString(814), numberedString(809))) {
                // Painting is turned back on before leaving when the user declines.
                setUpdatesEnabled(true);
                return;
            }
            p = same;
            replace = true;
        } else {
            p = 1;
            while (p <= N && day(p) <= d)
                ++p;
        }
    }
    if (!replace) {
        // The grid gets one column more. Events from p to N shift right by one, starting at the
        // right end so that no text is overwritten before it is copied, and each moved column is
        // renumbered.
        setColumnCount(N + 3);
        for (int c = N + 1; c > p; --c) {
            setText(1, c, text(1, c - 1));
            setText(2, c, text(2, c - 1));
            setHeading(c);
        }
        setHeading(p);
        setText(1, p, number(d));
        // The widening goes to column N + 1 and depends on the new column count: 103 columns or
        // more give 1200, and 13 to 102 give 1100.
        const int cols = N + 3;
        if (cols >= 103)
            setGridColumnWidth(N + 1, platform::layoutPixels(this, 1200));
        else if (cols > 12)
            setGridColumnWidth(N + 1, platform::layoutPixels(this, 1100));
    }
    // A replaced event keeps its day and column and has its amount set to 0, as a new event has.
    setText(2, p, QStringLiteral("0"));
    updateTotal();
    horizontalScrollBar()->setValue(p - 1);
    // The new amount cell is entered while m_filling is set, so leaving the previous cell is not
    // taken as an edit.
    m_filling = true;
    enterCell(2, p);
    m_filling = false;
    setUpdatesEnabled(true);
    emit changed();
}

void ScheduleGrid::removeSelectedEvents()
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!selectedBlock(&top, &left, &bottom, &right))
        return;
    // A selection of only the total column removes nothing, and one that runs into it is cut back
    // by one column. A block that starts at the heading column removes nothing.
    const int last = columns() - 1;
    if (left == last && right == last)
        return;
    if (left != right && right == last)
        --right;
    if (left < 1 || right < left)
        return;
    if (!dialogs().askYesNo(window(), numberedString(816), numberedString(809)))
        return;
    // The columns right of the block move left by u, and then the last u columns go. With columns
    // 0 to 6 and events 2 and 3 selected, events 4 and 5 move to columns 2 and 3 and the grid
    // shrinks to 5 columns. Marks stay with their column positions, not with the moved events.
    const int u = right - left + 1;
    m_filling = true;
    for (int i = left; i <= columns() - u - 2; ++i) {
        setText(1, i, text(1, i + u));
        setText(2, i, text(2, i + u));
    }
    setColumnCount(columns() - u);
    clearSelection();
    // The remaining events are renumbered from 1.
    for (int c = 1; c <= eventCount(); ++c)
        setHeading(c);
    updateTotal();
    m_filling = false;
    emit changed();
}

void ScheduleGrid::clearEvents()
{
    // Only a Yes answer empties the grid, and the dark red marks go with it.
    if (dialogs().message(window(), numberedString(830), numberedString(809), Icon::None,
                          platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes)
        return;
    m_filling = true;
    emptyTo(0);
    updateTotal();
    m_filling = false;
    emit changed();
}

} // namespace fluvo::irrigation
