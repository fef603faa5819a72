// The shipped scenario "Maricopa cotton" run over its whole climate record (2003-2020, 6575 days)
// through the Run command and the run display in full display mode at its fastest speed: Play is
// pressed on the display as a user presses it, the results file is declined at the end.

#include "BenchMainWindow.h"

#include "platform/ui/Modal.h"
#include "run/display/RunDisplay.h"
#include "selection/SelectionWindow.h"
#include "shell/commands/Commands.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QSlider>
#include <QToolButton>

namespace {

using namespace fluvo;

//! Presses Play at the fastest speed once a run display shows, and counts the days its grid holds
//! when it goes.
class Player : public QObject
{
public:
    Player() { qApp->installEventFilter(this); }
    ~Player() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* display = qobject_cast<run::RunDisplay*>(watched);
        if (display == nullptr)
            return false;
        if (event->type() == QEvent::Show) {
            QMetaObject::invokeMethod(
                display,
                [display] {
                    display->speedSlider()->setValue(0);
                    display->playButton()->click();
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::Hide) {
            days = display->gridModel().days();
        }
        return false;
    }
    int days = 0;
};

void BM_RunDisplayFastest18Years(benchmark::State& state)
{
    bench::MainWindowBench bench;
    platform::Settings& store = bench.store;
    platform::ScopedScriptedDialogs& dialogs = bench.dialogs;
    state::Session& session = bench.session;
    session.programFolder = QStringLiteral(FLUVO_BIN_DIR);
    store.setValue(QStringLiteral("DatabasePath"),
                   QDir(session.programFolder).filePath(QStringLiteral("fluvo.mdb")));
    store.setValue(QStringLiteral("ResultsPath"), bench.dir.path());

    shell::MainWindow window(session);
    bench.loadWindow(window);
    shell::installCommands(window, session);
    window.show();
    QApplication::processEvents();
    {
        // Open Scenario, as a user chooses the shipped scenario in the record selection.
        platform::ScopedModalHandler choose([&dialogs](QDialog& d) {
            if (auto* selection = qobject_cast<selection::SelectionWindow*>(&d)) {
                selection->choose(QStringLiteral("Maricopa cotton"));
                dialogs.queueAnswer(platform::Answer::Yes);
                selection->ok();
            }
            return d.result();
        });
        window.runCommand(QStringLiteral("mnuLoadInputFile"));
    }
    if (session.strScenarioName != QStringLiteral("Maricopa cotton") || !session.allInputsComplete()) {
        state.SkipWithError(("the stock scenario did not open: " + dialogs.texts().join(QLatin1Char(' ')))
                                .toStdString()
                                .c_str());
        return;
    }
    session.RunSettings.RunStartDate = session.scenario.ClimateData.Start();
    session.RunSettings.RunFinishDate = session.scenario.ClimateData.Finish();
    const int days = session.RunSettings.RunFinishDate - session.RunSettings.RunStartDate + 1;
    session.intDisplayOn = 0; // the profile and the daily grid
    Player player;
    for (auto _ : state) {
        // No results file: the dialog is cancelled and the results given up.
        dialogs.clear();
        window.runCommand(QStringLiteral("mnuAnalysisRun"));
        if (player.days != days || session.bRunError) {
            state.SkipWithError(QStringLiteral("the run showed %1 of %2 days; %3")
                                    .arg(player.days)
                                    .arg(days)
                                    .arg(dialogs.texts().join(QLatin1Char(' ')))
                                    .toStdString()
                                    .c_str());
            break;
        }
    }
    state.counters["days"] = days;
}
BENCHMARK(BM_RunDisplayFastest18Years)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
