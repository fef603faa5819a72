/*
 * Keeps the input-status grid, the session's completeness flags and the Run and Run Settings
 * commands in step as scenario inputs are loaded or cleared. ResetInputStatus must run first. It
 * paints the grid's default texts and colours, hides the rows and commands of switched-off parts
 * and resets the flags to the empty-scenario values. UpdateInputStatus then handles one record
 * kind at a time, writing the matching grid row and flag. On a load it rescans all flags to decide
 * whether Run and Run Settings may be enabled.
 */
#include "shell/InputStatus.h"

#include "session/Session.h"
#include "shell/InputStatusGrid.h"
#include "shell/MainWindow.h"
#include "shell/ShellStrings.h"

#include <QAction>

namespace fluvo::shell::ModTools {
namespace {

// Row 10 belongs to the run settings; it starts faded and turns red once those settings may be
// entered.
constexpr int kRunSettingsRow = 10;

// Enabling also enables the define-inputs item when the CD version is on; disabling leaves that
// item as it is.
void setRunEnabled(MainWindow& w, bool enabled)
{
    // Run may start only when every flag is set, in both variants, so the menu item follows the
    // flags just as the toolbar button does.
    w.item(QStringLiteral("mnuAnalysisRun"))->setEnabled(enabled);
    w.button(QStringLiteral("Analysis_Run"))->setEnabled(enabled);
    if (enabled && w.session().pbCDVersion)
        w.item(QStringLiteral("mnuCDDefineInputs"))->setEnabled(true);
}

// Crop slot n occupies grid rows 2n+2 and 2n+3, so slot 1 gives rows 4 and 5 and slot 3 gives rows
// 8 and 9. A loaded slot sets its flag and paints both rows green, using a table text when no plan
// is named. An unloaded slot clears the flag and paints both rows red, appending a table text to
// the plan name.
void markCropSlot(MainWindow& w, int slot, bool loaded)
{
    state::Session& s = w.session();
    InputStatusModel& g = w.statusGrid()->statusModel();
    const state::ScenarioInputs& sc = s.scenario;
    const int cropRow = 2 * slot + 2;
    const int planRow = cropRow + 1;
    const QString crop = sc.cropName(slot).trimmed();
    const QString plan = sc.planName(slot).trimmed();
    if (loaded) {
        s.intInputStatus[state::inputstatus::cropSlot(slot)] = 1;
        g.setStatus(cropRow, crop, StatusColour::Green);
        g.setStatus(planRow, plan.isEmpty() ? numbered(s, 2435) : plan, StatusColour::Green);
    } else {
        s.intInputStatus[state::inputstatus::cropSlot(slot)] = 0;
        g.setStatus(cropRow, crop, StatusColour::Red);
        g.setStatus(planRow, plan + QStringLiteral(", ") + numbered(s, 2436), StatusColour::Red);
    }
}

} // namespace

void ResetInputStatus(MainWindow& w)
{
    state::Session& s = w.session();
    InputStatusGrid& grid = *w.statusGrid();
    InputStatusModel& g = grid.statusModel();

    // 1, 2: colours and the heading cells
    g.setColour(0, 0, StatusColour::Red);
    // Every status cell starts red. Rows 5 to 9 are then overwritten to black and row 10 to the
    // faded grey, so only rows 0 to 4 stay red.
    for (int r = 0; r < InputStatusModel::kRows; ++r)
        g.setColour(r, 1, StatusColour::Red);
    for (int r = 5; r <= 9; ++r)
        g.setColour(r, 1, StatusColour::Black);
    g.setColour(kRunSettingsRow, 1, StatusColour::Faded);
    g.setBold(0, 0, true);
    g.setBold(0, 1, true);

    // 3, 4: titles and status texts
    for (int r = 0; r < InputStatusModel::kRows; ++r)
        g.setText(r, 0, numbered(s, 2400 + r));
    // Row titles come from consecutive table entries, one per row starting at row 0. The status
    // column gets one text for rows 1 to 4 and the run settings row, and another for rows 5 to 9.
    for (int r = 1; r <= 4; ++r)
        g.setText(r, 1, numbered(s, 2433));
    for (int r = 5; r <= 9; ++r)
        g.setText(r, 1, numbered(s, 2434));
    g.setText(kRunSettingsRow, 1, numbered(s, 2433));

    // 5: nothing can run yet
    w.item(QStringLiteral("mnuAnalysisSettings"))->setEnabled(false);
    w.item(QStringLiteral("mnuAnalysisRun"))->setEnabled(false);
    w.button(QStringLiteral("Analysis_Run"))->setEnabled(false);

    // 6, 7: parts switched off vanish (showing them again is the operation mode's work)
    if (s.bIrrigationOff) {
        // With irrigation off, the plan rows 5, 7 and 9 are hidden, together with the three
        // irrigation buttons and the irrigation edit item.
        for (int r : {5, 7, 9})
            grid.setRowShown(r, false);
        for (const char* key : {"Irrigation1", "Irrigation2", "Irrigation3"})
            w.button(QLatin1String(key))->setVisible(false);
        w.item(QStringLiteral("mnuEditIrrigation"))->setVisible(false);
    }
    if (s.bDrainageOff) {
        // With drainage off, row 2 is hidden and the drainage flag is preset below, so a missing
        // drainage scenario never leaves a gap in the flags.
        grid.setRowShown(2, false);
        w.button(QStringLiteral("Drainage"))->setVisible(false);
        w.item(QStringLiteral("mnuEditDrainage"))->setVisible(false);
    }

    // 9: the flags
    s.intInputStatus = state::inputstatus::kEmptyScenario;
    // The preset must follow the reset of the flags; in the other order the assignment would wipe
    // it out.
    if (s.bDrainageOff)
        s.intInputStatus[state::inputstatus::Drainage] = 1;
}

void UpdateInputStatus(MainWindow& w, scenariodb::RecordKind kind, bool loaded)
{
    state::Session& s = w.session();
    InputStatusModel& g = w.statusGrid()->statusModel();
    const state::ScenarioInputs& sc = s.scenario;

    using scenariodb::RecordKind;
    switch (kind) {
    case RecordKind::CropTypes:
    case RecordKind::IrrigationPlans: {
        // Only slots 1 to 3 are handled. Slot 0, the fourth slot and a slot with no crop object
        // leave the grid and flags untouched and return before the Run check.
        const int c = s.intCropNumber;
        if (c < 1 || c > 3 || !sc.hasCrop(c))
            return; // the fourth slot has no rows in the grid
        markCropSlot(w, c, loaded);
        const QString crop = sc.cropName(c);
        const QString plan = sc.planName(c);
        // Slots holding the same crop with the same plan share its state.
        const bool sharePlan = loaded ? !plan.isEmpty() : true;
        if (sharePlan) {
            for (int i = 1; i <= 3; ++i) {
                if (i == c || !sc.hasCrop(i))
                    continue;
                if (sc.cropName(i) == crop && sc.planName(i) == plan && (!loaded || !plan.isEmpty()))
                    markCropSlot(w, i, loaded);
            }
        }
        // An unloaded crop or plan turns the status heading cell (row 0, column 1) red.
        if (!loaded)
            g.setColour(0, 1, StatusColour::Red);
        break;
    }
    case RecordKind::DrainageScenarios:
    case RecordKind::SoilTypes: {
        // Row 1 shows the soil, row 2 the drainage scenario: the flag's index plus one.
        const auto flag =
            kind == RecordKind::SoilTypes ? state::inputstatus::Soil : state::inputstatus::Drainage;
        const int r = static_cast<int>(flag) + 1;
        if (loaded) {
            const QString name = kind == RecordKind::SoilTypes ? sc.soilName() : sc.drainageScenario();
            g.setStatus(r, name.trimmed(), StatusColour::Green);
            s.intInputStatus[flag] = 1;
        } else {
            g.setStatus(r, numbered(s, 2433), StatusColour::Red);
            s.intInputStatus[flag] = 0;
            g.setColour(0, 1, StatusColour::Red);
        }
        break;
    }
    // Unlike the soil and drainage rows, an unloaded climate does not turn the heading cell red.
    case RecordKind::Climate:
        if (loaded) {
            g.setStatus(3, sc.climateFileName(), StatusColour::Green);
            s.intInputStatus[state::inputstatus::Climate] = 1;
        } else {
            g.setStatus(3, numbered(s, 2433), StatusColour::Red);
            s.intInputStatus[state::inputstatus::Climate] = 0;
        }
        break;
    // Saved scenarios change no row or flag here, but a load still reaches the Run check below.
    case RecordKind::SavedScenarios:
        break;
    }

    // Unloads stop here, so Run and Run Settings are re-evaluated only when something is loaded.
    if (!loaded)
        return;

    // f: the first flag not set
    std::size_t f = 0;
    // Scans in flag order: f reaches kCount only when every flag is 1, and otherwise holds the
    // index of the first gap.
    while (f < state::inputstatus::kCount && s.intInputStatus[f] == 1)
        ++f;
    if (f == state::inputstatus::kCount) {
        g.setColour(0, 0, StatusColour::Green);
        setRunEnabled(w, true);
    } else {
        g.setColour(0, 0, StatusColour::Red);
        setRunEnabled(w, false);
    }
    // The run settings can be set once the soil, drainage, climate and first two crops are.
    if (s.intInputStatus[state::inputstatus::RunSettings] == 0 && f >= state::inputstatus::Crop3) {
        g.setColour(kRunSettingsRow, 1, StatusColour::Red);
        w.item(QStringLiteral("mnuAnalysisSettings"))->setEnabled(true);
        w.button(QStringLiteral("Run_Settings"))->setEnabled(true);
    }
}

} // namespace fluvo::shell::ModTools
