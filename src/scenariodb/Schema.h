#pragma once
// The tables of the scenario database, the test that a file must pass before it is used, and the
// column counts by which older layouts are recognised.
//
//   table                columns  key
//   ClimateImportFormat  12       none (one row)
//   Crops                26 (23)  Name                 (23: older file without ponding columns)
//   Drains               13       Scenario
//   InputFiles           40 (29..39)  Name   (older files: 29 no slot 4; 31 no CDDataFileXXX;
//                                             32 to 39 no initial profile columns)
//   Irrigation           31       Name + CropXXX
//   Soils                16       Name
//
// In every record table column 0 is the key, the listed columns follow, then the columns whose
// names end in "XXX", and Deletable is last.

#include "scenariodb/Database.h"

#include <QString>
#include <QStringList>

namespace fluvo::scenariodb {

namespace table {
inline const QString ClimateImportFormat = QStringLiteral("ClimateImportFormat");
inline const QString Crops = QStringLiteral("Crops");
inline const QString Drains = QStringLiteral("Drains");
inline const QString InputFiles = QStringLiteral("InputFiles");
inline const QString Irrigation = QStringLiteral("Irrigation");
inline const QString Soils = QStringLiteral("Soils");
} // namespace table

//! The six tables in the order of their names (the order in which the validity test lists them).
QStringList schemaTables();

//! Column counts of the current layout.
constexpr int DrainsColumns = 13;
constexpr int SoilsColumns = 16;
constexpr int CropsColumns = 26;
constexpr int CropsColumnsWithoutPonding = 23;
constexpr int IrrigationColumns = 31;
constexpr int InputFilesColumns = 40;
constexpr int ClimateImportFormatColumns = 12;

//! What an InputFiles table of a given column count holds.
struct DatabaseLayout
{
    int inputFilesColumns = 0;
    int cropsColumns = 0;
    //! Crop slot 4 (Crop4XXX, IPlan4XXX): the controlled-drainage variant can use the file.
    bool hasSlot4() const { return inputFilesColumns >= 31; }
    //! CDDataFileXXX: opening a scenario in the controlled-drainage variant reads it.
    bool hasCDDataFile() const { return inputFilesColumns > 31; }
    //! The eight initial profile columns are written and read.
    bool hasProfiles() const { return inputFilesColumns > 39; }
    //! The three ponding columns of Crops.
    bool cropsHavePonding() const { return cropsColumns >= CropsColumns; }
};

//! Why a file failed the validity test.
enum class CheckFailure
{
    None,
    FileMissing,     //!< no file at the path
    CannotOpen,      //!< the file is not a database at all
    Damaged,         //!< a database whose pages fail SQLite's quick check
    WrongTables,     //!< a table of the six is missing, or another table exists
    WrongDrains,     //!< the third table is not Drains of 13 columns keyed "Scenario"
    WrongColumns,    //!< another table has a column count of no known layout, or a wrong key
    NotForCDVersion, //!< the controlled-drainage variant needs InputFiles of 31 columns or more
};

struct CheckResult
{
    CheckFailure failure = CheckFailure::None;
    QString detail;        //!< what exactly was wrong (for messages and logs)
    DatabaseLayout layout; //!< filled when the tables could be read
    bool ok() const { return failure == CheckFailure::None; }
};

//! The validity test: the file opens as a database; it holds exactly the six tables; the third
//! of them in name order is Drains with 13 columns, column 0 named exactly "Scenario"; every
//! other table has the column count of a known layout (InputFiles: 29 to 40, older files lacking
//! later columns) and its key first. With cdVersion the
//! file must also serve the controlled-drainage variant (InputFiles of more than 30 columns).
CheckResult checkDatabase(const QString& path, bool cdVersion = false);
CheckResult checkDatabase(Database& db, bool cdVersion = false);

//! The error number that a failed database step reports in the recovery question, in the
//! numbering users of the original file format know (3024 file not found, 3343 unrecognised
//! database format, 3078 missing table, 3265 missing column).
int errorNumber(CheckFailure failure);

//! Layout of an open database (column counts of InputFiles and Crops).
DatabaseLayout readLayout(Database& db);

} // namespace fluvo::scenariodb
