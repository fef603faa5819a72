// The validity test and the layouts of older files.

#include "scenariodb/Schema.h"
#include "TestDatabase.h"
#include "scenariodb/Database.h"
#include "scenariodb/DatabaseLocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fluvo::scenariodb;
using namespace fluvo::scenariodb::test;

// Tests for checkDatabase and the layout it reports. Each test starts from a TempDatabase or a
// copy of a built database file, changes it by SQL, by dropColumn or by overwriting bytes, and
// then checks the CheckResult's failure kind, detail text, column counts and layout flags. With
// its second argument true, checkDatabase also refuses layouts of 30 columns or fewer with
// NotForCDVersion. errorNumber turns a failure kind into a number, and openAtStartup reports the
// same number for a damaged file.
TEST(Schema, TheBuiltDatabaseAndItsPristineCopyPassTheValidityTest)
{
    // The built file and its pristine copy, both in the binary directory.
    for (const char* name : {"fluvo.mdb", "fluvo_2.mdb"}) {
        SCOPED_TRACE(name);
        const QString path = QDir(binDir()).filePath(QString::fromLatin1(name));
        const CheckResult check = checkDatabase(path, true);
        EXPECT_TRUE(check.ok()) << check.detail.toStdString();
        EXPECT_EQ(check.layout.inputFilesColumns, 40);
        EXPECT_TRUE(check.layout.hasProfiles());
        EXPECT_TRUE(check.layout.cropsHavePonding());
    }
}

TEST(Schema, TablesComeInNameOrderWithDrainsThirdAndColumnCountsOfTheCurrentLayout)
{
    TempDatabase t;
    Database db(t.path);
    // The table list equals schemaTables(), and the next line pins Drains to the third place.
    EXPECT_EQ(db.tables(), schemaTables());
    EXPECT_EQ(db.tables().at(2), QStringLiteral("Drains"));
    const QList<std::pair<QString, int>> counts = {
        {QStringLiteral("Drains"), 13},     {QStringLiteral("Soils"), 16},
        {QStringLiteral("Crops"), 26},      {QStringLiteral("Irrigation"), 31},
        {QStringLiteral("InputFiles"), 40}, {QStringLiteral("ClimateImportFormat"), 12}};
    for (const auto& [table, count] : counts)
        EXPECT_EQ(db.columnCount(table).value_or(-1), count) << table.toStdString();
    // Column positions the program relies on.
    const QStringList crops = db.columnNames(QStringLiteral("Crops"));
    EXPECT_EQ(crops.mid(0, 5),
              (QStringList{"Name", "PlantingDate", "HarvestDate", "DateEdited", "Comments"}));
    EXPECT_EQ(crops.last(), QStringLiteral("Deletable"));
    const QStringList scenarios = db.columnNames(QStringLiteral("InputFiles"));
    EXPECT_EQ(scenarios.mid(0, 11), (QStringList{"Name", "Soil", "Drainage", "Climate", "Crop1", "IPlan1",
                                                 "Crop2", "IPlan2", "Crop3", "IPlan3", "DateSaved"}));
    const QStringList plans = db.columnNames(QStringLiteral("Irrigation"));
    EXPECT_EQ(plans.mid(0, 5),
              (QStringList{"Name", "NumberOfApplications", "PreIrrigation", "DateEdited", "Comments"}));
    EXPECT_EQ(plans.last(), QStringLiteral("Deletable"));
    for (const QString& table : {QStringLiteral("Drains"), QStringLiteral("Soils"), QStringLiteral("Crops"),
                                 QStringLiteral("Irrigation")}) {
        const QStringList names = db.columnNames(table);
        // Listed columns first, then only XXX columns up to Deletable.
        bool inXXX = false;
        // The first column (Name) and the last (Deletable) are left out of the ordering check.
        for (int i = 1; i < names.size() - 1; ++i) {
            const bool isXXX = names[i].endsWith(QLatin1String("XXX"));
            // Once an XXX column has been seen, every later column up to the last must end in XXX
            // as well.
            EXPECT_FALSE(inXXX && !isXXX) << table.toStdString() << " " << names[i].toStdString();
            inXXX = inXXX || isXXX;
        }
    }
}

TEST(Schema, FilesThatAreNotDatabasesOfThisSchemaAreRefused)
{
    struct Case
    {
        const char* what;
        const char* statement; // applied to a fresh database, empty for none
        CheckFailure failure;
    };
    // A changed set of tables gives WrongTables, a Drains table of the wrong width gives its own
    // WrongDrains, and any other table of the wrong width gives WrongColumns.
    const Case cases[] = {
        {"a table missing", "DROP TABLE Soils", CheckFailure::WrongTables},
        {"InputFiles missing", "DROP TABLE InputFiles", CheckFailure::WrongTables},
        {"a fifteenth table", "CREATE TABLE Extra (x INTEGER)", CheckFailure::WrongTables},
        {"Drains of 12 columns", "ALTER TABLE Drains DROP COLUMN InstalledXXX", CheckFailure::WrongDrains},
        {"Drains of 14 columns", "ALTER TABLE Drains ADD COLUMN MoreXXX INTEGER", CheckFailure::WrongDrains},
        {"Soils of 15 columns", "ALTER TABLE Soils DROP COLUMN TauXXX", CheckFailure::WrongColumns},
        {"Crops of 25 columns", "ALTER TABLE Crops DROP COLUMN KcPondXXX", CheckFailure::WrongColumns},
        {"Irrigation of 32 columns", "ALTER TABLE Irrigation ADD COLUMN MoreXXX INTEGER",
         CheckFailure::WrongColumns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDatabase t;
        {
            Database db(t.path);
            ASSERT_TRUE(db.exec(QString::fromLatin1(c.statement))) << db.errorText().toStdString();
        }
        const CheckResult check = checkDatabase(t.path);
        EXPECT_EQ(check.failure, c.failure) << check.detail.toStdString();
        // Every failure kind maps to a nonzero error number.
        EXPECT_NE(errorNumber(check.failure), 0);
    }

    QTemporaryDir dir;
    EXPECT_EQ(checkDatabase(dir.filePath(QStringLiteral("none.mdb"))).failure, CheckFailure::FileMissing);
    const QString text = dir.filePath(QStringLiteral("text.mdb"));
    // The length is given explicitly so that the bytes after the embedded NUL are kept: 27 bytes
    // in all.
    writeFile(text, QByteArray("Standard Jet DB\0 not really", 27));
    EXPECT_EQ(checkDatabase(text).failure, CheckFailure::CannotOpen);
    const QString empty = dir.filePath(QStringLiteral("empty.mdb"));
    writeFile(empty, {}); // an empty file opens as an empty database: no tables
    EXPECT_EQ(checkDatabase(empty).failure, CheckFailure::WrongTables);
}

TEST(Schema, TheKeyOfDrainsMustBeNamedScenarioInThatLetterCase)
{
    TempDatabase t;
    {
        Database db(t.path);
        // Only the letter case of the column changes, yet the check still fails, so the name is
        // compared with its case.
        ASSERT_TRUE(db.exec(QStringLiteral("ALTER TABLE Drains RENAME COLUMN Scenario TO scenario")));
    }
    EXPECT_EQ(checkDatabase(t.path).failure, CheckFailure::WrongDrains);
}

TEST(Schema, OlderLayoutsAreRecognisedByTheirColumnCounts)
{
    // Columns dropped from a current file, in the order the layouts grew.
    const QStringList profiles = {"SoilMC0XXX",  "SoilMC1XXX",  "SoilMC2XXX",  "SoilSal0XXX",
                                  "SoilSal1XXX", "SoilSal2XXX", "SoilSal3XXX", "SoilSal4XXX"};
    struct Case
    {
        int columns;
        bool slot4, cdFile, profiles, cdOk;
    };
    // Drops are taken from the front of the list, 40 minus the column count: 32 loses the
    // profiles, 31 also loses CDDataFileXXX, 30 also loses IPlan4XXX and so has no fourth slot,
    // and 29 also loses Crop4XXX. Only the 30 and 29 column layouts fail the CD check.
    const Case cases[] = {
        {40, true, true, true, true},     {32, true, true, false, true},    {31, true, false, false, true},
        {30, false, false, false, false}, {29, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        TempDatabase t;
        QStringList drop = profiles;
        drop << QStringLiteral("CDDataFileXXX") << QStringLiteral("IPlan4XXX") << QStringLiteral("Crop4XXX");
        for (int i = 0; i < 40 - c.columns; ++i)
            dropColumn(t.path, QStringLiteral("InputFiles"), drop[i]);
        // Without the CD check, every one of these layouts passes.
        const CheckResult plain = checkDatabase(t.path, false);
        ASSERT_TRUE(plain.ok()) << plain.detail.toStdString();
        EXPECT_EQ(plain.layout.inputFilesColumns, c.columns);
        EXPECT_EQ(plain.layout.hasSlot4(), c.slot4);
        EXPECT_EQ(plain.layout.hasCDDataFile(), c.cdFile);
        EXPECT_EQ(plain.layout.hasProfiles(), c.profiles);
        const CheckResult cd = checkDatabase(t.path, true);
        EXPECT_EQ(cd.ok(), c.cdOk);
        if (!c.cdOk) {
            EXPECT_EQ(cd.failure, CheckFailure::NotForCDVersion);
        }
    }

    TempDatabase old;
    // Dropping the three ponding columns leaves Crops with 23 columns, which the check still
    // accepts as a layout without ponding.
    for (const char* c : {"MaxPondDepthXXX", "KcPondXXX", "ReduceETExcessXXX"})
        dropColumn(old.path, QStringLiteral("Crops"), QString::fromLatin1(c));
    const CheckResult check = checkDatabase(old.path);
    ASSERT_TRUE(check.ok()) << check.detail.toStdString();
    EXPECT_EQ(check.layout.cropsColumns, 23);
    EXPECT_FALSE(check.layout.cropsHavePonding());
}

TEST(Schema, ADamagedFileFailsTheValidityTest)
{
    // The shipped database with one of its pages overwritten: it still opens and lists its six
    // tables, so only a check of its pages finds the damage. The start-up then asks the recovery
    // questions (error 3343).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fluvo.mdb"));
    ASSERT_TRUE(QFile::copy(QDir(binDir()).filePath(QStringLiteral("fluvo.mdb")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The overwrite assumes 4096-byte pages; the file must hold at least four of them so that the
    // second-to-last page lies past the start of the file.
    const qint64 pageSize = 4096;
    ASSERT_GE(file.size(), 4 * pageSize);
    ASSERT_TRUE(file.seek(file.size() - 2 * pageSize));
    file.write(QByteArray(static_cast<int>(pageSize), '\x5a'));
    file.close();
    {
        // Read-only opening still lists all six tables, despite the damage.
        Database db(path, Database::Mode::ReadOnly);
        EXPECT_EQ(db.tables().size(), 6);
    }
    const CheckResult check = checkDatabase(path);
    EXPECT_EQ(check.failure, CheckFailure::Damaged);
    EXPECT_FALSE(check.detail.isEmpty());
    EXPECT_EQ(errorNumber(check.failure), 3343);
    // Opening at start-up gives the same error number as the check.
    EXPECT_EQ(openAtStartup(path, false).errorNumber, 3343);
}
