/*
 * Builds throwaway scenario databases for tests and reads them back as comparable text. A database
 * is built by emptying the file, then running the schema script and, if asked, the seed script
 * from the compiled-in SQL folder. TempDatabase binds one such database to a temporary folder that
 * lives as long as the object. dropColumn reshapes a table after the build, and tableDump flattens
 * every schema table into one string per row.
 */
#include "TestDatabase.h"

#include "scenariodb/Database.h"
#include "scenariodb/Schema.h"
#include "scenariodb/SqlScript.h"

#include <QFile>
#include <gtest/gtest.h>

namespace fluvo::scenariodb::test {

namespace {
QString readScript(const QString& name)
{
    QFile file(QStringLiteral(FLUVO_SCENARIODB_SQL_DIR "/") + name);
    // EXPECT rather than ASSERT, because ASSERT_* only compiles in functions returning void; a
    // failed open is reported with the script's name.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}
} // namespace

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void buildDatabase(const QString& path, bool withSeed)
{
    // Empties the file, or creates it, so the schema is built on zero bytes and not on whatever
    // was left at path.
    writeFile(path, {});
    Database db(path);
    ASSERT_TRUE(db.isOpen()) << db.errorText().toStdString();
    QString error;
    ASSERT_TRUE(runScript(db, readScript(QStringLiteral("schema.sql")), &error)) << error.toStdString();
    if (withSeed) {
        ASSERT_TRUE(runScript(db, readScript(QStringLiteral("seed.sql")), &error)) << error.toStdString();
    }
}

// path is initialised from dir, which the header declares first, so the folder exists before the
// file name is taken from it.
TempDatabase::TempDatabase(bool withSeed, const QString& fileName) : path(dir.filePath(fileName))
{
    buildDatabase(path, withSeed);
}

void dropColumn(const QString& path, const QString& table, const QString& column)
{
    Database db(path);
    // Table and column are spliced into the text because SQL cannot bind identifiers as
    // parameters.
    ASSERT_TRUE(db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column)))
        << db.errorText().toStdString();
}

QStringList tableDump(const QString& path, const QStringList& skipColumns)
{
    Database db(path, Database::Mode::ReadOnly);
    QStringList rows;
    for (const QString& table : schemaTables()) {
        Recordset rs(db, table);
        EXPECT_TRUE(rs.isValid()) << rs.errorText().toStdString();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (int i = 0; i < rs.fieldCount(); ++i)
                if (!skipColumns.contains(rs.fieldName(i)))
                    values << rs.fieldName(i) + QLatin1Char('=') + rs.value(i).toString();
            // One string a row, for example "Soils:Name=Loam|FieldCapacity=0.3"; with skipColumns
            // {"FieldCapacity"} the same row gives "Soils:Name=Loam".
            rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QString binDir()
{
    return QStringLiteral(FLUVO_BIN_DIR);
}

} // namespace fluvo::scenariodb::test
