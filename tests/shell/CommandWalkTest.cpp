// Every enabled command of the main window's menus and toolbar, of the run display and of the
// record selection does something a user can see: it opens a window or dialog, changes the
// program's state, or shows a message. A command whose window is not part of the program yet is
// listed in kNotYetAvailable: it must be disabled or say that it is not available. Whoever adds
// such a window takes its command off the list (and gives it a script below if it needs answers).

#include "commands/SelectionCommandsFixture.h"
#include "shell/WindowWatch.h"

#include "climateimport/ClimateWindows.h"
#include "localise/Help.h"
#include "localise/StringTable.h"
#include "model/io/ClimateFile.h"
#include "platform/ui/Modal.h"
#include "results/ResultsColl.h"
#include "run/display/RunDisplay.h"
#include "selection/SelectionWindow.h"
#include "shell/InputStatusGrid.h"
#include "shell/commands/Commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace fluvo::shell::test {
namespace {

using platform::Answer;
using run::RunDisplay;

//! Commands, by object name, whose windows are not part of the program yet.
const QStringList kNotYetAvailable = {
    // none at present
};

//! Answers that a command needs so that the walk goes on; every other question is answered as a
//! user who closes the box would.
const std::map<QString, std::vector<Answer>> kScripts = {
    // the run display is closed by the walk: abort the run
    {QStringLiteral("mnuAnalysisRun"), {Answer::Yes}},
    {QStringLiteral("Analysis_Run"), {Answer::Yes}},
    // the controlled-drainage grid window is closed by the walk: its changes may be lost
    {QStringLiteral("mnuCDDefineInputs"), {Answer::Yes}},
};

//! Everything a command could change that a user would see: the program-wide state, and the
//! menus, controls, texts and table cells of the windows given.
QString snapshot(const state::Session& s, const QList<QWidget*>& windows)
{
    QStringList p;
    p << QString::number(s.intDisplay) << QString::number(s.intDisplayOn) << QString::number(s.intUserLevel)
      << s.strScenarioName << s.strDatabasePath << s.strResultsPath << s.strPassword
      << QString::number(s.bIrrigationOff) + QString::number(s.bDrainageOff) + QString::number(s.bSalinityOff)
      << QString::number(s.pbCDVersion) << QString::number(s.lResultsViewPrefs)
      << QString::number(s.LoadedResults ? s.LoadedResults->Count() : -1)
      << QString::number(s.RunSettings.RunSettingsSet);
    for (int f : s.intInputStatus)
        p << QString::number(f);
    for (QWidget* w : windows) {
        if (w == nullptr)
            continue;
        p << w->windowTitle() << QString::number(w->isEnabled()) << QString::number(w->isVisible());
        for (QAction* a : w->findChildren<QAction*>())
            p << a->text() + QString::number(a->isEnabled()) + QString::number(a->isVisible()) +
                     QString::number(a->isChecked());
        for (QWidget* c : w->findChildren<QWidget*>()) {
            p << QString::number(c->isHidden()) + QString::number(c->isEnabled());
            if (auto* l = qobject_cast<QLabel*>(c))
                p << l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(c))
                p << b->text();
            if (auto* t = qobject_cast<QTableView*>(c)) {
                const QAbstractItemModel* m = t->model();
                for (int r = 0; m && r < m->rowCount(); ++r) {
                    p << QString::number(t->isRowHidden(r));
                    for (int col = 0; col < std::min(m->columnCount(), 4); ++col)
                        p << m->index(r, col).data().toString() +
                                 m->index(r, col).data(Qt::ForegroundRole).toString();
                }
            }
        }
    }
    return p.join(QLatin1Char('|'));
}

//! The enabled commands a user can reach in a menu bar (menus that are hidden or disabled hide
//! their items).
void reachable(QMenu* menu, QList<QAction*>& out)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        if (a->menu() != nullptr)
            reachable(a->menu(), out);
        else
            out << a;
    }
}

QList<QAction*> reachableCommands(QMenuBar* bar)
{
    QList<QAction*> out;
    for (QAction* a : bar->actions())
        if (a->menu() != nullptr && a->isVisible() && a->isEnabled())
            reachable(a->menu(), out);
    return out;
}

QString nameOf(const QObject* o, const QString& text = {})
{
    return o->objectName().isEmpty() ? text : o->objectName();
}

class CommandWalkTest : public SelectionCommandsFixture
{
protected:
    void SetUp() override
    {
        SelectionCommandsFixture::SetUp(); // the built database and climate file in the program folder
        store->setValue(QStringLiteral("DatabasePath"), databasePath());
        store->setValue(QStringLiteral("ResultsPath"), dir.path());
        load();
        installCommands(*window, session);
        window->show();
        watch.clear(); // the main window was there before any command
    }

    //! Runs one command and checks that something came of it; "" when it did, else what was
    //! expected. The watch closes the windows that the command opens.
    void expectSomething(const QString& name, const std::function<void()>& trigger,
                         const QList<QWidget*>& windows)
    {
        const QString before = snapshot(session, windows);
        dialogs.clear();
        watch.clear();
        if (session.pbCDVersion &&
            (name == QLatin1String("mnuAnalysisRun") || name == QLatin1String("Analysis_Run")))
            dialogs.queueAnswer(Answer::No); // the variant asks first whether to save the scenario
        if (const auto it = kScripts.find(name); it != kScripts.end())
            for (Answer a : it->second)
                dialogs.queueAnswer(a);
        trigger();
        watch.settle(); // the windows it opened, also from its queued events, are seen and closed
        const bool opened = !watch.seen().isEmpty() || !dialogs.fileRequests().isEmpty();
        const bool said = !dialogs.shown().isEmpty();
        const bool changed = snapshot(session, windows) != before;
        ++walked;
        EXPECT_TRUE(opened || said || changed) << name.toStdString() << " did nothing";
        if (kNotYetAvailable.contains(name)) {
            EXPECT_TRUE(dialogs.texts().join(' ').contains(QStringLiteral("is not available")))
                << name.toStdString() << " is enabled without its window";
        }
    }

    //! Every reachable command of the main window's menus, then of its toolbar.
    void walkMainWindow()
    {
        for (QAction* a : reachableCommands(window->menuBar())) {
            if (!a->isEnabled()) // an earlier command may have changed it
                continue;
            expectSomething(nameOf(a, a->text()), [a] { a->trigger(); }, {window.get()});
        }
        for (QAction* a : window->toolBar()->actions()) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
                continue;
            expectSomething(a->objectName(), [a] { a->trigger(); }, {window.get()});
        }
    }

    //! Opens the shipped scenario "Maricopa cotton" through Open Scenario.
    void openMaricopaCotton()
    {
        platform::ScopedModalHandler handler([this](QDialog& d) {
            auto* selection = qobject_cast<selection::SelectionWindow*>(&d);
            if (selection != nullptr) {
                selection->choose(QStringLiteral("Maricopa cotton"));
                dialogs.queueAnswer(Answer::Yes);
                selection->ok();
            }
            return d.result();
        });
        window->runCommand(QStringLiteral("mnuLoadInputFile"));
        ASSERT_EQ(session.strScenarioName, QStringLiteral("Maricopa cotton"));
    }

    //! A results file of the open scenario, run without display and loaded through Add/Import.
    void loadResultsOfARun()
    {
        const int display = session.intDisplayOn;
        session.intDisplayOn = 2;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("maricopa.drr"));
        dialogs.queueFileName(path);
        window->runCommand(QStringLiteral("mnuAnalysisRun"));
        session.intDisplayOn = display;
        ASSERT_TRUE(QFile::exists(path)) << dialogs.texts().join('\n').toStdString();
        dialogs.queueFileName(path);
        window->runCommand(QStringLiteral("mnuResultsImport"));
        ASSERT_EQ(session.LoadedResults->Count(), 1) << dialogs.texts().join('\n').toStdString();
    }

    //! Chooses the first record of a record selection and works every enabled button and menu
    //! item of it; the button that closes the window comes last.
    int walkSelection(QDialog& d, int& buttons)
    {
        auto* selection = qobject_cast<selection::SelectionWindow*>(&d);
        if (selection == nullptr)
            return d.result();
        // The windows that its buttons open go to the watch, which closes them.
        platform::ScopedModalHandler shown(watch.modalHandler());
        selection->choose(selection->recordList()->itemText(0));
        QList<QAbstractButton*> last;
        for (QPushButton* b : selection->findChildren<QPushButton*>()) {
            if (b->isHidden() || !b->isEnabled())
                continue;
            if (b == selection->okButton() || b == selection->clearCropButton()) {
                last << b; // these close the window
                continue;
            }
            ++buttons;
            expectSomething(b->objectName(), [b] { b->click(); }, {selection});
        }
        for (QAction* a : selection->findChildren<QAction*>())
            if (a->menu() == nullptr && !a->isSeparator() && a->isEnabled() && a->isVisible())
                expectSomething(nameOf(a, a->text()), [a] { a->trigger(); }, {selection});
        if (!last.isEmpty())
            last.front()->click(); // the window's own way out
        return d.result();
    }

    fluvo::test::WindowWatch watch;
    int walked = 0;
};

TEST_F(CommandWalkTest, EveryEnabledCommandOfTheMainWindowDoesSomething)
{
    // At start: an empty scenario.
    walkMainWindow();
    const int atStart = walked;
    EXPECT_GT(atStart, 15);

    // With a scenario open and a result set loaded, the Run and results commands are enabled too.
    watch.pause(true);
    openMaricopaCotton();
    loadResultsOfARun();
    watch.pause(false);
    ASSERT_TRUE(window->item(QStringLiteral("mnuAnalysisRun"))->isEnabled());
    ASSERT_TRUE(window->item(QStringLiteral("mnuResultsPlot"))->isEnabled());
    walkMainWindow();
    EXPECT_GT(walked, atStart + 20);
}

TEST_F(CommandWalkTest, EveryEnabledCommandOfTheControlledDrainageVariantDoesSomething)
{
    session.pbCDVersion = true;
    window->SetUpCDversion(true);
    walkMainWindow();
    const int atStart = walked;

    // With a scenario open and its result set loaded with its controlled-drainage results, Define
    // Inputs and View Results are enabled too.
    watch.pause(true);
    openMaricopaCotton();
    dialogs.queueAnswer(Answer::No); // save the scenario first? No
    loadResultsOfARun();
    watch.pause(false);
    ASSERT_TRUE(window->item(QStringLiteral("mnuCDDefineInputs"))->isEnabled());
    ASSERT_TRUE(window->item(QStringLiteral("mnuCDViewResults"))->isEnabled());
    walkMainWindow();
    EXPECT_GT(walked, atStart + 22);
}

TEST_F(CommandWalkTest, CommandsWithoutTheirWindowAreDisabledOrSaySo)
{
    // The menu items of the list are disabled; reached all the same (a state that enables them,
    // a toolbar or a test), they say that they are not available.
    for (const QString& name : kNotYetAvailable) {
        QAction* a = window->item(name);
        if (a == nullptr)
            continue; // a control of another window
        EXPECT_FALSE(a->isEnabled()) << name.toStdString();
        dialogs.clear();
        window->runCommand(name);
        ASSERT_EQ(dialogs.shown().size(), 1) << name.toStdString();
        EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("is not available")))
            << name.toStdString();
    }
    // A handler installed later gives the item back its state (a window without the commands of
    // the other parts).
    MainWindow bare(session);
    bare.disableUnavailableCommands();
    EXPECT_FALSE(bare.item(QStringLiteral("mnuClearInputData"))->isEnabled());
    bool ran = false;
    bare.setCommandHandler(QStringLiteral("mnuClearInputData"), [&ran] { ran = true; });
    EXPECT_TRUE(bare.item(QStringLiteral("mnuClearInputData"))->isEnabled());
    EXPECT_FALSE(bare.item(QStringLiteral("mnuFileReSave"))->isEnabled()) << "disabled at design";
    bare.setCommandHandler(QStringLiteral("mnuFileReSave"), [] {});
    EXPECT_FALSE(bare.item(QStringLiteral("mnuFileReSave"))->isEnabled()) << "still waits for a scenario";
    bare.item(QStringLiteral("mnuClearInputData"))->trigger();
    EXPECT_TRUE(ran);
}

TEST_F(CommandWalkTest, EveryEnabledCommandOfTheRunDisplayDoesSomething)
{
    openMaricopaCotton();
    session.intCalcSpeed = 3; // 9 ms a day
    struct Step
    {
        QString name;
        std::function<void(RunDisplay&)> action;
        std::vector<Answer> answers;
        //! The step waits for shown days until this holds (a day has run before Pause).
        std::function<bool(RunDisplay&)> ready = {};
    };
    std::deque<Step> steps;
    RunDisplay* display = nullptr;
    bool playedToPause = false;

    // Before Play: every item of the View menu, Help, Play.
    const auto prepare = [&](RunDisplay& d) {
        EXPECT_FALSE(d.plotItem()->isEnabled()) << "no day yet";
        QList<QAction*> rows;
        for (QAction* a : reachableCommands(d.menuBar())) {
            if (a->text() == localise::numberedString(107))
                continue; // File > Exit ends the walk
            if (a->isCheckable())
                rows << a;
            steps.push_back({a->text(), [a](RunDisplay&) { a->trigger(); }, {}});
        }
        steps.push_back({QStringLiteral("View: the rows back"),
                         [rows](RunDisplay&) {
                             for (QAction* a : rows)
                                 a->trigger();
                         },
                         {}});
        steps.push_back({QStringLiteral("Play"), [](RunDisplay& r) { r.playButton()->click(); }, {}});
        steps.push_back({QStringLiteral("Pause"),
                         [&playedToPause](RunDisplay& r) {
                             playedToPause = r.isRunning();
                             r.pauseButton()->click(); // holds until Play
                         },
                         {},
                         [](RunDisplay& r) {
                             const auto* days = r.findChild<QProgressBar*>(QStringLiteral("Shape1"));
                             return days != nullptr && days->value() > 2; // a day to plot when paused
                         }});
        steps.push_back({QStringLiteral("Plot Selected Row"),
                         [](RunDisplay& r) {
                             r.selectRow(4);
                             r.plotItem()->trigger();
                         },
                         {}});
        steps.push_back({QStringLiteral("right button"),
                         [](RunDisplay& r) {
                             int row = 6; // a value row that the View steps left shown
                             while (row < 27 && r.grid()->isRowHidden(row))
                                 ++row;
                             const QPoint at(4, r.grid()->rowViewportPosition(row) + 2);
                             QContextMenuEvent press(QContextMenuEvent::Mouse, at,
                                                     r.grid()->viewport()->mapToGlobal(at));
                             QApplication::sendEvent(r.grid()->viewport(), &press);
                         },
                         {}});
        steps.push_back(
            {QStringLiteral("Stop, declined"), [](RunDisplay& r) { r.stopButton()->click(); }, {Answer::No}});
        steps.push_back({QStringLiteral("Play again"), [](RunDisplay& r) { r.playButton()->click(); }, {}});
        for (QAction* a : reachableCommands(d.menuBar())) {
            if (a->text() == localise::numberedString(107))
                steps.push_back(
                    {QStringLiteral("File > Exit"), [a](RunDisplay&) { a->trigger(); }, {Answer::Yes}});
        }
    };

    // Each step runs from the event queue, so that a step that holds the run (Pause, a declined
    // Stop) lets the next ones run inside its hold. A step is judged when it returns or, when it
    // holds the run, as soon as the display says that it holds; a chart that a step opens has
    // been closed by the watch by then, as the display waits for it. The next step follows, after
    // the days it needs have been shown. Nothing waits on the clock.
    std::function<void()> next;
    std::function<void()> judgeCurrent;
    bool waitingForDay = false;
    const auto advance = [&] {
        if (display == nullptr || steps.empty())
            return;
        if (steps.front().ready && !steps.front().ready(*display)) {
            waitingForDay = true;
            return;
        }
        QMetaObject::invokeMethod(display, next, Qt::QueuedConnection);
    };
    next = [&] {
        if (steps.empty() || display == nullptr)
            return;
        Step step = steps.front();
        steps.pop_front();
        const QString before = snapshot(session, {display});
        dialogs.clear();
        watch.clear();
        for (Answer a : step.answers)
            dialogs.queueAnswer(a);
        auto judged = std::make_shared<bool>(false);
        const auto judge = [&, step, before, judged] {
            if (std::exchange(*judged, true))
                return;
            const bool opened = !watch.seen().isEmpty();
            const bool said = !dialogs.shown().isEmpty();
            const bool changed = display == nullptr || snapshot(session, {display}) != before;
            ++walked;
            EXPECT_TRUE(opened || said || changed) << step.name.toStdString() << " did nothing";
            advance();
        };
        judgeCurrent = judge;
        step.action(*display);
        judge(); // a step that held the run was judged inside its hold
    };
    watch.onWindow(QStringLiteral("frmDisplay"), [&](QWidget& w) {
        display = qobject_cast<RunDisplay*>(&w);
        QObject::connect(display, &QObject::destroyed, [&] { display = nullptr; });
        QObject::connect(
            display, &RunDisplay::held, display,
            [&] {
                if (judgeCurrent)
                    judgeCurrent();
            },
            Qt::QueuedConnection);
        QObject::connect(
            display, &RunDisplay::dayShown, display,
            [&] {
                if (std::exchange(waitingForDay, false))
                    advance();
            },
            Qt::QueuedConnection);
        prepare(*display);
        advance();
        return true; // the walk closes it
    });
    window->runCommand(QStringLiteral("mnuAnalysisRun"));
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(playedToPause);
    EXPECT_GT(walked, 30);
    EXPECT_EQ(session.intDisplay, 0);
}

TEST_F(CommandWalkTest, EveryEnabledButtonOfTheRecordSelectionDoesSomething)
{
    int buttons = 0;
    platform::ScopedModalHandler handler([&](QDialog& d) { return walkSelection(d, buttons); });
    window->runCommand(QStringLiteral("mnuEditSoil"));
    window->runCommand(QStringLiteral("mnuEditCropFirstCrop"));
    EXPECT_GE(buttons, 4);
}

TEST_F(CommandWalkTest, EveryEnabledButtonOfTheIrrigationSelectionDoesSomething)
{
    openMaricopaCotton();
    int buttons = 0;
    platform::ScopedModalHandler handler([&](QDialog& d) { return walkSelection(d, buttons); });
    window->runCommand(QStringLiteral("mnuEditIrrigationFirstCrop"));
    EXPECT_GE(buttons, 3) << "Edit, Define New and Delete Record at least";
}

TEST_F(CommandWalkTest, AClimateThatNoLongerCoversTheRunDatesStopsRunAndSaysWhy)
{
    // Maricopa cotton runs 2010 to 2014; a climate file of two days in 2003 does not cover that.
    openMaricopaCotton();
    const QString cld = QDir(dir.path()).filePath(QStringLiteral("short.cld"));
    ASSERT_TRUE(model::io::writeClimateFile(
        cld, model::Climate::fromValues(37622, {1.5f, 2.7f}, {0.0f, 11.0f}, "Short")));
    {
        platform::ScopedModalHandler modal([&](QDialog& d) {
            if (auto* climate = qobject_cast<climateimport::ClimateWindow*>(&d)) {
                dialogs.queueFileName(cld);
                QTest::mouseClick(climate->newFileButton(), Qt::LeftButton);
                QTest::mouseClick(climate->closeButton(), Qt::LeftButton);
            }
            return d.result();
        });
        dialogs.clear();
        window->runCommand(QStringLiteral("mnuEditClimate"));
    }
    EXPECT_TRUE(dialogs.texts().contains(localise::numberedString(1643)));
    EXPECT_EQ(session.intInputStatus[6], 0);
    // The run dates are no longer shown as set, and Run waits for new run settings.
    const InputStatusModel& grid = window->statusGrid()->statusModel();
    EXPECT_EQ(grid.colour(10, 1), StatusColour::Red);
    EXPECT_FALSE(window->item(QStringLiteral("mnuAnalysisRun"))->isEnabled());
    EXPECT_FALSE(window->button(QStringLiteral("Analysis_Run"))->isEnabled());
    EXPECT_TRUE(window->item(QStringLiteral("mnuAnalysisSettings"))->isEnabled());
    // Reached all the same, Run says why it does not start.
    dialogs.clear();
    window->runCommand(QStringLiteral("mnuAnalysisRun"));
    EXPECT_EQ(dialogs.texts(), QStringList{localise::numberedString(1642)});
    EXPECT_EQ(dialogs.fileRequests().size(), 0);
}

TEST_F(CommandWalkTest, AResultsFileOfAnotherOperationModeIsRefusedWithItsHelpButton)
{
    openMaricopaCotton();
    session.intDisplayOn = 2;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("irrigated.drr"));
    dialogs.queueFileName(path);
    window->runCommand(QStringLiteral("mnuAnalysisRun"));
    ASSERT_TRUE(QFile::exists(path));
    session.bIrrigationOff = true;
    dialogs.clear();
    dialogs.queueFileName(path);
    dialogs.queueAnswer(Answer::Help);
    localise::HelpRecorder help;
    window->runCommand(QStringLiteral("mnuResultsImport"));
    ASSERT_EQ(dialogs.shown().size(), 2) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.shown().at(0).text.startsWith(localise::numberedString(298)));
    EXPECT_EQ(dialogs.shown().at(0).buttons, platform::Buttons::OkHelp);
    EXPECT_EQ(dialogs.shown().at(1).text,
              "Unable to display Help contents. There is no help associated with this project");
    EXPECT_EQ(help.topics(), QList<int>{1002});
    EXPECT_EQ(session.LoadedResults->Count(), 0);
}

} // namespace
} // namespace fluvo::shell::test
