/*
 * Tests for the irrigation plan. They cover the three-character period texts and which texts a
 * setter accepts. They cover how SetPeriods turns the tab texts into numbered periods, each read
 * by its own rule, and how PrepareIrrigationPlan builds the grid's application table. Reads return
 * an optional value that toText shows as "N/A" when the value does not apply or lies outside the
 * table.
 */
#include "model/IrrigationPlan.h"

#include <gtest/gtest.h>

using namespace fluvo::model;

TEST(IrrigationPlan, PeriodTextsMustHoldWholeItems)
{
    IrrigationPlan plan;
    // Only a text whose length is a multiple of 3 is taken, and the empty text counts as one. A
    // refused text returns false and leaves the stored text unchanged.
    EXPECT_TRUE(plan.setTabScheduleDates("005010"));
    EXPECT_EQ(plan.TabScheduleDates(), "005010");
    EXPECT_FALSE(plan.setTabScheduleDates("00501"));
    EXPECT_EQ(plan.TabScheduleDates(), "005010");
    EXPECT_TRUE(plan.setTabScheduleDates(""));
    EXPECT_EQ(plan.TabScheduleDates(), "");
    EXPECT_FALSE(plan.setTabScheduleAmounts("1234"));
    EXPECT_STREQ(IrrigationPlan::kLengthMessage, "Length of string is not a multiple of 3!");
    plan.setTabSchedulePlans("0110"); // the other texts take anything
    EXPECT_EQ(plan.TabSchedulePlans(), "0110");
    EXPECT_EQ(IrrigationPlan().FinishDay(), -1);
}

TEST(IrrigationPlan, PeriodReadsByRule)
{
    IrrigationPlan plan;
    plan.setTabSchedulePlans("011050043");
    plan.setTabScheduleTimings("007000040");
    plan.setTabScheduleAmounts("050000060");
    plan.setTabScheduleDates("030060120");
    plan.setNumberOfApplications(3);
    plan.setGridActive(false);
    // With the grid inactive, SetPeriods makes one period for each date item (30, 60 and 120) and
    // clears the application count set above.
    plan.SetPeriods();

    EXPECT_EQ(plan.NumberOfPeriods(), 3);
    EXPECT_EQ(plan.NumberOfApplications(), 0);
    EXPECT_EQ(plan.PeriodScheduleType(1), 11);
    EXPECT_EQ(plan.PeriodScheduleType(2), 0); // a period without irrigation
    EXPECT_EQ(plan.PeriodScheduleType(3), 43);
    EXPECT_EQ(plan.PeriodScheduleType(4), 0);
    EXPECT_EQ(plan.PeriodEndDay(3), 120);

    // Period 3's rule 43 reads its timing item 040 as a deficit and its amount item 060 as a
    // return deficit, so it has no fixed interval. Period 1 reads 007 as an interval and 050 as an
    // amount.
    const std::pair<std::optional<int>, const char*> reads[] = {
        {plan.FixedInterval(1), "7"},     {plan.FixedInterval(3), "N/A"},
        {plan.FixedDeficit(3), "40"},     {plan.FixedReturnDeficit(3), "60"},
        {plan.FixedAmount(1), "50"},      {plan.FixedAmount(0), "N/A"},
        {plan.FixedAmount(4), "N/A"},     {plan.FixedSatDeficit(1), "N/A"},
        {plan.ReturnPondDepth(3), "N/A"}, {plan.PeriodEndDay(0), "N/A"},
        {plan.PeriodEndDay(4), "N/A"},
    };
    for (const auto& [value, text] : reads)
        EXPECT_EQ(toText(value), text);

    // A count beyond the twelve periods never reads past them.
    plan.setNumberOfApplications(13);
    EXPECT_EQ(toText(plan.PeriodEndDay(13)), "N/A");
    EXPECT_EQ(plan.PeriodScheduleType(13), 0);
}

TEST(IrrigationPlan, GridApplications)
{
    IrrigationPlan plan;
    plan.setGridActive(true);
    plan.setNumberOfApplications(2);
    plan.setScheduleDatesData("010020");
    plan.setScheduleAmountData("050075");
    plan.PrepareIrrigationPlan();

    EXPECT_EQ(plan.ApplicationDay(2), 20);
    EXPECT_EQ(plan.ApplicationAmount(2), 75);
    // ApplicationArray takes an application's row and a column: 1 for its day, 2 for its amount.
    // Any other column, or a row past the count, reads N/A.
    EXPECT_EQ(plan.ApplicationArray(1, 1), 10);
    EXPECT_EQ(plan.ApplicationArray(1, 2), 50);
    EXPECT_EQ(toText(plan.ApplicationArray(1, 3)), "N/A");
    EXPECT_EQ(toText(plan.ApplicationArray(3, 1)), "N/A");
    // Water is given only on an application day: 50 on day 10, and nothing on the days between or
    // after.
    EXPECT_EQ(plan.IrrigationOnDay(10), 50);
    EXPECT_EQ(plan.IrrigationOnDay(15), 0);
    EXPECT_EQ(plan.IrrigationOnDay(25), 0);
    EXPECT_EQ(toText(plan.ApplicationDay(3)), "N/A");

    // A count raised after preparing reads no further than the prepared table.
    plan.setNumberOfApplications(5);
    EXPECT_EQ(toText(plan.ApplicationDay(4)), "N/A");
    plan.setNumberOfApplications(2);

    plan.setGridActive(false);
    // Once the grid is inactive, the grid's applications no longer read.
    EXPECT_EQ(toText(plan.ApplicationDay(1)), "N/A");
    EXPECT_EQ(toText(plan.ApplicationAmount(1)), "N/A");
    EXPECT_EQ(plan.NumberOfApplications(), 0);
    EXPECT_EQ(plan.NumberOfPeriods(), 2);
}
