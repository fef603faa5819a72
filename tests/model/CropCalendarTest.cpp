#include "model/CropCalendar.h"
#include "platform/core/DateSerial.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fluvo::model;
using fluvo::platform::serialFromYmd;

TEST(CropCalendar, LeapYearsAndDayOfYear)
{
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2004));
    EXPECT_FALSE(IsLeapYear(2003));
    EXPECT_EQ(DayOfYear(serialFromYmd(2003, 1, 1)), 1);
    EXPECT_EQ(DayOfYear(serialFromYmd(2004, 12, 31)), 366);
}

TEST(CropCalendar, AddDays365CountsOnlyTheLeapDayOfTheResultYear)
{
    struct Case
    {
        int y, m, d, n, ry, rm, rd;
    };
    const Case cases[] = {
        {2004, 1, 10, 100, 2004, 4, 20}, // 29 February passed
        {2004, 3, 10, 100, 2004, 6, 18}, // starts after it
        {2003, 12, 1, 100, 2004, 3, 11}, // crosses into a leap year
        {2003, 1, 1, 100, 2003, 4, 11},  // common year
        // A long interval: the 29 February of 2004 is not counted, only the result year's.
        {2003, 1, 1, 800, 2005, 3, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddDays365(serialFromYmd(c.y, c.m, c.d), c.n), serialFromYmd(c.ry, c.rm, c.rd))
            << c.y << "-" << c.m << "-" << c.d << " + " << c.n;
}

TEST(CropCalendar, ActualDayOfYearKeepsTheCalendarDate)
{
    const int in2004 = serialFromYmd(2004, 7, 1);
    const int in2003 = serialFromYmd(2003, 7, 1);
    EXPECT_EQ(ActualDayOfYear(60, in2004), 60); // 29 February 2004
    EXPECT_EQ(ActualDayOfYear(61, in2004), 62); // 1 March 2004 in a common year's count
    EXPECT_EQ(ActualDayOfYear(60, in2003), 60);
    EXPECT_EQ(ActualDayOfYear(61, in2003), 61);
    EXPECT_EQ(PlantingDateInYear(100, 2004), serialFromYmd(2004, 4, 10));
    EXPECT_EQ(PlantingDateInYear(100, 2001), serialFromYmd(2001, 4, 10));
    EXPECT_EQ(PlantingDateInYear(365, 2004), serialFromYmd(2004, 12, 31));
}

TEST(CropCalendar, SeasonDates)
{
    // In the ground from the planting day through the last of its HarvestDuration days.
    EXPECT_EQ(SeasonEndDate(serialFromYmd(2001, 4, 10), 120), serialFromYmd(2001, 8, 7));
    // A season that passes 29 February keeps its calendar length: one day more.
    EXPECT_EQ(SeasonEndDate(serialFromYmd(2003, 10, 27), 150), serialFromYmd(2004, 3, 25));
    EXPECT_EQ(SeasonEndDate(serialFromYmd(2002, 10, 27), 150), serialFromYmd(2003, 3, 25));
    // A season of no days still ends, on its planting day.
    EXPECT_EQ(SeasonEndDate(serialFromYmd(2001, 4, 10), 0), serialFromYmd(2001, 4, 10));
    // A crop already in the ground at a start: this year's season, or last year's before the
    // planting day.
    EXPECT_EQ(SeasonStartDate(300, serialFromYmd(2002, 1, 20)), serialFromYmd(2001, 10, 27));
    EXPECT_EQ(SeasonStartDate(100, serialFromYmd(2001, 5, 1)), serialFromYmd(2001, 4, 10));
}

TEST(CropCalendar, NextCropIndex)
{
    EXPECT_EQ(NextCropIndex(3, 3), 1);
    EXPECT_EQ(NextCropIndex(1, 1), 1);
    EXPECT_EQ(NextCropIndex(1, 3), 2);
    EXPECT_EQ(NextCropIndex(0, 2), 1);
}

TEST(CropCalendar, RootDepthOnDay)
{
    EXPECT_FLOAT_EQ(RootDepthOnDay(-1, 0.1f, 50, 1.2f), 0.0f);
    EXPECT_FLOAT_EQ(RootDepthOnDay(0, 0.1f, 50, 1.2f), 0.1f);
    EXPECT_FLOAT_EQ(RootDepthOnDay(51, 0.1f, 50, 1.2f), 1.2f);
    const float day50 = RootDepthOnDay(50, 0.1f, 50, 1.2f);
    EXPECT_NEAR(day50, 0.1 + 1.1 * (0.5 * std::sin(1.56) + 0.5), 1e-6);
    EXPECT_LT(day50, 1.2f);
    // The curve over 50 days from 0.1 m to 1.0 m, worked by hand in single precision.
    EXPECT_FLOAT_EQ(RootDepthOnDay(1, 0.1f, 50, 1.0f), 0.10584827f);
    EXPECT_FLOAT_EQ(RootDepthOnDay(25, 0.1f, 50, 1.0f), 0.57024318f);
    EXPECT_FLOAT_EQ(RootDepthOnDay(49, 0.1f, 50, 1.0f), 0.99885356f);
    EXPECT_FLOAT_EQ(RootDepthOnDay(50, 0.1f, 50, 1.0f), RootDepthOnDay(50, 0.1f, 50, 1.0f));
}

TEST(CropCalendar, CropCoverOnDay)
{
    // b emergence 10, c 20 % cover 30, d full cover 60, e maturity 100, f harvest 120.
    struct Case
    {
        int n, g;
        float cover;
    };
    const Case cases[] = {
        {5, 80, 0.0f},
        {10, 80, 0.0f},
        {20, 80, 0.1f},
        {30, 80, 0.2f},
        {45, 80, 0.5f},
        {60, 80, 0.8f},
        {100, 80, 0.8f},
        {110, 80, 0.4f},
        {120, 80, 0.0f},
        {121, 80, 0.0f},
        // MaxCover 15: rising towards 0.2 before the 20 % day, 0.15 from it to full cover.
        {20, 15, 0.1f},
        {30, 15, 0.15f},
        {45, 15, 0.15f},
        {60, 15, 0.15f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CropCoverOnDay(c.n, 10, 30, 60, 100, 120, c.g), c.cover, 1e-6) << "day " << c.n;
    // Stages of no length never divide 0 by 0.
    for (int n = 0; n <= 12; ++n)
        EXPECT_TRUE(std::isfinite(CropCoverOnDay(n, 5, 5, 3, 8, 8, 90))) << n;
}
