#pragma once
// Saving the current scenario as a row of InputFiles with the private copies of the records it
// uses: the pieces that need no window. The window side asks for the name and the questions;
// saveScenario then writes everything in one transaction, so that a save either happens whole
// or leaves the database as it was.
//
//   rule A  a row the user agreed to replace loses the private copies it names, except those
//           the current scenario still uses; then the row itself goes
//   rule B  (Save As) every record in use is copied under the new scenario's prefix, a private
//           copy of the scenario saved under the same name excepted: that one serves on
//   rule C  (Save) every record in use gets a copy attempt; a copy whose key is already there
//           (found by a look-up) is the one in use and stays as it is
//
// A record that several slots share is copied once; plans are told apart by their crop type.

#include "model/RunSettingsRecord.h"
#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fluvo::scenariodb {

//! The stored Names of the InputFiles rows that a save under name replaces: those equal to it
//! without regard to case and to leading and trailing blanks, in table order.
QStringList scenarioRowsNamed(Database& db, const QString& name);

//! The names of the records that the current scenario's objects carry (base or private names);
//! an empty name is a record not in use.
struct ScenarioRecords
{
    struct Slot
    {
        QString crop;
        QString plan;
        bool operator==(const Slot&) const = default;
    };
    QString soil;
    QString drainage;
    //! Crop slots 1 to 3, and 4 in the controlled-drainage variant.
    std::vector<Slot> cropSlots;

    bool operator==(const ScenarioRecords&) const = default;
};

//! Everything a save writes besides the copies.
struct ScenarioRow
{
    QString name; //!< N: 1 to 20 characters, no apostrophe
    ScenarioRecords records;
    QString climateFile; //!< full path, or empty
    OperationModes modes;
    model::RunSettingsRecord runSettings;
    //! The controlled-drainage input file saved with the scenario, when one was.
    std::optional<QString> cdDataFile;
};

enum class CopyRule
{
    SaveAs, //!< rule B
    Save,   //!< rule C
};

struct SaveRequest
{
    ScenarioRow row;
    //! `strScenarioName` before this save (rule B copies only base records when it equals N).
    QString currentScenarioName;
    //! Stored names of the InputFiles rows that the user agreed to replace (rule A).
    QStringList replacedRows;
    CopyRule rule = CopyRule::SaveAs;
};

struct SaveOutcome
{
    bool saved = false;
    QString error; //!< why nothing was saved
    //! The names the objects take once the save is committed: every name in use becomes the
    //! private name of N.
    ScenarioRecords names;
};

//! Replaces the rows, writes the new row and makes the copies in one transaction. On any
//! failure the transaction is rolled back and the outcome says why.
SaveOutcome saveScenario(Database& db, const SaveRequest& request);

//! The hidden debug count: saved scenarios that have every part of the model on; nothing when
//! the database cannot be read.
std::optional<int> countScenariosWithEveryPartOn(const QString& databasePath);

} // namespace fluvo::scenariodb
