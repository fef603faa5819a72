#include "shell/commands/Commands.h"

namespace fluvo::shell {

void installSelectionCommands(MainWindow&, Session&)
{
}

} // namespace fluvo::shell
