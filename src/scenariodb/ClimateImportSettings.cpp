/*
 * Reads and writes the one settings row of the ClimateImportFormat table through the Recordset
 * that importSettings returns. Reading needs the row and every column, and it takes each value
 * only inside the bounds given here; otherwise it returns nothing and leaves an error text. The
 * path overload opens the file read-only. Writing opens the file read-write and edits the first
 * row in place. The parallel tables IntColumns, IntRanges and intField let one loop handle the
 * eight integer fields in both directions.
 */
#include "scenariodb/ClimateImportSettings.h"

#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"

#include "platform/core/CheckedNumber.h"

namespace fluvo::scenariodb {

namespace {

// Keep the order in step with IntRanges and intField: index i gives the column name, its bounds
// and its struct member.
const char* const IntColumns[] = {"DateColumn1",     "DateColumn2",    "DateColumn3", "StartRow",
                                  "NumberOfColumns", "RainfallColumn", "ETColumn",    "Deliminator"};

//! The ranges of the integer columns, as the import settings window's controls allow them.
constexpr double IntRanges[][2] = {{1, 20}, {1, 20}, {1, 20}, {1, 1000}, {3, 20}, {1, 20}, {1, 20}, {1, 2}};

// Returns a pointer to the i-th integer member, for i from 0 to 7; the caller keeps i in that
// range.
int* intField(ClimateImportSettings& s, int i)
{
    int* fields[] = {&s.DateColumn1,     &s.DateColumn2,    &s.DateColumn3, &s.StartRow,
                     &s.NumberOfColumns, &s.RainfallColumn, &s.ETColumn,    &s.Deliminator};
    return fields[i];
}

// The error text is optional, and a null pointer simply drops it.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

std::optional<ClimateImportSettings> readClimateImportSettings(Database& db, QString* error)
{
    Recordset rs = importSettings(db);
    if (!rs.isValid()) {
        setError(error, rs.errorText());
        return std::nullopt;
    }
    if (rs.recordCount() == 0) {
        setError(error, QStringLiteral("ClimateImportFormat holds no row."));
        return std::nullopt;
    }
    const QStringList required = {QStringLiteral("DateOneColumn"), QStringLiteral("ETMax"),
                                  QStringLiteral("ETMin"), QStringLiteral("RainfallMax")};
    // Without this check a missing column would read as 0 through Recordset::number, and 0 passes
    // as a valid DateOneColumn or ETMin.
    for (const QString& c : required) {
        if (!rs.hasField(c)) {
            setError(error, QStringLiteral("Item not found in this collection: %1").arg(c));
            return std::nullopt;
        }
    }
    rs.moveFirst();
    ClimateImportSettings s;
    s.DateOneColumn = rs.boolean(QStringLiteral("DateOneColumn"));
    // Each value within the range of its control in the import settings window; anything else is
    // refused here rather than converted.
    auto outOfRange = [error](const QString& column, double v) {
        setError(error, QStringLiteral("ClimateImportFormat holds %1 in %2, outside the values the import "
                                       "settings allow.")
                            .arg(v, 0, 'g', 7)
                            .arg(column));
        return std::nullopt;
    };
    // The range is checked on the raw number, before rounding. A stored 2.5 in StartRow passes [1,
    // 1000], and Recordset::integer then reads it as 2.
    for (int i = 0; i < 8; ++i) {
        const QString c = QLatin1String(IntColumns[i]);
        if (!rs.hasField(c)) {
            setError(error, QStringLiteral("Item not found in this collection: %1").arg(c));
            return std::nullopt;
        }
        const double v = rs.number(c);
        if (!platform::finiteIn(v, IntRanges[i][0], IntRanges[i][1]))
            return outOfRange(c, v);
        *intField(s, i) = rs.integer(c);
    }
    const struct
    {
        const char* column;
        double* field;
        double lo, hi;
    } reals[] = {{"ETMax", &s.ETMax, 0.0, 20.0},
                 {"ETMin", &s.ETMin, -2.0, 0.0},
                 {"RainfallMax", &s.RainfallMax, 0.0, 500.0}};
    // Each bound comes from the table above. For example, an ETMin of 0.5 is refused because its
    // bounds are -2 to 0.
    for (const auto& r : reals) {
        const double v = rs.number(QLatin1String(r.column));
        if (!platform::finiteIn(v, r.lo, r.hi))
            return outOfRange(QLatin1String(r.column), v);
        *r.field = v;
    }
    return s;
}

std::optional<ClimateImportSettings> readClimateImportSettings(const QString& databasePath, QString* error)
{
    Database db(databasePath, Database::Mode::ReadOnly);
    if (!db.isOpen()) {
        setError(error, db.errorText());
        return std::nullopt;
    }
    return readClimateImportSettings(db, error);
}

bool writeClimateImportSettings(const QString& databasePath, const ClimateImportSettings& settings,
                                QString* error)
{
    Database db(databasePath);
    if (!db.isOpen()) {
        setError(error, db.errorText());
        return false;
    }
    Recordset rs = importSettings(db);
    if (!rs.isValid() || rs.recordCount() == 0) {
        setError(error, rs.isValid() ? QStringLiteral("ClimateImportFormat holds no row.") : rs.errorText());
        return false;
    }
    rs.moveFirst();
    rs.edit();
    // This is a copy because intField takes a non-const struct.
    ClimateImportSettings s = settings;
    // Once one setValue fails, the && chain skips every later column, and the `!ok ||` test below
    // keeps update from running.
    bool ok = rs.setValue(QStringLiteral("DateOneColumn"), s.DateOneColumn);
    for (int i = 0; i < 8; ++i)
        ok = ok && rs.setValue(QLatin1String(IntColumns[i]), *intField(s, i));
    ok = ok && rs.setValue(QStringLiteral("ETMax"), s.ETMax) &&
         rs.setValue(QStringLiteral("ETMin"), s.ETMin) &&
         rs.setValue(QStringLiteral("RainfallMax"), s.RainfallMax);
    // A false from setValue is reported as a missing column; otherwise update failed, and the
    // database's own text is kept.
    if (!ok || !rs.update()) {
        setError(error, ok ? rs.errorText() : QStringLiteral("A column of ClimateImportFormat is missing."));
        return false;
    }
    return true;
}

} // namespace fluvo::scenariodb
