// The record selection as the main window's commands show it: the soil, drainage, crop and
// irrigation commands ("frmSelection"), Open Scenario and Remove Scenario, and View Cropping
// Sequence. The selection and the editors it opens reach the main window's grid, modes and menus
// through the host below.

#include "shell/commands/Commands.h"

#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/InputStatus.h"
#include "shell/InputStatusGrid.h"
#include "shell/MainWindow.h"
#include "shell/OperationMode.h"
#include "shell/ShellStrings.h"

#include "editors/CroppingSequence.h"
#include "platform/core/DateSerial.h"
#include "selection/SelectionHost.h"
#include "selection/SelectionWindow.h"

#include <QAction>
#include <QPointer>

namespace fluvo::shell {
namespace {

class MainWindowHost : public selection::SelectionHost
{
public:
    explicit MainWindowHost(MainWindow& window) : m_w(window) {}

    void resetInputStatus() override { ModTools::ResetInputStatus(m_w); }
    void updateInputStatus(scenariodb::RecordKind kind, bool loaded) override
    {
        ModTools::UpdateInputStatus(m_w, kind, loaded);
    }
    void runSettingsIncompatible() override
    {
        // The run settings row asks to be revised, and nothing runs until it is.
        InputStatusModel& g = m_w.statusGrid()->statusModel();
        g.setColour(10, 1, StatusColour::Red);
        g.setColour(0, 0, StatusColour::Red);
        m_w.item(QStringLiteral("mnuAnalysisRun"))->setEnabled(false);
        m_w.button(QStringLiteral("Analysis_Run"))->setEnabled(false);
        m_w.item(QStringLiteral("mnuAnalysisSettings"))->setEnabled(true);
        m_w.button(QStringLiteral("Run_Settings"))->setEnabled(true);
    }
    void setDrainageMode(bool on) override { modOperationMode::SetDrainageMode(m_w, on); }
    void setIrrigationMode(bool on) override { modOperationMode::SetIrrigationMode(m_w, on); }

    void editStatusRemove(int rowFrom, int rowTo) override
    {
        state::Session& s = m_w.session();
        InputStatusModel& g = m_w.statusGrid()->statusModel();
        // crop rows 4, 6 and 8 show crop slots 1, 2 and 3
        const auto flag = [](int cropRow) { return state::inputstatus::cropSlot(cropRow / 2 - 1); };
        if (rowFrom == -1) {
            if (rowTo <= 4) {
                g.setStatus(rowTo, numbered(s, 2433), StatusColour::Red);
                g.setStatus(rowTo + 1, numbered(s, 2435), StatusColour::Black);
                s.intInputStatus[flag(rowTo)] = 0;
            } else {
                g.setStatus(rowTo, numbered(s, 2434), StatusColour::Black);
                g.setStatus(rowTo + 1, numbered(s, 2434), StatusColour::Black);
                s.intInputStatus[flag(rowTo)] = 1;
            }
            return;
        }
        const QColor colour = g.colour(rowFrom, 1);
        for (int d = 0; d <= 1; ++d) {
            g.setStatus(rowTo + d, g.text(rowFrom + d, 1), colour);
            g.setStatus(rowFrom + d, numbered(s, 2434), StatusColour::Black);
        }
        s.intInputStatus[flag(rowTo)] = s.intInputStatus[flag(rowFrom)];
        s.intInputStatus[flag(rowFrom)] = 1;
    }

    void scenarioOpened(const QString& name) override { showScenarioName(m_w, name); }

    void showRunSettingsStatus(bool set, bool complete) override
    {
        state::Session& s = m_w.session();
        InputStatusModel& g = m_w.statusGrid()->statusModel();
        if (!set) {
            g.setStatus(10, numbered(s, 2433), StatusColour::Red);
            g.setColour(0, 0, StatusColour::Red);
            return;
        }
        g.setStatus(10,
                    QString::fromStdString(platform::formatDdMmmYyyy(s.RunSettings.RunStartDate)) +
                        QStringLiteral(" - ") +
                        QString::fromStdString(platform::formatDdMmmYyyy(s.RunSettings.RunFinishDate)),
                    StatusColour::Green);
        if (complete) {
            g.setColour(0, 0, StatusColour::Green);
            m_w.item(QStringLiteral("mnuAnalysisRun"))->setEnabled(true);
            if (s.pbCDVersion)
                m_w.item(QStringLiteral("mnuCDDefineInputs"))->setEnabled(true);
            m_w.button(QStringLiteral("Analysis_Run"))->setEnabled(true);
        } else {
            g.setColour(0, 0, StatusColour::Red);
            m_w.item(QStringLiteral("mnuAnalysisSettings"))->setEnabled(true);
            m_w.button(QStringLiteral("Run_Settings"))->setEnabled(true);
        }
    }

    void setFourthCropCommands(bool cropEnabled, bool planEnabled) override
    {
        m_w.item(QStringLiteral("mnuEditCropFourthCrop"))->setEnabled(cropEnabled);
        m_w.item(QStringLiteral("mnuEditIrrigationFourthCrop"))->setEnabled(planEnabled);
    }

private:
    MainWindow& m_w;
};

void showSelection(MainWindow& window, state::Session& session)
{
    MainWindowHost host(window);
    selection::SelectionWindow selection(session, host, &window);
    platform::showModal(selection);
}

//! The saved scenarios of the current operation modes, the window set up by `setUp` (for opening
//! or for removal); once it has closed, the crop and irrigation commands follow the slots that
//! the scenario holds (the fourth crop's too when fourthCrop).
void showSavedScenarios(MainWindow& window, state::Session& session,
                        void (selection::SelectionWindow::*setUp)(), bool fourthCrop)
{
    session.intRecordKind = scenariodb::RecordKind::SavedScenarios;
    window.statusGrid()->setUpdatesEnabled(false);
    {
        MainWindowHost host(window);
        selection::SelectionWindow selection(session, host, &window);
        (selection.*setUp)();
        platform::showModal(selection);
    }
    setCropCommandsFromSlots(window, session, fourthCrop);
    window.statusGrid()->setUpdatesEnabled(true);
}

//! View Cropping Sequence: the view beside the main window; opened again while it is open, it
//! comes to the front as it is.
void viewCroppingSequence(MainWindow& window, state::Session& session)
{
    static QPointer<editors::CroppingSequenceWindow> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    open = new editors::CroppingSequenceWindow(session.scenario.ScenarioCrops, &window);
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->show();
}

} // namespace

void installSelectionCommands(MainWindow& window, state::Session& session)
{
    window.setCommandHandler(QStringLiteral("mnuViewCP"),
                             [&window, &session] { viewCroppingSequence(window, session); });
    window.setCommandHandler(QStringLiteral("frmSelection"),
                             [&window, &session] { showSelection(window, session); });
    window.setCommandHandler(QStringLiteral("mnuLoadInputFile"), [&window, &session] {
        showSavedScenarios(window, session, &selection::SelectionWindow::setUpForOpening, false);
    });
    window.setCommandHandler(QStringLiteral("mnuFileDelete"), [&window, &session] {
        showSavedScenarios(window, session, &selection::SelectionWindow::setUpForRemoval, true);
    });
}

} // namespace fluvo::shell
