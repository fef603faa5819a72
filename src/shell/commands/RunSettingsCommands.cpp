#include "shell/commands/Commands.h"

#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "run/settings/RunSettingsWindow.h"
#include "session/Session.h"
#include "shell/InputStatusGrid.h"
#include "shell/MainWindow.h"

#include <QAction>

namespace fluvo::shell {

namespace {

QString dateText(int serial)
{
    return QString::fromStdString(platform::formatDdMmmYyyy(serial));
}

//! After OK of the run settings window: the run-settings row shows the run's dates, and the run
//! may start.
void showRunSettingsComplete(MainWindow& window, const state::Session& session)
{
    const model::RunSettingsRecord& rs = session.RunSettings;
    InputStatusModel& grid = window.statusGrid()->statusModel();
    grid.setStatus(10, dateText(rs.RunStartDate) + QStringLiteral(" - ") + dateText(rs.RunFinishDate),
                   StatusColour::Green);
    // The Run menu command is enabled together with its toolbar button, in both variants.
    for (const char* name : {"mnuCDDefineInputs", "mnuAnalysisRun"})
        if (QAction* action = window.item(QLatin1String(name)))
            action->setEnabled(true);
    if (QAction* run = window.button(QStringLiteral("Analysis_Run")))
        run->setEnabled(true);
    grid.setColour(0, 0, StatusColour::Green);
}

void settingsCommand(MainWindow& window, state::Session& session)
{
    // Every input but the run settings themselves.
    for (std::size_t flag = state::inputstatus::Soil; flag < state::inputstatus::RunSettings; ++flag) {
        if (session.intInputStatus[flag] == 0) {
            platform::dialogs().message(
                &window,
                QStringLiteral(
                    "There is incomplete input data. Please complete inputs prior to reviewing run settings"),
                state::kProgramTitle);
            return;
        }
    }
    run::RunSettingsWindow settings(session, &window);
    if (platform::showModal(settings) == QDialog::Accepted)
        showRunSettingsComplete(window, session);
}

} // namespace

void installRunSettingsCommands(MainWindow& window, state::Session& session)
{
    window.setCommandHandler(QStringLiteral("mnuAnalysisSettings"),
                             [&window, &session] { settingsCommand(window, session); });
}

} // namespace fluvo::shell
