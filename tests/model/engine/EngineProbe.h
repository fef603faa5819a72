/*
 * Gives tests direct access to a WaterBalance engine's state and single processes. An EngineProbe
 * holds only a reference to an engine and does no work of its own. Engine and AfterRun build an
 * engine from a scenario and a context, and AfterRun also runs it. The accessors return references
 * into the engine's grouped state, so a test can write a value before calling a process and read
 * the result after it. The process wrappers forward their arguments unchanged. A typical test
 * builds an engine with AfterRun, clears the day with clearDay, sets state, then calls one
 * process.
 */
#pragma once
// The one door of the engine tests into the engine's state and its single processes: the few
// tests that place a state before a process, or look at one after it, go through an
// EngineProbe, which the engine names as its friend. Everything else the tests read from the
// run's face: its outcome, the days and their balances.

#include "model/engine/WaterBalance.h"

#include <memory>

namespace fluvo::model::engine::test {

// A probe has no state beyond its reference, so copies are cheap and every copy acts on the same
// engine; a probe must not outlive that engine.
struct EngineProbe
{
    // A reference rather than a pointer, so a probe cannot be reseated and cannot be made without
    // an engine.
    WaterBalance& e;

    // engines kept for a look inside; every other run goes through the entry, RunModel
    //! An engine of the scenario, not yet run; the scenario and the context's sinks outlive it.
    static std::unique_ptr<WaterBalance> Engine(const EngineScenario& s, const RunContext& context)
    {
        // Only construction happens here; no day is run until Run is called.
        return std::make_unique<WaterBalance>(s, context);
    }
    //! An engine after a run of the scenario: after its set-up alone when the finish date lies
    //! before the start, after its set-up and first day when it is the start.
    static std::unique_ptr<WaterBalance> AfterRun(const EngineScenario& s, const RunContext& context,
                                                  Switches switches = {})
    {
        // AfterRun fills in the outline that Engine leaves, so both share one way of building the
        // engine.
        auto engine = Engine(s, context);
        // A temporary probe is enough, because Run only forwards to the engine; the engine keeps
        // its state after the loop ends.
        EngineProbe{*engine}.Run(switches);
        // Ownership passes to the caller, who must keep the scenario and the context's sinks alive
        // as long as the engine.
        return engine;
    }
    //! Runs the whole simulation afresh, as the entry runs it.
    void Run(Switches switches) { e.RunModel(switches.irrigation, switches.drainage, switches.salinity); }
    //! Hands the days of the next runs to another sink.
    void setResultsSink(ResultsSink* results) { e.setResultsSink(results); }
    //! Runs the next day of the loop from the state as it stands; false when the run ends.
    bool RunDay() { return e.RunDay(); }

    // state
    auto& irrigationOn() { return e.m_frame.irrigationOn; }
    // Each accessor returns auto&, an lvalue reference into a member of the engine. Whatever a
    // test assigns through it is exactly what the next process or RunDay reads.
    auto& drainageOn() { return e.m_frame.drainageOn; }
    auto& salinityOn() { return e.m_frame.salinityOn; }
    auto& cdVersion() { return e.m_frame.cdVersion; }
    auto& RunDate() { return e.m_frame.RunDate; }
    auto& FinishDate() { return e.m_frame.FinishDate; }
    auto& DayOfYearNow() { return e.m_frame.DayOfYearNow; }
    // These accessors reach into the engine's m_calendar group.
    auto& CropCount() { return e.m_calendar.CropCount; }
    auto& CropPlantingDays() { return e.m_calendar.CropPlantingDays; }
    auto& CropIndex() { return e.m_calendar.CropIndex; }
    auto& CropInGround() { return e.m_calendar.CropInGround; }
    auto& NextCrop() { return e.m_calendar.NextCrop; }
    auto& DaysAfterPlanting() { return e.m_calendar.DaysAfterPlanting; }
    auto& CropStartDate() { return e.m_calendar.CropStartDate; }
    auto& CropEndDate() { return e.m_calendar.CropEndDate; }
    auto& IsRice() { return e.m_calendar.IsRice; }
    auto& SEW30Sum() { return e.m_calendar.SEW30Sum; }
    // These accessors reach into the engine's m_crop group.
    auto& CropCover() { return e.m_crop.CropCover; }
    auto& MulchFactor() { return e.m_crop.MulchFactor; }
    auto& RootDepth() { return e.m_crop.RootDepth; }
    auto& RootDepthYesterday() { return e.m_crop.RootDepthYesterday; }
    auto& TAM() { return e.m_crop.TAM; }
    auto& EAM() { return e.m_crop.EAM; }
    auto& RootzoneWater() { return e.m_crop.RootzoneWater; }
    auto& Deficit() { return e.m_crop.Deficit; }
    auto& DeficitAboveWT() { return e.m_crop.DeficitAboveWT; }
    auto& SatDeficit() { return e.m_crop.SatDeficit; }
    auto& ETo() { return e.m_crop.ETo; }
    auto& Tmax() { return e.m_crop.Tmax; }
    auto& Kss() { return e.m_crop.Kss; }
    auto& Ksw1() { return e.m_crop.Ksw1; }
    auto& KswExcess() { return e.m_crop.KswExcess; }
    auto& Ksw2() { return e.m_crop.Ksw2; }
    // These accessors reach into the engine's m_stores group; several of them hold one value per
    // layer or store, which tests index directly.
    auto& LayerECe() { return e.m_stores.LayerECe; }
    auto& LayerEC() { return e.m_stores.LayerEC; }
    auto& LayerDepth() { return e.m_stores.LayerDepth; }
    auto& wbLayerThickness() { return e.m_stores.wbLayerThickness; }
    auto& wbLayerStore() { return e.m_stores.wbLayerStore; }
    auto& wbLayerWaterFraction() { return e.m_stores.wbLayerWaterFraction; }
    auto& wbLayerSalt() { return e.m_stores.wbLayerSalt; }
    auto& wbLayerBottom() { return e.m_stores.wbLayerBottom; }
    auto& DrainWaterEC() { return e.m_stores.DrainWaterEC; }
    auto& TopSoilTAM() { return e.m_stores.TopSoilTAM; }
    auto& PreviousTotalWater() { return e.m_stores.PreviousTotalWater; }
    auto& TotalSalt() { return e.m_stores.TotalSalt; }
    auto& PeakSalt() { return e.m_stores.PeakSalt; }
    // This accessor reaches one level deeper, into the error field of the stores' Cumulative
    // member.
    auto& CumulativeWaterError() { return e.m_stores.Cumulative.error; }
    // These accessors reach into the engine's m_surface group.
    auto& WeirSetting() { return e.m_surface.WeirSetting; }
    auto& wbWaterTableDepth() { return e.m_surface.wbWaterTableDepth; }
    auto& WT0() { return e.m_surface.WT0; }
    auto& wbMulchStore() { return e.m_surface.wbMulchStore; }
    auto& wbPondSalt() { return e.m_surface.wbPondSalt; }
    auto& wbRainfall() { return e.m_surface.wbRainfall; }
    auto& wbIrrigation() { return e.m_surface.wbIrrigation; }
    auto& wbInterception() { return e.m_surface.wbInterception; }
    auto& wbSurfaceRunoff() { return e.m_surface.wbSurfaceRunoff; }
    auto& wbActualET() { return e.m_surface.wbActualET; }
    auto& wbDrainFlow() { return e.m_surface.wbDrainFlow; }
    auto& wbTubewellFlow() { return e.m_surface.wbTubewellFlow; }
    // These accessors reach into the engine's m_copies group; a value written here is seen by
    // every later process that reads the member.
    auto& wbSoil() { return e.m_copies.wbSoil; }
    auto& curve() { return e.m_copies.curve; }
    auto& wbDrainage() { return e.m_copies.wbDrainage; }
    auto& drainLevel() { return e.m_copies.drainLevel; }
    auto& drainRadius() { return e.m_copies.drainRadius; }
    auto& halfSpacing() { return e.m_copies.halfSpacing; }
    auto& equivalentDepth() { return e.m_copies.equivalentDepth; }
    auto& flowExponent() { return e.m_copies.flowExponent; }
    auto& seepageRate() { return e.m_copies.seepageRate; }
    auto& tubewellsRate() { return e.m_copies.tubewellsRate; }
    auto& wbCrop() { return e.m_copies.wbCrop; }
    auto& wbIrrigationRules() { return e.m_copies.wbIrrigationRules; }
    auto& wbCDPeriods() { return e.m_copies.wbCDPeriods; }
    // These accessors reach into the engine's m_irrigation group.
    auto& RainSum() { return e.m_irrigation.RainSum; }
    auto& LastIrrigationDate() { return e.m_irrigation.LastIrrigationDate; }
    auto& LastIrrigationAmount() { return e.m_irrigation.LastIrrigationAmount; }
    auto& DaysSinceIrrigation() { return e.m_irrigation.DaysSinceIrrigation; }
    auto& CurrentPeriod() { return e.m_irrigation.CurrentPeriod; }
    // These accessors reach into the engine's m_evaporation group.
    auto& EvapStageOneSum() { return e.m_evaporation.EvapStageOneSum; }
    auto& EvapStageTwoSum() { return e.m_evaporation.EvapStageTwoSum; }
    auto& EvapStageTwoDays() { return e.m_evaporation.EvapStageTwoDays; }
    auto& RecentInfiltration() { return e.m_evaporation.RecentInfiltration; }
    // Returns the whole per-day record, which clearDay resets by assigning a value-initialised
    // WaterBalance::Day.
    auto& day() { return e.day; }
    // Listed apart from the other m_stores accessors but reaches into the same group.
    auto& ECq() { return e.m_stores.ECq; }
    //! The day's values of the processes cleared, as at the start of a day.
    void clearDay() { e.day = WaterBalance::Day{}; }

    // single processes
    decltype(auto) LoadCrop(int slot) { return e.LoadCrop(slot); }
    // wt is passed by reference, so any change the engine makes to it shows in the caller's
    // variable.
    decltype(auto) SetInitialConditions(float& wt) { return e.SetInitialConditions(wt); }
    // tam and eam are out parameters, handed through as the caller's own variables.
    decltype(auto) RootzoneAvailableWater(float root, float& tam, float& eam)
    {
        return e.RootzoneAvailableWater(root, tam, eam);
    }
    decltype(auto) CropAtStart() { return e.CropAtStart(); }
    decltype(auto) CropCalendarDay() { return e.CropCalendarDay(); }
    decltype(auto) CropCoverAndRoots() { return e.CropCoverAndRoots(); }
    decltype(auto) RootzoneMoisture() { return e.RootzoneMoisture(); }
    // decltype(auto) returns the process's result with its exact type, whether a value, a
    // reference or void, so the wrappers add nothing to what a process returns.
    decltype(auto) read_irrigation_data(int slot) { return e.read_irrigation_data(slot); }
    decltype(auto) LoadCropIrrigationSettings(int count) { return e.LoadCropIrrigationSettings(count); }
    decltype(auto) ComputePreIrrigation(int slot, int date, int plantingDay)
    {
        return e.ComputePreIrrigation(slot, date, plantingDay);
    }
    // The six arguments go to the engine in the same order and with no conversion.
    decltype(auto) IrrigationForTargetSalinity(float T, int n, float c, float fc, float sp, float le)
    {
        return e.IrrigationForTargetSalinity(T, n, c, fc, sp, le);
    }
    decltype(auto) InControlledDrainagePeriod(int slot, int date, int plantingDay)
    {
        return e.InControlledDrainagePeriod(slot, date, plantingDay);
    }
    decltype(auto) IrrigationSalinityOfDay() { return e.IrrigationSalinityOfDay(); }
    decltype(auto) IrrigationDecision() { return e.IrrigationDecision(); }
    decltype(auto) IrrigationMemory() { return e.IrrigationMemory(); }
    decltype(auto) InterceptionTopUpAndSalinityRules() { return e.InterceptionTopUpAndSalinityRules(); }
    decltype(auto) InterceptionAndMulch() { return e.InterceptionAndMulch(); }
    decltype(auto) RunoffStep() { return e.RunoffStep(); }
    decltype(auto) PondUpdate() { return e.PondUpdate(); }
    decltype(auto) SoilEvaporation() { return e.SoilEvaporation(); }
    decltype(auto) Transpiration() { return e.Transpiration(); }
    decltype(auto) UpdateRecentInfiltration() { return e.UpdateRecentInfiltration(); }
    decltype(auto) UnsaturatedCascade() { return e.UnsaturatedCascade(); }
    decltype(auto) UpdateSalinity() { return e.UpdateSalinity(); }
    decltype(auto) UpdateWaterFractions() { return e.UpdateWaterFractions(); }
    // water and deficit receive the results through references to the caller's variables.
    decltype(auto) RootzoneWaterAndDeficit(float rootdepth, float wt, float& water, float& deficit)
    {
        return e.RootzoneWaterAndDeficit(rootdepth, wt, water, deficit);
    }
    decltype(auto) UnsaturatedWater() { return e.UnsaturatedWater(); }
    decltype(auto) SaturatedZone() { return e.SaturatedZone(); }
    decltype(auto) ExcessWaterSum() { return e.ExcessWaterSum(); }
    decltype(auto) TotalWater() { return e.TotalWater(); }
    decltype(auto) SaltSum() { return e.SaltSum(); }
    decltype(auto) UnsaturatedChecks() { return e.UnsaturatedChecks(); }
    decltype(auto) SaturatedChecks() { return e.SaturatedChecks(); }
    decltype(auto) RangeChecks() { return e.RangeChecks(); }
    decltype(auto) HandOnTheDaysCrumbs() { return e.HandOnTheDaysCrumbs(); }
    decltype(auto) EndOfDayRefresh() { return e.EndOfDayRefresh(); }
    // ec and ece are filled through the caller's StoreValues references.
    decltype(auto) ShownSalinities(StoreValues& ec, StoreValues& ece) { return e.ShownSalinities(ec, ece); }
};

// Three overloads let a test make a probe from whichever form it holds its engine in.
inline EngineProbe Probe(WaterBalance& e)
{
    // Aggregate initialisation binds the member reference to e.
    return EngineProbe{e};
}
// The pointer must point to a live engine; it is dereferenced as it stands.
inline EngineProbe Probe(WaterBalance* e)
{
    return EngineProbe{*e};
}
// The unique_ptr must hold an engine; the probe aliases the engine but does not take ownership of
// it.
inline EngineProbe Probe(const std::unique_ptr<WaterBalance>& e)
{
    return EngineProbe{*e};
}

} // namespace fluvo::model::engine::test
