// Lintergrav's spacing file: read, every run's values as the results grids show them, each run
// checked and solved as the window solves a run, and the file written back and read again. The
// window itself is left out: building its grids for every input made the target crawl.

#include "FuzzSupport.h"

#include "lintergrav/core/Format.h"
#include "lintergrav/core/SpacingFile.h"
#include "lintergrav/core/SpacingRuns.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lintergrav::core;
    SpacingRuns runs;
    if (!readSpacingFile(fluvo::fuzz::input(data, size), runs))
        return 0;
    for (Method m : {Method::Hooghoudt, Method::GloverDumm}) {
        const RunTable& t = runs.table(m);
        for (int run = 1; run < runs.counter(m); ++run) {
            for (int p = 1; p <= spacingParameter(m); ++p) {
                fixed(t.value(run, p), 2);
                fixed(t.value(run, p) * 1000.0, 1);
            }
            if (!runProblem(runs, m, run).isEmpty())
                continue;
            // One solver per run, so that an input's outcome does not hang on the inputs before.
            SpacingSolver solver;
            const SolveOutcome outcome = m == Method::Hooghoudt ? solver.solve(runs.hooghoudtInputs(run))
                                                                : solver.solve(runs.gloverDummInputs(run));
            if (outcome.refused || !std::isfinite(outcome.spacing))
                std::abort();
        }
    }
    // What the program writes, it reads back; the second writing is the first.
    const QString text = spacingFileText(runs);
    SpacingRuns again;
    if (!readSpacingFile(text.toLatin1(), again) || spacingFileText(again) != text)
        std::abort();
    return 0;
}
