// The Scenarios menu's own commands: Save As, Save and Clear Input Details, and the hidden Debug
// command of the Options menu. The database side of a save (one transaction for the old row,
// the old copies, the new row and the new copies) is scenariodb::saveScenario; here are the
// dialogs, the questions and what the main window shows afterwards.

#include "shell/commands/Commands.h"

#include "cd/CD_Data.h"
#include "cd/ui/CdGridWindow.h"
#include "localise/Help.h"
#include "platform/ui/Dialogs.h"
#include "scenariodb/Database.h"
#include "scenariodb/RecordNames.h"
#include "scenariodb/SaveScenario.h"
#include "session/Session.h"
#include "shell/InputStatus.h"
#include "shell/InputStatusGrid.h"
#include "shell/MainWindow.h"
#include "shell/ShellStrings.h"

#include <QAction>
#include <QLabel>

namespace fluvo::shell {

using platform::Answer;
using platform::Buttons;
using platform::dialogs;
using platform::Icon;

void showScenarioName(MainWindow& window, const QString& name)
{
    QString caption = state::kProgramTitle;
    if (!name.isEmpty())
        caption += QStringLiteral(" - (") + name + QLatin1Char(')');
    window.setWindowTitle(caption);
    window.statusGrid()->statusModel().setStatus(0, name, StatusColour::Green);
    window.item(QStringLiteral("mnuFileReSave"))->setEnabled(!name.isEmpty());
}

void setCropCommandsFromSlots(MainWindow& window, const state::Session& session, bool fourthCrop)
{
    const state::ScenarioInputs& sc = session.scenario;
    const auto filled = [&sc](int n) { return sc.hasCrop(n) && !sc.cropName(n).isEmpty(); };
    const auto setBoth = [&window](const char* itemName, const char* key, bool enabled) {
        window.item(QLatin1String(itemName))->setEnabled(enabled);
        window.button(QLatin1String(key))->setEnabled(enabled);
    };
    const bool later = filled(2) || filled(3);
    setBoth("mnuEditCropSecondCrop", "Crop2", later || filled(1));
    setBoth("mnuEditCropThirdCrop", "Crop3", later);
    if (fourthCrop && session.pbCDVersion) {
        window.item(QStringLiteral("mnuEditCropFourthCrop"))->setEnabled(filled(3) || filled(4));
        window.item(QStringLiteral("mnuEditIrrigationFourthCrop"))->setEnabled(filled(4));
    }
    setBoth("mnuEditIrrigationFirstCrop", "Irrigation1", filled(1));
    setBoth("mnuEditIrrigationSecondCrop", "Irrigation2", filled(2));
    setBoth("mnuEditIrrigationThirdCrop", "Irrigation3", filled(3));
}

namespace {

constexpr int kSaveTitle = 897;

QString saveTitle(const state::Session& s)
{
    return numbered(s, kSaveTitle);
}

//! The database at strDatabasePath, or nothing after saying why it cannot be opened.
bool databaseOpens(MainWindow& window, scenariodb::Database& db)
{
    if (db.isOpen())
        return true;
    dialogs().message(&window,
                      QStringLiteral("The scenario database %1 cannot be opened. Scenario not saved.\n%2")
                          .arg(db.path(), db.errorText()),
                      saveTitle(window.session()), Icon::Warning);
    return false;
}

//! Steps 5 to 7: the row, the copies and the new names, or a message and nothing changed.
void writeScenario(MainWindow& window, scenariodb::Database& db, const QString& name,
                   const QStringList& replaced, scenariodb::CopyRule rule)
{
    state::Session& s = window.session();
    state::ScenarioInputs& sc = s.scenario;
    scenariodb::SaveRequest request;
    request.row.name = name;
    request.row.records = s.recordsInUse();
    request.row.climateFile = sc.climateFileName();
    request.row.modes = {s.bIrrigationOff, s.bDrainageOff, s.bSalinityOff};
    request.row.runSettings = s.RunSettings;
    request.currentScenarioName = s.strScenarioName;
    request.replacedRows = replaced;
    request.rule = rule;
    // The controlled-drainage inputs go to a file of their own, named in the row. They are
    // written beside it and take its place only once the row is saved: a save that fails leaves
    // the file of the scenario saved before as it was.
    std::unique_ptr<platform::StagedFile> cdInputs;
    if (s.pbCDVersion) {
        cd::ui::CdInputsToSave toSave = cd::ui::Save_CD_Inputs(&window, s, name);
        switch (toSave.outcome) {
        case cd::ui::CdInputsSave::Saved:
            request.row.cdDataFile = toSave.file->path();
            cdInputs = std::move(toSave.file);
            break;
        case cd::ui::CdInputsSave::Failed:
            dialogs().message(&window, QStringLiteral("Error saving controlled drainage data"),
                              state::kProgramTitle, Icon::Warning);
            break;
        case cd::ui::CdInputsSave::NoInputs:
            break;
        }
    }
    const scenariodb::SaveOutcome outcome = scenariodb::saveScenario(db, request);
    window.statusPanel(1)->clear();
    if (!outcome.saved) {
        dialogs().message(&window,
                          QStringLiteral("The scenario could not be saved; the database is as it was.\n") +
                              outcome.error,
                          saveTitle(s), Icon::Warning);
        return;
    }
    if (cdInputs && !cd::ui::Place_CD_Inputs(&window, s, *cdInputs))
        dialogs().message(&window, QStringLiteral("Error saving controlled drainage data"),
                          state::kProgramTitle, Icon::Warning);

    // Every object in use carries its private name now, shown in its row of the grid.
    InputStatusModel& grid = window.statusGrid()->statusModel();
    const scenariodb::ScenarioRecords& n = outcome.names;
    if (!n.drainage.isEmpty()) {
        sc.setDrainageScenario(n.drainage);
        grid.setText(2, 1, n.drainage.trimmed());
    }
    if (!n.soil.isEmpty()) {
        sc.setSoilName(n.soil);
        grid.setText(1, 1, n.soil.trimmed());
    }
    for (int slot = 1; slot <= static_cast<int>(n.cropSlots.size()); ++slot) {
        const auto& names = n.cropSlots[static_cast<std::size_t>(slot - 1)];
        if (!names.crop.isEmpty()) {
            sc.setCropName(slot, names.crop);
            if (slot <= 3)
                grid.setText(2 * slot + 2, 1, names.crop.trimmed());
        }
        if (!names.plan.isEmpty()) {
            sc.setPlanName(slot, names.plan);
            if (slot <= 3)
                grid.setText(2 * slot + 3, 1, names.plan.trimmed());
        }
    }
    s.strScenarioName = name;
    showScenarioName(window, name);
}

//! Step 4: asks about every row of that name. The rows agreed to be replaced, or nothing when
//! the user answered Cancel; `declined` tells a No.
std::optional<QStringList> rowsToReplace(MainWindow& window, scenariodb::Database& db, const QString& name,
                                         const QString& question, bool& declined)
{
    declined = false;
    QStringList replaced;
    for (const QString& row : scenariodb::scenarioRowsNamed(db, name)) {
        const Answer a = dialogs().message(&window, question, saveTitle(window.session()), Icon::Question,
                                           Buttons::YesNoCancel, Answer::Yes);
        if (a == Answer::Cancel)
            return std::nullopt;
        if (a != Answer::Yes) {
            declined = true;
            return replaced;
        }
        window.statusPanel(1)->setText(QStringLiteral("Saving ....."));
        replaced << row;
    }
    return replaced;
}

void saveAs(MainWindow& window, state::Session& s)
{
    // 1. Something to save
    const state::ScenarioInputs& sc = s.scenario;
    if (sc.drainageScenario().isEmpty() && sc.soilName().isEmpty() && sc.cropName(1).isEmpty()) {
        dialogs().message(&window, QStringLiteral("No input data has been specified. Scenario not saved"),
                          state::kProgramTitle, Icon::Warning);
        return;
    }
    // 2. The database
    scenariodb::Database db(s.strDatabasePath);
    if (!databaseOpens(window, db))
        return;
    // 3, 4. The name, until one is given that may be used
    QString entry;
    for (;;) {
        const std::optional<QString> typed =
            dialogs().input(&window, QStringLiteral("Please enter the name for this scenario"), saveTitle(s),
                            entry, localise::helpButton(&window, 2102));
        if (!typed || typed->trimmed().isEmpty())
            return;
        entry = *typed;
        const QString name = entry.trimmed();
        if (name.size() > scenariodb::MaxRecordNameLength) {
            dialogs().message(&window, numbered(s, 898), saveTitle(s), Icon::Warning);
            continue;
        }
        if (name.contains(QLatin1Char('\''))) {
            dialogs().message(&window, numbered(s, 899), saveTitle(s), Icon::Warning);
            continue;
        }
        if (const QString problem = scenariodb::nameCharacterProblem(name); !problem.isEmpty()) {
            dialogs().message(&window, problem, saveTitle(s), Icon::Warning);
            continue;
        }
        bool declined = false;
        const std::optional<QStringList> replaced = rowsToReplace(
            window, db, name, QStringLiteral("Do you wish to replace the existing file?"), declined);
        if (!replaced) {
            window.statusPanel(1)->clear();
            return;
        }
        if (declined) {
            window.statusPanel(1)->clear();
            continue;
        }
        writeScenario(window, db, name, *replaced, scenariodb::CopyRule::SaveAs);
        return;
    }
}

void save(MainWindow& window, state::Session& s)
{
    const QString name = s.strScenarioName;
    if (name.trimmed().isEmpty())
        return;
    bool declined = false;
    std::optional<QStringList> replaced;
    {
        scenariodb::Database db(s.strDatabasePath);
        if (!databaseOpens(window, db))
            return;
        replaced = rowsToReplace(window, db, name,
                                 QStringLiteral("Do you wish to replace the existing scenario?"), declined);
        if (replaced && !declined) {
            writeScenario(window, db, name, *replaced, scenariodb::CopyRule::Save);
            return;
        }
    }
    window.statusPanel(1)->clear();
    // No: saved under another name instead.
    if (declined)
        saveAs(window, s);
}

void clearInputDetails(MainWindow& window, state::Session& s)
{
    if (!dialogs().askYesNo(&window, numbered(s, 928), numbered(s, 931)))
        return;
    ModTools::ResetInputStatus(window);
    window.CreateInputObjects();
    if (s.pbCDVersion) {
        // The variant's inputs go with the rest; the new crops get their fourth slot again.
        s.ScenarioCDData->clearInputs();
        window.SetUpCDversion(true);
    }
    s.RunSettings.RunSettingsSet = false;
    s.strScenarioName.clear();
    showScenarioName(window, s.strScenarioName);
    // A fresh start: only the first crop can be chosen, and there is nothing to set the run up for.
    setCropCommandsFromSlots(window, s, true);
    window.button(QStringLiteral("Run_Settings"))->setEnabled(false);
}

} // namespace

void installScenarioCommands(MainWindow& window, state::Session& session)
{
    window.setCommandHandler(QStringLiteral("mnuCreateInputFile"),
                             [&window, &session] { saveAs(window, session); });
    window.setCommandHandler(QStringLiteral("mnuFileReSave"), [&window, &session] { save(window, session); });
    window.setCommandHandler(QStringLiteral("mnuClearInputData"),
                             [&window, &session] { clearInputDetails(window, session); });
    // Counts the saved scenarios with every part of the model on, and shows nothing.
    window.setCommandHandler(QStringLiteral("Debug"), [&session] {
        scenariodb::countScenariosWithEveryPartOn(session.strDatabasePath);
    });
}

} // namespace fluvo::shell
