#include "shell/commands/Commands.h"

namespace fluvo::shell {

void installResultsCommands(MainWindow&, Session&)
{
}

} // namespace fluvo::shell
