// The check of an irrigation plan's dates against its crop, at the edges where a conflict begins.

#include "scenariodb/RecordLoaders.h"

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

} // namespace
} // namespace fluvo::scenariodb::test
