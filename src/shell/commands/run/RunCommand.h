#pragma once
// The Run command of the main window: checks the run settings, makes room among the loaded
// result sets, works out the crop in the ground at the start, creates the run's result set and
// run display, waits for Play, runs the engine and saves the result set in a results file.
// Nothing of the run stays in memory afterwards.

#include <QString>

namespace fluvo::state {
struct Session;
}

namespace fluvo::shell {

class MainWindow;

namespace run {

//! `ValidateRunSettings`: true when the run settings fit the climate, soil and drainage.
bool ValidateRunSettings(const state::Session& session);
//! Days since planting on a start of day of year S in a year of Y days, for a crop planted on
//! day P with a cycle of H days.
int daysSincePlanting(int P, int H, int S, int Y);
//! Sets `RunCropAtStart` and `RunRootDepthAtStart` from the crop in the ground at the start.
void setCropAtStart(state::Session& session);
//! `CheckResultsFileName`: 0 accepted, 1 title too short, 2 not ".drr", 4 a loaded set has that name.
int CheckResultsFileName(const state::Session& session, const QString& FullPath, const QString& FileTitle);
//! The whole Run command.
void RunModelCommand(MainWindow& window, state::Session& session);

} // namespace run
} // namespace fluvo::shell
