#include "shell/commands/Commands.h"

#include "climateimport/ClimateWindows.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/InputStatus.h"
#include "shell/MainWindow.h"

namespace fluvo::shell {

void installClimateCommands(MainWindow& window, state::Session& session)
{
    // The climate command (menu, toolbar and input-status grid) opens the climate file window;
    // its Close marks the climate input complete when a file is set.
    window.setCommandHandler(QStringLiteral("mnuEditClimate"), [&window, &session] {
        climateimport::ClimateWindow climate(session, &window);
        climate.updateInputStatus = [&window] {
            ModTools::UpdateInputStatus(window, scenariodb::RecordKind::Climate, true);
        };
        platform::showModal(climate);
    });
}

} // namespace fluvo::shell
