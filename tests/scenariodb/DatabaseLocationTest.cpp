// Where a user's database lives: copied once from the shipped one into the user's data folder,
// with the climate files its scenarios name, and never touched by a new shipped database.

#include "scenariodb/DatabaseLocation.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fluvo::scenariodb;
using namespace fluvo::scenariodb::test;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(UserDatabase, TheFirstStartCopiesTheShippedDatabaseWithItsClimateFileAndLaterStartsKeepIt)
{
    QTemporaryDir program;
    QTemporaryDir home;
    const QString data = QDir(home.path()).filePath(QStringLiteral("share/Fluvo"));
    buildDatabase(QDir(program.path()).filePath(QStringLiteral("fluvo.mdb")), true);
    writeFile(QDir(program.path()).filePath(QStringLiteral("Maricopa.cld")), "climate");
    QFile::setPermissions(QDir(program.path()).filePath(QStringLiteral("fluvo.mdb")), QFile::ReadOwner);

    const UserDatabase first = provideUserDatabase(program.path(), data);
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.path, QDir(data).filePath(QStringLiteral("fluvo.mdb")));
    EXPECT_TRUE(checkDatabase(first.path).ok());
    EXPECT_TRUE(QFile::permissions(first.path) & QFile::WriteOwner) << "the user's copy takes writes";
    // The stock scenario names its climate file relative to the database: it comes along.
    EXPECT_EQ(contents(QDir(data).filePath(QStringLiteral("Maricopa.cld"))), QByteArray("climate"));
    EXPECT_EQ(resolveStoredPath(first.path, QStringLiteral("Maricopa.cld")),
              QDir(data).filePath(QStringLiteral("Maricopa.cld")));

    // A rebuild writes a new shipped database; the user's stays as the user left it.
    const QByteArray mine = contents(first.path);
    QFile::remove(QDir(program.path()).filePath(QStringLiteral("fluvo.mdb")));
    writeFile(QDir(program.path()).filePath(QStringLiteral("fluvo.mdb")), "rebuilt");
    const UserDatabase second = provideUserDatabase(program.path(), data);
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.path, first.path);
    EXPECT_EQ(contents(second.path), mine);
}

TEST(UserDatabase, WithoutAShippedDatabaseNothingIsMadeAndTheReasonIsGiven)
{
    QTemporaryDir program;
    QTemporaryDir data;
    const UserDatabase user = provideUserDatabase(program.path(), data.path());
    EXPECT_FALSE(user.created);
    EXPECT_FALSE(user.error.isEmpty());
    EXPECT_FALSE(QFile::exists(user.path));
}

TEST(UserDatabase, OnlyTheProgramFoldersFluvoMdbIsTheShippedDatabase)
{
    const QString program = QStringLiteral("/opt/fluvo/bin");
    EXPECT_TRUE(isShippedDatabase(QStringLiteral("/opt/fluvo/bin/fluvo.mdb"), program));
    EXPECT_TRUE(isShippedDatabase(QStringLiteral("/opt/fluvo/bin/Fluvo.mdb"), program));
    EXPECT_FALSE(isShippedDatabase(QStringLiteral("/opt/fluvo/bin/fluvo0.mdb"), program));
    EXPECT_FALSE(isShippedDatabase(QStringLiteral("/home/me/.local/share/Fluvo/fluvo.mdb"), program));
}
