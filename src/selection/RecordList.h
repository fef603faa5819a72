#pragma once
// What the record selection lists, without a window: the records of a kind with their summary
// cells, the name the scenario's object of the kind holds, and which names are listed at all.

#include "scenariodb/RecordKind.h"
#include "scenariodb/RecordNames.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace fluvo::model {
class CROP;
class IrrigationPlan;
} // namespace fluvo::model
namespace fluvo::state {
struct Session;
}

namespace fluvo::selection {

//! The picture a listed record is shown with.
enum class RowIcon
{
    Crop,
    Drainage,
    Soil,
    GridPlan, //!< an irrigation plan given as a grid
    Plan,     //!< an irrigation plan given as a list
    Scenario,
};

struct ListedColumn
{
    int headerString = 0; //!< numbered string of its header
    bool rightAligned = false;
};

struct ListedRow
{
    QString stored; //!< the name as stored (a private copy with its leading blanks)
    QString name;   //!< the name as shown
    RowIcon icon = RowIcon::Scenario;
    //! One text per column after the name; a null value leaves its cell unset (a null string).
    QStringList cells;
};

struct RecordListing
{
    std::vector<ListedColumn> columns; //!< the name's column first
    std::vector<ListedRow> rows;
    QString toChoose; //!< the listed name of the scenario's own record, if listed
    QString padded;   //!< the last stored name that differs from its shown name, if any
};

//! The records of `kind` in order `orderBy` (the kind's first order when empty) as the summary
//! list shows them. `current` is the name the scenario's object holds; `cropName` the crop whose
//! plans are listed. Private copies of other scenarios are left out.
RecordListing readRecordList(const state::Session& session, scenariodb::RecordKind kind,
                             const QString& orderBy, const QString& current, const QString& cropName);

//! Whether stored name `storedName` is listed while the scenario's object holds `current`: every
//! shared record, and of the private copies the one the scenario holds, also when its object
//! carries the name trimmed.
bool listedName(const QString& storedName, const QString& current, const QString& scenarioName);

//! The name the scenario's object of `kind` holds (crop types and plans: the slot's crop and plan).
QString currentRecordName(const state::Session& session, scenariodb::RecordKind kind, const model::CROP& crop,
                          const model::IrrigationPlan& plan);
//! Names record `name` in the scenario's object of `kind`.
void setCurrentRecordName(state::Session& session, scenariodb::RecordKind kind, model::CROP& crop,
                          model::IrrigationPlan& plan, const QString& name);

//! Whether record `storedName` of `kind` (a plan: of crop `cropName`) is flagged deletable.
bool recordDeletable(const state::Session& session, scenariodb::RecordKind kind, const QString& storedName,
                     const QString& cropName);

//! The numbered string that refuses a new name of `kind` too long, with an apostrophe or in use;
//! 0 for the other problems (a blank name is no name, bad characters are named one by one).
int nameRefusal(scenariodb::RecordKind kind, scenariodb::NameProblem problem);

//! What the crop development plot draws of crop type `storedName`, each number within its column's
//! range: planting and maximum root depth [cm], the days of maximum root depth, emergence, 20 %
//! cover, full cover, maturity and harvest, and the maximum cover [%]. Nothing when the crop is
//! not in the database.
std::optional<std::array<int, 9>> readCropDevelopment(const state::Session& session,
                                                      const QString& storedName);

//! "d mmmm" of a date serial.
QString dayAndMonth(int serial);

} // namespace fluvo::selection
