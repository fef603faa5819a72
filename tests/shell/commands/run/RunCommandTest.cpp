// The Run command end to end: engine, result set, run display and results file.

#include "RunFixture.h"

#include "localise/StringTable.h"
#include "results/Results.h"
#include "results/ResultsColl.h"
#include "run/display/RunDisplay.h"
#include "shell/WindowWatch.h"
#include "shell/commands/run/RunCommand.h"
#include "views/charts/ChartViews.h"
#include "views/charts/ChartWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <utility>

using namespace fluvo;
using fluvo::platform::Answer;
using fluvo::run::RunDisplay;

namespace {

RunDisplay* shownDisplay()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<RunDisplay*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

//! Runs a step on the run display once it has shown, from the event queue: inside the loop in
//! which the Run command waits for Play.
class WhenDisplayShows : public QObject
{
public:
    explicit WhenDisplayShows(std::function<void(RunDisplay&)> step) : m_step(std::move(step))
    {
        qApp->installEventFilter(this);
    }
    ~WhenDisplayShows() override { qApp->removeEventFilter(this); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* d = event->type() == QEvent::Show ? qobject_cast<RunDisplay*>(watched) : nullptr;
        if (d != nullptr && m_step) {
            QMetaObject::invokeMethod(
                d, [d, step = std::move(m_step)] { step(*d); }, Qt::QueuedConnection);
            m_step = nullptr;
        }
        return false;
    }

    std::function<void(RunDisplay&)> m_step;
};

//! Runs step once, from the event queue, after the display has drawn day `day`: inside that
//! day's wait.
void onDay(RunDisplay& d, int day, std::function<void()> step)
{
    auto done = std::make_shared<bool>(false);
    QObject::connect(
        &d, &RunDisplay::dayShown, &d,
        [day, done, step = std::move(step)](int shown) {
            if (shown >= day && !std::exchange(*done, true))
                step();
        },
        Qt::QueuedConnection);
}

//! Runs step once, from the event queue, when the display next holds the run: inside the hold.
void onHold(RunDisplay& d, std::function<void()> step)
{
    auto done = std::make_shared<bool>(false);
    QObject::connect(
        &d, &RunDisplay::held, &d,
        [done, step = std::move(step)] {
            if (!std::exchange(*done, true))
                step();
        },
        Qt::QueuedConnection);
}

void click(QToolButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

namespace fluvo::run::test {

TEST_F(RunFixture, WithoutDisplayTheRunIsSavedAndLoadsBack)
{
    session.intDisplayOn = 2;
    const QString path = dir.filePath(QStringLiteral("cotton.drr"));
    dialogs.queueFileName(path);
    run();
    ASSERT_TRUE(QFile::exists(path)) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(dialogs.shown().size(), 0);
    EXPECT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests().at(0).fileName, session.strResultsPath + ".drr");
    EXPECT_EQ(session.strResultsPath, dir.path() + "/");
    EXPECT_EQ(session.intDisplay, 0);
    EXPECT_FALSE(session.bRunError);
    EXPECT_EQ(session.LoadedResults->Count(), 0); // the run is never kept in memory
    EXPECT_TRUE(window->isEnabled());

    results::Results loaded;
    ASSERT_TRUE(holdsTheRun(loaded, path));
    EXPECT_EQ(loaded.InputSummary(5), "Cotton");
}

TEST_F(RunFixture, RefusedNamesBringTheDialogBackAndCancelSavesNothing)
{
    session.intDisplayOn = 2;
    dialogs.queueFileName(dir.filePath(QStringLiteral(".drr")));
    dialogs.queueFileName(dir.filePath(QStringLiteral("run.txt")));
    dialogs.queueAnswer(Answer::Yes); // cancelled: save after all?
    dialogs.queueAnswer(Answer::No);  // cancelled again: the results are given up
    run();
    EXPECT_EQ(dialogs.fileRequests().size(), 4);
    ASSERT_EQ(dialogs.shown().size(), 4);
    EXPECT_EQ(dialogs.shown().at(0).text, localise::numberedString(2454));
    EXPECT_EQ(dialogs.shown().at(1).title, localise::numberedString(2449));
    EXPECT_TRUE(dialogs.shown().at(2).text.contains(QStringLiteral("will be lost")));
    EXPECT_EQ(dialogs.shown().at(2).buttons, platform::Buttons::YesNo);
    EXPECT_EQ(dialogs.shown().at(3).text, dialogs.shown().at(2).text);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".drr"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("run.txt"))));

    dialogs.clear();
    const QString shortest = dir.filePath(QStringLiteral("a.DRR"));
    dialogs.queueFileName(shortest);
    run();
    EXPECT_TRUE(QFile::exists(shortest));

    // A name typed without extension gets the dialog's ".drr", as the file dialog adds it.
    dialogs.clear();
    dialogs.queueFileName(dir.filePath(QStringLiteral("typed")));
    run();
    EXPECT_EQ(dialogs.fileRequests().at(0).defaultSuffix, QStringLiteral("drr"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("typed.drr"))));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

// The run exists nowhere else: a save that fails (into a folder that is gone, or under a file)
// shows its message and brings the dialog back, and the run is saved at the next place chosen. A
// Cancel after a failed save asks, as any Cancel there does.
TEST_F(RunFixture, AFailedSaveBringsTheDialogBackAndTheRunIsSavedAtTheNextPlace)
{
    session.intDisplayOn = 2;
    QFile file(dir.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString gone = dir.filePath(QStringLiteral("gone/run.drr"));
    const QString underAFile = dir.filePath(QStringLiteral("a file/run.drr"));
    const QString saved = dir.filePath(QStringLiteral("run.drr"));
    dialogs.queueFileName(gone);
    dialogs.queueFileName(underAFile);
    dialogs.queueFileName(saved);
    run();
    ASSERT_EQ(dialogs.fileRequests().size(), 3);
    for (const auto& request : dialogs.fileRequests())
        EXPECT_EQ(request.directory.toStdString(), (dir.path() + "/").toStdString())
            << "the dialog comes back where it was";
    EXPECT_EQ(dialogs.texts(), QStringList(2, localise::numberedString(2477)));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_FALSE(QFile::exists(underAFile));
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(session.strResultsPath, dir.path() + "/");
    results::Results loaded;
    EXPECT_TRUE(holdsTheRun(loaded, saved));

    dialogs.clear();
    dialogs.queueFileName(gone);
    dialogs.queueAnswer(Answer::No); // cancelled after the failure: the results are given up
    run();
    EXPECT_EQ(dialogs.fileRequests().size(), 2);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).text, localise::numberedString(2477));
    EXPECT_TRUE(dialogs.shown().at(1).text.contains(QStringLiteral("will be lost")));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(window->statusPanel(p)->text(), QString()) << "no progress left in panel " << p;
}

TEST_F(RunFixture, InvalidSettingsEndTheCommandBeforeAnything)
{
    struct Case
    {
        const char* name;
        std::function<void(model::RunSettingsRecord&)> change;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"finish on the last climate day", [this](auto& r) { r.RunFinishDate = start + kClimateDays - 1; },
         true},
        {"finish a day after the climate", [this](auto& r) { r.RunFinishDate = start + kClimateDays; },
         false},
        {"start a day before the climate", [this](auto& r) { r.RunStartDate = start - 1; }, false},
        {"root zone as deep as the drains", [](auto& r) { r.RootzoneSoilDepth = 1.5f; }, true},
        {"root zone below the drains", [](auto& r) { r.RootzoneSoilDepth = 1.6f; }, false},
        {"water table below the drains", [](auto& r) { r.InitialWaterTableDepth = 1.6f; }, false},
        {"deficit of all held water",
         [](auto& r) {
             r.InitialAtFieldCapacity = false;
             r.InitialRootzoneDeficit = 1000.0f * 1.2f * (0.30f - 0.15f);
         },
         true},
        {"deficit above the held water",
         [](auto& r) {
             r.InitialAtFieldCapacity = false;
             r.InitialRootzoneDeficit = 181.0f;
         },
         false},
    };
    const model::RunSettingsRecord original = session.RunSettings;
    for (const Case& c : cases) {
        session.RunSettings = original;
        c.change(session.RunSettings);
        EXPECT_EQ(shell::run::ValidateRunSettings(session), c.valid) << c.name;
    }
    session.RunSettings = original;
    session.RunSettings.RootzoneSoilDepth = 1.6f;
    session.intDisplayOn = 2;
    run();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).text, localise::numberedString(1642));
    EXPECT_EQ(dialogs.fileRequests().size(), 0);
}

TEST_F(RunFixture, AnEngineErrorShowsItsMessageAndSavesNothing)
{
    // Roots that reach below the soil profile stop the engine before its first day.
    session.intDisplayOn = 2;
    session.scenario.ScenarioSoil.setSoilProfile(1.0);
    session.RunSettings.RunStartDate = platform::serialFromYmd(2003, 8, 1);
    session.RunSettings.RunFinishDate = platform::serialFromYmd(2003, 9, 30);
    run();
    EXPECT_TRUE(session.bRunError);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains("Model terminating on "))
        << dialogs.shown().at(0).text.toStdString();
    EXPECT_EQ(dialogs.fileRequests().size(), 0);
    EXPECT_TRUE(window->isEnabled());
}

TEST(RunCommand, RootDepthAtTheStartCountsDaysSincePlanting)
{
    // Planted on day 300 with a 120-day cycle, started on 20 January.
    EXPECT_EQ(shell::run::daysSincePlanting(300, 120, 20, 365), 85);
    EXPECT_EQ(shell::run::daysSincePlanting(300, 120, 20, 366), 86);
    EXPECT_EQ(shell::run::daysSincePlanting(100, 180, 150, 365), 50); // within its planting year
    EXPECT_EQ(shell::run::daysSincePlanting(300, 120, 100, 365), 0);  // after the harvest
}

//! Records the notice windows shown at the end of a run: caption, text, and whether the run
//! display was still in view.
class NoticeSpy : public QObject
{
public:
    NoticeSpy() { qApp->installEventFilter(this); }
    ~NoticeSpy() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmSavingResults")) {
            auto* w = static_cast<QWidget*>(watched);
            QStringList texts;
            for (const QLabel* l : w->findChildren<QLabel*>())
                texts << l->text();
            shown << w->windowTitle() + QStringLiteral(": ") + texts.join(QLatin1Char(' '));
            displayInView = displayInView || shownDisplay() != nullptr;
        }
        return false;
    }
    QStringList shown;
    bool displayInView = false;
};

TEST_F(RunFixture, DisplayedRunPlaysToTheEndAndIsSaved)
{
    NoticeSpy notice;
    session.intDisplayOn = 0;
    session.intCalcSpeed = 0;
    session.RunSettings.RunFinishDate = start + 40;
    const QString path = dir.filePath(QStringLiteral("shown.drr"));
    dialogs.queueFileName(path);
    window->move(100, 520); // low on the screen, partly below it
    int daysBefore = -1;
    const WhenDisplayShows play([&](RunDisplay& d) {
        daysBefore = d.gridModel().days();
        // The display opens over the main window, inside the screen.
        const QRect screen = d.screen()->availableGeometry();
        EXPECT_TRUE(d.frameGeometry().contains(window->frameGeometry().center()));
        EXPECT_GE(d.frameGeometry().top(), screen.top());
        EXPECT_LE(d.geometry().bottom(), screen.bottom());
        EXPECT_EQ(d.statusText(), localise::numberedString(1802));
        EXPECT_FALSE(d.pauseButton()->isEnabled());
        click(d.playButton());
    });
    run();
    EXPECT_EQ(daysBefore, 0);
    EXPECT_TRUE(QFile::exists(path));
    // The notice stands in front while the display goes, before the results file is asked for.
    EXPECT_EQ(notice.shown,
              QStringList{QStringLiteral("Simulation Completed: Please Wait..... program updating")});
    EXPECT_FALSE(notice.displayInView);
    EXPECT_EQ(shownDisplay(), nullptr);
    EXPECT_EQ(session.intDisplay, 0);
}

TEST_F(RunFixture, StopBeforePlayCallsNoEngineAndAsksNoFile)
{
    session.intDisplayOn = 1;
    dialogs.queueAnswer(Answer::Yes); // abort?
    dialogs.queueAnswer(Answer::Ok);  // results removed
    const WhenDisplayShows stop([](RunDisplay& d) { click(d.stopButton()); });
    run();
    EXPECT_EQ(dialogs.fileRequests().size(), 0);
    EXPECT_FALSE(session.bRunError);
    ASSERT_GE(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).text, localise::numberedString(1827));
    EXPECT_EQ(session.intDisplay, 0);
}

TEST_F(RunFixture, StopDuringTheRunEndsAfterTheCurrentDay)
{
    session.intDisplayOn = 0;
    session.intCalcSpeed = 3; // 9 ms a day: the Stop lands inside a day's wait
    dialogs.queueAnswer(Answer::Yes);
    dialogs.queueAnswer(Answer::Ok);
    int daysAtStop = 0;
    const WhenDisplayShows play([&](RunDisplay& d) {
        click(d.playButton());
        onDay(d, 5, [&d, &daysAtStop] {
            EXPECT_TRUE(d.isRunning());
            EXPECT_EQ(d.statusText(), localise::numberedString(1803));
            daysAtStop = d.gridModel().days();
            click(d.stopButton());
        });
    });
    run();
    EXPECT_EQ(daysAtStop, 5);
    EXPECT_EQ(dialogs.fileRequests().size(), 0);
    EXPECT_EQ(session.intDisplay, 0);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(RunFixture, PauseHoldsAndDeclinedStopThenPlayGoesOn)
{
    session.intDisplayOn = 1;
    session.intCalcSpeed = 2;
    session.RunSettings.RunFinishDate = start + 30;
    dialogs.queueAnswer(Answer::No); // abort? No
    dialogs.queueAnswer(Answer::Ok); // press Play to continue
    const QString path = dir.filePath(QStringLiteral("paused.drr"));
    dialogs.queueFileName(path);
    QString dateAtPause, dateAfterHold, status;
    const WhenDisplayShows play([&](RunDisplay& d) {
        click(d.playButton());
        onDay(d, 3, [&d] {
            click(d.pauseButton()); // holds here until Play
        });
        onHold(d, [&] {
            dateAtPause = d.dateText();
            onHold(d, [&] {
                dateAfterHold = d.dateText();
                status = d.statusText();
                click(d.playButton());
            });
            click(d.stopButton()); // declined: holds again
        });
    });
    run();
    EXPECT_EQ(dateAtPause, dateAfterHold); // the engine stood still while held
    EXPECT_EQ(status, localise::numberedString(1804));
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace fluvo::run::test

namespace fluvo::run::test {

TEST_F(RunFixture, LoadedResultSetsMakeRoomOrRefuseTheName)
{
    session.intDisplayOn = 2;
    for (int slot = 1; slot <= 5; ++slot)
        session.LoadedResults->AddResults(slot).setFileName(QStringLiteral("set%1.drr").arg(slot));
    {
        fluvo::test::WindowWatch watch; // the removal list opens and is cancelled
        run();                          // five sets and nothing removed: the command ends after the warning
        EXPECT_EQ(watch.seen(), QStringList{QStringLiteral("frmResultsList")});
    }
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).text, localise::numberedString(2468));
    EXPECT_EQ(dialogs.fileRequests().size(), 0);

    // With room, the path of a loaded set asks whether to release it; kept, the dialog comes again.
    session.LoadedResults->ResultsRemove(5);
    const QString loadedPath = dir.filePath(QStringLiteral("set1.drr"));
    session.LoadedResults->results(1).setFilePath(loadedPath);
    dialogs.clear();
    dialogs.queueFileName(loadedPath.toUpper());
    dialogs.queueAnswer(Answer::No);
    dialogs.queueFileName(dir.filePath(QStringLiteral("set2.drr"))); // the title of a loaded set
    dialogs.queueAnswer(Answer::Ok);
    run(); // then cancelled, and the results given up
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_TRUE(dialogs.shown().at(0).text.startsWith(localise::numberedString(2469)));
    EXPECT_EQ(dialogs.fileRequests().size(), 3);
    EXPECT_EQ(session.LoadedResults->Count(), 4);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("set2.drr"))));

    // Released, the set leaves memory and the file is written.
    dialogs.clear();
    dialogs.queueFileName(loadedPath);
    dialogs.queueAnswer(Answer::Yes);
    run();
    EXPECT_EQ(session.LoadedResults->Count(), 3);
    EXPECT_TRUE(QFile::exists(loadedPath));
}

TEST_F(RunFixture, ClosingTheWindowAsksTheStopQuestion)
{
    session.intDisplayOn = 0;
    session.intCalcSpeed = 1;
    session.RunSettings.RunFinishDate = start + 20;
    dialogs.queueAnswer(Answer::No); // abort? No: the window stays
    dialogs.queueAnswer(Answer::Ok);
    const QString path = dir.filePath(QStringLiteral("kept.drr"));
    dialogs.queueFileName(path);
    bool stayed = false;
    const WhenDisplayShows close([&](RunDisplay& d) {
        onHold(d, [&d, &stayed] {
            stayed = d.isVisible() && d.isPaused();
            click(d.playButton());
        });
        d.close(); // holds until Play, then the close is refused
    });
    run();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(dialogs.shown().at(0).text, localise::numberedString(1827));
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace fluvo::run::test

namespace fluvo::run::test {

TEST_F(RunFixture, PlotSelectedRowDrawsTheRunSoFarInTheProgramsChart)
{
    // Through the program's own menu item, right button and chart window: nothing stands in.
    session.intDisplayOn = 0;
    session.intCalcSpeed = 2;
    session.RunSettings.RunFinishDate = start + 90;
    const QString path = dir.filePath(QStringLiteral("plotted.drr"));
    dialogs.queueFileName(path);
    struct Chart
    {
        int rows = 0;
        int series = 0;
        QString firstDate;
        QString label;
        bool displayWaits = false;
    };
    std::vector<Chart> charts;
    RunDisplay* display = nullptr;
    fluvo::test::WindowWatch watch;
    const auto seeChart = [&](QWidget& w) {
        auto* chart = qobject_cast<views::ChartWindow*>(&w);
        EXPECT_NE(chart, nullptr);
        if (chart != nullptr) {
            const results::ChartData& data = chart->chartData();
            charts.push_back({data.rows() - 1, data.seriesCount,
                              data.rows() > 1 ? data.grid[1][1].toString() : QString(),
                              data.grid[0][2].toString(), display != nullptr && !display->isEnabled()});
        }
        return false; // closed by its OK button, which lets the display go on
    };
    watch.onWindow(QStringLiteral("frmDisplay"), [](QWidget&) { return true; }); // the test works it
    watch.onWindow(QStringLiteral("fluvo::views::ChartWindow"), seeChart);
    watch.onWindow(QStringLiteral("fluvo::views::ChartWindow"), seeChart);
    int daysShown = 0;
    const WhenDisplayShows play([&](RunDisplay& d) {
        display = &d;
        click(d.playButton());
        onDay(d, 3, [&d] { click(d.pauseButton()); });
        onHold(d, [&] {
            daysShown = d.gridModel().days();
            d.selectRow(7); // actual evapotranspiration
            EXPECT_TRUE(d.plotItem()->isEnabled());
            d.plotItem()->trigger();
            // The right button on the row of the water-table depth plots that row.
            const QPoint at(4, d.grid()->rowViewportPosition(9) + 2);
            QContextMenuEvent press(QContextMenuEvent::Mouse, at, d.grid()->viewport()->mapToGlobal(at));
            QApplication::sendEvent(d.grid()->viewport(), &press);
            EXPECT_EQ(d.selectedRow(), 10);
            click(d.playButton());
        });
    });
    run();
    ASSERT_EQ(charts.size(), 2u) << watch.seen().join(' ').toStdString();
    EXPECT_EQ(daysShown, 3);
    for (const Chart& c : charts) {
        EXPECT_EQ(c.rows, daysShown);
        EXPECT_EQ(c.series, 1);
        EXPECT_EQ(c.firstDate, QStringLiteral("01/Jan/2003"));
        EXPECT_TRUE(c.displayWaits);
        // The run has no file yet: its series is named after the run display, never "... - ".
        EXPECT_TRUE(c.label.endsWith(QStringLiteral(" - Simulation"))) << c.label.toStdString();
    }
    EXPECT_TRUE(QFile::exists(path)); // the run went on to its end
}

} // namespace fluvo::run::test
