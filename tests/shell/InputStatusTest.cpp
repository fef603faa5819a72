// The input-status grid, its seven flags and the commands that follow them.
#include "ShellFixture.h"

#include "shell/InputStatus.h"
#include "shell/InputStatusGrid.h"

#include <QAction>
#include <QToolBar>

namespace fluvo::shell::test {
namespace {

class InputStatusTest : public ShellFixture
{
protected:
    // The model behind the status grid; tests read its cells by (row, column), where column 0
    // holds the row title and column 1 the state text and colour.
    InputStatusModel& grid() { return window->statusGrid()->statusModel(); }
    bool enabled(const char* item) { return window->item(QLatin1String(item))->isEnabled(); }
    bool buttonEnabled(const char* key) { return window->button(QLatin1String(key))->isEnabled(); }
    // Returns a copy of the seven session flags so a whole state can be compared at once. As the
    // tests use them, index 0 is soil, 1 drainage, 2 climate, 3 to 5 crops 1 to 3, and 6 run
    // settings.
    std::array<int, 7> flags() const { return session.intInputStatus; }

    // Loads a crop into a slot as a record selection would. The slot goes into intCropNumber so
    // the CropTypes update knows which slot changed, then returns to 0, the value the tests expect
    // between commands. Passing loaded=false stands for a failed load, such as a plan whose dates
    // conflict.
    void loadCrop(int slot, const QString& crop, const QString& plan, bool loaded = true)
    {
        session.scenario.setCropName(slot, crop);
        session.scenario.setPlanName(slot, plan);
        session.intCropNumber = slot;
        ModTools::UpdateInputStatus(*window, scenariodb::RecordKind::CropTypes, loaded);
        session.intCropNumber = 0;
    }
    // Completes the first three inputs. The soil name carries outer spaces to show they are
    // trimmed, and the climate path carries an inner space to show that the path is kept exactly
    // as given.
    void loadSoilDrainageClimate()
    {
        session.scenario.setSoilName(QStringLiteral("  Clay loam "));
        ModTools::UpdateInputStatus(*window, scenariodb::RecordKind::SoilTypes, true);
        session.scenario.setDrainageScenario(QStringLiteral("Pipes 1.8 m"));
        ModTools::UpdateInputStatus(*window, scenariodb::RecordKind::DrainageScenarios, true);
        session.scenario.setClimateFileName(QStringLiteral("/data/ Maricopa.cld"));
        ModTools::UpdateInputStatus(*window, scenariodb::RecordKind::Climate, true);
    }
};

// Checks the state right after load: row titles, placeholder texts, colours, which rows are shown
// and which toolbar buttons and menu commands start enabled.
TEST_F(InputStatusTest, StartsWithEveryInputIncomplete)
{
    load();
    // Flags 4 and 5 start at 1 because unused crop slots 2 and 3 count as complete; only soil,
    // drainage, climate, crop 1 and run settings are outstanding.
    EXPECT_EQ(flags(), (std::array<int, 7>{0, 0, 0, 0, 1, 1, 0}));
    // Row 0 is the header, then soil, drainage and climate in rows 1 to 3. Crop slot n sits in row
    // 2n+2 with its irrigation row below it, and Run Parameters is row 10.
    const char* titles[] = {"Input Data Status",   "Soil Data",           "Drainage Data",
                            "Climate Data",        "Crop Data (1)",       "Irrigation Crop (1)",
                            "Crop Data (2)",       "Irrigation Crop (2)", "Crop Data (3)",
                            "Irrigation Crop (3)", "Run Parameters"};
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(grid().text(r, 0), QLatin1String(titles[r])) << r;
    for (int r : {1, 2, 3, 4, 10})
        EXPECT_EQ(grid().text(r, 1), QStringLiteral("Not Specified")) << r;
    // Irrigation rows and the second and third crop rows are optional, so they read "Not Used" in
    // black instead of a red "Not Specified".
    for (int r = 5; r <= 9; ++r) {
        EXPECT_EQ(grid().text(r, 1), QStringLiteral("Not Used")) << r;
        EXPECT_EQ(grid().colour(r, 1), StatusColour::Black) << r;
    }
    EXPECT_EQ(grid().colour(1, 1), StatusColour::Red);
    EXPECT_EQ(grid().colour(0, 0), StatusColour::Red);
    // Run Parameters starts Faded rather than Red. It turns Red only once the other inputs are
    // complete, as FlagsDecideRunAndRunSettings shows.
    EXPECT_EQ(grid().colour(10, 1), StatusColour::Faded);
    EXPECT_FALSE(enabled("mnuAnalysisRun"));
    EXPECT_FALSE(enabled("mnuAnalysisSettings"));
    for (int r = 0; r < 11; ++r)
        EXPECT_TRUE(window->statusGrid()->rowShown(r));
    // Buttons enabled at design, and nothing else.
    for (int position = 1; position <= MainWindow::kToolbarPositions; ++position) {
        const QString key = MainWindow::keyAt(position);
        // Toolbar positions whose key is empty hold no button and are skipped.
        if (key.isEmpty())
            continue;
        const bool expected =
            QStringList{"Soil", "Drainage", "Climate", "Crop1", "Add_results", "Help"}.contains(key);
        EXPECT_EQ(window->buttonAt(position)->isEnabled(), expected) << key.toStdString();
    }
    EXPECT_EQ(window->button(QStringLiteral("Soil"))->toolTip(), QStringLiteral("Soil"));
    EXPECT_EQ(window->button(QStringLiteral("Export_Results"))->toolTip(),
              QStringLiteral("Export Results (*.csv)"));
    EXPECT_EQ(window->item(QStringLiteral("mnuFileExit"))->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(window->item(QStringLiteral("mnuLoadInputFile"))->text(), QStringLiteral("Open Scenario"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fluvo"));
}

TEST_F(InputStatusTest, PartsSwitchedOffVanishAtStartUp)
{
    // Both switches are read from the settings store during load(), so they must be written before
    // it.
    store->setValue(QStringLiteral("IrrigationOff"), QStringLiteral("True"));
    store->setValue(QStringLiteral("DrainageOff"), QStringLiteral("True"));
    load();
    // Drainage and the three irrigation rows are hidden. Flag 1 becomes 1 because switched-off
    // drainage counts as complete.
    for (int r : {2, 5, 7, 9})
        EXPECT_FALSE(window->statusGrid()->rowShown(r)) << r;
    for (const char* key : {"Irrigation1", "Irrigation2", "Irrigation3", "Drainage"})
        EXPECT_FALSE(window->button(QLatin1String(key))->isVisible()) << key;
    EXPECT_FALSE(window->item(QStringLiteral("mnuEditIrrigation"))->isVisible());
    EXPECT_FALSE(window->item(QStringLiteral("mnuEditDrainage"))->isVisible());
    EXPECT_EQ(flags(), (std::array<int, 7>{0, 1, 0, 0, 1, 1, 0}));
}

TEST_F(InputStatusTest, FlagsDecideRunAndRunSettings)
{
    load();
    loadSoilDrainageClimate();
    // The padded soil name from loadSoilDrainageClimate is shown without its outer spaces, while
    // the climate path below keeps its inner space.
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("Clay loam")); // trimmed
    EXPECT_EQ(grid().text(3, 1), QStringLiteral("/data/ Maricopa.cld"));
    EXPECT_EQ(grid().colour(3, 1), StatusColour::Green);
    EXPECT_FALSE(enabled("mnuAnalysisSettings")); // crop 1 still missing

    loadCrop(1, QStringLiteral("Cotton"), QStringLiteral("Furrow"));
    // Flags 0 to 5 are now set, but Run still waits for flag 6. The header stays red and Run stays
    // off, while Run Parameters turns from Faded to Red and Run Settings becomes available.
    EXPECT_EQ(flags(), (std::array<int, 7>{1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(grid().colour(0, 0), StatusColour::Red);
    EXPECT_FALSE(buttonEnabled("Analysis_Run"));
    EXPECT_FALSE(enabled("mnuAnalysisRun"));
    EXPECT_EQ(grid().colour(10, 1), StatusColour::Red);
    EXPECT_TRUE(enabled("mnuAnalysisSettings"));
    EXPECT_TRUE(buttonEnabled("Run_Settings"));

    // The run settings window sets flag 6; the next update finds every input complete.
    session.intInputStatus[6] = 1;
    // Any status update recomputes the Run state from all seven flags; SoilTypes is used here only
    // as a trigger.
    ModTools::UpdateInputStatus(*window, scenariodb::RecordKind::SoilTypes, true);
    EXPECT_EQ(grid().colour(0, 0), StatusColour::Green);
    EXPECT_TRUE(buttonEnabled("Analysis_Run"));
    EXPECT_TRUE(enabled("mnuAnalysisRun")); // in the conventional variant too

    // An input that fails to load takes Run away again.
    ModTools::UpdateInputStatus(*window, scenariodb::RecordKind::DrainageScenarios, false);
    EXPECT_EQ(grid().text(2, 1), QStringLiteral("Not Specified"));
    EXPECT_EQ(grid().colour(0, 1), StatusColour::Red);
    ModTools::UpdateInputStatus(*window, scenariodb::RecordKind::Climate, true);
    EXPECT_FALSE(buttonEnabled("Analysis_Run"));
    EXPECT_FALSE(enabled("mnuAnalysisRun"));

    // Reset: everything incomplete again, Run Settings off.
    ModTools::ResetInputStatus(*window);
    // Reset returns the flags to the start-up pattern, with the unused crop slots 2 and 3 still
    // counted as complete.
    EXPECT_EQ(flags(), (std::array<int, 7>{0, 0, 0, 0, 1, 1, 0}));
    EXPECT_FALSE(enabled("mnuAnalysisSettings"));
    EXPECT_FALSE(enabled("mnuAnalysisRun"));
}

TEST_F(InputStatusTest, CropRowsFollowTheirPlans)
{
    load();
    struct Case
    {
        const char* what;
        int slot;
        const char* crop;
        const char* plan;
        bool loaded;
        const char* cropRowText;
        const char* planRowText;
        QColor colour;
        int flag;
    };
    // Each case drives one slot. A padded crop or plan name is trimmed, an empty plan reads "No
    // Irrigation", and a failed load appends ", Irrigation Dates Conflict" to the plan and turns
    // both rows red.
    const Case cases[] = {
        {"crop without a plan", 1, " Wheat ", "", true, "Wheat", "No Irrigation", StatusColour::Green, 1},
        {"crop with a plan", 2, "Maize", " Drip ", true, "Maize", "Drip", StatusColour::Green, 1},
        {"plan dates conflict", 3, "Rice", "Basin", false, "Rice", "Basin, Irrigation Dates Conflict",
         StatusColour::Red, 0},
    };
    for (const Case& c : cases) {
        loadCrop(c.slot, QLatin1String(c.crop), QLatin1String(c.plan), c.loaded);
        // Maps the slot to its grid rows, for example slot 3 gives crop row 8 and plan row 9, and
        // its flag is at index slot+2, here 5.
        const int row = 2 * c.slot + 2;
        EXPECT_EQ(grid().text(row, 1), QLatin1String(c.cropRowText)) << c.what;
        EXPECT_EQ(grid().text(row + 1, 1), QLatin1String(c.planRowText)) << c.what;
        EXPECT_EQ(grid().colour(row, 1), c.colour) << c.what;
        EXPECT_EQ(grid().colour(row + 1, 1), c.colour) << c.what;
        EXPECT_EQ(session.intInputStatus[c.slot + 2], c.flag) << c.what;
    }
    EXPECT_EQ(grid().colour(0, 1), StatusColour::Red); // the conflict
}

// A load of one slot also rewrites every other slot that names the same crop and the same plan.
// The comparison of names is case sensitive.
TEST_F(InputStatusTest, SlotsWithTheSameCropAndPlanShareTheirState)
{
    load();
    // Crop 1 fails to load, so flag 3 is 0 and rows 4 and 5 are red.
    loadCrop(1, QStringLiteral("Cotton"), QStringLiteral("Furrow"), false);
    ASSERT_EQ(session.intInputStatus[3], 0);

    // Same crop, another plan: only slot 2 changes.
    loadCrop(2, QStringLiteral("Cotton"), QStringLiteral("Sprinkler"));
    EXPECT_EQ(session.intInputStatus[3], 0);
    EXPECT_EQ(grid().colour(4, 1), StatusColour::Red);

    // Same crop and plan: both slots are rewritten green.
    loadCrop(2, QStringLiteral("Cotton"), QStringLiteral("Furrow"));
    EXPECT_EQ(session.intInputStatus[3], 1);
    EXPECT_EQ(grid().text(5, 1), QStringLiteral("Furrow"));
    EXPECT_EQ(grid().colour(5, 1), StatusColour::Green);

    // A conflict spreads the same way, case counting in the names.
    session.scenario.setCropName(3, QStringLiteral("cotton"));
    session.scenario.setPlanName(3, QStringLiteral("Furrow"));
    // Slot 2 still matches Cotton/Furrow, so its flag 4 drops with slot 1. Slot 3's "cotton"
    // differs in case, so flag 5 keeps its 1.
    loadCrop(1, QStringLiteral("Cotton"), QStringLiteral("Furrow"), false);
    EXPECT_EQ(session.intInputStatus[3], 0);
    EXPECT_EQ(session.intInputStatus[4], 0);
    EXPECT_EQ(session.intInputStatus[5], 1);
}

TEST_F(InputStatusTest, CropCommandsEnableTheNextSlots)
{
    load();
    // The record selection is another part of the program; here it leaves what the test says.
    std::function<void()> choose;
    // The handler forwards to `choose` by reference, so assigning `choose` before each command
    // changes what the selection does without registering it again.
    window->setCommandHandler(QStringLiteral("frmSelection"), [&] { choose(); });

    choose = [&] { session.scenario.setCropName(1, QStringLiteral("Cotton")); };
    // The toolbar button and the menu command go through the same selection step. Choosing crop 1
    // opens the second crop and the first irrigation plan.
    window->toolbarButtonClicked(QStringLiteral("Crop1"));
    EXPECT_TRUE(enabled("mnuEditCropSecondCrop"));
    EXPECT_TRUE(buttonEnabled("Crop2"));
    EXPECT_TRUE(buttonEnabled("Irrigation1"));

    choose = [&] { session.scenario.setCropName(2, QStringLiteral("Wheat")); };
    window->runCommand(QStringLiteral("mnuEditCropSecondCrop"));
    EXPECT_TRUE(enabled("mnuEditCropThirdCrop"));
    EXPECT_TRUE(buttonEnabled("Irrigation2"));
    EXPECT_FALSE(buttonEnabled("Irrigation3"));

    // Crop 2 removed while crop 3 is empty: "Not Used", flag set, third commands off.
    choose = [&] { session.scenario.setCropName(2, QString()); };
    window->runCommand(QStringLiteral("mnuEditCropSecondCrop"));
    EXPECT_FALSE(enabled("mnuEditCropThirdCrop"));
    EXPECT_FALSE(buttonEnabled("Crop3"));
    EXPECT_EQ(grid().text(6, 1), QStringLiteral("Not Used"));
    // An emptied optional slot counts as complete again, so flag 4 goes back to 1.
    EXPECT_EQ(session.intInputStatus[4], 1);

    // Crop 1 removed with 2 and 3 empty: first irrigation stays as it was.
    choose = [&] { session.scenario.setCropName(1, QString()); };
    window->runCommand(QStringLiteral("mnuEditCropFirstCrop"));
    EXPECT_FALSE(enabled("mnuEditCropSecondCrop"));
    EXPECT_FALSE(buttonEnabled("Crop2"));
    EXPECT_TRUE(buttonEnabled("Irrigation1"));
    EXPECT_EQ(session.intInputStatus[3], 0);
    EXPECT_EQ(grid().text(4, 1), QStringLiteral("Not Specified"));
    EXPECT_EQ(session.intCropNumber, 0);
}

TEST_F(InputStatusTest, ClearedSoilTakesRunAwayAndOffersSettings)
{
    load();
    int selections = 0;
    window->setCommandHandler(QStringLiteral("frmSelection"), [&] {
        ++selections;
        session.scenario.setSoilName(QString());
    });
    session.scenario.setSoilName(QStringLiteral("Sand"));
    ModTools::UpdateInputStatus(*window, scenariodb::RecordKind::SoilTypes, true);
    // Run is forced on and flag 6 set so that the test can see the grid click take Run away.
    window->button(QStringLiteral("Analysis_Run"))->setEnabled(true);
    session.intInputStatus[6] = 1;
    // Row 1 is the soil row. The click runs the selection handler, which clears the soil name, and
    // the grid is updated afterwards.
    window->statusGridClicked(1);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(session.intInputStatus[0], 0);
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("Not Specified"));
    EXPECT_FALSE(buttonEnabled("Analysis_Run"));
    // Unlike the start-up state, where a missing crop 1 kept Run Settings off, this path leaves
    // Run Settings enabled.
    EXPECT_TRUE(enabled("mnuAnalysisSettings"));
    EXPECT_TRUE(buttonEnabled("Run_Settings"));
}

TEST_F(InputStatusTest, GridClicksRunOnlyEnabledCommands)
{
    load();
    QStringList ran;
    window->setCommandHandler(QStringLiteral("frmSelection"), [&] {
        // Records the record kind and crop slot that the selection handler sees, so the result
        // shows which rows reached it and with what settings.
        ran << QString::number(scenariodb::kindNumber(session.intRecordKind)) + "/" +
                   QString::number(session.intCropNumber);
    });
    window->setCommandHandler(QStringLiteral("mnuEditClimate"), [&] { ran << QStringLiteral("climate"); });
    window->setCommandHandler(QStringLiteral("mnuAnalysisSettings"),
                              [&] { ran << QStringLiteral("settings"); });
    // Row 11 lies beyond the 11 grid rows and must run nothing.
    for (int row = 0; row <= 11; ++row)
        window->statusGridClicked(row);
    // Header, irrigation rows, second and third crops and settings are all disabled at start.
    EXPECT_EQ(ran, (QStringList{"96/0", "48/0", "climate", "0/1"}));

    // Toolbar keys are compared exactly.
    ran.clear();
    window->toolbarButtonClicked(QStringLiteral("soil"));
    EXPECT_TRUE(ran.isEmpty());
    window->toolbarButtonClicked(QStringLiteral("Soil"));
    EXPECT_EQ(ran, QStringList{"96/0"});
}

TEST_F(InputStatusTest, PartsSwitchedOffRefuseTheirCommands)
{
    store->setValue(QStringLiteral("IrrigationOff"), QStringLiteral("True"));
    store->setValue(QStringLiteral("DrainageOff"), QStringLiteral("True"));
    load();
    int selections = 0;
    window->setCommandHandler(QStringLiteral("frmSelection"), [&] { ++selections; });
    window->toolbarButtonClicked(QStringLiteral("Drainage"));
    window->toolbarButtonClicked(QStringLiteral("Irrigation1"));
    // Without SetUpCDversion(true), the fourth crop command is refused along with the switched-off
    // parts.
    window->runCommand(QStringLiteral("mnuEditCropFourthCrop")); // not the controlled-drainage variant
    EXPECT_EQ(selections, 0);
}

TEST_F(InputStatusTest, RunNeedsEveryInput)
{
    load();
    int runs = 0;
    window->setCommandHandler(QStringLiteral("RunModel"), [&] { ++runs; });
    // With every flag at 0, the click does not reach RunModel.
    window->toolbarButtonClicked(QStringLiteral("Analysis_Run"));
    EXPECT_EQ(runs, 0);
    // All seven flags are set directly, with no grid update, and the menu command then reaches the
    // handler exactly once.
    session.intInputStatus = {1, 1, 1, 1, 1, 1, 1};
    window->runCommand(QStringLiteral("mnuAnalysisRun"));
    EXPECT_EQ(runs, 1);
}

TEST_F(InputStatusTest, ResultsCommandsFollowLoadedSets)
{
    load();
    // Enables the results commands as a loaded set would; toolbar positions 19 to 21, 25 and 26
    // follow the same menu items.
    window->EnableResultsCommands(true);
    // (The hidden "Export Results As .drr File" reads as disabled whatever it is set to.)
    for (const char* item : {"mnuResultsView", "mnuResultsPlot", "mnuResultsViewSummary",
                             "mnuResultsExportcsv", "mnuResultsRemove"})
        EXPECT_TRUE(enabled(item)) << item;
    for (int position : {19, 20, 21, 25, 26})
        EXPECT_TRUE(window->buttonAt(position)->isEnabled()) << position;

    // With tables off at loading, View and its button at position 19 stay disabled while Plot
    // remains available.
    session.bTableOnLoading = false;
    window->EnableResultsCommands(true);
    EXPECT_FALSE(enabled("mnuResultsView"));
    EXPECT_FALSE(window->buttonAt(19)->isEnabled());
    EXPECT_TRUE(enabled("mnuResultsPlot"));

    // Disabling results commands leaves Import and the table display settings on, so a first set
    // can still be loaded.
    window->EnableResultsCommands(false);
    EXPECT_FALSE(enabled("mnuResultsRemove"));
    EXPECT_TRUE(enabled("mnuResultsImport"));
    EXPECT_TRUE(enabled("mnuResultsTableDisplaySettings"));
}

TEST_F(InputStatusTest, ControlledDrainageVariantAddsTheFourthSlot)
{
    load();
    // The controlled drainage variant adds crop slot 4 to the scenario and shows its menu entries.
    // Its define-inputs command stays disabled until other inputs allow it.
    window->SetUpCDversion(true);
    EXPECT_TRUE(session.scenario.hasCrop(4));
    for (const char* item : {"mnuCropsBar1", "mnuEditCropFourthCrop", "mnuIrrigationBar1",
                             "mnuEditIrrigationFourthCrop", "mnuCD"})
        EXPECT_TRUE(window->item(QLatin1String(item))->isVisible()) << item;
    EXPECT_FALSE(enabled("mnuCDDefineInputs"));
    window->SetUpCDversion(false);
    EXPECT_FALSE(session.scenario.hasCrop(4));
    EXPECT_FALSE(window->item(QStringLiteral("mnuCD"))->isVisible());
}

TEST_F(InputStatusTest, OptionsShowAndHideToolbarStatusBarAndGrid)
{
    load();
    // Each options command toggles its part, and the menu check mark follows the visibility.
    window->runCommand(QStringLiteral("mnuOptionsToolbar"));
    EXPECT_TRUE(window->toolBar()->isHidden());
    EXPECT_FALSE(window->item(QStringLiteral("mnuOptionsToolbar"))->isChecked());
    window->runCommand(QStringLiteral("mnuOptionsStatusGrid"));
    // Hiding the status grid shows the background picture in its place. A second toggle brings the
    // grid back and hides the picture again.
    EXPECT_FALSE(window->statusGrid()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->backgroundPicture()->isHidden());
    window->runCommand(QStringLiteral("mnuOptionsStatusGrid"));
    EXPECT_TRUE(window->backgroundPicture()->isHidden());
    EXPECT_TRUE(window->item(QStringLiteral("mnuOptionsStatusGrid"))->isChecked());
}

} // namespace
} // namespace fluvo::shell::test

namespace fluvo::shell::test {
namespace {

TEST_F(InputStatusTest, CommandsOfTheMainWindowAreOpenAtEveryUserLevel)
{
    // The user level is read from the settings store at load. Level 3 must still leave these
    // commands enabled.
    store->setValue(QStringLiteral("UserLevel"), QStringLiteral("3"));
    load();
    EXPECT_EQ(session.intUserLevel, 3);
    for (const char* item : {"mnuOptionsOperationMode", "mnuFileDelete", "mnuLoadInputFile", "mnuEditSoil",
                             "mnuEditClimate", "mnuResultsImport"})
        EXPECT_TRUE(enabled(item)) << item;
}

} // namespace
} // namespace fluvo::shell::test
