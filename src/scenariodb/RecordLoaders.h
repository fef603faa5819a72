#pragma once
// Rows of the scenario database into the scenario's model objects: the soil, drainage, crop and
// irrigation plan loaders (the record selection's, and the crop editor's reload of the crop slots
// that hold a changed crop type), the run settings of a saved scenario, and the check of an
// irrigation plan's dates against its crop. The range of every stored number is kept here, and
// the editors read their records through it as the loaders do.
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
#include "scenariodb/Queries.h"

#include <QString>

namespace fluvo::scenariodb {

//! A stored number field and the values it may hold: the ranges of the editors' controls, in the
//! unit the record stores.
struct FieldRange
{
    const char* column;
    const char* label; //!< as messages name the field ("drain spacing")
    const char* unit;  //!< "m", "mm/day", ...; empty for a ratio, a code or a day number
    double lo;
    double hi;
};
//! The range of a number column of a kind's table; nullptr for a column that has none.
const FieldRange* fieldRange(RecordKind kind, const QString& column);
//! The values an item of a plan's lists of three-character numbers may hold.
inline constexpr int kPlanListLo = -99;
inline constexpr int kPlanListHi = 999;

//! A stored number as the loaders and editors read it: Null reads 0, a single-precision value
//! through its text form (0.15 stays 0.15), a text that is no number reads NaN.
double storedNumber(const Recordset& row, const QString& column);
//! The stored value as a message shows it: a number in full ("3000000000", "1e+300", "NaN"), a
//! text that is no number in quotes, "nothing" for Null.
QString storedValueText(const Recordset& row, const QString& column);
//! The record as a message names it: kind and name, and for a saved scenario's private copy the
//! scenario ('crop type "Cotton" of the saved scenario "Delta"').
QString recordTitle(const Recordset& row, RecordKind kind);

//! A loader checks every stored number of its row against its field's range (the ranges of the
//! editors' controls; Null reads 0) before it changes anything: a row holding a value outside them
//! is refused, with false and in problem a message naming the record and the field.
bool loadSoilRow(const Recordset& row, model::Soil& soil, QString* problem = nullptr);
bool loadDrainageRow(const Recordset& row, model::Drainage& drainage, QString* problem = nullptr);
//! The crop's growth table is rebuilt after the stages and interception are set. A table
//! without the three ponding columns gives every crop ReduceETExcessWater True, MaxPond 0 and
//! KcPond 1.2.
bool loadCropRow(const Recordset& row, model::CROP& crop, QString* problem = nullptr);
//! cropBaseName: the base name of the crop type the plan belongs to. With salinityOff a plan's
//! salinity rule values load as 0 (the rule's switch keeps its stored value). Returns how many
//! period texts (finish days, amounts) were refused for a length that is no multiple of 3: they
//! keep their previous text, and the caller tells the user (IrrigationPlan::kLengthMessage);
//! -1 when the row is refused whole for a value out of range.
int loadPlanRow(const Recordset& row, model::IrrigationPlan& plan, const QString& cropBaseName,
                bool salinityOff, QString* problem = nullptr);

//! The run settings of a saved scenario's InputFiles row: only RunSettingsSet when the row has
//! none saved; the moisture and salinity profiles only when the table has more than 39 columns.
//! Settings holding a value out of range are refused and count as not set.
bool loadRunSettingsRow(const Recordset& row, model::RunSettingsRecord& settings, QString* problem = nullptr);

//! Why a row of the kind cannot be loaded (empty when it can): a stored number that is not
//! finite (a text that is no number included) or lies outside its field's range, or a plan list
//! item that is no number.
QString storedValueProblem(const Recordset& row, RecordKind kind);
//! The same check for a record that a save copies into the scenario scenarioName, in words for
//! the save: 'The crop type "Cotton" cannot be saved with the scenario "Delta": ...'.
QString copiedValueProblem(const Recordset& row, RecordKind kind, const QString& scenarioName);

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
