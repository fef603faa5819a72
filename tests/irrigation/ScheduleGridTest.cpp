// The schedule grid: typing into cells, the check and re-sorting of an edited day, amounts and the
// total, and the Add, Remove and Clear commands of grid mode.

#include "IrrigationFixture.h"

#include "platform/ui/WindowPlacement.h"

namespace fluvo::irrigation::test {
namespace {

//! A season of 150 days.
class ScheduleGridTest : public ::testing::Test
{
protected:
    // Each test starts with the grid at 900 by 200 pixels.
    void SetUp() override { grid.resize(900, 200); }
    //! Events on the given days, amounts 10, 20, ... in order.
    void events(std::initializer_list<int> days)
    {
        // Each day and each amount becomes a three-digit, zero-padded field, so days {5, 40} give
        // "005040" and amounts "010020", the form loadEvents reads.
        std::string d, a;
        int amount = 10;
        for (int day : days) {
            d += QStringLiteral("%1").arg(day, 3, 10, QLatin1Char('0')).toStdString();
            a += QStringLiteral("%1").arg(amount, 3, 10, QLatin1Char('0')).toStdString();
            amount += 10;
        }
        grid.loadEvents(d, a);
    }
    QStringList days() const
    {
        QStringList out;
        // Row 1 of columns 1 to eventCount holds the days; row 0 holds the titles, row 2 the
        // amounts, and the column after the last event holds the total.
        for (int c = 1; c <= grid.eventCount(); ++c)
            out << grid.text(1, c);
        return out;
    }
    void type(const QString& keys)
    {
        for (QChar k : keys)
            grid.typeKey(k);
    }
    //! Types a new day into event column c and leaves the cell for its amount.
    void retype(int column, int day)
    {
        grid.enterCell(1, column);
        // QChar(8) is Backspace; three of them empty any day of up to three digits before the new
        // one is typed.
        for (int i = 0; i < 3; ++i)
            grid.typeKey(QChar(8));
        type(QString::number(day));
        // Moving to the amount cell leaves the day cell, which is when the grid checks the day and
        // re-sorts the events.
        grid.enterCell(2, column);
    }

    // A season of 150 days, so a typed day above 150 is refused.
    ScheduleGrid grid{150};
    // Records each message box the grid shows and gives it the answers queued with queueAnswer.
    platform::ScopedScriptedDialogs dialogs;
};

TEST_F(ScheduleGridTest, TypingAppendsDigitsAndEscBringsTheEntryTextBack)
{
    events({20});
    grid.enterCell(1, 1);
    // Typing into an entered cell appends to its text, so "20" becomes "204".
    type(QStringLiteral("4"));
    EXPECT_EQ(grid.text(1, 1), "204");
    type(QStringLiteral("7a.-"));
    EXPECT_EQ(grid.text(1, 1), "204") << "a fourth digit, letters, point and sign are ignored";
    // QChar(27) is Esc, which restores the text the cell had when it was entered, not the text
    // before the last key.
    grid.typeKey(QChar(27));
    EXPECT_EQ(grid.text(1, 1), "20");
    grid.enterCell(2, 1);
    // Four Backspaces on the two-digit amount "10": the last two find the cell already empty.
    for (int i = 0; i < 4; ++i)
        grid.typeKey(QChar(8));
    EXPECT_EQ(grid.text(2, 1), "") << "Backspace on an empty cell does nothing";
    grid.enterCell(1, 1);
    EXPECT_EQ(grid.text(2, 1), "0") << "an emptied amount is written as 0 when left";
    EXPECT_EQ(grid.text(2, 2), "0") << "and the total follows";
}

TEST_F(ScheduleGridTest, AnEditedDayIsCheckedAndMovedToItsPlace)
{
    events({10, 20, 30});
    // 25 still lies between 10 and 30, so the event stays in column 2.
    retype(2, 25);
    EXPECT_EQ(days(), (QStringList{"10", "25", "30"})) << "still in place";
    // 35 is past 30, so the event moves to column 3 and the column titles are renumbered.
    retype(2, 35);
    EXPECT_EQ(days(), (QStringList{"10", "30", "35"}));
    EXPECT_EQ(grid.text(2, 3), "20") << "the moved event keeps its amount";
    EXPECT_EQ(grid.text(0, 3), "Irrigation 3");
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Day 30 already belongs to column 2, so the grid refuses it, says so once and keeps the
    // order.
    retype(3, 30);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], "An irrigation event already exists for this day!");
    EXPECT_EQ(dialogs.shown()[0].title, "Update Schedule");
    EXPECT_EQ(days(), (QStringList{"10", "30", "35"}));

    dialogs.clear();
    // 151 is one day past the 150-day season.
    retype(3, 151);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], "Day number must be within growth duration of crop. Please revise value!");
    EXPECT_EQ(days(), (QStringList{"10", "30", "35"}));

    // An emptied day reads 0 and goes first.
    grid.enterCell(1, 3);
    // Three Backspaces empty the day 35; leaving the cell reads it as 0, which sorts before 10.
    type(QString(3, QChar(8)));
    grid.enterCell(2, 3);
    EXPECT_EQ(days(), (QStringList{"0", "10", "30"}));
}

TEST_F(ScheduleGridTest, AnEventAfterTheSeasonMayStayButNotMoveElsewhereAfterIt)
{
    // Day 200 lies beyond the 150-day season but is still loaded and kept.
    ASSERT_TRUE(grid.loadEvents("005040200", "010020030"));
    EXPECT_EQ(grid.eventCount(), 3);
    EXPECT_EQ(days(), (QStringList{"5", "40", "200"}));
    EXPECT_EQ(grid.model().data(grid.model().index(0, 2), Qt::ForegroundRole).value<QColor>(),
              QColor(192, 0, 0));
    EXPECT_EQ(grid.model().data(grid.model().index(1, 2), Qt::ForegroundRole).value<QColor>(),
              QColor(192, 0, 0));
    // Entering and leaving the out-of-season day without a change raises no message.
    grid.enterCell(1, 3);
    grid.enterCell(2, 3);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "left unchanged";
    // 199 is still after day 150, so the edit is refused and the day goes back to 200.
    retype(3, 199);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(grid.text(1, 3), "200");

    // Empty strings load no events: the call reports failure and leaves two columns, titles and
    // total, with the total reading 0.
    EXPECT_FALSE(grid.loadEvents("", ""));
    EXPECT_EQ(grid.columns(), 2);
    EXPECT_EQ(grid.text(2, 1), "0");
}

TEST_F(ScheduleGridTest, SelectedAmountsTakeTheTypedTextTogether)
{
    events({10, 20, 30});
    grid.enterCell(2, 1);
    grid.selectBlock(2, 1, 2, 2);
    // Backspace turns the entered cell's "10" into "1" and writes that text to every selected
    // cell, so the 20 in column 2 also becomes 1.
    grid.typeKey(QChar(8));
    EXPECT_EQ(grid.text(2, 1), "1");
    EXPECT_EQ(grid.text(2, 2), "1");
    grid.typeKey(QChar(8));
    // The emptied text takes the typed "60"; column 3 lies outside the selection and keeps 30.
    type(QStringLiteral("60"));
    EXPECT_EQ(grid.text(2, 1), "60");
    EXPECT_EQ(grid.text(2, 2), "60");
    EXPECT_EQ(grid.text(2, 3), "30");

    // Days are edited one at a time: the first key only shrinks the selection.
    grid.enterCell(1, 1);
    grid.selectBlock(1, 1, 1, 2);
    type(QStringLiteral("5"));
    EXPECT_EQ(grid.text(1, 1), "10");
    int top, left, bottom, right;
    ASSERT_TRUE(grid.selectedBlock(&top, &left, &bottom, &right));
    // Left equal to right means the selection is down to one column.
    EXPECT_EQ(left, right);
}

TEST_F(ScheduleGridTest, AddPutsTheEventInItsPlace)
{
    // On an empty grid the new event gets amount 0, and the total moves to column 2.
    grid.addEvent(50);
    EXPECT_EQ(grid.eventCount(), 1);
    EXPECT_EQ(grid.text(0, 1), "Irrigation 1");
    EXPECT_EQ(grid.text(2, 1), "0");
    EXPECT_EQ(grid.text(0, 2), " Total (mm)");

    events({10, 20, 40});
    // Day 30 goes between 20 and 40; the event of day 40 and its amount move one column to the
    // right.
    grid.addEvent(30);
    EXPECT_EQ(days(), (QStringList{"10", "20", "30", "40"}));
    EXPECT_EQ(grid.text(0, 3), "Irrigation 3");
    EXPECT_EQ(grid.text(0, 4), "Irrigation 4");
    EXPECT_EQ(grid.text(2, 4), "30") << "the event of day 40 moved with its amount";
    grid.addEvent(90);
    EXPECT_EQ(days().last(), "90");
    grid.addEvent(5);
    EXPECT_EQ(days().first(), "5");

    // Day 20 already exists, in column 3 once day 5 was added, so the grid asks before replacing
    // it.
    dialogs.queueAnswer(Answer::No);
    grid.addEvent(20);
    EXPECT_EQ(grid.text(2, 3), "20") << "No keeps the event";
    dialogs.queueAnswer(Answer::Yes);
    // Yes replaces the event with a new one of amount 0, and the count stays at 6.
    grid.addEvent(20);
    EXPECT_EQ(grid.text(2, 3), "0");
    EXPECT_EQ(grid.eventCount(), 6);
    EXPECT_EQ(dialogs.texts().last(),
              "Do you wish to replace the existing irrigation proposed for this day?");
}

TEST_F(ScheduleGridTest, NoMoreThan731Events)
{
    ScheduleGrid year(731);
    // 733 columns: titles, 731 events and the total.
    year.replaceEvents(1, 1, 731, QStringLiteral("5"));
    EXPECT_EQ(year.columns(), 733);
    // A 732nd event is refused with a message, and the events stay as they were.
    year.addEvent(3);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], "Only 731 irrigation events can be specified.");
    EXPECT_EQ(year.text(2, 3), "5");
}

TEST_F(ScheduleGridTest, RemoveAndClear)
{
    events({10, 20, 30, 40, 50, 60});
    // Rows 1 to 2 of columns 2 to 4 select the events of days 20, 30 and 40.
    grid.selectBlock(1, 2, 2, 4);
    dialogs.queueAnswer(Answer::Yes);
    grid.removeSelectedEvents();
    EXPECT_EQ(days(), (QStringList{"10", "50", "60"}));
    EXPECT_EQ(grid.text(0, 3), "Irrigation 3");
    EXPECT_EQ(grid.text(2, 4), "120") << "10 + 50 + 60 mm";

    // From an event into the total: the events up to the last.
    grid.selectBlock(2, 2, 2, 4);
    dialogs.queueAnswer(Answer::Yes);
    grid.removeSelectedEvents();
    EXPECT_EQ(days(), (QStringList{"10"}));

    // The total alone: nothing, and no question.
    dialogs.clear();
    grid.selectBlock(2, 2, 2, 2);
    grid.removeSelectedEvents();
    EXPECT_EQ(grid.eventCount(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Clearing asks first; No keeps the one remaining event.
    dialogs.queueAnswer(Answer::No);
    grid.clearEvents();
    EXPECT_EQ(grid.eventCount(), 1);
    dialogs.queueAnswer(Answer::Yes);
    grid.clearEvents();
    EXPECT_EQ(grid.eventCount(), 0);
    EXPECT_EQ(grid.text(2, 1), "0");
    // The clear question is shown without an icon.
    EXPECT_EQ(dialogs.shown().last().icon, platform::Icon::None);
}

TEST_F(ScheduleGridTest, ColumnWidthsOfLongGrids)
{
    events({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // layoutPixels turns 1100 layout units into pixels for this grid; columns from 8 on take that
    // width, and column 7 has a different one.
    const int wide = platform::layoutPixels(&grid, 1100);
    EXPECT_EQ(grid.columnWidth(8), wide) << "event 9 onwards";
    EXPECT_NE(grid.columnWidth(7), wide);
}

} // namespace
} // namespace fluvo::irrigation::test
