#include "shell/commands/Commands.h"

namespace fluvo::shell {

void installRunSettingsCommands(MainWindow&, Session&)
{
}

} // namespace fluvo::shell
