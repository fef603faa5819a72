// The record selection's data side without a window: a saved scenario opened through a host that
// records what the main window is asked, what the user is told, and the rules of deleting.

#include "selection/ScenarioLoader.h"
#include "RecordingHost.h"

#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordNames.h"
#include "selection/RecordDeletion.h"
#include "selection/RecordList.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace fluvo::selection::test {
namespace {

using scenariodb::RecordKind;
using Kind = Notice::Kind;

//! A copy of the built database and the stock climate file in a program folder of its own.
class ScenarioLoaderTest : public ::testing::Test
{
protected:
    // Each test works on its own copies in a temporary folder, so the deletes and updates below
    // never reach the built files in FLUVO_BIN_DIR. A failed ASSERT here stops the test before its
    // body runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QDir bin(QStringLiteral(FLUVO_BIN_DIR));
        for (const char* file : {"fluvo.mdb", "Maricopa.cld"})
            ASSERT_TRUE(QFile::copy(bin.filePath(QLatin1String(file)), path(file))) << file;
        // Gives the owner read and write on the copied database, whatever permissions it came
        // with, so the tests' DELETE and UPDATE statements and deleteRecord can change it.
        QFile::setPermissions(path("fluvo.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        session.strDatabasePath = path("fluvo.mdb");
        session.programFolder = dir.path();
        host.flags = &session;
    }
    QString path(const char* file) const { return QDir(dir.path()).filePath(QLatin1String(file)); }
    // Opens a Database on the copy for this one statement and returns exec's result, so a test can
    // ASSERT that its setup change was made before the loader reads the data.
    bool exec(const QString& sql, const QVariantList& values = {})
    {
        scenariodb::Database db(session.strDatabasePath);
        return db.exec(sql, values);
    }
    // Reduces the notices to their kinds so that a whole sequence, order included, is compared in
    // one EXPECT_EQ; names, records and slots are then checked on notices directly.
    std::vector<Kind> told() const
    {
        std::vector<Kind> kinds;
        for (const Notice& n : notices)
            kinds.push_back(n.kind);
        return kinds;
    }

    const QString stock = QStringLiteral("Maricopa cotton");
    QTemporaryDir dir;
    state::Session session;
    Recording<ScenarioHost> host;
    std::vector<Notice> notices;
    // Declared last because members are built in declaration order: session, host and notices must
    // exist before the loader's constructor takes them. The lambda appends each notice the loader
    // reports.
    ScenarioLoader loader{session, host, [this](const Notice& n) { notices.push_back(n); }};
};

TEST_F(ScenarioLoaderTest, TheShippedScenarioFillsTheInputsInTheOrderTheGridShowsThem)
{
    session.scenario.setCropName(2, QStringLiteral("Maize")); // held before: the slot is emptied
    ASSERT_TRUE(loader.databaseReadable());
    ASSERT_TRUE(loader.openScenario(stock));
    // The calls are compared as one whole list, so any added, dropped or reordered request to the
    // main window fails the test; the scenario's name is reported before the final settings call.
    EXPECT_EQ(host.calls, (QStringList{"reset", "update 96 1", "drainage 1", "update 48 1", "update 192 1",
                                       "irrigation 1", "update 0 1", "update 144 1", "remove -1 6",
                                       "remove -1 8", "opened Maricopa cotton", "settings 1 1"}));
    EXPECT_TRUE(notices.empty());
    const state::ScenarioInputs& sc = session.scenario;
    EXPECT_EQ(session.strScenarioName, stock);
    EXPECT_EQ(sc.soilName(), scenariodb::privateName(stock, QStringLiteral("Sandy Loam")));
    EXPECT_EQ(sc.cropName(1), scenariodb::privateName(stock, QStringLiteral("Cotton")));
    EXPECT_TRUE(sc.cropName(2).isEmpty());
    EXPECT_GT(sc.ClimateData.Finish(), sc.ClimateData.Start());
    EXPECT_EQ(session.intInputStatus[6], 1);
}

// The load goes on past inputs it cannot find: each failure gets its own notice, and a closing
// InputsIncomplete notice follows them.
TEST_F(ScenarioLoaderTest, WhatCannotBeLoadedIsToldAndLeavesItsInputIncomplete)
{
    // Removes the scenario's private soil copy from the copied database, so the soil the saved
    // scenario names no longer exists.
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Soils WHERE Name = ?"),
                     {scenariodb::privateName(stock, QStringLiteral("Sandy Loam"))}));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE InputFiles SET Climate = 'D:\\\\gone\\\\Elsewhere.cld'")));
    session.scenario.setSoilName(QStringLiteral("Loam"));
    // openScenario still returns true although two of its inputs failed.
    ASSERT_TRUE(loader.openScenario(stock));
    // The notices come in this order: the missing soil, then the climate file, then the summary.
    EXPECT_EQ(told(),
              (std::vector<Kind>{Kind::MissingRecord, Kind::ClimateFileNotFound, Kind::InputsIncomplete}));
    EXPECT_EQ(notices[0].record, RecordKind::SoilTypes);
    EXPECT_EQ(notices[0].name, scenariodb::privateName(stock, QStringLiteral("Sandy Loam")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("update 96 0")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("update 192 0")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("settings 1 0")));
    // The soil set before the load is cleared, not kept, when the scenario's own soil cannot be
    // read.
    EXPECT_TRUE(session.scenario.soilName().isEmpty()) << "nothing of the soil held before stays";
}

TEST_F(ScenarioLoaderTest, AnUnreadableDatabaseIsToldAndChangesNothing)
{
    // A path where no file was copied, so the readability check fails.
    session.strDatabasePath = path("missing.mdb");
    EXPECT_FALSE(loader.databaseReadable());
    ASSERT_EQ(told(), std::vector<Kind>{Kind::DatabaseUnavailable});
    EXPECT_EQ(notices[0].name, session.strDatabasePath);
    // A failed check asks nothing of the main window.
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(ScenarioLoaderTest, EmptySlotsAreFilledFromTheLaterOnes)
{
    session.scenario.setCropName(2, QStringLiteral("Maize"));
    session.scenario.setCropName(3, QStringLiteral("Cotton"));
    // With slot 1 empty, each later crop moves up one slot: Maize from 2 to 1, then Cotton from 3
    // to 2, leaving slot 3 empty.
    loader.compactCrops(1);
    EXPECT_EQ(session.scenario.cropName(1), QStringLiteral("Maize"));
    EXPECT_EQ(session.scenario.cropName(2), QStringLiteral("Cotton"));
    EXPECT_TRUE(session.scenario.cropName(3).isEmpty());
    // Each move makes one host call and one CropMoved notice, in slot order.
    EXPECT_EQ(host.calls, (QStringList{"remove 6 4", "remove 8 6"}));
    ASSERT_EQ(told(), (std::vector<Kind>{Kind::CropMoved, Kind::CropMoved}));
    EXPECT_EQ(std::make_pair(notices[0].from, notices[0].to), std::make_pair(2, 1));
    EXPECT_EQ(std::make_pair(notices[1].from, notices[1].to), std::make_pair(3, 2));
}

TEST_F(ScenarioLoaderTest, DeletionRules)
{
    // Before the question: a private copy goes only with its saved scenario.
    EXPECT_EQ(copyRefusal(scenariodb::privateName(stock, QStringLiteral("Cotton"))),
              DeletionRefusal::PartOfSavedScenario);
    // A shared record, one without a scenario's private name, meets no refusal at this stage.
    EXPECT_EQ(copyRefusal(QStringLiteral("Cotton")), DeletionRefusal::None);

    // After it: what another slot holds stays, whatever its case and outer blanks.
    state::ScenarioInputs& sc = session.scenario;
    sc.setCropName(1, QStringLiteral("Maize"));
    sc.setCropName(2, QStringLiteral("Cotton"));
    sc.setPlanName(2, QStringLiteral("Furrow 8 events"));
    // Slot 1 is the slot being chosen for, so the Maize it holds does not block deleting Maize.
    session.intCropNumber = 1;
    const struct
    {
        RecordKind kind;
        const char* name;
        DeletionRefusal refusal;
    } cases[] = {
        {RecordKind::CropTypes, " cotton ", DeletionRefusal::CropInAnotherSlot},
        {RecordKind::CropTypes, "Maize", DeletionRefusal::None}, // the slot being chosen for
        {RecordKind::IrrigationPlans, "FURROW 8 EVENTS", DeletionRefusal::PlanInAnotherSlot},
        {RecordKind::SoilTypes, "Cotton", DeletionRefusal::None},
    };
    // The cases show that matching ignores case and outer blanks (" cotton ", "FURROW 8 EVENTS"),
    // and that it goes by kind: a soil named Cotton is not refused, because only a crop slot holds
    // Cotton.
    for (const auto& c : cases)
        EXPECT_EQ(usageRefusal(session, c.kind, QLatin1String(c.name)), c.refusal) << c.name;

    // A deleted record leaves the object that named it, and only that one.
    sc.setSoilName(QStringLiteral("loam "));
    // Receives deleteRecord's message, which is printed if the ASSERT fails.
    QString error;
    ASSERT_TRUE(
        deleteRecord(session, RecordKind::SoilTypes, QStringLiteral("Sand"), loader.currentCrop(), &error))
        << error.toStdString();
    // Deleting Sand leaves the soil held as "loam " untouched.
    EXPECT_EQ(sc.soilName(), QStringLiteral("loam "));
    ASSERT_TRUE(
        deleteRecord(session, RecordKind::SoilTypes, QStringLiteral("Loam"), loader.currentCrop(), &error));
    // Deleting Loam clears the soil held as "loam ", despite the different case and the trailing
    // blank.
    EXPECT_TRUE(sc.soilName().isEmpty());
    // The saved scenario's private soil copy cannot be deleted on its own.
    EXPECT_FALSE(deleteRecord(session, RecordKind::SoilTypes,
                              scenariodb::privateName(stock, QStringLiteral("Sandy Loam")),
                              loader.currentCrop(), &error));

    // The open saved scenario stays; another goes with its copies.
    session.strScenarioName = QStringLiteral(" maricopa COTTON ");
    // The open scenario is matched ignoring case and outer blanks, so it is refused.
    EXPECT_EQ(scenarioRefusal(session, stock), DeletionRefusal::ScenarioInUse);
    session.strScenarioName.clear();
    EXPECT_EQ(scenarioRefusal(session, stock), DeletionRefusal::None);
    ASSERT_TRUE(deleteScenario(session, stock, &error)) << error.toStdString();
    scenariodb::Database db(session.strDatabasePath);
    EXPECT_EQ(scenariodb::findScenario(db, stock).recordCount(), 0);
    EXPECT_EQ(scenariodb::findRecord(db, RecordKind::CropTypes,
                                     scenariodb::privateName(stock, QStringLiteral("Cotton")))
                  .recordCount(),
              0);
}

TEST_F(ScenarioLoaderTest, AChoiceIsTakenInAndShownInTheGridOfItsSlot)
{
    session.intCropNumber = 1;
    // The grid numbers come from kindNumber, so the expected calls follow the kinds rather than
    // fixed values.
    const QString soil = QString::number(scenariodb::kindNumber(RecordKind::SoilTypes));
    const QString crop = QString::number(scenariodb::kindNumber(RecordKind::CropTypes));
    loader.takeChoice(RecordKind::SoilTypes, QStringLiteral("Loam"), false);
    loader.takeChoice(RecordKind::SoilTypes, QStringLiteral("No such soil"), false);
    // An empty name makes no host call and gives no notice.
    loader.takeChoice(RecordKind::CropTypes, QString(), false); // nothing chosen: nothing taken
    loader.takeChoice(RecordKind::CropTypes, QStringLiteral("Cotton"), false);
    EXPECT_EQ(host.calls,
              (QStringList{"update " + soil + " 1", "update " + soil + " 0", "update " + crop + " 1"}));
    EXPECT_EQ(session.scenario.soilName(), QStringLiteral("Loam"));
    EXPECT_EQ(session.scenario.cropName(1), QStringLiteral("Cotton"));
    EXPECT_EQ(told(), std::vector<Kind>{Kind::MissingRecord});

    // A plan chosen on the way from a crop type is neither checked nor shown; slot 4 has no rows.
    host.calls.clear();
    // The true argument marks a plan picked while choosing a crop type: it is stored in the
    // current slot but makes no host call.
    loader.takeChoice(RecordKind::IrrigationPlans, QStringLiteral("Furrow 8 events"), true);
    EXPECT_EQ(session.scenario.planName(1), QStringLiteral("Furrow 8 events"));
    session.intCropNumber = 4;
    loader.setCurrentSlot(4);
    // In slot 4 the choice is taken without any host call.
    loader.takeChoice(RecordKind::CropTypes, QStringLiteral("Cotton"), false);
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(QLatin1Char(',')).toStdString();
}

TEST_F(ScenarioLoaderTest, ClearingASlotLeavesItEmptyAndTheCurrentCropOfNoSlot)
{
    session.scenario.setCropName(2, QStringLiteral("Maize"));
    session.intCropNumber = 2;
    loader.setCurrentSlot(2);
    // Empties slot 2, the current slot.
    loader.clearSlot(2);
    EXPECT_TRUE(session.scenario.cropName(2).isEmpty());
    // After clearSlot, currentCrop is no longer slot 2's crop, so renaming it leaves slot 2 empty.
    loader.currentCrop().setName("Cotton"); // the detached crop, not slot 2's
    EXPECT_TRUE(session.scenario.cropName(2).isEmpty());
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(ScenarioLoaderTest, PrivateCopiesAreListedOnlyForTheScenarioThatHoldsThem)
{
    const QString copy = scenariodb::privateName(stock, QStringLiteral("Cotton"));
    const QString other = scenariodb::privateName(QStringLiteral("Other"), QStringLiteral("Cotton"));
    const struct
    {
        QString stored, current, scenario;
        bool listed;
    } cases[] = {
        {QStringLiteral("Cotton"), QString(), QString(), true}, // a shared record
        {copy, QString(), stock, false},                        // the scenario's, but not held
        {copy, copy, QString(), true},                          // held as stored
        {copy, copy.trimmed(), stock, true},                    // held trimmed
        {other, other.trimmed(), stock, false},                 // another scenario's
    };
    // From the cases: a shared name is always listed. A private copy is listed only while it is
    // held, as stored or trimmed, and then only if no scenario is given or it is the given
    // scenario's own copy.
    for (const auto& c : cases)
        EXPECT_EQ(listedName(c.stored, c.current, c.scenario), c.listed) << c.stored.toStdString();

    session.strScenarioName = stock;
    // Asked for crop types with the private copy held, the listing returns the trimmed name to
    // choose in toChoose and the stored form in padded.
    const RecordListing listing = readRecordList(session, RecordKind::CropTypes, {}, copy, {});
    ASSERT_FALSE(listing.rows.empty());
    EXPECT_EQ(listing.toChoose, copy.trimmed());
    EXPECT_EQ(listing.padded, copy);
    bool shared = false;
    for (const ListedRow& row : listing.rows) {
        EXPECT_TRUE(!scenariodb::isPrivateName(row.stored) || row.stored == copy) << row.stored.toStdString();
        EXPECT_EQ(row.name, row.stored.trimmed());
        EXPECT_EQ(row.icon, RowIcon::Crop);
        // Each row has one cell fewer than there are columns.
        EXPECT_EQ(row.cells.size() + 1, static_cast<qsizetype>(listing.columns.size()));
        shared = shared || row.name == QStringLiteral("Cotton");
    }
    // The shared Cotton record is listed beside the private copy.
    EXPECT_TRUE(shared);
}

TEST_F(ScenarioLoaderTest, NewNamesAreRefusedInTheWordsOfTheirKind)
{
    using scenariodb::NameProblem;
    for (RecordKind kind : {RecordKind::CropTypes, RecordKind::SoilTypes, RecordKind::IrrigationPlans}) {
        EXPECT_EQ(nameRefusal(kind, NameProblem::TooLong), scenariodb::kindtext::nameTooLong(kind));
        EXPECT_EQ(nameRefusal(kind, NameProblem::Apostrophe), scenariodb::kindtext::nameApostrophe(kind));
        EXPECT_EQ(nameRefusal(kind, NameProblem::Duplicate), scenariodb::kindtext::nameInUse(kind));
        // NameProblem::None maps to 0, meaning no message; each problem maps to the message of its
        // own kind.
        EXPECT_EQ(nameRefusal(kind, NameProblem::None), 0);
    }
}

TEST_F(ScenarioLoaderTest, CropDevelopmentNumbersStayInTheirRanges)
{
    // Writes values outside their ranges straight into the database, past any checks on input.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE Crops SET PlantingDepthXXX = 7, MaxCoverXXX = -3, "
                                    "HarvestDate = 1000 WHERE Name = 'Maize'")));
    const auto maize = readCropDevelopment(session, QStringLiteral("Maize"));
    ASSERT_TRUE(maize.has_value());
    EXPECT_EQ((*maize)[0], 100); // 7 m of planting depth: at most 100 cm
    // A HarvestDate of 1000 comes back as 731, so the value is limited from above.
    EXPECT_EQ((*maize)[7], 731);
    // A negative MaxCover comes back as 0.
    EXPECT_EQ((*maize)[8], 0);
    // An unknown crop yields no value at all, not zeros.
    EXPECT_FALSE(readCropDevelopment(session, QStringLiteral("No such crop")).has_value());
}

} // namespace
} // namespace fluvo::selection::test
