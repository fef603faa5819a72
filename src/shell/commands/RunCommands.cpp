/*
 * Binds the main window's RunModel command to run::RunModelCommand, which receives the window and
 * session each time the command is chosen.
 */
#include "shell/commands/Commands.h"
#include "shell/commands/run/RunCommand.h"

#include "shell/MainWindow.h"

namespace fluvo::shell {

void installRunCommands(MainWindow& window, state::Session& session)
{
    window.setCommandHandler(QStringLiteral("RunModel"),
                             [&window, &session] { run::RunModelCommand(window, session); });
}

} // namespace fluvo::shell
