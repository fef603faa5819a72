#pragma once
// The rules of deleting from the record selection, without a window: which records and saved
// scenarios may go, and what the open scenario keeps of a deleted record.

#include "scenariodb/RecordKind.h"

#include <QString>

namespace fluvo::model {
class CROP;
}
namespace fluvo::state {
struct Session;
}

namespace fluvo::selection {

enum class DeletionRefusal
{
    None,
    PartOfSavedScenario, //!< a private copy: it goes with its saved scenario only
    CropInAnotherSlot,   //!< the crop type is chosen for another crop slot
    PlanInAnotherSlot,   //!< the plan is chosen for another slot's crop
    ScenarioInUse,       //!< the saved scenario is the one open
};

//! Asked before the user is: a private copy of a saved scenario (stored under the scenario's
//! name) cannot be deleted on its own.
DeletionRefusal copyRefusal(const QString& storedName);
//! Asked once the user said Yes: a crop type or irrigation plan that a slot other than
//! `intCropNumber` holds stays (names compared without regard to case and outer blanks).
DeletionRefusal usageRefusal(const state::Session& session, scenariodb::RecordKind kind, const QString& name);
//! What the user is told of a refusal to delete a record of `kind`; `cropName` is the current
//! crop's (a plan used by another slot's crop).
QString refusalText(DeletionRefusal refusal, scenariodb::RecordKind kind, const QString& cropName);
//! The question asked before a record of `kind` is deleted.
QString deletionQuestion(scenariodb::RecordKind kind);
//! Deletes record `name` of a kind (a crop type with its plans); the scenario object of the kind
//! that named it (`currentCrop` for crop types and plans) names none any more, the others keep
//! theirs. False, with the database's error, when nothing was deleted.
bool deleteRecord(state::Session& session, scenariodb::RecordKind kind, const QString& name,
                  model::CROP& currentCrop, QString* error);

//! The saved scenario that is open cannot be deleted.
DeletionRefusal scenarioRefusal(const state::Session& session, const QString& name);
//! Deletes saved scenario `name` with its private copies. False, with the database's error, when
//! the deletion failed.
bool deleteScenario(const state::Session& session, const QString& name, QString* error);

} // namespace fluvo::selection
