// The record selection window on its own: what each kind lists and in which order, the choice,
// and what OK, No Irrigation and Clear Crop leave in the scenario.

#include "SelectionFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace fluvo::selection::test {
namespace {

// Its helpers read the window's state back as plain strings, so a whole state can be compared in
// one expectation.
class SelectionWindowTest : public SelectionFixture
{
protected:
    // The combo box texts, in their current order, which follows the sort of the summary list.
    QStringList names(const SelectionWindow& w) const
    {
        QStringList result;
        for (int i = 0; i < w.recordList()->count(); ++i)
            result << w.recordList()->itemText(i);
        return result;
    }
    QStringList headers(const SelectionWindow& w) const
    {
        QStringList result;
        for (int c = 0; c < w.summaryList()->columnCount(); ++c)
            result << w.summaryList()->headerItem()->text(c);
        return result;
    }
    // Exact match on column 0; returns the first match, or nullptr when there is none.
    QTreeWidgetItem* row(const SelectionWindow& w, const QString& name) const
    {
        const auto found = w.summaryList()->findItems(name, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    //! One letter a button: OK, Edit, Define New, Delete Record, Delete (scenarios), Plot Crop,
    //! Select Irrigation, No Irrigation, Clear Crop; upper case enabled, lower case shown but
    //! disabled, "-" hidden.
    static QString buttons(const SelectionWindow& w)
    {
        QString out;
        const std::pair<QPushButton*, char> all[] = {{w.okButton(), 'o'},
                                                     {w.editButton(), 'e'},
                                                     {w.defineNewButton(), 'n'},
                                                     {w.deleteRecordButton(), 'd'},
                                                     {w.deleteButton(), 'x'},
                                                     {w.plotCropButton(), 'p'},
                                                     {w.selectIrrigationButton(), 's'},
                                                     {w.noIrrigationButton(), 'i'},
                                                     {w.clearCropButton(), 'c'}};
        // Hidden is tested before enabled, so a hidden button is '-' whatever its enabled state.
        for (const auto& [button, letter] : all)
            out += button->isHidden()    ? QChar('-')
                   : button->isEnabled() ? QChar(letter).toUpper()
                                         : QChar(letter);
        return out;
    }
    RecordingHost host;
};

TEST_F(SelectionWindowTest, EveryButtonFollowsWhatTheWindowServesAndWhatIsChosen)
{
    using scenariodb::RecordKind;
    // Slot 1 holds Cotton, so the crop case for slot 1 opens with that crop already chosen.
    session.scenario.setCropName(1, QStringLiteral("Cotton"));
    const struct
    {
        RecordKind kind;
        int slot;
        // A member called after construction to set the window's mode; nullptr for the default.
        void (SelectionWindow::*setUp)();
        const char* choice; //!< chosen after the window opened; none for nullptr
        const char* expected;
    } cases[] = {
        {RecordKind::SoilTypes, 1, nullptr, nullptr, "OeN------"},
        {RecordKind::SoilTypes, 1, nullptr, "Sand", "OEND-----"},
        // Slot 1 offers Clear Crop only for the crop it holds; the other slots for any choice.
        {RecordKind::CropTypes, 1, nullptr, nullptr, "OEND-PS-C"},
        {RecordKind::CropTypes, 2, nullptr, nullptr, "OeN------"},
        {RecordKind::CropTypes, 2, nullptr, "Maize", "OEND-PS-C"},
        {RecordKind::IrrigationPlans, 1, nullptr, nullptr, "OeN----i-"},
        {RecordKind::IrrigationPlans, 1, nullptr, "Furrow 8 events", "OEND---I-"},
        {RecordKind::SavedScenarios, 1, &SelectionWindow::setUpForOpening, nullptr, "oE-------"},
        {RecordKind::SavedScenarios, 1, &SelectionWindow::setUpForOpening, "Maricopa cotton", "OE-------"},
        {RecordKind::SavedScenarios, 1, &SelectionWindow::setUpForRemoval, nullptr, "-E--x----"},
        {RecordKind::SavedScenarios, 1, &SelectionWindow::setUpForRemoval, "Maricopa cotton", "-E--X----"},
    };
    // Each case builds a new window after setting the session fields, so no choice or mode carries
    // over from the case before. The cases show Edit is disabled and Delete Record hidden until
    // something is chosen. Opening a saved scenario disables OK until a choice is made, and
    // removal hides OK and shows Delete.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(scenariodb::kindNumber(c.kind)) + " slot " + std::to_string(c.slot) +
                     " " + (c.choice ? c.choice : "-"));
        session.intRecordKind = c.kind;
        session.intCropNumber = c.slot;
        SelectionWindow w(session, host);
        if (c.setUp)
            (w.*c.setUp)();
        if (c.choice)
            w.choose(QLatin1String(c.choice));
        EXPECT_EQ(buttons(w), QLatin1String(c.expected));
    }
}

TEST_F(SelectionWindowTest, ListsEachKindInItsOrderWithItsHeaders)
{
    const struct
    {
        scenariodb::RecordKind kind;
        QStringList first;
        QStringList headers;
    } cases[] = {
        {scenariodb::RecordKind::CropTypes,
         {"Cotton", "Lucerne", "Maize"},
         {"Crop Name", "Planting Date", "Harvest", "Last Edited:", "Comments"}},
        {scenariodb::RecordKind::DrainageScenarios,
         {"No drains", "Pipe 1.5m x 30m", "Pipe 1.8m + seepage"},
         {"Scenario", "Diameter (m)", "Depth (m)", "Spacing (m)", "Last Edited:", "Comments"}},
        {scenariodb::RecordKind::SoilTypes,
         {"Clay", "Clay Loam", "Loam"},
         {"Soil Name", "Saturation", "Field Capacity", "Permanent Wilting Point",
          "Last Edited:", "Comments"}},
        {scenariodb::RecordKind::SavedScenarios,
         {"Maricopa cotton"},
         {"Scenarios", "Soil Type", "Drainage Scenario", "Climate File", "Crop 1", "Irrigation Plan 1",
          "Crop 2", "Irrigation Plan 2", "Crop 3", "Irrigation Plan 3", "Date Saved"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(scenariodb::kindNumber(c.kind));
        session.intRecordKind = c.kind;
        session.intCropNumber = 1;
        SelectionWindow w(session, host);
        // Only the first names of each list are compared.
        EXPECT_EQ(names(w).mid(0, c.first.size()), c.first);
        EXPECT_EQ(headers(w), c.headers);
        // The private copies of the saved scenario belong to it alone.
        for (const QString& n : names(w))
            EXPECT_FALSE(n.startsWith(QLatin1String("Maricopa cotton_"))) << n.toStdString();
        // The session holds nothing of this kind, so the combo opens with no entry chosen.
        EXPECT_EQ(w.recordList()->currentIndex(), -1) << "nothing is chosen while the scenario holds nothing";
        EXPECT_FALSE(w.deleteRecordButton()->isEnabled());
    }
}

TEST_F(SelectionWindowTest, CropTypesShowDaysAsDatesAndSortByHarvestKeepingTheChoice)
{
    {
        // The block ends the Database before the window reads the same file.
        scenariodb::Database db(databasePath());
        ASSERT_TRUE(db.exec(QStringLiteral(
            "INSERT INTO Crops (Name, PlantingDate, HarvestDate, Comments) VALUES ('Cane', 300, 400, '')")));
    }
    session.intRecordKind = scenariodb::RecordKind::CropTypes;
    session.intCropNumber = 1;
    SelectionWindow w(session, host);
    QTreeWidgetItem* cane = row(w, QStringLiteral("Cane"));
    ASSERT_NE(cane, nullptr);
    EXPECT_EQ(cane->text(2), QStringLiteral("30 November (2)")) << "day 300 + 400 falls in the next year";
    QTreeWidgetItem* cotton = row(w, QStringLiteral("Cotton"));
    ASSERT_NE(cotton, nullptr);
    EXPECT_EQ(cotton->text(1), QStringLiteral("1 April"));    // day 91
    EXPECT_EQ(cotton->text(2), QStringLiteral("12 October")); // 195 days later
    QTreeWidgetItem* lucerne = row(w, QStringLiteral("Lucerne"));
    ASSERT_NE(lucerne, nullptr);
    EXPECT_EQ(lucerne->text(1), QStringLiteral("1 January"));
    EXPECT_EQ(lucerne->text(2), QStringLiteral("31 December")) << "day 1 + 365";

    w.choose(QStringLiteral("Maize"));
    EXPECT_TRUE(w.okButton()->isEnabled());
    EXPECT_FALSE(w.selectIrrigationButton()->isHidden());
    EXPECT_TRUE(w.clearCropButton()->isHidden()) << "slot 1 chosen afresh offers no Clear Crop";
    // The column numbers here count from 1: 3 is Harvest, so Cane, whose harvest falls in the next
    // year, sorts last.
    w.sortByColumn(3);
    EXPECT_EQ(names(w).mid(0, 7),
              (QStringList{"Lucerne", "Wheat", "Tomato", "Maize", "Cotton", "Rice", "Cane"}));
    // The choice survives the re-sort, and the summary list's selected row moves with it.
    EXPECT_EQ(w.chosenName(), QStringLiteral("Maize"));
    ASSERT_FALSE(w.summaryList()->selectedItems().isEmpty());
    EXPECT_EQ(w.summaryList()->selectedItems().first()->text(0), QStringLiteral("Maize"));

    w.sortByColumn(5); // Comments: no order of its own
    // Sorting by Comments leaves the harvest order as it was, so Lucerne stays first.
    EXPECT_EQ(names(w).first(), QStringLiteral("Lucerne"));
}

TEST_F(SelectionWindowTest, OkTakesTheChosenSoilIntoTheScenarioAndCloses)
{
    session.intRecordKind = scenariodb::RecordKind::SoilTypes;
    SelectionWindow w(session, host);
    w.choose(QStringLiteral("Clay Loam"));
    // OK reads the soil's values from the database into ScenarioSoil, closes the window, and makes
    // one status call.
    w.ok();
    EXPECT_TRUE(w.unloaded());
    EXPECT_EQ(session.scenario.soilName(), QStringLiteral("Clay Loam"));
    EXPECT_FLOAT_EQ(session.scenario.ScenarioSoil.Saturation(), 0.464f);
    EXPECT_FLOAT_EQ(session.scenario.ScenarioSoil.FieldCapacity(), 0.321f);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("update 96 1")});
}

TEST_F(SelectionWindowTest, OkWithNothingChosenLoadsNothing)
{
    session.intRecordKind = scenariodb::RecordKind::DrainageScenarios;
    SelectionWindow w(session, host);
    // With nothing chosen, OK closes the window without any host call, not even a status of 0.
    w.ok();
    EXPECT_TRUE(w.unloaded());
    EXPECT_TRUE(session.scenario.drainageScenario().isEmpty());
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(SelectionWindowTest, CropWithIrrigationChosenThroughSelectIrrigation)
{
    session.intRecordKind = scenariodb::RecordKind::CropTypes;
    session.intCropNumber = 2;
    SelectionWindow w(session, host);
    w.choose(QStringLiteral("Cotton"));
    // The same window switches to irrigation plans for crop slot 2 and lists only plans that fit
    // the chosen crop.
    w.selectIrrigation();
    EXPECT_EQ(session.intRecordKind, scenariodb::RecordKind::IrrigationPlans);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select an Irrigation Schedule for Crop 2"));
    EXPECT_TRUE(names(w).contains(QStringLiteral("Furrow 8 events")));
    EXPECT_FALSE(names(w).contains(QStringLiteral("Ponded 20-80 mm"))) << "a plan of rice";
    w.choose(QStringLiteral("Furrow 8 events"));
    w.ok(); // takes the plan, back to the crop types
    EXPECT_FALSE(w.unloaded());
    EXPECT_EQ(session.intRecordKind, scenariodb::RecordKind::CropTypes);
    EXPECT_EQ(session.scenario.planName(2), QStringLiteral("Furrow 8 events"));
    EXPECT_TRUE(host.calls.isEmpty()) << "no status while the plan is picked";
    EXPECT_EQ(w.chosenName(), QStringLiteral("Cotton"));
    // The second OK takes the crop itself, with its harvest duration and the 8-application plan
    // attached, and makes a single status call.
    w.ok();
    EXPECT_TRUE(w.unloaded());
    EXPECT_EQ(session.scenario.cropName(2), QStringLiteral("Cotton"));
    EXPECT_EQ(session.scenario.ScenarioCrops.CROP(2).HarvestDuration(), 195);
    EXPECT_EQ(session.scenario.ScenarioCrops.CROP(2).IrrigationPlan().NumberOfApplications(), 8);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("update 0 1")});
}

TEST_F(SelectionWindowTest, NoIrrigationEmptiesThePlanName)
{
    session.intRecordKind = scenariodb::RecordKind::CropTypes;
    session.intCropNumber = 1;
    {
        SelectionWindow w(session, host);
        w.choose(QStringLiteral("Cotton"));
        w.selectIrrigation();
        w.choose(QStringLiteral("FAO-56 RAW refill"));
        w.ok();
        w.ok();
    }
    ASSERT_EQ(session.scenario.planName(1), QStringLiteral("FAO-56 RAW refill"));
    session.intRecordKind = scenariodb::RecordKind::IrrigationPlans;
    SelectionWindow w(session, host);
    // The window opens with the plan that slot 1 holds already chosen.
    EXPECT_EQ(w.chosenName(), QStringLiteral("FAO-56 RAW refill")) << "the plan the slot holds";
    EXPECT_TRUE(w.noIrrigationButton()->isEnabled());
    // No Irrigation empties the slot's plan and the choice, then disables itself because nothing
    // is left to remove.
    w.noIrrigation();
    EXPECT_TRUE(w.chosenName().isEmpty());
    EXPECT_FALSE(w.noIrrigationButton()->isEnabled());
    EXPECT_TRUE(session.scenario.planName(1).isEmpty());
}

TEST_F(SelectionWindowTest, ClearCropOfTheFirstSlotMovesTheLaterCropsUp)
{
    session.scenario.setCropName(1, QStringLiteral("Wheat"));
    session.scenario.setCropName(2, QStringLiteral("Maize"));
    session.scenario.setCropName(3, QStringLiteral("Cotton"));
    session.intRecordKind = scenariodb::RecordKind::CropTypes;
    session.intCropNumber = 1;
    SelectionWindow w(session, host);
    EXPECT_FALSE(w.clearCropButton()->isHidden()) << "slot 1 opened with a crop chosen";

    // Answering No changes nothing and keeps the window open.
    dialogs.queueAnswer(platform::Answer::No);
    w.clearCrop();
    EXPECT_FALSE(w.unloaded());
    EXPECT_EQ(session.scenario.cropName(1), QStringLiteral("Wheat"));

    dialogs.queueAnswer(platform::Answer::Yes);
    w.clearCrop();
    EXPECT_TRUE(w.unloaded());
    EXPECT_EQ(session.scenario.cropName(1), QStringLiteral("Maize"));
    EXPECT_EQ(session.scenario.cropName(2), QStringLiteral("Cotton"));
    EXPECT_TRUE(session.scenario.cropName(3).isEmpty());
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("remove 6 4"), QStringLiteral("remove 8 6")}));
    const QStringList texts = dialogs.texts();
    // After the two Clear Crop questions come the two messages about the moves, one for each crop
    // moved up.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[2], QStringLiteral("The second crop has been updated to become the first crop"));
    EXPECT_EQ(texts[3], QStringLiteral("The third crop has been updated to become the second crop"));
}

// From the cases: level 1 may delete the shipped Sand. Level 2 sees Delete disabled for Sand and
// enabled for its own soil. Level 3 loses Delete and Define New, and Edit becomes View.
TEST_F(SelectionWindowTest, UserLevelsDecideWhatMayBeDeletedOrDefined)
{
    {
        scenariodb::Database db(databasePath());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Soils (Name, Comments) VALUES ('My soil', '')")));
    }
    const struct
    {
        int level;
        const char* soil;
        bool deleteShown;
        bool deleteEnabled;
        bool defineNewShown;
        const char* edit;
    } cases[] = {
        {1, "Sand", true, true, true, "&Edit"},
        {2, "Sand", true, false, true, "&Edit"},
        {2, "My soil", true, true, true, "&Edit"},
        {3, "My soil", false, true, false, "&View"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.soil) + " at level " + std::to_string(c.level));
        session.intUserLevel = c.level;
        session.intRecordKind = scenariodb::RecordKind::SoilTypes;
        SelectionWindow w(session, host);
        // Edit stays disabled until a record is chosen.
        EXPECT_FALSE(w.editButton()->isEnabled());
        w.choose(QLatin1String(c.soil));
        EXPECT_EQ(!w.deleteRecordButton()->isHidden(), c.deleteShown);
        // Whether Delete is enabled is checked only where it is shown.
        if (c.deleteShown) {
            EXPECT_EQ(w.deleteRecordButton()->isEnabled(), c.deleteEnabled);
        }
        EXPECT_EQ(!w.defineNewButton()->isHidden(), c.defineNewShown);
        EXPECT_EQ(w.editButton()->text(), QLatin1String(c.edit));
        EXPECT_TRUE(w.editButton()->isEnabled());
    }
}

TEST_F(SelectionWindowTest, MissingRecordIsReportedAndLeavesTheObject)
{
    session.intRecordKind = scenariodb::RecordKind::DrainageScenarios;
    SelectionWindow w(session, host);
    // The record is chosen first and then deleted behind the window's back, so OK finds it gone.
    w.choose(QStringLiteral("No drains"));
    {
        scenariodb::Database db(databasePath());
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM Drains WHERE Scenario = 'No drains'")));
    }
    // OK leaves the drainage scenario empty, reports status 0 to the host and shows one Missing
    // Record dialog.
    w.ok();
    EXPECT_TRUE(session.scenario.drainageScenario().isEmpty());
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("update 48 0")});
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text,
              QStringLiteral("Drainage Scenario No drains has been deleted from the database!"));
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Missing Record"));
}

TEST_F(SelectionWindowTest, SavedScenariosAreFilteredByTheOperationModes)
{
    session.intRecordKind = scenariodb::RecordKind::SavedScenarios;
    {
        SelectionWindow w(session, host);
        EXPECT_EQ(names(w), QStringList{QStringLiteral("Maricopa cotton")});
        // With every mode on, all three mode labels read On and the shipped scenario is listed.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.modeLabel(i)->text(), QStringLiteral("On")) << i;
        EXPECT_FALSE(w.modePanel()->isHidden());
    }
    // With salinity off, the only saved scenario is filtered out of the list, label 2 turns Off
    // and label 0 stays On.
    session.bSalinityOff = true;
    SelectionWindow w(session, host);
    EXPECT_TRUE(names(w).isEmpty());
    EXPECT_EQ(w.modeLabel(0)->text(), QStringLiteral("On"));
    EXPECT_EQ(w.modeLabel(2)->text(), QStringLiteral("Off"));
}

} // namespace
} // namespace fluvo::selection::test
