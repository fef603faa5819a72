// How a plan's schedule is kept in its row (period groups, the dropped incomplete last period,
// three characters per item) and the table of the cumulative irrigation plot.

#include "irrigation/PlanRecord.h"

#include <gtest/gtest.h>

namespace fluvo::irrigation {
namespace {

PeriodSettings periodsEndingOn(int finishDay)
{
    PeriodSettings p;
    for (PeriodSetting& s : p)
        s.finishDay = finishDay;
    return p;
}

TEST(PlanRecord, PeriodGroups)
{
    EXPECT_EQ(periodGroup({1, 1, 10, 75, 45}), "011");
    EXPECT_EQ(periodGroup({4, 3, 65, 0, 45}), "043");
    EXPECT_EQ(periodGroup({5, 0, 0, 0, 45}), "050");
    EXPECT_EQ(periodGroup({5, 2, 0, 0, 45}), "050") << "no irrigation, whatever amount is chosen";
    EXPECT_EQ(periodGroup({1, 0, 10, 0, 45}), "000") << "a timing without an amount";
    EXPECT_EQ(periodGroup({0, 1, 0, 0, 45}), "000");
}

TEST(PlanRecord, TwoPeriodsWriteTwelveItemsEach)
{
    PeriodSettings p = periodsEndingOn(150);
    p[0] = {1, 1, 10, 75, 45};
    p[1] = {5, 0, 7, 3, 150};
    const PeriodColumns c = encodePeriods(p, 2);
    EXPECT_EQ(c.plans, "011050000000000000000000000000000000");
    EXPECT_EQ(c.timings, "010007000000000000000000000000000000");
    EXPECT_EQ(c.amounts, "075003000000000000000000000000000000");
    EXPECT_EQ(c.dates, "045150150150150150150150150150150150");
    EXPECT_EQ(c.count, 2);
    EXPECT_EQ(c.duration, 150);
}

TEST(PlanRecord, AnIncompleteLastPeriodIsDroppedOnce)
{
    PeriodSettings p = periodsEndingOn(195);
    p[0] = {0, 0, 0, 0, 30}; // incomplete but not the last: stays counted, written "000"
    p[1] = {1, 1, 10, 60, 90};
    p[2] = {3, 0, 50, 0, 195};
    const PeriodColumns c = encodePeriods(p, 3);
    EXPECT_EQ(c.count, 2);
    EXPECT_EQ(c.duration, 90);
    EXPECT_EQ(c.plans.substr(0, 9), "000011000");
    // A last period of "No Irrigation" without an amount is complete.
    p[2] = {5, 0, 0, 0, 195};
    EXPECT_EQ(encodePeriods(p, 3).count, 3);
}

// Rules chosen on a tab past the periods in use (the tab a reopened plan shows after them) are a
// period of the plan, counted as the load counts them: the stored count and the load agree.
TEST(PlanRecord, RulesBeyondThePeriodsInUseAreCountedAsTheLoadCountsThem)
{
    const struct
    {
        const char* what;
        PeriodSetting second;
        int inUse;
        int count;
        int duration;
    } cases[] = {
        {"the next tab left alone", {0, 0, 10, 100, 195}, 1, 1, 100},
        {"a fixed interval and amount on it", {1, 1, 10, 75, 195}, 1, 2, 195},
        {"no irrigation on it", {5, 0, 0, 0, 195}, 1, 2, 195},
        {"a timing without an amount on it: incomplete, dropped", {1, 0, 10, 0, 195}, 1, 1, 100},
        {"period 2 in use and incomplete: dropped as before", {1, 0, 10, 0, 195}, 2, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PeriodSettings p = periodsEndingOn(195);
        p[0] = {4, 3, 50, 0, 100};
        p[1] = c.second;
        const PeriodColumns written = encodePeriods(p, c.inUse);
        EXPECT_EQ(written.count, c.count);
        EXPECT_EQ(written.duration, c.duration);
        EXPECT_EQ(decodePeriods(written.plans, written.timings, written.dates, written.amounts).inUse,
                  c.count);
    }
    // Rules on a later tab count every period up to them; those between stay "000".
    PeriodSettings p = periodsEndingOn(195);
    p[0] = {4, 3, 50, 0, 100};
    p[3] = {1, 1, 10, 75, 195};
    const PeriodColumns written = encodePeriods(p, 1);
    EXPECT_EQ(written.count, 4);
    EXPECT_EQ(written.plans.substr(0, 12), "043000000011");
}

TEST(PlanRecord, StoredPeriodsReadBack)
{
    const StoredPeriods s = decodePeriods("011000043", "010000065", "045090195", "075000000");
    EXPECT_EQ(s.inUse, 3) << "the highest period with a timing rule";
    EXPECT_EQ(s.periods[0].timing, 1);
    EXPECT_EQ(s.periods[0].amount, 1);
    EXPECT_EQ(s.periods[0].timingValue, 10);
    EXPECT_EQ(s.periods[0].amountValue, 75);
    EXPECT_EQ(s.periods[1].timing, 0);
    EXPECT_EQ(s.periods[1].finishDay, 90);
    EXPECT_EQ(s.periods[2].timing, 4);
    EXPECT_EQ(s.periods[2].amount, 3);
    EXPECT_EQ(s.periods[2].timingValue, 65);
    EXPECT_EQ(s.periods[11].finishDay, 0) << "characters beyond the end read as 0";
    EXPECT_EQ(decodePeriods("", "", "", "").inUse, 1);
    EXPECT_EQ(decodePeriods("050", "", "100", "").periods[0].amount, 0);
}

TEST(PlanRecord, GridEventsKeepThreeCharactersEach)
{
    EXPECT_EQ(encodeGrid({{"5", "30"}, {"12", "25"}}),
              std::make_pair(std::string("005012"), std::string("030025")));
    EXPECT_EQ(encodeGrid({}), std::make_pair(std::string(), std::string()));
    // An emptied cell is "000", never nothing: the items after it keep their places.
    EXPECT_EQ(encodeGrid({{"", "007"}, {"40", ""}}),
              std::make_pair(std::string("000040"), std::string("007000")));
}

TEST(CumulativeIrrigation, WithoutPreIrrigationOrEventsAFlatLine)
{
    const auto points = cumulativeIrrigation(120, std::nullopt, {});
    ASSERT_EQ(points.size(), 153u) << "D + 33 points";
    EXPECT_EQ(points.front().x, -32);
    EXPECT_EQ(points[32].x, 0);
    EXPECT_EQ(points[33].x, 2) << "season day 1 stands at x = 2";
    EXPECT_EQ(points.back().x, 121);
    for (const CumulativePoint& p : points)
        EXPECT_EQ(p.y, 0.0);
}

TEST(CumulativeIrrigation, WorkedValues)
{
    // 40 mm on day -10, 25 mm on day 1, 30 mm on the last day, one event after the season.
    const auto points = cumulativeIrrigation(120, std::make_pair(-10, 40.0), {{1, 25}, {120, 30}, {121, 99}});
    const auto at = [&points](int x) {
        for (const CumulativePoint& p : points)
            if (p.x == x)
                return p.y;
        return -1.0;
    };
    EXPECT_EQ(at(-11), 0.0);
    EXPECT_EQ(at(-10), 40.0);
    EXPECT_EQ(at(0), 40.0);
    EXPECT_EQ(at(2), 65.0);
    EXPECT_EQ(at(120), 65.0);
    EXPECT_EQ(at(121), 95.0) << "the event on day D, none after it";
    EXPECT_EQ(at(1), -1.0) << "there is no point at x = 1";
    // The earliest pre-irrigation day: x = -32 is always 0.
    const auto early = cumulativeIrrigation(10, std::make_pair(-31, 20.0), {});
    EXPECT_EQ(early[0].y, 0.0);
    EXPECT_EQ(early[1].y, 20.0);
}

TEST(CumulativeIrrigation, EventsAreSummedByDayInAnyOrder)
{
    // An event on day 0 and events out of order hide nothing: each day gets what falls on it.
    const auto points = cumulativeIrrigation(30, std::nullopt, {{0, 50}, {20, 5}, {10, 7}, {20, 3}});
    EXPECT_EQ(points[32 + 9].y, 0.0);   // day 9
    EXPECT_EQ(points[32 + 10].y, 7.0);  // day 10
    EXPECT_EQ(points[32 + 20].y, 15.0); // day 20
    EXPECT_EQ(points.back().y, 15.0);
}

} // namespace
} // namespace fluvo::irrigation
