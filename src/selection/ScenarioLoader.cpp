/*
 * Loads database records into the open scenario and reports problems as notices through NoticeSink
 * rather than showing them. ScenarioLoader keeps the session and a ScenarioHost, which it tells
 * each input's status and which grid rows to edit. It also keeps a detached crop that stands in
 * for the current crop when no slot is attached. openScenario reads a saved scenario's row in
 * order: soil, drainage, climate, the crop slots with their plans, compaction, run settings and CD
 * inputs. takeChoice loads one record picked from the list. Every load goes through loadRecordFrom
 * into currentCrop() and currentPlan(), so the slot must be set before a crop or plan is loaded.
 */
#include "selection/ScenarioLoader.h"

#include "cd/CD_Data.h"
#include "model/io/ClimateFile.h"
#include "scenariodb/Database.h"
#include "scenariodb/DatabaseLocation.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordLoaders.h"
#include "scenariodb/RecordNames.h"
#include "session/Session.h"

#include <algorithm>

namespace fluvo::selection {

using scenariodb::cropBaseName;
using scenariodb::Database;
using scenariodb::RecordKind;
using scenariodb::Recordset;
using Kind = Notice::Kind;

ScenarioLoader::ScenarioLoader(state::Session& session, ScenarioHost& host, NoticeSink tell)
    : m_session(session), m_host(host), m_tell(std::move(tell))
{}

// Gives the detached crop when detached, when the slot is below 1, or when the slot holds no crop.
// Otherwise it gives a reference into the scenario, so loading through it changes that slot.
model::CROP& ScenarioLoader::currentCrop()
{
    const int slot = m_session.intCropNumber;
    if (m_cropDetached || slot < 1 || !m_session.scenario.hasCrop(slot))
        return m_detachedCrop;
    return m_session.scenario.ScenarioCrops.CROP(slot);
}

// Choosing a slot ends any detachment, so later loads go into that slot's crop.
void ScenarioLoader::setCurrentSlot(int slot)
{
    m_session.intCropNumber = slot;
    m_cropDetached = false;
}

// A fresh, empty crop takes the loads that follow, so no slot is touched until setCurrentSlot is
// called again.
void ScenarioLoader::detachCurrentCrop()
{
    m_detachedCrop = model::CROP();
    m_cropDetached = true;
}

bool ScenarioLoader::loadRecord(RecordKind kind, const QString& name)
{
    // An empty name counts as loaded, without opening the database.
    if (name.isEmpty())
        return true;
    Database db(m_session.strDatabasePath, Database::Mode::ReadOnly);
    return loadRecordFrom(db, kind, name);
}

bool ScenarioLoader::loadRecordFrom(Database& db, RecordKind kind, const QString& name)
{
    if (name.isEmpty())
        return true;
    // Taken before the load, so a plan is looked up under the crop the slot holds now.
    const QString crop = cropBaseName(QString::fromStdString(currentCrop().Name()));
    Recordset rs = scenariodb::findRecord(db, kind, name, crop);
    rs.moveFirst();
    // A missing record is reported and nothing in the scenario changes.
    if (!rs.isValid() || rs.eof()) {
        tell({Kind::MissingRecord, kind, name});
        return false;
    }
    state::ScenarioInputs& sc = m_session.scenario;
    // A row holding a value out of its field's range is refused whole, and says which.
    QString problem;
    bool loaded = true;
    switch (kind) {
    case RecordKind::CropTypes:
        loaded = scenariodb::loadCropRow(rs, currentCrop(), &problem);
        break;
    case RecordKind::DrainageScenarios:
        loaded = scenariodb::loadDrainageRow(rs, sc.ScenarioDrainage, &problem);
        break;
    case RecordKind::SoilTypes:
        loaded = scenariodb::loadSoilRow(rs, sc.ScenarioSoil, &problem);
        break;
    case RecordKind::IrrigationPlans: {
        // A negative result means refused. A positive one is the number of PlanListCut notices to
        // send: 2 sends two notices and the load still counts as done.
        int refused = scenariodb::loadPlanRow(rs, currentPlan(), crop, m_session.bSalinityOff, &problem);
        loaded = refused >= 0;
        for (; refused > 0; --refused)
            tell({Kind::PlanListCut, kind, name});
        break;
    }
    case RecordKind::Climate:
    case RecordKind::SavedScenarios:
        break;
    }
    // The notice carries the loader's explanation of which value was out of range.
    if (!loaded) {
        tell({Kind::RefusedRecord, kind, name, problem});
        return false;
    }
    return true;
}

bool ScenarioLoader::irrigationDatesFit()
{
    // Both conflicts are reported separately; the dates fit only when neither is found.
    const scenariodb::DateCheck check = scenariodb::checkIrrigationDates(currentCrop(), currentPlan());
    if (check.scheduleConflict)
        tell({Kind::ScheduleConflict, RecordKind::IrrigationPlans});
    if (check.controlledDrainageConflict)
        tell({Kind::ControlledDrainageConflict, RecordKind::IrrigationPlans});
    return !check.scheduleConflict && !check.controlledDrainageConflict;
}

// Moves crops towards the first slots. With emptySlot 1 and crops in 2 and 3, slot 2 moves to 1,
// leaving 2 empty; the second step then moves 3 to 2. With a crop only in 3, it moves straight to
// 1 and the second step finds nothing. Each emptied slot is refilled with a fresh crop by
// removeCrop then addCrop.
void ScenarioLoader::compactCrops(int emptySlot)
{
    state::ScenarioInputs& sc = m_session.scenario;
    // A slot counts as filled only when it exists and its crop has a name.
    const auto has = [&sc](int n) { return sc.hasCrop(n) && !sc.cropName(n).isEmpty(); };
    int s = 0;
    if (emptySlot == 1 && has(2))
        s = 2;
    else if (emptySlot == 1 && has(3))
        s = 3;
    // The grid's crop rows: 4 for slot 1, 6 for slot 2, 8 for slot 3.
    if (s != 0) {
        sc.ScenarioCrops.SwapCrop(1, s);
        sc.removeCrop(s);
        sc.addCrop(s);
        m_host.editStatusRemove(2 * s + 2, 4);
        tell(Notice::cropMoved(s, 1));
    }
    if (emptySlot < 3 && !has(2) && has(3)) {
        sc.ScenarioCrops.SwapCrop(2, 3);
        sc.removeCrop(3);
        sc.addCrop(3);
        m_host.editStatusRemove(8, 6);
        tell(Notice::cropMoved(3, 2));
    }
}

void ScenarioLoader::takeChoice(RecordKind kind, const QString& name, bool forCropChoice)
{
    if (name.isEmpty())
        return;
    const int slot = m_session.intCropNumber;
    // Slot 4 has no rows in the grid, so only slots 1 to 3 report crop and plan status.
    const bool slotWithRows = slot >= 1 && slot <= 3;
    bool flag = true;
    switch (kind) {
    case RecordKind::CropTypes:
        flag = loadRecord(RecordKind::CropTypes, name);
        // A crop that was loaded is checked against the plan already named, and a date conflict
        // marks the crop as failed.
        if (!currentPlan().Name().empty() && !irrigationDatesFit())
            flag = false;
        if (slotWithRows)
            m_host.updateInputStatus(RecordKind::CropTypes, flag);
        break;
    case RecordKind::DrainageScenarios:
    case RecordKind::SoilTypes:
        flag = loadRecord(kind, name);
        m_host.updateInputStatus(kind, flag);
        break;
    case RecordKind::IrrigationPlans:
        flag = loadRecord(RecordKind::IrrigationPlans, name);
        // When a plan is loaded as part of choosing a crop, the date check and status are left to
        // the crop step.
        if (!forCropChoice) {
            if (!irrigationDatesFit())
                flag = false;
            if (slotWithRows)
                m_host.updateInputStatus(RecordKind::IrrigationPlans, flag);
        }
        break;
    case RecordKind::Climate:
    case RecordKind::SavedScenarios:
        break;
    }
}

void ScenarioLoader::clearSlot(int slot)
{
    // Detached first, so the current crop no longer refers to the slot that is being emptied.
    detachCurrentCrop();
    state::ScenarioInputs& sc = m_session.scenario;
    if (slot >= 1) {
        sc.removeCrop(slot);
        sc.addCrop(slot);
    }
    // Clearing slot 4 while slot 3 is empty turns off both fourth-crop commands.
    if (slot == 4 && sc.cropName(3).isEmpty())
        m_host.setFourthCropCommands(false, false);
}

bool ScenarioLoader::databaseReadable()
{
    Database db(m_session.strDatabasePath, Database::Mode::ReadOnly);
    // Only tests that the database opens read-only; a failure is reported with its path and the
    // database's error.
    if (db.isOpen())
        return true;
    tell({Kind::DatabaseUnavailable, RecordKind::SavedScenarios, m_session.strDatabasePath, db.errorText()});
    return false;
}

bool ScenarioLoader::openScenario(const QString& name)
{
    // The status is reset before the row is read, so inputs the new scenario lacks do not keep
    // their old marks.
    m_host.resetInputStatus();
    return openScenarioRow(name);
}

bool ScenarioLoader::openScenarioRow(const QString& name)
{
    state::Session& s = m_session;
    state::ScenarioInputs& sc = s.scenario;
    Database db(s.strDatabasePath, Database::Mode::ReadOnly);
    Recordset row = scenariodb::findScenario(db, name);
    row.moveFirst();
    // A missing scenario row returns false before anything in the session changes.
    if (!row.isValid() || row.eof())
        return false;
    // Each name in the row resolves to this scenario's private copy.
    const auto copyOf = [&name](const QString& base) { return scenariodb::privateName(name, base); };

    // Soil
    // A copy that is missing leaves an empty object, never the previous scenario's record, which a
    // later Save would otherwise store under this scenario's name.
    const QString soil = row.text(QStringLiteral("Soil"));
    sc.dropSoil();
    if (!soil.isEmpty())
        m_host.updateInputStatus(RecordKind::SoilTypes,
                                 loadRecordFrom(db, RecordKind::SoilTypes, copyOf(soil)));

    // Drainage
    if (!row.boolean(QStringLiteral("DrainageOffXXX"))) {
        // With drainage off, only the mode changes; the drainage object is not dropped or
        // reloaded.
        m_host.setDrainageMode(true);
        const QString drainage = row.text(QStringLiteral("Drainage"));
        sc.dropDrainage();
        if (!drainage.isEmpty())
            m_host.updateInputStatus(RecordKind::DrainageScenarios,
                                     loadRecordFrom(db, RecordKind::DrainageScenarios, copyOf(drainage)));
    } else {
        m_host.setDrainageMode(false);
    }

    loadClimate(row.text(QStringLiteral("Climate")));

    // Irrigation mode is set before the crop slots, so bIrrigationOff can decide below whether
    // plans are loaded.
    m_host.setIrrigationMode(!row.boolean(QStringLiteral("IrrigationOffXXX")));

    // Crop slots 1 to 3, each with a new crop and plan.
    for (int n = 1; n <= 3; ++n) {
        // Each slot starts from a fresh crop and becomes current, so the loads below go into it.
        sc.removeCrop(n);
        sc.addCrop(n);
        setCurrentSlot(n);
        const QString crop = row.text(QStringLiteral("Crop%1").arg(n));
        if (crop.isEmpty()) {
            // The slot's rows and flag as for no crop: switching irrigation on above saw the crop
            // that the slot held before.
            m_host.editStatusRemove(-1, 2 * n + 2);
            detachCurrentCrop();
            continue;
        }
        // A loaded crop marks its status; a failed one removes the slot's rows. The plan is tried
        // only when irrigation is on, the crop loaded and a plan is named, and a date conflict
        // marks the plan as failed.
        bool flag = loadRecordFrom(db, RecordKind::CropTypes, copyOf(crop));
        if (flag)
            m_host.updateInputStatus(RecordKind::CropTypes, true);
        else
            m_host.editStatusRemove(-1, 2 * n + 2);
        const QString plan = row.text(QStringLiteral("IPlan%1").arg(n));
        if (!s.bIrrigationOff && flag && !plan.isEmpty()) {
            flag = loadRecordFrom(db, RecordKind::IrrigationPlans, copyOf(plan));
            if (flag)
                flag = irrigationDatesFit();
            m_host.updateInputStatus(RecordKind::IrrigationPlans, flag);
        }
    }

    // The fourth crop of the controlled-drainage variant: no rows in the grid.
    if (s.pbCDVersion) {
        sc.removeCrop(4);
        sc.addCrop(4);
        setCurrentSlot(4);
        // A row without both slot-4 fields raises OldDatabase, and slot 4 stays empty.
        if (row.hasField(QStringLiteral("Crop4XXX")) && row.hasField(QStringLiteral("IPlan4XXX"))) {
            const QString crop = row.text(QStringLiteral("Crop4XXX"));
            if (!crop.isEmpty()) {
                const bool flag = loadRecordFrom(db, RecordKind::CropTypes, copyOf(crop));
                const QString plan = row.text(QStringLiteral("IPlan4XXX"));
                if (!s.bIrrigationOff && flag && !plan.isEmpty())
                    loadRecordFrom(db, RecordKind::IrrigationPlans, copyOf(plan));
            } else {
                detachCurrentCrop();
            }
        } else {
            tell({Kind::OldDatabase});
            detachCurrentCrop();
        }
        // Both fourth-crop commands are on when slot 4 holds a crop; only the first is on when
        // just slot 3 is filled.
        if (!sc.cropName(4).isEmpty())
            m_host.setFourthCropCommands(true, true);
        else if (!sc.cropName(3).isEmpty())
            m_host.setFourthCropCommands(true, false);
        else
            m_host.setFourthCropCommands(false, false);
    }

    // Compaction runs only after every slot has been read, first for an empty slot 1, then for an
    // empty slot 2.
    if (sc.cropName(1).isEmpty())
        compactCrops(1);
    if (sc.cropName(2).isEmpty())
        compactCrops(2);

    s.strScenarioName = name;
    m_host.scenarioOpened(name);

    // Refused run settings are reported, but opening continues and still returns true.
    if (QString problem; !scenariodb::loadRunSettingsRow(row, s.RunSettings, &problem))
        tell({Kind::RunSettingsRefused, RecordKind::SavedScenarios, name, problem});
    loadCdInputs(row);
    // The run-settings status is set before allInputsComplete is asked, so it counts toward
    // completeness.
    if (s.RunSettings.RunSettingsSet) {
        s.intInputStatus[state::inputstatus::RunSettings] = 1;
        const bool complete = s.allInputsComplete();
        m_host.showRunSettingsStatus(true, complete);
        if (!complete)
            tell({Kind::InputsIncomplete, RecordKind::SavedScenarios, name});
    } else {
        s.intInputStatus[state::inputstatus::RunSettings] = 0;
        m_host.showRunSettingsStatus(false, false);
    }
    return true;
}

void ScenarioLoader::loadClimate(const QString& stored)
{
    state::Session& s = m_session;
    // An empty name clears the climate without any status update.
    if (stored.isEmpty()) {
        s.scenario.ClimateData = model::Climate();
        return;
    }
    // The stored path, else the file of that name in the program folder.
    model::Climate read;
    bool ok = model::io::readClimateFile(scenariodb::resolveStoredPath(s.strDatabasePath, stored), read).ok;
    if (!ok) {
        // When no separator is found, cut is -1 and the whole name is kept; "folder\\name" keeps
        // "name".
        const int cut = std::max(stored.lastIndexOf(QLatin1Char('\\')), stored.lastIndexOf(QLatin1Char('/')));
        QString folder = s.programFolder;
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        ok = model::io::readClimateFile(folder + stored.mid(cut + 1), read).ok;
        if (!ok)
            tell({Kind::ClimateFileNotFound, RecordKind::Climate, stored});
    }
    // After a failed read the climate is emptied, and the status is updated in either case.
    s.scenario.ClimateData = ok ? std::move(read) : model::Climate();
    m_host.updateInputStatus(RecordKind::Climate, ok);
}

void ScenarioLoader::loadCdInputs(const Recordset& row)
{
    cd::CD_Data& cdData = *m_session.ScenarioCDData;
    // Outside the controlled-drainage variant the CD inputs are always marked unavailable.
    if (!m_session.pbCDVersion) {
        cdData.setInputsAvailable(false);
        return;
    }
    const QString field = QStringLiteral("CDDataFileXXX");
    if (!row.hasField(field) || row.isNull(field))
        return; // the inputs stay as they were
    cdData.setFileName(row.text(field));
    const cd::CdFileOutcome loaded = cdData.Load_CD_Inputs();
    if (loaded) {
        cdData.setInputsAvailable(true);
        return;
    }
    // The notice is sent before the file name is cleared, so it still names the file that failed.
    tell({Kind::CdInputsNotLoaded, RecordKind::SavedScenarios, cdData.FileName(), loaded.message});
    cdData.setFileName(QString());
    cdData.setInputsAvailable(false);
}

} // namespace fluvo::selection
