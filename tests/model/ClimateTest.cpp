/*
 * Tests the Climate series: ET and rainfall texts and values looked up by a day index counted from
 * 1, the one-decimal value texts and their parsing, the rule of one row per day, and a 30-year
 * series repeated from the real weather record.
 */
#include "model/Climate.h"
#include "platform/core/DateSerial.h"

#include "AzmetClimate.h"

#include <gtest/gtest.h>

using namespace fluvo::model;
using fluvo::platform::serialFromYmd;

TEST(ClimateSeries, LookupByDayIndex)
{
    const int start = serialFromYmd(2003, 1, 5);
    const Climate climate =
        Climate::fromValues(start, {2.5f, 3.04f, 4.25f}, {0.0f, 12.35f, 0.75f}, "  Station  ");
    EXPECT_EQ(climate.Start(), start);
    EXPECT_EQ(climate.Finish(), start + 2);
    EXPECT_EQ(climate.StationName(), "Station");
    EXPECT_EQ(climate.FileHeader()[1], "05/Jan/2003");
    EXPECT_EQ(climate.FileHeader()[2], "07/Jan/2003");

    // Indices run from 1 to dayCount; 0 and 4 fall outside the three days and give "N/A".
    EXPECT_EQ(climate.ET(0), "N/A");
    EXPECT_EQ(climate.ET(1), "2.5");
    EXPECT_EQ(climate.ET(3), "4.2"); // one decimal, the half to even
    EXPECT_EQ(climate.ET(4), "N/A");
    EXPECT_EQ(climate.Rainfall(0), "N/A");
    EXPECT_EQ(climate.Rainfall(2), "12.4"); // 12.35f lies just above the half
    // 0.75 is exact in binary, so this half also goes to the even digit, 8.
    EXPECT_EQ(climate.Rainfall(3), "0.8");
    EXPECT_EQ(climate.Rainfall(4), "N/A");
    EXPECT_EQ(climate.dayIndex(start + 1), 2);
    // ETValue gives the one-decimal value, so 3.04 comes back as 3.0.
    EXPECT_FLOAT_EQ(*climate.ETValue(2), 3.0f);
    EXPECT_FALSE(climate.RainfallValue(4).has_value());

    const Climate fresh;
    EXPECT_EQ(fresh.ET(1), "N/A"); // start = finish = 0 but no table
    EXPECT_EQ(fresh.FileName(), "");
}

TEST(ClimateSeries, ValueTexts)
{
    EXPECT_EQ(formatClimateValue(0.0), "0.0");
    // A negative value that rounds to zero is written without a minus sign.
    EXPECT_EQ(formatClimateValue(-0.04), "0.0");
    EXPECT_EQ(formatClimateValue(-1.25), "-1.2");
    EXPECT_EQ(formatClimateValue(10.96), "11.0");
    EXPECT_EQ(formatClimateValue(1e20), "100000000000000000000.0"); // beyond a 64-bit count of tenths
    EXPECT_EQ(formatClimateValue(-3e18), "-3000000000000000000.0");
    EXPECT_EQ(formatClimateText("1e20"), "100000000000000000000.0");
    // Parsing takes surrounding spaces and integers but refuses a comma decimal, empty text and
    // "N/A".
    EXPECT_EQ(parseClimateValue(" 2.5 "), 2.5f);
    EXPECT_EQ(parseClimateValue("7"), 7.0f);
    EXPECT_FALSE(parseClimateValue("2,5").has_value());
    EXPECT_FALSE(parseClimateValue("").has_value());
    EXPECT_FALSE(parseClimateValue("N/A").has_value());
}

TEST(ClimateSeries, SetSeriesNeedsOneRowPerDay)
{
    Climate climate;
    // Days 10 to 12 are three days, so two rows are refused, as is a finish before the start;
    // neither throw leaves a series behind.
    EXPECT_THROW(climate.SetSeries("x", 10, 12, {}, std::vector<ClimateDay>(2)), std::invalid_argument);
    EXPECT_THROW(climate.SetSeries("x", 12, 10, {}, {}), std::invalid_argument);
    EXPECT_TRUE(climate.isEmpty());
}

TEST(ClimateSeries, RealWeatherRecord)
{
    const Climate record = testdata::azmetClimate();
    EXPECT_EQ(record.dayCount(), 6575);
    EXPECT_EQ(record.DayTable().front().date, "01/Jan/2003");
    EXPECT_EQ(record.ET(1), "1.5"); // ETref 1.45 in single precision lies just above the half
    EXPECT_EQ(record.ET(2), "2.7");
    EXPECT_EQ(record.DayTable().back().date, "31/Dec/2020");

    // Thirty years from 2003, repeating the record.
    const int start = serialFromYmd(2003, 1, 1);
    // 10958 days are 30 years of 365 plus the 8 leap days from 2004 to 2032.
    const Climate thirty = testdata::azmetClimate(start, 10958);
    EXPECT_EQ(thirty.Finish(), serialFromYmd(2032, 12, 31));
    EXPECT_EQ(thirty.ET(1), record.ET(1));
    // Day 6576 is 1 January 2021; 18 years after 2003, the repetition maps it back to the record's
    // first year.
    EXPECT_EQ(thirty.ET(6575 + 1), record.ET(1)); // 2021 takes 2003
}
