#pragma once
// Where the main window's commands get the windows of the other parts of the program.
// Each part installs its commands through MainWindow::setCommandHandler.

namespace fluvo::shell {

class MainWindow;
struct Session;

void installSelectionCommands(MainWindow& window, Session& session);
void installRunSettingsCommands(MainWindow& window, Session& session);
void installRunCommands(MainWindow& window, Session& session);
void installResultsCommands(MainWindow& window, Session& session);
void installChartCommands(MainWindow& window, Session& session);
void installClimateCommands(MainWindow& window, Session& session);

inline void installCommands(MainWindow& window, Session& session)
{
    installSelectionCommands(window, session);
    installRunSettingsCommands(window, session);
    installRunCommands(window, session);
    installResultsCommands(window, session);
    installChartCommands(window, session);
    installClimateCommands(window, session);
}

} // namespace fluvo::shell
