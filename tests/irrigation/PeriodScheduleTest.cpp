// The rule periods of a plan: each rule's parameter range, value and caption, the chain of finish
// days, and the Add, Remove and Clear commands with their refusals.

#include "IrrigationFixture.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace fluvo::irrigation::test {
namespace {

//! Makes the window the active one, as a click on it would, once the window system has said so;
//! no clock: a window that never becomes active is ended by the test's time limit.
void activate(QWidget& window)
{
    // activateWindow only asks the window system, and isActiveWindow turns true once its answer
    // arrives as an event, so the loop processes events, and WaitForMoreEvents makes each pass
    // block instead of spinning.
    window.activateWindow();
    while (!window.isActiveWindow())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

class PeriodScheduleTest : public ::testing::Test
{
protected:
    //! A crop sown on day 29 with a season of 150 days.
    explicit PeriodScheduleTest(bool drainageOff = false) : periods(&window, {29, 150, drainageOff}) {}
    // Rules are picked by their code through findData, not by list row, so one code works whether
    // or not the water-table rules are listed; a code the list lacks gives row -1.
    void timing(int k, int code) { periods.chooseTiming(k, periods.timingList(k)->findData(code)); }
    void amount(int k, int code) { periods.chooseAmount(k, periods.amountList(k)->findData(code)); }
    // Fixed interval plus fixed amount makes a complete period: addPeriod refuses a timing rule
    // without an amount rule, unless the timing is No Irrigation (code 5).
    void complete(int k, int finish)
    {
        timing(k, 1);
        amount(k, 1);
        periods.finishSlider(k)->setValue(finish);
    }
    QScrollBar* interval(int k) { return periods.intervalSlider(k).scrollBar(); }
    QScrollBar* amountBar(int k) { return periods.amountSlider(k).scrollBar(); }

    // window is declared before periods, so it is built before periods and destroyed after it.
    QWidget window;
    PeriodSchedule periods;
    platform::ScopedScriptedDialogs dialogs;
};

TEST_F(PeriodScheduleTest, EachTimingRuleSetsItsParameter)
{
    const struct
    {
        int code, minimum, maximum, value;
        const char* caption;
    } rules[] = {
        {1, 1, 50, 10, "Fixed Interval (days)"},
        {3, 1, 500, 50, "Irrigate at (mm deficit)"},
        {4, 1, 100, 50, "Irrigate at depletion (% TAM)"},
        {6, 0, 500, 0, "Saturation Deficit (mm)"},
        {7, 0, 500, 0, "Ponding Depth (mm)"},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.code);
        // The value is moved off the rule's default first, so the check sees the rule replace it:
        // for code 1, 4 becomes 10; for code 6, 3 becomes 0. Each pass follows the previous rule
        // on the same period.
        interval(0)->setValue(r.minimum + 3);
        timing(0, r.code);
        EXPECT_EQ(interval(0)->minimum(), r.minimum);
        EXPECT_EQ(interval(0)->maximum(), r.maximum);
        EXPECT_EQ(interval(0)->value(), r.value);
        EXPECT_EQ(periods.intervalSlider(0).caption()->text(), r.caption);
        EXPECT_TRUE(interval(0)->isEnabled());
        EXPECT_TRUE(periods.amountList(0)->isEnabled());
    }
}

TEST_F(PeriodScheduleTest, AmountRulesAndTheirResets)
{
    timing(0, 1);
    // Fixed interval alone leaves the amount bar off until an amount rule is chosen.
    EXPECT_FALSE(amountBar(0)->isEnabled()) << "no amount rule yet";
    amount(0, 1);
    EXPECT_EQ(amountBar(0)->maximum(), 500);
    EXPECT_EQ(amountBar(0)->value(), 100);
    amountBar(0)->setValue(230);
    timing(0, 4);
    EXPECT_EQ(amountBar(0)->value(), 100) << "a new timing resets the chosen amount rule's value";
    amount(0, 2);
    EXPECT_EQ(amountBar(0)->value(), 50);
    EXPECT_EQ(periods.amountSlider(0).caption()->text(), "Return to (mm deficit)");
    amount(0, 3);
    // The third amount rule ranges from 0 to 99 and starts at 0, unlike the first.
    EXPECT_EQ(amountBar(0)->maximum(), 99);
    EXPECT_EQ(amountBar(0)->value(), 0);
    EXPECT_EQ(periods.amountSlider(0).valueLabel()->text(), "0") << "the label follows a value set twice";
    amount(0, 1);
    EXPECT_EQ(periods.amountSlider(0).caption()->text(), "Fixed Amount (mm)");

    // No irrigation disables the amount list without clearing it; a timing rule brings it back
    // with the chosen rule's value.
    amountBar(0)->setValue(230);
    // Code 5 is No Irrigation: both sliders and the amount list go off, and the list keeps its
    // row.
    timing(0, 5);
    EXPECT_FALSE(periods.amountList(0)->isEnabled());
    EXPECT_FALSE(amountBar(0)->isEnabled());
    EXPECT_FALSE(interval(0)->isEnabled());
    EXPECT_EQ(periods.amountList(0)->currentIndex(), 0);
    timing(0, 1);
    EXPECT_TRUE(periods.amountList(0)->isEnabled());
    // 230 was set while the list was off, yet the default 100 returns, as it does after any new
    // timing.
    EXPECT_EQ(amountBar(0)->value(), 100);
}

TEST_F(PeriodScheduleTest, FinishDaysNeverFallBehindOneAnother)
{
    // Sowing on day 29 is 29 Jan, and finish day 45 is 44 days on (2 to 31 Jan, 28 in February, 14
    // in March), so 14 Mar; the sowing day counts as day 1.
    periods.finishSlider(0)->setValue(45);
    EXPECT_EQ(periods.finishLabel(0)->text(), "14/Mar, Day 45");
    EXPECT_EQ(periods.beginLabel(1)->text(), "14/Mar, Day 45");
    EXPECT_EQ(periods.beginLabel(0)->text(), "29/Jan") << "the planting day";
    periods.finishSlider(1)->setValue(60);
    periods.finishSlider(2)->setValue(70);
    // Moving finish 0 to 65 pushes finish 1 up from 60 to 65 but leaves finish 2 at 70, which is
    // already later.
    periods.finishSlider(0)->setValue(65);
    EXPECT_EQ(periods.finishSlider(1)->value(), 65);
    EXPECT_EQ(periods.finishSlider(2)->value(), 70);
    EXPECT_EQ(periods.beginLabel(1)->text(), periods.finishLabel(0)->text());
    periods.finishSlider(0)->setValue(20);
    EXPECT_EQ(periods.finishSlider(1)->value(), 65) << "moving a finish day earlier leaves the later ones";
    EXPECT_EQ(periods.finishSlider(11)->maximum(), 150);
}

TEST_F(PeriodScheduleTest, AClickOnTheFinishDateGivesTheKeysToItsScrollBar)
{
    auto* name = new QLineEdit(&window);
    // The window must be shown and active, since a widget holds keyboard focus only in the active
    // window; focus is then parked in the line edit so that the click is what moves it.
    window.show();
    activate(window);
    periods.finishSlider(0)->setValue(45);
    name->setFocus();
    QTest::mouseClick(periods.finishLabel(0), Qt::LeftButton);
    ASSERT_TRUE(periods.finishSlider(0)->hasFocus());
    // One Right key steps the scroll bar one day, 45 to 46, which shows the keys reach it.
    QTest::keyClick(periods.finishSlider(0), Qt::Key_Right);
    EXPECT_EQ(periods.finishSlider(0)->value(), 46);
}

TEST_F(PeriodScheduleTest, AddRefusesATwelfthAndAnIncompletePeriod)
{
    periods.startNew();
    EXPECT_EQ(periods.finishSlider(0)->value(), 150) << "a new plan's period ends with the season";
    timing(0, 1);
    // Refused: period 1 has a timing rule but no amount rule, so the count stays 1 and one warning
    // names it.
    periods.addPeriod();
    EXPECT_EQ(periods.periodCount(), 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "A schedule has not yet been defined for period 1!");
    EXPECT_EQ(dialogs.shown()[0].icon, platform::Icon::Warning);

    timing(0, 5); // "No Irrigation" needs no amount
    periods.addPeriod();
    // The added period's tab is shown and made current, and its finish starts at the season end.
    EXPECT_EQ(periods.periodCount(), 2);
    EXPECT_TRUE(periods.tabs()->isTabVisible(1));
    EXPECT_EQ(periods.tabs()->currentIndex(), 1);
    EXPECT_EQ(periods.finishSlider(1)->value(), 150);
    complete(1, 100);
    periods.addPeriod();
    // Period 3 gets a timing rule without an amount rule, so the next Add is refused with a
    // warning numbered from 1.
    timing(2, 3);
    dialogs.clear();
    periods.addPeriod();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], "A schedule has not yet been defined for period 3!");

    // Rows 2 to 10 are completed with finish days 102 to 110 and added, so the count goes from 3
    // to 12.
    for (int k = 2; k < 11; ++k) {
        complete(k, 100 + k);
        periods.addPeriod();
    }
    ASSERT_EQ(periods.periodCount(), 12);
    dialogs.clear();
    periods.addPeriod(); // period 12 has no rule: the count is tested first
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], "Only 12 distinct schedules can be defined!");
}

TEST_F(PeriodScheduleTest, RemoveMovesLaterPeriodsUp)
{
    periods.startNew();
    complete(0, 30);
    periods.addPeriod();
    timing(1, 4);
    amount(1, 2);
    periods.finishSlider(1)->setValue(90);
    periods.addPeriod();
    timing(2, 3);
    amount(2, 3);
    interval(2)->setValue(77);
    periods.finishSlider(2)->setValue(150);

    // Remove acts on the current tab, here the second of three periods, and asks first.
    periods.tabs()->setCurrentIndex(1);
    dialogs.queueAnswer(Answer::No);
    periods.removePeriod();
    EXPECT_EQ(periods.periodCount(), 3) << "No keeps the period";
    dialogs.queueAnswer(Answer::Yes);
    periods.removePeriod();
    EXPECT_EQ(dialogs.shown().last().text,
              "Are you sure you want to remove the highlighted irrigation event(s) from the schedule?");
    EXPECT_EQ(periods.periodCount(), 2);
    // The third period (timing 3, amount 3, interval 77, finish 150) has moved up into the second
    // slot.
    const PeriodSettings s = periods.settings();
    EXPECT_EQ(s[0].timing, 1);
    EXPECT_EQ(s[0].finishDay, 30);
    EXPECT_EQ(s[1].timing, 3);
    EXPECT_EQ(s[1].amount, 3);
    EXPECT_EQ(s[1].timingValue, 77);
    EXPECT_EQ(s[1].finishDay, 150);
    EXPECT_EQ(s[2].timing, 0) << "the period that falls out of use has no rules";
    EXPECT_FALSE(periods.tabs()->isTabVisible(2));
    EXPECT_EQ(periods.tabs()->currentIndex(), 1);

    // The last of several: its tab goes, the one before keeps its values.
    dialogs.queueAnswer(Answer::Yes);
    // Tab 1 is still current and now holds the last period, so this removes the final one of two.
    periods.removePeriod();
    EXPECT_EQ(periods.periodCount(), 1);
    EXPECT_EQ(periods.settings()[0].timing, 1);
    EXPECT_FALSE(periods.tabs()->isTabVisible(1));
}

TEST_F(PeriodScheduleTest, RemovingTheOnlyPeriodClearsItOnlyWhenComplete)
{
    periods.startNew();
    timing(0, 1);
    periods.removePeriod();
    EXPECT_EQ(periods.settings()[0].timing, 1) << "an incomplete only period stays";
    amount(0, 1);
    periods.removePeriod();
    EXPECT_EQ(periods.settings()[0].timing, 0);
    EXPECT_EQ(periods.settings()[0].amount, 0);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no question";
}

TEST_F(PeriodScheduleTest, RemoveOnATabPastTheLastPeriodOnlyClearsThatTab)
{
    // A stored plan of two periods shows the tab of a third; rules chosen there are not a period.
    StoredPeriods stored;
    // The fields are, in order, timing, amount, timing value, amount value and finish day: period
    // 1 is a fixed interval of 10 days with a fixed amount of 75, ending on day 60.
    stored.periods[0] = {1, 1, 10, 75, 60};
    stored.periods[1] = {4, 3, 65, 0, 150};
    for (int k = 2; k < kPeriods; ++k)
        stored.periods[static_cast<std::size_t>(k)].finishDay = 150;
    periods.show(stored);
    ASSERT_EQ(periods.periodCount(), 2);
    ASSERT_TRUE(periods.tabs()->isTabVisible(2));
    periods.tabs()->setCurrentIndex(2);
    // These rules are chosen on the third tab, which is shown but is not a period; with Yes
    // queued, Remove clears only that tab.
    timing(2, 1);
    dialogs.queueAnswer(Answer::Yes);
    periods.removePeriod();
    EXPECT_EQ(periods.periodCount(), 2);
    const PeriodSettings s = periods.settings();
    EXPECT_EQ(s[1].timing, 4) << "the last real period is never cleared from another tab";
    EXPECT_EQ(s[2].timing, 0);
    EXPECT_TRUE(periods.tabs()->isTabVisible(1));
}

TEST_F(PeriodScheduleTest, ClearAllLeavesOnePeriodOverTheSeason)
{
    periods.startNew();
    complete(0, 40);
    periods.addPeriod();
    complete(1, 90);
    dialogs.queueAnswer(Answer::Yes);
    // After Yes, every period loses its rules and each finish day returns to the season end, 150.
    periods.clearAllPeriods();
    EXPECT_EQ(periods.periodCount(), 1);
    EXPECT_EQ(periods.tabs()->currentIndex(), 0);
    for (int k = 1; k < kPeriods; ++k)
        EXPECT_FALSE(periods.tabs()->isTabVisible(k));
    for (const PeriodSetting& p : periods.settings()) {
        EXPECT_EQ(p.timing, 0);
        EXPECT_EQ(p.finishDay, 150);
    }
}

TEST_F(PeriodScheduleTest, StoredPeriodsShowTheirTabsAndTheNext)
{
    // The arguments are plans, timings, dates and amounts. Plan groups 011, 000 and 043 put rules
    // on periods 1 and 3, so three are in use. The dates 30, 90 and 200 are finish days, and the
    // last lies beyond the 150-day season.
    StoredPeriods stored = decodePeriods("011000043", "010000065", "030090200", "075000000");
    periods.show(stored);
    EXPECT_EQ(periods.periodCount(), 3);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(periods.tabs()->isTabVisible(k)) << k;
    EXPECT_FALSE(periods.tabs()->isTabVisible(4));
    EXPECT_EQ(periods.finishSlider(2)->value(), 150) << "a finish day after the season is cut to it";
    EXPECT_EQ(periods.finishSlider(3)->value(), 150) << "the next period ends with the season";
    EXPECT_EQ(periods.amountSlider(0).value(), 75);
    EXPECT_EQ(periods.intervalSlider(2).value(), 65);

    PeriodSchedule none(&window, {29, 150, false});
    none.show(decodePeriods("", "", "", ""));
    EXPECT_EQ(none.periodCount(), 1);
    EXPECT_FALSE(none.tabs()->isTabVisible(1));
}

class PeriodScheduleWithoutDrainage : public PeriodScheduleTest
{
protected:
    PeriodScheduleWithoutDrainage() : PeriodScheduleTest(true) {}
};

TEST_F(PeriodScheduleWithoutDrainage, RulesOfTheWaterTableAreNotOfferedButAStoredOneIsKept)
{
    // Without drainage the timing list has 4 entries and the amount list 3, with the water-table
    // rules left out.
    EXPECT_EQ(periods.timingList(0)->count(), 4);
    EXPECT_EQ(periods.amountList(0)->count(), 3);
    // A plan stored with drainage on keeps its ponding rules, shown as items that cannot be chosen.
    StoredPeriods stored = decodePeriods("077", "020", "150", "080");
    periods.show(stored);
    EXPECT_EQ(periods.timingList(0)->currentText(), "Irrigate at Fixed Ponding Depth (mm)");
    const PeriodColumns written = encodePeriods(periods.settings(), periods.periodCount());
    EXPECT_EQ(written.plans.substr(0, 3), "077");
    EXPECT_EQ(written.timings.substr(0, 3), "020");
    EXPECT_EQ(written.amounts.substr(0, 3), "080");
}

} // namespace
} // namespace fluvo::irrigation::test
