/*
 * Tests a database file in a fixed order and stops at the first failure: it must open, pass
 * SQLite's quick check, hold exactly the six tables, have the expected Drains table, and give each
 * other table a known column count and its key. With cdVersion it then also needs crop slot 4. The
 * column counts go into the result as soon as the tables could be listed, so even a WrongTables
 * result carries them. errorNumber turns each kind of failure into the number shown in the
 * recovery question.
 */
#include "scenariodb/Schema.h"

#include <QFileInfo>

namespace fluvo::scenariodb {

QStringList schemaTables()
{
    return {table::ClimateImportFormat, table::Crops,      table::Drains,
            table::InputFiles,          table::Irrigation, table::Soils};
}

DatabaseLayout readLayout(Database& db)
{
    DatabaseLayout layout;
    // A table that is missing counts as 0 columns, and callers can test for that 0.
    layout.inputFilesColumns = db.columnCount(table::InputFiles).value_or(0);
    layout.cropsColumns = db.columnCount(table::Crops).value_or(0);
    return layout;
}

CheckResult checkDatabase(const QString& path, bool cdVersion)
{
    Database db(path, Database::Mode::ReadOnly);
    return checkDatabase(db, cdVersion);
}

CheckResult checkDatabase(Database& db, bool cdVersion)
{
    CheckResult result;
    if (!db.isOpen()) {
        result.failure = QFileInfo::exists(db.path()) ? CheckFailure::CannotOpen : CheckFailure::FileMissing;
        result.detail = db.errorText();
        return result;
    }
    // A damaged file (pages overwritten, cut short) may still list its tables: SQLite's quick
    // check reads every page first.
    if (QString found; !db.quickCheck(&found)) {
        result.failure = CheckFailure::Damaged;
        result.detail = found;
        return result;
    }
    const QStringList tables = db.tables();
    const QStringList expected = schemaTables();
    // The names are compared position by position, ignoring case, so db.tables() must list them in
    // name order like schemaTables; a seventh table fails on the size alone.
    bool sameTables = tables.size() == expected.size();
    for (int i = 0; sameTables && i < tables.size(); ++i)
        sameTables = tables[i].compare(expected[i], Qt::CaseInsensitive) == 0;
    // This is read before the table test returns, so a WrongTables result still reports the
    // InputFiles and Crops counts.
    result.layout = readLayout(db);
    if (!sameTables) {
        result.failure = CheckFailure::WrongTables;
        result.detail = QStringLiteral("tables: %1").arg(tables.join(QStringLiteral(", ")));
        return result;
    }
    // Once the table test has passed, index 2 is Drains under some casing; its key name is
    // compared with exact case, unlike the keys tested below.
    const QStringList drains = db.columnNames(tables[2]);
    if (drains.size() != DrainsColumns || drains.value(0) != QLatin1String("Scenario")) {
        result.failure = CheckFailure::WrongDrains;
        result.detail =
            QStringLiteral("Drains: %1 columns, first '%2'").arg(drains.size()).arg(drains.value(0));
        return result;
    }
    struct Expectation
    {
        QString table;
        QList<int> counts;
        QString key;
    };
    // Each entry lists every accepted count: Crops takes 23 or 26 columns and InputFiles any count
    // from 29 to 40. An empty key, as for ClimateImportFormat, skips the key test.
    const QList<Expectation> expectations = {
        {table::Soils, {SoilsColumns}, QStringLiteral("Name")},
        {table::Crops, {CropsColumnsWithoutPonding, CropsColumns}, QStringLiteral("Name")},
        {table::Irrigation, {IrrigationColumns}, QStringLiteral("Name")},
        {table::InputFiles,
         {29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, InputFilesColumns},
         QStringLiteral("Name")},
        {table::ClimateImportFormat, {ClimateImportFormatColumns}, QString()},
    };
    for (const Expectation& e : expectations) {
        const QStringList names = db.columnNames(e.table);
        const bool keyOk = e.key.isEmpty() || names.value(0).compare(e.key, Qt::CaseInsensitive) == 0;
        if (!e.counts.contains(names.size()) || !keyOk) {
            result.failure = CheckFailure::WrongColumns;
            result.detail = QStringLiteral("%1: %2 columns").arg(e.table).arg(names.size());
            return result;
        }
    }
    // This test comes last and does not return early, so the layout stays filled. For example, a
    // 30-column InputFiles passes the column test but fails here, because hasSlot4 needs 31.
    if (cdVersion && !result.layout.hasSlot4()) {
        result.failure = CheckFailure::NotForCDVersion;
        result.detail = QStringLiteral("InputFiles: %1 columns").arg(result.layout.inputFilesColumns);
    }
    return result;
}

int errorNumber(CheckFailure failure)
{
    switch (failure) {
    case CheckFailure::None:
        return 0;
    case CheckFailure::FileMissing:
        return 3024;
    case CheckFailure::CannotOpen:
    case CheckFailure::Damaged:
        return 3343;
    case CheckFailure::WrongTables:
        return 3078;
    case CheckFailure::WrongDrains:
    case CheckFailure::WrongColumns:
    case CheckFailure::NotForCDVersion:
        return 3265;
    }
    // This is reached only for a value outside the listed enumerators.
    return 3343;
}

} // namespace fluvo::scenariodb
