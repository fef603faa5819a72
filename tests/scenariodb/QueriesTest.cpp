// The shared selections with their sort orders, the record lists' columns and headers, and the
// rules kept between the tables when records are renamed or deleted.

#include "scenariodb/Queries.h"
#include "TestDatabase.h"
#include "scenariodb/Database.h"
#include "scenariodb/RecordNames.h"

#include <gtest/gtest.h>

#include <map>

using namespace fluvo::scenariodb;
using namespace fluvo::scenariodb::test;

namespace {

using Fields = std::map<QString, QVariant>;

// Fields is a std::map, so the values are set in key order. An ASSERT failing inside this void
// helper returns from the helper only, but the failure is still recorded on the test.
void add(Database& db, const QString& table, const Fields& fields)
{
    Recordset rs(db, table, QStringLiteral("0"));
    ASSERT_TRUE(rs.isValid()) << rs.errorText().toStdString();
    rs.addNew();
    for (const auto& [name, value] : fields)
        ASSERT_TRUE(rs.setValue(name, value)) << name.toStdString();
    ASSERT_TRUE(rs.update()) << rs.errorText().toStdString();
}

// The Recordset is taken by value and walked from its first row, collecting the text of column 0
// of each row.
QStringList keys(Recordset rs)
{
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.value(0).toString();
    return names;
}

// db is not used. The value is read from the first row of rs.
QString field(Database& db, Recordset rs, const QString& name)
{
    (void)db;
    rs.moveFirst();
    return rs.text(name);
}

class QueriesTest : public ::testing::Test
{
protected:
    // SetUp opens the database only for seeding and closes it at the end of the block; each test
    // then opens its own. Three edit times are used, d1 < d2 < d3.
    void SetUp() override
    {
        Database db(t.path);
        const QString d1 = QStringLiteral("2024-01-01T10:00:00");
        const QString d2 = QStringLiteral("2024-01-02T10:00:00");
        const QString d3 = QStringLiteral("2024-01-03T10:00:00");
        add(db, "Crops",
            {{"Name", "Wheat"}, {"PlantingDate", 335}, {"HarvestDate", 180}, {"DateEdited", d3}});
        add(db, "Crops", {{"Name", "Maize"}, {"PlantingDate", 91}, {"HarvestDate", 150}, {"DateEdited", d1}});
        add(db, "Crops",
            {{"Name", "Cotton"}, {"PlantingDate", 91}, {"HarvestDate", 195}, {"DateEdited", d2}});
        // barley is lower-case and has no DateEdited. It shows that name sorting ignores case, and
        // that a Null date sorts first.
        add(db, "Crops", {{"Name", "barley"}, {"PlantingDate", 300}, {"HarvestDate", 150}});
        add(db, "Drains",
            {{"Scenario", "D1"}, {"Size", 0.10}, {"Depth", 1.8}, {"Spacing", 50}, {"DateEdited", d2}});
        // d0 is lower-case, so it sorts before D1 by name.
        add(db, "Drains",
            {{"Scenario", "d0"}, {"Size", 0.15}, {"Depth", 1.2}, {"Spacing", 30}, {"DateEdited", d3}});
        add(db, "Drains",
            {{"Scenario", "D2"}, {"Size", 0.10}, {"Depth", 2.0}, {"Spacing", 100}, {"DateEdited", d1}});
        add(db, "Soils",
            {{"Name", "S1"}, {"Saturation", .45}, {"FieldCapacity", .30}, {"PWP", .10}, {"DateEdited", d2}});
        add(db, "Soils",
            {{"Name", "S2"}, {"Saturation", .40}, {"FieldCapacity", .35}, {"PWP", .05}, {"DateEdited", d1}});
        add(db, "Soils",
            {{"Name", "S3"}, {"Saturation", .50}, {"FieldCapacity", .20}, {"PWP", .15}, {"DateEdited", d3}});
        add(db, "Irrigation",
            {{"Name", "P2"}, {"CropXXX", "Maize"}, {"NumberOfApplications", 3}, {"DateEdited", d1}});
        // P1 names its crop "maize" in lower case. The MAIZE filter and plansOfCrop still find it
        // together with P2 and P3.
        add(db, "Irrigation",
            {{"Name", "P1"},
             {"CropXXX", "maize"},
             {"NumberOfApplications", 5},
             {"PreIrrigation", true},
             {"DateEdited", d2}});
        add(db, "Irrigation",
            {{"Name", "P3"}, {"CropXXX", "Maize"}, {"NumberOfApplications", 1}, {"DateEdited", d3}});
        // P0 belongs to Wheat, so the MAIZE filter leaves it out of the plan list.
        add(db, "Irrigation", {{"Name", "P0"}, {"CropXXX", "Wheat"}});
        add(db, "InputFiles",
            {{"Name", "Beta"},
             {"Soil", "S2"},
             {"Drainage", "D1"},
             {"Climate", "b.cld"},
             {"Crop1", "Maize"},
             {"IPlan1", "P1"},
             {"Crop2", "Wheat"},
             {"IPlan2", "P0"},
             {"DateSaved", d2}});
        add(db, "InputFiles",
            {{"Name", "alpha"},
             {"Soil", "S1"},
             {"Drainage", "D2"},
             {"Climate", "a.cld"},
             {"Crop1", "Cotton"},
             {"DateSaved", d1}});
        // Gamma has IrrigationOffXXX set, so it is listed only when the irrigation-off mode is
        // requested.
        add(db, "InputFiles", {{"Name", "Gamma"}, {"IrrigationOffXXX", true}, {"DateSaved", d3}});
    }
    // The TempDatabase member is made before SetUp runs and lasts for the whole test.
    TempDatabase t;
};

} // namespace

TEST_F(QueriesTest, EveryRecordListSortsByEachOfItsColumns)
{
    Database db(t.path);
    struct Case
    {
        RecordKind kind;
        int column;
        QStringList expected;
    };
    // The column numbers count from 1. The same MAIZE filter is passed for every kind, and only
    // the plan list is visibly narrowed by it.
    const QList<Case> cases = {
        {RecordKind::CropTypes, 1, {"barley", "Cotton", "Maize", "Wheat"}},
        {RecordKind::CropTypes, 2, {"Maize", "Cotton", "barley", "Wheat"}},
        // by the day of the year of the harvest: 84, 149, 241, 286
        {RecordKind::CropTypes, 3, {"barley", "Wheat", "Maize", "Cotton"}},
        {RecordKind::CropTypes, 4, {"barley", "Maize", "Cotton", "Wheat"}}, // a Null date first
        {RecordKind::DrainageScenarios, 1, {"d0", "D1", "D2"}},
        {RecordKind::DrainageScenarios, 2, {"D1", "D2", "d0"}},
        {RecordKind::DrainageScenarios, 3, {"d0", "D1", "D2"}},
        {RecordKind::DrainageScenarios, 4, {"d0", "D1", "D2"}},
        {RecordKind::DrainageScenarios, 5, {"D2", "D1", "d0"}},
        {RecordKind::SoilTypes, 1, {"S1", "S2", "S3"}},
        {RecordKind::SoilTypes, 2, {"S2", "S1", "S3"}},
        {RecordKind::SoilTypes, 3, {"S3", "S1", "S2"}},
        {RecordKind::SoilTypes, 4, {"S2", "S1", "S3"}},
        {RecordKind::SoilTypes, 5, {"S2", "S1", "S3"}},
        {RecordKind::IrrigationPlans, 1, {"P1", "P2", "P3"}},
        {RecordKind::IrrigationPlans, 2, {"P3", "P2", "P1"}},
        {RecordKind::IrrigationPlans, 3, {"P1", "P2", "P3"}}, // True sorts before False
        {RecordKind::IrrigationPlans, 4, {"P2", "P1", "P3"}},
        {RecordKind::SavedScenarios, 1, {"alpha", "Beta"}},
        {RecordKind::SavedScenarios, 2, {"alpha", "Beta"}},
        {RecordKind::SavedScenarios, 3, {"Beta", "alpha"}},
        {RecordKind::SavedScenarios, 4, {"alpha", "Beta"}},
        {RecordKind::SavedScenarios, 5, {"alpha", "Beta"}},
        {RecordKind::SavedScenarios, 7, {"alpha", "Beta"}}, // Crop2: empty before Wheat
        {RecordKind::SavedScenarios, 11, {"alpha", "Beta"}},
    };
    // Worked values for some cases. Crops by PlantingDate are 91 (Maize), 91 (Cotton), 300, 335.
    // Drains by Size are .10, .10, .15, and by Spacing 30 (d0), 50, 100. Soils by FieldCapacity
    // are .20 (S3), .30, .35. Plans by NumberOfApplications are 1 (P3), 3, 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " column " << c.column);
        const auto order = orderByForColumn(c.kind, c.column);
        ASSERT_TRUE(order.has_value());
        EXPECT_EQ(keys(recordList(db, c.kind, *order, QStringLiteral("MAIZE"))), c.expected);
    }
    // The first fill, and the Comments columns, which have no order of their own.
    EXPECT_EQ(
        keys(recordList(db, RecordKind::DrainageScenarios, initialOrderBy(RecordKind::DrainageScenarios))),
        (QStringList{"d0", "D1", "D2"}));
    EXPECT_EQ(initialOrderBy(RecordKind::CropTypes), QStringLiteral("Name"));
    // The Comments columns, and any column number past them, have no order, so orderByForColumn
    // returns nullopt for them.
    EXPECT_FALSE(orderByForColumn(RecordKind::CropTypes, 5).has_value());
    EXPECT_FALSE(orderByForColumn(RecordKind::DrainageScenarios, 6).has_value());
    EXPECT_FALSE(orderByForColumn(RecordKind::SoilTypes, 6).has_value());
    EXPECT_FALSE(orderByForColumn(RecordKind::IrrigationPlans, 5).has_value());
    EXPECT_FALSE(orderByForColumn(RecordKind::SavedScenarios, 12).has_value());
}

TEST_F(QueriesTest, SavedScenariosAreListedForTheCurrentOperationModesOnly)
{
    Database db(t.path);
    EXPECT_EQ(keys(recordList(db, RecordKind::SavedScenarios, QStringLiteral("Name"))),
              (QStringList{"alpha", "Beta"}));
    OperationModes irrigationOff;
    irrigationOff.irrigationOff = true;
    // With the irrigation-off mode set, only the scenario saved in that mode is listed.
    EXPECT_EQ(keys(recordList(db, RecordKind::SavedScenarios, QStringLiteral("Name"), {}, irrigationOff)),
              (QStringList{"Gamma"}));
    // debugScenarioList lists the same scenarios as the default list.
    EXPECT_EQ(keys(debugScenarioList(db)), (QStringList{"alpha", "Beta"}));
}

TEST_F(QueriesTest, ListsShowTheLeadingColumnsUnderTheirNumberedHeaders)
{
    Database db(t.path);
    struct Case
    {
        RecordKind kind;
        QList<int> headers;
    };
    const QList<Case> cases = {
        {RecordKind::CropTypes, {450, 451, 452, 453, 454}},
        {RecordKind::DrainageScenarios, {498, 499, 500, 501, 502, 503}},
        {RecordKind::SoilTypes, {546, 547, 548, 549, 550, 551}},
        {RecordKind::IrrigationPlans, {594, 601, 602, 603, 604}},
        {RecordKind::SavedScenarios, {914, 915, 916, 917, 918, 919, 920, 921, 922, 923, 924}},
    };
    for (const Case& c : cases) {
        // For every kind, the listed columns are numbered from 0 in order, include no XXX column
        // and no Deletable column, and each carries its numbered header.
        const auto columns = listColumns(c.kind, db.columnNames(tableOf(c.kind)));
        QList<int> headers;
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
            EXPECT_EQ(columns[i].position, i);
            EXPECT_FALSE(columns[i].name.endsWith(QLatin1String("XXX")));
            EXPECT_NE(columns[i].name, QStringLiteral("Deletable"));
            headers << columns[i].headerString;
        }
        EXPECT_EQ(headers, c.headers) << static_cast<int>(c.kind);
    }
}

TEST_F(QueriesTest, SingleRecordsAndTheRowsThatNameThemAreFoundWithoutRegardToCase)
{
    Database db(t.path);
    EXPECT_EQ(findDrainage(db, QStringLiteral("d1")).recordCount(), 1);
    EXPECT_EQ(findSoil(db, QStringLiteral("s3")).recordCount(), 1);
    EXPECT_EQ(findCrop(db, QStringLiteral("BARLEY")).recordCount(), 1);
    // A plan is found by its name together with its crop. That is why P1 of Wheat finds nothing
    // below.
    EXPECT_EQ(findPlan(db, QStringLiteral("p1"), QStringLiteral("Maize")).recordCount(), 1);
    EXPECT_EQ(findPlan(db, QStringLiteral("P1"), QStringLiteral("Wheat")).recordCount(), 0);
    EXPECT_EQ(findScenario(db, QStringLiteral("BETA")).recordCount(), 1);
    // allScenarios counts all three rows, Gamma included, whatever the operation mode.
    EXPECT_EQ(allScenarios(db).recordCount(), 3);
    EXPECT_EQ(keys(scenariosNamingDrainage(db, QStringLiteral("d2"))), QStringList{"alpha"});
    EXPECT_EQ(keys(scenariosNamingSoil(db, QStringLiteral("s2"))), QStringList{"Beta"});
    EXPECT_EQ(keys(scenariosNamingCrop(db, QStringLiteral("wheat"), false)), QStringList{"Beta"});
    EXPECT_EQ(keys(scenariosNamingPlan(db, QStringLiteral("P0"), QStringLiteral("Wheat"), false)),
              QStringList{"Beta"});
    EXPECT_EQ(scenariosNamingPlan(db, QStringLiteral("P0"), QStringLiteral("Maize"), false).recordCount(), 0);
    EXPECT_EQ(plansOfCrop(db, QStringLiteral("MAIZE")).recordCount(), 3);
}

TEST_F(QueriesTest, NamesAreFoundWithTheNameRulesCaseFolding)
{
    // SQLite's own NOCASE folds only A to Z: "\u00e9chalote" did not find "\u00c9chalote", which the
    // name rules call the same name.
    Database db(t.path);
    // A crop and a plan are added whose names begin with an accented capital letter, so the
    // lookups below must fold case beyond A to Z.
    add(db, "Crops", {{"Name", QStringLiteral("\u00c9chalote")}});
    add(db, "Irrigation",
        {{"Name", QStringLiteral("\u00c9t\u00e9")}, {"CropXXX", QStringLiteral("\u00c9chalote")}});
    for (const QString& typed : {QStringLiteral("\u00e9chalote"), QStringLiteral("\u00c9CHALOTE")}) {
        EXPECT_EQ(findCrop(db, typed).recordCount(), 1) << typed.toStdString();
        // checkRecordName uses the same folding, so either typed spelling counts as a duplicate of
        // the stored name.
        EXPECT_EQ(checkRecordName(typed, {QStringLiteral("\u00c9chalote")}), NameProblem::Duplicate);
    }
    EXPECT_EQ(findPlan(db, QStringLiteral("\u00c9T\u00c9"), QStringLiteral("\u00e9chalote")).recordCount(),
              1);
    EXPECT_EQ(plansOfCrop(db, QStringLiteral("\u00e9chalote")).recordCount(), 1);
    EXPECT_EQ(findCrop(db, QStringLiteral("echalote")).recordCount(), 0); // folding, not accent stripping
}

// ---- rules kept between the tables ----------------------------------------------------------------

class TableRulesTest : public ::testing::Test
{
protected:
    // Scenario Delta uses the soil Clay, the drains Deep, Maize with plan Wet in slot 1 and
    // Wheat with plan Wet in slot 2; each with its private copy. Scenario Other uses Clay too.
    void SetUp() override
    {
        // privateName(scenario, name) gives the name of a scenario's private copy. The hidden slot
        // Crop4XXX/IPlan4XXX names Maize and Wet as well, so renames and removals must reach it
        // too.
        Database db(t.path);
        add(db, "Soils", {{"Name", "Clay"}});
        add(db, "Drains", {{"Scenario", "Deep"}});
        add(db, "Crops", {{"Name", "Maize"}});
        add(db, "Crops", {{"Name", "Wheat"}});
        add(db, "Irrigation", {{"Name", "Wet"}, {"CropXXX", "Maize"}});
        add(db, "Irrigation", {{"Name", "Wet"}, {"CropXXX", "Wheat"}});
        add(db, "Irrigation", {{"Name", "Dry"}, {"CropXXX", "Maize"}});
        for (const char* s : {"Delta", "Other"}) {
            const QString scenario = QString::fromLatin1(s);
            add(db, "InputFiles",
                {{"Name", scenario},
                 {"Soil", "Clay"},
                 {"Drainage", "Deep"},
                 {"Crop1", "Maize"},
                 {"IPlan1", "Wet"},
                 {"Crop2", "Wheat"},
                 {"IPlan2", "Wet"},
                 {"Crop4XXX", "Maize"},
                 {"IPlan4XXX", "Wet"},
                 {"DateSaved", "2024-01-01T00:00:00"}});
            add(db, "Soils", {{"Name", privateName(scenario, "Clay")}});
            add(db, "Drains", {{"Scenario", privateName(scenario, "Deep")}});
            add(db, "Crops", {{"Name", privateName(scenario, "Maize")}});
            add(db, "Crops", {{"Name", privateName(scenario, "Wheat")}});
            add(db, "Irrigation", {{"Name", privateName(scenario, "Wet")}, {"CropXXX", "Maize"}});
            add(db, "Irrigation", {{"Name", privateName(scenario, "Wet")}, {"CropXXX", "Wheat"}});
        }
    }
    TempDatabase t;
};

TEST_F(TableRulesTest, ARenamedSoilOrDrainageIsRenamedInTheScenariosAndTheirCopies)
{
    Database db(t.path);
    // The old name "clay" is matched regardless of case. Both scenarios are updated, and so are
    // the private copies.
    ASSERT_TRUE(
        renameRecord(db, RecordKind::SoilTypes, QStringLiteral("clay"), QStringLiteral("Heavy clay")));
    EXPECT_EQ(field(db, findScenario(db, "Delta"), "Soil"), QStringLiteral("Heavy clay"));
    EXPECT_EQ(field(db, findScenario(db, "Other"), "Soil"), QStringLiteral("Heavy clay"));
    EXPECT_EQ(findSoil(db, privateName("Delta", "Heavy clay")).recordCount(), 1);
    EXPECT_EQ(findSoil(db, privateName("Delta", "Clay")).recordCount(), 0);
    EXPECT_EQ(findSoil(db, "Heavy clay").recordCount(), 1);

    ASSERT_TRUE(
        renameRecord(db, RecordKind::DrainageScenarios, QStringLiteral("Deep"), QStringLiteral("Deeper")));
    EXPECT_EQ(field(db, findScenario(db, "Other"), "Drainage"), QStringLiteral("Deeper"));
    EXPECT_EQ(findDrainage(db, privateName("Other", "Deeper")).recordCount(), 1);
}

TEST_F(TableRulesTest, ARenamedCropTypeIsRenamedInItsPlansTheScenarioSlotsAndTheCopies)
{
    Database db(t.path);
    ASSERT_TRUE(renameRecord(db, RecordKind::CropTypes, QStringLiteral("Maize"), QStringLiteral("Corn")));
    // The four plans are Wet and Dry of Maize, plus the private copies of Wet of Maize belonging
    // to Delta and Other.
    EXPECT_EQ(plansOfCrop(db, "Corn").recordCount(), 4); // Wet, Dry and two private copies of Wet
    EXPECT_EQ(plansOfCrop(db, "Maize").recordCount(), 0);
    Recordset delta = findScenario(db, "Delta");
    delta.moveFirst();
    EXPECT_EQ(delta.text("Crop1"), QStringLiteral("Corn"));
    EXPECT_EQ(delta.text("Crop2"), QStringLiteral("Wheat"));
    EXPECT_EQ(delta.text("Crop4XXX"), QStringLiteral("Corn"));
    EXPECT_EQ(findCrop(db, privateName("Delta", "Corn")).recordCount(), 1);
    EXPECT_EQ(findPlan(db, privateName("Delta", "Wet"), "Corn").recordCount(), 1);
}

TEST_F(TableRulesTest, ARenamedPlanIsRenamedOnlyInTheSlotsOfItsCropType)
{
    Database db(t.path);
    // A plan is renamed by name and crop. IPlan1 and IPlan4XXX pair with Maize and change, while
    // IPlan2 pairs with Wheat and keeps Wet.
    ASSERT_TRUE(renameRecord(db, RecordKind::IrrigationPlans, "Wet", "Soaked", "Maize"));
    Recordset delta = findScenario(db, "Delta");
    delta.moveFirst();
    EXPECT_EQ(delta.text("IPlan1"), QStringLiteral("Soaked"));
    EXPECT_EQ(delta.text("IPlan2"), QStringLiteral("Wet")) << "Wet of Wheat is another plan";
    EXPECT_EQ(delta.text("IPlan4XXX"), QStringLiteral("Soaked"));
    EXPECT_EQ(findPlan(db, privateName("Delta", "Soaked"), "Maize").recordCount(), 1);
    EXPECT_EQ(findPlan(db, privateName("Delta", "Wet"), "Wheat").recordCount(), 1);
}

TEST_F(TableRulesTest, ARenameThatCannotBeCompletedChangesNothing)
{
    Database db(t.path);
    // The copy of Delta cannot take the new name: a record of that name exists already.
    add(db, "Soils", {{"Name", privateName("Delta", "Loam")}});
    // One copy cannot be renamed, so the whole rename fails. The base record and both scenario
    // rows keep Clay.
    EXPECT_FALSE(renameRecord(db, RecordKind::SoilTypes, "Clay", "Loam"));
    EXPECT_EQ(findSoil(db, "Clay").recordCount(), 1);
    EXPECT_EQ(findSoil(db, "Loam").recordCount(), 0);
    EXPECT_EQ(field(db, findScenario(db, "Delta"), "Soil"), QStringLiteral("Clay"));
    EXPECT_EQ(field(db, findScenario(db, "Other"), "Soil"), QStringLiteral("Clay"));
}

TEST_F(TableRulesTest, RemovingANewRecordClearsTheReferencesToItButNoSavedScenarioLosesItsCopy)
{
    Database db(t.path);
    // Delta and Other keep private copies of Deep, Maize and the two plans Wet: a new record of
    // such a name (made after the base record was deleted from the list) is not theirs. Loose
    // names the records without holding copies (a row of a file whose copies a rename left behind).
    add(db, "InputFiles",
        {{"Name", "Loose"},
         {"Drainage", "Deep"},
         {"Crop1", "Maize"},
         {"IPlan1", "Wet"},
         {"Crop2", "Wheat"},
         {"IPlan2", "Wet"},
         {"Crop4XXX", "Maize"},
         {"IPlan4XXX", "Wet"}});
    auto row = [&](const char* name) {
        Recordset rs = findScenario(db, QString::fromLatin1(name));
        rs.moveFirst();
        return rs;
    };

    // removeNewRecord clears the name only in rows that hold no private copy of it, as Loose does
    // not. Delta keeps its name and its copy.
    ASSERT_TRUE(removeNewRecord(db, RecordKind::DrainageScenarios, "Deep"));
    EXPECT_EQ(findDrainage(db, "Deep").recordCount(), 0);
    EXPECT_EQ(row("Loose").text("Drainage"), QString());
    EXPECT_EQ(row("Delta").text("Drainage"), QStringLiteral("Deep"));

    // Removing Wet of Wheat clears only IPlan2, the slot whose crop is Wheat. Crop2 stays.
    ASSERT_TRUE(removeNewRecord(db, RecordKind::IrrigationPlans, "Wet", "Wheat"));
    EXPECT_EQ(row("Loose").text("IPlan1"), QStringLiteral("Wet")) << "Wet of Maize is another plan";
    EXPECT_EQ(row("Loose").text("IPlan2"), QString());
    EXPECT_EQ(row("Loose").text("Crop2"), QStringLiteral("Wheat"));
    EXPECT_EQ(row("Delta").text("IPlan2"), QStringLiteral("Wet"));

    // Removing Maize also removes its plans Wet and Dry, and clears every Maize slot and its plan
    // in Loose, including the hidden slot.
    ASSERT_TRUE(removeNewRecord(db, RecordKind::CropTypes, "Maize"));
    EXPECT_EQ(findPlan(db, "Wet", "Maize").recordCount(), 0);
    EXPECT_EQ(findPlan(db, "Dry", "Maize").recordCount(), 0);
    const Recordset loose = row("Loose");
    for (const char* c : {"Crop1", "IPlan1", "Crop4XXX", "IPlan4XXX"})
        EXPECT_EQ(loose.text(QString::fromLatin1(c)), QString()) << c;
    EXPECT_EQ(loose.text("Crop2"), QStringLiteral("Wheat"));
    const Recordset delta = row("Delta");
    EXPECT_EQ(delta.text("Crop1"), QStringLiteral("Maize"));
    EXPECT_EQ(delta.text("IPlan1"), QStringLiteral("Wet"));
    EXPECT_EQ(delta.text("Crop4XXX"), QStringLiteral("Maize"));
    // Delta still opens with its frozen records.
    EXPECT_EQ(findDrainage(db, privateName("Delta", "Deep")).recordCount(), 1);
    EXPECT_EQ(findCrop(db, privateName("Delta", "Maize")).recordCount(), 1);
    EXPECT_EQ(findPlan(db, privateName("Delta", "Wet"), "Maize").recordCount(), 1);
    EXPECT_EQ(findPlan(db, privateName("Delta", "Wet"), "Wheat").recordCount(), 1);
}

TEST_F(TableRulesTest, DeletingACropTypeFromTheListDeletesItsPlansButNotTheScenariosCopies)
{
    Database db(t.path);
    // deleteRecord removes the base crop and its plans, but leaves the private copies and the
    // scenario rows untouched.
    ASSERT_TRUE(deleteRecord(db, RecordKind::CropTypes, "Maize"));
    EXPECT_EQ(findCrop(db, "Maize").recordCount(), 0);
    EXPECT_EQ(findPlan(db, "Wet", "Maize").recordCount(), 0);
    EXPECT_EQ(findPlan(db, "Dry", "Maize").recordCount(), 0);
    EXPECT_EQ(findPlan(db, privateName("Delta", "Wet"), "Maize").recordCount(), 1);
    EXPECT_EQ(findCrop(db, privateName("Delta", "Maize")).recordCount(), 1);
    EXPECT_EQ(field(db, findScenario(db, "Delta"), "Crop1"), QStringLiteral("Maize"))
        << "no scenario row changes";
    // A private copy is not deleted from the list.
    EXPECT_FALSE(deleteRecord(db, RecordKind::SoilTypes, privateName("Delta", "Clay")));
    EXPECT_EQ(findSoil(db, privateName("Delta", "Clay")).recordCount(), 1);
}

TEST_F(TableRulesTest, DeletingASavedScenarioDeletesItsRowAndItsCopiesOnly)
{
    Database db(t.path);
    // The second argument " Delta " matches "delta" despite the spaces and the case, so deletion
    // is refused with InUse.
    EXPECT_EQ(deleteSavedScenario(db, "delta", " Delta "), ScenarioDeletion::InUse);
    EXPECT_EQ(deleteSavedScenario(db, "Nobody", QString()), ScenarioDeletion::NotFound);
    // Deleting Delta removes its row and every copy of Delta's, including both private plans named
    // Wet. Other's copies and the base records stay.
    ASSERT_EQ(deleteSavedScenario(db, "delta", "Other"), ScenarioDeletion::Deleted);
    EXPECT_EQ(findScenario(db, "Delta").recordCount(), 0);
    EXPECT_EQ(findSoil(db, privateName("Delta", "Clay")).recordCount(), 0);
    EXPECT_EQ(findDrainage(db, privateName("Delta", "Deep")).recordCount(), 0);
    EXPECT_EQ(findCrop(db, privateName("Delta", "Maize")).recordCount(), 0);
    EXPECT_EQ(findCrop(db, privateName("Delta", "Wheat")).recordCount(), 0);
    EXPECT_EQ(findPlansNamed(db, privateName("Delta", "Wet")).recordCount(), 0);
    // The other scenario and the base records stay.
    EXPECT_EQ(findSoil(db, privateName("Other", "Clay")).recordCount(), 1);
    EXPECT_EQ(findPlansNamed(db, privateName("Other", "Wet")).recordCount(), 2);
    EXPECT_EQ(findSoil(db, "Clay").recordCount(), 1);
    EXPECT_EQ(findPlansNamed(db, "Wet").recordCount(), 2);
}

TEST_F(TableRulesTest, ACopyTakesColumnsOneToNMinusTwoAndTheDefaultProtection)
{
    Database db(t.path);
    {
        Recordset soil = findSoil(db, "Clay");
        soil.moveFirst();
        soil.edit();
        soil.setValue("TauXXX", 0.06);
        soil.setValue("Comments", "heavy");
        soil.setValue("Deletable", false);
        ASSERT_TRUE(soil.update());
    }
    // The copy keeps TauXXX and Comments, but Deletable goes back to true.
    ASSERT_TRUE(copyRecordAs(db, RecordKind::SoilTypes, "Clay", privateName("New", "Clay")));
    Recordset copy = findSoil(db, privateName("New", "Clay"));
    ASSERT_EQ(copy.recordCount(), 1);
    copy.moveFirst();
    EXPECT_DOUBLE_EQ(copy.number("TauXXX"), 0.06);
    EXPECT_EQ(copy.text("Comments"), QStringLiteral("heavy"));
    EXPECT_TRUE(copy.boolean("Deletable"));
    EXPECT_FALSE(copyRecordAs(db, RecordKind::SoilTypes, "Clay", privateName("New", "Clay"))) << "key exists";
    // A plan copy needs its crop. The copy is made under Wheat, and the next line finds it there.
    ASSERT_TRUE(copyRecordAs(db, RecordKind::IrrigationPlans, "Wet", privateName("New", "Wet"), "Wheat"));
    EXPECT_EQ(findPlan(db, privateName("New", "Wet"), "Wheat").recordCount(), 1);
}
