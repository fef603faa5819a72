// The main window's selection commands. Open Scenario: the shipped saved scenario fills every
// scenario object from its private copies, sets every input flag and enables Run. Remove Scenario
// deletes a saved scenario with its copies unless it is open. View Cropping Sequence opens one
// view beside the main window.

#include "SelectionCommandsFixture.h"

#include "editors/CroppingSequence.h"
#include "results/Results.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordNames.h"
#include "shell/InputStatusGrid.h"
#include "shell/commands/Commands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace fluvo::shell::test {
namespace {

using selection::SelectionWindow;

class OpenScenarioTest : public SelectionCommandsFixture
{
protected:
    // Looks up a main window menu item by its object name, such as "mnuAnalysisRun", and reports
    // whether it is currently enabled.
    bool enabled(const char* item) { return window->item(QLatin1String(item))->isEnabled(); }
    // The model behind the main window's input status grid; the tests read its text and colour by
    // (row, column).
    shell::InputStatusModel& grid() { return window->statusGrid()->statusModel(); }

    // Opens the saved scenario "Maricopa cotton" through Open Scenario. With confirm the Yes
    // answer lets the load go ahead and the selection window unloads itself. With No the window
    // stays open with the choice kept, so the button labelled Cancel must be pressed to close it;
    // otherwise the modal run would not return.
    void openStock(bool confirm = true)
    {
        runWithSelection(QStringLiteral("mnuLoadInputFile"), [&](SelectionWindow& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Load Scenario"));
            EXPECT_EQ(w.okButton()->text(), QStringLiteral("&Load Data"));
            // Load Data stays disabled until a row is chosen, so choose() must come before ok().
            EXPECT_FALSE(w.okButton()->isEnabled()) << "waits for a choice";
            EXPECT_TRUE(w.defineNewButton()->isHidden());
            EXPECT_TRUE(w.deleteButton()->isHidden());
            EXPECT_EQ(w.editButton()->text(), QStringLiteral("&Cancel"));
            w.choose(QStringLiteral("Maricopa cotton"));
            // The answer is queued before ok() because the confirmation question is asked from
            // inside ok(), and no other answer could be given once it is showing.
            dialogs.queueAnswer(confirm ? platform::Answer::Yes : platform::Answer::No);
            w.ok();
            EXPECT_EQ(w.unloaded(), confirm);
            if (!confirm) {
                EXPECT_EQ(w.chosenName(), QStringLiteral("Maricopa cotton"));
                w.edit(); // Cancel
            }
        });
    }
};

TEST_F(OpenScenarioTest, ShippedScenarioFillsEveryObjectAndEnablesRun)
{
    loadMain();
    openStock();
    const state::ScenarioInputs& sc = session.scenario;
    // Private copies are stored under five leading spaces, the scenario name and an underscore,
    // followed by the record's own name.
    const QString prefix = QStringLiteral("     Maricopa cotton_");
    EXPECT_EQ(session.strScenarioName, QStringLiteral("Maricopa cotton"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fluvo - (Maricopa cotton)"));
    EXPECT_EQ(sc.soilName(), prefix + QStringLiteral("Sandy Loam"));
    // 0.245 is the field capacity held by the scenario's own soil copy.
    EXPECT_FLOAT_EQ(sc.ScenarioSoil.FieldCapacity(), 0.245f);
    EXPECT_EQ(sc.drainageScenario(), prefix + QStringLiteral("Pipe 1.8m x 50m"));
    EXPECT_FLOAT_EQ(sc.ScenarioDrainage.Depth(), 1.8f);
    EXPECT_EQ(sc.ScenarioDrainage.Spacing(), 50);
    EXPECT_EQ(sc.cropName(1), prefix + QStringLiteral("Cotton"));
    EXPECT_EQ(sc.ScenarioCrops.CROP(1).HarvestDuration(), 195);
    EXPECT_EQ(sc.planName(1), prefix + QStringLiteral("Pre-plant leaching"));
    EXPECT_EQ(sc.ScenarioCrops.CROP(1).IrrigationPlan().CropName(), "Cotton");
    EXPECT_GT(sc.ScenarioCrops.CROP(1).IrrigationPlan().NumberOfPeriods(), 0);
    EXPECT_TRUE(sc.cropName(2).isEmpty());
    EXPECT_TRUE(sc.cropName(3).isEmpty());
    EXPECT_GT(sc.ClimateData.Finish(), sc.ClimateData.Start());
    EXPECT_TRUE(session.RunSettings.RunSettingsSet);
    EXPECT_EQ(session.RunSettings.RunStartDate, 40179);
    EXPECT_EQ(session.RunSettings.RunFinishDate, 42004);
    EXPECT_FLOAT_EQ(session.RunSettings.InitialMoistureProfile[0], 0.245f);
    EXPECT_FLOAT_EQ(session.RunSettings.InitialSalinityProfile[4], 4.0f);

    // Seven input status entries; 1 marks an input as complete, and Run is enabled only when every
    // entry is 1.
    EXPECT_EQ(session.intInputStatus, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(enabled("mnuAnalysisRun"));
    EXPECT_TRUE(window->button(QStringLiteral("Analysis_Run"))->isEnabled());
    EXPECT_TRUE(enabled("mnuFileReSave"));
    // Row 0 of the grid turns green once its input is complete.
    EXPECT_EQ(grid().colour(0, 0), shell::StatusColour::Green);
    EXPECT_EQ(grid().text(10, 1), QStringLiteral("01/Jan/2010 - 31/Dec/2014"));
    // Crop commands follow the filled slot 1.
    EXPECT_TRUE(enabled("mnuEditCropSecondCrop"));
    EXPECT_FALSE(enabled("mnuEditCropThirdCrop"));
    EXPECT_TRUE(enabled("mnuEditIrrigationFirstCrop"));
    EXPECT_FALSE(enabled("mnuEditIrrigationSecondCrop"));
    // The only message box is the confirmation question, which used the one answer that was
    // queued.
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.shown().size(), 1) << "only the question";
}

TEST_F(OpenScenarioTest, TheShippedScenarioRunsToASavedResultsFile)
{
    // The whole road of a new user: open the stock scenario, run it without the display, save.
    loadMain();
    shell::installRunCommands(*window, session);
    openStock();
    // Must be set before the run command. The run then saves to the file name queued next, which
    // answers the save dialog.
    session.intDisplayOn = 2;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("maricopa.drr"));
    dialogs.queueFileName(path);
    window->runCommand(QStringLiteral("mnuAnalysisRun"));
    // On failure, the message lists every dialog text shown, so the cause of the failure is
    // visible.
    ASSERT_TRUE(QFile::exists(path)) << dialogs.texts().join('\n').toStdString();
    EXPECT_FALSE(session.bRunError);

    results::Results loaded;
    loaded.setFileName(QStringLiteral("maricopa.drr"));
    loaded.setFilePath(path);
    ASSERT_TRUE(loaded.LoadResultsFile({false, false, false}));
    // The saved file has one row for each day number from start to finish inclusive: 42004 - 40179
    // + 1 = 1826 rows.
    EXPECT_EQ(loaded.rows(), session.RunSettings.RunFinishDate - session.RunSettings.RunStartDate + 1);
    // Column 1 of the first row holds the run's start day number.
    EXPECT_EQ(loaded.value(1, 1), static_cast<float>(session.RunSettings.RunStartDate));
}

TEST_F(OpenScenarioTest, TheOpenedScenariosCopiesAreListedAndLoadedByTheirStoredName)
{
    loadMain();
    openStock();
    // An ordinary soil type now holds the copy's values, so the copy's own row must be the one read.
    {
        // The database handle is scoped so it goes out of scope before the soil command opens the
        // same file.
        scenariodb::Database db(databasePath());
        ASSERT_TRUE(
            db.exec(QStringLiteral("UPDATE Soils SET FieldCapacity = 0.3 WHERE Name = 'Sandy Loam'")));
    }
    runWithSelection(QStringLiteral("mnuEditSoil"), [&](SelectionWindow& w) {
        // The window lists the copy with its leading spaces trimmed, but keeps the stored name
        // with the spaces for lookup.
        EXPECT_EQ(w.chosenName(), QStringLiteral("Maricopa cotton_Sandy Loam"));
        EXPECT_EQ(w.chosenStoredName(), QStringLiteral("     Maricopa cotton_Sandy Loam"));
        w.ok();
    });
    // 0.245 rather than the 0.3 just written shows that the copy's row, found by its stored name,
    // was the one read.
    EXPECT_FLOAT_EQ(session.scenario.ScenarioSoil.FieldCapacity(), 0.245f);
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("Maricopa cotton_Sandy Loam"));
}

TEST_F(OpenScenarioTest, SlotsTheScenarioLeavesEmptyShowNoCropWhateverTheyHeldBefore)
{
    loadMain();
    // Slots 1 and 2 are pre-filled so the test can show that opening a scenario clears them rather
    // than keeping the old names.
    session.scenario.setCropName(1, QStringLiteral("Wheat"));
    session.scenario.setCropName(2, QStringLiteral("Maize"));
    openStock();
    EXPECT_TRUE(session.scenario.cropName(2).isEmpty());
    // Grid rows 6 and 7 belong to the second crop and its plan; an empty slot reads "Not Used".
    EXPECT_EQ(grid().text(6, 1), QStringLiteral("Not Used"));
    EXPECT_EQ(grid().text(7, 1), QStringLiteral("Not Used"));
    // Empty later slots do not leave the crop entry incomplete.
    EXPECT_EQ(session.intInputStatus[4], 1);
    EXPECT_TRUE(enabled("mnuAnalysisRun"));
}

TEST_F(OpenScenarioTest, EmptyFirstSlotIsFilledFromTheLaterOnesAndADateConflictKeepsRunOff)
{
    // "Two crops": the stock scenario with slot 1 empty, Cotton in slot 2 and, in slot 3, a cotton
    // harvested after 100 days, too early for its plan.
    {
        using namespace scenariodb;
        Database db(databasePath());
        const QString stock = QStringLiteral("Maricopa cotton");
        const QString mine = QStringLiteral("Two crops");
        const QString plan = QStringLiteral("Pre-plant leaching");
        // Starts from a full copy of the stock scenario row, which is then edited into the
        // two-crop layout.
        ASSERT_TRUE(copyRecordAs(db, RecordKind::SavedScenarios, stock, mine));
        // The placeholders are bound in order: IPlan2, IPlan3, then the scenario name.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE InputFiles SET Crop1 = '', IPlan1 = '', Crop2 = 'Cotton', "
                                           "IPlan2 = ?, Crop3 = 'Short cotton', IPlan3 = ? WHERE Name = ?"),
                            {plan, plan, mine}));
        // Each private copy the new scenario refers to must exist under privateName(mine, record),
        // or opening would report it as deleted.
        ASSERT_TRUE(copyRecordAs(db, RecordKind::SoilTypes, privateName(stock, QStringLiteral("Sandy Loam")),
                                 privateName(mine, QStringLiteral("Sandy Loam"))));
        ASSERT_TRUE(copyRecordAs(db, RecordKind::DrainageScenarios,
                                 privateName(stock, QStringLiteral("Pipe 1.8m x 50m")),
                                 privateName(mine, QStringLiteral("Pipe 1.8m x 50m"))));
        // Both crop copies are made from the stock Cotton copy, so they differ only in the harvest
        // day changed next.
        for (const char* crop : {"Cotton", "Short cotton"})
            ASSERT_TRUE(copyRecordAs(db, RecordKind::CropTypes, privateName(stock, QStringLiteral("Cotton")),
                                     privateName(mine, QLatin1String(crop))));
        // A harvest after 100 days is too early for the plan's dates, which produces the date
        // conflict.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Crops SET HarvestDate = 100 WHERE Name = ?"),
                            {privateName(mine, QStringLiteral("Short cotton"))}));
        ASSERT_TRUE(copyRecordAs(db, RecordKind::IrrigationPlans, privateName(stock, plan),
                                 privateName(mine, plan), QStringLiteral("Cotton")));
        // Relabels the plan rows just copied to Short cotton. The same copy is then made again, so
        // rows for Cotton also exist under the same plan name.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Irrigation SET CropXXX = 'Short cotton' WHERE Name = ?"),
                            {privateName(mine, plan)}));
        ASSERT_TRUE(copyRecordAs(db, RecordKind::IrrigationPlans, privateName(stock, plan),
                                 privateName(mine, plan), QStringLiteral("Cotton")));
    }
    loadMain();
    runWithSelection(QStringLiteral("mnuLoadInputFile"), [&](SelectionWindow& w) {
        w.choose(QStringLiteral("Two crops"));
        dialogs.queueAnswer(platform::Answer::Yes);
        w.ok();
    });
    const state::ScenarioInputs& sc = session.scenario;
    // Slot 1 was empty, so slot 2 moves up to slot 1 and slot 3 moves up to slot 2, leaving slot 3
    // empty.
    EXPECT_EQ(sc.cropName(1).trimmed(), QStringLiteral("Two crops_Cotton"));
    EXPECT_EQ(sc.cropName(2).trimmed(), QStringLiteral("Two crops_Short cotton"));
    EXPECT_TRUE(sc.cropName(3).isEmpty());
    EXPECT_EQ(sc.planName(2).trimmed(), QStringLiteral("Two crops_Pre-plant leaching"));
    // Entry 4 stays 0 because of the date conflict, and that alone keeps Run disabled.
    EXPECT_EQ(session.intInputStatus, (std::array<int, 7>{1, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(grid().text(4, 1), QStringLiteral("Two crops_Cotton"));
    EXPECT_EQ(grid().text(6, 1), QStringLiteral("Two crops_Short cotton"));
    // The conflicting crop's row is shown in red.
    EXPECT_EQ(grid().colour(6, 1), shell::StatusColour::Red);
    EXPECT_EQ(grid().text(8, 1), QStringLiteral("Not Used"));
    EXPECT_FALSE(enabled("mnuAnalysisRun"));
    // The third crop command is enabled because slot 2 is now filled. The third irrigation command
    // stays disabled because slot 3 is empty.
    EXPECT_TRUE(enabled("mnuEditCropThirdCrop"));
    EXPECT_TRUE(enabled("mnuEditIrrigationSecondCrop"));
    EXPECT_FALSE(enabled("mnuEditIrrigationThirdCrop"));
    const QStringList texts = dialogs.texts();
    // Five messages in order: the question, the date conflict, the two slot moves, and the notice
    // that inputs are incomplete.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_TRUE(texts[1].startsWith(
        QLatin1String("Due to changes in the crop record data, the dates of the irrigation")));
    EXPECT_EQ(texts[2], QStringLiteral("The second crop has been updated to become the first crop"));
    EXPECT_EQ(texts[3], QStringLiteral("The third crop has been updated to become the second crop"));
    EXPECT_EQ(texts[4],
              QStringLiteral(
                  "The input information will need to be completed before a model run can be undertaken"));
}

TEST_F(OpenScenarioTest, ClimateFileMovedFromItsStoredPathIsFoundInTheProgramFolder)
{
    {
        scenariodb::Database db(databasePath());
        // The stored climate path points to a folder that does not exist. Opening then falls back
        // to Maricopa.cld, which the fixture copied into the program folder.
        ASSERT_TRUE(
            db.exec(QStringLiteral("UPDATE InputFiles SET Climate = ? WHERE Name = 'Maricopa cotton'"),
                    {QStringLiteral("D:\\old place\\Maricopa.cld")}));
    }
    loadMain();
    openStock();
    EXPECT_EQ(session.intInputStatus[2], 1);
    EXPECT_GT(session.scenario.ClimateData.Finish(), session.scenario.ClimateData.Start());
    EXPECT_TRUE(enabled("mnuAnalysisRun"));
    // The fallback is silent: the question is the only message.
    EXPECT_EQ(dialogs.shown().size(), 1) << "only the question";
}

// A plan's period finish days stored as "00501" (five characters): the text is refused and the
// user is told, not left with a plan that silently kept another text.
TEST_F(OpenScenarioTest, APeriodTextOfWrongLengthIsRefusedWithItsMessage)
{
    {
        scenariodb::Database db(databasePath());
        // "00501" has five characters, which is not a multiple of three, so the period text cannot
        // be split into three-character days.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Irrigation SET DatesXXX = '00501' WHERE Name = ?"),
                            {scenariodb::privateName(QStringLiteral("Maricopa cotton"),
                                                     QStringLiteral("Pre-plant leaching"))}));
    }
    loadMain();
    openStock();
    const QList<platform::ScriptedDialogs::Shown> shown = dialogs.shown();
    const auto message =
        std::find_if(shown.begin(), shown.end(), [](const platform::ScriptedDialogs::Shown& m) {
            return m.text == QStringLiteral("Length of string is not a multiple of 3!");
        });
    ASSERT_NE(message, shown.end()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(message->title, QStringLiteral("Fluvo"));
    EXPECT_EQ(message->buttons, platform::Buttons::Ok);
    // The refused text must not have been stored in the plan.
    EXPECT_NE(session.scenario.ScenarioCrops.CROP(1).IrrigationPlan().TabScheduleDates(), "00501");
}

TEST_F(OpenScenarioTest, AStoredValueOutOfItsRangeRefusesItsRecordAndTheProgramGoesOn)
{
    // A planting day of 70000 and a harvest day of -99999 (no 16-bit field holds them), a soil
    // saturation of 1e300 (beyond single precision) and a run start beyond the calendar, each in a
    // copy of the stock scenario: once an exception out of Open Scenario that ended the program.
    const struct
    {
        // Each case names the table and column to corrupt, the value to write, the record whose
        // private copy is changed, and the word the error message must contain.
        const char* table;
        const char* column;
        const char* value;
        // A null record means the scenario's own row is changed, keyed by the bare scenario name.
        const char* record;
        const char* field;
        // Index into intInputStatus that must read 0 after the open.
        int status; // the input status entry left incomplete
    } cases[] = {
        {"Crops", "PlantingDate", "70000", "Cotton", "planting day", 3},
        {"Crops", "HarvestDate", "-99999", "Cotton", "harvest day", 3},
        {"Soils", "Saturation", "1e300", "Sandy Loam", "saturation", 0},
        {"InputFiles", "StartXXX", "1e10", nullptr, "run start date", 6},
    };
    loadMain();
    const QDir bin(QStringLiteral(FLUVO_BIN_DIR));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        {
            // Each case starts from a fresh copy of the built database, so an earlier case's bad
            // value cannot affect a later one.
            QFile::remove(databasePath());
            ASSERT_TRUE(QFile::copy(bin.filePath(QStringLiteral("fluvo.mdb")), databasePath()));
            // The copy is made writable by its owner so the update that follows can succeed.
            QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
            scenariodb::Database db(databasePath());
            const QString key =
                c.record ? scenariodb::privateName(QStringLiteral("Maricopa cotton"), QLatin1String(c.record))
                         : QStringLiteral("Maricopa cotton");
            ASSERT_TRUE(
                db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE Name = ?")
                            .arg(QLatin1String(c.table), QLatin1String(c.column), QLatin1String(c.value)),
                        {key}));
        }
        // Cleared so the texts searched below come from this case's open only.
        dialogs.clear();
        openStock();
        const QStringList texts = dialogs.texts();
        const auto named = std::find_if(texts.begin(), texts.end(), [&c](const QString& t) {
            return t.contains(QLatin1String(c.field)) && t.contains(QStringLiteral("cannot be loaded"));
        });
        ASSERT_NE(named, texts.end()) << texts.join(QLatin1Char('|')).toStdString();
        if (c.record) {
            // Where a copy was corrupted, the message must also name that record.
            EXPECT_TRUE(named->contains(QLatin1String(c.record))) << named->toStdString();
        }
        EXPECT_EQ(session.intInputStatus[static_cast<size_t>(c.status)], 0);
        EXPECT_FALSE(enabled("mnuAnalysisRun"));
        // The open still completes under the scenario name; only the bad record is refused.
        EXPECT_EQ(session.strScenarioName, QStringLiteral("Maricopa cotton"));
    }
}

TEST_F(OpenScenarioTest, AnsweringNoChangesNothing)
{
    loadMain();
    // Answers No to the question, then cancels the selection window.
    openStock(false);
    EXPECT_TRUE(session.strScenarioName.isEmpty());
    EXPECT_TRUE(session.scenario.soilName().isEmpty());
    EXPECT_FALSE(enabled("mnuAnalysisRun"));
    EXPECT_FALSE(enabled("mnuEditCropSecondCrop"));
    EXPECT_FALSE(enabled("mnuEditIrrigationFirstCrop"));
}

TEST_F(OpenScenarioTest, MissingCopyAndClimateFileLeaveTheirInputsIncomplete)
{
    loadMain();
    {
        scenariodb::Database db(databasePath());
        // Deletes the scenario's private soil copy while the scenario row still refers to it.
        ASSERT_TRUE(
            db.exec(QStringLiteral("DELETE FROM Soils WHERE Name = '     Maricopa cotton_Sandy Loam'")));
    }
    // Removes the climate file from the program folder, so neither the stored path nor the
    // fallback finds it.
    ASSERT_TRUE(QFile::remove(QDir(dir.path()).filePath(QStringLiteral("Maricopa.cld"))));
    // What the soil held before must not survive: a later Save would store it as this scenario's.
    session.scenario.setSoilName(QStringLiteral("Loam"));
    session.scenario.ScenarioSoil.setFieldCapacity(0.3f);
    openStock();
    // The soil is reset to a default-constructed value, not left as the Loam set above.
    EXPECT_TRUE(session.scenario.ScenarioSoil == model::Soil());
    EXPECT_EQ(session.intInputStatus[0], 0);
    EXPECT_EQ(session.intInputStatus[2], 0);
    // Entry 3 still reads complete; only the soil and climate entries are marked incomplete.
    EXPECT_EQ(session.intInputStatus[3], 1);
    EXPECT_FALSE(enabled("mnuAnalysisRun"));
    // Analysis Settings stays available even when the inputs are incomplete.
    EXPECT_TRUE(enabled("mnuAnalysisSettings"));
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("Not Specified"));
    const QStringList texts = dialogs.texts();
    // Four messages: the question, the deleted soil, the missing climate file, and the notice that
    // inputs are incomplete.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[1], QStringLiteral(
                            "Soil Type      Maricopa cotton_Sandy Loam has been deleted from the database!"));
    EXPECT_TRUE(
        texts[2].startsWith(QLatin1String("The climate file specified in the input data cannot be located")));
    EXPECT_EQ(texts[3],
              QStringLiteral(
                  "The input information will need to be completed before a model run can be undertaken"));
}

// The database file is removed after a row is chosen but before Load Data is pressed, so the open
// fails only once confirmed.
TEST_F(OpenScenarioTest, ADatabaseThatCannotBeOpenedIsReportedAndTheScenarioStays)
{
    loadMain();
    openStock();
    const QString soil = session.scenario.soilName();
    dialogs.clear();
    runWithSelection(QStringLiteral("mnuLoadInputFile"), [&](SelectionWindow& w) {
        w.choose(QStringLiteral("Maricopa cotton"));
        ASSERT_TRUE(QFile::remove(databasePath()));
        dialogs.queueAnswer(platform::Answer::Yes);
        w.ok();
        EXPECT_FALSE(w.unloaded()) << "the window stays for Cancel";
        w.edit();
    });
    // Two dialogs: the question and the warning about the database.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith(QStringLiteral("The scenario database ")));
    EXPECT_EQ(dialogs.shown()[1].icon, platform::Icon::Warning);
    EXPECT_EQ(session.strScenarioName, QStringLiteral("Maricopa cotton"));
    EXPECT_EQ(session.scenario.soilName(), soil);
    // The open that was already loaded keeps all of its inputs complete, with Run still enabled.
    EXPECT_EQ(session.intInputStatus, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(enabled("mnuAnalysisRun"));
}

//! Whether the copy of the database holds a record of the kind by its stored name.
bool exists(const QString& database, scenariodb::RecordKind kind, const QString& name)
{
    // Opens the copy by its path, so each check sees the current contents of the file.
    scenariodb::Database db(database);
    return scenariodb::findRecord(db, kind, name).recordCount() > 0;
}

TEST_F(SelectionCommandsFixture, RemoveScenarioTakesASavedScenarioWithItsCopiesUnlessItIsOpen)
{
    loadMain();
    const auto remove = [&](platform::Answer answer) {
        runWithSelection(QStringLiteral("mnuFileDelete"), [&](SelectionWindow& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Remove Scenario"));
            EXPECT_TRUE(w.okButton()->isHidden());
            EXPECT_FALSE(w.deleteButton()->isHidden());
            w.choose(QStringLiteral("Maricopa cotton"));
            dialogs.queueAnswer(answer);
            w.deleteScenario();
            w.edit(); // Cancel
        });
    };
    // A name that differs only in case and surrounding spaces still counts as the open scenario,
    // so the first delete is refused.
    session.strScenarioName = QStringLiteral(" maricopa COTTON ");
    remove(platform::Answer::Yes);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Unable to delete - Input file currently in use!"));
    // With no scenario open, the same delete succeeds.
    session.strScenarioName.clear();
    remove(platform::Answer::Yes);
    scenariodb::Database db(databasePath());
    EXPECT_EQ(scenariodb::findScenario(db, QStringLiteral("Maricopa cotton")).recordCount(), 0);
    using scenariodb::RecordKind;
    EXPECT_FALSE(
        exists(databasePath(), RecordKind::SoilTypes, QStringLiteral("     Maricopa cotton_Sandy Loam")));
    EXPECT_FALSE(
        exists(databasePath(), RecordKind::CropTypes, QStringLiteral("     Maricopa cotton_Cotton")));
    // Only the private copies go; the ordinary soil type they were made from stays.
    EXPECT_TRUE(exists(databasePath(), RecordKind::SoilTypes, QStringLiteral("Sandy Loam")));
}

TEST_F(SelectionCommandsFixture, ViewCroppingSequenceOpensOneViewBesideTheMainWindow)
{
    MainWindow& main = loadMain();
    // Slot 1 is given a crop, planting day and harvest duration so the view has a legend to check.
    session.scenario.ScenarioCrops.CROP(1).setName("Maize");
    session.scenario.ScenarioCrops.CROP(1).setPlantingDate(100);
    session.scenario.ScenarioCrops.CROP(1).setHarvestDuration(120);
    // The view command is enabled once slot 1 holds a crop.
    ASSERT_TRUE(main.item(QStringLiteral("mnuViewCP"))->isEnabled());
    main.item(QStringLiteral("mnuViewCP"))->trigger();
    const auto views = main.findChildren<editors::CroppingSequenceWindow*>();
    ASSERT_EQ(views.size(), 1);
    EXPECT_TRUE(views.first()->isVisible());
    // The view is not modal, so the main window stays usable beside it.
    EXPECT_FALSE(views.first()->isModal());
    EXPECT_EQ(views.first()->legend(0)->text(), "Maize - 10/Apr (Yr 1) to 07/Aug (Yr 1)");
    // A second trigger must not open a second view.
    main.item(QStringLiteral("mnuViewCP"))->trigger();
    EXPECT_EQ(main.findChildren<editors::CroppingSequenceWindow*>().size(), 1);
    views.first()->closeButton()->click();
    // Lets the queued close events run before the fixture tears the windows down.
    QApplication::processEvents();
}

} // namespace
} // namespace fluvo::shell::test
