#pragma once
// Everything Lintergrav keeps while it runs: the spacing runs and their solver, the single pipe
// runs, the collector table, the autosave files and the windows' saved flags. The program owns
// one; tests build their own.

#include "Collector.h"
#include "DataFile.h"
#include "PipeDesign.h"
#include "SpacingRuns.h"
#include "SpacingSolver.h"

namespace lintergrav::core {

struct DesignSession
{
    DesignSession() { spacingRuns.initialiseInputs(); }

    SpacingRuns spacingRuns;
    SpacingSolver solver;
    //! The method's grid needs a new row before the next run's inputs are written.
    bool hooghoudtAddRow = false;
    bool gloverDummAddRow = false;
    bool& addRow(Method m) { return m == Method::Hooghoudt ? hooghoudtAddRow : gloverDummAddRow; }
    //! The spacing runs need no saving.
    bool spacingResultsSaved = true;

    PipeRuns pipeRuns;
    bool pipeResultsSaved = true;
    //! Choosing the evaluated pipe parameter first runs the discharge calculator.
    bool dischargeLinked = false;

    CollectorTable collector;
    bool collectorResultsSaved = false;

    AutosaveFiles autosave;
};

} // namespace lintergrav::core
