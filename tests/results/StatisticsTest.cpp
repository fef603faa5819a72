// Column statistics, the summary views' data and the highlight rule.

#include "SyntheticRun.h"

#include "results/ColumnFormats.h"
#include "results/SummaryViews.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace fluvo::results;
using namespace fluvo::results::test;

namespace {

//! A set of n days whose root depth runs 0 .. 1.2 m and water table 0.5 .. 2.0 m.
void rampRun(Results& set, int n)
{
    const int start = ymd(2002, 1, 1);
    auto in = syntheticInputs(start, start + n - 1);
    set.LoadInputSummary(QStringLiteral("ramp"), in);
    set.CreateResultsArray(Results::monthsOfRun(start, start + n - 1), in);
    for (int k = 1; k <= n; ++k) {
        const float f = n == 1 ? 0.0f : static_cast<float>(k - 1) / static_cast<float>(n - 1);
        auto day = syntheticDay(start + k - 1, k, 1, 1.2f * f);
        day.WaterTableDepth = 0.5f + 1.5f * f;
        day.Rainfall = static_cast<float>(k);
        set.AddResults(day);
    }
    set.setFileName(QStringLiteral("ramp"));
}

} // namespace

TEST(Statistics, OneDayRangeIsThatDay)
{
    Results set;
    rampRun(set, 10);
    const auto s = set.CalculateSummaryData(4, 4, false);
    ASSERT_EQ(s.days, 1);
    for (int c = 2; c <= 29; ++c) {
        EXPECT_EQ(s.sngMin[c], set.value(4, c)) << c;
        EXPECT_EQ(s.sngMax[c], set.value(4, c)) << c;
        EXPECT_EQ(s.sngAve[c], set.value(4, c)) << c;
        EXPECT_EQ(s.cum(c, 0), 0.0f);
        EXPECT_EQ(s.cum(c, 1), set.value(4, c));
    }
}

TEST(Statistics, WholeRunAndInvertedColumns)
{
    Results set;
    rampRun(set, 101);
    QSignalSpy percent(&set, &Results::PercentDone);
    set.CalculateAllSummaryData();
    EXPECT_EQ(percent.count(), 0); // whole-run statistics raise no progress
    const auto& s = set.statisticsAll();
    ASSERT_EQ(s.days, 101);
    // root depth is inverted: the minimum entry holds the largest value
    EXPECT_FLOAT_EQ(s.sngMin[3], 1.2f);
    EXPECT_FLOAT_EQ(s.sngMax[3], 0.0f);
    // the water table is scanned reversed and then exchanged: minimum is the smallest
    EXPECT_FLOAT_EQ(s.sngMin[11], 0.5f);
    EXPECT_FLOAT_EQ(s.sngMax[11], 2.0f);
    EXPECT_FLOAT_EQ(s.cum(5, 101), 101.0f * 102.0f / 2.0f); // first and last day included
    EXPECT_FLOAT_EQ(s.sngAve[5], 51.0f);
    float ece = set.value(1, 14);
    for (int r = 2; r <= 101; ++r)
        ece = std::max(ece, set.value(r, 14));
    EXPECT_EQ(s.sngMax[14], ece);

    const auto grid = SummaryGrid(set, 0, 1);
    EXPECT_EQ(grid[0].cells[0], "ramp");
    EXPECT_EQ(grid[0].cells[1], "Max");
    EXPECT_EQ(grid[3].cells[1], "Total");
    EXPECT_EQ(grid[0].cells[3], "0.00");
    EXPECT_EQ(grid[1].cells[3], "1.20");
    EXPECT_EQ(grid[0].cells[11], "2.00");
    EXPECT_EQ(grid[1].cells[11], "0.50");
    EXPECT_EQ(grid[3].cells[5], "5,151.0");
    EXPECT_EQ(grid[3].cells[11], "--");
    EXPECT_FALSE(grid[0].hidden);
}

TEST(Statistics, TableRangeWithProgress)
{
    Results set;
    rampRun(set, 200);
    set.setTableStart(11);
    set.setTableFinish(20);
    QSignalSpy start(&set, &Results::StartProgressBar);
    QSignalSpy percent(&set, &Results::PercentDone);
    set.CalculateTableSummaryData();
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(percent.count(), 9); // 20, 30, ... 100 in steps of at least ten
    EXPECT_FLOAT_EQ(set.statisticsTable().cum(5, 10), 155.0f);
}

TEST(Statistics, ColumnStatisticOverDates)
{
    Results set;
    rampRun(set, 10); // 1..10 Jan 2002, rainfall 1..10
    const int first = ymd(2002, 1, 1);
    struct Case
    {
        int kind, from, to, column;
        float expected;
    };
    const Case cases[] = {
        {1, first - 30, first - 1, 5, 0.0f},  // ends before the first date
        {1, first - 5, first + 20, 5, 55.0f}, // covers the whole set
        {6, first + 1, first + 2, 5, 5.0f},   // total
        {2, first, first + 9, 5, 10.0f},      // maximum
        {3, first, first + 9, 5, 1.0f},       // minimum
        {4, first, first + 9, 5, 5.5f},       // average
        {2, first, first + 9, 11, -2.0f},     // deepest water table, negated
        {3, first, first + 9, 11, -0.5f},     {1, first, first + 9, 11, 12.5f}, // a sum is never negated
        {2, first + 4, first + 4, 5, 5.0f},                                     // one day
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(set.GetColumnStatistic(c.kind, c.from, c.to, c.column), c.expected)
            << c.kind << " " << c.from - first << " " << c.column;
}

TEST(SummaryTables, AnnualMonthlySeasonalRows)
{
    Results set;
    runRotation(set, ymd(1999, 1, 1), ymd(2001, 12, 31));
    set.setFileName(QStringLiteral("three years"));
    const auto annual = ShowSummary(set, SummaryKind::Annual, {false, true, false});
    ASSERT_EQ(annual.rows.size(), 3u);
    EXPECT_EQ(annual.rows[0][1], "01/Jan/1999");
    EXPECT_EQ(annual.rows[2][2], "31/Dec/2001");
    EXPECT_EQ(annual.caption, "Annual Summary Data (01/Jan/1999 - 31/Dec/2001) - (three years)");
    EXPECT_EQ(annual.plotPeriodAll, "Plot Year (+ Other Result Files)");
    EXPECT_TRUE(annual.hiddenColumns[0]);
    for (int c = 3; c <= 15; ++c)
        EXPECT_EQ(annual.hiddenColumns[c], c == 7 || c == 8 || c == 11 || c == 12) << c;
    const auto monthly = ShowSummary(set, SummaryKind::Monthly, {});
    EXPECT_EQ(monthly.rows.size(), 36u);
    EXPECT_EQ(monthly.rows[1][1], "Feb/1999");
    const auto seasonal = ShowSummary(set, SummaryKind::Seasonal, {});
    ASSERT_EQ(seasonal.rows.size(), 6u);
    EXPECT_EQ(seasonal.rows[0][0], "Crop 1");
    EXPECT_EQ(seasonal.rows[1][0], "Crop 2");
    EXPECT_EQ(seasonal.rows[1][1], "01/Aug/1999");
    EXPECT_FALSE(seasonal.hiddenColumns[0]);

    const auto info = ShowSeasonInfo(set, 2, {false, false, true});
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.crop, "Crop 2");
    EXPECT_EQ(info.plantingDate, "01/Aug/1999");
    EXPECT_EQ(info.harvestDate, "30/Sep/1999");
    EXPECT_EQ(info.maxRootDepth, "1.00");
    EXPECT_FALSE(info.salinityTab);
    EXPECT_TRUE(info.waterTableTab);
    EXPECT_FALSE(ShowSeasonInfo(set, 7, {}).valid);
}

TEST(Highlights, ThresholdsOfTheResultsTable)
{
    Results set;
    runRotation(set, ymd(2003, 3, 25), ymd(2003, 10, 10));
    // Deficit: the day's easily available moisture, root depth x (FC - PWP) x p x 1000.
    const int aprilRow = ymd(2003, 4, 10) - ymd(2003, 3, 25) + 1;
    const float root = set.value(aprilRow, 3);
    EXPECT_FLOAT_EQ(highlightThreshold(set, 10, aprilRow), root * (0.32f - 0.2f) * 0.5f * 1000.0f);
    EXPECT_EQ(highlightThreshold(set, 10, 1), 0.0f); // fallow, no roots
    // ECe: slot 1's tolerance before the first crop, then the crop's, kept through fallow
    EXPECT_EQ(highlightThreshold(set, 14, 1), 1.5f);
    const int augustRow = ymd(2003, 8, 10) - ymd(2003, 3, 25) + 1;
    EXPECT_EQ(highlightThreshold(set, 14, augustRow), 3.0f);
    EXPECT_EQ(highlightThreshold(set, 14, set.rows()), 3.0f);
    // Water table: the stored distance below the root zone.
    InitialiseTables();
    EXPECT_FLOAT_EQ(highlightThreshold(set, 11, aprilRow), root + 0.2f);

    // The crop column highlights every crop day, in one run per crop period.
    DailyColumnFormats(2).HighlightOn = true;
    const auto runs = highlightRuns(set, 2, 1, set.rows());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, ymd(2003, 4, 1) - ymd(2003, 3, 25) + 1);
    EXPECT_EQ(runs[0].second, ymd(2003, 9, 30) - ymd(2003, 3, 25) + 1);
    // A run that reaches the last row is kept.
    DailyColumnFormats(11).HighlightOn = true;
    DailyColumnFormats(11).HighlightThreshold = 100.0f;
    const auto all = highlightRuns(set, 11, 1, set.rows());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].second, set.rows());
    InitialiseTables();
}

TEST(TableCells, DailyAndCumulativeTexts)
{
    Results set;
    runRotation(set, ymd(2003, 3, 30), ymd(2003, 4, 5));
    set.CalculateAllSummaryData();
    EXPECT_EQ(tableCellText(set, 1, 0), "30/Mar/2003");
    EXPECT_EQ(tableCellText(set, 1, 1), "--");
    EXPECT_EQ(tableCellText(set, 3, 1), "Crop 1");
    ASSERT_FLOAT_EQ(set.value(3, 3), 0.1f);
    EXPECT_EQ(tableCellText(set, 3, 2), "0.10"); // root depth, two decimals
    ASSERT_FLOAT_EQ(set.value(3, 16), 0.253f);
    EXPECT_EQ(tableCellText(set, 3, 15), "0.253"); // three decimals
    float rain = 0.0f;
    for (int r = 1; r <= 4; ++r)
        rain += set.value(r, 5);
    ASSERT_FLOAT_EQ(rain, 15.0f);
    EXPECT_EQ(tableCellText(set, 4, 4, true), "15.0"); // the rain of the first four days
    EXPECT_EQ(tableCellText(set, 4, 1, true), "--");
    EXPECT_EQ(tableCellText(set, 4, 10, true), "--");

    Results empty;
    EXPECT_EQ(empty.ResultsStartDate(), 0);
    EXPECT_EQ(empty.TableFinishDate(), 0);
    EXPECT_EQ(tableCellText(empty, 1, 0), QString());
}
