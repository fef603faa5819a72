// The run display on its own, over a session: the rows of its View menu, the speed slider's pace,
// Plot Selected Row's wait for the chart, and View Input Data's read-only viewers.

#include "RunScenario.h"

#include "editors/RecordEditor.h"
#include "localise/StringTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"
#include "results/Results.h"
#include "results/ResultsColl.h"
#include "run/display/RunDisplay.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fluvo::run::test {

TEST(RunDisplayWindow, ViewMenuShowsAndHidesRows)
{
    state::Session session;
    RunDisplay d(session);
    d.SetUpDisplay(loamParameters(true), 1, 1, 1, 0, 1.2f, 1.5f, true, false, true, 100, 100);
    EXPECT_EQ(d.lModeMask(), 0x071FFBFF);
    EXPECT_EQ(d.viewRowItem(11)->text(), localise::numberedString(999));
    EXPECT_FALSE(d.grid()->isRowHidden(9)); // every row shows at first, also those the mode leaves out
    d.viewRowItem(10)->trigger();           // row 10, water-table depth: not in this mode
    EXPECT_EQ(session.lResultsViewPrefs, 0x1FFFFFFF & ~(1 << 10));
    EXPECT_TRUE(d.grid()->isRowHidden(9));
    EXPECT_FALSE(d.viewRowItem(10)->isVisible());
    d.viewRowItem(4)->trigger();
    d.viewRowItem(4)->trigger();
    EXPECT_FALSE(d.grid()->isRowHidden(3));
    EXPECT_TRUE(d.viewRowItem(4)->isChecked());
}

TEST(RunDisplayWindow, TheSpeedSliderPacesEachDay)
{
    state::Session session;
    session.intDisplayOn = 1;
    RunDisplay d(session);
    d.SetUpDisplay(loamParameters(false), 1, 1, 1, 0, 1.2f, 1.5f, true, true, true, 100, 101);
    results::Results set;
    model::DayResults day;
    day.NewDate = 100;
    day.thickness = {0.15f, 1.2f, 1.5f, 1.5f, 5.0f};
    for (const int speed : {0, 10}) {
        d.speedSlider()->setValue(speed);
        int intervalWhenShown = -1;
        const auto shown = QObject::connect(
            &d, &RunDisplay::dayShown, [&d, &intervalWhenShown] { intervalWhenShown = d.timerInterval(); });
        d.showDay(set, day, 1);
        QObject::disconnect(shown);
        EXPECT_EQ(intervalWhenShown, speed * speed) << speed; // the day is held speed² ms
        EXPECT_EQ(d.timerInterval(), 0) << speed;             // and the day ended once its timer ticked
    }
    EXPECT_EQ(session.intCalcSpeed, 10);                    // the next display starts from the last speed
    EXPECT_EQ(d.dateText(), QStringLiteral("09/Apr/1900")); // day 100
}

TEST(RunDisplayWindow, PlotSelectedRowWaitsForTheChartWithABusyIndicator)
{
    state::Session session;
    session.LoadedResults = std::make_unique<results::ResultsColl>();
    RunDisplay d(session);
    d.SetUpDisplay(loamParameters(false), 1, 1, 1, 0, 1.2f, 1.5f, true, true, true, 100, 130);
    std::vector<RunDisplay::PlotRequest> asked;
    bool busyWhilePreparing = false;
    bool disabledWhileShown = false;
    d.setPlotHandler([&](const RunDisplay::PlotRequest& r) {
        asked.push_back(r);
        busyWhilePreparing = d.busyIndicator()->isVisibleTo(&d);
        // The chart stays open until the display waits for it; its closing clears the flag.
        QMetaObject::invokeMethod(
            &d,
            [&] {
                disabledWhileShown = !d.isEnabled();
                session.LoadedResults->setFreezeCallingForm(false);
            },
            Qt::QueuedConnection);
        return true;
    });
    for (int row : {0, 1}) { // the date and crop rows cannot be plotted
        d.selectRow(row);
        d.PlotSelectedRow();
    }
    EXPECT_TRUE(asked.empty());
    d.selectRow(9);
    d.PlotSelectedRow();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Start, 100);
    EXPECT_EQ(asked[0].Finish, 100); // the days shown so far: one before the first day is drawn
    EXPECT_EQ(asked[0].nColumns, 1 << 8);
    EXPECT_TRUE(busyWhilePreparing);
    EXPECT_TRUE(disabledWhileShown);
    EXPECT_TRUE(d.isEnabled());
    EXPECT_FALSE(d.busyIndicator()->isVisibleTo(&d));
}

//! A session, scripted dialogs and a settings store of its own.
class RunDisplayFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::Settings::setStoreFolder(dir.path());
        session.programFolder = dir.path();
    }

    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;
    state::Session session;
};

TEST_F(RunDisplayFixture, ViewInputDataOpensReadOnlyViewers)
{
    fillRunScenario(session, dir.path());
    session.scenario.setPlanName(1, QStringLiteral("Furrows"));
    session.intUserLevel = 1;
    RunDisplay d(session);
    struct Seen
    {
        RunDisplay::InputKind kind;
        int slot;
        int level;
        QString name;
        int cropNumber;
    };
    std::vector<Seen> seen;
    d.setViewInputHandler([&](RunDisplay::InputKind kind, int slot) {
        seen.push_back({kind, slot, session.intUserLevel, session.strRecordName, session.intCropNumber});
    });
    d.viewInput(RunDisplay::InputKind::Crop, 2); // no second crop: nothing opens
    d.viewInput(RunDisplay::InputKind::Irrigation, 1);
    d.viewInput(RunDisplay::InputKind::Drainage, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].level, 3);
    EXPECT_EQ(seen[0].name, "Furrows");
    EXPECT_EQ(seen[0].cropNumber, 1);
    EXPECT_EQ(seen[1].name, "Drains 1.5 m");
    EXPECT_EQ(session.intUserLevel, 1); // restored
}

// The display's own View Input Data handler opens each record, from a copy of the built
// database, in an editor that only shows it, beside the display.
TEST_F(RunDisplayFixture, ViewInputDataShowsTheRecordsViewOnlyBesideTheRunDisplay)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("fluvo.mdb"));
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(FLUVO_BIN_DIR)).filePath(QStringLiteral("fluvo.mdb")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    session.strDatabasePath = path;
    session.scenario.setSoilName(QStringLiteral("Loam"));
    session.scenario.setDrainageScenario(QStringLiteral("Pipe 1.8m x 50m"));
    session.scenario.ScenarioCrops.CROP(1).setName("Cotton");
    session.scenario.ScenarioCrops.CROP(1).setHarvestDuration(195);
    session.scenario.setPlanName(1, QStringLiteral("Furrow 8 events"));
    session.intUserLevel = 1;
    run::RunDisplay display(session);
    display.setInputMenus();
    display.viewInput(run::RunDisplay::InputKind::Soil, 0);
    display.viewInput(run::RunDisplay::InputKind::Drainage, 0);
    display.viewInput(run::RunDisplay::InputKind::Crop, 1);
    display.viewInput(run::RunDisplay::InputKind::Irrigation, 1);
    const auto viewers = display.findChildren<editors::RecordEditor*>();
    ASSERT_EQ(viewers.size(), 4);
    for (editors::RecordEditor* v : viewers) {
        SCOPED_TRACE(v->objectName().toStdString());
        EXPECT_TRUE(v->isVisible());
        EXPECT_FALSE(v->isModal());
        EXPECT_TRUE(v->isViewOnly());
        EXPECT_FALSE(v->confirmButton()->isVisibleTo(v));
        v->cancelButton()->click();
    }
    EXPECT_EQ(session.intUserLevel, 1);
    EXPECT_EQ(session.scenario.soilName(), "Loam");
}

} // namespace fluvo::run::test
