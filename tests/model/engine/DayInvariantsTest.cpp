// The daily invariants that every engine test and the engine's fuzz target check bound what they
// say: a real run passes them, and the same run with a fault planted in its handed days fails them.
#include "EngineRun.h"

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
