// The record set layer: opening never creates a file, rows are read, added, changed and deleted
// by name or position, Booleans and dates keep their stored forms, and writes that belong
// together are undone together.

#include "TestDatabase.h"
#include "scenariodb/ClimateImportSettings.h"
#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"
#include "scenariodb/SqlScript.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <limits>

using namespace fluvo::scenariodb;
using namespace fluvo::scenariodb::test;

namespace {

// Opens Soils with the selection "0", which no row meets, so the set starts empty and serves only
// to add one row. A failed ASSERT here ends only this helper, and the calling test goes on.
void addSoil(Database& db, const QString& name, double saturation)
{
    Recordset rs(db, QStringLiteral("Soils"), QStringLiteral("0"));
    ASSERT_TRUE(rs.isValid()) << rs.errorText().toStdString();
    rs.addNew();
    rs.setValue(QStringLiteral("Name"), name);
    rs.setValue(QStringLiteral("Saturation"), saturation);
    ASSERT_TRUE(rs.update()) << rs.errorText().toStdString();
}

} // namespace

// Checks the closed state: a path to no file, or a file that is plain text, must leave the
// database unopened.
TEST(Recordset, OpeningNeverCreatesAMissingFileAndRefusesAFileThatIsNoDatabase)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nothing.mdb"));
    {
        Database db(missing);
        EXPECT_FALSE(db.isOpen());
        Database readOnly(missing, Database::Mode::ReadOnly);
        EXPECT_FALSE(readOnly.isOpen());
    }
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString text = dir.filePath(QStringLiteral("notes.mdb"));
    // The file exists but holds text, so opening must fail with an error text, where the missing
    // file only stayed closed.
    writeFile(text, "These are notes, not a database.\n");
    Database db(text);
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.errorText().isEmpty());
}

TEST(Recordset, NewRowReadsBackTheTableDefaultsAndFieldsAreFoundWithoutRegardToCase)
{
    TempDatabase t;
    Database db(t.path);
    addSoil(db, QStringLiteral("Loam"), 0.463);

    // The table is named in lower case and the bound value "LOAM" differs in case from the stored
    // "Loam", yet one row is found. Both the table lookup and the comparison ignore case.
    Recordset rs(db, QStringLiteral("soils"), QStringLiteral("name = ?"), {QStringLiteral("LOAM")});
    ASSERT_TRUE(rs.isValid());
    ASSERT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("Loam"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Saturation")), 0.463);
    // KvalueXXX and KValueXXX, by name and by position, are one column.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("KValueXXX")), rs.value(8).toDouble());
    EXPECT_EQ(rs.fieldName(8), QStringLiteral("KvalueXXX"));
    // 16 is the column count of Soils in the test database. Adding a column to the table changes
    // it.
    EXPECT_EQ(rs.fieldCount(), 16);
    // addSoil sets only Name and Saturation, so Deletable and DateEdited read what the table gives
    // a row left unset.
    EXPECT_TRUE(rs.boolean(QStringLiteral("Deletable"))) << "records made by users take the default True";
    EXPECT_TRUE(rs.isNull(QStringLiteral("DateEdited")));
    EXPECT_EQ(rs.text(QStringLiteral("DateEdited")), QString());
    EXPECT_FALSE(rs.hasField(QStringLiteral("NoSuchColumnXXX")));
    // An unknown column reads as null instead of failing.
    EXPECT_TRUE(rs.value(QStringLiteral("NoSuchColumnXXX")).isNull());
}

TEST(Recordset, BooleansAreStoredMinusOneAndZeroAndDatesAsIsoTexts)
{
    TempDatabase t;
    Database db(t.path);
    Recordset rs(db, QStringLiteral("Drains"), QStringLiteral("0"));
    rs.addNew();
    rs.setValue(QStringLiteral("Scenario"), QStringLiteral("D1"));
    rs.setValue(QStringLiteral("SeepageXXX"), true);
    rs.setValue(QStringLiteral("InstalledXXX"), false);
    rs.setValue(QStringLiteral("DateEdited"), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
    // 62.5 lies halfway between 62 and 64's neighbour 63. Rounding to even gives 62, where 63.5
    // would give 64.
    rs.setValue(QStringLiteral("Spacing"), 62.5); // a whole-number column rounds halves to even
    ASSERT_TRUE(rs.update());
    // The Booleans read back as -1 for true and 0 for false.
    EXPECT_EQ(rs.value(QStringLiteral("SeepageXXX")).toInt(), -1);
    EXPECT_EQ(rs.value(QStringLiteral("InstalledXXX")).toInt(), 0);
    EXPECT_TRUE(rs.boolean(QStringLiteral("SeepageXXX")));
    EXPECT_EQ(rs.integer(QStringLiteral("Spacing")), 62);
    // The date is stored as ISO text with seconds and no time zone.
    EXPECT_EQ(rs.text(QStringLiteral("DateEdited")), QStringLiteral("2024-03-05T14:30:00"));
    EXPECT_EQ(rs.dateTime(QStringLiteral("DateEdited")), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
}

TEST(Recordset, AWholeNumberColumnRefusesANumberNoWholeNumberHolds)
{
    TempDatabase t;
    Database db(t.path);
    Recordset rs(db, QStringLiteral("Drains"), QStringLiteral("0"));
    rs.addNew();
    rs.setValue(QStringLiteral("Scenario"), QStringLiteral("D1"));
    // 9223372036854775808 is 2 to the 63rd, one past the largest signed 64-bit integer. Infinity
    // and NaN have no whole number at all.
    for (double refused : {1e300, -1e300, 9223372036854775808.0, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(rs.setValue(QStringLiteral("Spacing"), refused)) << refused;
        EXPECT_TRUE(rs.errorText().contains(QLatin1String("Spacing"))) << rs.errorText().toStdString();
    }
    ASSERT_TRUE(rs.update());
    // Spacing still reads 50 after the update, so none of the refused values reached the row.
    EXPECT_EQ(rs.integer(QStringLiteral("Spacing")), 50) << "the column's default: nothing was stored";
}

TEST(Recordset, MovesEditsAndDeletesThroughTheRowsItFound)
{
    TempDatabase t;
    Database db(t.path);
    for (const char* n : {"A", "B", "C", "D"})
        addSoil(db, QString::fromLatin1(n), 0.4);

    // There is no selection and no bound values, and rows are ordered by Name, so the set reads A,
    // B, C, D.
    Recordset rs(db, QStringLiteral("Soils"), {}, {}, QStringLiteral("Name"));
    ASSERT_EQ(rs.recordCount(), 4);
    rs.moveLast();
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("D"));
    // The loop of the original program: delete, then move on; every other row is deleted.
    int seen = 0;
    // Rows A and C are deleted on the first and third passes. After a delete, moveNext still
    // reaches the following row, so all four are counted.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ++seen;
        if (seen % 2 == 1) {
            ASSERT_TRUE(rs.deleteCurrent());
        }
    }
    EXPECT_EQ(seen, 4);
    // The open set already counts 2 without being reopened.
    EXPECT_EQ(rs.recordCount(), 2);

    Recordset after(db, QStringLiteral("Soils"), {}, {}, QStringLiteral("Name"));
    ASSERT_EQ(after.recordCount(), 2);
    after.moveFirst();
    EXPECT_EQ(after.text(QStringLiteral("Name")), QStringLiteral("B"));
    // An existing row needs edit before setValue. The text read at the next line comes from the
    // buffer, before update writes it.
    ASSERT_TRUE(after.edit());
    after.setValue(QStringLiteral("Comments"), QStringLiteral("edited"));
    EXPECT_EQ(after.text(QStringLiteral("Comments")), QStringLiteral("edited"))
        << "the edit buffer reads back";
    ASSERT_TRUE(after.update());
    after.moveNext();
    EXPECT_EQ(after.text(QStringLiteral("Name")), QStringLiteral("D"));
    after.moveNext();
    EXPECT_TRUE(after.eof());
    // Past the last row, values read as null.
    EXPECT_TRUE(after.value(0).isNull());

    // A fresh set finds B through the lower-case "b", which shows the edit reached the file.
    Recordset check(db, QStringLiteral("Soils"), QStringLiteral("Name = ?"), {QStringLiteral("b")});
    check.moveFirst();
    EXPECT_EQ(check.text(QStringLiteral("Comments")), QStringLiteral("edited"));
}

TEST(Recordset, KeysAreUniqueWithoutRegardToCase)
{
    TempDatabase t;
    Database db(t.path);
    addSoil(db, QStringLiteral("Loam"), 0.4);
    Recordset rs(db, QStringLiteral("Soils"), QStringLiteral("0"));
    rs.addNew();
    rs.setValue(QStringLiteral("Name"), QStringLiteral("LOAM"));
    // LOAM collides with Loam because the key ignores case.
    EXPECT_FALSE(rs.update());
    // A plan's key is its name with its crop type: one name serves two crop types.
    Recordset plans(db, QStringLiteral("Irrigation"), QStringLiteral("0"));
    for (const char* crop : {"Maize", "Wheat"}) {
        plans.addNew();
        plans.setValue(QStringLiteral("Name"), QStringLiteral("Wet"));
        plans.setValue(QStringLiteral("CropXXX"), QString::fromLatin1(crop));
        EXPECT_TRUE(plans.update()) << crop;
    }
    plans.addNew();
    plans.setValue(QStringLiteral("Name"), QStringLiteral("WET"));
    plans.setValue(QStringLiteral("CropXXX"), QStringLiteral("maize"));
    // WET with maize collides with Wet with Maize, again without regard to case.
    EXPECT_FALSE(plans.update());
}

TEST(Recordset, ATransactionNotCommittedLeavesNothingBehind)
{
    TempDatabase t;
    {
        Database db(t.path);
        // The transaction is destroyed at the end of this scope without a commit. A new connection
        // then finds no trace of the added row.
        Transaction tr(db);
        ASSERT_TRUE(tr.isActive());
        addSoil(db, QStringLiteral("Gone"), 0.4);
    }
    Database db(t.path);
    EXPECT_EQ(findSoil(db, QStringLiteral("Gone")).recordCount(), 0);
}

TEST(Recordset, NoNameCanAlterAStatement)
{
    TempDatabase t(true);
    Database db(t.path);
    // The counts taken before the hostile names are compared afterwards, at the end of the test.
    const int soils = Recordset(db, QStringLiteral("Soils")).recordCount();
    const int scenarios = allScenarios(db).recordCount();
    const QStringList hostile = {
        QStringLiteral("x' OR '1'='1"),      QStringLiteral("'; DROP TABLE Soils; --"),
        QStringLiteral("Loam' --"),          QStringLiteral("\" OR \"\"=\""),
        QStringLiteral("Sand') OR ('a'='a"),
    };
    for (const QString& name : hostile) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(findSoil(db, name).recordCount(), 0);
        EXPECT_EQ(findPlan(db, name, name).recordCount(), 0);
        EXPECT_EQ(scenariosNamingPlan(db, name, name, true).recordCount(), 0);
        EXPECT_EQ(scenariosNamingCrop(db, name, true).recordCount(), 0);
        EXPECT_FALSE(deleteRecord(db, RecordKind::SoilTypes, name));
        // removeNewRecord reports success even when no row bears the name, while deleteRecord
        // reports failure.
        EXPECT_TRUE(removeNewRecord(db, RecordKind::SoilTypes, name));
        EXPECT_EQ(deleteSavedScenario(db, name, QString()), ScenarioDeletion::NotFound);
    }
    // A name pasted into a selection's text instead of bound is refused, not run.
    for (const QString& where : {QStringLiteral("Name = 'Loam'"), QStringLiteral("Name = \"Loam\""),
                                 QStringLiteral("1; DELETE FROM Soils")}) {
        // A selection with quoted literals or a second statement makes an invalid set that counts
        // no rows.
        const Recordset pasted(db, QStringLiteral("Soils"), where);
        EXPECT_FALSE(pasted.isValid()) << where.toStdString();
        EXPECT_EQ(pasted.recordCount(), 0);
    }
    EXPECT_FALSE(
        Recordset(db, QStringLiteral("Soils"), {}, {}, QStringLiteral("Name; DROP TABLE Soils")).isValid());
    // A record whose name holds quotes is stored and found exactly, like any other.
    Recordset add(db, QStringLiteral("Soils"), QStringLiteral("0"));
    add.addNew();
    add.setValue(QStringLiteral("Name"), hostile[1]);
    ASSERT_TRUE(add.update());
    EXPECT_EQ(findSoil(db, hostile[1]).recordCount(), 1);
    EXPECT_TRUE(renameRecord(db, RecordKind::SoilTypes, hostile[1], QStringLiteral("x' OR '1'='1")));
    // Soils gained exactly the one added row, scenarios are unchanged, and Sandy Loam survives.
    // The rename touched only its own row.
    EXPECT_EQ(Recordset(db, QStringLiteral("Soils")).recordCount(), soils + 1);
    EXPECT_EQ(allScenarios(db).recordCount(), scenarios);
    EXPECT_EQ(findSoil(db, QStringLiteral("Sandy Loam")).recordCount(), 1);
}

TEST(ClimateImportSettings, TheOneRowIsChangedInPlace)
{
    TempDatabase t(true);
    ClimateImportSettings s;
    s.DateOneColumn = false;
    s.DateColumn1 = 3;
    s.DateColumn2 = 2;
    s.DateColumn3 = 1;
    s.StartRow = 15;
    s.NumberOfColumns = 12;
    s.RainfallColumn = 10;
    s.ETColumn = 11;
    s.Deliminator = 2;
    s.ETMax = 12.5;
    s.ETMin = -0.5;
    s.RainfallMax = 300.0;
    QString error;
    // Every field is given a value different from another, so the equality check at 441 catches a
    // field written to or read from the wrong column.
    ASSERT_TRUE(writeClimateImportSettings(t.path, s, &error)) << error.toStdString();
    const auto back = readClimateImportSettings(t.path, &error);
    ASSERT_TRUE(back.has_value()) << error.toStdString();
    EXPECT_EQ(*back, s);
    Database db(t.path);
    EXPECT_EQ(importSettings(db).recordCount(), 1);

    // Without the row, or without the table, the settings cannot be read (start-up fails).
    ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM ClimateImportFormat")));
    EXPECT_FALSE(readClimateImportSettings(db).has_value());
    EXPECT_FALSE(writeClimateImportSettings(t.path, s));
    ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE ClimateImportFormat")));
    // Without the table, reading fails and leaves an error text.
    EXPECT_FALSE(readClimateImportSettings(db, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST(SqlScript, StatementsSplitAtSemicolonsOutsideQuotesAndComments)
{
    // The script holds semicolons in comments and in a quoted value with a doubled quote, and "--"
    // inside quotes. The last statement has no closing semicolon.
    const QString script = QStringLiteral("-- a comment; with a semicolon\n"
                                          "CREATE TABLE T (a TEXT); -- trailing; comment\n"
                                          "INSERT INTO T VALUES ('x;y''s');\n"
                                          "INSERT INTO \"T\" VALUES ('--not a comment')\n");
    const QStringList statements = splitStatements(script);
    // Pieces holding only comments make no statement. Statements come back without their semicolon
    // or trailing space.
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[1], QStringLiteral("INSERT INTO T VALUES ('x;y''s')"));
    EXPECT_EQ(statements[2], QStringLiteral("INSERT INTO \"T\" VALUES ('--not a comment')"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.mdb"));
    // An empty file opens as a database, unlike the text file refused earlier.
    writeFile(path, {});
    Database db(path);
    ASSERT_TRUE(runScript(db, script));
    Recordset rs(db, QStringLiteral("T"), {}, {}, QStringLiteral("a"));
    ASSERT_EQ(rs.recordCount(), 2);
    // Ordered by a, "--not a comment" sorts before "x;y's" because '-' comes before 'x'. So the
    // last row is the one with the doubled quote, read back as a single quote.
    rs.moveLast();
    EXPECT_EQ(rs.text(QStringLiteral("a")), QStringLiteral("x;y's"));
    // A failing statement leaves nothing of the script behind.
    EXPECT_FALSE(
        runScript(db, QStringLiteral("INSERT INTO T VALUES ('z'); INSERT INTO Missing VALUES (1);")));
    // The first insert of the failing script ran, but the count is still 2, so the whole script
    // was undone.
    EXPECT_EQ(Recordset(db, QStringLiteral("T")).recordCount(), 2);
}
