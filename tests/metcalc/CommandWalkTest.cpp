// Every enabled command of Metcalc's main window does something a user can see, in the states a
// user meets them in: at start, after a run, with the View menu opened and while the summary is
// shown. Each command starts from a window of its own, built afresh in its state, with every box
// and file dialog answered as a user who closes it. Commands with nothing to work on are disabled.

#include "ProgramFolder.h"

#include "metcalc/ui/MainWindow.h"
#include "platform/ActionWalk.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace fluvo::metcalc;
using fluvo::metcalc::test::ProgramFolder;
using fluvo::platform::Answer;
using fluvo::platform::ScopedScriptedDialogs;
using namespace fluvo::platform::test;

TEST(MetcalcCommandWalk, EveryEnabledCommandDoesSomething)
{
    ProgramFolder folder;
    const QString data = folder.firstDays(60);
    using Prepare = std::function<void(ui::MainWindow*, ScopedScriptedDialogs&)>;
    const Prepare afterRun = [&](ui::MainWindow* w, ScopedScriptedDialogs& answers) {
        answers.queueAnswer(Answer::Ok); // the method's box
        const QString eto = folder.path(QStringLiteral("FIRST.ETO"));
        QFile::remove(eto); // no overwrite question
        w->RunCalculation(data, eto, folder.path(QStringLiteral("FIRST.SUM")));
    };
    const std::pair<const char*, Prepare> states[] = {
        {"at start", [](ui::MainWindow*, ScopedScriptedDialogs&) {}},
        {"after a run", afterRun},
        {"after a run, View opened",
         [&](ui::MainWindow* w, ScopedScriptedDialogs& answers) {
             afterRun(w, answers);
             emit w->viewMenu()->aboutToShow();
         }},
        {"viewing the summary",
         [&](ui::MainWindow* w, ScopedScriptedDialogs& answers) {
             afterRun(w, answers);
             emit w->viewMenu()->aboutToShow();
             w->viewSummary();
         }},
    };
    QStringList walked;
    for (const auto& [name, prepare] : states) {
        SCOPED_TRACE(name);
        int count = 0;
        {
            ScopedScriptedDialogs dialogs;
            auto* window = new ui::MainWindow(folder.path());
            prepare(window, dialogs);
            window->show();
            count = static_cast<int>(menuCommands(window->menuBar()).size());
            closeAllWindows();
        }
        for (int i = 0; i < count; ++i) {
            ScopedScriptedDialogs dialogs;
            auto* window = new ui::MainWindow(folder.path());
            prepare(window, dialogs);
            window->show();
            const QList<QAction*> commands = menuCommands(window->menuBar());
            ASSERT_EQ(commands.size(), count);
            QAction* command = commands[i];
            EXPECT_TRUE(doesSomething(dialogs, [command] { command->trigger(); }))
                << command->text().toStdString() << " does nothing";
            walked << command->text();
            closeAllWindows();
        }
    }
    // Every command of the window was reached in some state.
    for (const char* command :
         {"&Open", "Save &As text file", "Export as &Fluvo CLD file", "E&xit", "&Summary", "&Close",
          "Data File &Format", "&Station Parameters", "&Viewer", "&Methods", "&About"})
        EXPECT_TRUE(walked.contains(QLatin1String(command))) << command;

    // At start the exports and the View menu wait for a run.
    ScopedScriptedDialogs dialogs;
    ui::MainWindow window(folder.path());
    EXPECT_FALSE(window.viewMenu()->isEnabled());
    for (QAction* a : window.menuBar()->actions().constFirst()->menu()->actions()) {
        if (a->text().startsWith(QLatin1String("Save")) || a->text().startsWith(QLatin1String("Export"))) {
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        }
    }
}
