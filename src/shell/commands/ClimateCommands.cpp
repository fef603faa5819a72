#include "shell/commands/Commands.h"

namespace fluvo::shell {

void installClimateCommands(MainWindow&, Session&)
{
}

} // namespace fluvo::shell
