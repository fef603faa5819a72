// Confirm, Save As New Record and Remove New Record of the irrigation plan editor: the question,
// the entry checks, names in use, a new name carried into the saved scenarios, the crop slots
// that hold the plan brought up to date, and the removal of a new plan.

#include "IrrigationFixture.h"

#include "scenariodb/RecordNames.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace fluvo::irrigation::test {
namespace {

using Outcome = editors::RecordEditor::Outcome;
using scenariodb::privateName;

// A plan the tests expect in the fixture's database: its stored PlansXXX begins "043" and its
// WaterSalinityXXX is 1.1, which is how the tests below tell whether an edit reached the row.
const QString kRaw = QStringLiteral("FAO-56 RAW refill");
// A second crop type, so that plans of the same name can exist under kCotton and kMaize and each
// test can show which of them a check, rename or removal reaches.
const QString kMaize = QStringLiteral("Maize");

// Adds helpers that write saved scenarios straight into InputFiles and read one of their columns
// back, so the tests can check what the editor rewrote in scenarios that are not open.
class ConfirmTest : public IrrigationFixture
{
protected:
    //! A saved scenario naming crops and plans in slots 1 to 4 (empty texts leave a slot empty).
    void saveScenario(const QString& name, const QStringList& cropsAndPlans)
    {
        // Every row gets a name and a fixed save time, and slot columns follow only as far as
        // cropsAndPlans reaches, so a short list leaves the later slots out of the insert.
        QStringList columns{QStringLiteral("Name"), QStringLiteral("DateSaved")};
        QVariantList values{name, QStringLiteral("2025-01-01T00:00:00")};
        // The texts pair up as crop then plan for slots 1 to 4, taken by position: slot 4's
        // columns carry the XXX suffix and the others do not. cropsAndPlans must hold at most
        // eight texts.
        const char* const slotColumns[] = {"Crop1", "IPlan1", "Crop2",    "IPlan2",
                                           "Crop3", "IPlan3", "Crop4XXX", "IPlan4XXX"};
        for (int i = 0; i < cropsAndPlans.size(); ++i) {
            columns << QLatin1String(slotColumns[i]);
            // A null QString is stored as an empty text rather than a null value, so a skipped
            // slot reads back as "" like a slot that was cleared.
            values << (cropsAndPlans[i].isNull() ? QStringLiteral("") : cropsAndPlans[i]);
        }
        // One "?" per column, so the values bind by position in the same order as the column
        // names.
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        exec(
            QStringLiteral("INSERT INTO InputFiles (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')),
            values);
    }
    // Opens the database read-only on each call, so it sees only what the editor has already
    // written, and returns "<missing>" when no scenario of that name is found, which fails any
    // comparison with a value that shows why.
    QString scenarioColumn(const QString& scenario, const QString& column)
    {
        Database db(path, Database::Mode::ReadOnly);
        Recordset rs = scenariodb::findScenario(db, scenario);
        // eof right after moveFirst means findScenario matched no row.
        rs.moveFirst();
        return rs.eof() ? QStringLiteral("<missing>") : rs.text(column);
    }
    //! Slot n holds `crop` with the plan `name` of that crop.
    void fill(int slot, const QString& crop, const QString& name)
    {
        // The crop is loaded into the slot before the plan, so the slot holds a plan of that crop.
        loadCrop(slot, crop);
        loadPlan(slot, name);
    }
};

// With only slot 1 holding the plan, Confirm asks the plain question under "Update Schedule"; once
// slot 2 holds the same plan of the same crop, the question warns about an already selected crop
// record under "Fluvo". A No answer to either writes nothing.
TEST_F(ConfirmTest, TheQuestionNamesAnotherSlotThatHoldsThePlan)
{
    fill(1, kCotton, kRaw);
    auto e = open(kRaw);
    // The salinity slider value is stored divided by 100, so a write would show as 1.5 instead of
    // the stored 1.1.
    e->sideRules().waterSalinity().setValue(150);
    dialogs.queueAnswer(Answer::No);
    // The surrounding spaces show that Confirm trims the name even when the answer is No; Save As
    // below keeps the text as typed.
    e->nameBox()->setText(QStringLiteral("  FAO-56 RAW refill "));
    e->confirm();
    EXPECT_EQ(dialogs.shown().last().text, "Are you sure you wish to proceed?");
    EXPECT_EQ(dialogs.shown().last().title, "Update Schedule");
    EXPECT_EQ(e->nameBox()->text(), "FAO-56 RAW refill") << "No trims the name and writes nothing";
    EXPECT_NE(e->result(), QDialog::Accepted);
    {
        Database db(path, Database::Mode::ReadOnly);
        EXPECT_DOUBLE_EQ(plan(db, kRaw).number(QStringLiteral("WaterSalinityXXX")), 1.1);
    }
    // A second slot now holds the same plan of the same crop, which is what switches the
    // question's text and title.
    fill(2, kCotton, kRaw);
    dialogs.queueAnswer(Answer::No);
    e->confirm();
    EXPECT_EQ(dialogs.shown().last().text,
              "These changes will affect an already selected Crop Record. are you sure you wish to proceed?");
    EXPECT_EQ(dialogs.shown().last().title, "Fluvo");
}

// The checks run in this order: a blank name, an apostrophe, then a first period whose rules are
// incomplete. Each refusal is a message titled "Invalid Name" and nothing is confirmed.
TEST_F(ConfirmTest, EntryChecksInTheirOrder)
{
    auto e = openNew(QStringLiteral("Checked"));
    // Clears the recorded messages, confirms answering Yes and expects exactly two messages, the
    // refusal being the second.
    const auto refusal = [&](const char* expected) {
        dialogs.clear();
        confirmYes(*e);
        EXPECT_NE(e->outcome(), Outcome::Confirmed);
        ASSERT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(dialogs.texts()[1], expected);
        EXPECT_EQ(dialogs.shown()[1].title, "Invalid Name");
    };
    // Spaces alone count as no name.
    e->nameBox()->setText(QStringLiteral("   "));
    refusal("Please enter a name for this Irrigation Plan");
    e->nameBox()->setText(QStringLiteral("Farmer's plan"));
    refusal("Name must not include the apostrophe, ', character!");
    e->nameBox()->setText(QStringLiteral("Checked"));
    // A valid name with the new plan's untouched first period is still refused.
    refusal("Please define a scenario before proceeding!");
    PeriodSchedule& p = e->periods();
    // Timing code 1 with no amount chosen is refused with the same text.
    p.chooseTiming(0, p.timingList(0)->findData(1));
    refusal("Please define a scenario before proceeding!");
    // Timing code 5 needs no amount. Each period is stored in PlansXXX as two timing digits and
    // one amount digit: timing 5 with no amount gives "050", timing 4 with amount 3 gives "043".
    p.chooseTiming(0, p.timingList(0)->findData(5));
    confirmYes(*e);
    EXPECT_EQ(e->outcome(), Outcome::Confirmed) << "no irrigation needs no amount";
    Database db(path, Database::Mode::ReadOnly);
    EXPECT_EQ(plan(db, QStringLiteral("Checked")).text(QStringLiteral("PlansXXX")).left(3), "050");
}

// A name held by another stored plan is refused, while the plan's own name typed in another case
// is accepted and stored in the new case.
TEST_F(ConfirmTest, ANameInUseIsRefusedButTheOwnNameInAnyCaseIsNot)
{
    auto e = open(kRaw);
    e->nameBox()->setText(QStringLiteral("every 10 DAYS 75 mm"));
    confirmYes(*e);
    EXPECT_EQ(dialogs.texts().last(), "Name already used. Please enter a different name!");
    EXPECT_NE(e->outcome(), Outcome::Confirmed);

    fill(2, kCotton, kRaw);
    // The saved scenario names the plan in slot 1 in its stored case.
    saveScenario(QStringLiteral("Season"), {kCotton, kRaw});
    e->nameBox()->setText(QStringLiteral("fao-56 raw refill"));
    confirmYes(*e);
    ASSERT_EQ(e->outcome(), Outcome::Confirmed);
    EXPECT_TRUE(planExists(QStringLiteral("fao-56 raw refill")));
    // Slot 2 was filled with the plan before confirming, so the open scenario's slot takes the
    // name as newly typed.
    EXPECT_EQ(session.scenario.planName(2), "fao-56 raw refill") << "the slot takes the new case";
    // A change of case alone does not rewrite the saved scenario's column.
    EXPECT_EQ(scenarioColumn(QStringLiteral("Season"), QStringLiteral("IPlan1")), kRaw)
        << "saved scenarios find it whatever its case";
}

// Three rows: the plan for Cotton, the plan of the same name for Maize, and the private copy of
// the Cotton plan for the scenario "First". A rename reaches only the Cotton plan's saved
// scenarios (slot 1 of "First", slot 4 of "Fourth") and its private copy; the Maize row and "Maize
// season" keep the old name.
TEST_F(ConfirmTest, ARenameCarriesTheSavedScenariosOfItsOwnCropTypeAlong)
{
    const QString plan = QStringLiteral("Shared name");
    exec(QStringLiteral(
             "INSERT INTO Irrigation (Name, CropXXX, PlansXXX) VALUES (?, ?, '050'), (?, ?, '050'), "
             "(?, ?, '050')"),
         {plan, kCotton, plan, kMaize, privateName(QStringLiteral("First"), plan), kCotton});
    saveScenario(QStringLiteral("First"), {kCotton, plan});
    saveScenario(QStringLiteral("Fourth"),
                 {QString(), QString(), QString(), QString(), QString(), QString(), kCotton, plan});
    saveScenario(QStringLiteral("Maize season"), {kMaize, plan, kCotton, QStringLiteral("Other plan")});
    // The slot last loaded holds a plan of another crop type: the rename still follows the row's.
    session.scenario.ScenarioCrops.CROP(1).IrrigationPlan().setCropName("Maize");
    auto e = open(plan);
    e->nameBox()->setText(QStringLiteral("Renamed"));
    confirmYes(*e);
    ASSERT_EQ(e->outcome(), Outcome::Confirmed);
    // nameProperty gets the new name, while session.strRecordName keeps the name the row was
    // opened under.
    EXPECT_EQ(nameProperty, "Renamed");
    EXPECT_EQ(session.strRecordName, plan) << "the name the row was opened under";
    EXPECT_EQ(scenarioColumn(QStringLiteral("First"), QStringLiteral("IPlan1")), "Renamed");
    // Slot 4 is read through IPlan4XXX, the column saveScenario writes for the eighth text.
    EXPECT_EQ(scenarioColumn(QStringLiteral("Fourth"), QStringLiteral("IPlan4XXX")), "Renamed");
    EXPECT_EQ(scenarioColumn(QStringLiteral("Maize season"), QStringLiteral("IPlan1")), plan);
    EXPECT_TRUE(planExists(plan, kMaize));
    // The Maize row still has the old name, so the one-argument form of planExists does not match
    // it; the Cotton row no longer answers to the old name.
    EXPECT_FALSE(planExists(plan));
    EXPECT_TRUE(planExists(privateName(QStringLiteral("First"), QStringLiteral("Renamed"))))
        << "the saved scenario still finds its copy";
}

// The open scenario "Open one" holds its private copy of the base plan in slot 2. Renaming the
// base plan renames that copy both in the session's slot name and in the model's plan, and the
// host gets exactly one update call, for slot 2.
TEST_F(ConfirmTest, TheOpenScenariosCopyFollowsTheRenameInItsSlot)
{
    const QString plan = QStringLiteral("Base plan");
    const QString copy = privateName(QStringLiteral("Open one"), plan);
    exec(QStringLiteral("INSERT INTO Irrigation (Name, CropXXX, PlansXXX, DatesXXX, NumberOfApplications) "
                        "VALUES (?, ?, '050', '195', 1), (?, ?, '050', '195', 1)"),
         {plan, kCotton, copy, kCotton});
    saveScenario(QStringLiteral("Open one"), {kCotton, plan});
    session.strScenarioName = QStringLiteral("Open one");
    fill(2, kCotton, copy);
    auto e = open(plan);
    e->nameBox()->setText(QStringLiteral("New base"));
    confirmYes(*e);
    ASSERT_EQ(e->outcome(), Outcome::Confirmed);
    EXPECT_EQ(session.scenario.planName(2),
              privateName(QStringLiteral("Open one"), QStringLiteral("New base")));
    EXPECT_EQ(session.scenario.ScenarioCrops.CROP(2).IrrigationPlan().Name(),
              privateName(QStringLiteral("Open one"), QStringLiteral("New base")).toStdString());
    EXPECT_TRUE(planExists(session.scenario.planName(2)));
    EXPECT_EQ(host.calls, QStringList{"update 144 slot 2 1"});
}

// Slots 1 and 2 hold Cotton's plan and slot 3 Maize's plan of the same name. After the edit, only
// the Cotton slots take the stored name, salinity and flow limit, and the host is called for slot
// 1 then slot 2.
TEST_F(ConfirmTest, EverySlotHoldingThePlanRunsWhatWasStored)
{
    const QString plan = QStringLiteral("Two crops");
    // The Cotton row ends its period on day 195 and the Maize row on day 150, so the two rows are
    // told apart when they are read back.
    exec(QStringLiteral("INSERT INTO Irrigation (Name, CropXXX, PlansXXX, DatesXXX) VALUES (?, ?, '043', ?), "
                        "(?, ?, '043', '150')"),
         {plan, kCotton, QStringLiteral("195"), plan, kMaize});
    fill(1, kCotton, plan);
    fill(2, kCotton, plan);
    fill(3, kMaize, plan);
    auto e = open(plan);
    e->sideRules().waterSalinity().setValue(230);
    e->sideRules().maxFlowBox()->click();
    e->nameBox()->setText(QStringLiteral("Salty"));
    confirmYes(*e);
    ASSERT_EQ(e->outcome(), Outcome::Confirmed);
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        const model::IrrigationPlan& p = session.scenario.ScenarioCrops.CROP(slot).IrrigationPlan();
        EXPECT_EQ(p.Name(), "Salty");
        // 230 on the slider reaches the model as 2.3, the same division by 100 as in the stored
        // column.
        EXPECT_FLOAT_EQ(p.WaterSalinity(), 2.3f);
        EXPECT_TRUE(p.LimitMaxFlowRate());
        EXPECT_EQ(p.CropName(), "Cotton");
    }
    EXPECT_EQ(session.scenario.planName(3), plan) << "another crop type's plan of that name stays";
    // Slot 3's plan keeps its earlier salinity of 0.0: it belongs to another crop type and was not
    // reloaded.
    EXPECT_FLOAT_EQ(session.scenario.ScenarioCrops.CROP(3).IrrigationPlan().WaterSalinity(), 0.0f);
    EXPECT_EQ(host.calls, (QStringList{"update 144 slot 1 1", "update 144 slot 2 1"}));
    EXPECT_EQ(session.intCropNumber, 1);
}

// Save As refuses a name in use whatever its case or surrounding spaces, and leaves the box as
// typed. A name that only a plan of another crop type holds is accepted.
TEST_F(ConfirmTest, SaveAsNewRecord)
{
    // A Maize plan with the name the Cotton plan is later saved under.
    exec(QStringLiteral("INSERT INTO Irrigation (Name, CropXXX) VALUES ('Maize only', 'Maize')"));
    auto e = open(kRaw);
    for (const char* taken : {"FAO-56 RAW refill", "fao-56 raw REFILL", " FAO-56 RAW refill "}) {
        dialogs.clear();
        e->nameBox()->setText(QLatin1String(taken));
        e->saveAsNew();
        EXPECT_EQ(dialogs.texts(), QStringList{"Name already used. Please enter a different name!"}) << taken;
        EXPECT_EQ(e->nameBox()->text(), QLatin1String(taken)) << "Save As leaves the name as typed";
    }
    // Twelve complete periods, the last ending on day 190.
    PeriodSchedule& p = e->periods();
    // Periods 1 to 11 get timing 1 and amount 1 and end on days 10 to 110; addPeriod after each
    // opens the next tab, so index 11 is the twelfth and last period (kPeriods is 12).
    for (int k = 1; k < kPeriods; ++k) {
        p.chooseTiming(k - 1, p.timingList(k - 1)->findData(1));
        p.chooseAmount(k - 1, p.amountList(k - 1)->findData(1));
        p.finishSlider(k - 1)->setValue(10 * k);
        p.addPeriod();
    }
    // The twelfth period, timing 4 with amount 3, ends on day 190, which becomes
    // IrrigationDurationXXX.
    p.chooseTiming(11, p.timingList(11)->findData(4));
    p.chooseAmount(11, p.amountList(11)->findData(3));
    p.finishSlider(11)->setValue(190);
    e->nameBox()->setText(QStringLiteral("  Maize only "));
    e->saveAsNew();
    ASSERT_EQ(e->outcome(), Outcome::SavedAsNew);
    EXPECT_EQ(nameProperty, "Maize only");
    Database db(path, Database::Mode::ReadOnly);
    Recordset row = plan(db, QStringLiteral("Maize only"));
    ASSERT_FALSE(row.eof()) << "another crop type's name does not block it";
    // One application per period, and the duration is the last period's end day, 190.
    EXPECT_EQ(row.integer(QStringLiteral("NumberOfApplications")), 12);
    EXPECT_EQ(row.integer(QStringLiteral("IrrigationDurationXXX")), 190);
    // A plan saved under a new name is Deletable.
    EXPECT_TRUE(row.boolean(QStringLiteral("Deletable")));
    EXPECT_EQ(plan(db, kRaw).text(QStringLiteral("PlansXXX")).left(3), "043")
        << "the opened plan is untouched";
}

// kRaw's period 1 is cut to day 100 and a second period gets timing 3 with no amount, so Save As
// stores one period: count 1, duration 100, PlansXXX "043" then "000". A grid plan saved as new
// keeps its dates and leaves PlansXXX and TimingsXXX empty.
TEST_F(ConfirmTest, SaveAsDropsAnIncompleteLastPeriodAndAGridLeavesThePeriodColumns)
{
    auto e = open(kRaw);
    PeriodSchedule& p = e->periods();
    p.finishSlider(0)->setValue(100);
    p.addPeriod();
    p.chooseTiming(1, p.timingList(1)->findData(3)); // no amount
    e->nameBox()->setText(QStringLiteral("Dropped"));
    e->saveAsNew();
    e = open(QStringLiteral("Furrow 8 events"));
    e->nameBox()->setText(QStringLiteral("Furrow copy"));
    e->saveAsNew();
    Database db(path, Database::Mode::ReadOnly);
    Recordset dropped = plan(db, QStringLiteral("Dropped"));
    EXPECT_EQ(dropped.integer(QStringLiteral("NumberOfApplications")), 1);
    EXPECT_EQ(dropped.integer(QStringLiteral("IrrigationDurationXXX")), 100);
    EXPECT_EQ(dropped.text(QStringLiteral("PlansXXX")).left(6), "043000");
    Recordset copy = plan(db, QStringLiteral("Furrow copy"));
    EXPECT_TRUE(copy.boolean(QStringLiteral("GridXXX")));
    // The eight three-digit event days of the grid plan, 1, 45, 65, 80, 95, 110, 125 and 145,
    // copied as they were.
    EXPECT_EQ(copy.text(QStringLiteral("DatesXXX")), "001045065080095110125145");
    EXPECT_EQ(copy.text(QStringLiteral("PlansXXX")), "");
    EXPECT_EQ(copy.text(QStringLiteral("TimingsXXX")), "");
}

// Removal is refused only while another slot holds a plan of the same crop whose name matches once
// trimmed and compared without case. The first attempt answers No and keeps the row; a Yes removes
// it because the other slot's plan is Maize's, then clears nameProperty and strRecordName.
TEST_F(ConfirmTest, RemoveNewRecordIsRefusedOnlyWhileAnotherSlotHoldsThatPlanOfThatCrop)
{
    exec(QStringLiteral("INSERT INTO Irrigation (Name, CropXXX) VALUES (' new PLAN ', 'Maize')"));
    loadCrop(2, kMaize);
    // Spaces and case differ from "New plan", so only the crop type lets this removal through.
    session.scenario.setPlanName(2, QStringLiteral(" new PLAN "));
    auto e = openNew(QStringLiteral("New plan"));
    dialogs.queueAnswer(Answer::No);
    e->removeNewRecord();
    EXPECT_TRUE(planExists(QStringLiteral("New plan")));
    dialogs.queueAnswer(Answer::Yes);
    e->removeNewRecord();
    EXPECT_FALSE(planExists(QStringLiteral("New plan"))) << "the other slot's plan is one of Maize";
    EXPECT_EQ(e->outcome(), Outcome::Removed);
    EXPECT_TRUE(nameProperty.isEmpty());
    EXPECT_TRUE(session.strRecordName.isEmpty());

    loadCrop(2, kCotton);
    // The same spelling difference but of Cotton, so this one is refused.
    session.scenario.setPlanName(2, QStringLiteral(" ANOTHER plan"));
    e = openNew(QStringLiteral("Another plan"));
    dialogs.clear();
    dialogs.queueAnswer(Answer::Yes);
    e->removeNewRecord();
    EXPECT_TRUE(planExists(QStringLiteral("Another plan")));
    // The question answered Yes, then the refusal.
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.texts()[1],
              "Unable to delete record. This irrigation plan is being used by another defined crop!");
    EXPECT_EQ(dialogs.shown()[1].title, "Unable to delete record");
    EXPECT_NE(e->outcome(), Outcome::Removed);
}

// Removing a new plan clears only the saved scenario slots that hold it for its own crop: IPlan1
// (Cotton) is emptied and IPlan2 (Maize) keeps the name. A row already deleted from the table
// still ends in Removed.
TEST_F(ConfirmTest, RemoveNewRecordClearsTheSavedScenariosOfItsCropAndToleratesAVanishedRow)
{
    auto e = openNew(QStringLiteral("Short lived"));
    saveScenario(QStringLiteral("Uses it"),
                 {kCotton, QStringLiteral("Short lived"), kMaize, QStringLiteral("Short lived")});
    dialogs.queueAnswer(Answer::Yes);
    e->removeNewRecord();
    ASSERT_EQ(e->outcome(), Outcome::Removed);
    EXPECT_EQ(scenarioColumn(QStringLiteral("Uses it"), QStringLiteral("IPlan1")), "");
    EXPECT_EQ(scenarioColumn(QStringLiteral("Uses it"), QStringLiteral("IPlan2")), "Short lived")
        << "Maize's";

    e = openNew(QStringLiteral("Gone already"));
    exec(QStringLiteral("DELETE FROM Irrigation WHERE Name = 'Gone already'"));
    dialogs.queueAnswer(Answer::Yes);
    e->removeNewRecord();
    EXPECT_EQ(e->outcome(), Outcome::Removed);
}

} // namespace
} // namespace fluvo::irrigation::test
