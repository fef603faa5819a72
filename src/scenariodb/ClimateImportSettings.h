#pragma once
// The one row of ClimateImportFormat: how climate text files of other origin are laid out.

#include <QString>

#include <optional>

namespace fluvo::scenariodb {

class Database;

struct ClimateImportSettings
{
    bool DateOneColumn = true;  //!< True: the date in one column; False: day, month, year in three
    int DateColumn1 = 1;        //!< date column, or day column [1..20]
    int DateColumn2 = 2;        //!< month column [1..20]
    int DateColumn3 = 3;        //!< year column [1..20]
    int StartRow = 2;           //!< first row of data [1..1000]
    int NumberOfColumns = 3;    //!< columns of the file [3..20]
    int RainfallColumn = 3;     //!< [1..20]
    int ETColumn = 2;           //!< [1..20]
    int Deliminator = 1;        //!< 1 comma, 2 tab
    double ETMax = 15.0;        //!< largest reference ET accepted [mm/day]
    double ETMin = 0.0;         //!< smallest reference ET accepted [mm/day]
    double RainfallMax = 250.0; //!< largest rainfall accepted [mm/day]

    bool operator==(const ClimateImportSettings&) const = default;
};

//! Reads the first row of ClimateImportFormat; nothing (and error set) when the table, a column
//! or the row is missing.
std::optional<ClimateImportSettings> readClimateImportSettings(Database& db, QString* error = nullptr);
std::optional<ClimateImportSettings> readClimateImportSettings(const QString& databasePath,
                                                               QString* error = nullptr);
//! Changes the first row in place (the row is never added or deleted).
bool writeClimateImportSettings(const QString& databasePath, const ClimateImportSettings& settings,
                                QString* error = nullptr);

} // namespace fluvo::scenariodb
