/*
 * Decides whether a record or a saved scenario may be deleted, and deletes it from the scenario
 * database. Before asking the user, the caller asks copyRefusal; after a Yes it asks usageRefusal,
 * with refusalText and deletionQuestion supplying the wording. deleteRecord then removes the row
 * and clears the name from the scenario object of that kind, so the open scenario no longer names
 * a record that is gone. Saved scenarios have their own pair, scenarioRefusal then deleteScenario.
 * Each deletion opens its own Database on session.strDatabasePath.
 */
#include "selection/RecordDeletion.h"

#include "model/Crop.h"
#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordLoaders.h"
#include "scenariodb/RecordNames.h"
#include "session/Session.h"

namespace fluvo::selection {

using scenariodb::RecordKind;

namespace {

// Case and outer blanks are ignored, so " Wheat" and "wheat " match; this lets a stored name with
// leading blanks match the trimmed name an object carries.
bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The stored name is tested untrimmed, since a private copy is recognised by its stored form; any
// other name gets None.
DeletionRefusal copyRefusal(const QString& storedName)
{
    return scenariodb::isPrivateName(storedName) ? DeletionRefusal::PartOfSavedScenario
                                                 : DeletionRefusal::None;
}

// Only crop types and plans can be held by crop slots, so every other kind gets None at once.
DeletionRefusal usageRefusal(const state::Session& session, RecordKind kind, const QString& name)
{
    if (kind != RecordKind::CropTypes && kind != RecordKind::IrrigationPlans)
        return DeletionRefusal::None;
    const bool plan = kind == RecordKind::IrrigationPlans;
    const state::ScenarioInputs& sc = session.scenario;
    // Slots 1 to 3 are checked, and slot 4 as well in the controlled-drainage variant.
    const int lastSlot = session.pbCDVersion ? 4 : 3;
    for (int i = 1; i <= lastSlot; ++i) {
        // The current slot is skipped because replacing its own record is allowed; empty slots
        // hold no names. Example: intCropNumber 1, slot 2 holds "Maize"; deleting " maize" gives
        // CropInAnotherSlot.
        if (i == session.intCropNumber || !sc.hasCrop(i))
            continue;
        // For a plan the slot's plan name is compared, not its crop name; the first slot that
        // matches decides.
        if (sameName(plan ? sc.planName(i) : sc.cropName(i), name))
            return plan ? DeletionRefusal::PlanInAnotherSlot : DeletionRefusal::CropInAnotherSlot;
    }
    return DeletionRefusal::None;
}

QString refusalText(DeletionRefusal refusal, RecordKind kind, const QString& cropName)
{
    // None, and any refusal without its own case, ends in the empty string, which the caller gets
    // when there is nothing to report.
    switch (refusal) {
    case DeletionRefusal::PartOfSavedScenario:
        if (kind == RecordKind::CropTypes)
            return QStringLiteral(
                "Unable to delete - this record is part of a saved input file. To clear this "
                "crop from the model run click Clear Crop.");
        if (kind == RecordKind::IrrigationPlans)
            return QStringLiteral("Unable to delete - this record is part of a saved input file. To apply no "
                                  "irrigation to this crop click No Irrigation.");
        return QStringLiteral("Unable to delete - this record is part of a saved input file. Input file will "
                              "need to be deleted to remove this record");
    case DeletionRefusal::CropInAnotherSlot:
        return QStringLiteral(
            "Unable to delete record. This crop type is currently selected for another crop "
            "in the model configuration! Please remove crop reference from crops 2 and 3 "
            "before deleting record.");
    case DeletionRefusal::PlanInAnotherSlot:
        // The current crop's name is placed in the middle of the sentence.
        return QStringLiteral("Unable to delete record. This irrigation plan is being used by another ") +
               cropName +
               QStringLiteral(" crop selected in the model configuration! Please clear irrigation from "
                              "selected crops before deleting record from database.");
    case DeletionRefusal::ScenarioInUse:
        return QStringLiteral("Unable to delete - Input file currently in use!");
    case DeletionRefusal::None:
        break;
    }
    return {};
}

QString deletionQuestion(RecordKind kind)
{
    // Only the crop-type question warns about irrigation records, because deleting a crop type
    // also deletes its plans.
    return kind == RecordKind::CropTypes
               ? QStringLiteral("Are you sure you want to delete this record? - if there are any irrigation "
                                "records for this crop they will also be deleted")
               : QStringLiteral("Are you sure you want to delete this record?");
}

bool deleteRecord(state::Session& session, RecordKind kind, const QString& name, model::CROP& currentCrop,
                  QString* error)
{
    // The current crop's base name is passed so that a plan deletion finds the plan belonging to
    // this crop.
    const QString crop = scenariodb::cropBaseName(QString::fromStdString(currentCrop.Name()));
    scenariodb::Database db(session.strDatabasePath);
    // On failure the scenario is left untouched, and the database's error is copied only when the
    // caller gave a place for it.
    if (!scenariodb::deleteRecord(db, kind, name, crop)) {
        if (error)
            *error = db.errorText();
        return false;
    }
    // An empty held name never matches, so an object that names nothing is left alone.
    const auto names = [&name](const QString& held) { return !held.isEmpty() && sameName(held, name); };
    state::ScenarioInputs& sc = session.scenario;
    // Only the object of the deleted kind is cleared; climate and saved-scenario deletions clear
    // nothing here.
    switch (kind) {
    case RecordKind::CropTypes:
        if (names(QString::fromStdString(currentCrop.Name())))
            currentCrop.setName({});
        break;
    case RecordKind::DrainageScenarios:
        if (names(sc.drainageScenario()))
            sc.setDrainageScenario({});
        break;
    case RecordKind::SoilTypes:
        if (names(sc.soilName()))
            sc.setSoilName({});
        break;
    case RecordKind::IrrigationPlans:
        if (names(QString::fromStdString(currentCrop.IrrigationPlan().Name())))
            currentCrop.IrrigationPlan().setName({});
        break;
    case RecordKind::Climate:
    case RecordKind::SavedScenarios:
        break;
    }
    return true;
}

DeletionRefusal scenarioRefusal(const state::Session& session, const QString& name)
{
    // Compared through sameName, so only the open scenario, under any case or padding, is refused.
    return sameName(name, session.strScenarioName) ? DeletionRefusal::ScenarioInUse : DeletionRefusal::None;
}

bool deleteScenario(const state::Session& session, const QString& name, QString* error)
{
    scenariodb::Database db(session.strDatabasePath);
    // Every result other than Failed counts as success; the open scenario's name is passed along
    // with the one being deleted.
    if (scenariodb::deleteSavedScenario(db, name, session.strScenarioName) !=
        scenariodb::ScenarioDeletion::Failed)
        return true;
    if (error)
        *error = db.errorText();
    return false;
}

} // namespace fluvo::selection
