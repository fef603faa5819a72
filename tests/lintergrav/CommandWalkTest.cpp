// Every enabled command of Lintergrav does something a user can see: the menu window's menus and
// buttons, and each module window's tool bar and buttons, in the states a user meets them in. A
// command with nothing to work on is disabled. Each command starts from a window of its own,
// built afresh in its state, with every box and file dialog answered as a user who closes it.

#include "lintergrav/ui/CollectorWindow.h"
#include "lintergrav/ui/MenuWindow.h"
#include "lintergrav/ui/PipeWindow.h"
#include "lintergrav/ui/SpacingWindow.h"
#include "platform/ActionWalk.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lintergrav;
using fluvo::platform::ScopedScriptedDialogs;
using namespace fluvo::platform::test;

namespace {

//! A window in one of its states, and the commands a user can reach there.
struct State
{
    // Names the state in the scoped trace of every failure.
    const char* name;
    // Builds a new window in this state on the session it is given, taking the steps a user would
    // take to reach it.
    std::function<QWidget*(core::DesignSession&)> build;
};

QList<QObject*> commandsOf(QWidget* window)
{
    // Menu actions come first, then tool bar actions, then buttons; the order must match on each
    // build, since a command is found again by its index.
    QList<QObject*> out;
    // Only a main window has a menu bar to walk.
    if (auto* main = qobject_cast<QMainWindow*>(window))
        for (QAction* a : menuCommands(main->menuBar()))
            out << a;
    for (QAction* a : toolBarCommands(window))
        out << a;
    for (QPushButton* b : clickableButtons(window))
        out << b;
    return out;
}

QString nameOf(const QObject* command)
{
    if (const auto* a = qobject_cast<const QAction*>(command))
        return a->text();
    // commandsOf returns only actions and push buttons, so anything that is not an action is a
    // button.
    return qobject_cast<const QPushButton*>(command)->text();
}

void trigger(QObject* command)
{
    // An action is triggered and a button clicked, each as a user would.
    if (auto* a = qobject_cast<QAction*>(command))
        a->trigger();
    else
        qobject_cast<QPushButton*>(command)->click();
}

ui::SpacingWindow* spacingWithRuns(core::DesignSession& s)
{
    // Shows the input tabs, accepts and runs a Hooghoudt design, then sets Glover-Dumm input 4 and
    // accepts and runs that method, so both methods have a run.
    auto* w = new ui::SpacingWindow(s);
    w->showInputTabs();
    w->acceptHooghoudt();
    w->runHooghoudt();
    w->gloverDummInput(4)->setPosition(100);
    w->acceptGloverDumm();
    w->runGloverDumm();
    return w;
}

} // namespace

TEST(LintergravCommandWalk, EveryEnabledCommandDoesSomething)
{
    // TMPDIR and the settings folder point into the temporary folder so that autosaves and
    // settings land there; the old TMPDIR is put back at the end.
    QTemporaryDir temp; // the autosave files and the settings store
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    fluvo::platform::Settings::setStoreFolder(temp.path());

    const State states[] = {
        {"menu window", [](core::DesignSession& s) { return new ui::MenuWindow(s); }},
        {"spacing, at load", [](core::DesignSession& s) { return new ui::SpacingWindow(s); }},
        {"spacing, input tables from the tool bar",
         [](core::DesignSession& s) {
             auto* w = new ui::SpacingWindow(s);
             w->toolbarAction("Input")->trigger();
             return w;
         }},
        {"spacing, input tables from their button",
         [](core::DesignSession& s) {
             auto* w = new ui::SpacingWindow(s);
             w->viewInputButton()->click();
             return w;
         }},
        {"spacing, runs of both methods", [](core::DesignSession& s) { return spacingWithRuns(s); }},
        {"spacing, runs, full picture",
         [](core::DesignSession& s) {
             auto* w = spacingWithRuns(s);
             w->viewPictureButton()->click();
             return w;
         }},
        {"single pipe, at load", [](core::DesignSession& s) { return new ui::PipeWindow(s); }},
        {"single pipe, a run",
         [](core::DesignSession& s) {
             auto* w = new ui::PipeWindow(s);
             w->runDesign();
             return w;
         }},
        {"collector, at load", [](core::DesignSession& s) { return new ui::CollectorWindow(s); }},
        {"collector, laterals",
         [](core::DesignSession& s) {
             auto* w = new ui::CollectorWindow(s);
             w->addLateral();
             w->addLateral();
             return w;
         }},
        {"collector, a lateral removed",
         [](core::DesignSession& s) {
             auto* w = new ui::CollectorWindow(s);
             w->addLateral();
             w->addLateral();
             w->removeLaterals();
             return w;
         }},
    };
    int walked = 0;
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        // The first build only counts the state's commands; the braces end its session after the
        // windows are closed.
        int count = 0;
        {
            core::DesignSession session;
            QWidget* window = state.build(session);
            window->show();
            count = static_cast<int>(commandsOf(window).size());
            closeAllWindows();
        }
        // A state with no commands would let the walk pass without testing anything.
        EXPECT_GT(count, 0);
        // Each command gets its own session and window, so what one command changes cannot enable,
        // disable or prepare the next.
        for (int i = 0; i < count; ++i) {
            // Answers every message box and file dialog the command opens as a user who closes it.
            ScopedScriptedDialogs dialogs;
            core::DesignSession session;
            QWidget* window = state.build(session);
            window->show();
            const QList<QObject*> commands = commandsOf(window);
            // The same build must give the same list, or index i would name another command.
            ASSERT_EQ(commands.size(), count);
            QObject* command = commands[i];
            // doesSomething runs the trigger with the scripted dialogs, and the command fails when
            // nothing visible comes of it.
            EXPECT_TRUE(doesSomething(dialogs, [command] { trigger(command); }))
                << nameOf(command).toStdString() << " does nothing";
            ++walked;
            closeAllWindows();
        }
    }
    // Across all eleven states, at least 40 commands must have been walked.
    EXPECT_GE(walked, 40);

    // What has nothing to work on yet is disabled.
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    // Three module windows on one fresh session, with no run and no lateral yet.
    ui::SpacingWindow spacing(session);
    ui::PipeWindow pipe(session);
    ui::CollectorWindow collector(session);
    // Each module's Refresh action is disabled at this point.
    for (QAction* a : {spacing.toolbarAction("Refresh"), pipe.toolbarAction("Refresh"),
                       collector.toolbarAction("Refresh")})
        EXPECT_FALSE(a->isEnabled());
    // The failure message names the button that is enabled.
    for (QPushButton* b :
         {spacing.hooghoudtRunButton(), spacing.gloverDummRunButton(), spacing.viewPictureButton(),
          collector.removeButton(), collector.undoButton(), collector.clearButton()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    qputenv("TMPDIR", oldTemp);
}
