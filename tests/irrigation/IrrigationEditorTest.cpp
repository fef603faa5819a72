// The irrigation plan editor window: a new plan, stored plans of both schedule kinds against the
// crop's season, the operation modes and the variant, private copies, viewing only, the commands
// of the schedule frame, the plots, and how the row is written and read back.

#include "IrrigationFixture.h"

#include "editors/CropDevelopmentPlot.h"
#include "irrigation/IrrigationPlot.h"
#include "irrigation/ScheduleGenerator.h"
#include "model/engine/ScenarioAdapter.h"
#include "platform/ui/WindowPlacement.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace fluvo::irrigation::test {
namespace {

using Outcome = editors::RecordEditor::Outcome;

// Adds a way to act in the modal windows the editor opens, such as the schedule generator and the
// plots.
class IrrigationEditorTest : public IrrigationFixture
{
protected:
    //! Plays the user in the modal windows the editor opens.
    void onModal(std::function<void(QDialog&)> work)
    {
        m_handler.reset(); // the handler it replaced comes back first
        // The handler runs work on the modal window, then returns that window's result as its exec
        // value, so work decides the outcome through ok() or reject().
        m_handler = std::make_unique<platform::ScopedModalHandler>([work](QDialog& d) {
            work(d);
            return d.result();
        });
    }
    // Kept until replaced by the next onModal or until the test ends.
    std::unique_ptr<platform::ScopedModalHandler> m_handler;
};

// Twelve groups of "195": a DatesXXX value in which every period ends on day 195, the crop's last
// day shown in the crop boxes.
const QString k12Finish = QStringLiteral("195195195195195195195195195195195195");

// A new plan is stored as soon as its window opens, offers Remove New Record instead of Cancel and
// Save As, can be confirmed at once, and starts with one period over the crop's days 1 to 195.
TEST_F(IrrigationEditorTest, DefineNewOpensOnOnePeriodOverTheSeason)
{
    auto e = openNew(QStringLiteral("My plan"));
    ASSERT_TRUE(e && e->isUsable());
    EXPECT_TRUE(planExists(QStringLiteral("My plan"))) << "the row exists as soon as the window opens";
    EXPECT_EQ(session.strRecordName, "My plan");
    EXPECT_TRUE(e->removeButton()->isVisibleTo(e.get()));
    EXPECT_EQ(e->removeButton()->text(), "Remove New Record");
    EXPECT_FALSE(e->cancelButton()->isVisibleTo(e.get()));
    EXPECT_FALSE(e->saveAsButton()->isVisibleTo(e.get()));
    EXPECT_TRUE(e->confirmButton()->isEnabled());
    EXPECT_EQ(e->nameBox()->maxLength(), 20);
    EXPECT_TRUE(e->dateLabel()->text().isEmpty());

    EXPECT_FALSE(e->gridMode());
    EXPECT_EQ(e->periods().periodCount(), 1);
    EXPECT_FALSE(e->periods().tabs()->isTabVisible(1));
    EXPECT_EQ(e->periods().finishSlider(0)->value(), 195);
    EXPECT_FALSE(e->defineScheduleButton()->isVisibleTo(e.get()));
    EXPECT_EQ(e->addScheduleButton()->text(), "Add Schedule");
    // Season days count from the crop's start: day 1 is 01/Apr and day 195 is 12/Oct.
    EXPECT_EQ(e->startDateLabel()->text(), "01/Apr");
    EXPECT_EQ(e->finishDateLabel()->text(), "12/Oct");
    EXPECT_EQ(e->scheduleStartDay(), 1);
    EXPECT_EQ(e->scheduleDuration(), 195);
    const QStringList crop{"Cotton", "1", "01/Apr", "12/Oct", "195"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(e->cropBox(i)->text(), crop[i]);

    // What the new row's defaults give, and what stays at the window's first values.
    SideRules& r = e->sideRules();
    // Day -10 is ten days before day 1, shown as 22/Mar.
    EXPECT_EQ(r.preIrrigationDate().value(), -10);
    EXPECT_EQ(r.preIrrigationDate().valueLabel()->text(), "22/Mar");
    EXPECT_EQ(r.preIrrigationRule()->currentIndex(), 0);
    EXPECT_EQ(r.preIrrigationAmountSlider().value(), 100);
    EXPECT_EQ(r.rainfallAmount().value(), 0);
    EXPECT_EQ(r.maxFlowRate().value(), 200);
    EXPECT_EQ(r.waterSalinity().value(), 0);
}

// No push button is a default button, so Return in the name box does not close the window and the
// changes stay.
TEST_F(IrrigationEditorTest, EnterPressesNoButton)
{
    store(QStringLiteral("Two periods"), {{"PlansXXX", "011050"}, {"DatesXXX", "060195"}});
    auto e = open(QStringLiteral("Two periods"));
    for (QPushButton* b : e->findChildren<QPushButton*>())
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    e->show();
    e->sideRules().waterSalinity().setValue(110);
    QTest::keyClick(e->nameBox(), Qt::Key_Return);
    EXPECT_TRUE(e->isVisible()) << "the changes are still there";
    e->hide();
}

// Without a change Cancel closes at once with no question. After a change it asks: No keeps the
// window (no finished signal), Yes closes it, and neither writes the change.
TEST_F(IrrigationEditorTest, CancelAsksOnlyWhenThereIsSomethingToLose)
{
    store(QStringLiteral("Two periods"), {{"PlansXXX", "011050"}, {"DatesXXX", "060195"}});
    auto e = open(QStringLiteral("Two periods"));
    e->cancelButton()->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(e->outcome(), Outcome::Cancelled);

    e = open(QStringLiteral("Two periods"));
    QSignalSpy finished(e.get(), &QDialog::finished);
    e->sideRules().waterSalinity().setValue(110);
    dialogs.queueAnswer(Answer::No);
    e->cancelButton()->click();
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(finished.count(), 0) << "No keeps the window and its changes";
    dialogs.queueAnswer(Answer::Yes);
    e->cancelButton()->click();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(e->outcome(), Outcome::Cancelled);
    Database db(path, Database::Mode::ReadOnly);
    EXPECT_DOUBLE_EQ(plan(db, QStringLiteral("Two periods")).number(QStringLiteral("WaterSalinityXXX")), 0.0);
}

// PlansXXX "011043050" gives timing 1 with amount 1, timing 4 with amount 3, then timing 5 (No
// Irrigation). TimingsXXX and AmountsXXX hold each period's slider values in three-digit groups,
// here an interval of 7 and an amount of 60 in period 1.
TEST_F(IrrigationEditorTest, AStoredPeriodPlanShowsItsPeriodsAndTheNextUntilAChange)
{
    store(QStringLiteral("Three periods"), {{"PlansXXX", "011043050"},
                                            {"TimingsXXX", "007065000"},
                                            {"AmountsXXX", "060000000"},
                                            {"DatesXXX", "045150170"},
                                            {"NumberOfApplications", 3},
                                            {"IrrigationDurationXXX", 170}});
    auto e = open(QStringLiteral("Three periods"));
    ASSERT_TRUE(e->isUsable());
    PeriodSchedule& p = e->periods();
    EXPECT_EQ(p.periodCount(), 3);
    // Tabs 0 to 3: the three periods in use plus the next period's tab, whose finish slider stands
    // at the season's last day, 195.
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(p.tabs()->isTabVisible(k)) << k;
    EXPECT_FALSE(p.tabs()->isTabVisible(4));
    EXPECT_EQ(p.finishSlider(3)->value(), 195);
    EXPECT_EQ(p.intervalSlider(0).value(), 7);
    EXPECT_EQ(p.amountSlider(0).value(), 60);
    EXPECT_EQ(p.timingList(2)->currentText(), "No Irrigation");
    EXPECT_EQ(p.amountList(2)->currentIndex(), -1);
    // Confirm stays disabled until a value changes.
    EXPECT_FALSE(e->confirmButton()->isEnabled());
    EXPECT_TRUE(e->saveAsButton()->isVisibleTo(e.get()));
    p.intervalSlider(0).setValue(8);
    EXPECT_TRUE(e->confirmButton()->isEnabled());
}

// A plan made period by period as a user makes it, confirmed, then opened again: the row, the
// slot's plan and the reopened editor hold exactly the periods made. The tab shown after them is
// the next period's and holds none: confirming the plan again stores the same schedule.
TEST_F(IrrigationEditorTest, APlanOpensAgainWithExactlyThePeriodsItWasConfirmedWith)
{
    struct Period
    {
        // timing and amount are the codes in the period's lists; timingValue and amountValue are
        // the slider values; finishDay is the period's last day.
        int timing, timingValue, amount, amountValue, finishDay;
    };
    const struct
    {
        QString name;
        std::vector<Period> periods;
        QString plans; //!< the first groups of PlansXXX; the rest are "000"
    } cases[] = {
        {QStringLiteral("My refill 50"), {{4, 50, 3, 0, 195}}, QStringLiteral("043")},
        {QStringLiteral("Then dry"), {{1, 10, 1, 75, 60}, {5, 0, 0, 0, 195}}, QStringLiteral("011050")},
        {QStringLiteral("Three stages"),
         {{1, 7, 1, 60, 45}, {3, 65, 2, 20, 150}, {5, 0, 0, 0, 170}},
         QStringLiteral("011032050")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const int n = static_cast<int>(c.periods.size());
        // Unused periods are stored as "000": with n = 2, "011050" is followed by ten "000"
        // groups.
        const QString plans = c.plans + QStringLiteral("000").repeated(kPeriods - n);
        {
            auto e = openNew(c.name);
            PeriodSchedule& p = e->periods();
            for (int k = 0; k < n; ++k) {
                const Period& want = c.periods[static_cast<std::size_t>(k)];
                // The first period's tab is there from the start; each later one is opened with
                // Add Schedule before its rules are chosen.
                if (k > 0)
                    e->addScheduleButton()->click();
                p.chooseTiming(k, p.timingList(k)->findData(want.timing));
                // No Irrigation has no interval or amount to set, and none is compared on reading
                // back.
                if (want.timing != kNoIrrigation) {
                    p.intervalSlider(k).setValue(want.timingValue);
                    p.chooseAmount(k, p.amountList(k)->findData(want.amount));
                    p.amountSlider(k).setValue(want.amountValue);
                }
                p.finishSlider(k)->setValue(want.finishDay);
            }
            ASSERT_EQ(p.periodCount(), n);
            confirmYes(*e);
            ASSERT_EQ(e->outcome(), Outcome::Confirmed);
        }
        {
            Database db(path, Database::Mode::ReadOnly);
            Recordset row = plan(db, c.name);
            ASSERT_FALSE(row.eof());
            EXPECT_EQ(row.integer(QStringLiteral("NumberOfApplications")), n);
            EXPECT_EQ(row.text(QStringLiteral("PlansXXX")), plans);
            EXPECT_EQ(row.integer(QStringLiteral("IrrigationDurationXXX")), c.periods.back().finishDay);
        }
        loadPlan(1, c.name);
        const model::IrrigationPlan& loaded = session.scenario.ScenarioCrops.CROP(1).IrrigationPlan();
        EXPECT_EQ(loaded.NumberOfPeriods(), n);
        EXPECT_EQ(loaded.PeriodEndDay(n), c.periods.back().finishDay);
        // The loaded plan gives no end day past its last period.
        EXPECT_FALSE(loaded.PeriodEndDay(n + 1).has_value());

        auto e = open(c.name);
        PeriodSchedule& p = e->periods();
        EXPECT_EQ(p.periodCount(), n);
        const PeriodSettings shown = p.settings();
        for (int k = 0; k < kPeriods; ++k) {
            const PeriodSetting& s = shown[static_cast<std::size_t>(k)];
            if (k < n) {
                const Period& want = c.periods[static_cast<std::size_t>(k)];
                EXPECT_EQ(s.timing, want.timing) << "period " << k + 1;
                EXPECT_EQ(s.amount, want.amount) << "period " << k + 1;
                EXPECT_EQ(s.finishDay, want.finishDay) << "period " << k + 1;
                if (want.timing != kNoIrrigation) {
                    EXPECT_EQ(s.timingValue, want.timingValue) << "period " << k + 1;
                    EXPECT_EQ(s.amountValue, want.amountValue) << "period " << k + 1;
                }
            } else {
                // Tabs past the plan's periods show timing and amount code 0.
                EXPECT_EQ(s.timing, 0) << "period " << k + 1;
                EXPECT_EQ(s.amount, 0) << "period " << k + 1;
            }
        }
        EXPECT_FALSE(e->confirmButton()->isEnabled()) << "opening changed nothing";
        // Any change enables Confirm; storing again must give the same count and PlansXXX as the
        // first write.
        e->sideRules().waterSalinity().setValue(110);
        confirmYes(*e);
        ASSERT_EQ(e->outcome(), Outcome::Confirmed);
        Database db(path, Database::Mode::ReadOnly);
        Recordset row = plan(db, c.name);
        EXPECT_EQ(row.integer(QStringLiteral("NumberOfApplications")), n);
        EXPECT_EQ(row.text(QStringLiteral("PlansXXX")), plans);
    }
}

// A reopened plan shows the tab of the period after those in use. Rules chosen there without Add
// and accepted by Confirm or Save As are a period of the plan: the row's count, the crop slot's
// plan, the periods the run irrigates by and the reopened editor agree on them. A timing without an
// amount there is an incomplete last period: dropped, and not shown back as in use.
TEST_F(IrrigationEditorTest, RulesChosenOnTheTabAfterThePeriodsInUseAreAPeriodOfThePlan)
{
    const struct
    {
        const char* what;
        bool saveAs;
        // Without an amount the second tab holds a timing only, which is dropped as an incomplete
        // last period.
        bool amount; //!< "Fixed Amount" 75 mm chosen besides "Fixed Interval" 10 days
        int count;
        QString plans;
        int duration;
    } cases[] = {
        {"confirmed", false, true, 2, QStringLiteral("043011"), 195},
        {"saved under a new name", true, true, 2, QStringLiteral("043011"), 195},
        {"a timing without an amount", false, false, 1, QStringLiteral("043000"), 100},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A plan of one period: irrigate at 50 % depletion back to none, up to day 100.
        const QString made1 = QStringLiteral("Refill %1").arg(++made);
        {
            auto e = openNew(made1);
            PeriodSchedule& p = e->periods();
            p.chooseTiming(0, p.timingList(0)->findData(4));
            p.chooseAmount(0, p.amountList(0)->findData(3));
            p.finishSlider(0)->setValue(100);
            confirmYes(*e);
            ASSERT_EQ(e->outcome(), Outcome::Confirmed);
        }
        const QString name = c.saveAs ? QStringLiteral("Copy %1").arg(made) : made1;
        {
            auto e = open(made1);
            PeriodSchedule& p = e->periods();
            ASSERT_EQ(p.periodCount(), 1);
            ASSERT_TRUE(p.tabs()->isTabVisible(1));
            p.tabs()->setCurrentIndex(1);
            p.chooseTiming(1, p.timingList(1)->findData(1));
            if (c.amount) {
                p.chooseAmount(1, p.amountList(1)->findData(1));
                p.amountSlider(1).setValue(75);
            }
            if (c.saveAs) {
                e->nameBox()->setText(name);
                e->saveAsNew();
                ASSERT_EQ(e->outcome(), Outcome::SavedAsNew);
            } else {
                confirmYes(*e);
                ASSERT_EQ(e->outcome(), Outcome::Confirmed);
            }
        }
        {
            Database db(path, Database::Mode::ReadOnly);
            Recordset row = plan(db, name);
            ASSERT_FALSE(row.eof());
            EXPECT_EQ(row.integer(QStringLiteral("NumberOfApplications")), c.count);
            EXPECT_EQ(row.text(QStringLiteral("PlansXXX")).left(6), c.plans);
            EXPECT_EQ(row.integer(QStringLiteral("IrrigationDurationXXX")), c.duration);
        }
        loadPlan(1, name);
        const model::IrrigationPlan& loaded = session.scenario.ScenarioCrops.CROP(1).IrrigationPlan();
        EXPECT_EQ(loaded.NumberOfPeriods(), c.count);
        // The periods the run irrigates by: after day 100 every 10 days 75 mm up to the harvest.
        const model::engine::EnginePlan run = model::engine::MakeEnginePlan(loaded);
        ASSERT_EQ(run.Periods.size(), static_cast<std::size_t>(c.count));
        // ScheduleType is the timing and amount digits read as a number: "043" gives 43, "011"
        // gives 11.
        EXPECT_EQ(run.Periods[0].ScheduleType, 43);
        EXPECT_EQ(run.Periods[0].PeriodEndDay, 100);
        if (c.count == 2) {
            EXPECT_EQ(run.Periods[1].ScheduleType, 11);
            // No interval was set on tab 2, so the 10 comes from the interval slider's starting
            // value.
            EXPECT_EQ(run.Periods[1].TimingValue, 10);
            EXPECT_EQ(run.Periods[1].AmountValue, 75);
            EXPECT_EQ(run.Periods[1].PeriodEndDay, 195);
        }
        auto e = open(name);
        PeriodSchedule& p = e->periods();
        EXPECT_EQ(p.periodCount(), c.count);
        // After the reopen the tab after the periods in use is shown and holds no rules (current
        // index -1).
        EXPECT_TRUE(p.tabs()->isTabVisible(c.count)) << "the next period's tab";
        EXPECT_FALSE(p.tabs()->isTabVisible(c.count + 1));
        EXPECT_EQ(p.timingList(c.count)->currentIndex(), -1) << "the next period holds no rules";
    }
}

//! A rule picked from a period's list as the user picks it: the list's current item and its
//! activation.
void pick(QComboBox* list, int code)
{
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice, so
    // it is emitted by hand to reach the editor's handlers.
    const int index = list->findData(code);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Rules completed on a reopened plan's next tab are a period in use at once: Remove moves them up
// with the periods after the one removed, and neither leaves an empty period between the plan's
// periods, so that the rules the user chose water the days they were chosen for. A next tab left
// alone moves up with the periods too, and rules chosen there after the Remove are the plan's
// second period.
TEST_F(IrrigationEditorTest, RemoveMovesRulesOfTheNextTabUpWithThePeriods)
{
    struct Period
    {
        // type, timing, amount and finish are compared with the run's ScheduleType, TimingValue,
        // AmountValue and PeriodEndDay.
        int type, timing, amount, finish;
    };
    const struct
    {
        const char* what;
        int removed;          //!< the tab Remove is pressed on
        bool rulesFirst;      //!< rules on the next tab before the Remove, else after it
        Period first, second; //!< the periods the run irrigates by
    } cases[] = {
        {"rules on tab 3, tab 1 removed", 0, true, {43, 50, 0, 150}, {11, 10, 75, 195}},
        {"rules on tab 3, tab 2 removed", 1, true, {11, 7, 60, 60}, {11, 10, 75, 195}},
        {"tab 1 removed, rules on the next tab", 0, false, {43, 50, 0, 150}, {11, 10, 75, 195}},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every 7 days 60 mm up to day 60, then at 50 % depletion back to none up to day 150.
        const QString name = QStringLiteral("Two periods %1").arg(++made);
        {
            auto e = openNew(name);
            PeriodSchedule& p = e->periods();
            pick(p.timingList(0), 1);
            pick(p.amountList(0), 1);
            p.amountSlider(0).setValue(60);
            p.intervalSlider(0).setValue(7);
            p.finishSlider(0)->setValue(60);
            QTest::mouseClick(e->addScheduleButton(), Qt::LeftButton);
            pick(p.timingList(1), 4);
            pick(p.amountList(1), 3);
            p.finishSlider(1)->setValue(150);
            confirmYes(*e);
            ASSERT_EQ(e->outcome(), Outcome::Confirmed);
        }
        {
            auto e = open(name);
            PeriodSchedule& p = e->periods();
            ASSERT_EQ(p.periodCount(), 2);
            // Tabs count from 0, so the next period's tab index equals periodCount; it must be
            // shown and the one after it hidden.
            const auto chooseOnTheNextTab = [&p] {
                const int next = p.periodCount();
                ASSERT_TRUE(p.tabs()->isTabVisible(next));
                ASSERT_FALSE(p.tabs()->isTabVisible(next + 1));
                p.tabs()->setCurrentIndex(next);
                pick(p.timingList(next), 1);
                pick(p.amountList(next), 1);
                p.amountSlider(next).setValue(75);
            };
            if (c.rulesFirst)
                chooseOnTheNextTab();
            p.tabs()->setCurrentIndex(c.removed);
            // Remove asks a question, so the Yes is queued before the click.
            dialogs.queueAnswer(platform::Answer::Yes);
            QTest::mouseClick(e->removeScheduleButton(), Qt::LeftButton);
            if (!c.rulesFirst)
                chooseOnTheNextTab();
            // Whichever order, the plan holds two periods and no third tab is shown.
            EXPECT_EQ(p.periodCount(), 2);
            EXPECT_TRUE(p.tabs()->isTabVisible(1));
            EXPECT_FALSE(p.tabs()->isTabVisible(2));
            confirmYes(*e);
            ASSERT_EQ(e->outcome(), Outcome::Confirmed);
        }
        {
            Database db(path, Database::Mode::ReadOnly);
            Recordset row = plan(db, name);
            EXPECT_EQ(row.integer(QStringLiteral("NumberOfApplications")), 2);
            EXPECT_EQ(row.integer(QStringLiteral("IrrigationDurationXXX")), 195);
        }
        loadPlan(1, name);
        const model::engine::EnginePlan run =
            model::engine::MakeEnginePlan(session.scenario.ScenarioCrops.CROP(1).IrrigationPlan());
        ASSERT_EQ(run.Periods.size(), 2U);
        for (std::size_t k = 0; k < 2; ++k) {
            const Period& want = k == 0 ? c.first : c.second;
            EXPECT_EQ(run.Periods[k].ScheduleType, want.type) << "period " << k + 1;
            EXPECT_EQ(run.Periods[k].TimingValue, want.timing) << "period " << k + 1;
            // AmountValue is compared only for type 11; type 43 refills to no set amount.
            if (want.type == 11) {
                EXPECT_EQ(run.Periods[k].AmountValue, want.amount) << "period " << k + 1;
            }
            EXPECT_EQ(run.Periods[k].PeriodEndDay, want.finish) << "period " << k + 1;
        }
        auto e = open(name);
        EXPECT_EQ(e->periods().periodCount(), 2);
    }
}

// The entry check of a plan of one period counts the periods as the store counts them. A reopened
// plan of one period whose period has a timing other than "No Irrigation" and no amount is refused
// by Confirm and Save As; with complete rules chosen on the tab shown after it, the plan holds two
// periods, the check does not apply, and it is stored with both.
TEST_F(IrrigationEditorTest, TheOnePeriodCheckCountsRulesOnTheNextTabAsAPeriod)
{
    const struct
    {
        const char* what;
        bool saveAs;
        bool nextTab; //!< "Fixed Interval" with "Fixed Amount" chosen on tab 2
    } cases[] = {
        {"confirmed", false, false},
        {"saved under a new name", true, false},
        {"confirmed with rules on the next tab", false, true},
        {"saved under a new name with rules on the next tab", true, true},
    };
    const QString kRefusal = QStringLiteral("Please define a scenario before proceeding!");
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString stored = QStringLiteral("Dry %1").arg(++made);
        // A stored plan of one No Irrigation period over days 1 to 195.
        store(stored, {{"PlansXXX", "050"},
                       {"DatesXXX", "195"},
                       {"NumberOfApplications", 1},
                       {"IrrigationDurationXXX", 195}});
        const QString name = c.saveAs ? QStringLiteral("Copy %1").arg(made) : stored;
        auto e = open(stored);
        PeriodSchedule& p = e->periods();
        ASSERT_EQ(p.periodCount(), 1);
        ASSERT_TRUE(p.tabs()->isTabVisible(1));
        if (c.nextTab) {
            p.tabs()->setCurrentIndex(1);
            p.chooseTiming(1, p.timingList(1)->findData(1));
            p.chooseAmount(1, p.amountList(1)->findData(1));
        }
        // Period 1 irrigates at a fixed interval, of no amount chosen.
        p.tabs()->setCurrentIndex(0);
        // Period 1 is switched to timing 1 with no amount, which a one-period plan may not be
        // stored with.
        p.chooseTiming(0, p.timingList(0)->findData(1));
        ASSERT_EQ(p.amountList(0)->currentIndex(), -1);
        dialogs.clear();
        if (c.saveAs) {
            e->nameBox()->setText(name);
            e->saveAsNew();
        } else {
            confirmYes(*e);
        }
        Database db(path, Database::Mode::ReadOnly);
        Recordset row = plan(db, name);
        const Outcome stores = c.saveAs ? Outcome::SavedAsNew : Outcome::Confirmed;
        // Without rules on the next tab, the refusal comes: Save As makes no row and Confirm
        // leaves PlansXXX "050" as stored.
        if (!c.nextTab) {
            EXPECT_NE(e->outcome(), stores);
            EXPECT_EQ(dialogs.texts().last(), kRefusal);
            if (c.saveAs) {
                EXPECT_TRUE(row.eof()) << "no new row";
            } else {
                ASSERT_FALSE(row.eof());
                EXPECT_EQ(row.text(QStringLiteral("PlansXXX")), "050") << "the row as it was";
            }
            continue;
        }
        EXPECT_EQ(e->outcome(), stores);
        EXPECT_FALSE(dialogs.texts().contains(kRefusal));
        ASSERT_FALSE(row.eof());
        EXPECT_EQ(row.integer(QStringLiteral("NumberOfApplications")), 2);
        // Period 1's timing without an amount is stored as "000" and tab 2's complete rules as
        // "011".
        EXPECT_EQ(row.text(QStringLiteral("PlansXXX")).left(6), "000011");
    }
}

TEST_F(IrrigationEditorTest, ScheduleDatesThatNoLongerFitTheSeason)
{
    const struct
    {
        int start, duration;
        bool cd;
        // Only zero against nonzero is checked: nonzero means one message is expected.
        int message; //!< 0 none
        int expectStart, expectDuration;
    } cases[] = {
        {200, 30, false, 822, 1, 195}, // starts after the harvest
        {1, 250, false, 823, 1, 195},  // ends after it
        {1, 195, true, 823, 1, 195},   // controlled drainage ends more than 91 days after it
        {1, 195, false, 0, 1, 195},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const QString name = QStringLiteral("Grid %1").arg(++n);
        store(name, {{"GridXXX", -1},
                     {"StartDatXXX", c.start},
                     {"IrrigationDurationXXX", c.duration},
                     {"CDXXX", c.cd ? -1 : 0},
                     {"CDStartDateXXX", 150},
                     {"CDDurationXXX", 150}});
        dialogs.clear();
        auto e = open(name);
        EXPECT_EQ(e->scheduleStartDay(), c.expectStart);
        EXPECT_EQ(e->scheduleDuration(), c.expectDuration);
        // The message comes over the editor once it is shown, not before.
        EXPECT_TRUE(dialogs.shown().isEmpty());
        e->show();
        if (c.message == 0) {
            EXPECT_TRUE(dialogs.shown().isEmpty());
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
                QLatin1String("Due to changes in the crop record data, the start")));
            EXPECT_EQ(dialogs.shown()[0].title, "Update Schedule");
            EXPECT_TRUE(dialogs.shown()[0].parentVisible);
        }
        // The reset values are shown but stay out of the row until the user changes something.
        EXPECT_FALSE(e->confirmButton()->isEnabled()) << "cut values are written only after a change";
        EXPECT_EQ(e->sideRules().cdSlider(0).value(), 150);
        EXPECT_EQ(e->sideRules().cdSlider(1).value(), 136) << "195 + 91 - 150";
    }
}

// An event on day 200 falls after the harvest on day 195: the warning waits until the window is
// shown, the grid keeps all three events, and switching modes keeps both the grid and the periods.
TEST_F(IrrigationEditorTest, AGridPlanWithAnEventAfterTheHarvest)
{
    store(QStringLiteral("Late grid"), {{"GridXXX", -1},
                                        {"NumberOfApplications", 3},
                                        {"DatesXXX", "005040200"},
                                        {"AmountsXXX", "010020030"},
                                        {"IrrigationDurationXXX", 195}});
    auto e = open(QStringLiteral("Late grid"));
    EXPECT_TRUE(e->gridMode());
    EXPECT_EQ(e->scheduleGrid()->eventCount(), 3);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "the message waits for the editor to be shown";
    e->show();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains(QLatin1String("occur after the crop has been harvested")));
    EXPECT_TRUE(dialogs.shown()[0].parentVisible);
    EXPECT_TRUE(e->defineScheduleButton()->isVisibleTo(e.get()));
    EXPECT_EQ(e->gridButton()->text(), "Use Periods");
    EXPECT_EQ(e->addScheduleButton()->text(), "Add Irrigation");
    EXPECT_TRUE(e->plotToggle()->isVisibleTo(e.get()));
    EXPECT_FALSE(e->sideRules().leachingBox()->isEnabled()) << "no leaching rule with a grid";
    EXPECT_FALSE(e->confirmButton()->isEnabled());
    EXPECT_EQ(e->periods().periodCount(), 1);

    // Switching keeps both kinds of schedule.
    e->switchMode();
    EXPECT_FALSE(e->gridMode());
    EXPECT_TRUE(e->sideRules().leachingBox()->isEnabled());
    e->switchMode();
    EXPECT_EQ(e->scheduleGrid()->eventCount(), 3);
}

// Each block changes one session setting, reopens the plan and checks the window's shape: the
// rules tab at index 4, the list lengths, the leaching and salinity controls, and the wetting
// depth's upper bound.
TEST_F(IrrigationEditorTest, OperationModesAndTheVariantShapeTheWindow)
{
    const QString name = QStringLiteral("FAO-56 RAW refill");
    session.scenario.ScenarioDrainage.setDepth(1.2);
    {
        auto e = open(name);
        EXPECT_TRUE(e->ruleTabs()->isTabVisible(4));
        EXPECT_EQ(e->periods().timingList(0)->count(), 6);
        e->sideRules().preIrrigationRule()->setCurrentIndex(1);
        emit e->sideRules().preIrrigationRule()->activated(1);
        // With rule index 1 the slider gives a wetting depth in hundredths of a metre (100 is
        // stored as 1.0), bounded by the 1.2 m drainage depth: 120.
        EXPECT_EQ(e->sideRules().preIrrigationAmountSlider().scrollBar()->maximum(), 120);
    }
    session.scenario.ScenarioDrainage.setDepth(0.0);
    {
        auto e = open(name);
        e->sideRules().preIrrigationRule()->setCurrentIndex(1);
        emit e->sideRules().preIrrigationRule()->activated(1);
        // With no drainage depth the bound is 100, one metre.
        EXPECT_EQ(e->sideRules().preIrrigationAmountSlider().scrollBar()->maximum(), 100);
    }
    session.bDrainageOff = true;
    session.scenario.ScenarioSoil.setSoilProfile(2.5);
    {
        auto e = open(name);
        EXPECT_FALSE(e->ruleTabs()->isTabVisible(4));
        EXPECT_EQ(e->periods().timingList(0)->count(), 4);
        EXPECT_EQ(e->periods().amountList(0)->count(), 3);
        e->sideRules().preIrrigationRule()->setCurrentIndex(1);
        emit e->sideRules().preIrrigationRule()->activated(1);
        // With drainage off the bound follows the 2.5 m soil profile: 250.
        EXPECT_EQ(e->sideRules().preIrrigationAmountSlider().scrollBar()->maximum(), 250);
    }
    session.bDrainageOff = false;
    session.bSalinityOff = true;
    {
        auto e = open(name);
        EXPECT_FALSE(e->sideRules().leachingBox()->isEnabled());
        EXPECT_FALSE(e->sideRules().leachingRule()->isEnabled());
        EXPECT_FALSE(e->sideRules().leachingSlider(1).scrollBar()->isEnabled());
        EXPECT_EQ(e->sideRules().preIrrigationRule()->count(), 2);
    }
    session.bSalinityOff = false;
    session.pbCDVersion = true;
    {
        auto e = open(name);
        EXPECT_FALSE(e->sideRules().waterSalinity().scrollBar()->isEnabled());
        EXPECT_FALSE(e->sideRules().waterSalinity().caption()->isEnabled());
        EXPECT_FALSE(e->ruleTabs()->isTabVisible(4));
    }
}

// PlansXXX "077" holds a timing that this mode's list does not offer; it is still shown and
// written back unchanged, and the 2.5 m wetting depth stays 250 although the profile is 1.80 m.
TEST_F(IrrigationEditorTest, StoredRulesTheModeDoesNotOfferAreKeptAndTheWettingDepthWidens)
{
    store(QStringLiteral("Kept rules"), {{"PlansXXX", "077"},
                                         {"TimingsXXX", "020"},
                                         {"AmountsXXX", "080"},
                                         {"DatesXXX", k12Finish},
                                         {"PreIrrigation", -1},
                                         {"PIRuleXXX", 1},
                                         {"PreIrrigationAmountXXX", 2.5}});
    session.bDrainageOff = true;
    session.scenario.ScenarioSoil.setSoilProfile(1.8);
    auto e = open(QStringLiteral("Kept rules"));
    EXPECT_EQ(e->periods().timingList(0)->currentText(), "Irrigate at Fixed Ponding Depth (mm)");
    EXPECT_EQ(e->sideRules().preIrrigationAmountSlider().value(), 250) << "not cut to the 1.80 m profile";
    EXPECT_EQ(e->sideRules().preIrrigationAmountSlider().valueLabel()->text(), "2.5");
    e->commentsBox()->setPlainText(QStringLiteral("kept"));
    confirmYes(*e);
    ASSERT_EQ(e->outcome(), Outcome::Confirmed);
    Database db(path, Database::Mode::ReadOnly);
    Recordset row = plan(db, QStringLiteral("Kept rules"));
    EXPECT_EQ(row.text(QStringLiteral("PlansXXX")).left(3), "077");
    EXPECT_EQ(row.text(QStringLiteral("TimingsXXX")).left(3), "020");
    EXPECT_EQ(row.text(QStringLiteral("AmountsXXX")).left(3), "080");
    EXPECT_DOUBLE_EQ(row.number(QStringLiteral("PreIrrigationAmountXXX")), 2.5);
}

// Slider values are stored in the columns' own units: salinity 1200 as 12.0 and flow rate 155 as
// 15.5 (both divided), a pre-irrigation amount 250 as 250.0. Reopening shows the slider values
// again.
TEST_F(IrrigationEditorTest, ValuesAreStoredInTheirColumnsUnitsAndReadBack)
{
    store(QStringLiteral("Units"),
          {{"PlansXXX", "011050"}, {"DatesXXX", "045195"}, {"TimingsXXX", "010"}, {"AmountsXXX", "075"}});
    auto e = open(QStringLiteral("Units"));
    SideRules& r = e->sideRules();
    r.waterSalinity().setValue(1200);
    r.maxFlowBox()->click();
    r.maxFlowRate().setValue(155);
    r.preIrrigationBox()->click();
    r.preIrrigationAmountSlider().setValue(250);
    r.rainfallBox()->click();
    r.rainfallAmount().setValue(25);
    r.rainfallDuration().setValue(4);
    confirmYes(*e);
    {
        Database db(path, Database::Mode::ReadOnly);
        Recordset row = plan(db, QStringLiteral("Units"));
        EXPECT_DOUBLE_EQ(row.number(QStringLiteral("WaterSalinityXXX")), 12.0);
        EXPECT_DOUBLE_EQ(row.number(QStringLiteral("MaxFlowAmountXXX")), 15.5);
        EXPECT_TRUE(row.boolean(QStringLiteral("MaxFlowXXX")));
        EXPECT_TRUE(row.boolean(QStringLiteral("PreIrrigation")));
        EXPECT_FALSE(row.boolean(QStringLiteral("InterceptionXXX")));
        EXPECT_DOUBLE_EQ(row.number(QStringLiteral("PreIrrigationAmountXXX")), 250.0);
        // Two periods padded with "000" groups to twelve.
        EXPECT_EQ(row.text(QStringLiteral("PlansXXX")), "011050000000000000000000000000000000");
        EXPECT_EQ(row.text(QStringLiteral("DatesXXX")).left(6), "045195");
        EXPECT_EQ(row.integer(QStringLiteral("NumberOfApplications")), 2);
        EXPECT_EQ(row.integer(QStringLiteral("StartDatXXX")), 1);
        EXPECT_EQ(row.integer(QStringLiteral("IrrigationDurationXXX")), 195);
        EXPECT_EQ(row.integer(QStringLiteral("RainfallDaysXXX")), 4);
    }
    e = open(QStringLiteral("Units"));
    EXPECT_EQ(e->sideRules().waterSalinity().value(), 1200);
    EXPECT_EQ(e->sideRules().maxFlowRate().value(), 155);
    EXPECT_TRUE(e->sideRules().maxFlowBox()->isChecked());
    EXPECT_TRUE(e->sideRules().maxFlowRate().scrollBar()->isEnabled());
    EXPECT_EQ(e->sideRules().rainfallAmount().valueLabel()->text(), "25 mm");
    // The wetting depth in metres.
    e->sideRules().preIrrigationRule()->setCurrentIndex(1);
    emit e->sideRules().preIrrigationRule()->activated(1);
    e->sideRules().preIrrigationAmountSlider().setValue(100);
    confirmYes(*e);
    Database db(path, Database::Mode::ReadOnly);
    EXPECT_DOUBLE_EQ(plan(db, QStringLiteral("Units")).number(QStringLiteral("PreIrrigationAmountXXX")), 1.0);
}

// The generator, given timing 0, amount 0 and day 100 as its end, fills the grid with ten events
// of 100, and the schedule window becomes days 1 to 100.
TEST_F(IrrigationEditorTest, TheGeneratorFillsTheGridAndTheScheduleWindow)
{
    auto e = openNew(QStringLiteral("Generated"));
    e->switchMode();
    onModal([](QDialog& d) {
        auto* g = qobject_cast<ScheduleGenerator*>(&d);
        ASSERT_NE(g, nullptr);
        g->chooseTiming(0);
        g->chooseAmount(0);
        g->finishSlider().setValue(100);
        g->ok();
    });
    // The queued Yes answers the question defineSchedule asks, while the modal handler plays the
    // generator.
    dialogs.queueAnswer(Answer::Yes);
    e->defineSchedule();
    ScheduleGrid* grid = e->scheduleGrid();
    ASSERT_EQ(grid->eventCount(), 10);
    for (int c = 1; c <= 10; ++c) {
        // Event c falls on day 1 + (c - 1) * 10, so event 10 is on day 91.
        EXPECT_EQ(grid->day(c), 1 + (c - 1) * 10);
        EXPECT_EQ(grid->text(2, c), "100");
    }
    // Column 11 of row 2 holds the total, 10 * 100.
    EXPECT_EQ(grid->text(2, 11), "1000");
    EXPECT_EQ(grid->columnWidth(9), platform::layoutPixels(grid, 1100)) << "column 10";
    EXPECT_EQ(e->scheduleStartDay(), 1);
    EXPECT_EQ(e->scheduleDuration(), 100);
    EXPECT_EQ(e->startDateLabel()->text(), "01/Apr");
    // Day 100 counted from 01/Apr: 30 + 31 + 30 = 91 days to the end of June, so day 100 is
    // 09/Jul.
    EXPECT_EQ(e->finishDateLabel()->text(), "09/Jul");

    confirmYes(*e);
    Database db(path, Database::Mode::ReadOnly);
    Recordset row = plan(db, QStringLiteral("Generated"));
    EXPECT_TRUE(row.boolean(QStringLiteral("GridXXX")));
    EXPECT_EQ(row.integer(QStringLiteral("NumberOfApplications")), 10);
    EXPECT_EQ(row.text(QStringLiteral("DatesXXX")), "001011021031041051061071081091");
    EXPECT_EQ(row.text(QStringLiteral("AmountsXXX")), QString("100").repeated(10));
    EXPECT_EQ(row.integer(QStringLiteral("IrrigationDurationXXX")), 100);
    EXPECT_EQ(row.text(QStringLiteral("PlansXXX")), "")
        << "a grid plan leaves the period columns as they were";
}

TEST_F(IrrigationEditorTest, GeneratedSeriesOfOneEvent)
{
    const struct
    {
        int start, finish, interval, day;
    } cases[] = {{5, 5, 10, 5}, {1, 5, 10, 1}};
    for (const auto& c : cases) {
        store(QStringLiteral("One %1").arg(c.start),
              {{"GridXXX", -1}, {"DatesXXX", "005040200"}, {"AmountsXXX", "010020030"}});
        auto e = open(QStringLiteral("One %1").arg(c.start));
        onModal([&c](QDialog& d) {
            auto* g = qobject_cast<ScheduleGenerator*>(&d);
            g->chooseTiming(0);
            g->chooseAmount(1);
            g->startSlider().setValue(c.start);
            g->finishSlider().setValue(c.finish);
            g->intervalSlider().setValue(c.interval);
            g->ok();
        });
        dialogs.queueAnswer(Answer::Yes);
        e->defineSchedule();
        ASSERT_EQ(e->scheduleGrid()->eventCount(), 1);
        EXPECT_EQ(e->scheduleGrid()->day(1), c.day);
        EXPECT_EQ(e->scheduleGrid()->text(2, 1), "0");
        EXPECT_FALSE(e->scheduleGrid()
                         ->model()
                         .data(e->scheduleGrid()->model().index(0, 0), Qt::ForegroundRole)
                         .isValid())
            << "the dark red of the replaced events is gone";
    }
}

// Each change that Confirm must follow: switching mode, running the generator, removing a selected
// event and clearing the grid.
TEST_F(IrrigationEditorTest, ModeSwitchGeneratorRemoveAndClearMakeConfirmAvailable)
{
    const QString furrow = QStringLiteral("Furrow 8 events");
    auto e = open(furrow);
    ASSERT_FALSE(e->confirmButton()->isEnabled());
    e->switchMode();
    EXPECT_TRUE(e->confirmButton()->isEnabled());

    e = open(furrow);
    onModal([](QDialog& d) {
        auto* g = qobject_cast<ScheduleGenerator*>(&d);
        g->chooseTiming(0);
        g->chooseAmount(0);
        g->ok();
    });
    dialogs.queueAnswer(Answer::Yes);
    e->defineSchedule();
    EXPECT_TRUE(e->confirmButton()->isEnabled());

    e = open(furrow);
    // Removing the selected event leaves 7 of the plan's 8.
    e->scheduleGrid()->selectBlock(1, 2, 2, 2);
    dialogs.queueAnswer(Answer::Yes);
    e->removeScheduleButton()->click();
    EXPECT_EQ(e->scheduleGrid()->eventCount(), 7);
    EXPECT_TRUE(e->confirmButton()->isEnabled());

    e = open(furrow);
    dialogs.queueAnswer(Answer::Yes);
    e->clearScheduleButton()->click();
    EXPECT_EQ(e->scheduleGrid()->eventCount(), 0);
    EXPECT_TRUE(e->confirmButton()->isEnabled());
}

// Event 1's day is erased with three backspaces (QChar(8)) and its amount is never typed; event
// 2's amount is typed as 45. Each empty cell is stored as "000".
TEST_F(IrrigationEditorTest, AnEmptiedCellIsWrittenAsThreeZeros)
{
    auto e = openNew(QStringLiteral("Empty cell"));
    e->switchMode();
    ScheduleGrid* grid = e->scheduleGrid();
    e->daySlider().setValue(30);
    e->addScheduleButton()->click();
    e->daySlider().setValue(60);
    e->addScheduleButton()->click();
    grid->enterCell(1, 1);
    for (int i = 0; i < 3; ++i)
        grid->typeKey(QChar(8));
    grid->enterCell(2, 2);
    grid->typeKey(QChar('4'));
    grid->typeKey(QChar('5'));
    confirmYes(*e);
    Database db(path, Database::Mode::ReadOnly);
    Recordset row = plan(db, QStringLiteral("Empty cell"));
    EXPECT_EQ(row.text(QStringLiteral("DatesXXX")), "000060");
    EXPECT_EQ(row.text(QStringLiteral("AmountsXXX")), "000045");
}

TEST_F(IrrigationEditorTest, ThePlotOfTheProposedIrrigation)
{
    auto e = openNew(QStringLiteral("Plotted"));
    SideRules& r = e->sideRules();
    r.preIrrigationBox()->click();
    r.preIrrigationDate().setValue(-10);
    r.preIrrigationAmountSlider().setValue(40);
    e->switchMode();
    e->daySlider().setValue(1);
    e->addScheduleButton()->click();
    // The typed 25 becomes the event's amount, giving the 40 + 25 = 65 seen from day 2.
    e->scheduleGrid()->typeKey(QChar('2'));
    e->scheduleGrid()->typeKey(QChar('5'));
    std::vector<QPointF> points;
    QString caption;
    onModal([&](QDialog& d) {
        auto* plot = qobject_cast<CumulativePlotWindow*>(&d);
        ASSERT_NE(plot, nullptr);
        caption = plot->windowTitle();
        const auto* series = qobject_cast<QLineSeries*>(plot->chart()->series().first());
        const QList<QPointF> all = series->points();
        points.assign(all.begin(), all.end());
    });
    e->plotToggle()->click();
    EXPECT_EQ(caption, "Proposed Irrigation Schedule");
    ASSERT_EQ(points.size(), 195u + 33u);
    // Returns the first point at x, or -1 when there is none.
    const auto y = [&points](int x) {
        for (const QPointF& p : points)
            if (p.x() == x)
                return p.y();
        return -1.0;
    };
    EXPECT_EQ(y(-11), 0.0);
    EXPECT_EQ(y(-10), 40.0);
    EXPECT_EQ(y(2), 65.0);
    EXPECT_EQ(y(196), 65.0);
    EXPECT_FALSE(e->plotToggle()->isChecked()) << "up again once the plot is closed";

    // A wetting depth is no amount of water: it is not plotted.
    r.preIrrigationRule()->setCurrentIndex(1);
    emit r.preIrrigationRule()->activated(1);
    e->plotToggle()->click();
    EXPECT_EQ(y(0), 0.0);
    EXPECT_EQ(y(2), 25.0);
}

TEST_F(IrrigationEditorTest, OnlyAChangeMakesConfirmAvailable)
{
    // Looking at the plot or into a cell changes nothing, so Cancel has nothing to ask about.
    auto e = open(QStringLiteral("Furrow 8 events"));
    // Rejecting the plot and stepping between cells change nothing; any key typed into the grid,
    // Escape (27) included, enables Confirm.
    onModal([](QDialog& d) { d.reject(); });
    e->plotToggle()->click();
    e->scheduleGrid()->enterCell(2, 3);
    e->scheduleGrid()->enterCell(1, 3);
    EXPECT_FALSE(e->confirmButton()->isEnabled());
    e->scheduleGrid()->typeKey(QChar(27));
    EXPECT_TRUE(e->confirmButton()->isEnabled()) << "every key counts, as the grid does not judge it";
}

// The crop plot's chart(1) holds 196 points, days 0 to 195, from -0.15 to -1.40; opening it leaves
// Confirm disabled.
TEST_F(IrrigationEditorTest, TheCropDevelopmentPlotOfTheCropBeingIrrigated)
{
    auto e = open(QStringLiteral("FAO-56 RAW refill"));
    std::vector<QPointF> roots;
    onModal([&](QDialog& d) {
        auto* plot = qobject_cast<editors::CropDevelopmentWindow*>(&d);
        ASSERT_NE(plot, nullptr);
        const QList<QPointF> all = qobject_cast<QLineSeries*>(plot->chart(1)->series().first())->points();
        roots.assign(all.begin(), all.end());
    });
    e->plotCropButton()->click();
    ASSERT_EQ(roots.size(), 196u) << "days 0 to the harvest on day 195";
    EXPECT_DOUBLE_EQ(roots.front().y(), -0.15);
    EXPECT_DOUBLE_EQ(roots.back().y(), -1.40);
    EXPECT_FALSE(e->confirmButton()->isEnabled()) << "a plot changes nothing";
}

TEST_F(IrrigationEditorTest, ViewingOnly)
{
    // User level 3 opens the plan for viewing only: Close instead of Cancel, no Confirm or Save
    // As, read-only texts, and no question on closing.
    session.intUserLevel = 3;
    auto e = open(QStringLiteral("Furrow 8 events"));
    EXPECT_TRUE(e->isViewOnly());
    EXPECT_EQ(e->cancelButton()->text(), "&Close");
    EXPECT_FALSE(e->confirmButton()->isVisibleTo(e.get()));
    EXPECT_FALSE(e->saveAsButton()->isVisibleTo(e.get()));
    EXPECT_FALSE(e->scheduleFrame()->isEnabled());
    EXPECT_FALSE(e->sideRules().preIrrigationFrame()->isEnabled());
    EXPECT_TRUE(e->plotCropButton()->isEnabled());
    EXPECT_TRUE(e->nameBox()->isReadOnly());
    EXPECT_TRUE(e->commentsBox()->isReadOnly());
    e->cancelButton()->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(IrrigationEditorTest, APrivateCopyKeepsItsFullName)
{
    const QString crop = QStringLiteral("     Maricopa cotton_Cotton");
    const QString copy = QStringLiteral("     Maricopa cotton_Pre-plant leaching");
    // Slot 1 is emptied before the private crop is loaded into it.
    session.scenario.ScenarioCrops.CROP(1) = model::CROP();
    loadCrop(1, crop);
    auto e = open(copy);
    ASSERT_TRUE(e->isUsable()) << "found under the crop's base name";
    EXPECT_EQ(e->cropBox(0)->text(), "Cotton");
    // The name box shows the copy's name without its leading spaces and cannot be edited, while
    // Confirm writes under the full name, spaces included.
    EXPECT_EQ(e->nameBox()->text(), "Maricopa cotton_Pre-plant leaching");
    EXPECT_TRUE(e->nameBox()->isReadOnly());
    EXPECT_FALSE(e->saveAsButton()->isVisibleTo(e.get()));
    EXPECT_FALSE(e->confirmButton()->isEnabled());
    e->sideRules().waterSalinity().setValue(150);
    confirmYes(*e);
    EXPECT_EQ(nameProperty, copy);
    Database db(path, Database::Mode::ReadOnly);
    EXPECT_DOUBLE_EQ(plan(db, copy).number(QStringLiteral("WaterSalinityXXX")), 1.5);
}

TEST_F(IrrigationEditorTest, AProtectedPlanCanOnlyBeSavedUnderANewNameAtNormalAccess)
{
    // At user level 2 a change to this protected plan leaves Confirm disabled; Save As stores a
    // Deletable copy and the original keeps its 1.1.
    session.intUserLevel = 2;
    auto e = open(QStringLiteral("FAO-56 RAW refill"));
    e->sideRules().waterSalinity().setValue(150);
    EXPECT_FALSE(e->confirmButton()->isEnabled());
    EXPECT_TRUE(e->saveAsButton()->isVisibleTo(e.get()));
    e->nameBox()->setText(QStringLiteral("My RAW refill"));
    e->saveAsNew();
    EXPECT_EQ(e->outcome(), Outcome::SavedAsNew);
    Database db(path, Database::Mode::ReadOnly);
    EXPECT_TRUE(plan(db, QStringLiteral("My RAW refill")).boolean(QStringLiteral("Deletable")));
    EXPECT_DOUBLE_EQ(plan(db, QStringLiteral("FAO-56 RAW refill")).number(QStringLiteral("WaterSalinityXXX")),
                     1.1);
}

} // namespace
} // namespace fluvo::irrigation::test
