// The Scenarios menu as a user works it: Save As with its name rules and questions, Save, a save
// that fails, opening a saved scenario again, Clear Input Details, Remove Scenario and the hidden
// Debug command, every dialog answered by script.

#include "SelectionCommandsFixture.h"

#include "cd/CD_Data.h"

#include "scenariodb/Queries.h"
#include "scenariodb/RecordNames.h"
#include "scenariodb/SaveScenario.h"
#include "scenariodb/TestDatabase.h"
#include "shell/InputStatusGrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <ostream>

// gtest looks for PrintTo beside the printed type, so it sits in the global namespace like
// QString. With it, failures print QString values as quoted text.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace fluvo::shell::test {
namespace {

using platform::Answer;
using platform::Icon;
using scenariodb::privateName;

// kStock names the stock scenario that open() loads from the test database; the other three
// constants are the exact texts of the prompts and questions.
const QString kStock = QStringLiteral("Maricopa cotton");
const QString kReplaceFile = QStringLiteral("Do you wish to replace the existing file?");
const QString kReplaceScenario = QStringLiteral("Do you wish to replace the existing scenario?");
const QString kNamePrompt = QStringLiteral("Please enter the name for this scenario");

//! What the scenario's objects and run settings hold, to compare one scenario with another.
struct Snapshot
{
    model::Soil soil;
    model::Drainage drainage;
    std::vector<model::CROP> crops;
    std::string climateFile;
    int climateStart = 0;
    int climateFinish = 0;
    model::RunSettingsRecord runSettings;
    // grid holds the text of column 1 for rows 0 to 9 of the status grid.
    QStringList grid;
};

class ScenarioCommandsTest : public SelectionCommandsFixture
{
protected:
    MainWindow& loadAll()
    {
        // loadMain comes from SelectionCommandsFixture. The run commands are added because run()
        // and the Run menu items depend on them.
        MainWindow& w = loadMain();
        installScenarioCommands(w, session);
        installRunCommands(w, session);
        return w;
    }

    InputStatusModel& grid() { return window->statusGrid()->statusModel(); }
    bool enabled(const char* item) { return window->item(QLatin1String(item))->isEnabled(); }
    // The whole database is dumped as text; comparing dumps taken before and after a command shows
    // whether the command wrote anything.
    QStringList dump() { return scenariodb::test::tableDump(databasePath()); }

    void open(const QString& name)
    {
        runWithSelection(QStringLiteral("mnuLoadInputFile"), [&](selection::SelectionWindow& w) {
            w.choose(name);
            // Yes is queued before ok() so the question ok() raises takes it. The window must end
            // unloaded for the open to have finished.
            dialogs.queueAnswer(Answer::Yes);
            w.ok();
            EXPECT_TRUE(w.unloaded()) << name.toStdString();
        });
    }

    //! Save As answered with the entries (nothing: Cancel) and answers given.
    void saveAs(const QList<std::optional<QString>>& entries, const QList<Answer>& answers = {})
    {
        // Entries are taken by the input boxes in order; a nullopt entry acts as Cancel. Answers
        // are taken by the questions in order.
        for (const auto& e : entries)
            dialogs.queueInput(e);
        for (Answer a : answers)
            dialogs.queueAnswer(a);
        window->runCommand(QStringLiteral("mnuCreateInputFile"));
    }

    Snapshot snapshot()
    {
        Snapshot s;
        const state::ScenarioInputs& sc = session.scenario;
        s.soil = sc.ScenarioSoil;
        s.drainage = sc.ScenarioDrainage;
        // The crop slots are numbered from 1, and only the first three are copied.
        for (int slot = 1; slot <= 3; ++slot)
            s.crops.push_back(sc.ScenarioCrops.CROP(slot));
        s.climateFile = sc.ClimateData.FileName();
        s.climateStart = sc.ClimateData.Start();
        s.climateFinish = sc.ClimateData.Finish();
        s.runSettings = session.RunSettings;
        // The inputs' rows (the run settings row is the run settings window's to write).
        for (int r = 0; r < 10; ++r)
            s.grid << grid().text(r, 1);
        return s;
    }

    //! Runs the scenario without the display into the results file "run.drr" (its path is part of
    //! what it holds, so every run writes the same one); the file's bytes.
    QByteArray run()
    {
        session.intDisplayOn = 2;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("run.drr"));
        // The old file is removed first so that a run which writes nothing can't pass on the bytes
        // of an earlier run.
        QFile::remove(path);
        dialogs.queueFileName(path);
        window->runCommand(QStringLiteral("mnuAnalysisRun"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << dialogs.texts().join('\n').toStdString();
        return file.readAll();
    }
};

TEST_F(ScenarioCommandsTest, SaveAsRefusesTheNamesItCannotUseAndAsksAgainWithTheEntry)
{
    loadAll();
    open(kStock);
    const QStringList before = dump();
    struct Case
    {
        QString entry;
        QString refusal; //!< empty: the entry ends Save As without a word
    };
    // The first entry has 21 letters. The third both has an apostrophe and is too long, and gets
    // the length refusal, so length is checked before the apostrophe.
    const QList<Case> cases = {
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("Name should be less than 20 characters")},
        {QStringLiteral("It's mine"), QStringLiteral("Name should not include the apostrophe, ', character")},
        {QStringLiteral("It's far too long for a name"),
         QStringLiteral("Name should be less than 20 characters")},
        {QStringLiteral("    "), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        // A blank or null entry ends Save As after the prompt alone, with no refusal.
        if (c.refusal.isEmpty()) {
            saveAs({c.entry.isNull() ? std::nullopt : std::optional<QString>(c.entry)});
            EXPECT_EQ(dialogs.texts(), QStringList{kNamePrompt});
            continue;
        }
        // A refused entry is followed by Cancel, which gives three dialogs: the prompt, the
        // refusal, and the prompt again with the refused entry as its default.
        saveAs({c.entry, std::nullopt});
        ASSERT_EQ(dialogs.shown().size(), 3) << c.entry.toStdString();
        EXPECT_EQ(dialogs.shown()[1].text, c.refusal);
        EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Save Input Data"));
        EXPECT_EQ(dialogs.shown()[1].icon, Icon::Warning);
        EXPECT_EQ(dialogs.shown()[2].defaultText, c.entry) << "asked again with the refused entry";
    }
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(session.strScenarioName, kStock);

    // Twenty characters are a name; the blanks around it are not part of it. The box's Help says
    // there is no help file, as every Help does, and the box then takes the name.
    dialogs.clear();
    // The first input box presses Help, so shown()[0] is marked as help and the help message
    // follows it.
    dialogs.queueInputHelp();
    // The entry is 21 characters with its blanks and 18 without. It is accepted, so the blanks are
    // trimmed before the length check.
    saveAs({QStringLiteral("  Twenty characters! ")});
    ASSERT_GE(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown()[0].help);
    EXPECT_EQ(dialogs.shown()[1].text,
              "Unable to display Help contents. There is no help associated with this project");
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_EQ(session.strScenarioName, QStringLiteral("Twenty characters!"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fluvo - (Twenty characters!)"));
    scenariodb::Database db(databasePath());
    EXPECT_EQ(scenariodb::findScenario(db, QStringLiteral("Twenty characters!")).recordCount(), 1);
    // Save As gives the scenario its own copy of the soil, named by privateName from the new
    // scenario's name.
    EXPECT_EQ(session.scenario.soilName(), privateName(QStringLiteral("Twenty characters!"), "Sandy Loam"));
}

TEST_F(ScenarioCommandsTest, SaveAsWithNothingSpecifiedWarnsAndWritesNothing)
{
    loadAll();
    session.scenario.setClimateFileName(QDir(dir.path()).filePath(QStringLiteral("Maricopa.cld")));
    const QStringList before = dump();
    window->runCommand(QStringLiteral("mnuCreateInputFile"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("No input data has been specified. Scenario not saved"));
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Warning);
    EXPECT_EQ(dump(), before);
}

TEST_F(ScenarioCommandsTest, SaveAsOverAnExistingNameAsksAndNoAsksForAnotherName)
{
    loadAll();
    open(kStock);
    const QStringList before = dump();
    // Cancel ends it; No asks for another name, offering the one refused.
    saveAs({QStringLiteral("MARICOPA COTTON ")}, {Answer::Cancel});
    EXPECT_EQ(dump(), before);
    dialogs.clear();
    // No brings the prompt back with the refused entry as its default, and "My field" is then
    // taken.
    saveAs({QStringLiteral("MARICOPA COTTON "), QStringLiteral("My field")}, {Answer::No});
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[1].text, kReplaceFile);
    EXPECT_EQ(dialogs.shown()[1].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(dialogs.shown()[2].defaultText, QStringLiteral("MARICOPA COTTON "));
    EXPECT_EQ(session.strScenarioName, QStringLiteral("My field"));

    // The objects carry the new scenario's copies, and the grid shows them.
    const QString mine = QStringLiteral("My field");
    EXPECT_EQ(session.scenario.soilName(), privateName(mine, "Sandy Loam"));
    EXPECT_EQ(session.scenario.planName(1), privateName(mine, "Pre-plant leaching"));
    EXPECT_EQ(grid().text(0, 1), mine);
    EXPECT_EQ(grid().colour(0, 1), StatusColour::Green);
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("My field_Sandy Loam"));
    EXPECT_EQ(grid().text(2, 1), QStringLiteral("My field_Pipe 1.8m x 50m"));
    EXPECT_EQ(grid().text(4, 1), QStringLiteral("My field_Cotton"));
    EXPECT_EQ(grid().text(5, 1), QStringLiteral("My field_Pre-plant leaching"));
    // Row 6 shows "Not Used"; rows 1 to 5 show the copies that carry the new name.
    EXPECT_EQ(grid().text(6, 1), QStringLiteral("Not Used"));
    EXPECT_TRUE(enabled("mnuFileReSave"));
    EXPECT_TRUE(window->statusPanel(1)->text().isEmpty());

    // Yes replaces the row under the name as typed now.
    dialogs.clear();
    // "my FIELD" matches "My field" without regard to case. Yes replaces that row, which now holds
    // the name as typed. The copies keep the name "My field", and the stock Cotton is untouched.
    saveAs({QStringLiteral("my FIELD")}, {Answer::Yes});
    scenariodb::Database db(databasePath());
    const QStringList rows = scenariodb::scenarioRowsNamed(db, mine);
    EXPECT_EQ(rows, QStringList{QStringLiteral("my FIELD")});
    EXPECT_EQ(scenariodb::findCrop(db, privateName(mine, "Cotton")).recordCount(), 1);
    EXPECT_EQ(scenariodb::findCrop(db, privateName(kStock, "Cotton")).recordCount(), 1);
}

TEST_F(ScenarioCommandsTest, SaveAsksToReplaceTheScenarioAndNoSavesUnderAnotherName)
{
    loadAll();
    open(kStock);
    saveAs({QStringLiteral("My field")});
    // The DateSaved column is left out of the dump, so a save that writes the same row again
    // compares as equal.
    const QStringList saved = scenariodb::test::tableDump(databasePath(), {QStringLiteral("DateSaved")});

    // Yes: the row is written again, the copies in use stay as they are.
    dialogs.clear();
    dialogs.queueAnswer(Answer::Yes);
    // Save on a scenario that is already saved asks the replace question first.
    window->runCommand(QStringLiteral("mnuFileReSave"));
    EXPECT_EQ(dialogs.texts(), QStringList{kReplaceScenario});
    EXPECT_EQ(scenariodb::test::tableDump(databasePath(), {QStringLiteral("DateSaved")}), saved);

    // Cancel: nothing. No: Save As, from its start.
    dialogs.clear();
    dialogs.queueAnswer(Answer::Cancel);
    window->runCommand(QStringLiteral("mnuFileReSave"));
    EXPECT_EQ(dialogs.texts(), QStringList{kReplaceScenario});
    dialogs.clear();
    dialogs.queueAnswer(Answer::No);
    dialogs.queueInput(QStringLiteral("Second"));
    // No restarts Save As from its prompt, and the name "Second" is taken.
    window->runCommand(QStringLiteral("mnuFileReSave"));
    EXPECT_EQ(dialogs.texts(), (QStringList{kReplaceScenario, kNamePrompt}));
    EXPECT_EQ(session.strScenarioName, QStringLiteral("Second"));

    // A scenario whose row has gone is saved without a question.
    {
        scenariodb::Database db(databasePath());
        // With the scenario's row deleted, Save has no row to replace and writes without asking.
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM InputFiles WHERE Name = 'Second'")));
    }
    dialogs.clear();
    window->runCommand(QStringLiteral("mnuFileReSave"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    scenariodb::Database db(databasePath());
    EXPECT_EQ(scenariodb::findScenario(db, QStringLiteral("Second")).recordCount(), 1);
}

TEST_F(ScenarioCommandsTest, ASaveOnALockedDatabaseSaysSoAndChangesNothing)
{
    loadAll();
    open(kStock);
    const QStringList before = dump();
    const Snapshot objects = snapshot();
    {
        // Another program is writing to the database, and keeps at it for longer than the save
        // waits (here: not at all).
        const std::chrono::milliseconds wait = scenariodb::Database::lockWait();
        // A wait of zero makes the save fail at once on the lock. The scope guard restores the old
        // wait even if an ASSERT below returns early.
        scenariodb::Database::setLockWait(std::chrono::milliseconds(0));
        const auto restore = qScopeGuard([wait] { scenariodb::Database::setLockWait(wait); });
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(databasePath());
        ASSERT_TRUE(other.open());
        QSqlQuery lock(other);
        // BEGIN IMMEDIATE takes SQLite's write lock, and the UPDATE keeps it held, so the save's
        // writes are refused with "database is locked".
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(lock.exec(QStringLiteral("UPDATE Soils SET Comments = 'busy' WHERE Name = 'Clay'")));
        saveAs({QStringLiteral("Locked")});
        lock.exec(QStringLiteral("ROLLBACK"));
        lock.finish();
        other.close();
    }
    // The connection is removed only after its query and database handles have gone out of scope,
    // because Qt warns when a connection is removed while it is still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    ASSERT_EQ(dialogs.shown().size(), 3) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(dialogs.shown()[2].text.startsWith(
        QLatin1String("The scenario could not be saved; the database is as it was.\ndatabase is locked")))
        << dialogs.shown()[2].text.toStdString();
    EXPECT_EQ(dialogs.shown()[2].icon, Icon::Warning);
    EXPECT_EQ(dump(), before);
    // The scenario is the one it was: no new name anywhere.
    EXPECT_EQ(session.strScenarioName, kStock);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fluvo - (Maricopa cotton)"));
    // The loaded objects keep their stock names, since the failed save renamed nothing.
    EXPECT_EQ(session.scenario.soilName(), objects.soil.Name().c_str());
    EXPECT_EQ(grid().text(1, 1), objects.grid[1]);
}

TEST_F(ScenarioCommandsTest, AScenarioOpenedAgainIsTheOneSavedAndRunsToTheSameResultsFile)
{
    // Open the stock scenario, change its run settings, save it as "My field" and run it; clear,
    // forget the run settings as a new start would, open "My field" and run it again.
    loadAll();
    open(kStock);
    model::RunSettingsRecord& rs = session.RunSettings;
    rs.RunFinishDate = 40543;
    rs.SummaryDayOfYear = 180;
    rs.InitialECeRootzone = 2.5f;
    rs.InitialWaterTableDepth = 1.65f;
    rs.InitialSalinityProfile[1] = 2.25f;
    saveAs({QStringLiteral("My field")});
    const QByteArray first = run();
    const Snapshot saved = snapshot();

    dialogs.queueAnswer(Answer::Yes);
    window->runCommand(QStringLiteral("mnuClearInputData"));
    // The run settings are reset by hand, because Clear is not relied on to do it, so that the
    // reopen must restore them.
    session.RunSettings = model::RunSettingsRecord();
    open(QStringLiteral("My field"));
    const QByteArray second = run();
    const Snapshot opened = snapshot();

    EXPECT_TRUE(opened.soil == saved.soil);
    EXPECT_TRUE(opened.drainage == saved.drainage);
    for (std::size_t i = 0; i < saved.crops.size(); ++i)
        EXPECT_TRUE(opened.crops[i] == saved.crops[i]) << "slot " << i + 1;
    EXPECT_EQ(opened.climateFile, saved.climateFile);
    EXPECT_EQ(opened.climateStart, saved.climateStart);
    EXPECT_EQ(opened.climateFinish, saved.climateFinish);
    EXPECT_TRUE(opened.runSettings == saved.runSettings);
    EXPECT_EQ(opened.grid, saved.grid);
    EXPECT_EQ(session.RunSettings.RunFinishDate, 40543);
    EXPECT_FALSE(first.isEmpty());
    // Both runs write to the same path, so identical inputs must give identical bytes.
    EXPECT_TRUE(first == second) << "the results files differ";
}

TEST_F(ScenarioCommandsTest, ClearInputDetailsEmptiesTheScenarioAndSelectDatabaseThenWorks)
{
    loadAll();
    open(kStock);
    const std::array<float, 5> profile = session.RunSettings.InitialSalinityProfile;
    dialogs.clear();
    // No to the question keeps the scenario and its commands as they were.
    dialogs.queueAnswer(Answer::No);
    window->runCommand(QStringLiteral("mnuClearInputData"));
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Are you sure you wish to proceed (current settings will be lost)?"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Clear Input Data"));
    EXPECT_EQ(session.strScenarioName, kStock);
    EXPECT_TRUE(enabled("mnuAnalysisRun"));

    dialogs.queueAnswer(Answer::Yes);
    window->runCommand(QStringLiteral("mnuClearInputData"));
    const state::ScenarioInputs& sc = session.scenario;
    EXPECT_TRUE(sc.soilName().isEmpty());
    EXPECT_TRUE(sc.drainageScenario().isEmpty());
    EXPECT_TRUE(sc.climateFileName().isEmpty());
    EXPECT_TRUE(sc.cropName(1).isEmpty());
    EXPECT_TRUE(sc.planName(1).isEmpty());
    EXPECT_FALSE(session.RunSettings.RunSettingsSet);
    EXPECT_EQ(session.RunSettings.InitialSalinityProfile, profile) << "the profiles stay";
    EXPECT_TRUE(session.strScenarioName.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fluvo"));
    // After Clear, slots 4 and 5 of intInputStatus stay 1 and all the others are 0.
    EXPECT_EQ(session.intInputStatus, (std::array<int, 7>{0, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(grid().text(0, 1), QString());
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("Not Specified"));
    EXPECT_EQ(grid().text(10, 1), QStringLiteral("Not Specified"));
    for (const char* item : {"mnuFileReSave", "mnuAnalysisRun", "mnuAnalysisSettings",
                             "mnuEditCropSecondCrop", "mnuEditIrrigationFirstCrop"})
        EXPECT_FALSE(enabled(item)) << item;
    for (const char* key : {"Run_Settings", "Analysis_Run", "Crop2", "Irrigation1"})
        EXPECT_FALSE(window->button(QLatin1String(key))->isEnabled()) << key;
    EXPECT_TRUE(enabled("mnuCreateInputFile"));
    EXPECT_TRUE(enabled("mnuEditCropFirstCrop"));

    // Another database may be chosen now.
    const QString other = QDir(dir.path()).filePath(QStringLiteral("other.mdb"));
    // A copy of the test database is a valid database for Select Database to switch to.
    ASSERT_TRUE(QFile::copy(databasePath(), other));
    dialogs.clear();
    dialogs.queueFileName(other);
    window->runCommand(QStringLiteral("mnuSelectDatabase"));
    EXPECT_EQ(session.strDatabasePath, other);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(ScenarioCommandsTest, RemoveScenarioDeletesItsRowAndCopiesOnlyAndTheCropCommandsFollowTheSlots)
{
    loadAll();
    const QStringList stock = dump();
    open(kStock);
    // The name holds double quotes, so removing it must handle quoted text.
    const QString quoted = QStringLiteral("My \"field\"");
    saveAs({quoted});
    ASSERT_EQ(session.strScenarioName, quoted);
    open(kStock);
    window->item(QStringLiteral("mnuEditIrrigationFirstCrop"))->setEnabled(false);
    window->item(QStringLiteral("mnuEditCropThirdCrop"))->setEnabled(true);

    runWithSelection(QStringLiteral("mnuFileDelete"), [&](selection::SelectionWindow& w) {
        w.choose(kStock);
        w.deleteScenario(); // the scenario now loaded
        w.choose(quoted);
        dialogs.queueAnswer(Answer::Yes);
        w.deleteScenario();
        w.edit(); // Cancel
    });
    // Only the quoted scenario's row and its copies are gone; every stock record is as it was.
    EXPECT_EQ(dump(), stock) << "the stock records and scenario as they were";
    EXPECT_TRUE(enabled("mnuEditIrrigationFirstCrop"));
    EXPECT_TRUE(enabled("mnuEditCropSecondCrop"));
    EXPECT_FALSE(enabled("mnuEditCropThirdCrop"));
    EXPECT_FALSE(window->button(QStringLiteral("Crop3"))->isEnabled());
}

TEST_F(ScenarioCommandsTest, TheControlledDrainageVariantSavesTheFourthCropAndTheInputsFile)
{
    // The variant flag is set before loadAll and SetUpCDversion, so the fourth crop command exists
    // when it is used.
    session.pbCDVersion = true;
    loadAll();
    window->SetUpCDversion(true);
    open(kStock);
    runWithSelection(QStringLiteral("mnuEditCropFourthCrop"), [](selection::SelectionWindow& w) {
        w.choose(QStringLiteral("Rice"));
        w.ok();
    });
    ASSERT_EQ(session.scenario.cropName(4), QStringLiteral("Rice"));
    // The days 40179 to 40543 inclusive number 40543 − 40179 + 1 = 365, one row each.
    std::vector<cd::CdInputRow> rows(
        365, cd::CdInputRow{QStringLiteral("OPEN"), QStringLiteral("0"), QStringLiteral("0")});
    ASSERT_TRUE(session.ScenarioCDData->PopulateInputs(40179, 40543, rows));

    // The inputs' file is asked for after the name; cancelled, the row is saved without it.
    const QString cdi = QDir(dir.path()).filePath(QStringLiteral("CD field.cdi"));
    dialogs.clear();
    dialogs.queueFileName(QString());
    saveAs({QStringLiteral("No file")});
    EXPECT_EQ(dialogs.texts(),
              (QStringList{kNamePrompt, QStringLiteral("Error saving Controlled Drainage Input Data"),
                           QStringLiteral("Error saving controlled drainage data")}));
    dialogs.clear();
    dialogs.queueFileName(cdi);
    saveAs({QStringLiteral("CD field")});
    EXPECT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(session.scenario.cropName(4), privateName(QStringLiteral("CD field"), "Rice"));
    {
        scenariodb::Database db(databasePath());
        scenariodb::Recordset row = scenariodb::findScenario(db, QStringLiteral("CD field"));
        row.moveFirst();
        EXPECT_EQ(row.text(QStringLiteral("Crop4XXX")), QStringLiteral("Rice"));
        EXPECT_EQ(row.text(QStringLiteral("CDDataFileXXX")), cdi);
        scenariodb::Recordset other = scenariodb::findScenario(db, QStringLiteral("No file"));
        other.moveFirst();
        EXPECT_TRUE(other.isNull(QStringLiteral("CDDataFileXXX")));
    }
    const model::CROP fourth = session.scenario.ScenarioCrops.CROP(4);

    // Clear drops the variant's inputs with the rest; opening brings both back.
    dialogs.queueAnswer(Answer::Yes);
    window->runCommand(QStringLiteral("mnuClearInputData"));
    // After Clear, the fourth crop slot still exists but has no name, and the variant's inputs are
    // gone.
    EXPECT_TRUE(session.scenario.hasCrop(4));
    EXPECT_TRUE(session.scenario.cropName(4).isEmpty());
    EXPECT_FALSE(session.ScenarioCDData->hasInputs());
    EXPECT_FALSE(enabled("mnuEditCropFourthCrop"));
    EXPECT_TRUE(window->item(QStringLiteral("mnuEditCropFourthCrop"))->isVisible());
    open(QStringLiteral("CD field"));
    EXPECT_TRUE(session.scenario.ScenarioCrops.CROP(4) == fourth);
    EXPECT_TRUE(session.ScenarioCDData->InputsAvailable());
    EXPECT_EQ(session.ScenarioCDData->FileName(), cdi);
    EXPECT_EQ(session.ScenarioCDData->Finish(), 40543);
}

TEST_F(ScenarioCommandsTest, ASaveThatTheDatabaseRefusesLeavesTheSavedInputsFileAsItWas)
{
    // The controlled-drainage variant's scenario is saved with its inputs' file; its inputs
    // change, and a save under its name, by Save As and by Save, is refused by the database.
    session.pbCDVersion = true;
    loadAll();
    window->SetUpCDversion(true);
    open(kStock);
    // Fills every one of the 365 days with the given weir state, so two calls give distinguishable
    // inputs.
    const auto inputs = [this](const char* weir) {
        std::vector<cd::CdInputRow> rows(
            365, cd::CdInputRow{QLatin1String(weir), QStringLiteral("0"), QStringLiteral("0")});
        ASSERT_TRUE(session.ScenarioCDData->PopulateInputs(40179, 40543, rows));
    };
    inputs("OPEN");
    const QString name = QStringLiteral("CD field");
    const QString cdi = QDir(dir.path()).filePath(name + QStringLiteral(".cdi"));
    dialogs.queueFileName(cdi);
    saveAs({name});
    ASSERT_EQ(session.strScenarioName, name);
    const auto fileBytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray saved = fileBytes(cdi);
    ASSERT_FALSE(saved.isEmpty());

    inputs("CLOSED");
    {
        scenariodb::Database db(databasePath());
        // The trigger aborts every insert into InputFiles with 'disk full', so each save fails
        // inside the database.
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON InputFiles "
                                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    }
    const QStringList before = dump();
    for (const char* command : {"mnuCreateInputFile", "mnuFileReSave"}) {
        dialogs.clear();
        if (QLatin1String(command) == QLatin1String("mnuCreateInputFile"))
            dialogs.queueInput(name);
        // The answers are queued in the order the dialogs come: the name (Save As only), then Yes
        // to replace, then the inputs file.
        dialogs.queueAnswer(Answer::Yes); // replace the row
        dialogs.queueFileName(cdi);
        window->runCommand(QLatin1String(command));
        ASSERT_FALSE(dialogs.shown().isEmpty()) << command;
        EXPECT_TRUE(dialogs.shown().last().text.startsWith(
            QLatin1String("The scenario could not be saved; the database is as it was.\ndisk full")))
            << command;
        EXPECT_EQ(dump(), before) << command;
        EXPECT_EQ(fileBytes(cdi), saved) << command << ": the saved scenario's inputs file";
        // Only the .cdi file carries the name, so a failed save leaves no other file beside it.
        EXPECT_EQ(QDir(dir.path()).entryList({name + QLatin1Char('*')}, QDir::Files), QStringList{name + ".cdi"})
            << command << ": nothing is left beside it";
        EXPECT_EQ(session.ScenarioCDData->FileName(), cdi) << command;
    }

    // Once the database takes the row, the file takes the new inputs.
    {
        scenariodb::Database db(databasePath());
        ASSERT_TRUE(db.exec(QStringLiteral("DROP TRIGGER fail")));
    }
    dialogs.clear();
    dialogs.queueAnswer(Answer::Yes);
    dialogs.queueFileName(cdi);
    window->runCommand(QStringLiteral("mnuFileReSave"));
    // Once the trigger is dropped, the save replaces the file, and its first row holds the new
    // state, CLOSED.
    EXPECT_NE(fileBytes(cdi), saved);
    cd::CdInputs written;
    ASSERT_TRUE(cd::readCdInputs(cdi, written));
    EXPECT_EQ(written.rows.front()[0], QStringLiteral("CLOSED"));
}

TEST_F(ScenarioCommandsTest, NoEnabledCommandOfTheScenariosMenuDoesNothing)
{
    loadAll();
    open(kStock);
    int modal = 0;
    platform::ScopedModalHandler handler([&](QDialog& d) {
        ++modal;
        return d.result();
    });
    // These are the File menu's actions; they make up the Scenarios menu.
    const QList<QAction*> items = window->item(QStringLiteral("mnuFile"))->menu()->actions();
    int tried = 0;
    for (QAction* a : items) {
        // Separators and disabled or hidden items are skipped; only what a user could click is
        // tried.
        if (a->isSeparator() || !a->isEnabled() || !a->isVisible())
            continue;
        ++tried;
        dialogs.clear();
        const int before = modal;
        a->trigger(); // every question answered as a user closing it would
        EXPECT_TRUE(window->hasCommandHandler(a->objectName())) << a->objectName().toStdString();
        // Every item tried must have a handler and must either open a modal window or show a
        // message.
        EXPECT_TRUE(modal > before || !dialogs.shown().isEmpty()) << a->objectName().toStdString();
    }
    EXPECT_EQ(tried, 6); // Open, Save, Save As, Remove, Clear, Exit
    // Debug, shown only with "_DEBUG", reads and shows nothing.
    dialogs.clear();
    // Debug is run by name even though it is not in the menu, and it shows no message.
    window->runCommand(QStringLiteral("Debug"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
} // namespace fluvo::shell::test
