#pragma once
// Rows of the scenario database into the scenario's model objects: the soil, drainage, crop and
// irrigation plan loaders (the record selection's, and the crop editor's reload of the crop slots
// that hold a changed crop type), the run settings of a saved scenario, and the check of an
// irrigation plan's dates against its crop.
//
// A loader fills the existing object member by member; members it does not read (comments, the
// protection flag) keep their values. Rows are those of scenariodb::find... positioned on their
// first row.

#include "model/Crop.h"
#include "model/Drainage.h"
#include "model/IrrigationPlan.h"
#include "model/RunSettingsRecord.h"
#include "model/Soil.h"
#include "scenariodb/Database.h"

#include <QString>

namespace fluvo::scenariodb {

void loadSoilRow(const Recordset& row, model::Soil& soil);
void loadDrainageRow(const Recordset& row, model::Drainage& drainage);
//! The crop's growth table is rebuilt after the stages and interception are set. A table
//! without the three ponding columns gives every crop ReduceETExcessWater True, MaxPond 0 and
//! KcPond 1.2.
void loadCropRow(const Recordset& row, model::CROP& crop);
//! cropBaseName: the base name of the crop type the plan belongs to. With salinityOff a plan's
//! salinity rule values load as 0 (the rule's switch keeps its stored value). Returns how many
//! period texts (finish days, amounts) were refused for a length that is no multiple of 3: they
//! keep their previous text, and the caller tells the user (IrrigationPlan::kLengthMessage).
int loadPlanRow(const Recordset& row, model::IrrigationPlan& plan, const QString& cropBaseName,
                bool salinityOff);

//! The run settings of a saved scenario's InputFiles row: only RunSettingsSet when the row has
//! none saved; the moisture and salinity profiles only when the table has more than 39 columns.
void loadRunSettingsRow(const Recordset& row, model::RunSettingsRecord& settings);

//! What CheckIrrigationDates finds.
struct DateCheck
{
    //! The last irrigation (grid event, or end of the last period; a plan of periods without
    //! periods always) falls after the harvest.
    bool scheduleConflict = false;
    //! Controlled drainage ends more than 91 days after the harvest.
    bool controlledDrainageConflict = false;
    bool ok() const { return !scheduleConflict && !controlledDrainageConflict; }
};
DateCheck checkIrrigationDates(const model::CROP& crop, const model::IrrigationPlan& plan);

//! The base name of a crop type name: the name itself, or the own name of a private copy.
QString cropBaseName(const QString& cropName);

} // namespace fluvo::scenariodb
