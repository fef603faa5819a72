// The crop type editor: stage labels, checks, ponding columns, and what Confirm and Remove New
// Record do to the crop type's plans, the saved scenarios and the other crop slots.

#include "EditorFixture.h"

#include "editors/CropEditor.h"
#include "editors/ValueSlider.h"

#include "scenariodb/RecordLoaders.h"
#include "scenariodb/RecordNames.h"
#include "views/plots/PlotWindows.h"

#include <QChart>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>

namespace fluvo::editors::test {
namespace {

using platform::Answer;
using scenariodb::RecordKind;
using Outcome = RecordEditor::Outcome;
// Shorthand for the crop type record kind, passed to open, find and exists throughout the tests
// below.
constexpr auto Crops = RecordKind::CropTypes;
// The crop type that every test opens or loads; the tests expect the copied database to hold a
// record under this exact name.
const QString kCotton = QStringLiteral("Cotton");

// Adds two helpers to the fixture. One fills a scenario crop slot straight from the database, as
// the record selection would. The other opens the editor with the session pointed at a slot.
class CropEditorTest : public EditorFixture
{
protected:
    //! Loads crop type `crop` with plan `plan` into slot n, as the record selection does.
    void fillSlot(int n, const QString& crop, const QString& plan = {})
    {
        // The read-only handle lives only for this call, so the slot is filled before any editor
        // opens the same file.
        scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
        model::CROP& c = session.scenario.ScenarioCrops.CROP(n);
        // The slot's CROP is a reference into the session's scenario, so the loaded row lands in
        // the session the editor later reads.
        scenariodb::loadCropRow(find(db, Crops, crop), c);
        // With an empty plan the slot keeps whatever plan loadCropRow left. Slot 3 in the reload
        // test relies on this to hold a crop with no plan.
        if (!plan.isEmpty())
            scenariodb::loadPlanRow(find(db, RecordKind::IrrigationPlans, plan, crop), c.IrrigationPlan(),
                                    crop, false);
    }
    std::unique_ptr<CropEditor> openInSlot(int slot, const QString& record)
    {
        // The editor is built inside open from this session, so the slot number must be set before
        // open runs. The host's call strings also record this number.
        session.intCropNumber = slot;
        return open<CropEditor>(Crops, record);
    }
};

TEST_F(CropEditorTest, StageLabelsAreDatedFromThePlantingDay)
{
    auto editor = openInSlot(1, kCotton);
    EXPECT_EQ(editor->date(0).valueLabel()->text(), "01/Apr"); // day 91
    // Stage day 10 counts the planting day 91 as day 1: 91 + 10 - 1 = 100. In a 365-day year, day
    // 100 is 10 April.
    EXPECT_EQ(editor->date(1).valueLabel()->text(), "Day 10  (10/Apr)");
    editor->date(0).setValue(32); // 1 February: a stage day of 1 is the planting date itself
    editor->date(1).setValue(1);
    EXPECT_EQ(editor->date(1).valueLabel()->text(), "Day 1  (01/Feb)");
    // Only the planting day changed, yet the harvest label moves with it: 32 + 195 - 1 = 226, and
    // day 226 is 14 August.
    EXPECT_EQ(editor->date(5).valueLabel()->text(), "Day 195  (14/Aug)") << "redated, same day";
    // Planting on day 365 with stage day 2 gives day 366. That wraps to 01/Jan with no year shown.
    editor->date(0).setValue(365);
    editor->date(1).setValue(2);
    EXPECT_EQ(editor->date(0).valueLabel()->text(), "31/Dec");
    EXPECT_EQ(editor->date(1).valueLabel()->text(), "Day 2  (01/Jan)");
    EXPECT_EQ(editor->kcPond().valueLabel()->text(), "1.20");
    EXPECT_EQ(editor->cropNumberBox()->text(), "1");
}

TEST_F(CropEditorTest, ChecksReportTheLatestPairFirst)
{
    // A soil profile of 2.0 gives the maximum root depth check its limit: 200 passes in the first
    // case and 201 is refused in the last.
    session.scenario.setSoilName(QStringLiteral("Loam"));
    session.scenario.ScenarioSoil.setSoilProfile(2.0);
    const struct
    {
        // Slider values for date(1) to date(6), then depth(0) and depth(1), in the order the loop
        // sets them.
        int emergence, cover20, full, maturity, harvest, maxRoot, plantingDepth, maxDepth;
        const char* name;
        const char* message;
        const char* title;
    } cases[] = {
        {10, 30, 80, 140, 140, 80, 15, 200, "Cotton", nullptr, nullptr},
        {10, 30, 80, 140, 139, 80, 15, 140, "Cotton",
         "The maturity data is after the harvest date! Please revise values before proceeding",
         "Unable to Process Record"},
        {40, 30, 80, 141, 139, 80, 15, 140, "  ",
         "The maturity data is after the harvest date! Please revise values before proceeding",
         "Unable to Process Record"},
        {40, 30, 80, 140, 195, 80, 15, 140, "Cotton",
         "The emergence date is specified as after the date at which 20% cover is attained! Please revise "
         "values before proceeding",
         "Unable to Process Record"},
        {10, 30, 80, 140, 195, 196, 15, 140, "Cotton",
         "The date at which the maximum root depth is reached should be between the emergence and harvest "
         "dates! Please revise values before proceeding",
         "Unable to Process Record"},
        {10, 30, 80, 140, 195, 80, 91, 90, "Cotton",
         "The planting root depth should not be greater than the maximum root depth. Please revise values "
         "before proceeding",
         "Unable to Process Record"},
        {10, 30, 80, 140, 195, 80, 15, 140, "   ", "Please enter a name for this crop type", "Invalid Name"},
        {10, 30, 80, 140, 195, 80, 15, 140, "Pima's", "Name must not include the apostrophe, ', character",
         "Invalid Name"},
        {10, 30, 80, 140, 195, 80, 15, 201, "Cotton",
         "The maximum root depth exceeds the depth of the soil profile defined in the soil input screen. "
         "Please "
         "revise value before proceeding!",
         "Invalid Name"},
    };
    // Several cases break more than one rule at once. For example, the third breaks the emergence,
    // maturity and name rules together, so its expected message shows which check wins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        // Each case opens a fresh editor, so no slider or name value from an earlier case carries
        // over.
        auto editor = openInSlot(1, kCotton);
        // date(0) is the planting day and keeps its loaded value; indices 1 to 6 take the six
        // stage days.
        const int days[] = {c.emergence, c.cover20, c.full, c.maturity, c.harvest, c.maxRoot};
        for (int i = 0; i < 6; ++i)
            editor->date(i + 1).setValue(days[i]);
        editor->depth(0).setValue(c.plantingDepth);
        editor->depth(1).setValue(c.maxDepth);
        editor->nameBox()->setText(QLatin1String(c.name));
        // Clearing first makes shown().last() the last dialog raised by this confirm alone.
        dialogs.clear();
        // The Yes is queued for any question Confirm asks.
        dialogs.queueAnswer(Answer::Yes);
        editor->confirm();
        if (c.message == nullptr) {
            EXPECT_EQ(editor->outcome(), Outcome::Confirmed);
        } else {
            // A refused record leaves the editor cancelled rather than closed, and the refusal is
            // the last dialog shown.
            EXPECT_EQ(editor->outcome(), Outcome::Cancelled);
            EXPECT_EQ(dialogs.shown().last().text, QLatin1String(c.message));
            EXPECT_EQ(dialogs.shown().last().title, QLatin1String(c.title));
        }
    }
}

TEST_F(CropEditorTest, PlotTakesTheValuesAsTheyStandAndChecksTheDaysFirst)
{
    auto editor = openInSlot(1, kCotton);
    // plotInput copies the sliders as they currently stand. The expected letters are the stored
    // cotton record's values.
    const CropDevelopmentInput in = editor->plotInput();
    EXPECT_EQ(in.P, 15);
    EXPECT_EQ(in.M, 140);
    EXPECT_EQ(in.R, 80);
    EXPECT_EQ(in.E, 10);
    EXPECT_EQ(in.H, 195);
    EXPECT_EQ(in.X, 100);
    int shown = 0;
    // The handler receives each dialog the editor runs, counts it and returns 0 as its result, so
    // no window waits for a user.
    platform::ScopedModalHandler handler([&shown](QDialog& d) {
        ++shown;
        // the crop plots window with the cotton's cover above and its roots below
        auto* plot = qobject_cast<views::Crop2PlotsWindow*>(&d);
        EXPECT_NE(plot, nullptr);
        EXPECT_EQ(d.objectName(), "frmCrop2Plots");
        if (plot != nullptr) {
            const auto* roots = qobject_cast<QLineSeries*>(plot->chart(1)->series().value(0));
            // Days 0 to 195, the harvest day, give 196 points. The last point is the maximum depth
            // 140 shown as -1.40, negative metres below the surface.
            EXPECT_TRUE(roots != nullptr && roots->count() == 196 && roots->at(195).y() == -1.40);
            EXPECT_EQ(plot->chart(0)->title(), "Crop Cover and Root Development");
        }
        return 0;
    });
    editor->plotDevelopment();
    EXPECT_EQ(shown, 1);
    editor->date(5).setValue(100); // harvest before maturity: no plot
    // The date check runs before any window opens. The count stays at 1 and the message matches
    // the one Confirm gives.
    editor->plotDevelopment();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialogs.texts().last(),
              "The maturity data is after the harvest date! Please revise values before proceeding");
}

TEST_F(CropEditorTest, WithoutPondingColumnsTheyAreNeitherShownNorWritten)
{
    {
        // A writable handle in its own block, so the columns are dropped and the handle closed
        // before the editor opens the file.
        scenariodb::Database db(path);
        for (const char* column : {"MaxPondDepthXXX", "KcPondXXX", "ReduceETExcessXXX"})
            ASSERT_TRUE(
                db.exec(QStringLiteral("ALTER TABLE Crops DROP COLUMN %1").arg(QLatin1String(column))));
    }
    auto editor = openInSlot(1, kCotton);
    // The editor notices the dropped columns while loading and hides the ponding frame and the
    // excess water box.
    EXPECT_TRUE(editor->pondingMissing());
    EXPECT_FALSE(editor->pondingFrame()->isVisibleTo(editor.get()));
    EXPECT_FALSE(editor->excessWaterBox()->isVisibleTo(editor.get()));
    editor->nameBox()->setText(QStringLiteral("Cotton old file"));
    // Saving still succeeds without the three columns, so writing leaves them out.
    editor->saveAsNew();
    EXPECT_EQ(editor->outcome(), Outcome::SavedAsNew);
    EXPECT_TRUE(exists(Crops, QStringLiteral("Cotton old file")));
}

TEST_F(CropEditorTest, ModesAndVariantShapeTheWindow)
{
    session.bSalinityOff = true;
    session.bDrainageOff = true;
    session.pbCDVersion = true;
    session.scenario.addCrop(4);
    // Rice under salinity off, drainage off and the pbCDVersion variant: the salinity sliders and
    // the ponding frame are greyed.
    auto editor = openInSlot(1, QStringLiteral("Rice"));
    EXPECT_FALSE(editor->salinityThreshold().scrollBar()->isEnabled());
    EXPECT_FALSE(editor->salinitySlope().scrollBar()->isEnabled());
    EXPECT_FALSE(editor->pondingFrame()->isEnabled());
    EXPECT_TRUE(editor->excessWaterBox()->isEnabled());
    EXPECT_EQ(editor->excessWaterBox()->text(), "Use SEW30 to estimate yield loss");
    // Interception parameters show only while interception is adjusted.
    EXPECT_FALSE(editor->interceptionBox()->isChecked());
    EXPECT_FALSE(editor->intercept(0).scrollBar()->isVisibleTo(editor.get()));
    editor->interceptionBox()->setChecked(true);
    EXPECT_TRUE(editor->intercept(0).scrollBar()->isVisibleTo(editor.get()));
    EXPECT_EQ(editor->intercept(0).valueLabel()->text(), "a = 1.00");
}

TEST_F(CropEditorTest, RenameCarriesPlansSavedScenariosAndOtherSlotsAlong)
{
    // Both slots hold Cotton with different plans. The rename must therefore reach both the slot
    // being edited and another slot holding the same crop type.
    fillSlot(1, kCotton, QStringLiteral("FAO-56 RAW refill"));
    fillSlot(2, kCotton, QStringLiteral("Furrow 8 events"));
    auto editor = openInSlot(1, kCotton);
    editor->nameBox()->setText(QStringLiteral("Upland cotton"));
    // The changed stage day shows that slot 2 is reloaded from the database, not just renamed.
    editor->date(4).setValue(150); // maturity later
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    ASSERT_EQ(editor->outcome(), Outcome::Confirmed);
    // Slot 2 held the crop type under the very same name: the question says so.
    EXPECT_EQ(dialogs.texts().first(),
              "These changes will affect an already selected Crop Record. are you sure you wish to proceed?");
    EXPECT_EQ(dialogs.texts().last(), "Details written to Database");
    // The editor hands the new name back through setName, which the fixture stores in
    // nameProperty.
    EXPECT_EQ(nameProperty, "Upland cotton");

    const state::ScenarioInputs& sc = session.scenario;
    // Slot 2 took the new name and the new maturity, and both slots' plans now belong to the
    // renamed crop.
    EXPECT_EQ(sc.cropName(2), "Upland cotton");
    EXPECT_EQ(sc.ScenarioCrops.CROP(2).MaturityDuration(), 150) << "reloaded";
    EXPECT_EQ(sc.ScenarioCrops.CROP(2).IrrigationPlan().CropName(), "Upland cotton");
    EXPECT_EQ(sc.ScenarioCrops.CROP(1).IrrigationPlan().CropName(), "Upland cotton");
    // The call records the session's crop number when it is made. Slot 2 appears because the
    // editor switches the number to 2 for the reload, then restores 1 afterwards.
    EXPECT_EQ(host.calls, QStringList{"update 0 slot 2 1"});
    EXPECT_EQ(session.intCropNumber, 1);

    // The plan that belonged to Cotton is now keyed under the new name, and nothing remains under
    // the old one.
    EXPECT_TRUE(exists(RecordKind::IrrigationPlans, QStringLiteral("Furrow 8 events"),
                       QStringLiteral("Upland cotton")));
    EXPECT_FALSE(exists(RecordKind::IrrigationPlans, QStringLiteral("Furrow 8 events"), kCotton));
    // The saved scenario still opens: its row and its copies follow the name.
    scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
    // The saved scenario's Crop1 and IPlan1 columns must name the renamed crop and its plan.
    scenariodb::Recordset row = scenariodb::findScenario(db, QStringLiteral("Maricopa cotton"));
    row.moveFirst();
    const QString crop = row.text(QStringLiteral("Crop1"));
    EXPECT_EQ(crop, "Upland cotton");
    const QString plan = row.text(QStringLiteral("IPlan1"));
    // The scenario's private copies are looked up through privateName of the scenario and the
    // record name. The plan copy is found under the new crop name.
    EXPECT_FALSE(find(db, Crops, scenariodb::privateName(QStringLiteral("Maricopa cotton"), crop)).eof());
    EXPECT_FALSE(find(db, RecordKind::IrrigationPlans,
                      scenariodb::privateName(QStringLiteral("Maricopa cotton"), plan), crop)
                     .eof());
}

TEST_F(CropEditorTest, EveryReloadedSlotWithAPlanHasItsDatesCheckedAgain)
{
    // Slots 1 and 2 share crop and plan. Slot 3 holds a name that differs only in case and has no
    // plan.
    fillSlot(1, kCotton, QStringLiteral("Furrow 8 events"));
    fillSlot(2, kCotton, QStringLiteral("Furrow 8 events"));
    fillSlot(3, QStringLiteral("cotton")); // another case, no plan
    // The day of the plan's eighth application. A harvest before that day no longer fits the plan.
    const std::optional<int> lastIrrigation =
        session.scenario.ScenarioCrops.CROP(2).IrrigationPlan().ApplicationDay(8);
    ASSERT_TRUE(lastIrrigation);
    auto editor = openInSlot(1, kCotton);
    editor->date(5).setValue(*lastIrrigation - 1); // the harvest comes before the last furrow
    // Maturity moves with the harvest, so the maturity-after-harvest check does not refuse the
    // record.
    editor->date(4).setValue(*lastIrrigation - 1);
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    ASSERT_EQ(editor->outcome(), Outcome::Confirmed);
    // Slot 2 is reloaded with 0 because its plan fails the recheck. Slot 3 is reloaded too, so
    // names match without regard to case, and with no plan it passes.
    EXPECT_EQ(host.calls, (QStringList{"update 0 slot 2 0", "update 0 slot 3 1"}));

    host.calls.clear();
    auto again = openInSlot(1, kCotton);
    // A harvest on the last application day fits again, so slot 2 now reloads with 1.
    again->date(5).setValue(*lastIrrigation);
    dialogs.queueAnswer(Answer::Yes);
    again->confirm();
    EXPECT_EQ(host.calls, (QStringList{"update 0 slot 2 1", "update 0 slot 3 1"}));
}

TEST_F(CropEditorTest, RemoveNewRecordIsRefusedWhileAnotherSlotHoldsIt)
{
    nameProperty = QStringLiteral("Pima");
    session.intCropNumber = 1;
    // An empty record name makes a new record, whose name comes from nameProperty.
    auto editor = open<CropEditor>(Crops, {});
    // Slot 3's name differs by spaces and case, yet it still counts as holding Pima, so removal is
    // refused.
    session.scenario.setCropName(3, QStringLiteral(" pima "));
    dialogs.queueAnswer(Answer::Yes);
    editor->removeNewRecord();
    EXPECT_EQ(dialogs.texts().last(),
              "Unable to delete record. This crop type is currently selected for another crop!");
    EXPECT_EQ(dialogs.shown().last().title, "Unable to delete record");
    EXPECT_TRUE(exists(Crops, QStringLiteral("Pima")));

    // Slot 3 is emptied, so nothing holds Pima any more.
    session.scenario.setCropName(3, {});
    {
        scenariodb::Database db(path);
        // A plan owned by Pima, which removal must delete together with the crop.
        ASSERT_TRUE(
            db.exec(QStringLiteral("INSERT INTO Irrigation (Name, CropXXX) VALUES ('Own plan', 'Pima')")));
    }
    dialogs.queueAnswer(Answer::Yes);
    editor->removeNewRecord();
    EXPECT_EQ(editor->outcome(), Outcome::Removed);
    EXPECT_FALSE(exists(Crops, QStringLiteral("Pima")));
    EXPECT_FALSE(exists(RecordKind::IrrigationPlans, QStringLiteral("Own plan"), QStringLiteral("Pima")));
}

TEST_F(CropEditorTest, ARenameThatFailsHalfWayChangesNeitherDatabaseNorSlots)
{
    fillSlot(2, kCotton, QStringLiteral("Furrow 8 events"));
    {
        scenariodb::Database db(path);
        // The trigger aborts every update of Irrigation. The rename therefore fails partway, once
        // it reaches the plans.
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Irrigation BEGIN "
                                           "SELECT RAISE(ABORT, 'plans locked'); END")));
    }
    auto editor = openInSlot(1, kCotton);
    editor->nameBox()->setText(QStringLiteral("Upland cotton"));
    editor->date(4).setValue(150);
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    // Everything is undone: the old name keeps maturity 140, the new name is absent, slot 2 is
    // untouched and the host is never called.
    EXPECT_EQ(editor->outcome(), Outcome::Cancelled);
    EXPECT_TRUE(dialogs.texts().last().contains(QLatin1String("plans locked")));
    EXPECT_TRUE(exists(Crops, kCotton));
    EXPECT_FALSE(exists(Crops, QStringLiteral("Upland cotton")));
    scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
    EXPECT_EQ(find(db, Crops, kCotton).integer(QStringLiteral("MaturityDateXXX")), 140);
    EXPECT_EQ(session.scenario.cropName(2), kCotton);
    EXPECT_TRUE(host.calls.isEmpty());
}

} // namespace
} // namespace fluvo::editors::test
