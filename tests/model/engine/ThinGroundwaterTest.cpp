// A groundwater store a hair thick: drains 1 mm above an impermeable layer at 1 m leave store 4
// with 1 mm of soil, under 0.45 mm of water. Its salt is a crumb, but a crumb at the salinity of the
// water it holds: no flow of the saturated zone leaves its salt there while its water goes.
#include "EngineRun.h"

namespace fluvo::model::engine::test {

namespace {

//! The fallow test field over an impermeable layer at 1 m, its drains' level 1 mm above it.
EngineScenario ThinGroundwater()
{
    EngineScenario s = Fallow();
    s.soil.SoilProfile = 1.0f;
    s.drainage.DepthToImpermeable = 1.0f;
    s.drainage.Depth = 0.949f; // pipes of 0.10 m: the drain level at 0.999 m
    return s;
}

} // namespace

// Evaporation from the water table lowers it from 5 mm above the drains to 5 micrometres above
// them: the store above the drains, too thin to hold soil, hands its water and salt to the
// groundwater store, and the evaporating water takes its salt from there. In a field of one
// salinity the groundwater keeps it. (The evaporating water looked for its salt in the emptied store above
// the drains, found none, and left it in the groundwater, 2.77 dS/m where all the field's water was at 2.)
TEST(EngineThinGroundwater, AStoreAboveTheDrainsLeftWithoutSoilGivesTheOutflowsItsSalt)
{
    EngineScenario s = ThinGroundwater();
    s.settings.InitialWaterTableDepth = 0.994f;
    s.climate = Constant(s.settings.RunStartDate, 1, 0.0f, 0.0f);
    AfterFirstDay field(s, false, true, true);
    ASSERT_FALSE(field.e.outcome().stopped());
    EngineProbe p = Probe(field.e);
    ASSERT_NEAR(p.drainLevel(), 0.999f, 1e-6f);
    ASSERT_NEAR(p.wbWaterTableDepth(), 0.994f, 1e-6f);
    for (size_t i = 0; i < 5; ++i)
        p.wbLayerSalt()[i] = 2.0f * p.wbLayerStore()[i];
    p.UpdateSalinity();
    p.TotalSalt() = p.SaltSum();
    const float drainable = s.soil.Saturation - s.soil.FieldCapacity;
    p.day().Ecap = drainable * 4.995f; // the drainable water of 4.995 mm of soil
    p.SaturatedZone();
    ASSERT_NEAR(p.wbWaterTableDepth(), 0.999f - 0.000005f, 1e-6f);
    ASSERT_GT(p.wbLayerStore()[4], 0.45f); // with the last water of the store above the drains
    EXPECT_NEAR(p.wbLayerSalt()[4] / p.wbLayerStore()[4], 2.0f, 1e-4f);
    // the evaporating water's salt rose into the stores above
    EXPECT_NEAR(p.wbLayerSalt()[0] + p.wbLayerSalt()[1] + p.wbLayerSalt()[2],
                2.0f * (p.wbLayerStore()[0] + p.wbLayerStore()[1] + p.wbLayerStore()[2] + p.day().Ecap),
                1e-3f);
}

// Three fallow months over the thin groundwater store, the water table near the drains, a shower
// every third day: no day leaves the groundwater saltier than the saltiest water of the field that
// day (its stores at the day's start, the soil above it at the day's end, and the water that reached
// the ground or went down to the saturated zone), but by what left it and left its salt behind.
// (On 22 March the water table fell to 3.5 micrometres above the drains, the evaporation from it
// left its salt in the groundwater, and that stood at 4.10 dS/m, 1.09 times the saltiest water.)
TEST(EngineThinGroundwater, NoDayLeavesTheGroundwaterSaltierThanTheFieldsWater)
{
    EngineScenario s = ThinGroundwater();
    s.settings.InitialWaterTableDepth = 0.99f;
    s.settings.RunFinishDate = D(2003, 3, 31);
    s.climate = Maricopa(s.settings.RunStartDate, 90);
    for (size_t i = 0; i < s.climate.Rainfall.size(); i += 3)
        s.climate.Rainfall[i] += 5.0f;
    const EngineRun run(s);
    ASSERT_TRUE(run.clean());
    const std::vector<DayBalance>& balances = run.sink->balances;
    // A store with soil is thicker than a hundredth of a millimetre; the salinity of any water it
    // holds counts, however little.
    auto soil = [](const DayResults& d, size_t i) {
        return (d.thickness[i] - (i > 0 ? d.thickness[i - 1] : 0.0f)) * 1000.0f > 0.01f;
    };
    auto salinity = [](const DayResults& d, const DayBalance& b, size_t i) {
        return d.stor[i] > 0.0f ? b.storeSalt[i] / d.stor[i] : 0.0f;
    };
    int held = 0;
    for (size_t k = 1; k < run.days().size(); ++k) {
        const DayResults& before = run.days()[k - 1];
        const DayResults& d = run.days()[k];
        const DayBalance& b = balances[k];
        ASSERT_EQ(b.day, d.NewDate);
        float saltiest = std::max(b.groundSalinity, b.fromAboveSalinity);
        for (size_t i = 0; i < 5; ++i) {
            if (soil(before, i))
                saltiest = std::max(saltiest, salinity(before, balances[k - 1], i));
            if (i < 4 && soil(d, i))
                saltiest = std::max(saltiest, salinity(d, b, i));
        }
        if (!(d.stor[4] > 0.01f))
            continue; // a crumb of water, whose salinity is rounding
        ++held;
        const float left = b.evaporated[3] + b.evaporated[4];
        EXPECT_LE(b.storeSalt[4], saltiest * (d.stor[4] + left) * 1.001f)
            << platform::formatDdMmYyyy(d.NewDate) << ": the groundwater at " << salinity(d, b, 4)
            << " dS/m, the saltiest water of the day at " << saltiest << " dS/m";
    }
    EXPECT_GT(held, 60);
}

} // namespace fluvo::model::engine::test
