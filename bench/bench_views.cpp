// Results > Load of a 30-year result set (10 958 days) into the views: the file read, its daily
// table filled (not shown) and its statistics, with the main window and its status bar on screen.

#include "BenchMainWindow.h"
#include "SyntheticRun.h"

#include "results/Results.h"
#include "results/ResultsColl.h"
#include "shell/commands/Commands.h"
#include "views/tables/ResultsViews.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

using namespace fluvo;

void BM_ResultsLoadIntoViews30Years(benchmark::State& state)
{
    // The bench supplies the application, a settings store in a temporary folder, scripted dialogs
    // and a session. The results file and the program folder below use that same folder.
    bench::MainWindowBench bench;
    const QTemporaryDir& dir = bench.dir;
    platform::ScopedScriptedDialogs& dialogs = bench.dialogs;
    state::Session& session = bench.session;
    session.programFolder = dir.path();
    // The results path ends in a slash, as does the folder passed to the save below.
    session.strResultsPath = dir.path() + QLatin1Char('/');
    const QString path = dir.filePath(QStringLiteral("thirty.drr"));
    {
        results::Results set;
        results::test::runRotation(set, results::test::ymd(1990, 1, 1), results::test::ymd(2019, 12, 31));
        // The file is written once, before the window exists, so only the import is timed.
        if (!set.SaveResultsFile(dir.path() + QLatin1Char('/'), path)) {
            state.SkipWithError("cannot write the results file");
            return;
        }
    }
    {
        shell::MainWindow window(session);
        bench.loadWindow(window);
        shell::installResultsCommands(window, session);
        // This makes the load also fill the set's daily table, which the check after each import
        // looks for.
        session.bTableOnLoading = true;
        window.show();
        QApplication::processEvents();
        for (auto _ : state) {
            // Each pass queues the one file name that the import's file dialog is answered with.
            dialogs.queueFileName(path);
            window.runCommand(QStringLiteral("mnuResultsImport"));
            // Timing is paused for the check and the removal, so only the import is measured.
            state.PauseTiming();
            if (session.LoadedResults->Count() != 1 ||
                views::ResultsViews::instance().table(session.LoadedResults->results(1)) == nullptr) {
                state.SkipWithError("the set did not load into the views");
                break;
            }
            // Removing the set empties slot 1, so the next pass loads into an empty collection and
            // the Count check holds again.
            session.LoadedResults->removeAndClose(1, true);
            state.ResumeTiming();
        }
    }
    // The views are one shared instance that outlives the window; resetting it leaves no tables
    // behind for later benchmarks.
    views::ResultsViews::instance().reset();
}
BENCHMARK(BM_ResultsLoadIntoViews30Years)->Unit(benchmark::kMillisecond);

} // namespace
