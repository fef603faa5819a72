#pragma once
// Temporary scenario databases for tests, built from the repository's schema and seed scripts.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace fluvo::scenariodb::test {

//! Builds a database at path from schema.sql (and seed.sql when withSeed). Fails the test on error.
void buildDatabase(const QString& path, bool withSeed);

//! A database in a fresh temporary folder.
struct TempDatabase
{
    explicit TempDatabase(bool withSeed = false, const QString& fileName = QStringLiteral("fluvo.mdb"));
    QTemporaryDir dir;
    QString path;
};

//! Drops a column (SQLite 3.35 or later), to make the layouts of older files.
void dropColumn(const QString& path, const QString& table, const QString& column);

//! Writes bytes to a file.
void writeFile(const QString& path, const QByteArray& bytes);

//! Every row of every table as text, in table order, columns named in skipColumns left out:
//! two dumps are equal exactly when the database holds the same rows.
QStringList tableDump(const QString& path, const QStringList& skipColumns = {});

//! The folder of the built programs, with fluvo.mdb, fluvo_2.mdb and Maricopa.cld.
QString binDir();

} // namespace fluvo::scenariodb::test
