#include "shell/commands/Commands.h"

namespace fluvo::shell {

void installChartCommands(MainWindow&, Session&)
{
}

} // namespace fluvo::shell
