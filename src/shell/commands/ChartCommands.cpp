#include "session/Session.h"
#include "shell/MainWindow.h"
#include "shell/commands/Commands.h"
#include "views/charts/ChartViews.h"

namespace fluvo::shell {

void installChartCommands(MainWindow& window, state::Session& session)
{
    // The chart windows live with the main window and go when it does.
    auto* views = new views::ChartViews(session, &window);
    window.setCommandHandler(QStringLiteral("mnuResultsPlot"), [views] { views->plotCommand(); });
}

} // namespace fluvo::shell
