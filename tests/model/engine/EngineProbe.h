#pragma once
// The one door of the engine tests into the engine's state and its single processes: the few
// tests that place a state before a process, or look at one after it, go through an
// EngineProbe, which the engine names as its friend. Everything else the tests read from the
// run's face: its outcome, the days and their balances.

#include "model/engine/WaterBalance.h"

#include <memory>

namespace fluvo::model::engine::test {

struct EngineProbe
{
    WaterBalance& e;

    // state
    auto& irrigationOn() { return e.irrigationOn; }
    auto& drainageOn() { return e.drainageOn; }
    auto& salinityOn() { return e.salinityOn; }
    auto& cdVersion() { return e.cdVersion; }
    auto& RunDate() { return e.RunDate; }
    auto& FinishDate() { return e.FinishDate; }
    auto& DayOfYearNow() { return e.DayOfYearNow; }
    auto& CropCount() { return e.CropCount; }
    auto& CropPlantingDays() { return e.CropPlantingDays; }
    auto& CropIndex() { return e.CropIndex; }
    auto& CropInGround() { return e.CropInGround; }
    auto& NextCrop() { return e.NextCrop; }
    auto& DaysAfterPlanting() { return e.DaysAfterPlanting; }
    auto& CropStartDate() { return e.CropStartDate; }
    auto& CropEndDate() { return e.CropEndDate; }
    auto& IsRice() { return e.IsRice; }
    auto& SEW30Sum() { return e.SEW30Sum; }
    auto& CropCover() { return e.CropCover; }
    auto& MulchFactor() { return e.MulchFactor; }
    auto& RootDepth() { return e.RootDepth; }
    auto& RootDepthYesterday() { return e.RootDepthYesterday; }
    auto& TAM() { return e.TAM; }
    auto& EAM() { return e.EAM; }
    auto& RootzoneWater() { return e.RootzoneWater; }
    auto& Deficit() { return e.Deficit; }
    auto& DeficitAboveWT() { return e.DeficitAboveWT; }
    auto& SatDeficit() { return e.SatDeficit; }
    auto& ETo() { return e.ETo; }
    auto& Tmax() { return e.Tmax; }
    auto& Kss() { return e.Kss; }
    auto& Ksw1() { return e.Ksw1; }
    auto& KswExcess() { return e.KswExcess; }
    auto& Ksw2() { return e.Ksw2; }
    auto& LayerECe() { return e.LayerECe; }
    auto& LayerEC() { return e.LayerEC; }
    auto& LayerDepth() { return e.LayerDepth; }
    auto& wbLayerThickness() { return e.wbLayerThickness; }
    auto& wbLayerStore() { return e.wbLayerStore; }
    auto& wbLayerWaterFraction() { return e.wbLayerWaterFraction; }
    auto& wbLayerSalt() { return e.wbLayerSalt; }
    auto& wbLayerBottom() { return e.wbLayerBottom; }
    auto& DrainWaterEC() { return e.DrainWaterEC; }
    auto& TopSoilTAM() { return e.TopSoilTAM; }
    auto& PreviousTotalWater() { return e.PreviousTotalWater; }
    auto& TotalSalt() { return e.TotalSalt; }
    auto& PeakSalt() { return e.PeakSalt; }
    auto& CumulativeWaterError() { return e.CumulativeWaterError; }
    auto& WeirSetting() { return e.WeirSetting; }
    auto& wbWaterTableDepth() { return e.wbWaterTableDepth; }
    auto& WT0() { return e.WT0; }
    auto& wbMulchStore() { return e.wbMulchStore; }
    auto& wbPondSalt() { return e.wbPondSalt; }
    auto& wbRainfall() { return e.wbRainfall; }
    auto& wbIrrigation() { return e.wbIrrigation; }
    auto& wbInterception() { return e.wbInterception; }
    auto& wbSurfaceRunoff() { return e.wbSurfaceRunoff; }
    auto& wbActualET() { return e.wbActualET; }
    auto& wbDrainFlow() { return e.wbDrainFlow; }
    auto& wbTubewellFlow() { return e.wbTubewellFlow; }
    auto& wbSoil() { return e.wbSoil; }
    auto& curve() { return e.curve; }
    auto& wbDrainage() { return e.wbDrainage; }
    auto& drainLevel() { return e.drainLevel; }
    auto& drainRadius() { return e.drainRadius; }
    auto& halfSpacing() { return e.halfSpacing; }
    auto& equivalentDepth() { return e.equivalentDepth; }
    auto& flowExponent() { return e.flowExponent; }
    auto& seepageRate() { return e.seepageRate; }
    auto& tubewellsRate() { return e.tubewellsRate; }
    auto& wbCrop() { return e.wbCrop; }
    auto& wbIrrigationRules() { return e.wbIrrigationRules; }
    auto& wbCDPeriods() { return e.wbCDPeriods; }
    auto& RainSum() { return e.RainSum; }
    auto& LastIrrigationDate() { return e.LastIrrigationDate; }
    auto& LastIrrigationAmount() { return e.LastIrrigationAmount; }
    auto& DaysSinceIrrigation() { return e.DaysSinceIrrigation; }
    auto& CurrentPeriod() { return e.CurrentPeriod; }
    auto& EvapStageOneSum() { return e.EvapStageOneSum; }
    auto& EvapStageTwoSum() { return e.EvapStageTwoSum; }
    auto& EvapStageTwoDays() { return e.EvapStageTwoDays; }
    auto& RecentInfiltration() { return e.RecentInfiltration; }
    auto& day() { return e.day; }
    auto& ECq() { return e.ECq; }
    //! The day's values of the processes cleared, as at the start of a day.
    void clearDay() { e.day = WaterBalance::Day{}; }

    // single processes
    decltype(auto) LoadCrop(int slot) { return e.LoadCrop(slot); }
    decltype(auto) SetInitialConditions(float& wt) { return e.SetInitialConditions(wt); }
    decltype(auto) RootzoneAvailableWater(float root, float& tam, float& eam)
    {
        return e.RootzoneAvailableWater(root, tam, eam);
    }
    decltype(auto) CropAtStart() { return e.CropAtStart(); }
    decltype(auto) CropCalendarDay() { return e.CropCalendarDay(); }
    decltype(auto) CropCoverAndRoots() { return e.CropCoverAndRoots(); }
    decltype(auto) RootzoneMoisture() { return e.RootzoneMoisture(); }
    decltype(auto) read_irrigation_data(int slot) { return e.read_irrigation_data(slot); }
    decltype(auto) LoadCropIrrigationSettings(int count) { return e.LoadCropIrrigationSettings(count); }
    decltype(auto) ComputePreIrrigation(int slot, int date, int plantingDay)
    {
        return e.ComputePreIrrigation(slot, date, plantingDay);
    }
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
};

inline EngineProbe Probe(WaterBalance& e)
{
    return EngineProbe{e};
}
inline EngineProbe Probe(WaterBalance* e)
{
    return EngineProbe{*e};
}
inline EngineProbe Probe(const std::unique_ptr<WaterBalance>& e)
{
    return EngineProbe{*e};
}

} // namespace fluvo::model::engine::test
