// The Controlled Drainage menu: Define Inputs opens the grid window on the run's dates, View
// Results lists the loaded result sets to show one's controlled-drainage results.

#include "shell/commands/Commands.h"

#include "cd/ui/CdGridWindow.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/MainWindow.h"
#include "views/tables/ResultsListWindow.h"
#include "views/tables/ResultsViews.h"

#include <QLabel>
#include <QStatusBar>

namespace fluvo::shell {

namespace {

void defineInputs(MainWindow& window, state::Session& session)
{
    if (!session.pbCDVersion)
        return;
    QLabel* panel = window.statusPanel(1);
    panel->setText(QStringLiteral("Please wait...Setting up controlled drainage inputs"));
    cd::ui::Display_Inputs(&window, session, session.RunSettings.RunStartDate,
                           session.RunSettings.RunFinishDate);
    panel->clear();
}

//! ShowCDResultsList: the loaded result sets, to show one's controlled-drainage results.
void ShowCDResultsList(MainWindow& window, state::Session& session)
{
    views::ResultsListWindow list(session, views::ResultsListWindow::Mode::CdResults, &window);
    platform::showModal(list);
}

} // namespace

void installCdCommands(MainWindow& window, state::Session& session)
{
    window.setCommandHandler(QStringLiteral("mnuCDDefineInputs"),
                             [&window, &session] { defineInputs(window, session); });
    window.setCommandHandler(QStringLiteral("mnuCDViewResults"),
                             [&window, &session] { ShowCDResultsList(window, session); });
    views::ResultsViews::instance().hooks.displayCdResults = [&session](QWidget* caller,
                                                                        const cd::CD_Results& results) {
        cd::ui::Display_Results(caller, session, results);
    };
}

} // namespace fluvo::shell
