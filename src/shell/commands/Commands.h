#pragma once
// Where the main window's commands get the windows of the other parts of the program.
// Each part installs its commands through MainWindow::setCommandHandler.

#include "shell/MainWindow.h"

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

inline void installCommands(MainWindow& window, state::Session& session)
{
    installSelectionCommands(window, session);
    installRunSettingsCommands(window, session);
    installRunCommands(window, session);
    installResultsCommands(window, session);
    installChartCommands(window, session);
    installClimateCommands(window, session);
    installCdCommands(window, session);
    // What no part installed has no window yet: disabled, never a command that does nothing.
    window.disableUnavailableCommands();
}

} // namespace fluvo::shell
