// The data of the date, statistics and summary charts.

#include "SyntheticRun.h"

#include "model/io/RunSettingsPacking.h"
#include "results/ResultsColl.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>

#include <cstring>

using namespace fluvo::results;
using namespace fluvo::results::test;

namespace {

// Turns a daily column number into its bit in the column mask PlotData takes, column 2 being bit
// 0: bit(5) is 1 << 3 = 8 and bit(9) is 1 << 7 = 128, so rainfall with irrigation is 136.
constexpr int bit(int dailyColumn)
{
    return 1 << (dailyColumn - 2);
}

// Adds a set through makeRoomAndAdd and runs it over start..finish with the given drain depth,
// letting twoCropRotation choose each day's crop; then it names the set and works out its
// summaries. Earlier sets end in higher slots, as the slot comments in the tests below show.
Results& load(ResultsColl& coll, const QString& name, int start, int finish, float drainDepth = 1.8f)
{
    Results& set = coll.makeRoomAndAdd();
    auto in = syntheticInputs(start, finish);
    in.drainDepth = drainDepth;
    runSynthetic(set, in, [](int date, int) { return twoCropRotation(date); });
    // The name is what the series headings carry, as in "Rainfall - run".
    set.setFileName(name);
    // The summary data is what PlotSummaryData reads, such as YearSummaries() in the last test.
    set.CalculateAllSummaryData();
    return set;
}

} // namespace

TEST(DateCharts, DailyRainfallAndIrrigationOnOneAxis)
{
    ResultsColl coll;
    Results& set = load(coll, QStringLiteral("run"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    std::int32_t series = 2;
    // series goes in by reference and comes back as the number of series drawn, here still 2 for
    // two columns of one set.
    const auto chart =
        coll.PlotData({0}, ymd(1990, 1, 1), ymd(1990, 1, 31), series, bit(5) | bit(9), 1, 0, 0, 1);
    EXPECT_EQ(series, 2);
    EXPECT_EQ(chart.title, "Daily Rainfall and Irrigation 01/Jan/1990 - 31/Jan/1990");
    EXPECT_EQ(chart.axis1Title, "Daily Rainfall, Irrigation (mm)");
    EXPECT_EQ(chart.secondAxisFrom, 0);
    // 32 rows: a heading row and one for each of January's 31 days. The set starts on the chart's
    // first date, so grid row 10 is the set's row 10.
    EXPECT_EQ(chart.rows(), 32);
    EXPECT_EQ(chart.labelEvery, 8);
    EXPECT_EQ(chart.grid[1][1].toString(), "01/Jan/1990");
    // Series headings read the column name, " - ", then the set's file name.
    EXPECT_EQ(chart.grid[0][2].toString(), "Rainfall - run");
    EXPECT_EQ(chart.grid[0][3].toString(), "Irrigation - run");
    EXPECT_FLOAT_EQ(chart.grid[10][3].toFloat(), set.value(10, 9));
    EXPECT_EQ(chart.seriesType[1], 1);
    EXPECT_EQ(chart.grid[0].size(), 4u);
}

TEST(DateCharts, ADepthOnTheSecondAxisIsNegated)
{
    ResultsColl coll;
    Results& set = load(coll, QStringLiteral("run"), ymd(1990, 1, 1), ymd(1990, 3, 31));
    std::int32_t series = 2;
    const auto chart =
        coll.PlotData({0}, ymd(1990, 1, 1), ymd(1990, 3, 31), series, bit(5) | bit(11), 1, 0, 0, 0);
    EXPECT_EQ(chart.axis1Title, "Daily Rainfall (mm)");
    EXPECT_EQ(chart.axis2Title, "Daily Water Table Depth (m)");
    EXPECT_TRUE(chart.onSecondAxis(2));
    EXPECT_FALSE(chart.onSecondAxis(1));
    // A depth series on the second axis is plotted below zero: grid row 5 holds minus the water
    // table depth of day 5.
    EXPECT_FLOAT_EQ(chart.grid[5][3].toFloat(), -set.value(5, 11));
    EXPECT_EQ(chart.seriesType[2], 6);
}

TEST(DateCharts, ThreeColumnsJoinTheTitle)
{
    ResultsColl coll;
    load(coll, QStringLiteral("run"), ymd(1990, 1, 1), ymd(1990, 3, 31));
    std::int32_t series = 3;
    const auto chart =
        coll.PlotData({0}, ymd(1990, 1, 1), ymd(1990, 1, 31), series, bit(6) | bit(7) | bit(12), 1, 0, 0, 0);
    // In the title the last of three names is joined with "and"; the axis title joins them all
    // with commas.
    EXPECT_EQ(chart.title, "Daily Interception, Surface Runoff and Drain Flow 01/Jan/1990 - 31/Jan/1990");
    EXPECT_EQ(chart.axis1Title, "Daily Interception, Surface Runoff, Drain Flow (mm)");
}

TEST(DateCharts, MonthlyTotalsMeansAndRunningTotals)
{
    ResultsColl coll;
    Results& set = load(coll, QStringLiteral("run"), ymd(1990, 11, 1), ymd(1991, 3, 31));
    std::int32_t series = 2;
    const auto chart = coll.PlotData({0}, ymd(1990, 11, 15), ymd(1991, 2, 10), series, bit(5) | bit(14), 1, 0,
                                     0, 1, 0, false, QStringLiteral("Monthly"));
    // From 15 Nov 1990 to 10 Feb 1991 the chart covers four months (Nov, Dec, Jan and Feb) plus
    // the heading row.
    ASSERT_EQ(chart.rows(), 5);
    EXPECT_EQ(chart.grid[1][1].toString(), "Nov/1990");
    EXPECT_EQ(chart.grid[4][1].toString(), "Feb/1991");
    EXPECT_EQ(chart.axis1Title, "Monthly Rainfall (mm)");
    float rain = 0.0f, ece = 0.0f;
    // The set starts on 1 Nov, so day d of November is row d: from is 15 and to is 30, the 16 days
    // the partial first month covers.
    const int from = ymd(1990, 11, 15) - ymd(1990, 11, 1) + 1;
    const int to = ymd(1990, 11, 30) - ymd(1990, 11, 1) + 1;
    for (int r = from; r <= to; ++r) {
        rain += set.value(r, 5);
        ece += set.value(r, 14);
    }
    // Rainfall is totalled over the month, while ECe (column 14) is averaged, here over those 16
    // days.
    EXPECT_FLOAT_EQ(chart.grid[1][2].toFloat(), rain);
    EXPECT_FLOAT_EQ(chart.grid[1][3].toFloat(), ece / static_cast<float>(to - from + 1));

    series = 1;
    // With {1} as the first argument the months become running totals: November alone equals its
    // own total and December adds to it.
    const auto cumulative = coll.PlotData({1}, ymd(1990, 11, 15), ymd(1991, 2, 10), series, bit(5), 1, 0, 0,
                                          1, 0, false, QStringLiteral("Monthly"));
    EXPECT_FLOAT_EQ(cumulative.grid[1][2].toFloat(), rain);
    EXPECT_GT(cumulative.grid[2][2].toFloat(), rain);
    EXPECT_EQ(cumulative.axis1Title, "Cumulative Rainfall (mm)");
    EXPECT_EQ(cumulative.title, "Rainfall 15/Nov/1990 - 10/Feb/1991"); // monthly titles have no kind word
}

TEST(DateCharts, SetsThatOverlapPartlyAndHiddenSeries)
{
    ResultsColl coll;
    load(coll, QStringLiteral("early"), ymd(1990, 1, 1), ymd(1990, 1, 20));
    Results& late = load(coll, QStringLiteral("late"), ymd(1990, 1, 10), ymd(1990, 2, 28));
    load(coll, QStringLiteral("none"), ymd(1995, 1, 1), ymd(1995, 1, 31));
    // slots: 1 none, 2 late, 3 early
    std::int32_t series = 3;
    // Series columns follow slot order and skip the set with no day in range, so column 2 is the
    // late set and column 3 the early one.
    const auto chart = coll.PlotData({0}, ymd(1990, 1, 1), ymd(1990, 1, 31), series, bit(5), 2, 1 | 4, 0, 0);
    EXPECT_EQ(series, 2); // the set outside the dates adds nothing
    EXPECT_TRUE(chart.plottingNotice);
    EXPECT_TRUE(chart.seriesShown[1]);
    EXPECT_FALSE(chart.seriesShown[2]);
    ASSERT_EQ(chart.seriesMenu.size(), 1u);
    EXPECT_EQ(chart.seriesMenu[0].second, "Rainfall - early");
    EXPECT_FALSE(chart.grid[9][2].isValid()); // before the late set's first date
    // Grid row 10 is 10 Jan, the late set's first day, so it reads that set's row 1.
    EXPECT_FLOAT_EQ(chart.grid[10][2].toFloat(), late.value(1, 5));
    EXPECT_FALSE(chart.grid[21][3].isValid()); // after the early set's last date
}

TEST(StatisticsCharts, DrainDepthAxisAndMaxMinAve)
{
    ResultsColl coll;
    Results& shallow = load(coll, QStringLiteral("shallow"), ymd(1990, 1, 1), ymd(1990, 12, 31), 1.2f);
    load(coll, QStringLiteral("deep"), ymd(1990, 1, 1), ymd(1990, 12, 31), 2.4f);
    std::int32_t series = 6;
    QSignalSpy stop(&coll, &ResultsColl::StopProgressBar);
    // Series 6 comes back as 3, one per statistic column, of which the first is the maximum and
    // the third the average; each set gives one row along the drain depth axis.
    const auto chart = coll.PlotData({5}, ymd(1990, 1, 1), ymd(1990, 12, 31), series, bit(12), 3, 0, 2, 1, 3);
    // The statistics chart stops the progress bar exactly once.
    EXPECT_EQ(stop.count(), 1);
    EXPECT_EQ(series, 3);
    EXPECT_TRUE(chart.xyScatter);
    EXPECT_EQ(chart.xAxisTitle, "Drainage Depth");
    ASSERT_EQ(chart.rows(), 3);
    EXPECT_FLOAT_EQ(chart.grid[1][0].toFloat(), 2.4f); // slot 1, the last loaded
    EXPECT_FLOAT_EQ(chart.grid[2][0].toFloat(), 1.2f);
    EXPECT_EQ(chart.grid[0][1].toString(), "Maximum Drain Flow");
    EXPECT_EQ(chart.grid[0][3].toString(), "Average Drain Flow");
    // The Maximum cell of the shallow set matches GetColumnStatistic with 2 over the whole year
    // for column 12.
    EXPECT_FLOAT_EQ(chart.grid[2][1].toFloat(),
                    shallow.GetColumnStatistic(2, ymd(1990, 1, 1), ymd(1990, 12, 31), 12));
    EXPECT_EQ(chart.seriesType[1], 1);
}

TEST(SummaryCharts, AnnualRainfallAndWaterTablePairs)
{
    ResultsColl coll;
    load(coll, QStringLiteral("b"), ymd(1990, 1, 1), ymd(1994, 12, 31));
    Results& a = load(coll, QStringLiteral("a"), ymd(1990, 1, 1), ymd(1994, 12, 31));
    const auto rain = coll.PlotSummaryData(SummaryKind::Annual, 3, 1, 1, 1 << 3, 1, true);
    EXPECT_TRUE(coll.summaryChartOpen());
    // Five years give five rows after the heading, each labelled with its year range, here "1990 -
    // 1990".
    ASSERT_EQ(rain.rows(), 6);
    EXPECT_EQ(rain.grid[1][0].toString(), "1990 - 1990");
    EXPECT_EQ(rain.grid[0][1].toString(), "a");
    // Row 2 is 1991, the second year, so it reads YearSummaries() index 1; value column 3 is the
    // one the 1 << 3 argument picks.
    EXPECT_FLOAT_EQ(rain.grid[2][1].toFloat(), a.YearSummaries()[1][3]);
    EXPECT_EQ(rain.title, "Annual  Total Rainfall");
    EXPECT_EQ(rain.axis1Title, " Total Rainfall (mm)");
    EXPECT_EQ(rain.xAxisTitle, "Years");

    const auto wt = coll.PlotSummaryData(SummaryKind::Annual, 7, 4, 1 | 2, 1 << 7, 1, true);
    // With 1 | 2 each set gives a Max and a Min series, set by set: a Max, a Min, b Max, b Min.
    EXPECT_EQ(wt.seriesCount, 4);
    EXPECT_EQ(wt.grid[0][1].toString(), "a Max");
    EXPECT_EQ(wt.grid[0][4].toString(), "b Min");
    // Water table values come out negated, Max from summary index 7 and Min from index 8.
    EXPECT_FLOAT_EQ(wt.grid[1][1].toFloat(), -a.YearSummaries()[0][7]);
    EXPECT_FLOAT_EQ(wt.grid[1][2].toFloat(), -a.YearSummaries()[0][8]);
    EXPECT_EQ(wt.axis1Title, " Water Table Depth (m)");

    const auto seasons = coll.PlotSummaryData(SummaryKind::Seasonal, 8, 2, 1, 1 << 9, 1);
    // Seasonal rows are labelled by crop, row 2 being "Crop 2".
    EXPECT_EQ(seasons.grid[2][0].toString(), "Crop 2");
    EXPECT_EQ(seasons.axis1Title, " Rootzone Salinity (dS/m)");

    QSignalSpy enabled(&coll, &ResultsColl::tableEnabled);
    // Closing the summary plot clears summaryChartOpen and sends tableEnabled once, carrying 1.
    coll.ExitSumPlot(true, 1);
    EXPECT_FALSE(coll.summaryChartOpen());
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_EQ(enabled.at(0).at(0).toInt(), 1);
}
