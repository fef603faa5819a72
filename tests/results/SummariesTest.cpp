// The day-by-day accumulation of a result set: daily rows, years, months, seasons, progress.

#include "SyntheticRun.h"

#include "results/ColumnFormats.h"
#include "results/NumberText.h"
#include "results/RunOfScenario.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace fluvo::results;
using namespace fluvo::results::test;

namespace {

struct PeriodCase
{
    const char* name;
    int start;
    int finish;
    int summaryDay;
    std::vector<std::pair<int, int>> years; // first and last day of every stored year
};

class YearRows : public ::testing::TestWithParam<PeriodCase>
{
};

} // namespace

TEST_P(YearRows, OpenAndCloseOnTheSummaryDay)
{
    const auto& c = GetParam();
    Results set;
    runRotation(set, c.start, c.finish, c.summaryDay);
    // lngYears and the size of YearSummaries must agree, and ASSERT stops the test here so the
    // loop below never indexes past the stored rows.
    ASSERT_EQ(set.lngYears, static_cast<int>(c.years.size()));
    ASSERT_EQ(set.YearSummaries().size(), c.years.size());
    int days = 0;
    for (size_t i = 0; i < c.years.size(); ++i) {
        // Column 1 of a year row is its first date and column 2 its last, both held as float
        // serials; the failure message prints the expected date as text.
        EXPECT_EQ(set.YearSummaries()[i][1], static_cast<float>(c.years[i].first))
            << dateText(c.years[i].first);
        EXPECT_EQ(set.YearSummaries()[i][2], static_cast<float>(c.years[i].second))
            << dateText(c.years[i].second);
        // Worked example for StartMidYearEndsOnFinish: 15 Jun to 31 Dec 1999 is 200 days and 1 Jan
        // to 1 Mar 2000 is 61, so rows() must be 261.
        days += c.years[i].second - c.years[i].first + 1;
    }
    // Every day lies in exactly one year: the rainfall totals add up to the daily column's.
    EXPECT_EQ(days, set.rows());
    // Column 3 of a year row is its rainfall total and daily column 5 is the day's rainfall. Both
    // sums are kept in double and compared within one part in a thousand, since the rows store
    // floats.
    double yearRain = 0.0;
    for (const auto& row : set.YearSummaries())
        yearRain += row[3];
    double dayRain = 0.0;
    for (int r = 1; r <= set.rows(); ++r)
        dayRain += set.value(r, 5);
    EXPECT_NEAR(yearRain, dayRain, 1e-3 * dayRain);
}

// The cases cover summary day 365 closing on 31 December, and 59 closing on the last day of
// February, which is 29 February in a leap year. Each case is named by its name field, so a
// failure reports the case.
INSTANTIATE_TEST_SUITE_P(
    Cases, YearRows,
    ::testing::Values(
        PeriodCase{"CalendarYears",
                   ymd(1999, 1, 1),
                   ymd(2001, 12, 31),
                   365,
                   {{ymd(1999, 1, 1), ymd(1999, 12, 31)},
                    {ymd(2000, 1, 1), ymd(2000, 12, 31)},
                    {ymd(2001, 1, 1), ymd(2001, 12, 31)}}},
        PeriodCase{"StartMidYearEndsOnFinish",
                   ymd(1999, 6, 15),
                   ymd(2000, 3, 1),
                   365,
                   {{ymd(1999, 6, 15), ymd(1999, 12, 31)}, {ymd(2000, 1, 1), ymd(2000, 3, 1)}}},
        PeriodCase{"Day59AcrossLeapYear",
                   ymd(1999, 3, 1),
                   ymd(2001, 2, 28),
                   59,
                   {{ymd(1999, 3, 1), ymd(2000, 2, 29)}, {ymd(2000, 3, 1), ymd(2001, 2, 28)}}},
        PeriodCase{"Day59StartInLeapYear",
                   ymd(2000, 1, 1),
                   ymd(2000, 12, 31),
                   59,
                   {{ymd(2000, 1, 1), ymd(2000, 2, 29)}, {ymd(2000, 3, 1), ymd(2000, 12, 31)}}},
        PeriodCase{"OneDay", ymd(2000, 5, 5), ymd(2000, 5, 5), 365, {{ymd(2000, 5, 5), ymd(2000, 5, 5)}}},
        PeriodCase{"FinishOnSummaryDay",
                   ymd(1999, 7, 1),
                   ymd(1999, 12, 31),
                   365,
                   {{ymd(1999, 7, 1), ymd(1999, 12, 31)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first and last month rows are cut to the run: a month starts on the start date or the 1st,
// and ends on the finish or the month's last day.
TEST(MonthRows, ARunFromMidJanuaryToMidMarchStoresThreeMonths)
{
    Results set;
    runRotation(set, ymd(2001, 1, 15), ymd(2001, 3, 10));
    // 2001 is not a leap year, so the February row ends on the 28th.
    ASSERT_EQ(set.lngMonths, 3);
    const std::pair<int, int> expected[] = {{ymd(2001, 1, 15), ymd(2001, 1, 31)},
                                            {ymd(2001, 2, 1), ymd(2001, 2, 28)},
                                            {ymd(2001, 3, 1), ymd(2001, 3, 10)}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set.MonthSummaries()[i][1], static_cast<float>(expected[i].first));
        EXPECT_EQ(set.MonthSummaries()[i][2], static_cast<float>(expected[i].second));
    }
}

// Recomputes the month's figures from its 28 daily rows and matches them column by column against
// the single month row.
TEST(MonthRows, TotalsPairsAndYieldsOfOneMonth)
{
    // February 2001 entirely fallow: yields 100, totals are sums, pairs are extremes.
    Results set;
    runRotation(set, ymd(2001, 2, 1), ymd(2001, 2, 28));
    ASSERT_EQ(set.lngMonths, 1);
    const auto& m = set.MonthSummaries()[0];
    // Sums of rainfall (5), irrigation (9), runoff (7) and drain flow (12) go in month columns 3
    // to 6. Maximum then minimum of water-table depth (11), daily column 14 and ECd (24) go in
    // columns 7 to 12.
    float rain = 0, irrigation = 0, runoff = 0, drain = 0;
    // The sentinels lie outside any value syntheticDay produces, so the first row always replaces
    // them.
    float wtMax = -1e9f, wtMin = 1e9f, eceMax = -1e9f, eceMin = 1e9f, ecdMax = -1e9f, ecdMin = 1e9f;
    for (int r = 1; r <= set.rows(); ++r) {
        rain += set.value(r, 5);
        irrigation += set.value(r, 9);
        runoff += set.value(r, 7);
        drain += set.value(r, 12);
        wtMax = std::max(wtMax, set.value(r, 11));
        wtMin = std::min(wtMin, set.value(r, 11));
        eceMax = std::max(eceMax, set.value(r, 14));
        eceMin = std::min(eceMin, set.value(r, 14));
        ecdMax = std::max(ecdMax, set.value(r, 24));
        ecdMin = std::min(ecdMin, set.value(r, 24));
    }
    // Totals use FLOAT_EQ because the summing order may differ; extremes are copies of one daily
    // value and must match exactly.
    EXPECT_FLOAT_EQ(m[3], rain);
    EXPECT_FLOAT_EQ(m[4], irrigation);
    EXPECT_FLOAT_EQ(m[5], runoff);
    EXPECT_FLOAT_EQ(m[6], drain);
    EXPECT_EQ(m[7], wtMax);
    EXPECT_EQ(m[8], wtMin);
    EXPECT_EQ(m[9], eceMax);
    EXPECT_EQ(m[10], eceMin);
    EXPECT_EQ(m[11], ecdMax);
    EXPECT_EQ(m[12], ecdMin);
    // Columns 13 to 15 are relative yields. With no crop in the ground Tmax is zero every day, and
    // the fallow month reports 100 for all three.
    EXPECT_EQ(m[13], 100.0f);
    EXPECT_EQ(m[14], 100.0f);
    EXPECT_EQ(m[15], 100.0f);
}

namespace {

// A run of crops.size() days from 1 May 2003 and the season rows it should produce; days are
// counted from 1, as the k passed to the rules.
struct SeasonCase
{
    const char* name;
    std::vector<int> crops;                         // crop slot of each day
    std::vector<float> roots;                       // root depth of each day (empty: grows from 0.1 m)
    std::vector<std::tuple<int, int, int>> seasons; // slot, first day, last day (day numbers from 1)
};

class SeasonRows : public ::testing::TestWithParam<SeasonCase>
{
};

} // namespace

// Feeds the case's crop and root rules day by day. It checks that a season opens when a crop
// appears or changes, or when its root depth falls, and closes on the day before or on the finish.
TEST_P(SeasonRows, OpenAndClose)
{
    const auto& c = GetParam();
    const int start = ymd(2003, 5, 1);
    const int finish = start + static_cast<int>(c.crops.size()) - 1;
    Results set;
    runSynthetic(
        set, syntheticInputs(start, finish), [&](int, int k) { return c.crops[static_cast<size_t>(k - 1)]; },
        [&](int, int k) {
            if (!c.roots.empty())
                return c.roots[static_cast<size_t>(k - 1)];
            // Without given roots, depth is 0.1 m times the day number, so it only grows and never
            // splits a season on its own; fallow days get zero.
            return c.crops[static_cast<size_t>(k - 1)] ? 0.1f * static_cast<float>(k) : 0.0f;
        });
    // lngSeasons, SeasonInfo and SeasonSummaries must hold one row per expected season; NoCropEver
    // expects none, so the loop body never runs.
    ASSERT_EQ(set.lngSeasons, static_cast<int>(c.seasons.size()));
    ASSERT_EQ(set.SeasonInfo().size(), c.seasons.size());
    for (size_t i = 0; i < c.seasons.size(); ++i) {
        const auto [slot, first, last] = c.seasons[i];
        const auto& row = set.SeasonSummaries()[i];
        const auto& info = set.SeasonInfo()[i];
        EXPECT_EQ(row[0], static_cast<float>(slot)) << i;
        // first and last are 1-based day numbers, so day 1 maps to the start serial.
        EXPECT_EQ(row[1], static_cast<float>(start + first - 1)) << i;
        EXPECT_EQ(row[2], static_cast<float>(start + last - 1)) << i;
        // Start and end values come from the season's own first and last days.
        EXPECT_EQ(info[1], set.value(first, 14));
        EXPECT_EQ(info[2], set.value(last, 14));
        EXPECT_EQ(info[6], set.value(first, 11));
        EXPECT_EQ(info[7], set.value(last, 11));
        EXPECT_EQ(info[8], set.value(first, 24));
        EXPECT_EQ(info[9], set.value(last, 24));
        float rain = 0.0f;
        for (int d = first; d <= last; ++d)
            rain += set.value(d, 5);
        // Column 3 of the season row totals rainfall over the season's own days only, so fallow
        // days before or after add nothing.
        EXPECT_FLOAT_EQ(row[3], rain);
    }
}

// In RootDepthFallsInSameCrop the slot never changes, yet the drop from 0.4 to 0.1 m on day 4
// opens a second season of slot 1. In CropFollowsCropWithoutFallow, slot 2 on day 4 closes slot
// 1's season on day 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonRows,
    ::testing::Values(SeasonCase{"CropLeavesTheGround", {0, 0, 1, 1, 1, 0, 0}, {}, {{1, 3, 5}}},
                      SeasonCase{"CropOnFirstDay", {1, 1, 0, 0}, {}, {{1, 1, 2}}},
                      SeasonCase{
                          "CropFollowsCropWithoutFallow", {1, 1, 1, 2, 2, 0}, {}, {{1, 1, 3}, {2, 4, 5}}},
                      SeasonCase{"RootDepthFallsInSameCrop",
                                 {1, 1, 1, 1, 1},
                                 {0.2f, 0.3f, 0.4f, 0.1f, 0.2f},
                                 {{1, 1, 3}, {1, 4, 5}}},
                      SeasonCase{"SeasonOpenOnFinishDate", {0, 1, 1, 1}, {}, {{1, 2, 4}}},
                      SeasonCase{"CropLeavesOnFinishDate", {0, 1, 1, 0}, {}, {{1, 2, 3}}},
                      SeasonCase{"NewCropOnFinishDate", {1, 1, 2}, {}, {{1, 1, 2}, {2, 3, 3}}},
                      SeasonCase{"NoCropEver", {0, 0, 0, 0, 0}, {}, {}},
                      SeasonCase{"OneCropDay", {1}, {}, {{1, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The 2003 rotation has crop 1 from April to July and crop 2 in August and September, hence two
// seasons; only the first is checked.
TEST(SeasonRows, ExtremeDatesOfTheSeason)
{
    Results set;
    runRotation(set, ymd(2003, 1, 1), ymd(2003, 12, 31));
    ASSERT_EQ(set.lngSeasons, 2);
    const auto& row = set.SeasonSummaries()[0];
    const auto& info = set.SeasonInfo()[0];
    // The season's stored dates turn back into daily row numbers by subtracting the start serial
    // and adding one.
    const int first = static_cast<int>(row[1]) - ymd(2003, 1, 1) + 1;
    const int last = static_cast<int>(row[2]) - ymd(2003, 1, 1) + 1;
    float shallowest = 1e9f, highestEce = -1e9f, highestEcd = -1e9f;
    int shallowDay = first, eceDay = first, ecdDay = first;
    // Strict comparisons keep the earliest day on ties, and the stored dates must match that day.
    for (int d = first; d <= last; ++d) {
        if (set.value(d, 11) < shallowest) {
            shallowest = set.value(d, 11);
            shallowDay = d;
        }
        if (set.value(d, 14) > highestEce) {
            highestEce = set.value(d, 14);
            eceDay = d;
        }
        if (set.value(d, 24) > highestEcd) {
            highestEcd = set.value(d, 24);
            ecdDay = d;
        }
    }
    // Row column 8 is the smallest water-table depth, that is the shallowest table, and column 9
    // the highest value of daily column 14.
    EXPECT_EQ(row[8], shallowest);
    EXPECT_EQ(row[9], highestEce);
    // Info columns 3 to 5 hold the dates, read from daily column 1, on which the three extremes
    // occurred.
    EXPECT_EQ(info[3], static_cast<float>(set.value(shallowDay, 1)));
    EXPECT_EQ(info[4], static_cast<float>(set.value(eceDay, 1)));
    EXPECT_EQ(info[5], static_cast<float>(set.value(ecdDay, 1)));
}

// April 2003 lies wholly in crop 1, so every day has Tmax 4 and the yields are Tmax-weighted means
// of the daily factors.
TEST(RelativeYields, TranspirationWeightedMeansOfTheStressFactors)
{
    // Crop days carry Tmax 4, salinity factor 0.9 and a water factor of 0.5 every fifth day.
    Results set;
    runRotation(set, ymd(2003, 4, 1), ymd(2003, 4, 30));
    ASSERT_EQ(set.lngMonths, 1);
    double tm = 0, tw = 0, ts = 0, tb = 0;
    // Worked numbers: days 5, 10, 15, 20, 25 and 30 have water factor 0.5, so tw = 4 × 27 = 108
    // against tm = 120. That gives 90% for water, 90% for salinity and 81% for both.
    for (int k = 1; k <= 30; ++k) {
        const double w = (k % 5 == 0) ? 0.5 : 1.0;
        tm += 4.0;
        tw += 4.0 * w;
        ts += 4.0 * 0.9;
        tb += 4.0 * w * 0.9;
    }
    const auto& m = set.MonthSummaries()[0];
    EXPECT_NEAR(m[13], 100.0 * tw / tm, 1e-3);
    EXPECT_NEAR(m[14], 100.0 * ts / tm, 1e-3);
    EXPECT_NEAR(m[15], 100.0 * tb / tm, 1e-3);
}

TEST(DailyRows, ADayBeyondTheTableIsNotStoredAndStopsTheRun)
{
    // A run of three days that hands a fourth: the set keeps its three rows and says why; the
    // run's outcome becomes an error stop with that text, and an engine stop stays as it was.
    Results set;
    const int start = ymd(2000, 1, 1);
    // The daily table is sized by CreateResultsArray from the run's dates, not from how many days
    // are later handed in.
    RunInputs in = syntheticInputs(start, start + 2);
    set.LoadInputSummary(QStringLiteral("tmp"), in);
    set.CreateResultsArray(1, in);
    for (int k = 0; k < 3; ++k)
        set.AddResults(syntheticDay(start + k, k + 1, 1, 0.3f));
    // No problem is recorded while the days fit the table.
    EXPECT_TRUE(set.runProblem().isEmpty());
    // The extra day must neither throw nor overwrite the last row; it only records a problem text.
    EXPECT_NO_THROW(set.AddResults(syntheticDay(start + 3, 4, 1, 0.3f)));
    EXPECT_EQ(set.rows(), 3);
    EXPECT_EQ(set.value(3, daily::Date), static_cast<float>(start + 2));
    EXPECT_EQ(set.runProblem(), QStringLiteral("AddResults: a day beyond the run's daily table"));

    // The set's problem fails the run as an engine stop does; an engine stop comes first.
    EXPECT_EQ(runFailure(set, fluvo::model::engine::RunOutcome{}),
              "AddResults: a day beyond the run's daily table");
    // runFailure prefers the engine's stop: once a range violation is set, its error text wins
    // over the set's own problem.
    fluvo::model::engine::RunOutcome engineStop;
    engineStop.stop = {fluvo::model::engine::StopReason::RangeViolation, start + 2, 0.0f};
    EXPECT_EQ(runFailure(set, engineStop), engineStop.errorText());
}

// Checks that one day's values land in daily columns 1 to 29 in a fixed order: date, crop, root
// and cover, water balance, three ECs, three moisture values, five EC layers, ECd and five
// storages.
TEST(DailyRows, TheTwentyNineColumnsInOrder)
{
    Results set;
    const int start = ymd(2000, 1, 1);
    RunInputs in = syntheticInputs(start, start + 2);
    set.LoadInputSummary(QStringLiteral("tmp"), in);
    set.CreateResultsArray(1, in);
    auto day = syntheticDay(start, 1, 2, 0.35f);
    set.AddResults(day);
    // Index 0 is a placeholder, so expected[c] lines up with the 1-based column c.
    const float expected[30] = {0,
                                static_cast<float>(start),
                                2,
                                day.RootDepth,
                                day.CropCover,
                                day.Rainfall,
                                day.Interception,
                                day.SurfaceRunOff,
                                day.ActualET,
                                day.Irrigation,
                                day.Deficit,
                                day.WaterTableDepth,
                                day.DrainFlow,
                                day.ECs[0],
                                day.ECs[1],
                                day.ECs[2],
                                day.theta[0],
                                day.theta[1],
                                day.theta[2],
                                day.EC[0],
                                day.EC[1],
                                day.EC[2],
                                day.EC[3],
                                day.EC[4],
                                day.ECd,
                                day.stor[0],
                                day.stor[1],
                                day.stor[2],
                                day.stor[3],
                                day.stor[4]};
    for (int c = 1; c <= 29; ++c)
        EXPECT_EQ(set.value(1, c), expected[c]) << "column " << c;
    // rows() counts the whole table sized from the three-day run, not only the days added so far.
    EXPECT_EQ(set.rows(), 3);
    EXPECT_EQ(set.value(2, 1), 0.0f); // days not yet run stay zero
}

TEST(Description, EntriesOfARun)
{
    // Checks the text entries that LoadInputSummary writes from the run inputs.
    Results set;
    auto in = syntheticInputs(ymd(2000, 1, 1), ymd(2000, 12, 31), 59, {false, true, false});
    in.runSettings.InitialAtFieldCapacity = false;
    in.runSettings.WaterTableAtDrainDepth = true;
    set.LoadInputSummary(QStringLiteral("tmp"), in);
    const auto& e = set.InputSummary();
    EXPECT_EQ(e[1], "tmp");
    // syntheticInputs names the soil with surrounding spaces, so the entry is expected trimmed.
    EXPECT_EQ(e[2], "Clay loam");
    EXPECT_EQ(e[5], "Crop 1");
    EXPECT_EQ(e[10], "Plan 3");
    // Entry 11 holds the start date's serial as text; entry 13 is derived from entries 11 and 12
    // by headerCheckText.
    EXPECT_EQ(e[11], QString::number(ymd(2000, 1, 1)));
    EXPECT_EQ(e[13], headerCheckText(e[11], e[12]));
    // Boolean settings become "False" or "True". Entry 17 is the initial deficit of 25, 18 the
    // drain depth of 1.8 m and 19 the summary day of 59.
    EXPECT_EQ(e[14], "False");
    EXPECT_EQ(e[15], "True");
    EXPECT_EQ(e[17], "25");
    EXPECT_EQ(e[18], "1.8");
    EXPECT_EQ(e[19], "59");
    EXPECT_EQ(e[20], "");
    // 2000 is a leap year, so a run over the whole of it has 366 daily rows.
    EXPECT_EQ(set.ResultsLength(), 366);
    // The modes {false, true, false} switch drainage off.
    EXPECT_TRUE(set.DrainageOff());
    EXPECT_EQ(set.DrainageOnString(), "False");
    // The irrigation accessors read entry 14, so overwriting it changes what they report.
    set.setInputSummary(14, QStringLiteral("-1"));
    EXPECT_TRUE(set.IrrigationOff());
    EXPECT_EQ(set.IrrigationOnString(), "True");
}

TEST(RunParameters, DrainDepthAndCropValues)
{
    struct Case
    {
        bool drainageOff;
        bool installed;
        float expectedDepth;
        float expectedInstalled;
    };
    // Entry 0 is 1.8 only with drainage on and drains installed, where entry 18 is −1; in the
    // other two cases both are zero.
    for (const Case c :
         {Case{false, true, 1.8f, -1.0f}, Case{false, false, 0.0f, 0.0f}, Case{true, true, 0.0f, 0.0f}}) {
        Results set;
        auto in = syntheticInputs(ymd(2000, 1, 1), ymd(2000, 1, 31), 365, {false, c.drainageOff, false});
        in.drainsInstalled = c.installed;
        // Cutting the list to two crops leaves slots 1 and 2. Their maximum root depths, 0.5 +
        // 0.25 n, give entries 8 and 9 as 0.75 and 1.0, and entry 10 is zero.
        in.crops.resize(2);
        runSynthetic(set, in, [](int, int) { return 0; });
        // The drain depth entry never takes the water-table depth.
        EXPECT_EQ(set.RunParameter(0), c.expectedDepth);
        EXPECT_EQ(set.RunParameter(18), c.expectedInstalled);
        EXPECT_EQ(set.RunParameter(1), c.drainageOff ? 0.0f : 40.0f);
        EXPECT_EQ(set.RunParameter(8), 0.75f);
        EXPECT_EQ(set.RunParameter(9), 1.0f);
        EXPECT_EQ(set.RunParameter(10), 0.0f);
        EXPECT_EQ(set.RunParameter(14), 0.0f);
        // Entry 5 matches the field capacity of 0.32 set in syntheticInputs.
        EXPECT_EQ(set.RunParameter(5), 0.32f);
        EXPECT_EQ(set.RunParameter(11), 0.0f);
    }
}

// Without a pacer the test expects min(days, 100) PercentDone signals, non-decreasing and ending
// at 100. For example, 50 days give 50 signals and 365 days give 100.
TEST(Progress, WithoutDisplayDayTimesHundredOverDays)
{
    for (int days : {1, 50, 365}) {
        Results set;
        // QSignalSpy records each emission's arguments, and the first argument is the percentage.
        QSignalSpy spy(&set, &Results::PercentDone);
        runRotation(set, ymd(2001, 1, 1), ymd(2001, 1, 1) + days - 1);
        std::vector<int> got;
        for (const auto& args : spy)
            got.push_back(args.at(0).toInt());
        ASSERT_FALSE(got.empty()) << days;
        EXPECT_EQ(got.back(), 100);
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
        EXPECT_EQ(got.size(), static_cast<size_t>(std::min(days, 100)));
    }
}

namespace {
// A pacer that only records the day numbers it is shown, so the test can see which days reach it.
struct CountingPacer : RunPacer
{
    std::vector<int> days;
    void showDay(Results&, const fluvo::model::DayResults&, int dayNumber) override
    {
        days.push_back(dayNumber);
    }
};
} // namespace

TEST(Progress, WithDisplayThePacerSeesEveryDay)
{
    Results set;
    CountingPacer pacer;
    set.setRunPacer(&pacer);
    QSignalSpy spy(&set, &Results::PercentDone);
    auto in = syntheticInputs(ymd(2001, 1, 1), ymd(2001, 1, 10));
    // With intDisplayOn at 0 and a pacer set, every day goes to showDay with its 1-based number,
    // and PercentDone is not emitted.
    in.intDisplayOn = 0;
    runSynthetic(set, in, [](int, int) { return 0; });
    EXPECT_EQ(pacer.days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(spy.count(), 0);
}

TEST(ColumnFormatTables, ModeMasksAndSoilTextures)
{
    // Fills the tables read below by dailyColumnExcluded and resultTables.
    InitialiseTables();
    const int all = kModeIrrigation | kModeDrainage | kModeSalinity;
    std::vector<int> irrigation, drainage, salinity;
    // Column 1, the date, is not scanned; each list holds the columns one mode hides on its own.
    for (int c = 2; c <= 29; ++c) {
        if (dailyColumnExcluded(c, kModeIrrigation))
            irrigation.push_back(c);
        if (dailyColumnExcluded(c, kModeDrainage))
            drainage.push_back(c);
        if (dailyColumnExcluded(c, kModeSalinity))
            salinity.push_back(c);
    }
    // Switching irrigation off hides only column 9, the daily irrigation.
    EXPECT_EQ(irrigation, (std::vector<int>{9}));
    EXPECT_EQ(drainage, (std::vector<int>{11, 22, 23, 24, 28, 29}));
    EXPECT_EQ(salinity, (std::vector<int>{13, 14, 15, 19, 20, 21, 22, 23, 24}));
    EXPECT_FALSE(dailyColumnExcluded(2, all));
    EXPECT_EQ(SummaryColumnFormats(15).ModeMask & all, 0);
    // The column masks agree with the format records.
    for (int m = 0; m <= all; m += 2) {
        const auto mask = modeColumnMask(m & kModeIrrigation, m & kModeDrainage, m & kModeSalinity);
        for (int c = 2; c <= 29; ++c)
            EXPECT_EQ(((mask >> (c - 1)) & 1u) == 0, dailyColumnExcluded(c, m)) << m << " " << c;
    }
    EXPECT_EQ(resultTables().SoilTextureTable[7][3], 0.09);
    EXPECT_EQ(resultTables().SoilTextureTable[7][2], 0.208);
}

TEST(ModeColumnMask, HidesTheColumnsOfTheSwitchedOffModes)
{
    struct Case
    {
        bool irrigationOff, drainageOff, salinityOff;
        std::uint32_t mask;
    };
    // Worked example: all modes on sets bits 0 to 28, giving 0x1FFFFFFF. Drainage off clears the
    // bits of columns 11, 22–24 and 28–29 (0x400, 0x00E00000, 0x18000000), leaving 0x071FFBFF.
    const Case cases[] = {
        {false, false, false, 0x1FFFFFFF}, {true, false, false, 0x1FFFFEFF}, {false, true, false, 0x071FFBFF},
        {false, false, true, 0x1F038FFF},  {true, true, false, 0x071FFAFF},  {true, false, true, 0x1F038EFF},
        {false, true, true, 0x07038BFF},   {true, true, true, 0x07038AFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modeColumnMask(c.irrigationOff, c.drainageOff, c.salinityOff), c.mask)
            << c.irrigationOff << c.drainageOff << c.salinityOff;
}
