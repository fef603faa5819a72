// Saving a scenario: the row, the private copies under rules A, B and C, one transaction for all
// of it, and the columns that older layouts lack.

#include "scenariodb/SaveScenario.h"
#include "TestDatabase.h"
#include "scenariodb/RecordNames.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>

// Tests for saveScenario, each run on a fresh temporary database: request() builds a SaveRequest,
// save() opens its own connection for that one call, and the test then reopens the file to check
// the scenario row and the private copies through the find* helpers and count(). dump() snapshots
// every table before and after a save, so that a refused or failed save can be shown to change
// nothing at all. PrintTo lets gtest print QString values in its failure messages. WaitHook
// replaces SQLite's busy wait with a step of the test, so a save can be made to wait on another
// connection's transaction. Older layouts are made by dropping columns from the current one.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace fluvo;
using namespace fluvo::scenariodb;

namespace {

// The scenario that TempDatabase(true) already holds; the first test finds it as the only row for
// a differently spaced and cased name.
const QString kStock = QStringLiteral("Maricopa cotton");
// One base plan name used for several crop types, so tests can show that a plan is identified by
// its name together with its crop type.
const QString kRaw = QStringLiteral("FAO-56 RAW refill");
//! The plan of the stock scenario.
const QString kStockPlan = QStringLiteral("Pre-plant leaching");

// skip lists columns to leave out of the dump; the rule test uses it for DateSaved, which the two
// saves being compared each set on their own.
QStringList dump(const QString& path, const QStringList& skip = {})
{
    return test::tableDump(path, skip);
}

// Gives -1 for an invalid recordset, so a failed query never passes as "no matching rows".
int count(Recordset rs)
{
    return rs.isValid() ? rs.recordCount() : -1;
}

// Takes the recordset by value, moves it to its first row and returns it, so fields can be read
// straight from a find* result; when nothing matched, eof() is true, which tests check before
// reading.
Recordset current(Recordset rs)
{
    rs.moveFirst();
    return rs;
}

// Every value can be read back from the row's columns: FinishXXX holds 40543, WaterTableDepthXXX
// holds 1.55 and SoilSal4XXX holds the fifth salinity value, 1.5. The profiles have 3 and 5
// entries, matching the SoilMC0 to 2 and SoilSal0 to 4 columns that the layout test drops.
model::RunSettingsRecord someRunSettings()
{
    model::RunSettingsRecord s;
    s.RunSettingsSet = true;
    s.RunStartDate = 40179;
    s.RunFinishDate = 40543;
    s.RunFileName = model::RunFileNameValue::fromText("x.drr");
    s.AnnualSummaryOn = true;
    s.SummaryDayOfYear = 200;
    s.InitialRootzoneDeficit = 12.5f;
    s.RootzoneSoilDepth = 1.2f;
    s.InitialWaterTableDepth = 1.55f;
    s.InitialECeRootzone = 1.5f;
    s.InitialECeSaturatedZone = 2.5f;
    s.InitialECeGroundwater = 3.5f;
    s.InitialMoistureProfile = {0.2f, 0.25f, 0.3f};
    s.InitialSalinityProfile = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    return s;
}

// With the defaults (Save As, no open scenario, no rows replaced) this describes a first save
// under a new name; the climate path is the one the first test reads back from the Climate column.
SaveRequest request(const QString& name, const ScenarioRecords& records, CopyRule rule = CopyRule::SaveAs,
                    const QString& currentName = {}, const QStringList& replaced = {})
{
    SaveRequest r;
    r.row.name = name;
    r.row.records = records;
    r.row.climateFile = QStringLiteral("/data/Maricopa.cld");
    r.row.runSettings = someRunSettings();
    r.currentScenarioName = currentName;
    r.replacedRows = replaced;
    r.rule = rule;
    return r;
}

//! The shipped scenario as opening it leaves the objects: its own private copies.
ScenarioRecords stockScenarioRecords()
{
    ScenarioRecords r;
    r.soil = privateName(kStock, QStringLiteral("Sandy Loam"));
    r.drainage = privateName(kStock, QStringLiteral("Pipe 1.8m x 50m"));
    // Only the first of the three slots is filled; empty slots produce no copies.
    r.cropSlots = {{privateName(kStock, QStringLiteral("Cotton")), privateName(kStock, kStockPlan)}, {}, {}};
    return r;
}

// Each call opens and closes its own connection, so every save starts on a new connection and
// later checks see what it committed. EXPECT rather than ASSERT, because an ASSERT cannot be used
// in a function that returns a value.
SaveOutcome save(const QString& path, const SaveRequest& r)
{
    Database db(path);
    EXPECT_TRUE(db.isOpen());
    return saveScenario(db, r);
}

} // namespace

TEST(SaveScenario, RowsNamedIgnoreCaseAndSurroundingBlanks)
{
    test::TempDatabase temp(true);
    Database db(temp.path);
    ASSERT_TRUE(db.isOpen());
    // The match ignores case and surrounding blanks and returns the name as stored; the next line
    // shows that a prefix does not match.
    EXPECT_EQ(scenarioRowsNamed(db, QStringLiteral("  MARICOPA Cotton ")),
              QStringList{QStringLiteral("Maricopa cotton")});
    EXPECT_TRUE(scenarioRowsNamed(db, QStringLiteral("Maricopa")).isEmpty());
}

TEST(SaveScenario, SaveAsCopiesEachRecordOnceAndTheRowNamesBaseNames)
{
    // Slots 1 and 2 share a crop type and plan; slot 3's plan has the same name for another crop
    // type. The name holds double quotes, which reach the database as they are.
    test::TempDatabase temp(true);
    const QString name = QStringLiteral("Field \"A\"");
    ScenarioRecords records;
    records.soil = QStringLiteral("Loam");
    records.drainage = QStringLiteral("Pipe 1.5m x 30m");
    records.cropSlots = {
        {QStringLiteral("Wheat"), kRaw}, {QStringLiteral("Wheat"), kRaw}, {QStringLiteral("Maize"), kRaw}};
    const SaveOutcome outcome = save(temp.path, request(name, records));
    ASSERT_TRUE(outcome.saved) << outcome.error.toStdString();

    // The private name under this scenario of a given base record name.
    const auto p = [&name](const char* base) { return privateName(name, QLatin1String(base)); };
    EXPECT_EQ(outcome.names.soil, p("Loam"));
    EXPECT_EQ(outcome.names.drainage, p("Pipe 1.5m x 30m"));
    ASSERT_EQ(outcome.names.cropSlots.size(), 3u);
    // Slots 1 and 2 name the same base records, so both map to the same copies rather than to two
    // copies each.
    EXPECT_EQ(outcome.names.cropSlots[0], (ScenarioRecords::Slot{p("Wheat"), p("FAO-56 RAW refill")}));
    EXPECT_EQ(outcome.names.cropSlots[1], (ScenarioRecords::Slot{p("Wheat"), p("FAO-56 RAW refill")}));
    EXPECT_EQ(outcome.names.cropSlots[2], (ScenarioRecords::Slot{p("Maize"), p("FAO-56 RAW refill")}));

    Database db(temp.path);
    const Recordset row = current(findScenario(db, name));
    ASSERT_FALSE(row.eof());
    // The row stores the base names it was given, not the private names of the copies.
    EXPECT_EQ(row.text("Soil"), QStringLiteral("Loam"));
    EXPECT_EQ(row.text("Crop2"), QStringLiteral("Wheat"));
    EXPECT_EQ(row.text("IPlan3"), kRaw);
    EXPECT_EQ(row.text("Climate"), QStringLiteral("/data/Maricopa.cld"));
    EXPECT_TRUE(row.boolean("SetXXX"));
    EXPECT_EQ(row.integer("FinishXXX"), 40543);
    EXPECT_EQ(row.text("FileNameXXX"), QStringLiteral("x.drr"));
    EXPECT_EQ(static_cast<float>(row.number("WaterTableDepthXXX")), 1.55f);
    EXPECT_EQ(static_cast<float>(row.number("SoilSal4XXX")), 1.5f);
    EXPECT_TRUE(row.dateTime("DateSaved").isValid());

    // Wheat is used in two slots but copied once.
    EXPECT_EQ(count(findCrop(db, p("Wheat"))), 1);
    EXPECT_EQ(count(findCrop(db, p("Maize"))), 1);
    // Two plan copies share one private name, one for Wheat and one for Maize; the next line picks
    // out the Maize one by its crop type.
    EXPECT_EQ(count(findPlansNamed(db, p("FAO-56 RAW refill"))), 2);
    EXPECT_EQ(count(findPlan(db, p("FAO-56 RAW refill"), QStringLiteral("Maize"))), 1);
    // A copy keeps its source's values, comment and date, and takes the default protection.
    const Recordset source = current(findSoil(db, QStringLiteral("Loam")));
    const Recordset copy = current(findSoil(db, p("Loam")));
    // The base soil is protected, while its copy is deletable, as every fresh copy is.
    EXPECT_FALSE(source.boolean("Deletable"));
    EXPECT_TRUE(copy.boolean("Deletable"));
    for (const char* column : {"FieldCapacity", "KvalueXXX", "Comments", "DateEdited"})
        EXPECT_EQ(copy.value(QLatin1String(column)), source.value(QLatin1String(column))) << column;
}

TEST(SaveScenario, SaveAsUnderANewNameCopiesTheOpenScenariosCopiesAndLeavesThemToIt)
{
    test::TempDatabase temp(true);
    const QStringList before = dump(temp.path);
    const SaveOutcome outcome = save(
        temp.path, request(QStringLiteral("My field"), stockScenarioRecords(), CopyRule::SaveAs, kStock));
    ASSERT_TRUE(outcome.saved) << outcome.error.toStdString();
    // A copy of a private copy is named from its base name under the new scenario.
    EXPECT_EQ(outcome.names.soil, privateName(QStringLiteral("My field"), QStringLiteral("Sandy Loam")));

    Database db(temp.path);
    const Recordset plan =
        current(findPlan(db, privateName(QStringLiteral("My field"), kStockPlan), QStringLiteral("Cotton")));
    const Recordset stockPlan =
        current(findPlan(db, privateName(kStock, kStockPlan), QStringLiteral("Cotton")));
    ASSERT_FALSE(plan.eof());
    EXPECT_EQ(plan.text("TimingsXXX"), stockPlan.text("TimingsXXX"));
    // Everything that was there is there still: one new row and four new copies.
    const QStringList after = dump(temp.path);
    for (const QString& row : before)
        EXPECT_TRUE(after.contains(row)) << row.toStdString();
    // Nothing was removed: the one new row plus four copies (soil, drainage, crop type and plan)
    // account for the five extra dump lines.
    EXPECT_EQ(after.size(), before.size() + 5);
}

TEST(SaveScenario, SavingUnderItsOwnNameKeepsTheCopiesInUseAndCopiesOnlyNewBaseRecords)
{
    // The stock scenario opened, its soil changed to a base record, then saved under its name with
    // Save As (rule B) in one database and Save (rule C) in another: both end alike.
    ScenarioRecords records = stockScenarioRecords();
    // The soil now names a base record, while the crop type and plan still name the stock
    // scenario's copies.
    records.soil = QStringLiteral("Loam");
    // The stock row is the one being replaced by this save.
    const QStringList replaced{kStock};
    std::vector<QStringList> dumps;
    for (CopyRule rule : {CopyRule::SaveAs, CopyRule::Save}) {
        test::TempDatabase temp(true);
        const SaveOutcome outcome = save(temp.path, request(kStock, records, rule, kStock, replaced));
        ASSERT_TRUE(outcome.saved) << outcome.error.toStdString();
        EXPECT_EQ(outcome.names.soil, privateName(kStock, QStringLiteral("Loam")));
        EXPECT_EQ(outcome.names.cropSlots[0].crop, records.cropSlots[0].crop);
        Database db(temp.path);
        // The old soil copy is deleted because the new row no longer names it.
        EXPECT_EQ(count(findSoil(db, privateName(kStock, QStringLiteral("Sandy Loam")))), 0) << "not in use";
        EXPECT_EQ(count(findSoil(db, privateName(kStock, QStringLiteral("Loam")))), 1);
        const Recordset crop = current(findCrop(db, records.cropSlots[0].crop));
        EXPECT_EQ(crop.recordCount(), 1);
        // Fresh copies are deletable, so a crop type that is still protected is the same record as
        // before and not one made again.
        EXPECT_FALSE(crop.boolean("Deletable")) << "the copy in use was neither deleted nor copied again";
        EXPECT_EQ(count(findScenario(db, kStock)), 1);
        dumps.push_back(dump(temp.path, {QStringLiteral("DateSaved")}));
    }
    // Save As (rule B) and Save (rule C) leave identical files apart from the save date.
    EXPECT_EQ(dumps[0], dumps[1]);
}

TEST(SaveScenario, ReplacingARowDeletesTheCopiesItNamesExceptThoseStillInUse)
{
    test::TempDatabase temp(true);
    const QString other = QStringLiteral("Other");
    ScenarioRecords first;
    first.soil = QStringLiteral("Loam");
    first.cropSlots = {{QStringLiteral("Wheat"), kRaw}, {QStringLiteral("Maize"), kRaw}, {}};
    // The first save under "Other" creates copies of Loam, Wheat, Maize and the two kRaw plans.
    ASSERT_TRUE(save(temp.path, request(other, first)).saved);

    // Saved again as "other": the soil copy is still in use, the crops changed.
    ScenarioRecords second;
    second.soil = privateName(other, QStringLiteral("Loam"));
    second.cropSlots = {{QStringLiteral("Rice"), QStringLiteral("Ponded 20-80 mm")}, {}, {}};
    // Saved under a different letter case, replacing the earlier row; the row keeps a single entry
    // and takes the new spelling.
    const SaveOutcome outcome =
        save(temp.path, request(QStringLiteral("other"), second, CopyRule::SaveAs, {}, {other}));
    ASSERT_TRUE(outcome.saved) << outcome.error.toStdString();

    Database db(temp.path);
    EXPECT_EQ(count(findScenario(db, other)), 1);
    EXPECT_EQ(current(findScenario(db, other)).text("Name"), QStringLiteral("other"));
    EXPECT_EQ(count(findSoil(db, privateName(other, QStringLiteral("Loam")))), 1);
    // The crop types and plans that the new row no longer names are deleted, and so are both plan
    // copies.
    EXPECT_EQ(count(findCrop(db, privateName(other, QStringLiteral("Wheat")))), 0);
    EXPECT_EQ(count(findCrop(db, privateName(other, QStringLiteral("Maize")))), 0);
    EXPECT_EQ(count(findPlansNamed(db, privateName(other, kRaw))), 0);
    EXPECT_EQ(count(findCrop(db, privateName(other, QStringLiteral("Rice")))), 1);
    EXPECT_EQ(
        count(findPlan(db, privateName(other, QStringLiteral("Ponded 20-80 mm")), QStringLiteral("Rice"))),
        1);
    // The stock scenario is untouched.
    EXPECT_EQ(count(findCrop(db, privateName(kStock, QStringLiteral("Cotton")))), 1);
}

TEST(SaveScenario, ACopyInUseStaysWhenItsCropMovedToAnotherSlot)
{
    // Saved with Wheat and Maize; opened with Wheat's copy refused (or the first crop removed), so
    // Maize moved up to slot 1; saved again under its own name.
    const QString name = QStringLiteral("Two crops");
    const auto p = [&name](const QString& base) { return privateName(name, base); };
    const QString wheat = QStringLiteral("Wheat");
    const QString maize = QStringLiteral("Maize");
    for (CopyRule rule : {CopyRule::SaveAs, CopyRule::Save}) {
        test::TempDatabase temp(true);
        ScenarioRecords first;
        first.cropSlots = {{wheat, kRaw}, {maize, kRaw}, {}};
        ASSERT_TRUE(save(temp.path, request(name, first)).saved);
        ScenarioRecords moved;
        // After the move, slot 1 names Maize's copies from the first save and slot 2 is empty.
        moved.cropSlots = {{p(maize), p(kRaw)}, {}, {}};
        const SaveOutcome outcome = save(temp.path, request(name, moved, rule, name, {name}));
        ASSERT_TRUE(outcome.saved) << outcome.error.toStdString();

        Database db(temp.path);
        // The row stores Maize's base name in Crop1, although the slot named its copy.
        EXPECT_EQ(current(findScenario(db, name)).text("Crop1"), maize);
        EXPECT_EQ(count(findCrop(db, p(maize))), 1);
        EXPECT_EQ(count(findPlan(db, p(kRaw), maize)), 1);
        EXPECT_EQ(count(findCrop(db, p(wheat))), 0);
        // Only Wheat's copy of the shared plan name goes; Maize's stays.
        EXPECT_EQ(count(findPlan(db, p(kRaw), wheat)), 0) << "a plan of the same name for another crop type";
    }
}

TEST(SaveScenario, AFailureHalfWayLeavesTheDatabaseAsItWas)
{
    // Saving over the stock scenario with base records: its old copies and row go, the new row and
    // three copies are written, then the plan's copy fails.
    test::TempDatabase temp(true);
    {
        Database db(temp.path);
        // The trigger aborts every insert into Irrigation, so the save fails only when it copies
        // the plan, after the rows that come before it have been written.
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON Irrigation "
                                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    }
    const QStringList before = dump(temp.path);
    ScenarioRecords records;
    records.soil = QStringLiteral("Loam");
    records.drainage = QStringLiteral("Pipe 1.5m x 30m");
    records.cropSlots = {{QStringLiteral("Cotton"), QStringLiteral("Furrow 8 events")}, {}, {}};
    for (CopyRule rule : {CopyRule::SaveAs, CopyRule::Save}) {
        const SaveOutcome outcome = save(temp.path, request(kStock, records, rule, kStock, {kStock}));
        EXPECT_FALSE(outcome.saved);
        EXPECT_TRUE(outcome.error.contains(QLatin1String("disk full"))) << outcome.error.toStdString();
        // Under both rules the whole file, including the old row and copies that the save had
        // already deleted, is exactly as it was.
        EXPECT_EQ(dump(temp.path), before);
    }
    // A record in use that is no longer there stops the save just the same.
    records.cropSlots[0] = {QStringLiteral("Sorghum"), {}};
    const SaveOutcome missing = save(temp.path, request(QStringLiteral("New"), records));
    EXPECT_FALSE(missing.saved);
    EXPECT_EQ(missing.error, QStringLiteral("The crop type 'Sorghum' is no longer in the database."));
    EXPECT_EQ(dump(temp.path), before);
}

TEST(SaveScenario, ACopyOfARecordHoldingAValueItsFieldForbidsRefusesTheSaveAndChangesNothing)
{
    // Another program wrote the value after the scenario loaded the record.
    const QString mine = QStringLiteral("My field");
    ScenarioRecords base;
    base.soil = QStringLiteral("Loam");
    // A base crop type with no plan, plus a base soil.
    base.cropSlots = {{QStringLiteral("Cotton"), {}}, {}, {}};
    struct Case
    {
        QString statement;
        QVariantList values;
        ScenarioRecords records;
        QString message;
    };
    // The first case damages a base record; the second damages the stock scenario's private soil
    // copy, and its message gives both the base name and the scenario that owns the copy.
    const QList<Case> cases = {
        // Beyond every whole number: a planting day that no conversion may take.
        {QStringLiteral("UPDATE Crops SET PlantingDate = 1e300 WHERE Name = 'Cotton'"), {}, base,
         QStringLiteral("The crop type \"Cotton\" cannot be saved with the scenario \"My field\": its planting "
                        "day holds 1e+300, where 1 to 365 is allowed.")},
        {QStringLiteral("UPDATE Soils SET Saturation = 2 WHERE Name = ?"),
         {privateName(kStock, QStringLiteral("Sandy Loam"))}, stockScenarioRecords(),
         QStringLiteral("The soil type \"Sandy Loam\" of the saved scenario \"Maricopa cotton\" cannot be saved "
                        "with the scenario \"My field\": its saturation holds 2, where 0.001 to 1 is allowed.")},
    };
    for (const Case& c : cases) {
        test::TempDatabase temp(true);
        {
            Database db(temp.path);
            ASSERT_TRUE(db.exec(c.statement, c.values)) << db.errorText().toStdString();
        }
        const QStringList before = dump(temp.path);
        for (CopyRule rule : {CopyRule::SaveAs, CopyRule::Save}) {
            // The stock scenario is the open one, so the second case's soil is copied from its
            // private copy.
            const SaveOutcome outcome = save(temp.path, request(mine, c.records, rule, kStock));
            EXPECT_FALSE(outcome.saved);
            EXPECT_EQ(outcome.error, c.message);
            // Both rules refuse before writing anything.
            EXPECT_EQ(dump(temp.path), before);
        }
    }
}

namespace {

//! The connection's lock wait replaced by a step of the test: each time the connection would
//! wait for a lock, `release` runs (the other connection ends its transaction) and the
//! connection tries again.
class WaitHook
{
public:
    // Reads the sqlite3 pointer that Qt's SQLite driver holds in its handle and installs onBusy on
    // it with this object as its data. The hook must outlive every use of that connection, since
    // the handler keeps a pointer to it.
    WaitHook(Database& waiter, std::function<void()> release) : m_release(std::move(release))
    {
        const QVariant handle = waiter.connection().driver()->handle();
        sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
        sqlite3_busy_handler(connection, &WaitHook::onBusy, this);
    }
    int waits() const { return m_waits; }

private:
    // SQLite calls this when a lock is taken. Returning 1 makes it try again and 0 makes the call
    // fail as busy; the count that SQLite passes is not used, m_waits is used instead.
    static int onBusy(void* self, int)
    {
        auto* hook = static_cast<WaitHook*>(self);
        if (++hook->m_waits > 1)
            return 0; // released once already: waiting longer would never end
        hook->m_release();
        return 1;
    }
    std::function<void()> m_release;
    // How many times SQLite has reported a lock, including the refused second time.
    int m_waits = 0;
};

} // namespace

TEST(SaveScenario, ASaveWaitsForAnotherConnectionsTransactionAndThenSucceeds)
{
    // Another Fluvo holds the file in a transaction of its own: one that wrote (the write lock)
    // or one that only read. The save waits its turn, and succeeds once the other one commits.
    for (const char* held : {"UPDATE Soils SET Comments = 'busy' WHERE Name = 'Clay'",
                             "SELECT count(*) FROM Soils"}) {
        test::TempDatabase temp(true);
        Database other(temp.path);
        // The transaction stays open after finish(), so the other connection keeps its lock on the
        // file until the hook commits it.
        ASSERT_TRUE(other.exec(QStringLiteral("BEGIN")));
        QSqlQuery hold(other.connection());
        ASSERT_TRUE(hold.exec(QLatin1String(held))) << held;
        hold.finish();

        Database db(temp.path);
        ASSERT_TRUE(db.isOpen());
        // The hook commits the other connection on the first wait, which frees the lock so the
        // save can go on.
        WaitHook hook(db, [&other] { EXPECT_TRUE(other.commit()) << other.errorText().toStdString(); });
        const SaveOutcome outcome = saveScenario(db, request(QStringLiteral("Mine"), stockScenarioRecords()));
        EXPECT_TRUE(outcome.saved) << held << ": " << outcome.error.toStdString();
        // Exactly one wait: the save ran into the lock once and never had to wait again after the
        // commit.
        EXPECT_EQ(hook.waits(), 1) << held;
        EXPECT_EQ(count(findScenario(db, QStringLiteral("Mine"))), 1) << held;
        EXPECT_EQ(current(findSoil(db, QStringLiteral("Clay"))).text("Comments") == QLatin1String("busy"),
                  QLatin1String(held).startsWith(QLatin1String("UPDATE")))
            << "the other connection's write is kept";
    }
}

TEST(SaveScenario, OlderLayoutsAreSavedWithoutTheColumnsTheyLack)
{
    // 39 columns: no profile columns. 29 columns: no fourth slot either, nor its copies.
    test::TempDatabase temp(true);
    // Dropping the three moisture and five salinity profile columns leaves 32 columns.
    for (int i = 0; i < 3; ++i)
        test::dropColumn(temp.path, "InputFiles", QStringLiteral("SoilMC%1XXX").arg(i));
    for (int i = 0; i < 5; ++i)
        test::dropColumn(temp.path, "InputFiles", QStringLiteral("SoilSal%1XXX").arg(i));
    ScenarioRecords records = stockScenarioRecords();
    // A fourth slot, which only layouts with the Crop4XXX and IPlan4XXX columns can store.
    records.cropSlots.push_back({QStringLiteral("Rice"), QStringLiteral("Ponded 20-80 mm")});
    SaveRequest r = request(QStringLiteral("Old 39"), records, CopyRule::SaveAs, kStock);
    r.row.cdDataFile = QStringLiteral("/data/old.cdi");
    ASSERT_TRUE(save(temp.path, r).saved);
    {
        Database db(temp.path);
        const Recordset row = current(findScenario(db, QStringLiteral("Old 39")));
        // 40 columns less the eight profile columns.
        EXPECT_EQ(row.fieldCount(), 32);
        EXPECT_EQ(row.text("Crop4XXX"), QStringLiteral("Rice"));
        EXPECT_EQ(row.text("CDDataFileXXX"), QStringLiteral("/data/old.cdi"));
        EXPECT_EQ(count(findCrop(db, privateName(QStringLiteral("Old 39"), QStringLiteral("Rice")))), 1);
    }
    // Three more columns go, which leaves 29: no CD data file and no fourth slot.
    for (const char* column : {"CDDataFileXXX", "Crop4XXX", "IPlan4XXX"})
        test::dropColumn(temp.path, "InputFiles", QLatin1String(column));
    ASSERT_TRUE(
        save(temp.path, request(QStringLiteral("Old 29"), records, CopyRule::SaveAs, kStock, {})).saved);
    Database db(temp.path);
    EXPECT_EQ(current(findScenario(db, QStringLiteral("Old 29"))).fieldCount(), 29);
    // With no fourth slot column, no Rice copy is made, while the first slot's crop type is still
    // copied.
    EXPECT_EQ(count(findCrop(db, privateName(QStringLiteral("Old 29"), QStringLiteral("Rice")))), 0);
    EXPECT_EQ(count(findCrop(db, privateName(QStringLiteral("Old 29"), QStringLiteral("Cotton")))), 1);
}

TEST(SaveScenario, TheDebugCountIsOfScenariosWithEveryPartOn)
{
    test::TempDatabase temp(true);
    // Only one scenario in the fresh database has every part on.
    EXPECT_EQ(countScenariosWithEveryPartOn(temp.path), 1);
    SaveRequest r = request(QStringLiteral("Dry"), stockScenarioRecords(), CopyRule::SaveAs, kStock);
    r.row.modes.irrigationOff = true;
    ASSERT_TRUE(save(temp.path, r).saved);
    // A scenario saved with irrigation off leaves the count unchanged.
    EXPECT_EQ(countScenariosWithEveryPartOn(temp.path), 1);
    // A file that does not exist gives no count at all rather than zero.
    EXPECT_EQ(countScenariosWithEveryPartOn(temp.dir.filePath(QStringLiteral("none.mdb"))), std::nullopt);
}
