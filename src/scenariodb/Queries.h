#pragma once
// The selections that every reader and writer of the scenario database shares, the record
// lists' columns, headers and sort orders, and the rules kept between the tables when a record
// gets a new name or is deleted.
//
// Names are compared without regard to case (the columns compare that way). Every name and
// value is bound; the where and order texts below are fixed texts of this file.

#include "scenariodb/Database.h"
#include "scenariodb/RecordKind.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fluvo::scenariodb {

//! The table of a kind of record (none for the climate file).
QString tableOf(RecordKind kind);
//! Column 0 of the kind's table: "Scenario" for drainage scenarios, "Name" otherwise.
QString keyColumnOf(RecordKind kind);

//! The operation-mode switches saved with a scenario.
struct OperationModes
{
    bool irrigationOff = false;
    bool drainageOff = false;
    bool salinityOff = false;
};

// ---- record lists -------------------------------------------------------------------------

//! The order a list is first filled with: by Scenario (drainage scenarios) or by Name.
QString initialOrderBy(RecordKind kind);
//! The order for a click on list column `column` (1 is the key column); nothing for a column
//! without an order of its own (Comments), which leaves the list's order as it is.
std::optional<QString> orderByForColumn(RecordKind kind, int column);

//! One column that a record list shows.
struct ListColumn
{
    int position = 0;     //!< column position in the table
    QString name;         //!< column name
    int headerString = 0; //!< numbered string of its header, before the language offset
};
//! The columns 0 to n - 2 of a table that are not XXX columns, with their header strings.
std::vector<ListColumn> listColumns(RecordKind kind, const QStringList& tableColumns);
//! Header string of list column `position` (0 = key) of a kind, before the language offset.
int headerStringNumber(RecordKind kind, int position);

//! The rows of a record list. For plans, those of one crop type (its base name); for saved
//! scenarios, those saved under the given operation modes.
Recordset recordList(Database& db, RecordKind kind, const QString& orderBy, const QString& cropBaseName = {},
                     const OperationModes& modes = {});

// ---- single records -----------------------------------------------------------------------

Recordset findDrainage(Database& db, const QString& name);
Recordset findSoil(Database& db, const QString& name);
Recordset findCrop(Database& db, const QString& name);
Recordset findPlan(Database& db, const QString& name, const QString& cropBaseName);
//! A plan looked up by its name alone (deleting a saved scenario's plan copies).
Recordset findPlansNamed(Database& db, const QString& name);
//! The record of a kind by its key (plans: with their crop type).
Recordset findRecord(Database& db, RecordKind kind, const QString& name, const QString& cropBaseName = {});
Recordset findScenario(Database& db, const QString& name);
Recordset allScenarios(Database& db);
Recordset importSettings(Database& db);
//! The hidden debug list: scenarios saved with every switch on, by name.
Recordset debugScenarioList(Database& db);

// ---- rows that name a record ----------------------------------------------------------------

Recordset scenariosNamingDrainage(Database& db, const QString& name);
Recordset scenariosNamingSoil(Database& db, const QString& name);
//! Rows naming a crop type in Crop1 to Crop3, and Crop4XXX when withSlot4 and the table has it.
Recordset scenariosNamingCrop(Database& db, const QString& name, bool withSlot4);
//! Rows naming a plan of a crop type in a slot (IPlanN with CropN), slot 4 as for crops.
Recordset scenariosNamingPlan(Database& db, const QString& plan, const QString& cropBaseName, bool withSlot4);
Recordset plansOfCrop(Database& db, const QString& cropBaseName);

// ---- rules kept between the tables ----------------------------------------------------------
// Functions named apply... change only the other tables and run inside the caller's
// transaction (an editor writes its record and these effects together). The other functions
// open their own transaction: either everything happens or nothing does.

//! A base record got a new name: the scenario rows and (for crop types) the plans that named
//! the old name name the new one. The private copies of the saved scenarios that named it are
//! renamed with it, so that those scenarios still find their frozen records.
bool applyRenameEffects(Database& db, RecordKind kind, const QString& oldName, const QString& newName,
                        const QString& cropBaseName = {});
//! A record just created in its editor is removed again: the references to it are cleared (a
//! crop type's plans are deleted), except in the rows of saved scenarios that keep a private
//! copy of a record of that name, which still name their copy; private plan copies stay.
bool applyRemovalEffects(Database& db, RecordKind kind, const QString& name,
                         const QString& cropBaseName = {});

//! Renames a base record and applies the effects, in one transaction.
bool renameRecord(Database& db, RecordKind kind, const QString& oldName, const QString& newName,
                  const QString& cropBaseName = {});
//! Deletes a record just created in its editor and clears the references to it.
bool removeNewRecord(Database& db, RecordKind kind, const QString& name, const QString& cropBaseName = {});
//! Delete Record of the record list: deletes the record and, for a crop type, every plan of it;
//! no scenario row changes. A private copy is refused (false).
bool deleteRecord(Database& db, RecordKind kind, const QString& name, const QString& cropBaseName = {});

enum class ScenarioDeletion
{
    Deleted,
    InUse, //!< the scenario now loaded cannot be deleted
    NotFound,
    Failed,
};
//! Deletes a saved scenario's row with the private copies that it names (soil, drainage, each
//! distinct crop type and plan of its slots).
ScenarioDeletion deleteSavedScenario(Database& db, const QString& name, const QString& currentScenarioName);

//! Sets columns 1 to n - 2 of the row being added or edited in target from the current row of
//! source, by position: everything but the key and the protection flag. False, at the first
//! value that target refuses (its errorText says why).
bool copyRecordValues(const Recordset& source, Recordset& target);

//! Copies a record to a new key: column 0 is set to newName, columns 1 to n - 2 are taken by
//! position; Deletable takes the column's default. Refused (false) when the key exists.
bool copyRecordAs(Database& db, RecordKind kind, const QString& name, const QString& newName,
                  const QString& cropBaseName = {});

} // namespace fluvo::scenariodb
