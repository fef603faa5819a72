#pragma once
// Where the main window's commands get the windows of the other parts of the program.
// Each part installs its commands through MainWindow::setCommandHandler.

#include "shell/MainWindow.h"

#include <QString>

namespace fluvo::state {
struct Session;
}

namespace fluvo::shell {

void installSelectionCommands(MainWindow& window, state::Session& session);
void installRunSettingsCommands(MainWindow& window, state::Session& session);
void installRunCommands(MainWindow& window, state::Session& session);
void installResultsCommands(MainWindow& window, state::Session& session);
void installChartCommands(MainWindow& window, state::Session& session);
void installClimateCommands(MainWindow& window, state::Session& session);
void installCdCommands(MainWindow& window, state::Session& session);
void installScenarioCommands(MainWindow& window, state::Session& session);

//! The saved scenario now loaded, by its name (empty for none): the caption, the scenario cell of
//! the input-status grid and Save, which needs a name.
void showScenarioName(MainWindow& window, const QString& name);
//! The second and third crop commands and the irrigation commands follow the crop slots that
//! hold a crop; with fourthCrop, in the controlled-drainage variant, also the fourth crop's.
void setCropCommandsFromSlots(MainWindow& window, const state::Session& session, bool fourthCrop);

inline void installCommands(MainWindow& window, state::Session& session)
{
    installSelectionCommands(window, session);
    installRunSettingsCommands(window, session);
    installRunCommands(window, session);
    installResultsCommands(window, session);
    installChartCommands(window, session);
    installClimateCommands(window, session);
    installCdCommands(window, session);
    installScenarioCommands(window, session);
    // What no part installed has no window yet: disabled, never a command that does nothing.
    window.disableUnavailableCommands();
}

} // namespace fluvo::shell
