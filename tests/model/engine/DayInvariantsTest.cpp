// The daily invariants that every engine test and the engine's fuzz target check bound what they
// say: a real run passes them, and the same run with a fault planted in its handed days fails them.
#include "PlacedField.h"

namespace fluvo::model::engine::test {

namespace {

//! Hands an engine run's days to the invariants with salt moved, day by day, from store 2 to store
//! 4 without water: store 4's salt grows by `creep` of itself a day, compounding.
class CreepingSink : public ResultsSink, public DayBalanceSink
{
public:
    CreepingSink(const EngineScenario& s, Switches switches, double creep)
        : m_invariants(s, switches), m_paste(s.soil.SaturatedPaste), m_creep(creep)
    {}
    void AddBalance(const DayBalance& b) override { m_balance = b; }
    void AddResults(const DayResults& day) override
    {
        DayResults d = day;
        DayBalance& b = m_balance;
        m_factor *= 1.0 + m_creep;
        const float moved = static_cast<float>(b.storeSalt[4] * (m_factor - 1.0));
        if (moved > b.storeSalt[2])
            return; // store 2 has no more to give
        for (const auto& [store, salt] : {std::pair{2, -moved}, std::pair{4, moved}}) {
            const auto i = static_cast<size_t>(store);
            b.storeSalt[i] += salt;
            d.EC[i] = b.storeSalt[i] / d.stor[i];
            d.ECs[i] = b.storeSalt[i] / ((d.thickness[i] - d.thickness[i - 1]) * 1000.0f * m_paste);
        }
        m_invariants.balance(b);
        const std::string broken = m_invariants.check(d);
        if (!broken.empty() && firstBroken.empty())
            firstBroken = platform::formatDdMmYyyy(d.NewDate) + ": " + broken;
    }
    std::string firstBroken;

private:
    DayInvariants m_invariants;
    DayBalance m_balance;
    float m_paste;
    double m_creep;
    double m_factor = 1.0;
};

} // namespace

// A field at rest (no weather, no drains) over 3 mm of groundwater at ECe 10, the saltiest water in
// it, below soil at ECe 1. Salt that creeps into the groundwater store by 0.5 % of its own a day
// comes from no water the field holds: the run-level bound of the saturated stores finds it within
// the year. (The bound counted the store's own salinity of the day before as a source, widened by
// the rounding of a thin store's water, 1.5 % a day here, and so let the creep compound unseen.)
TEST(EngineDayInvariants, SaltCreepingIntoAThinGroundwaterStoreIsFound)
{
    EngineScenario s = Fallow();
    s.drainage.Installed = false;
    s.drainage.DepthToImpermeable = 1.553f;
    s.settings.InitialWaterTableDepth = 1.55f;
    s.settings.InitialECeRootzone = s.settings.InitialECeSaturatedZone = 1.0f;
    s.settings.InitialECeGroundwater = 10.0f;
    s.climate = Constant(s.settings.RunStartDate, 365, 0.0f, 0.0f);
    s.settings.RunFinishDate = s.settings.RunStartDate + 364;
    const Switches switches{false, true, true};
    for (const double creep : {0.0, 0.005}) {
        SCOPED_TRACE(creep);
        CreepingSink sink(s, switches, creep);
        RunContext context;
        context.results = &sink;
        context.balances = &sink;
        const RunOutcome outcome = RunModel(s, context, switches);
        ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
        if (creep == 0.0)
            EXPECT_EQ(sink.firstBroken, "");
        else
            EXPECT_NE(sink.firstBroken.find("store 4 holds"), std::string::npos) << sink.firstBroken;
    }
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

namespace {

//! Checks the days an engine hands it, from a placed state; keeps the first broken invariant.
class CheckedDays : public ResultsSink, public DayBalanceSink
{
public:
    CheckedDays(const EngineScenario& s, Switches switches) : m_invariants(s, switches) {}
    //! The whole run of scenario `s` (the one the checks were made for) through the checks.
    RunOutcome run(const EngineScenario& s, Switches switches)
    {
        RunContext context;
        context.results = this;
        context.balances = this;
        return RunModel(s, context, switches);
    }
    void AddBalance(const DayBalance& b) override
    {
        m_invariants.balance(b);
        balances.push_back(b);
    }
    void AddResults(const DayResults& d) override
    {
        const std::string broken = m_invariants.check(d);
        if (!broken.empty() && firstBroken.empty())
            firstBroken = broken;
        days.push_back(d);
    }
    std::vector<DayResults> days;
    std::vector<DayBalance> balances;
    std::string firstBroken;

private:
    DayInvariants m_invariants;
};

} // namespace

// Drains on the impermeable layer at 1 m, 1 mm a day of seepage in at 2 dS/m; the run starts with
// the water table 4.2 mm under the surface, the saturated zone at 3.33 dS/m, the field's saltiest
// water, and the top soil above it at 2.7 dS/m, wetter than field capacity. On the first day
// evaporation dries the top soil, and the seepage raises the water table through half of it: the
// saturated zone takes that soil with the salt evaporation left in it, without water, and ends the
// day saltier than any water the field held. The engine is right, and the checks let the day pass.
// (The saturated stores took in dried salt only from a store dry at the day's start, and the check
// stopped the run; and they took it in from any store dry at the start, whether the water table rose
// through it or not.) The same day with the water table left where it was holds salt that came from
// nowhere, and fails.
TEST(EngineDayInvariants, TheSaltOfATopSoilThatEvaporationDriedIsAdmittedOnTheDayTheWaterTableRisesThroughIt)
{
    EngineScenario s = CottonOnMaricopa(1); // the cotton is planted in spring
    s.crops.front().IrrigationPlan.WaterSalinity = 2.0f;
    s.drainage.Depth = 0.95f;
    s.drainage.Size = 0.1f;
    s.drainage.DepthToImpermeable = s.drainage.Depth + s.drainage.Size / 2.0f;
    s.drainage.Spacing = 200.0f;
    s.drainage.seepage = true;
    s.drainage.SeepageRate = 1.0f;
    s.soil.K = 0.01f;
    s.settings.WaterTableAtDrainDepth = false;
    s.settings.InitialWaterTableDepth = 0.0042f;
    s.settings.InitialAtFieldCapacity = false;
    s.settings.InitialMoistureProfile = {0.37f, 0.37f, 0.37f};
    s.settings.InitialSalinityProfile = {2.0f, 2.0f, 2.0f, 3.0f, 3.0f};
    s.settings.RunFinishDate = s.settings.RunStartDate;
    s.climate = Constant(s.settings.RunStartDate, 1, 5.0f, 0.0f);
    const Switches switches{false, true, true};
    CheckedDays days(s, switches);
    const RunOutcome outcome = days.run(s, switches);
    ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
    ASSERT_EQ(days.days.size(), 1u);
    const DayResults& day = days.days.front();
    const DayBalance& balance = days.balances.front();
    const float saturated = 3.0f * s.soil.SaturatedPaste / s.soil.Saturation; // its water's EC
    EXPECT_LT(day.WaterTableDepth, 0.003f);                                   // it rose into the top soil
    EXPECT_LT(day.stor[0], 0.01f);                                            // which the day dried
    EXPECT_GT(balance.storeSalt[3] / day.stor[3], saturated * 1.0002f);
    EXPECT_EQ(days.firstBroken, "");

    CheckedDays planted(s, switches);
    DayResults stayed = day;
    stayed.WaterTableDepth = s.settings.InitialWaterTableDepth;
    planted.AddBalance(balance);
    planted.AddResults(stayed);
    EXPECT_NE(planted.firstBroken.find("store 3 holds"), std::string::npos) << planted.firstBroken;
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

// A field at rest over drains at 0.92 m whose level lies 0.015 mm above the impermeable layer at 1 m:
// the groundwater store below them holds 0.0067 mm of water, which the run starts at ECe 95, far
// saltier than any other water of the field. Nothing the days do reaches it, and it keeps the salt
// it started with: the checks let the run pass. (The store held less water than the checks' rounding
// of a store's water, so they counted its salt as dried, admitted it on no day, and stopped the run
// on its second day and every one after.)
TEST(EngineDayInvariants, TheSaltOfAGroundwaterStoreARoundingThickIsItsOwn)
{
    EngineScenario s = Fallow();
    s.soil.SoilProfile = 1.0f;
    s.drainage.DepthToImpermeable = 1.0f;
    s.drainage.Depth = 0.92f;
    s.drainage.Size = 0.15997f; // the drain level 0.015 mm above the layer
    s.settings.WaterTableAtDrainDepth = true;
    s.settings.InitialAtFieldCapacity = true;
    s.settings.InitialECeGroundwater = 95.0f;
    s.settings.RunFinishDate = s.settings.RunStartDate + 19;
    s.climate = Constant(s.settings.RunStartDate, 20, 0.0f, 0.0f);
    const Switches switches{false, true, true};
    CheckedDays days(s, switches);
    const RunOutcome outcome = days.run(s, switches);
    ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
    ASSERT_EQ(days.days.size(), 20u);
    const DayResults& last = days.days.back();
    ASSERT_GT((last.thickness[4] - last.thickness[3]) * 1000.0f, 0.01f); // a sliver that holds soil
    ASSERT_LT(last.stor[4], 0.01f);                                      // less water than a store's rounding
    EXPECT_GT(days.balances.back().storeSalt[4] / last.stor[4], 10.0f * last.EC[3]);
    EXPECT_EQ(days.firstBroken, "");
}

} // namespace fluvo::model::engine::test
