#include "shell/commands/Commands.h"

namespace fluvo::shell {

void installRunCommands(MainWindow&, Session&)
{
}

} // namespace fluvo::shell
