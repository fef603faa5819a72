// The check of an irrigation plan's dates against its crop, at the edges where a conflict begins;
// the loaders' check of the stored numbers.

#include "scenariodb/RecordLoaders.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace fluvo::scenariodb::test {
namespace {

model::CROP cropOfDays(int harvest)
{
    model::CROP crop;
    crop.setHarvestDuration(harvest);
    return crop;
}

TEST(CheckIrrigationDates, ConflictsStartOneDayAfterTheLimits)
{
    const model::CROP crop = cropOfDays(120);
    const struct
    {
        const char* days; // three characters a grid event
        int count;
        bool conflict;
    } grids[] = {{"030120", 2, false}, {"030121", 2, true}, {"", 0, false}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.days);
        model::IrrigationPlan plan;
        plan.setGridActive(true);
        plan.setNumberOfApplications(g.count);
        plan.setScheduleDatesData(g.days);
        plan.setScheduleAmountData("050050");
        plan.PrepareIrrigationPlan();
        EXPECT_EQ(checkIrrigationDates(crop, plan).scheduleConflict, g.conflict);
    }

    model::IrrigationPlan periods; // a plan of periods without any period
    periods.setGridActive(false);
    EXPECT_TRUE(checkIrrigationDates(crop, periods).scheduleConflict);

    for (int end : {211, 212}) {
        model::IrrigationPlan plan;
        plan.setGridActive(true);
        plan.setControlledDrainage(true);
        plan.setCDStartDate(100);
        plan.setCDDuration(end - 100);
        EXPECT_EQ(checkIrrigationDates(crop, plan).controlledDrainageConflict, end > 120 + 91) << end;
    }
}

TEST(LoadRows, AStoredNumberOutsideItsRangeOrNoNumberAtAllRefusesTheRow)
{
    // A text is no number, also where a 0 would lie within the range (it once read as 0). Null
    // reads 0, which the drain spacing does not allow (Null was once loaded as 0 unchecked). The
    // file was made by another program: its columns allow Null.
    const struct
    {
        const char* column;
        const char* stored; // SQL literal
        const char* problem;
    } cases[] = {
        {"SeepageRateXXX", "2.5", ""},
        {"SeepageRateXXX", "'abc'", "its seepage rate holds \"abc\", where 0 to 10 is allowed."},
        {"SeepageRateXXX", "'NaN'", "its seepage rate holds NaN, where 0 to 10 is allowed."},
        {"SeepageRateXXX", "3e9", "its seepage rate holds 3000000000, where 0 to 10 is allowed."},
        {"SeepageRateXXX", "-1e300", "its seepage rate holds -1e+300, where 0 to 10 is allowed."},
        {"SeepageRateXXX", "NULL", ""},
        {"Spacing", "NULL", "its drain spacing holds nothing, where 1 to 1000 is allowed."},
    };
    TempDatabase temp(true);
    {
        Database db(temp.path);
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Loose AS SELECT * FROM Drains")));
        ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE Drains")));
        ASSERT_TRUE(db.exec(QStringLiteral("ALTER TABLE Loose RENAME TO Drains")));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
        Database db(temp.path);
        ASSERT_TRUE(
            db.exec(QStringLiteral("UPDATE Drains SET Spacing = 50, SeepageRateXXX = 0 WHERE Scenario = "
                                   "'No drains'")));
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Drains SET %1 = %2 WHERE Scenario = 'No drains'")
                                .arg(QLatin1String(c.column), QLatin1String(c.stored))));
        Recordset row = findRecord(db, RecordKind::DrainageScenarios, QStringLiteral("No drains"), {});
        row.moveFirst();
        ASSERT_FALSE(row.eof());
        model::Drainage drainage;
        QString problem;
        const bool refused = *c.problem != 0;
        EXPECT_EQ(loadDrainageRow(row, drainage, &problem), !refused);
        EXPECT_EQ(problem, refused
                               ? QStringLiteral("The drainage scenario \"No drains\" cannot be loaded: ") +
                                     QLatin1String(c.problem)
                               : QString());
    }
}

} // namespace
} // namespace fluvo::scenariodb::test
