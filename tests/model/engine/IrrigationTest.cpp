// Irrigation decisions over whole runs: every timing and amount rule of a period plan, the
// rainfall and flow limits, a grid plan, pre-irrigation and the target-salinity question.
#include "EngineRun.h"
#include "platform/core/Rounding.h"

namespace fluvo::model::engine::test {

namespace {

//! 10 April 2003, day 100, the cotton's planting day.
int PlantingDay()
{
    return D(2003, 4, 10);
}

//! Cotton on a dry, constant climate so that only the plan decides.
EngineScenario DryCotton(EnginePlan plan, float rain = 0.0f)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.climate = Constant(s.settings.RunStartDate, 365, 6.0f, rain);
    s.crops[0].IrrigationPlan = std::move(plan);
    return s;
}

EnginePlan Periods(std::vector<EnginePeriod> periods)
{
    EnginePlan p;
    p.Periods = std::move(periods);
    p.WaterSalinity = 1.0f;
    return p;
}

std::vector<int> IrrigationDays(const EngineRun& run)
{
    std::vector<int> days;
    for (const DayResults& d : run.days())
        if (d.Irrigation > 0.0f)
            days.push_back(d.NewDate);
    return days;
}

//! Days of the season after the roots stopped growing, with the day before: the deficit the
//! decision sees is the one handed at the end of the day before.
template <class F> void ForSettledDays(const EngineRun& run, F f)
{
    const auto& days = run.days();
    for (size_t i = 1; i < days.size(); ++i) {
        const int dap = days[i].NewDate - PlantingDay();
        if (days[i].CROP == 1 && dap > 90)
            f(days[i - 1], days[i]);
    }
}

//! Cotton (slot 1, sown on day 100) and winter wheat (slot 2, day 320) on a dry, constant climate
//! for three years from 1 January 2003, their plans' waters of the given salinities [dS/m]. The
//! wheat is harvested in late April, after the day cotton would be sown: cotton grows in 2003 and
//! 2005, the wheat from November 2003 to April 2004, and the field lies fallow from each harvest
//! to the next planting.
EngineScenario Rotation(std::array<float, 2> water)
{
    EngineScenario s = DryCotton(Periods({{180, 41, 50, 80}}));
    s.crops.push_back(Wheat());
    s.climate = Constant(s.settings.RunStartDate, 3 * 365, 6.0f, 0.0f);
    s.settings.RunFinishDate = s.settings.RunStartDate + 3 * 365 - 1;
    for (size_t c = 0; c < 2; ++c)
        s.crops[c].IrrigationPlan.WaterSalinity = water[c];
    return s;
}

//! The slot of the next planting after each day of the run (0 after the last).
std::vector<int> NextPlantings(const EngineRun& run)
{
    const auto& days = run.days();
    std::vector<int> next(days.size(), 0);
    for (size_t i = days.size() - 1; i-- > 0;)
        next[i] = days[i + 1].CROP != 0 && days[i + 1].CROP != days[i].CROP ? days[i + 1].CROP : next[i + 1];
    return next;
}

} // namespace

TEST(EngineIrrigation, FixedIntervalAndAmountStartOnThePlantingDay)
{
    EngineRun run(DryCotton(Periods({{200, 11, 7, 40}})));
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    const std::vector<int> days = IrrigationDays(run);
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.front(), PlantingDay());
    for (size_t i = 1; i < days.size(); ++i)
        EXPECT_EQ(days[i] - days[i - 1], 7);
    EXPECT_EQ(days.size(), 26u); // days 0, 7, .., 175 of a 180-day season
    for (const DayResults& d : run.days()) {
        if (d.Irrigation > 0.0f) {
            EXPECT_EQ(d.Irrigation, 40.0f);
        }
    }
}

TEST(EngineIrrigation, PeriodsEndOnTheirLastDay)
{
    // Period 1 covers days 0 to 29; from day 30 no irrigation.
    EngineRun run(DryCotton(Periods({{30, 11, 1, 5}, {200, 0, 0, 0}})));
    const std::vector<int> days = IrrigationDays(run);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.back(), PlantingDay() + 29);
}

TEST(EngineIrrigation, DeficitTimingWithReturnToADeficit)
{
    EngineRun run(DryCotton(Periods({{200, 32, 40, 10}})));
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    int irrigations = 0;
    ForSettledDays(run, [&](const DayResults& before, const DayResults& d) {
        if (before.Deficit >= 40.0f) {
            ++irrigations;
            EXPECT_EQ(d.Irrigation, std::max(std::floor(before.Deficit - 10.0f), 0.0f)) << d.NewDate;
        } else {
            EXPECT_EQ(d.Irrigation, 0.0f) << d.NewDate;
        }
    });
    EXPECT_GT(irrigations, 3);
}

TEST(EngineIrrigation, DepletionTimingWithReturnToADepletion)
{
    // TAM of 1.2 m of roots: 1.2 x (0.30 - 0.15) x 1000 = 180 mm.
    EngineRun run(DryCotton(Periods({{200, 43, 50, 20}})));
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    int irrigations = 0;
    ForSettledDays(run, [&](const DayResults& before, const DayResults& d) {
        if (50.0f * 180.0f / 100.0f <= before.Deficit) {
            ++irrigations;
            EXPECT_EQ(d.Irrigation, std::floor(before.Deficit - 20.0f * 180.0f / 100.0f)) << d.NewDate;
        } else {
            EXPECT_EQ(d.Irrigation, 0.0f) << d.NewDate;
        }
    });
    EXPECT_GT(irrigations, 1);
}

TEST(EngineIrrigation, SaturationDeficitTimingAndAmount)
{
    EngineRun run(DryCotton(Periods({{200, 66, 300, 150}})));
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    int irrigations = 0;
    ForSettledDays(run, [&](const DayResults& before, const DayResults& d) {
        const float satDeficit =
            before.WaterTableDepth * 0.45f * 1000.0f - (before.stor[0] + before.stor[1] + before.stor[2]);
        if (satDeficit > 300.0f) {
            ++irrigations;
            EXPECT_NEAR(d.Irrigation, std::floor(satDeficit - 150.0f), 1.0f) << d.NewDate;
        } else {
            EXPECT_EQ(d.Irrigation, 0.0f) << d.NewDate;
        }
    });
    EXPECT_GT(irrigations, 1);
}

TEST(EngineIrrigation, PondingDepthTimingAndAmount)
{
    EngineScenario s = DryCotton(Periods({{200, 77, 20, 50}}));
    s.crops[0].MaxPond = 100.0f;
    s.settings.InitialWaterTableDepth = 0.5f;
    EngineRun run(s);
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    int ponded = 0;
    ForSettledDays(run, [&](const DayResults& before, const DayResults& d) {
        const float pond = -before.WaterTableDepth * 1000.0f;
        if (pond < 20.0f) {
            if (before.WaterTableDepth < 0.0f) {
                ++ponded;
                EXPECT_NEAR(d.Irrigation, 50.0f + before.WaterTableDepth * 1000.0f, 1e-3f) << d.NewDate;
            }
        } else {
            EXPECT_EQ(d.Irrigation, 0.0f) << d.NewDate;
        }
    });
    EXPECT_GT(ponded, 10);
}

TEST(EngineIrrigation, RecentRainfallSkipsIrrigation)
{
    EnginePlan plan = Periods({{200, 11, 1, 10}});
    plan.Rainfall = true;
    plan.RainfallDays = 3;
    plan.RainfallAmount = 15;
    EngineScenario s = DryCotton(plan);
    for (size_t i = 0; i < s.climate.Rainfall.size(); i += 10)
        s.climate.Rainfall[i] = 20.0f;
    EngineRun run(s);
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    for (const DayResults& d : run.days()) {
        if (d.CROP != 1)
            continue;
        const int sinceRain = (d.NewDate - s.climate.Start) % 10; // 0 on a rain day
        EXPECT_EQ(d.Irrigation, sinceRain <= 2 ? 0.0f : 10.0f) << platform::formatDdMmYyyy(d.NewDate);
    }
}

TEST(EngineIrrigation, FlowRateLimitsAFixedInterval)
{
    EnginePlan plan = Periods({{200, 11, 3, 50}});
    plan.LimitMaxFlowRate = true;
    plan.MaxFlowRateValue = 10.0f;
    EngineRun run(DryCotton(plan));
    const std::vector<int> days = IrrigationDays(run);
    ASSERT_GT(days.size(), 3u);
    for (const DayResults& d : run.days()) {
        if (d.Irrigation > 0.0f) {
            EXPECT_EQ(d.Irrigation, d.NewDate == days.front() ? 50.0f : 30.0f);
        }
    }
}

// The days since the last irrigation count from day 0 (30 December 1899) until the run's first
// one; a run before that day counted a negative number of days, which made the supply's flow
// limit a negative irrigation (and kept a fixed interval from ever coming round).
TEST(EngineIrrigation, ARunBefore1900IrrigatesAsAnyOther)
{
    EnginePlan plan = Periods({{200, 11, 7, 40}});
    plan.LimitMaxFlowRate = true;
    plan.MaxFlowRateValue = 20.0f;
    EngineScenario s = DryCotton(plan);
    s.settings.RunStartDate = D(1808, 1, 1);
    s.settings.RunFinishDate = D(1808, 12, 31);
    s.climate = Constant(s.settings.RunStartDate, 366, 6.0f, 0.0f);
    EngineRun run(s);
    ASSERT_TRUE(run.clean());
    EXPECT_TRUE(run.all([](const DayResults& d) { return d.Irrigation >= 0.0f; }));
    EXPECT_GT(IrrigationDays(run).size(), 20u); // every 7 days of the season's first 200
}

TEST(EngineIrrigation, FlowRateHoldsAFixedAmountUntilTheSupplyIsFree)
{
    auto shortestGap = [](const std::vector<int>& days) {
        int gap = 1000;
        for (size_t i = 1; i < days.size(); ++i)
            gap = std::min(gap, days[i] - days[i - 1]);
        return gap;
    };
    EnginePlan plan = Periods({{200, 31, 1, 20}});
    EngineRun free(DryCotton(plan));
    EXPECT_LT(shortestGap(IrrigationDays(free)), 5); // the soil alone asks sooner
    plan.LimitMaxFlowRate = true;
    plan.MaxFlowRateValue = 4.0f;
    EngineRun limited(DryCotton(plan));
    const std::vector<int> days = IrrigationDays(limited);
    ASSERT_GT(days.size(), 3u);
    EXPECT_EQ(shortestGap(days), 5); // 20 mm at 4 mm/day keep the supply busy for 5 days
    EXPECT_TRUE(
        limited.all([](const DayResults& d) { return d.Irrigation == 0.0f || d.Irrigation == 20.0f; }));
}

TEST(EngineIrrigation, GridPlanAppliesItsDays)
{
    EnginePlan plan;
    plan.GridActive = true;
    plan.Applications = {{1, 30}, {10, 40}, {100, 25}};
    EngineRun run(DryCotton(plan));
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    const std::vector<int> days = IrrigationDays(run);
    EXPECT_EQ(days, (std::vector<int>{PlantingDay(), PlantingDay() + 9, PlantingDay() + 99}));
    EXPECT_EQ(run.days()[static_cast<size_t>(PlantingDay() + 9 - D(2003, 1, 1))].Irrigation, 40.0f);
}

// A plan's lists may hold amounts down to -99 in a database row (the plan editors keep them
// from 0 to 999): such an amount irrigates nothing (a grid day of -99 mm took water out of the
// top soil until the range check stopped the run).
TEST(EngineIrrigation, NegativeAmountsIrrigateNothing)
{
    EnginePlan grid;
    grid.GridActive = true;
    grid.Applications = {{10, -99}, {20, 60}};
    EnginePlan fixed = Periods({{200, 11, 7, -50}});
    for (const EnginePlan& plan : {grid, fixed}) {
        SCOPED_TRACE(plan.GridActive ? "grid" : "fixed amount");
        EngineRun run(DryCotton(plan));
        ASSERT_TRUE(run.clean());
        EXPECT_TRUE(run.all([](const DayResults& d) { return d.Irrigation >= 0.0f; }));
    }
}

TEST(EngineIrrigation, PreIrrigationOfAFixedAmount)
{
    EnginePlan plan = Periods({{200, 0, 0, 0}});
    plan.PIRule = 0;
    plan.PreIrrigationDay = -10;
    plan.PreIrrigationAmount = 55.4f;
    EngineRun run(DryCotton(plan));
    EXPECT_EQ(IrrigationDays(run), std::vector<int>{PlantingDay() - 10});
    EXPECT_EQ(run.days()[static_cast<size_t>(PlantingDay() - 10 - D(2003, 1, 1))].Irrigation, 55.0f);
}

// The run starts in the fallow: the pre-irrigation comes before the planting reads the plan, and
// its water is still that plan's. The salt that enters the field in the year (what the profile
// gained and what the drains took away, from the handed days alone) is all of the year's
// irrigation water at the plan's salinity.
TEST(EngineIrrigation, APreIrrigationBeforeTheFirstPlantingBringsThePlansSalt)
{
    EnginePlan plan = Periods({{200, 41, 50, 80}});
    plan.WaterSalinity = 2.0f;
    plan.PIRule = 0;
    plan.PreIrrigationDay = -30;
    plan.PreIrrigationAmount = 300.0f;
    EngineRun run(DryCotton(plan));
    ASSERT_TRUE(run.clean());
    ASSERT_EQ(run.days()[static_cast<size_t>(PlantingDay() - 30 - D(2003, 1, 1))].Irrigation, 300.0f);
    double irrigation = 0.0;
    double drained = 0.0;
    for (const DayResults& d : run.days()) {
        irrigation += d.Irrigation;
        drained += double(d.DrainFlow) * d.ECd;
    }
    double salt = 0.0;
    const DayResults& last = run.days().back();
    for (int i = 0; i < 5; ++i)
        salt += double(last.stor[static_cast<size_t>(i)]) * last.EC[static_cast<size_t>(i)];
    EXPECT_GT(irrigation, 600.0);
    EXPECT_NEAR(salt - run.outcome.initialTotalSalt + drained, irrigation * 2.0, 1e-4 * irrigation * 2.0);
}

// A rotation of cotton and wheat whose plans' waters differ, each pre-irrigated with 300 mm (more
// than any irrigation of their seasons): cotton 30 days before its planting on day 100, wheat 20
// days before day 320. Every irrigation brings the salt of the plan it belongs to: a
// pre-irrigation the next crop's, whether it falls in the fallow after a harvest (wheat's in
// October, cotton's in 2005) or in the season of the crop before (cotton's in March 2004, under
// the wheat), and every other irrigation that of the crop in the ground.
TEST(EngineIrrigation, EveryIrrigationBringsTheSaltOfItsOwnPlan)
{
    const std::array<float, 2> water = {1.1f, 3.0f};
    EngineScenario s = Rotation(water);
    const std::array<int, 2> before = {-30, -20};
    constexpr float kPreIrrigation = 300.0f; // [mm]
    for (size_t c = 0; c < 2; ++c) {
        EnginePlan& plan = s.crops[c].IrrigationPlan;
        plan.PIRule = 0;
        plan.PreIrrigationDay = before[c];
        plan.PreIrrigationAmount = kPreIrrigation;
    }
    EngineRun run(s);
    ASSERT_TRUE(run.clean());
    const auto& days = run.days();
    const auto& balances = run.sink->balances;
    ASSERT_EQ(balances.size(), days.size());
    const std::vector<int> nextPlanted = NextPlantings(run);
    std::vector<std::string> preIrrigations;
    for (size_t i = 0; i < days.size(); ++i) {
        const DayResults& d = days[i];
        if (!(d.Irrigation > 0.0f))
            continue;
        const bool pre = d.Irrigation == kPreIrrigation;
        const int plan = pre ? nextPlanted[i] : d.CROP;
        ASSERT_GT(plan, 0) << platform::formatDdMmYyyy(d.NewDate);
        if (pre)
            preIrrigations.push_back(platform::formatDdMmYyyy(d.NewDate) + " " + std::to_string(plan));
        EXPECT_FLOAT_EQ(balances[i].saltIn, d.Irrigation * water[static_cast<size_t>(plan - 1)])
            << platform::formatDdMmYyyy(d.NewDate) << ": " << d.Irrigation << " mm of crop " << plan
            << "'s plan";
    }
    EXPECT_EQ(preIrrigations, (std::vector<std::string>{"11/03/2003 1", "27/10/2003 2", "11/03/2004 1",
                                                        "11/03/2005 1", "27/10/2005 2"}));
}

// Lateral seepage comes in the field's irrigation water: that of the crop's plan in its season
// and, from a harvest on, as in the fallow before the first planting, the next crop's plan's. In
// the rotation the seepage of the fallows after the cotton's harvests (October to the wheat's
// planting in November, 2003 and 2005) comes in the wheat's water, and that of the year-long
// fallow after the wheat's harvest in April 2004 in the cotton's. On a day without irrigation the
// salt that enters the field is the seepage's alone.
TEST(EngineIrrigation, SeepageAfterAHarvestComesInTheNextPlansWater)
{
    const std::array<float, 2> water = {1.1f, 3.0f};
    constexpr float kSeepage = 1.5f; // [mm/day]
    EngineScenario s = Rotation(water);
    s.drainage.seepage = true;
    s.drainage.SeepageRate = kSeepage;
    EngineRun run(s);
    ASSERT_TRUE(run.clean());
    const auto& days = run.days();
    const auto& balances = run.sink->balances;
    ASSERT_EQ(balances.size(), days.size());
    const std::vector<int> nextPlanted = NextPlantings(run);
    std::array<int, 2> fallowAfterHarvest = {0, 0}; // days checked in the water of each plan
    bool harvested = false;                         // a crop has grown in the field
    std::vector<std::string> wrong;                 // days whose seepage came in other water
    for (size_t i = 0; i < days.size(); ++i) {
        const DayResults& d = days[i];
        const std::string date = platform::formatDdMmYyyy(d.NewDate);
        harvested = harvested || d.CROP != 0;
        if (d.Irrigation > 0.0f)
            continue;
        const int plan = d.CROP != 0 ? d.CROP : nextPlanted[i];
        ASSERT_GT(plan, 0) << date;
        ASSERT_EQ(balances[i].seepage, kSeepage) << date;
        if (harvested && d.CROP == 0)
            ++fallowAfterHarvest[static_cast<size_t>(plan - 1)];
        const float salt = kSeepage * water[static_cast<size_t>(plan - 1)]; // [dS/m x mm]
        if (!(std::fabs(balances[i].saltIn - salt) <= 1e-6f * salt))
            wrong.push_back(date + (d.CROP != 0 ? " (in the season of crop " : " (before crop ") +
                            std::to_string(plan) + "): " + std::to_string(balances[i].saltIn) + ", not " +
                            std::to_string(salt));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " days, from " << wrong.front() << " to " << wrong.back();
    EXPECT_GT(fallowAfterHarvest[0], 300); // after the wheat, until the cotton of 2005
    EXPECT_GT(fallowAfterHarvest[1], 60);  // after each cotton, until the wheat
}

TEST(EngineIrrigation, PreIrrigationWettingToADepth)
{
    EnginePlan plan = Periods({{200, 0, 0, 0}});
    plan.PIRule = 1;
    plan.PreIrrigationDay = -5;
    plan.PreIrrigationAmount = 0.3f; // m
    EngineRun run(DryCotton(plan));
    const size_t i = static_cast<size_t>(PlantingDay() - 5 - D(2003, 1, 1));
    const DayResults& before = run.days()[i - 1];
    // Fallow: the top soil (150 mm) and 150 mm of store 2 below it.
    const float expected =
        (0.30f - before.theta[0]) * 150.0f + std::max(0.30f - before.theta[2], 0.0f) * 150.0f;
    EXPECT_EQ(run.days()[i].Irrigation, std::nearbyint(expected));
    EXPECT_GT(run.days()[i].Irrigation, 0.0f);
}

TEST(EngineIrrigation, InterceptedIrrigationWhenThePlanSaysSo)
{
    EnginePlan plan = Periods({{200, 11, 7, 40}});
    plan.Interception = true;
    EngineRun with(DryCotton(plan));
    EXPECT_TRUE(with.any([](const DayResults& d) { return d.Irrigation > 0.0f && d.Interception > 0.0f; }));
    plan.Interception = false;
    EngineRun without(DryCotton(plan));
    EXPECT_TRUE(without.all([](const DayResults& d) { return d.Interception == 0.0f; }));
}

TEST(EngineIrrigation, TargetSalinityQuestionAnsweredNoEndsTheRun)
{
    // The first season's pre-irrigation, in the fallow before the planting, aims at 1 dS/m with
    // the plan's water of 2 dS/m.
    EngineScenario s = CottonOnMaricopa(2);
    s.crops[0].IrrigationPlan.PIRule = 2;
    s.crops[0].IrrigationPlan.PreIrrigationDay = -5;
    s.crops[0].IrrigationPlan.PreIrrigationAmount = 1.0f;
    ScriptedQuestions questions;
    questions.answers = {false};
    RunContext context;
    context.questions = &questions;
    EngineRun run(s, true, true, true, context);
    EXPECT_TRUE(run.outcome.stopped());
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0],
              "Cannot achieve desired salinity level by irrigation\nTarget salinity = 1.00 dS/m\n"
              "EC of irrigation water = 2.00 dS/m\nDo you want to continue without this irrigation?");
    const int day = PlantingDay() - 5;
    EXPECT_EQ(run.outcome.stop.day, day);
    EXPECT_EQ(run.outcome.stop.reason, StopReason::TargetSalinityDeclined);
    EXPECT_EQ(run.days().size(), static_cast<size_t>(day - s.settings.RunStartDate));
}

TEST(EngineIrrigation, TargetSalinityQuestionAnsweredYesGoesOnWithoutThatIrrigation)
{
    EngineScenario s = CottonOnMaricopa(2);
    s.crops[0].IrrigationPlan.PIRule = 2;
    s.crops[0].IrrigationPlan.PreIrrigationDay = -5;
    s.crops[0].IrrigationPlan.PreIrrigationAmount = 1.0f;
    ScriptedQuestions questions;
    questions.answers = {true, true};
    RunContext context;
    context.questions = &questions;
    EngineRun run(s, true, true, true, context);
    EXPECT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    EXPECT_EQ(questions.asked.size(), 2u); // before each season
    // Day 100 is 9 April in 2004, one later in the 365-day count.
    for (int day : {PlantingDay() - 5, D(2004, 4, 5)})
        EXPECT_EQ(run.days()[static_cast<size_t>(day - s.settings.RunStartDate)].Irrigation, 0.0f);
}

TEST(EngineIrrigation, TargetSalinityPreIrrigationLeachesASaltyProfile)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.settings.InitialECeRootzone = 8.0f;
    s.settings.InitialECeSaturatedZone = 8.0f;
    s.crops[0].IrrigationPlan.WaterSalinity = 0.5f;
    s.crops[0].IrrigationPlan.PIRule = 2;
    s.crops[0].IrrigationPlan.PreIrrigationDay = -5;
    s.crops[0].IrrigationPlan.PreIrrigationAmount = 4.0f;
    EngineRun run(s);
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    const DayResults& pre = run.days()[static_cast<size_t>(PlantingDay() - 5 - s.settings.RunStartDate)];
    EXPECT_GT(pre.Irrigation, 0.0f);
    EXPECT_LE(pre.Irrigation, 999.0f);
}

// A pre-irrigation that leaches to a target salinity works the amount out with the water of its
// own plan, also while the crop before is still in the field. In the rotation the cotton's,
// 30 days before its planting, falls on 11 March each year: in the fallow of the start in 2003,
// under the wheat in 2004 (whose plan's water is saltier) and in the fallow after the wheat in
// 2005. Each amount is the rule's, worked out from the stores down to the drains at the end of
// the day before, with the cotton's water.
TEST(EngineIrrigation, ATargetSalinityPreIrrigationWorksWithItsOwnPlansWater)
{
    const std::array<float, 2> water = {0.5f, 3.0f};
    EngineScenario s = Rotation(water);
    s.settings.InitialECeRootzone = 8.0f;
    s.settings.InitialECeSaturatedZone = 8.0f;
    constexpr float kTarget = 5.0f; // [dS/m]
    EnginePlan& plan = s.crops[0].IrrigationPlan;
    plan.PIRule = 2;
    plan.PreIrrigationDay = -30;
    plan.PreIrrigationAmount = kTarget;
    EngineRun run(s);
    ASSERT_TRUE(run.clean());
    const float drainLevel = s.drainage.Depth + s.drainage.Size / 2.0f; // [m]
    // The rule's amount from the handed stores 0 to 3 of the day before, in water of salinity c.
    auto rule = [&](const DayResults& before, float c) {
        float W = 0.0f;
        float S = 0.0f;
        for (size_t k = 0; k <= 3; ++k) {
            W += before.stor[k];
            S += before.stor[k] * before.EC[k];
        }
        return static_cast<float>(platform::roundHalfEven(
            TargetSalinityAmount(W, S, drainLevel * 1000.0f, kTarget, c, s.soil.FieldCapacity,
                                 s.soil.SaturatedPaste, s.soil.LeachingEfficiency)));
    };
    for (const int day : {D(2003, 3, 11), D(2004, 3, 11), D(2005, 3, 11)}) {
        SCOPED_TRACE(platform::formatDdMmYyyy(day));
        const size_t i = static_cast<size_t>(day - s.settings.RunStartDate);
        const DayResults& d = run.days()[i];
        const DayResults& before = run.days()[i - 1];
        EXPECT_EQ(d.CROP, day == D(2004, 3, 11) ? 2 : 0);
        EXPECT_GT(d.Irrigation, 0.0f);
        EXPECT_EQ(d.Irrigation, rule(before, water[0]));
        EXPECT_NE(d.Irrigation, rule(before, water[1])); // the wheat's water would leach otherwise
    }
}

} // namespace fluvo::model::engine::test
