// Run frame of the engine: set-up with its checks, the day loop, the end of the day with its
// range checks, the hand-over of each day and the one error stop.
#include "model/engine/WaterBalance.h"

#include "model/engine/BalanceChecks.h"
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
    o.stop = m_record.runStop;
    o.daysHanded = m_record.daysHanded;
    o.initialTotalWater = m_record.initialTotalWater;
    o.initialTotalSalt = m_record.initialTotalSalt;
    return o;
}

void WaterBalance::stop(StopReason reason, float value)
{
    m_record.runStop = RunStop{reason, m_frame.RunDate, value};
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
    m_frame.irrigationOn = IrrigationOn;
    m_frame.drainageOn = DrainageOn;
    m_frame.salinityOn = SalinityOn;
    m_frame.cdVersion = m_context.cdData != nullptr && m_context.cdData->pbCDVersion();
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
    m_record.runStop = RunStop{};
    m_frame.RunDate = rs.RunStartDate;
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
    m_frame.RunDate = rs.RunStartDate;
    m_frame.FinishDate = rs.RunFinishDate;
    // 3. crop calendar
    m_calendar.CropCount = static_cast<int>(std::min<size_t>(m_scenario->crops.size(), 4));
    m_calendar.CropPlantingDays.fill(0);
    for (int s = 1; s <= m_calendar.CropCount; ++s)
        m_calendar.CropPlantingDays[s] = m_scenario->crops[s - 1].PlantingDate;
    // 4. pre-irrigation and controlled-drainage periods of every slot
    m_copies.wbIrrigationRules.PIRule.assign(m_calendar.CropCount + 1, 0);
    m_copies.wbIrrigationRules.PreIrrigationDay.assign(m_calendar.CropCount + 1, 0);
    m_copies.wbIrrigationRules.PreIrrigationAmount.assign(m_calendar.CropCount + 1, 0.0f);
    if (m_frame.irrigationOn)
        LoadCropIrrigationSettings(m_calendar.CropCount);
}

bool WaterBalance::LoadSoil()
{
    // 5. soil, its water retentions rising from the wilting point to saturation: without
    // available or drainable water the stores cannot be worked. The soil editor stores them to
    // the thousandth and refuses a soil whose retentions do not rise, so that they rise by a
    // thousandth at least; a database row may still hold any values, and a drainable porosity
    // finer than that moves the water table by thousands of times the rounding of the stores.
    m_copies.wbSoil = m_scenario->soil;
    if (!(m_copies.wbSoil.PWP < m_copies.wbSoil.FieldCapacity - kStoredRetentionStep)) {
        stop(StopReason::WiltingPointNotBelowFieldCapacity);
        return false;
    }
    if (!(m_copies.wbSoil.FieldCapacity < m_copies.wbSoil.Saturation - kStoredRetentionStep)) {
        stop(StopReason::FieldCapacityNotBelowSaturation);
        return false;
    }
    m_stores.wbLayerBottom[2] = m_copies.wbSoil.SoilProfile;
    return true;
}

bool WaterBalance::LoadInitialConditions(float& initialWt)
{
    // 6. initial conditions; an initial moisture wetter than saturation cannot be (the run
    // settings window keeps it between the wilting point and saturation; a saved scenario's row
    // may still hold one)
    SetInitialConditions(initialWt);
    for (int i = 0; i < 3; ++i) {
        if (!(m_stores.wbLayerWaterFraction[i] <= m_copies.wbSoil.Saturation)) {
            stop(StopReason::MoistureAboveSaturation);
            return false;
        }
    }
    return true;
}

bool WaterBalance::LoadDrains(float initialWt)
{
    // 7. drains
    if (m_frame.drainageOn) {
        const EngineDrainage& d = m_scenario->drainage;
        m_copies.wbDrainage = EngineDrainage{};
        m_copies.wbDrainage.DepthToImpermeable = d.DepthToImpermeable;
        m_copies.wbDrainage.Installed = d.Installed;
        if (d.Installed) {
            m_copies.wbDrainage.Depth = d.Depth;
            m_copies.wbDrainage.Size = d.Size;
            m_copies.wbDrainage.Spacing = static_cast<float>(pf::roundHalfEven(d.Spacing));
        }
        m_copies.seepageRate = d.seepage ? d.SeepageRate : 0.0f;
        m_copies.tubewellsRate = d.Tubewells ? d.TubewellsRate : 0.0f;
        if (m_copies.wbDrainage.Installed) {
            // The drain level is compared with the layer at the precision the records keep, seven
            // significant digits: drains at 4.82 m with a pipe of 0.30 m lie on a layer at 4.97 m,
            // though the single-precision sum lands a rounding below it. A level on the layer is
            // the layer's depth, so that no soil of less than none lies below the drains.
            const float level = m_copies.wbDrainage.Depth + m_copies.wbDrainage.Size / 2.0f;
            const double stored = pf::roundSignificant(
                double(m_copies.wbDrainage.Depth) + double(m_copies.wbDrainage.Size) / 2.0, kStoredDigits);
            if (!(stored <= pf::roundSignificant(m_copies.wbDrainage.DepthToImpermeable, kStoredDigits))) {
                stop(StopReason::DrainsBelowImpermeableLayer);
                return false;
            }
            m_copies.drainLevel = MinOf(level, m_copies.wbDrainage.DepthToImpermeable);
            m_copies.drainRadius = m_copies.wbDrainage.Size / 2.0f;
            m_copies.halfSpacing = m_copies.wbDrainage.Spacing / 2.0f;
            const float below = m_copies.wbDrainage.DepthToImpermeable - m_copies.drainLevel;
            m_copies.equivalentDepth =
                EquivalentDepth(below, m_copies.wbDrainage.Size, m_copies.wbDrainage.Spacing);
            m_copies.flowExponent = DrainFlowExponent(below / m_copies.halfSpacing);
            m_surface.WeirSetting = "OPEN";
        } else {
            if (initialWt == kWaterTableAtMissingDrains) {
                stop(StopReason::WaterTableAtMissingDrains);
                return false;
            }
            m_copies.drainLevel = m_copies.wbDrainage.DepthToImpermeable;
        }
    }
    return true;
}

void WaterBalance::LoadCurveTopSoilAndCrop()
{
    // 8. curve number
    m_copies.curve = CurveNumberParameters(m_copies.wbSoil.CurveNumber);
    // 9. top soil
    m_stores.wbLayerBottom[0] = kTopSoilDepth;
    m_stores.TopSoilTAM = (m_copies.wbSoil.FieldCapacity - m_copies.wbSoil.PWP) * kTopSoilDepth * kMmPerMetre;
    // 10. crop at the start
    m_frame.DayOfYearNow = model::DayOfYear(m_frame.RunDate);
    CropAtStart();
}

bool WaterBalance::CheckCropAtStart()
{
    const EngineRunSettings& rs = m_scenario->settings;
    // 11. root depth at the start
    if (!(std::fabs(m_crop.RootDepth - rs.RunRootDepthAtStart) <= kRootDepthAgreement)) {
        stop(StopReason::RootDepthNotCompatible);
        return false;
    }
    // 12. start inside the crop's season
    if (m_calendar.CropInGround) {
        // The season's last day counts as the daily harvest rule counts it: one day later
        // when the season passes a 29 February.
        const int lastDay = m_calendar.CropEndDate - m_calendar.CropStartDate;
        if (m_calendar.DaysAfterPlanting < 0 || m_calendar.DaysAfterPlanting > lastDay) {
            stop(StopReason::StartOutsideSeason);
            return false;
        }
        // 13. soil deep enough for the roots
        if (!(m_copies.wbCrop.MaxRootDepth <= m_stores.wbLayerBottom[2])) {
            stop(StopReason::RootzoneShallowerThanRoots);
            return false;
        }
    }
    return true;
}

bool WaterBalance::SetStoreGeometry(float initialWt)
{
    // 14. store geometry
    if (!m_frame.drainageOn) {
        m_surface.wbWaterTableDepth = kNoDrainageWaterTableDepth;
        SetLayerThickness(m_stores.wbLayerBottom[2], m_crop.RootDepth, m_stores.wbLayerBottom[0],
                          m_stores.wbLayerThickness.data(), m_stores.wbLayerBottom.data());
    } else {
        m_surface.wbWaterTableDepth = initialWt;
        SetLayerThickness(m_surface.wbWaterTableDepth, m_crop.RootDepth, m_stores.wbLayerBottom[0],
                          m_stores.wbLayerThickness.data(), m_stores.wbLayerBottom.data());
        m_stores.wbLayerBottom[3] =
            m_copies.wbDrainage.Installed ? m_copies.drainLevel : m_stores.wbLayerBottom[2];
    }
    m_stores.LayerDepth[0] = m_stores.wbLayerThickness[0] / kMmPerMetre;
    m_stores.LayerDepth[1] = m_stores.LayerDepth[0] + m_stores.wbLayerThickness[1] / kMmPerMetre;
    m_stores.LayerDepth[2] = m_stores.LayerDepth[1] + m_stores.wbLayerThickness[2] / kMmPerMetre;
    if (m_frame.drainageOn && !(initialWt <= m_copies.wbDrainage.DepthToImpermeable)) {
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
            m_stores.wbLayerWaterFraction[i] = m_copies.wbSoil.FieldCapacity;
    for (int i = 0; i < 3; ++i)
        m_stores.wbLayerStore[i] = m_stores.wbLayerWaterFraction[i] * m_stores.wbLayerThickness[i];
    if (m_frame.drainageOn) {
        if (m_copies.wbDrainage.Installed) {
            // Store 4 starts at the deeper of the drain level and the water table, as every
            // day's refresh and the range check have it.
            m_stores.LayerDepth[3] = std::max(m_copies.drainLevel, m_stores.LayerDepth[2]);
            m_stores.wbLayerThickness[3] =
                std::min(m_copies.drainLevel,
                         std::max(0.0f, m_copies.drainLevel - m_surface.wbWaterTableDepth)) *
                kMmPerMetre;
            m_stores.wbLayerStore[3] = m_copies.wbSoil.Saturation * m_stores.wbLayerThickness[3];
        } else {
            m_stores.LayerDepth[3] = m_stores.LayerDepth[2];
            m_stores.wbLayerThickness[3] = 0.0f;
            m_stores.wbLayerStore[3] = 0.0f;
        }
        m_stores.LayerDepth[4] = m_copies.wbDrainage.DepthToImpermeable;
        // A water table on the impermeable layer leaves no store below it; the depth of the
        // stores above, summed from their thicknesses, can end a rounding below the layer (a
        // hundredth of a millimetre under 100 m), which is no soil to hold negative water and salt.
        m_stores.wbLayerThickness[4] =
            std::max(0.0f, (m_copies.wbDrainage.DepthToImpermeable - m_stores.LayerDepth[3]) * kMmPerMetre);
        m_stores.wbLayerStore[4] = m_copies.wbSoil.Saturation * m_stores.wbLayerThickness[4];
    } else {
        m_stores.wbLayerStore[3] = 0.0f;
        m_stores.wbLayerStore[4] = 0.0f;
    }
    m_surface.wbMulchStore = 0.0f;
    m_stores.PreviousTotalWater = TotalWater();
    m_record.initialTotalWater = m_stores.PreviousTotalWater;
}

void WaterBalance::SetInitialSalt()
{
    // 16. initial salt, over the same thickness as the water
    if (m_frame.salinityOn) {
        for (int i = 0; i < 5; ++i)
            m_stores.wbLayerSalt[i] = 0.0f;
        for (int i = 0; i < 3; ++i)
            m_stores.wbLayerSalt[i] =
                m_stores.LayerECe[i] * m_copies.wbSoil.SaturatedPaste * m_stores.wbLayerThickness[i];
        if (m_frame.drainageOn) {
            m_stores.wbLayerSalt[3] =
                m_stores.LayerECe[3] * m_copies.wbSoil.SaturatedPaste * m_stores.wbLayerThickness[3];
            m_stores.wbLayerSalt[4] =
                m_stores.LayerECe[4] * m_copies.wbSoil.SaturatedPaste * m_stores.wbLayerThickness[4];
        }
        m_surface.wbPondSalt = 0.0f;
        m_stores.TotalSalt = SaltSum() + m_surface.wbPondSalt;
        m_record.initialTotalSalt = m_stores.TotalSalt;
        m_stores.PeakSalt = m_stores.TotalSalt;
        UpdateSalinity();
    }
}

void WaterBalance::SetEvaporationState()
{
    // 17. soil evaporation state
    const float d = (m_copies.wbSoil.FieldCapacity - m_stores.wbLayerWaterFraction[0]) *
                    m_stores.wbLayerBottom[0] * kMmPerMetre;
    if (d > m_copies.wbSoil.SoilEvapU) {
        m_evaporation.EvapStageTwoSum = std::min(d - m_copies.wbSoil.SoilEvapU, m_stores.TopSoilTAM);
        m_evaporation.EvapStageOneSum = m_copies.wbSoil.SoilEvapU;
        m_evaporation.EvapStageTwoDays =
            StageTwoDays(m_evaporation.EvapStageTwoSum, m_copies.wbSoil.SoilEvapAlpha);
    } else {
        m_evaporation.EvapStageOneSum = d;
        m_evaporation.EvapStageTwoSum = 0.0f;
        m_evaporation.EvapStageTwoDays = 0.0f;
    }
}

void WaterBalance::SetLoopDates()
{
    const EngineRunSettings& rs = m_scenario->settings;
    // 18. the loop's dates. No irrigation yet counts as one on day 0 (30 December 1899); a run
    // that starts before that day counts it a century before its start, so that the days since
    // the last irrigation are never fewer than none (a negative count made the supply's flow
    // limit a negative irrigation, and a fixed interval never came round).
    m_frame.FinishDate = rs.RunFinishDate;
    m_frame.RunDate = rs.RunStartDate;
    m_irrigation.LastIrrigationDate = m_frame.RunDate < 0 ? m_frame.RunDate - 36525 : 0;
    m_surface.WT0 = m_surface.wbWaterTableDepth;
}

void WaterBalance::SetInitialConditions(float& wt)
{
    const EngineRunSettings& rs = m_scenario->settings;
    int c = 0;
    // Water ponded on the surface starts every store saturated; without drainage there is no
    // water table, and the soil water starts as chosen, whatever depth the settings keep.
    if (m_frame.drainageOn && rs.InitialWaterTableDepth <= 0.0f)
        c = 3;
    else
        c = rs.InitialAtFieldCapacity ? 1 : 2;
    for (int i = 0; i < 5; ++i)
        m_stores.wbLayerWaterFraction[i] = m_copies.wbSoil.Saturation;
    if (c == 1)
        for (int i = 0; i < 3; ++i)
            m_stores.wbLayerWaterFraction[i] = m_copies.wbSoil.FieldCapacity;
    if (c == 2)
        for (int i = 0; i < 3; ++i)
            m_stores.wbLayerWaterFraction[i] = rs.InitialMoistureProfile[i];
    if (c == 2) {
        for (int i = 0; i < 5; ++i)
            m_stores.LayerECe[i] = rs.InitialSalinityProfile[i];
    } else {
        m_stores.LayerECe[0] = m_stores.LayerECe[1] = m_stores.LayerECe[2] = rs.InitialECeRootzone;
        m_stores.LayerECe[3] = rs.InitialECeSaturatedZone;
        m_stores.LayerECe[4] = rs.InitialECeGroundwater;
    }
    if (rs.WaterTableAtDrainDepth)
        wt = m_scenario->drainage.Installed ? m_scenario->drainage.Depth : kWaterTableAtMissingDrains;
    else
        wt = rs.InitialWaterTableDepth;
}

void WaterBalance::RootzoneAvailableWater(float root, float& tam, float& eam) const
{
    const float a = root * m_copies.wbSoil.FieldCapacity * kMmPerMetre;
    const float b = root * m_copies.wbSoil.PWP * kMmPerMetre;
    tam = a - b;
    eam = tam * m_copies.wbCrop.PFraction;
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
    m_copies.wbCrop = std::move(w);
}

bool WaterBalance::RunDay()
{
    if (m_frame.RunDate > m_frame.FinishDate) // 1. the end of the run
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
    EndOfDayRefresh();        // 21. the day's values afresh, its crumbs handed on (before the checks)
    if (!SaturatedChecks() || // 19 and 20. the balance checks
        !EndOfDay())          // 22 and 23. the range checks
        return false;
    HandOverDay();    // 24. the hand-over
    return NextDay(); // 25. the run display
}

void WaterBalance::StartDay()
{
    // 2. the day's fluxes
    m_surface.wbRainfall = m_surface.wbIrrigation = m_surface.wbInterception = 0.0f;
    m_surface.wbSurfaceRunoff = {0.0f, 0.0f, 0.0f};
    m_surface.wbDrainFlow = 0.0f;
    m_surface.wbTubewellFlow = 0.0f;
    m_surface.wbActualET = 0.0f;
    m_crop.Kss = m_crop.Ksw1 = m_crop.KswExcess = 1.0f;
    day = Day{};
}

bool WaterBalance::ReadClimate()
{
    // 3. climate
    const EngineClimate& cl = m_scenario->climate;
    const long index = static_cast<long>(m_frame.RunDate) - cl.Start;
    if (index >= 0 && index < static_cast<long>(cl.Rainfall.size())) {
        m_surface.wbRainfall = cl.Rainfall[static_cast<size_t>(index)];
        m_crop.ETo = cl.ET[static_cast<size_t>(index)];
    } else {
        m_surface.wbRainfall = m_crop.ETo = std::nanf(""); // outside the series
    }
    if (!std::isfinite(m_surface.wbRainfall) || !std::isfinite(m_crop.ETo)) {
        stop(StopReason::ClimateNotFinite);
        return false;
    }
    return true;
}

void WaterBalance::CropOfDay()
{
    m_frame.DayOfYearNow = model::DayOfYear(m_frame.RunDate);
    // 4 to 7. crop
    CropCalendarDay();
    CropCoverAndRoots();
    RootzoneMoisture();
}

bool WaterBalance::IrrigationOfDay()
{
    // 8. irrigation water salinity
    if (m_frame.cdVersion && m_frame.salinityOn)
        IrrigationSalinityOfDay();
    // 9. irrigation decision, in the water of the plan in force unless it says otherwise
    day.ECirr = m_copies.wbIrrigationRules.WaterSalinity;
    m_surface.wbIrrigation = 0.0f;
    if (m_frame.irrigationOn) {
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
    if (m_frame.drainageOn) {
        SaturatedZone();
    } else {
        m_surface.wbDrainFlow = day.Q;
        day.Qd = m_stores.ECq * day.Q;
        m_stores.DrainWaterEC = m_stores.ECq;
    }
    ExcessWaterSum();
}

bool WaterBalance::EndOfDay()
{
    // 22 and 23. range checks
    RangeChecks();
    if (!stopped() && !DayValuesFinite())
        stop(StopReason::DayNotFinite);
    return !stopped();
}

void WaterBalance::HandOverDay()
{
    // 24. hand-over
    m_balance.storeChange = static_cast<float>(TotalWater() - m_stores.PreviousTotalWater);
    m_stores.PreviousTotalWater = TotalWater();
    m_surface.WT0 = m_surface.wbWaterTableDepth;
    HandOver();
}

bool WaterBalance::NextDay()
{
    // 25. the run display
    const bool goOn = m_context.runState == nullptr || m_context.runState->intDisplay() == 1 ||
                      m_context.runState->intDisplayOn() == 2;
    if (!goOn)
        return false;
    ++m_frame.RunDate;
    return true;
}

void WaterBalance::EndOfDayRefresh()
{
    // This runs before the day's balance is checked, and must: a crumb of water that no store has
    // room for leaves by a door, the overflow, which is the day's own flow. Handed on after the
    // check, the crumb would leave outside every day's balance: the day would hand on a balance
    // that no longer matches its stores, and the next day would start from other water than this
    // one ended with. Otherwise the refresh moves no water or salt in or out of the profile.
    if (const Drift drift = WaterTableBackToItsStore(); drift.over > 0.0f)
        HandDriftUp(drift.store, drift.over);
    RefreshLayerDepths();
    HandOnTheDaysCrumbs();
    // The salinities of the day's final stores: the water table's move gave the stores their
    // thickness and water fraction after the salt last moved.
    if (m_frame.salinityOn)
        UpdateSalinity();
}

WaterBalance::Drift WaterBalance::WaterTableBackToItsStore()
{
    // The saturated store that reaches up to the water table (store 3 above the drains, else
    // the groundwater store 4) is saturated from there down to its bottom (the drain level, or
    // the impermeable layer): the water table stands where the store's water puts it. The
    // single-precision moves of the two drift apart a rounding a day: under 100 m of soil by a
    // millimetre of water in half a year, which the range check stops, and a store 3 thinned by
    // a falling water table was left with less than no water. Once the drift reaches a tenth of
    // a millimetre of water, or a hundredth of a thin store's water, the water table is set back
    // where the store puts it: no water moves. A drift that the water table cannot take up (the
    // stores above have no soil to give up for a higher one, or it would stand above the surface)
    // is handed back, for the stores above to take as a crumb (HandDriftUp).
    if (m_frame.drainageOn && m_surface.wbWaterTableDepth > 0.0f) {
        const bool aboveDrains =
            m_copies.wbDrainage.Installed && m_surface.wbWaterTableDepth < m_copies.drainLevel;
        const float store = m_stores.wbLayerStore[aboveDrains ? 3 : 4];
        const float bottom = aboveDrains ? m_copies.drainLevel : m_copies.wbDrainage.DepthToImpermeable;
        const float top = !aboveDrains && m_copies.wbDrainage.Installed ? m_copies.drainLevel : 0.0f;
        const float wt = bottom - store / (m_copies.wbSoil.Saturation * kMmPerMetre);
        const float drift = std::fabs(wt - m_surface.wbWaterTableDepth);
        const bool inStore = wt > top && (aboveDrains ? wt < bottom : wt <= bottom);
        // The stores above keep their water: a water table set higher must leave them soil to
        // hold it (a sliver of store 2 under a water table that has just left the surface can
        // hold no less).
        std::array<float, 5> thickness = m_stores.wbLayerThickness;
        std::array<float, 4> bottoms = m_stores.wbLayerBottom;
        SetLayerThickness(wt, m_crop.RootDepth, m_stores.wbLayerBottom[0], thickness.data(), bottoms.data());
        bool room = true;
        for (size_t i = 0; i < 3; ++i) {
            const float held = m_copies.wbSoil.Saturation * thickness[i];
            room = room && m_stores.wbLayerStore[i] <= held + RoomRounding(held);
        }
        if (drift * m_copies.wbSoil.Saturation * kMmPerMetre >
                MinOf(kWaterTableDrift, kThinStoreDriftShare * store) &&
            drift < kDriftDepth) {
            if (inStore && room) {
                m_surface.wbWaterTableDepth = wt;
                m_stores.wbLayerThickness = thickness;
                m_stores.wbLayerBottom = bottoms;
            } else if (wt < m_surface.wbWaterTableDepth) {
                // The store holds more than its soil below the water table.
                return {aboveDrains ? 3 : 4,
                        (m_surface.wbWaterTableDepth - wt) * m_copies.wbSoil.Saturation * kMmPerMetre};
            }
        }
    }
    return {};
}

void WaterBalance::RefreshLayerDepths()
{
    UpdateWaterFractions();
    RootzoneWaterAndDeficit(m_crop.RootDepth, m_surface.wbWaterTableDepth, m_crop.RootzoneWater,
                            m_crop.Deficit);
    RefreshStoreDepths();
}

void WaterBalance::RefreshStoreDepths()
{
    m_stores.LayerDepth[0] = m_stores.wbLayerThickness[0] / kMmPerMetre;
    m_stores.LayerDepth[1] = m_stores.LayerDepth[0] + m_stores.wbLayerThickness[1] / kMmPerMetre;
    m_stores.LayerDepth[2] = m_stores.LayerDepth[1] + m_stores.wbLayerThickness[2] / kMmPerMetre;
    m_stores.LayerDepth[3] = m_copies.wbDrainage.Installed
                                 ? std::max(m_copies.drainLevel, m_stores.LayerDepth[2])
                                 : m_stores.LayerDepth[2];
    m_stores.LayerDepth[4] = m_copies.wbDrainage.DepthToImpermeable;
    m_stores.wbLayerThickness[3] = (m_stores.LayerDepth[3] - m_stores.LayerDepth[2]) * kMmPerMetre;
    m_stores.wbLayerThickness[4] = (m_stores.LayerDepth[4] - m_stores.LayerDepth[3]) * kMmPerMetre;
}

void WaterBalance::RangeChecks()
{
    bool violation = false;
    const float overfill = StoreOverfill();
    const float saltCrumb = SaltCrumb();
    for (int i = 0; i < 5; ++i) {
        const float t = m_stores.wbLayerThickness[i];
        float& w = m_stores.wbLayerStore[i];
        if (!HasSoil(i) && w != 0.0f) {
            if (std::fabs(w) < kLastCrumbWithoutSoil) {
                w = 0.0f;
                if (m_frame.salinityOn)
                    SalinityOfStore(i);
            } else {
                violation = true;
            }
        }
        if (t > kCheckedThickness) {
            // More water than saturated soil holds, or salt below the crumb, is a fault; a crumb of
            // rounding is not. For the unsaturated stores the water is compared, not the fraction:
            // a sliver of a store a micrometre thick has a water fraction of rounding alone.
            const bool overfull = i < 3 ? w > m_copies.wbSoil.Saturation * t + overfill
                                        : m_stores.wbLayerWaterFraction[i] > m_copies.wbSoil.Saturation;
            if (overfull || w < -kWaterBelowZeroLimit || m_stores.wbLayerSalt[i] < -saltCrumb)
                violation = true;
        }
        // Without salinity no salt is followed, and a store of almost no water shows no ECe; with
        // salinity its ECe is its salt's (SalinityOfStore), also when evaporation dried it.
        if (!m_frame.salinityOn && w < kLeastWaterForECe)
            m_stores.LayerECe[i] = 0.0f;
    }
    if (m_frame.drainageOn && m_copies.wbDrainage.Installed) {
        const float full = (m_copies.wbDrainage.DepthToImpermeable -
                            std::max(m_copies.drainLevel, m_surface.wbWaterTableDepth)) *
                           kMmPerMetre * m_copies.wbSoil.Saturation;
        if (!(std::fabs(full - m_stores.wbLayerStore[4]) <= kGroundwaterGap))
            violation = true;
    }
    if (violation)
        stop(StopReason::RangeViolation);
}

bool WaterBalance::DayValuesFinite() const
{
    auto ok = [](float v) { return std::isfinite(v); };
    const float scalars[] = {m_crop.RootDepth,
                             m_crop.CropCover,
                             m_surface.wbRainfall,
                             m_surface.wbInterception,
                             m_surface.wbSurfaceRunoff[1],
                             m_surface.wbSurfaceRunoff[2],
                             m_surface.wbActualET,
                             m_surface.wbIrrigation,
                             m_crop.Deficit,
                             m_surface.wbWaterTableDepth,
                             m_surface.wbDrainFlow,
                             m_stores.DrainWaterEC,
                             m_crop.Kss,
                             m_crop.KswExcess,
                             m_crop.Ksw1,
                             m_crop.EAM,
                             m_crop.Tmax,
                             m_crop.ETo,
                             m_crop.Ksw2,
                             m_surface.wbPondSalt,
                             m_surface.wbMulchStore,
                             m_stores.TotalSalt};
    for (float v : scalars)
        if (!ok(v))
            return false;
    for (int i = 0; i < 5; ++i)
        if (!ok(m_stores.LayerECe[i]) || !ok(m_stores.LayerEC[i]) || !ok(m_stores.wbLayerStore[i]) ||
            !ok(m_stores.wbLayerWaterFraction[i]) || !ok(m_stores.wbLayerSalt[i]) ||
            !ok(m_stores.LayerDepth[i]) || !ok(m_stores.wbLayerThickness[i]))
            return false;
    return std::isfinite(m_stores.PreviousTotalWater);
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
    if (m_frame.drainageOn) {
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
    if (m_frame.cdVersion && m_context.cdResults != nullptr)
        m_context.cdResults->AddDayResults(CdDayResultsNow());
    DayResults r;
    r.NewDate = m_frame.RunDate;
    r.CROP = static_cast<std::int16_t>(m_calendar.CropIndex);
    r.RootDepth = m_crop.RootDepth;
    r.CropCover = m_crop.CropCover;
    r.Rainfall = m_surface.wbRainfall;
    r.Interception = m_surface.wbInterception;
    r.SurfaceRunOff = m_surface.wbSurfaceRunoff[1] + m_surface.wbSurfaceRunoff[2];
    r.ActualET = m_surface.wbActualET;
    r.Irrigation = m_surface.wbIrrigation;
    r.Deficit = m_crop.Deficit;
    r.WaterTableDepth = m_surface.wbWaterTableDepth;
    r.DrainFlow = m_surface.wbDrainFlow;
    ShownSalinities(r.EC, r.ECs);
    for (int i = 0; i < 5; ++i) {
        r.theta[i] = m_stores.wbLayerWaterFraction[i];
        r.stor[i] = m_stores.wbLayerStore[i];
        r.thickness[i] = m_stores.LayerDepth[i];
    }
    r.ECd = ShownDrainWaterEC();
    r.SalPercent = m_crop.Kss;
    r.mcStress = m_crop.KswExcess * m_crop.Ksw1;
    r.EAM = m_crop.EAM;
    r.Tmax = m_crop.Tmax;
    if (m_context.balances != nullptr)
        m_context.balances->AddBalance(m_balance);
    m_context.results->AddResults(r);
    ++m_record.daysHanded;
}

CdDayResults WaterBalance::CdDayResultsNow() const
{
    CdDayResults cd;
    cd.CD_day = m_frame.RunDate;
    cd.CD_crop = static_cast<std::int16_t>(m_calendar.CropIndex);
    cd.CD_root = m_crop.RootDepth;
    cd.CD_eto = m_crop.ETo;
    cd.CD_etc = m_surface.wbActualET;
    cd.CD_Kss = m_crop.Kss;
    cd.CD_Ksw1 = m_crop.Ksw1;
    cd.CD_Ksw2 = m_crop.Ksw2;
    cd.CD_irrig = m_surface.wbIrrigation;
    cd.CD_wt = m_surface.wbWaterTableDepth;
    cd.CD_dw = m_surface.wbDrainFlow;
    cd.CD_dws = ShownDrainWaterEC();
    StoreValues ec{};
    StoreValues ece{};
    ShownSalinities(ec, ece);
    for (int i = 0; i < 5; ++i) {
        cd.CD_theta[i] = m_stores.wbLayerWaterFraction[i];
        cd.CD_ECe[i] = ece[static_cast<size_t>(i)];
    }
    return cd;
}

void WaterBalance::ShownSalinities(StoreValues& ec, StoreValues& ece) const
{
    // A store's water shows its salt over its water, no saltier than a saturated brine: the salt of a
    // store that transpiration dried to a film, or to nothing, lies precipitated in its soil. The salt
    // stays where the day left it, and the day's moves read the stores' own EC.
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<size_t>(i);
        ec[k] = m_frame.salinityOn && HasSoil(i)
                    ? ShownWaterEC(m_stores.wbLayerSalt[k], m_stores.wbLayerStore[k])
                    : MinOf(m_stores.LayerEC[k], kSaturatedBrineEC);
    }
    ece = m_stores.LayerECe;
    const float wt = m_surface.wbWaterTableDepth;
    // Under a pond, or above a water table a sliver below the surface, the top soil is saturated
    // soil, the top of the saturated zone; the root zone is where the roots are, or without roots the
    // soil just below the top soil: store 2 down to the water table, or the saturated zone above it;
    // a sliver of store 2 over the water table is the saturated soil it lies on. A store too thin
    // to be a soil sample shows no salinity of its own: the salt of a sliver over its few
    // micrometres gives an ECe, and its drop of water an EC, that no paste or soil water has.
    const int top = SaturatedTop(wt);
    const size_t saturated = SampleOf({top, 4});
    if (!IsSoilSample(0)) {
        ec[0] = ec[saturated];
        ece[0] = ece[saturated];
    }
    if (!IsSoilSample(1)) {
        const bool roots = m_calendar.CropInGround && m_crop.RootDepth > 0.0f;
        // The soil the roots reach: down to the roots, or over a water table deeper than them the
        // top soil and the root zone's store, which may be a sliver too; then the roots are in the
        // soil that holds the top soil's depth.
        const float reached = wt < m_crop.RootDepth
                                  ? m_crop.RootDepth * kMmPerMetre
                                  : m_stores.wbLayerThickness[0] + m_stores.wbLayerThickness[1];
        if (roots && IsSoilSample(reached)) {
            ec[1] = RootzoneWaterSalinity();
            ece[1] = RootzoneSalinity(m_stores.LayerECe);
        } else if (roots) {
            ec[1] = ec[0];
            ece[1] = ece[0];
        } else {
            const size_t below = SampleOf({2, top, 4, 0});
            ec[1] = ec[below];
            ece[1] = ece[below];
        }
    }
    if (HasSoil(2) && !IsSoilSample(2)) {
        // the saturated soil it lies on, or where that is a sliver too the soil above it
        const size_t holding = SampleOf({top, 4, 1, 0});
        ec[2] = ec[holding];
        ece[2] = ece[holding];
    }
}

float WaterBalance::ShownWaterEC(float salt, float water)
{
    if (water > 0.0f)
        return MinOf(salt / water, kSaturatedBrineEC);
    return salt > 0.0f ? kSaturatedBrineEC : 0.0f;
}

float WaterBalance::ShownDrainWaterEC() const
{
    // The salt the drains took with their water leaves as it is (a saturated store started beyond
    // any brine drains that salt); only what the day shows of their water is bounded.
    return MinOf(m_stores.DrainWaterEC, kSaturatedBrineEC);
}

size_t WaterBalance::SampleOf(std::initializer_list<int> stores) const
{
    for (const int i : stores)
        if (IsSoilSample(i))
            return static_cast<size_t>(i);
    return static_cast<size_t>(*(stores.end() - 1));
}

} // namespace fluvo::model::engine
