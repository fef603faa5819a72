// Lintergrav's single pipe file: read, each run's texts as the window shows them, written back.

#include "FuzzSupport.h"

#include "lintergrav/core/PipeDesign.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lintergrav::core;
    PipeRuns runs;
    const bool ok = readPipeFile(fluvo::fuzz::input(data, size), runs, [&runs](int run) {
        PipeRuns::rowTexts(runs.evaluated(run));
        PipeRuns::rowTexts(runs.converted(run));
    });
    if (ok)
        pipeFileText(runs);
    return 0;
}
