// Open Scenario from the main window: the shipped saved scenario fills every scenario object
// from its private copies, sets every input flag and enables Run.

#include "SelectionFixture.h"

#include "shell/InputStatusGrid.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace fluvo::selection::test {
namespace {

class OpenScenarioTest : public SelectionFixture
{
protected:
    // Looks up the main window's command by its name and reports whether it is enabled.
    bool enabled(const char* item) { return window->item(QLatin1String(item))->isEnabled(); }
    shell::InputStatusModel& grid() { return window->statusGrid()->statusModel(); }

    void openStock(bool confirm = true)
    {
        // Runs the callback on the selection window that the Load command opens.
        runWithSelection(QStringLiteral("mnuLoadInputFile"), [&](SelectionWindow& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Load Scenario"));
            EXPECT_EQ(w.okButton()->text(), QStringLiteral("&Load Data"));
            // In load mode OK is labelled Load Data and waits for a choice, and Define New and
            // Delete are hidden.
            EXPECT_FALSE(w.okButton()->isEnabled()) << "waits for a choice";
            EXPECT_TRUE(w.defineNewButton()->isHidden());
            EXPECT_TRUE(w.deleteButton()->isHidden());
            // In this mode the Edit button is labelled Cancel.
            EXPECT_EQ(w.editButton()->text(), QStringLiteral("&Cancel"));
            w.choose(QStringLiteral("Maricopa cotton"));
            dialogs.queueAnswer(confirm ? platform::Answer::Yes : platform::Answer::No);
            w.ok();
            // unloaded reports whether the scenario was taken in, so it follows the answer given.
            EXPECT_EQ(w.unloaded(), confirm);
            if (!confirm) {
                EXPECT_EQ(w.chosenName(), QStringLiteral("Maricopa cotton"));
                // After No the window stays open with its choice, so edit() is called as the
                // Cancel button to close it.
                w.edit(); // Cancel
            }
        });
    }
};

TEST_F(OpenScenarioTest, ShippedScenarioFillsEveryObjectAndEnablesRun)
{
    loadMain();
    openStock();
    const shell::ScenarioInputs& sc = session.scenario;
    // The scenario's copies are stored as five spaces, the scenario's name and an underscore, then
    // the record's own name.
    const QString prefix = QStringLiteral("     Maricopa cotton_");
    EXPECT_EQ(session.strScenarioName, QStringLiteral("Maricopa cotton"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fluvo - (Maricopa cotton)"));
    EXPECT_EQ(sc.soilName(), prefix + QStringLiteral("Sandy Loam"));
    EXPECT_FLOAT_EQ(sc.ScenarioSoil.FieldCapacity(), 0.245f);
    EXPECT_EQ(sc.drainageScenario(), prefix + QStringLiteral("Pipe 1.8m x 50m"));
    EXPECT_FLOAT_EQ(sc.ScenarioDrainage.Depth(), 1.8f);
    EXPECT_EQ(sc.ScenarioDrainage.Spacing(), 50);
    EXPECT_EQ(sc.cropName(1), prefix + QStringLiteral("Cotton"));
    EXPECT_EQ(sc.ScenarioCrops.CROP(1).HarvestDuration(), 195);
    EXPECT_EQ(sc.planName(1), prefix + QStringLiteral("FAO-56 RAW refill"));
    EXPECT_EQ(sc.ScenarioCrops.CROP(1).IrrigationPlan().CropName(), "Cotton");
    EXPECT_GT(sc.ScenarioCrops.CROP(1).IrrigationPlan().NumberOfPeriods(), 0);
    EXPECT_TRUE(sc.cropName(2).isEmpty());
    EXPECT_TRUE(sc.cropName(3).isEmpty());
    EXPECT_GT(sc.ClimateData.Finish(), sc.ClimateData.Start());
    // The saved run settings come in with the scenario.
    EXPECT_TRUE(session.RunSettings.RunSettingsSet);
    EXPECT_EQ(session.RunSettings.RunStartDate, 40179);
    EXPECT_EQ(session.RunSettings.RunFinishDate, 42004);
    EXPECT_FLOAT_EQ(session.RunSettings.InitialMoistureProfile[0], 0.245f);
    EXPECT_FLOAT_EQ(session.RunSettings.InitialSalinityProfile[4], 4.0f);

    // All seven completeness flags are set, and Run is enabled both in the menu and on the toolbar
    // button.
    EXPECT_EQ(session.intInputStatus, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(enabled("mnuAnalysisRun"));
    EXPECT_TRUE(window->button(QStringLiteral("Analysis_Run"))->isEnabled());
    EXPECT_TRUE(enabled("mnuFileReSave"));
    EXPECT_EQ(grid().colour(0, 0), shell::StatusColour::Green);
    EXPECT_EQ(grid().text(10, 1), QStringLiteral("01/Jan/2010 - 31/Dec/2014"));
    // Crop commands follow the filled slot 1.
    EXPECT_TRUE(enabled("mnuEditCropSecondCrop"));
    EXPECT_FALSE(enabled("mnuEditCropThirdCrop"));
    EXPECT_TRUE(enabled("mnuEditIrrigationFirstCrop"));
    EXPECT_FALSE(enabled("mnuEditIrrigationSecondCrop"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    // The load question is the only dialog.
    EXPECT_EQ(dialogs.shown().size(), 1) << "only the question";
}

TEST_F(OpenScenarioTest, TheOpenedScenariosCopiesAreListedAndLoadedByTheirStoredName)
{
    loadMain();
    openStock();
    // An ordinary soil type now holds the copy's values, so the copy's own row must be the one read.
    {
        scenariodb::Database db(databasePath());
        // With the ordinary Sandy Loam row changed, reading the wrong row would give 0.3 instead
        // of the copy's 0.245.
        ASSERT_TRUE(
            db.exec(QStringLiteral("UPDATE Soils SET FieldCapacity = 0.3 WHERE Name = 'Sandy Loam'")));
    }
    runWithSelection(QStringLiteral("mnuEditSoil"), [&](SelectionWindow& w) {
        EXPECT_EQ(w.chosenName(), QStringLiteral("Maricopa cotton_Sandy Loam"));
        // The list shows the copy trimmed, while its stored name keeps the leading spaces.
        EXPECT_EQ(w.chosenStoredName(), QStringLiteral("     Maricopa cotton_Sandy Loam"));
        w.ok();
    });
    EXPECT_FLOAT_EQ(session.scenario.ScenarioSoil.FieldCapacity(), 0.245f);
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("Maricopa cotton_Sandy Loam"));
}

TEST_F(OpenScenarioTest, SlotsTheScenarioLeavesEmptyShowNoCropWhateverTheyHeldBefore)
{
    loadMain();
    // Slots filled before opening must be emptied, because the scenario uses only slot 1.
    session.scenario.setCropName(1, QStringLiteral("Wheat"));
    session.scenario.setCropName(2, QStringLiteral("Maize"));
    openStock();
    EXPECT_TRUE(session.scenario.cropName(2).isEmpty());
    EXPECT_EQ(grid().text(6, 1), QStringLiteral("Not Used"));
    EXPECT_EQ(grid().text(7, 1), QStringLiteral("Not Used"));
    // The emptied slots do not hold back completeness: the flag checked stays 1 and Run stays
    // enabled.
    EXPECT_EQ(session.intInputStatus[4], 1);
    EXPECT_TRUE(enabled("mnuAnalysisRun"));
}

TEST_F(OpenScenarioTest, AnsweringNoChangesNothing)
{
    loadMain();
    // No at the load question leaves the session's name, its soil and the commands as they were
    // before.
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
        // The soil copy's row and the climate file are both removed from the test folder before
        // loading.
        ASSERT_TRUE(
            db.exec(QStringLiteral("DELETE FROM Soils WHERE Name = '     Maricopa cotton_Sandy Loam'")));
    }
    ASSERT_TRUE(QFile::remove(QDir(dir.path()).filePath(QStringLiteral("Maricopa.cld"))));
    openStock();
    // Flags 0 and 2 stay cleared for the missing soil and climate, while flag 3 is set.
    EXPECT_EQ(session.intInputStatus[0], 0);
    EXPECT_EQ(session.intInputStatus[2], 0);
    EXPECT_EQ(session.intInputStatus[3], 1);
    EXPECT_FALSE(enabled("mnuAnalysisRun"));
    // Run stays off, but the settings command can still be opened.
    EXPECT_TRUE(enabled("mnuAnalysisSettings"));
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("Not Specified"));
    const QStringList texts = dialogs.texts();
    // Four messages: the load question, the deleted soil copy, the missing climate file and the
    // closing notice.
    ASSERT_EQ(texts.size(), 4);
    // The name is quoted as stored, so its five leading spaces follow the label's own space.
    EXPECT_EQ(texts[1], QStringLiteral(
                            "Soil Type      Maricopa cotton_Sandy Loam has been deleted from the database!"));
    EXPECT_TRUE(
        texts[2].startsWith(QLatin1String("The climate file specified in the input data cannot be located")));
    EXPECT_EQ(texts[3],
              QStringLiteral(
                  "The input information will need to be completed before a model run can be undertaken"));
}

} // namespace
} // namespace fluvo::selection::test
