// Each process checked against cases worked by hand from its formulas.
#include "PlacedField.h"
#include "model/CropCalendar.h"

#include <clocale>

namespace fluvo::model::engine::test {

TEST(EngineCalendar, LeapYearsShiftTheSeason)
{
    EXPECT_EQ(model::AddDays365(D(2004, 1, 10), 100), D(2004, 4, 20));
    EXPECT_EQ(model::AddDays365(D(2004, 3, 10), 100), D(2004, 6, 18));
    EXPECT_EQ(model::AddDays365(D(2003, 12, 1), 100), D(2004, 3, 11));
    EXPECT_EQ(model::ActualDayOfYear(60, D(2004, 7, 1)), 60);
    EXPECT_EQ(model::ActualDayOfYear(61, D(2004, 7, 1)), 62);
    EXPECT_EQ(model::ActualDayOfYear(61, D(2003, 7, 1)), 61);
    EXPECT_EQ(model::NextCropIndex(3, 3), 1);
    EXPECT_EQ(model::NextCropIndex(1, 1), 1);
    EXPECT_EQ(model::NextCropIndex(1, 3), 2);
}

TEST(EngineCrop, RootDepthCurve)
{
    EXPECT_EQ(model::RootDepthOnDay(-1, 0.1f, 50, 1.2f), 0.0f);
    EXPECT_EQ(model::RootDepthOnDay(0, 0.1f, 50, 1.2f), 0.1f);
    EXPECT_NEAR(model::RootDepthOnDay(50, 0.1f, 50, 1.2f), 1.1999679f, 1e-6f);
    EXPECT_EQ(model::RootDepthOnDay(51, 0.1f, 50, 1.2f), 1.2f);
    // The growth table's published values use the same curve.
    EXPECT_FLOAT_EQ(model::RootDepthOnDay(1, 0.1f, 50, 1.0f), 0.10584827f);
    EXPECT_FLOAT_EQ(model::RootDepthOnDay(25, 0.1f, 50, 1.0f), 0.57024318f);
    EXPECT_FLOAT_EQ(model::RootDepthOnDay(49, 0.1f, 50, 1.0f), 0.99885356f);
}

TEST(EngineCrop, CoverStages)
{
    struct Case
    {
        int n;
        int maxCover;
        float cover;
    } cases[] = {
        {5, 90, 0.0f},    {20, 90, 0.1f},  {45, 90, 0.55f}, {60, 90, 0.9f},  {100, 90, 0.9f},
        {110, 90, 0.45f}, {121, 90, 0.0f}, {20, 15, 0.1f},  {30, 15, 0.15f}, {50, 15, 0.15f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(model::CropCoverOnDay(c.n, 10, 30, 60, 100, 120, c.maxCover), c.cover, 1e-6f)
            << c.n << " " << c.maxCover;
    // Between 20 % and full cover the quotients are double: a maximum cover of 21 % gives
    // 0.205333337 on day 46, not the 0.205333322 of a single-precision (r - 0.2).
    EXPECT_EQ(model::CropCoverOnDay(46, 10, 30, 60, 100, 120, 21), 0.205333337f);
    EXPECT_EQ(model::CropCoverOnDay(50, 10, 30, 60, 100, 120, 22), 0.213333338f);
}

TEST(EngineSurface, Interception)
{
    EXPECT_FLOAT_EQ(CropInterception(10.0f, 0.5f, 0.5f, 1.0f), 2.75f);
    EXPECT_FLOAT_EQ(CropInterception(0.8f, 0.5f, 0.5f, 1.0f), 0.4f);
    EXPECT_EQ(CropInterception(10.0f, 0.9f, 1.0f, 0.0f), 0.0f); // no interception rule
}

TEST(EngineSurface, CurveNumberRunoff)
{
    const CurveNumberParams p = CurveNumberParameters(75);
    // The retention runs from S1 (dry) through S2 (half wet) to S3 (saturated).
    EXPECT_NEAR(p.Smax, 190.0833f, 1e-3f);
    EXPECT_NEAR(CurveNumberRetention(p, 0.5f), 83.3333f, 1e-2f);
    EXPECT_NEAR(CurveNumberRetention(p, 1.0f), 35.5833f, 1e-2f);
    struct Case
    {
        float P;
        float theta;
        float Q;
    } cases[] = {
        {0.0f, 0.225f, 0.0f},     // no input
        {50.0f, 0.225f, 9.5238f}, // (50 - 16.667)^2 / (50 + 66.667)
        {10.0f, 0.225f, 0.0f},    // below the initial abstraction 0.2 S
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CurveNumberRunoff(p, c.P, c.theta, 0.45f), c.Q, 2e-3f) << c.P;
    EXPECT_EQ(PondDepth(-0.025f), 25.0f);
    EXPECT_EQ(PondDepth(0.3f), 0.0f);
}

TEST(EngineEvaporation, StageTwoFormulas)
{
    EXPECT_FLOAT_EQ(StageTwoEvaporation(1.0f, 4.0f), 4.0f);
    EXPECT_NEAR(StageTwoEvaporation(5.0f, 4.0f), 0.9442719f, 1e-6f);
    EXPECT_FLOAT_EQ(StageTwoDays(8.0f, 4.0f), 4.0f);
    EXPECT_EQ(StageTwoDays(8.0f, 0.0f), 0.0f);
    EXPECT_EQ(StageTwoEvaporation(3.0f, 0.0f), 0.0f);
}

namespace {
//! An engine after its set-up, with drainage off, bare soil and the given evaporation state.
struct EvaporationDay
{
    EngineScenario scenario = CottonOnMaricopa(1);
    VectorResultsSink sink;
    std::unique_ptr<WaterBalance> e;
    EvaporationDay(float S1, float S2, float t, float P, float ETo)
    {
        scenario.settings.RunFinishDate = scenario.settings.RunStartDate;
        e = EngineProbe::AfterRun(scenario, RunContext{&sink}, Switches{true, false, true});
        Probe(e).clearDay();
        Probe(e).CropCover() = 0.0f;
        Probe(e).MulchFactor() = 0.0f;
        Probe(e).EvapStageOneSum() = S1;
        Probe(e).EvapStageTwoSum() = S2;
        Probe(e).EvapStageTwoDays() = t;
        Probe(e).wbRainfall() = P;
        Probe(e).wbIrrigation() = Probe(e).wbInterception() = 0.0f;
        Probe(e).wbSurfaceRunoff() = {0.0f, 0.0f, 0.0f};
        Probe(e).ETo() = ETo;
        Probe(e).SoilEvaporation();
    }
};
} // namespace

TEST(EngineEvaporation, TwoStages)
{
    // U = 9 mm, alpha = 4, top-soil TAM = 0.15 x 150 = 22.5 mm.
    struct Case
    {
        const char* name;
        float S1, S2, t, P, ETo;
        float Es, S1after, S2after;
    } cases[] = {
        {"stage one", 0, 0, 0, 0, 5, 5.0f, 5.0f, 0.0f},
        {"stage one ends", 7, 0, 0, 0, 5, 5.0f - 0.4f * 3.0f, 12.0f, 1.8f},
        {"stage two, dry", 9, 8, 4, 0, 5, 0.9442719f, 9.0f, 8.9442719f},
        {"rain above the stage-two sum", 9, 8, 4, 12, 5, 4.6f, 10.0f, 0.6f},
        {"rain above the sum and U", 9, 8, 4, 20, 5, 5.0f, 5.0f, 8.0f},
        {"stage two, rain above the demand", 9, 20, 10, 10, 5, 5.0f, 9.0f, 15.0f},
    };
    for (const Case& c : cases) {
        EvaporationDay d(c.S1, c.S2, c.t, c.P, c.ETo);
        EXPECT_NEAR(Probe(d.e).day().Es, c.Es, 1e-5f) << c.name;
        EXPECT_NEAR(Probe(d.e).EvapStageOneSum(), c.S1after, 1e-5f) << c.name;
        EXPECT_NEAR(Probe(d.e).EvapStageTwoSum(), c.S2after, 1e-5f) << c.name;
    }
    EvaporationDay end(7, 0, 0, 0, 5);
    EXPECT_FLOAT_EQ(Probe(end.e).EvapStageTwoDays(), (1.8f / 4.0f) * (1.8f / 4.0f));
}

// A bare top soil that water from below holds wetter than field capacity, its stage two of
// evaporation spent, over a water table 0.3 m deep, under 6 mm a day of reference evaporation: it
// evaporates that water at stage two's rate, the whole of it where it is less (0.1 mm against the
// 0.35 mm of stage two's next day), and within a few days it is down to field capacity and the water
// table feeds the evaporation. (The spent stage two evaporated nothing, and the water table's
// evaporation waits for a top soil at field capacity, which it drains down to by a few micrometres a
// day: the field evaporated nothing for weeks.)
TEST(EngineEvaporation, ABareTopSoilWetFromBelowEvaporatesDownToFieldCapacity)
{
    EngineScenario s = Fallow();
    s.climate = Constant(s.settings.RunStartDate, 30, 6.0f, 0.0f);
    for (const float above : {0.5f, 0.1f}) {
        SCOPED_TRACE(above);
        PlacedField field(s, 0.3f, 1.0f, 1.0f);
        ASSERT_TRUE(field.placed);
        EngineProbe p = Probe(field.e);
        const EngineSoil& soil = p.wbSoil();
        const float fieldCapacity = soil.FieldCapacity * p.wbLayerThickness()[0];
        PlaceTopSoil(field.e, fieldCapacity + above, fieldCapacity + above);
        p.EvapStageOneSum() = soil.SoilEvapU;
        p.EvapStageTwoSum() = p.TopSoilTAM();
        p.EvapStageTwoDays() = StageTwoDays(p.TopSoilTAM(), soil.SoilEvapAlpha);
        const float stageTwo = StageTwoEvaporation(p.EvapStageTwoDays() + 1.0f, soil.SoilEvapAlpha);
        ASSERT_GT(stageTwo, 0.1f);
        ASSERT_LT(stageTwo, 0.5f);
        const float wetter = p.wbLayerStore()[0] - fieldCapacity;
        p.FinishDate() = p.RunDate() + 9;
        const size_t first = field.sink.days.size();
        while (p.RunDay()) {
        }
        ASSERT_FALSE(field.e.outcome().stopped()) << field.e.outcome().errorText();
        const std::vector<DayResults> days(field.sink.days.begin() + static_cast<long>(first),
                                           field.sink.days.end());
        ASSERT_EQ(days.size(), 10u);
        // stage two's rate, not the water table's, and no more than the water above field capacity
        EXPECT_FLOAT_EQ(days.front().ActualET, std::min(stageTwo, wetter));
        const auto fed =
            std::find_if(days.begin(), days.end(), [](const DayResults& d) { return d.ActualET > 5.9f; });
        ASSERT_NE(fed, days.end());
        EXPECT_LE(fed - days.begin(), 3);
        for (auto d = fed; d != days.end(); ++d)
            EXPECT_LE(d->stor[0], fieldCapacity * (1.0f + 1e-5f));
    }
}

TEST(EngineTranspiration, CapillaryRiseBranches)
{
    struct Case
    {
        float k, root, wt, flux;
    } cases[] = {
        {0.5f, 1.0f, 2.0f, 0.2225849f}, // 1000 k / (exp(a z) - 1), a = 5.145, z = 1.5
        {0.5f, 1.0f, 0.5f, 1000.0f},    // water table at the middle of the roots
        {0.5f, 0.0f, 2.0f, 0.0f},       // 0.017 mm/day is below 0.05
        {0.5f, 0.0f, 10.5f, 0.0f},      // deeper than 10 m
        {200.0f, 0.0f, 1.0f, 0.0f},     // a z above 700
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CapillaryRise(c.k, c.root, c.wt), c.flux, 1e-4f) << c.k << " " << c.wt;
}

TEST(EngineTranspiration, SaltStress)
{
    EXPECT_NEAR(SaltStressFactor(10.0f, 7.7f, 5.2f, 0.85f), 0.8592941f, 1e-6f);
    EXPECT_EQ(SaltStressFactor(7.0f, 7.7f, 5.2f, 0.85f), 1.0f);
    EXPECT_EQ(SaltStressFactor(100.0f, 7.7f, 5.2f, 0.85f), 0.0f);
    EXPECT_EQ(SaltStressFactor(10.0f, 7.7f, 5.2f, 0.0f), 1.0f); // no yield response: no reduction
    EXPECT_GT(SaltStressFactor(10.0f, 7.7f, -5.2f, 0.85f), 1.0f);
}

namespace {
//! An engine after its set-up with a crop of full cover and 1 m of roots.
struct TranspirationDay
{
    EngineScenario scenario = CottonOnMaricopa(1);
    VectorResultsSink sink;
    std::unique_ptr<WaterBalance> e;
    TranspirationDay()
    {
        scenario.settings.RunFinishDate = scenario.settings.RunStartDate;
        e = EngineProbe::AfterRun(scenario, RunContext{&sink}, Switches{true, true, false});
        Probe(e).clearDay();
        Probe(e).wbCrop().Kc = 1.0f;
        Probe(e).wbCrop().ReduceETExcessWater = true;
        Probe(e).CropCover() = 1.0f;
        Probe(e).MulchFactor() = 0.0f;
        Probe(e).RootDepth() = 1.0f;
        Probe(e).ETo() = 5.0f;
        Probe(e).TAM() = 100.0f;
        Probe(e).EAM() = 50.0f;
        Probe(e).RecentInfiltration() = 0.0f;
        Probe(e).wbWaterTableDepth() = 3.0f; // far below: no capillary rise to speak of
    }
    void run(float deficitAboveWT)
    {
        Probe(e).Deficit() = Probe(e).DeficitAboveWT() = deficitAboveWT;
        Probe(e).RootzoneWater() = 300.0f - deficitAboveWT;
        Probe(e).Transpiration();
    }
};
} // namespace

TEST(EngineTranspiration, WaterStress)
{
    struct Case
    {
        float deficit, recent, Ksw1;
    } cases[] = {
        {20.0f, 0.0f, 1.0f},  // below EAM
        {50.0f, 0.0f, 1.0f},  // exactly EAM: the middle branch gives Tmax
        {75.0f, 0.0f, 0.5f},  // half-way to TAM
        {75.0f, 1.0f, 0.7f},  // recent rain transpired in full
        {120.0f, 0.0f, 0.0f}, // beyond TAM: capillary rise only
    };
    for (const Case& c : cases) {
        TranspirationDay d;
        Probe(d.e).RecentInfiltration() = c.recent;
        d.run(c.deficit);
        EXPECT_NEAR(Probe(d.e).Ksw1(), c.Ksw1, 1e-3f) << c.deficit << " " << c.recent;
        EXPECT_FLOAT_EQ(Probe(d.e).Tmax(), 5.0f);
    }
}

TEST(EngineTranspiration, ExcessWater)
{
    // FC water of 1 m: 300 mm, saturation 450 mm.
    TranspirationDay wet;
    Probe(wet.e).Deficit() = -75.0f;
    Probe(wet.e).DeficitAboveWT() = -75.0f;
    Probe(wet.e).RootzoneWater() = 375.0f;
    Probe(wet.e).Transpiration();
    EXPECT_FLOAT_EQ(Probe(wet.e).KswExcess(), 0.5f);
    TranspirationDay saturated;
    Probe(saturated.e).Deficit() = Probe(saturated.e).DeficitAboveWT() = -150.0f;
    Probe(saturated.e).RootzoneWater() = 450.0f;
    Probe(saturated.e).Transpiration();
    EXPECT_EQ(Probe(saturated.e).KswExcess(), 0.0f);
    EXPECT_EQ(Probe(saturated.e).day().Tp, 0.0f);
}

TEST(EngineTranspiration, WaterTableInTheRootsSuppliesAllTranspiration)
{
    TranspirationDay d;
    Probe(d.e).wbWaterTableDepth() = 0.6f;
    d.run(10.0f);
    EXPECT_GT(Probe(d.e).day().Cap, 0.0f);
    EXPECT_EQ(Probe(d.e).day().Cap, Probe(d.e).day().Tp);
    EXPECT_EQ(Probe(d.e).day().Ttop + Probe(d.e).day().Troot, 0.0f);
}

TEST(EngineUnsaturated, DrainageRate)
{
    EXPECT_FLOAT_EQ(DrainageRate(0.5f, 0.45f, 0.30f, 0.45f), 0.075f);
    EXPECT_NEAR(DrainageRate(0.5f, 0.45f, 0.30f, 0.35f), 0.0079203f, 1e-6f);
    EXPECT_EQ(DrainageRate(0.5f, 0.30f, 0.30f, 0.30f), 0.0f); // no drainable pores
}

TEST(EngineGeometry, StoreThicknesses)
{
    float th[5] = {};
    float bottom[4] = {0.15f, 0, 0, 0};
    SetLayerThickness(0.10f, 0.5f, 0.15f, th, bottom);
    EXPECT_FLOAT_EQ(th[0], 100.0f);
    EXPECT_EQ(th[1] + th[2], 0.0f);
    EXPECT_FLOAT_EQ(bottom[1], 0.15f);
    EXPECT_FLOAT_EQ(bottom[2], 0.15f);
    SetLayerThickness(1.0f, 0.10f, 0.15f, th, bottom);
    EXPECT_EQ(th[1], 0.0f);
    EXPECT_FLOAT_EQ(th[2], 850.0f);
    SetLayerThickness(-0.02f, 0.5f, 0.15f, th, bottom);
    EXPECT_EQ(th[0] + th[1] + th[2], 0.0f);
}

TEST(EngineSaturated, DrainConstantsAndFlow)
{
    EXPECT_NEAR(EquivalentDepth(3.45f, 0.1f, 40.0f), 2.2603434f, 1e-5f);
    EXPECT_NEAR(EquivalentDepth(3.45f, 0.1f, 8.0f), 0.9180871f, 1e-5f); // limited to L / 4
    EXPECT_EQ(EquivalentDepth(0.0f, 0.1f, 40.0f), 0.0f);                // drains on the impermeable layer
    // Pipes of 0.8 m laid 1 m apart: the formula's quotient turns negative (-0.51 m), and the
    // share of the drain flow passing below the drains with it (-6), which sent salt up from
    // below the drains; the depth counted is then the layer's, limited to L / 4.
    EXPECT_EQ(EquivalentDepth(84.6f, 0.825f, 1.0f), 0.25f);
    EXPECT_NEAR(EquivalentDepth(0.3f, 0.6f, 10.0f), 0.3f, 1e-6f); // a quotient deeper than the layer
    EXPECT_GE(FlowFractionBelowDrains(1.18f, EquivalentDepth(84.6f, 0.825f, 1.0f)), 0.0f);
    EXPECT_NEAR(DrainFlowExponent(0.34f), 1.385903f, 1e-5f);
    EXPECT_EQ(DrainFlowExponent(0.35f), 1.36f);
    EXPECT_EQ(DrainFlowExponent(0.0f), 2.0f);
    // K (H^n - r^n) / (L/2)^n x 1000, at most the drainable water above the radius.
    EXPECT_NEAR(DrainFlow(0.5f, 1.0f, 0.05f, 2.0f, 20.0f, 0.45f, 0.30f), 1.246875f, 1e-5f);
    EXPECT_EQ(DrainFlow(0.5f, 0.05f, 0.05f, 2.0f, 20.0f, 0.45f, 0.30f), 0.0f);
    EXPECT_FLOAT_EQ(DrainFlow(100.0f, 1.0f, 0.05f, 2.0f, 20.0f, 0.45f, 0.30f), 142.5f);
    EXPECT_NEAR(FlowFractionBelowDrains(1.0f, 2.26f), 0.8188406f, 1e-6f);
    EXPECT_EQ(FlowFractionBelowDrains(0.0f, 2.26f), 1.0f);
}

TEST(EngineSaturated, WaterTableMove)
{
    const float th[3] = {150.0f, 350.0f, 500.0f};
    const float w[3] = {45.0f, 122.5f, 175.0f}; // air 22.5, 35 and 50 mm
    struct Case
    {
        float N, wt;
    } cases[] = {
        {-15.0f, 1.1f},     // falling: 15 mm of drainable pores per 0.1 m
        {0.0f, 1.0f},       // no move
        {30.0f, 0.7f},      // within store 2
        {100.0f, 0.05f},    // through stores 2 and 1 into the top soil
        {200.0f, -0.0925f}, // above the surface
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MoveWaterTable(c.N, 1.0f, 0.45f, 0.30f, th, w), c.wt, 1e-5f) << c.N;
}

TEST(EngineSaturated, CrossingCases)
{
    struct Case
    {
        float root, deep, change;
        int crossing;
    } cases[] = {
        {1.0f, 2.0f, 0.5f, 1},  {1.0f, 2.0f, 1.5f, 2},  {1.0f, 2.0f, 1.9f, 3},  {0.1f, 2.0f, 1.9f, 7},
        {1.0f, 0.5f, 0.2f, 4},  {1.0f, 0.5f, 0.4f, 5},  {1.0f, 0.1f, 0.05f, 8}, {1.0f, 2.0f, 2.1f, 9},
        {0.1f, 2.0f, 2.1f, 12}, {1.0f, 0.5f, 0.6f, 10}, {1.0f, 0.1f, 0.2f, 11}, {1.0f, -0.1f, 0.1f, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaterTableCrossingCase(c.root, c.deep, c.change), c.crossing) << c.root << " " << c.deep;
    // A fall from 0.5 to 2.0 m under 1 m roots: 0.5 m of root zone and 1 m below it.
    const auto slices = CrossingSlices(2, true, 1.0f, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(slices[0], 1.0f);
    EXPECT_FLOAT_EQ(slices[1], 0.5f);
    EXPECT_EQ(slices[2], 0.0f);
}

TEST(EngineSaturated, ExcessWaterYieldFactor)
{
    EXPECT_EQ(Ksw2FromSum(-1.0f), 0.0f);
    EXPECT_EQ(Ksw2FromSum(50.0f), 1.0f);
    EXPECT_EQ(Ksw2FromSum(51.0f), 0.99f);
    EXPECT_NEAR(Ksw2FromSum(200.0f), 0.97744f, 1e-5f);
    EXPECT_NEAR(Ksw2FromSum(830.0f), 0.008626f, 1e-5f);
    EXPECT_EQ(Ksw2FromSum(831.0f), 0.0f);
}

TEST(EngineIrrigationRules, TargetSalinityAndRainfallMemory)
{
    // A profile of 1 m at field capacity (300 mm) holding EC 10: leaching to ECe 4 with water of
    // 1 dS/m needs x with (3000 + x) 300 / (300 + x) <= 2000, x >= 176.5, so 180 in steps of 5.
    EXPECT_EQ(TargetSalinityAmount(300.0f, 3000.0f, 1000.0f, 4.0f, 1.0f, 0.3f, 0.5f, 1.0f), 180.0f);
    EXPECT_EQ(TargetSalinityAmount(300.0f, 1000.0f, 1000.0f, 4.0f, 1.0f, 0.3f, 0.5f, 1.0f), 0.0f);
    EXPECT_EQ(TargetSalinityAmount(300.0f, 3000.0f, 1000.0f, 4.0f, 1.0f, 0.3f, 0.5f, 0.0f), 999.0f);
    EXPECT_EQ(TargetSalinityAmount(300.0f, 3000.0f, 0.0f, 4.0f, 1.0f, 0.3f, 0.5f, 1.0f), 0.0f);
    float buffer[4] = {};
    float sum = -1.0f;
    const float rain[] = {0.0f, 10.0f, 0.0f, 5.0f};
    const float sums[] = {0.0f, 10.0f, 10.0f, 15.0f};
    for (int i = 0; i < 4; ++i) {
        RainfallMemory(rain[i], buffer, 3, sum);
        EXPECT_EQ(sum, sums[i]) << i;
    }
    RainfallMemory(50.0f, buffer, 0, sum);
    EXPECT_EQ(sum, 15.0f);
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

// Texts of the controlled-drainage inputs and of the error messages are read and written with
// "." as the decimal point, whatever locale the program runs in.
TEST(EngineTexts, NumbersReadAndWrittenWithADecimalPoint)
{
    struct Case
    {
        const char* text;
        float value;
    } cases[] = {
        {"0.8", 0.8f},  {" 1.25", 1.25f}, {"+2", 2.0f},  {"-0.5", -0.5f}, {"1.5 m", 1.5f}, {"1e2", 100.0f},
        {"OPEN", 0.0f}, {"", 0.0f},       {"0,8", 0.0f}, {"nan", 0.0f},   {"inf", 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberOfText(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(FixedText(12.345, 1), "12.3");
    EXPECT_EQ(FixedText(-0.26, 1), "-0.3");
    EXPECT_EQ(FixedText(2.0, 2), "2.00");
}

TEST(EngineTexts, ADecimalCommaLocaleChangesNothing)
{
    // A controlled-drainage run whose outlet settings and seepage are numbers with decimals.
    auto run = [] {
        EngineScenario s = CottonOnMaricopa(1);
        TableCdData cd;
        for (int d = s.settings.RunStartDate; d <= s.settings.RunFinishDate; d += 7) {
            cd.rows[d].weir = "0.85";
            cd.rows[d].seepage = "0.35";
            cd.rows[d].salinity = "1.5";
        }
        VectorCdResultsSink cdResults;
        RunContext context;
        context.cdData = &cd;
        context.cdResults = &cdResults;
        EngineRun r(s, true, true, true, context);
        EXPECT_FALSE(r.outcome.stopped()) << r.outcome.errorText();
        return r.days();
    };
    const std::vector<DayResults> plain = run();
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* set = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if ((set = std::setlocale(LC_ALL, name)) != nullptr)
            break;
    if (set == nullptr)
        GTEST_SKIP() << "no decimal-comma locale on this machine; the text functions are tested directly";
    EXPECT_EQ(NumberOfText("0.8"), 0.8f);
    EXPECT_EQ(FixedText(0.25, 2), "0.25");
    const std::vector<DayResults> comma = run();
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_EQ(comma.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_TRUE(comma[i].stor == plain[i].stor && comma[i].WaterTableDepth == plain[i].WaterTableDepth &&
                    comma[i].DrainFlow == plain[i].DrainFlow)
            << i;
}

} // namespace fluvo::model::engine::test
