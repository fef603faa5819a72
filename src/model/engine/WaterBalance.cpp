// Run frame of the engine: set-up with its checks, the day loop, the end of the day with its
// range checks, the hand-over of each day and the one error stop.
#include "model/engine/WaterBalance.h"

#include "model/engine/EngineConstants.h"

#include "model/CropCalendar.h"

#include "platform/core/DateSerial.h"
#include "platform/core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fluvo::model::engine {

namespace pf = fluvo::platform;

WaterBalance::WaterBalance(const EngineScenario& scenario, const RunContext& context)
    : m_scenario(&scenario), m_context(context)
{}

RunOutcome WaterBalance::outcome() const
{
    RunOutcome o;
    o.stop = runStop;
    o.daysHanded = daysHanded;
    o.initialTotalWater = initialTotalWater;
    o.initialTotalSalt = initialTotalSalt;
    return o;
}

void WaterBalance::stop(StopReason reason, float value)
{
    runStop = RunStop{reason, RunDate, value};
}

RunOutcome RunModel(const EngineScenario& scenario, const RunContext& context, Switches switches)
{
    WaterBalance engine(scenario, context);
    engine.RunModel(switches.irrigation, switches.drainage, switches.salinity);
    return engine.outcome();
}

void WaterBalance::RunModel(bool IrrigationOn, bool DrainageOn, bool SalinityOn)
{
    // A cleared engine: every value of an earlier run goes, only the scenario and the context stay.
    *this = WaterBalance(*m_scenario, m_context);
    irrigationOn = IrrigationOn;
    drainageOn = DrainageOn;
    salinityOn = SalinityOn;
    cdVersion = m_context.cdData != nullptr && m_context.cdData->pbCDVersion();
    if (!SetUp())
        return;
    while (RunDay()) {
    }
}

bool WaterBalance::SetUp()
{
    float initialWt = 0.0f; // the initial water-table depth [m]
    if (!StartClean())      // 1. a clean start, every input a number
        return false;
    LoadDatesAndCalendar(); // 2 to 4. run dates, crop calendar, the slots' irrigation settings
    if (!LoadSoil() ||      // 5. the soil
        !LoadInitialConditions(initialWt) || // 6. the initial conditions
        !LoadDrains(initialWt))              // 7. the drains
        return false;
    LoadCurveTopSoilAndCrop();        // 8 to 10. curve number, top soil, the crop at the start
    if (!CheckCropAtStart() ||        // 11 to 13. root depth, season and soil depth at the start
        !SetStoreGeometry(initialWt)) // 14. the stores' thickness
        return false;
    SetInitialWater();     // 15. the initial water
    SetInitialSalt();      // 16. the initial salt
    SetEvaporationState(); // 17. the soil evaporation state
    SetLoopDates();        // 18. the loop's dates
    return true;
}

bool WaterBalance::StartClean()
{
    const EngineRunSettings& rs = m_scenario->settings;
    // 1. a clean start; a stop in the set-up is a stop on the start date
    runStop = RunStop{};
    RunDate = rs.RunStartDate;
    // Every value read must be a number: the checks below and the day's processes rely on it.
    if (!InputsFinite()) {
        stop(StopReason::InputNotFinite);
        return false;
    }
    return true;
}

void WaterBalance::LoadDatesAndCalendar()
{
    const EngineRunSettings& rs = m_scenario->settings;
    // 2. run dates
    RunDate = rs.RunStartDate;
    FinishDate = rs.RunFinishDate;
    // 3. crop calendar
    CropCount = static_cast<int>(std::min<size_t>(m_scenario->crops.size(), 4));
    CropPlantingDays.fill(0);
    for (int s = 1; s <= CropCount; ++s)
        CropPlantingDays[s] = m_scenario->crops[s - 1].PlantingDate;
    // 4. pre-irrigation and controlled-drainage periods of every slot
    wbIrrigationRules.PIRule.assign(CropCount + 1, 0);
    wbIrrigationRules.PreIrrigationDay.assign(CropCount + 1, 0);
    wbIrrigationRules.PreIrrigationAmount.assign(CropCount + 1, 0.0f);
    if (irrigationOn)
        LoadCropIrrigationSettings(CropCount);
}

bool WaterBalance::LoadSoil()
{
    // 5. soil, its water retentions rising from the wilting point to saturation: without
    // available or drainable water the stores cannot be worked. The soil editor stores them to
    // the thousandth and refuses a soil whose retentions do not rise, so that they rise by a
    // thousandth at least; a database row may still hold any values, and a drainable porosity
    // finer than that moves the water table by thousands of times the rounding of the stores.
    wbSoil = m_scenario->soil;
    constexpr float kStoredStep = 0.0005f; // half a thousandth: retentions that differ when stored
    if (!(wbSoil.PWP < wbSoil.FieldCapacity - kStoredStep)) {
        stop(StopReason::WiltingPointNotBelowFieldCapacity);
        return false;
    }
    if (!(wbSoil.FieldCapacity < wbSoil.Saturation - kStoredStep)) {
        stop(StopReason::FieldCapacityNotBelowSaturation);
        return false;
    }
    wbLayerBottom[2] = wbSoil.SoilProfile;
    return true;
}

bool WaterBalance::LoadInitialConditions(float& initialWt)
{
    // 6. initial conditions; an initial moisture wetter than saturation cannot be (the run
    // settings window keeps it between the wilting point and saturation; a saved scenario's row
    // may still hold one)
    SetInitialConditions(initialWt);
    for (int i = 0; i < 3; ++i) {
        if (!(wbLayerWaterFraction[i] <= wbSoil.Saturation)) {
            stop(StopReason::MoistureAboveSaturation);
            return false;
        }
    }
    return true;
}

bool WaterBalance::LoadDrains(float initialWt)
{
    // 7. drains
    if (drainageOn) {
        const EngineDrainage& d = m_scenario->drainage;
        wbDrainage = EngineDrainage{};
        wbDrainage.DepthToImpermeable = d.DepthToImpermeable;
        wbDrainage.Installed = d.Installed;
        if (d.Installed) {
            wbDrainage.Depth = d.Depth;
            wbDrainage.Size = d.Size;
            wbDrainage.Spacing = static_cast<float>(pf::roundHalfEven(d.Spacing));
        }
        seepageRate = d.seepage ? d.SeepageRate : 0.0f;
        tubewellsRate = d.Tubewells ? d.TubewellsRate : 0.0f;
        if (wbDrainage.Installed) {
            drainLevel = wbDrainage.Depth + wbDrainage.Size / 2.0f;
            if (!(drainLevel <= wbDrainage.DepthToImpermeable)) {
                stop(StopReason::DrainsBelowImpermeableLayer);
                return false;
            }
            drainRadius = wbDrainage.Size / 2.0f;
            halfSpacing = wbDrainage.Spacing / 2.0f;
            const float below = wbDrainage.DepthToImpermeable - drainLevel;
            equivalentDepth = EquivalentDepth(below, wbDrainage.Size, wbDrainage.Spacing);
            flowExponent = DrainFlowExponent(below / halfSpacing);
            WeirSetting = "OPEN";
        } else {
            if (initialWt == kWaterTableAtMissingDrains) {
                stop(StopReason::WaterTableAtMissingDrains);
                return false;
            }
            drainLevel = wbDrainage.DepthToImpermeable;
        }
    }
    return true;
}

void WaterBalance::LoadCurveTopSoilAndCrop()
{
    // 8. curve number
    curve = CurveNumberParameters(wbSoil.CurveNumber);
    // 9. top soil
    wbLayerBottom[0] = kTopSoilDepth;
    TopSoilTAM = (wbSoil.FieldCapacity - wbSoil.PWP) * kTopSoilDepth * kMmPerMetre;
    // 10. crop at the start
    DayOfYearNow = model::DayOfYear(RunDate);
    CropAtStart();
}

bool WaterBalance::CheckCropAtStart()
{
    const EngineRunSettings& rs = m_scenario->settings;
    // 11. root depth at the start
    if (!(std::fabs(RootDepth - rs.RunRootDepthAtStart) <= 0.01f)) {
        stop(StopReason::RootDepthNotCompatible);
        return false;
    }
    // 12. start inside the crop's season
    if (CropInGround) {
        // The season's last day counts as the daily harvest rule counts it: one day later
        // when the season passes a 29 February.
        const int lastDay = CropEndDate - CropStartDate;
        if (DaysAfterPlanting < 0 || DaysAfterPlanting > lastDay) {
            stop(StopReason::StartOutsideSeason);
            return false;
        }
        // 13. soil deep enough for the roots
        if (!(wbCrop.MaxRootDepth <= wbLayerBottom[2])) {
            stop(StopReason::RootzoneShallowerThanRoots);
            return false;
        }
    }
    return true;
}

bool WaterBalance::SetStoreGeometry(float initialWt)
{
    // 14. store geometry
    if (!drainageOn) {
        wbWaterTableDepth = kNoDrainageWaterTableDepth;
        SetLayerThickness(wbLayerBottom[2], RootDepth, wbLayerBottom[0], wbLayerThickness.data(),
                          wbLayerBottom.data());
    } else {
        wbWaterTableDepth = initialWt;
        SetLayerThickness(wbWaterTableDepth, RootDepth, wbLayerBottom[0], wbLayerThickness.data(),
                          wbLayerBottom.data());
        wbLayerBottom[3] = wbDrainage.Installed ? drainLevel : wbLayerBottom[2];
    }
    LayerDepth[0] = wbLayerThickness[0] / kMmPerMetre;
    LayerDepth[1] = LayerDepth[0] + wbLayerThickness[1] / kMmPerMetre;
    LayerDepth[2] = LayerDepth[1] + wbLayerThickness[2] / kMmPerMetre;
    if (drainageOn && !(initialWt <= wbDrainage.DepthToImpermeable)) {
        stop(StopReason::WaterTableBelowImpermeableLayer);
        return false;
    }
    return true;
}

void WaterBalance::SetInitialWater()
{
    const EngineRunSettings& rs = m_scenario->settings;
    // 15. initial water
    if (rs.InitialAtFieldCapacity)
        for (int i = 0; i < 3; ++i)
            wbLayerWaterFraction[i] = wbSoil.FieldCapacity;
    for (int i = 0; i < 3; ++i)
        wbLayerStore[i] = wbLayerWaterFraction[i] * wbLayerThickness[i];
    if (drainageOn) {
        if (wbDrainage.Installed) {
            // Store 4 starts at the deeper of the drain level and the water table, as every
            // day's refresh and the range check have it.
            LayerDepth[3] = std::max(drainLevel, LayerDepth[2]);
            wbLayerThickness[3] =
                std::min(drainLevel, std::max(0.0f, drainLevel - wbWaterTableDepth)) * kMmPerMetre;
            wbLayerStore[3] = wbSoil.Saturation * wbLayerThickness[3];
        } else {
            LayerDepth[3] = LayerDepth[2];
            wbLayerThickness[3] = 0.0f;
            wbLayerStore[3] = 0.0f;
        }
        LayerDepth[4] = wbDrainage.DepthToImpermeable;
        wbLayerThickness[4] = (wbDrainage.DepthToImpermeable - LayerDepth[3]) * kMmPerMetre;
        wbLayerStore[4] = wbSoil.Saturation * wbLayerThickness[4];
    } else {
        wbLayerStore[3] = 0.0f;
        wbLayerStore[4] = 0.0f;
    }
    wbMulchStore = 0.0f;
    PreviousTotalWater = TotalWater();
    initialTotalWater = PreviousTotalWater;
}

void WaterBalance::SetInitialSalt()
{
    // 16. initial salt, over the same thickness as the water
    if (salinityOn) {
        for (int i = 0; i < 5; ++i)
            wbLayerSalt[i] = 0.0f;
        for (int i = 0; i < 3; ++i)
            wbLayerSalt[i] = LayerECe[i] * wbSoil.SaturatedPaste * wbLayerThickness[i];
        if (drainageOn) {
            wbLayerSalt[3] = LayerECe[3] * wbSoil.SaturatedPaste * wbLayerThickness[3];
            wbLayerSalt[4] = LayerECe[4] * wbSoil.SaturatedPaste * wbLayerThickness[4];
        }
        wbPondSalt = 0.0f;
        TotalSalt = SaltSum() + wbPondSalt;
        initialTotalSalt = TotalSalt;
        PeakSalt = TotalSalt;
        UpdateSalinity();
    }
}

void WaterBalance::SetEvaporationState()
{
    // 17. soil evaporation state
    const float d = (wbSoil.FieldCapacity - wbLayerWaterFraction[0]) * wbLayerBottom[0] * kMmPerMetre;
    if (d > wbSoil.SoilEvapU) {
        EvapStageTwoSum = std::min(d - wbSoil.SoilEvapU, TopSoilTAM);
        EvapStageOneSum = wbSoil.SoilEvapU;
        EvapStageTwoDays = StageTwoDays(EvapStageTwoSum, wbSoil.SoilEvapAlpha);
    } else {
        EvapStageOneSum = d;
        EvapStageTwoSum = 0.0f;
        EvapStageTwoDays = 0.0f;
    }
}

void WaterBalance::SetLoopDates()
{
    const EngineRunSettings& rs = m_scenario->settings;
    // 18. the loop's dates. No irrigation yet counts as one on day 0 (30 December 1899); a run
    // that starts before that day counts it a century before its start, so that the days since
    // the last irrigation are never fewer than none (a negative count made the supply's flow
    // limit a negative irrigation, and a fixed interval never came round).
    FinishDate = rs.RunFinishDate;
    RunDate = rs.RunStartDate;
    LastIrrigationDate = RunDate < 0 ? RunDate - 36525 : 0;
    WT0 = wbWaterTableDepth;
}

void WaterBalance::SetInitialConditions(float& wt)
{
    const EngineRunSettings& rs = m_scenario->settings;
    int c = 0;
    if (rs.InitialWaterTableDepth <= 0.0f)
        c = 3;
    else
        c = rs.InitialAtFieldCapacity ? 1 : 2;
    for (int i = 0; i < 5; ++i)
        wbLayerWaterFraction[i] = wbSoil.Saturation;
    if (c == 1)
        for (int i = 0; i < 3; ++i)
            wbLayerWaterFraction[i] = wbSoil.FieldCapacity;
    if (c == 2)
        for (int i = 0; i < 3; ++i)
            wbLayerWaterFraction[i] = rs.InitialMoistureProfile[i];
    if (c == 2) {
        for (int i = 0; i < 5; ++i)
            LayerECe[i] = rs.InitialSalinityProfile[i];
    } else {
        LayerECe[0] = LayerECe[1] = LayerECe[2] = rs.InitialECeRootzone;
        LayerECe[3] = rs.InitialECeSaturatedZone;
        LayerECe[4] = rs.InitialECeGroundwater;
    }
    if (rs.WaterTableAtDrainDepth)
        wt = m_scenario->drainage.Installed ? m_scenario->drainage.Depth : kWaterTableAtMissingDrains;
    else
        wt = rs.InitialWaterTableDepth;
}

void WaterBalance::RootzoneAvailableWater(float root, float& tam, float& eam) const
{
    const float a = root * wbSoil.FieldCapacity * kMmPerMetre;
    const float b = root * wbSoil.PWP * kMmPerMetre;
    tam = a - b;
    eam = tam * wbCrop.PFraction;
}

void WaterBalance::LoadCrop(int slot)
{
    const EngineCrop& c = m_scenario->crops[slot - 1];
    CropCopy w;
    w.Name = c.Name;
    w.PlantingDate = c.PlantingDate;
    w.EmergenceDay = c.EmergenceDuration - 1;
    w.Cover20Day = c.Cover20Duration - 1;
    w.FullCoverDay = c.FullCoverDuration - 1;
    w.MaturityDay = c.MaturityDuration - 1;
    w.HarvestDay = c.HarvestDuration - 1;
    w.MaxRootDay = c.MaxRootDuration - 1;
    w.PlantingDepth = c.PlantingDepth;
    w.MaxRootDepth = c.MaxRootDepth;
    w.MaxCover = c.MaxCover;
    w.MulchCover = c.MulchCover;
    w.Kc = static_cast<float>(c.CropCoefficient) / kPercent;
    w.KcPond = c.KcPond;
    w.MaxPond = c.MaxPond;
    w.ReduceETExcessWater = c.ReduceETExcessWater;
    w.Ky = c.Ky;
    w.PFraction = c.PFraction;
    w.ToleranceThreshold = c.ToleranceThreshold;
    w.ToleranceSlope = c.ToleranceSlope;
    if (c.AdjustInterception) {
        w.InterceptionA = c.InterceptionParameterA;
        w.InterceptionB = c.InterceptionParameterB;
    } else {
        w.InterceptionA = 1.0f;
        w.InterceptionB = 0.0f;
    }
    wbCrop = std::move(w);
}

bool WaterBalance::RunDay()
{
    if (RunDate > FinishDate) // 1. the end of the run
        return false;
    StartDay();         // 2. the day's fluxes cleared
    if (!ReadClimate()) // 3. rainfall and reference evapotranspiration
        return false;
    CropOfDay();                    // 4 to 7. the crop
    if (!IrrigationOfDay() ||       // 8 to 10. the irrigation
        !SurfaceAndEvaporation() || // 11 to 14. the surface, evaporation and transpiration
        !UnsaturatedZoneOfDay())    // 15 and 16. the unsaturated zone
        return false;
    SaturatedZoneOfDay();     // 17 and 18. the saturated zone
    if (!SaturatedChecks() || // 19 and 20. the balance checks
        !EndOfDay())          // 21 to 23. the day's values afresh, the range checks
        return false;
    HandOverDay();    // 24. the hand-over
    return NextDay(); // 25. the run display
}

void WaterBalance::StartDay()
{
    // 2. the day's fluxes
    wbRainfall = wbIrrigation = wbInterception = 0.0f;
    wbSurfaceRunoff = {0.0f, 0.0f, 0.0f};
    wbDrainFlow = 0.0f;
    wbTubewellFlow = 0.0f;
    wbActualET = 0.0f;
    Kss = Ksw1 = KswExcess = 1.0f;
    day = Day{};
}

bool WaterBalance::ReadClimate()
{
    // 3. climate
    const EngineClimate& cl = m_scenario->climate;
    const long index = static_cast<long>(RunDate) - cl.Start;
    if (index >= 0 && index < static_cast<long>(cl.Rainfall.size())) {
        wbRainfall = cl.Rainfall[static_cast<size_t>(index)];
        ETo = cl.ET[static_cast<size_t>(index)];
    } else {
        wbRainfall = ETo = std::nanf(""); // outside the series
    }
    if (!std::isfinite(wbRainfall) || !std::isfinite(ETo)) {
        stop(StopReason::ClimateNotFinite);
        return false;
    }
    return true;
}

void WaterBalance::CropOfDay()
{
    DayOfYearNow = model::DayOfYear(RunDate);
    // 4 to 7. crop
    CropCalendarDay();
    CropCoverAndRoots();
    RootzoneMoisture();
}

bool WaterBalance::IrrigationOfDay()
{
    // 8. irrigation water salinity
    if (cdVersion && salinityOn)
        IrrigationSalinityOfDay();
    // 9. irrigation decision
    wbIrrigation = 0.0f;
    if (irrigationOn) {
        IrrigationDecision();
        if (stopped()) // an illegal irrigation plan stops at once
            return false;
    }
    // 10. memory of the last irrigation
    IrrigationMemory();
    return true;
}

bool WaterBalance::SurfaceAndEvaporation()
{
    // 11. interception
    InterceptionAndMulch();
    // 12. interception top-up and the leaching rules
    InterceptionTopUpAndSalinityRules();
    // 13. runoff
    RunoffStep();
    // 14. evaporation and transpiration, then the pond
    SoilEvaporation();
    Transpiration();
    if (stopped())
        return false;
    PondUpdate();
    return true;
}

bool WaterBalance::UnsaturatedZoneOfDay()
{
    // 15. unsaturated zone with its checks
    UnsaturatedCascade();
    if (!UnsaturatedChecks())
        return false;
    UpdateWaterFractions();
    // 16. errors raised earlier in the day
    if (m_pendingStop) {
        stop(*m_pendingStop);
        return false;
    }
    UpdateRecentInfiltration();
    return true;
}

void WaterBalance::SaturatedZoneOfDay()
{
    // 17 and 18. saturated zone
    if (drainageOn) {
        SaturatedZone();
    } else {
        wbDrainFlow = day.Q;
        day.Qd = ECq * day.Q;
        DrainWaterEC = ECq;
    }
    ExcessWaterSum();
}

bool WaterBalance::EndOfDay()
{
    // 21. the day's values afresh
    EndOfDayRefresh();
    // 22 and 23. range checks
    RangeChecks();
    if (!stopped() && !DayValuesFinite())
        stop(StopReason::DayNotFinite);
    return !stopped();
}

void WaterBalance::HandOverDay()
{
    // 24. hand-over
    m_balance.storeChange = static_cast<float>(TotalWater() - PreviousTotalWater);
    PreviousTotalWater = TotalWater();
    WT0 = wbWaterTableDepth;
    HandOver();
}

bool WaterBalance::NextDay()
{
    // 25. the run display
    const bool goOn = m_context.runState == nullptr || m_context.runState->intDisplay() == 1 ||
                      m_context.runState->intDisplayOn() == 2;
    if (!goOn)
        return false;
    ++RunDate;
    return true;
}

void WaterBalance::EndOfDayRefresh()
{
    WaterTableBackToItsStore();
    RefreshLayerDepths();
    GroundwaterCrumbToTheSoilAbove();
}

void WaterBalance::WaterTableBackToItsStore()
{
    // The saturated store that reaches up to the water table (store 3 above the drains, else
    // the groundwater store 4) is saturated from there down to its bottom (the drain level, or
    // the impermeable layer): the water table stands where the store's water puts it. The
    // single-precision moves of the two drift apart a rounding a day: under 100 m of soil by a
    // millimetre of water in half a year, which the range check stops, and a store 3 thinned by
    // a falling water table was left with less than no water. Once the drift reaches a tenth of
    // a millimetre of water, or a hundredth of a thin store's water, the water table is set back
    // where the store puts it. Only such a drift is taken up here: no water moves.
    if (drainageOn && wbWaterTableDepth > 0.0f) {
        const bool aboveDrains = wbDrainage.Installed && wbWaterTableDepth < drainLevel;
        const float store = wbLayerStore[aboveDrains ? 3 : 4];
        const float bottom = aboveDrains ? drainLevel : wbDrainage.DepthToImpermeable;
        const float top = !aboveDrains && wbDrainage.Installed ? drainLevel : 0.0f;
        const float wt = bottom - store / (wbSoil.Saturation * kMmPerMetre);
        const float drift = std::fabs(wt - wbWaterTableDepth);
        const bool inStore = wt > top && (aboveDrains ? wt < bottom : wt <= bottom);
        // The stores above keep their water: a water table set higher must leave them soil to
        // hold it (a sliver of store 2 under a water table that has just left the surface can
        // hold no less).
        std::array<float, 5> thickness = wbLayerThickness;
        std::array<float, 4> bottoms = wbLayerBottom;
        SetLayerThickness(wt, RootDepth, wbLayerBottom[0], thickness.data(), bottoms.data());
        bool room = true;
        for (size_t i = 0; i < 3; ++i)
            room = room && wbLayerStore[i] <= wbSoil.Saturation * thickness[i] + 0.001f;
        if (drift * wbSoil.Saturation * kMmPerMetre > MinOf(0.1f, 0.01f * store) && drift < 0.001f &&
            inStore && room) {
            wbWaterTableDepth = wt;
            wbLayerThickness = thickness;
            wbLayerBottom = bottoms;
        }
    }
}

void WaterBalance::RefreshLayerDepths()
{
    UpdateWaterFractions();
    RootzoneWaterAndDeficit(RootDepth, wbWaterTableDepth, RootzoneWater, Deficit);
    LayerDepth[0] = wbLayerThickness[0] / kMmPerMetre;
    LayerDepth[1] = LayerDepth[0] + wbLayerThickness[1] / kMmPerMetre;
    LayerDepth[2] = LayerDepth[1] + wbLayerThickness[2] / kMmPerMetre;
    LayerDepth[3] = wbDrainage.Installed ? std::max(drainLevel, LayerDepth[2]) : LayerDepth[2];
    LayerDepth[4] = wbDrainage.DepthToImpermeable;
    wbLayerThickness[3] = (LayerDepth[3] - LayerDepth[2]) * kMmPerMetre;
    wbLayerThickness[4] = (LayerDepth[4] - LayerDepth[3]) * kMmPerMetre;
}

void WaterBalance::GroundwaterCrumbToTheSoilAbove()
{
    // Tubewells and evaporation can draw the water table down to the impermeable layer. The
    // groundwater store then keeps no soil, but the single-precision move of the water table
    // leaves a few hundredths of a millimetre in it; that water (with its salt) belongs to the
    // unsaturated soil that now reaches down to the layer, so the profile keeps every drop.
    if (drainageOn && std::fabs(wbLayerThickness[4]) <= 0.01f && wbLayerStore[4] != 0.0f &&
        std::fabs(wbLayerStore[4]) < 0.1f) {
        int i = 2;
        while (i > 0 && !(wbLayerThickness[i] > 0.01f))
            --i;
        Transfer(wbLayerStore[i], wbLayerStore[4], wbLayerStore[4], 1.0f);
        Transfer(wbLayerSalt[i], wbLayerSalt[4], wbLayerSalt[4], 1.0f);
        wbLayerStore[4] = 0.0f;
        wbLayerSalt[4] = 0.0f;
        UpdateWaterFractions();
        RootzoneWaterAndDeficit(RootDepth, wbWaterTableDepth, RootzoneWater, Deficit);
        if (salinityOn) {
            LayerEC[4] = LayerECe[4] = 0.0f;
            if (wbLayerStore[i] > 0.0f) {
                LayerEC[i] = wbLayerSalt[i] / wbLayerStore[i];
                LayerECe[i] = LayerEC[i] * wbLayerWaterFraction[i] / wbSoil.SaturatedPaste;
            }
        }
    }
}

void WaterBalance::RangeChecks()
{
    bool violation = false;
    // What rounding leaves in a store emptied of its salt: 0.001, or the rounding of the most
    // salt the profile has held where that is coarser (a store that held 10 000 units keeps
    // +-0.001, also once the profile has been leached of it).
    // The same for water: 0.001 mm, or four roundings of the profile's water (a store emptied
    // of 12 000 mm keeps +-0.001 mm).
    const float waterCrumb = std::max(0.001f, 4.0f * std::numeric_limits<float>::epsilon() *
                                                  static_cast<float>(PreviousTotalWater));
    const float saltCrumb = std::max(0.001f, 4.0f * std::numeric_limits<float>::epsilon() *
                                                 std::max(std::fabs(TotalSalt), PeakSalt));
    for (int i = 0; i < 5; ++i) {
        const float t = wbLayerThickness[i];
        float& w = wbLayerStore[i];
        if (std::fabs(t) <= 0.01f && w != 0.0f) {
            if (std::fabs(w) < 0.01f)
                w = 0.0f;
            else
                violation = true;
        }
        if (t > 0.001f) {
            // More water than saturated soil holds, or salt below the crumb, is a fault; a crumb of
            // rounding is not. For the unsaturated stores the water is compared, not the fraction:
            // a sliver of a store a micrometre thick has a water fraction of rounding alone.
            const bool overfull =
                i < 3 ? w > wbSoil.Saturation * t + waterCrumb : wbLayerWaterFraction[i] > wbSoil.Saturation;
            if (overfull || w < -0.1f || wbLayerSalt[i] < -saltCrumb)
                violation = true;
        }
        if (w < 1.0f)
            LayerECe[i] = 0.0f;
    }
    if (drainageOn && wbDrainage.Installed) {
        const float full = (wbDrainage.DepthToImpermeable - std::max(drainLevel, wbWaterTableDepth)) *
                           kMmPerMetre * wbSoil.Saturation;
        if (!(std::fabs(full - wbLayerStore[4]) <= 1.0f))
            violation = true;
    }
    if (violation)
        stop(StopReason::RangeViolation);
}

bool WaterBalance::DayValuesFinite() const
{
    auto ok = [](float v) { return std::isfinite(v); };
    const float scalars[] = {RootDepth,
                             CropCover,
                             wbRainfall,
                             wbInterception,
                             wbSurfaceRunoff[1],
                             wbSurfaceRunoff[2],
                             wbActualET,
                             wbIrrigation,
                             Deficit,
                             wbWaterTableDepth,
                             wbDrainFlow,
                             DrainWaterEC,
                             Kss,
                             KswExcess,
                             Ksw1,
                             EAM,
                             Tmax,
                             ETo,
                             Ksw2,
                             wbPondSalt,
                             wbMulchStore,
                             TotalSalt};
    for (float v : scalars)
        if (!ok(v))
            return false;
    for (int i = 0; i < 5; ++i)
        if (!ok(LayerECe[i]) || !ok(LayerEC[i]) || !ok(wbLayerStore[i]) || !ok(wbLayerWaterFraction[i]) ||
            !ok(wbLayerSalt[i]) || !ok(LayerDepth[i]) || !ok(wbLayerThickness[i]))
            return false;
    return std::isfinite(PreviousTotalWater);
}

bool WaterBalance::InputsFinite() const
{
    const EngineScenario& sc = *m_scenario;
    std::vector<float> v = {sc.soil.Saturation, sc.soil.FieldCapacity,      sc.soil.PWP,
                            sc.soil.SoilEvapU,  sc.soil.SoilEvapAlpha,      sc.soil.Tau,
                            sc.soil.K,          sc.soil.LeachingEfficiency, sc.soil.SaturatedPaste,
                            sc.soil.SoilProfile};
    const EngineRunSettings& rs = sc.settings;
    v.insert(v.end(), {rs.InitialWaterTableDepth, rs.InitialECeRootzone, rs.InitialECeSaturatedZone,
                       rs.InitialECeGroundwater, rs.RunRootDepthAtStart});
    v.insert(v.end(), rs.InitialMoistureProfile.begin(), rs.InitialMoistureProfile.end());
    v.insert(v.end(), rs.InitialSalinityProfile.begin(), rs.InitialSalinityProfile.end());
    if (drainageOn) {
        const EngineDrainage& d = sc.drainage;
        v.insert(v.end(), {d.DepthToImpermeable, d.Depth, d.Size, d.Spacing, d.SeepageRate, d.TubewellsRate});
    }
    for (const EngineCrop& c : sc.crops) {
        v.insert(v.end(), {c.PlantingDepth, c.MaxRootDepth, c.MulchCover, c.InterceptionParameterA,
                           c.InterceptionParameterB, c.ToleranceSlope, c.ToleranceThreshold, c.PFraction,
                           c.Ky, c.MaxPond, c.KcPond});
        const EnginePlan& p = c.IrrigationPlan;
        v.insert(v.end(), {p.MaxFlowRateValue, p.WaterSalinity, p.PreIrrigationAmount,
                           p.SalinityRuleTargetValue, p.SalinityTriggerValue});
    }
    return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
}

void WaterBalance::HandOver()
{
    if (cdVersion && m_context.cdResults != nullptr)
        m_context.cdResults->AddDayResults(CdDayResultsNow());
    DayResults r;
    r.NewDate = RunDate;
    r.CROP = static_cast<std::int16_t>(CropIndex);
    r.RootDepth = RootDepth;
    r.CropCover = CropCover;
    r.Rainfall = wbRainfall;
    r.Interception = wbInterception;
    r.SurfaceRunOff = wbSurfaceRunoff[1] + wbSurfaceRunoff[2];
    r.ActualET = wbActualET;
    r.Irrigation = wbIrrigation;
    r.Deficit = Deficit;
    r.WaterTableDepth = wbWaterTableDepth;
    r.DrainFlow = wbDrainFlow;
    for (int i = 0; i < 5; ++i) {
        r.ECs[i] = LayerECe[i];
        r.theta[i] = wbLayerWaterFraction[i];
        r.stor[i] = wbLayerStore[i];
        r.EC[i] = LayerEC[i];
        r.thickness[i] = LayerDepth[i];
    }
    r.ECd = DrainWaterEC;
    r.SalPercent = Kss;
    r.mcStress = KswExcess * Ksw1;
    r.EAM = EAM;
    r.Tmax = Tmax;
    if (m_context.balances != nullptr)
        m_context.balances->AddBalance(m_balance);
    m_context.results->AddResults(r);
    ++daysHanded;
}

CdDayResults WaterBalance::CdDayResultsNow() const
{
    CdDayResults cd;
    cd.CD_day = RunDate;
    cd.CD_crop = static_cast<std::int16_t>(CropIndex);
    cd.CD_root = RootDepth;
    cd.CD_eto = ETo;
    cd.CD_etc = wbActualET;
    cd.CD_Kss = Kss;
    cd.CD_Ksw1 = Ksw1;
    cd.CD_Ksw2 = Ksw2;
    cd.CD_irrig = wbIrrigation;
    cd.CD_wt = wbWaterTableDepth;
    cd.CD_dw = wbDrainFlow;
    cd.CD_dws = DrainWaterEC;
    for (int i = 0; i < 5; ++i) {
        cd.CD_theta[i] = wbLayerWaterFraction[i];
        cd.CD_ECe[i] = LayerECe[i];
    }
    return cd;
}

} // namespace fluvo::model::engine
