// The schedule generator: its sliders and choices, the series it writes into the editor's grid
// with the schedule's first day and length, its question and refusals.

#include "IrrigationFixture.h"

#include "irrigation/ScheduleGenerator.h"
#include "platform/ui/WindowPlacement.h"

#include <limits>

namespace fluvo::irrigation::test {
namespace {

class ScheduleGeneratorTest : public ::testing::Test
{
protected:
    //! A generator of a 120-day season sown on day 91, opened on the whole season.
    std::unique_ptr<ScheduleGenerator> generator(int season = 120, int start = 1, int duration = 120)
    {
        // The arguments are sowing day 91, the season, the schedule's start and length, and the
        // callback ok uses to hand over the series; the callback keeps the last series and counts
        // calls, so a refusal shows as no call.
        return std::make_unique<ScheduleGenerator>(91, season, start, duration,
                                                   [this](const ScheduleGenerator::Series& s) {
                                                       applied = s;
                                                       ++applications;
                                                   });
    }
    ScheduleGenerator::Series applied;
    int applications = 0;
    platform::ScopedScriptedDialogs dialogs;
};

TEST_F(ScheduleGeneratorTest, OpensOnTheScheduleWithEverythingOff)
{
    auto g = generator();
    EXPECT_EQ(g->startSlider().value(), 1);
    EXPECT_EQ(g->finishSlider().value(), 120);
    // Season day d is year day 90 + d. Day 1 is year day 91, which is 1 Apr (31 + 28 + 31 = 90
    // days come before it), and day 120 is year day 210, which is 29 Jul.
    EXPECT_EQ(g->startSlider().valueLabel()->text(), "01/Apr");
    EXPECT_EQ(g->finishSlider().valueLabel()->text(), "29/Jul");
    for (editors::ValueSlider* s :
         {&g->startSlider(), &g->finishSlider(), &g->intervalSlider(), &g->amountSlider()})
        EXPECT_FALSE(s->scrollBar()->isEnabled());
    EXPECT_FALSE(g->okButton()->isEnabled());

    // Choices are list rows, not codes. Row 0 enables the day sliders and sets the interval to
    // 1..50 at 10, yet OK waits for an amount rule.
    g->chooseTiming(0);
    EXPECT_TRUE(g->startSlider().scrollBar()->isEnabled());
    EXPECT_TRUE(g->finishSlider().scrollBar()->isEnabled());
    EXPECT_EQ(g->intervalSlider().scrollBar()->minimum(), 1);
    EXPECT_EQ(g->intervalSlider().scrollBar()->maximum(), 50);
    EXPECT_EQ(g->intervalSlider().value(), 10);
    EXPECT_FALSE(g->okButton()->isEnabled());
    g->chooseAmount(0);
    EXPECT_EQ(g->amountSlider().value(), 100);
    EXPECT_TRUE(g->okButton()->isEnabled());
    g->amountSlider().setValue(250);
    g->chooseAmount(0);
    EXPECT_EQ(g->amountSlider().value(), 100) << "choosing it again resets it";
    // Row 1 leaves the amount at 0 with its bar off, and the series then carries "0".
    g->chooseAmount(1);
    EXPECT_EQ(g->amountSlider().value(), 0);
    EXPECT_FALSE(g->amountSlider().scrollBar()->isEnabled());

    // A schedule window outside the season is brought into it, also one whose last day no int
    // holds (once an overflow of start + length - 1).
    auto outside = generator(120, 160, 30);
    // A start of 160 in a 120-day season is cut to 120.
    EXPECT_EQ(outside->startSlider().value(), 120);
    auto endless = generator(120, 2, std::numeric_limits<int>::max());
    EXPECT_EQ(endless->startSlider().value(), 2);
    EXPECT_EQ(endless->finishSlider().value(), 120);
}

TEST_F(ScheduleGeneratorTest, TheSeriesOfTheWorkedExample)
{
    // Start 1, finish 100, every 10 days 100 mm: days 1, 11, ..., 91.
    auto g = generator();
    g->chooseTiming(0);
    g->chooseAmount(0);
    // Finish 100 is year day 190, which is 9 Jul; events fall every 10 days from day 1.
    g->finishSlider().setValue(100);
    // Yes answers the warning that scheduled events will be cleared.
    dialogs.queueAnswer(Answer::Yes);
    g->ok();
    ASSERT_EQ(applications, 1);
    EXPECT_EQ(applied.start, 1);
    EXPECT_EQ(applied.finish, 100);
    EXPECT_EQ(applied.interval, 10);
    EXPECT_EQ(applied.amount, "100");
    EXPECT_EQ(applied.startText, "01/Apr");
    EXPECT_EQ(applied.finishText, "09/Jul");
    const QStringList texts = dialogs.texts();
    // Two dialogs are shown: the clearing question, then the notice about the completed grid.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0],
              "Warning - If you proceed irrigation events already scheduled will be cleared. Proceed?");
    EXPECT_EQ(texts[1],
              "The Irrigation Schedule grid has been completed based on the information provided. These "
              "details can be manually edited, and irrigation events added or removed. An application "
              "equal to the fixed amount specified has been applied during each irrigation.");
    EXPECT_EQ(dialogs.shown()[1].title, "Prepare Irrigation Scenario");
    EXPECT_EQ(g->result(), QDialog::Accepted);
}

TEST_F(ScheduleGeneratorTest, VariableAmountsAreZero)
{
    auto g = generator();
    g->chooseTiming(0);
    g->chooseAmount(1);
    dialogs.queueAnswer(Answer::Yes);
    g->ok();
    EXPECT_EQ(applied.amount, "0");
    EXPECT_TRUE(
        dialogs.texts().last().endsWith(" The irrigation amount will need to be completed manually."));
}

TEST_F(ScheduleGeneratorTest, NoAndAFinishBeforeTheStartChangeNothing)
{
    auto g = generator();
    g->chooseTiming(0);
    g->chooseAmount(0);
    // No to the clearing question applies nothing and leaves the result short of Accepted.
    dialogs.queueAnswer(Answer::No);
    g->ok();
    EXPECT_EQ(applications, 0);
    EXPECT_NE(g->result(), QDialog::Accepted);
    // Here the finish, 30, is before the start, 40: even with Yes queued, ok applies nothing and
    // shows a refusal with only an OK button.
    g->startSlider().setValue(40);
    g->finishSlider().setValue(30);
    dialogs.queueAnswer(Answer::Yes);
    g->ok();
    EXPECT_EQ(applications, 0);
    EXPECT_EQ(dialogs.shown().last().title, "Unable to Process Record");
    EXPECT_EQ(dialogs.shown().last().buttons, platform::Buttons::Ok);
    // Cancel closes the dialog as Rejected, still without applying anything.
    g->cancelButton()->click();
    EXPECT_EQ(applications, 0);
    EXPECT_EQ(g->result(), QDialog::Rejected);
}

} // namespace
} // namespace fluvo::irrigation::test
