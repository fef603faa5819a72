// Crop calendar and crop state: the crop at the start, harvest and planting, cover, mulch,
// roots with the water and salt they take over from the store below, and root-zone moisture.
#include "model/engine/EngineConstants.h"
#include "model/engine/WaterBalance.h"

#include "model/CropCalendar.h"

#include <algorithm>
#include <cctype>

namespace fluvo::model::engine {

// The crop calendar is the model's one calendar, shared with the crop slots and the growth table.
namespace cal = fluvo::model;

namespace {
bool NameHasRice(const std::string& name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("rice") != std::string::npos;
}
} // namespace

void WaterBalance::CropAtStart()
{
    SEW30Sum = -0.99f;
    CropInGround = false;
    CropIndex = m_scenario->settings.RunCropAtStart;
    if (CropIndex > CropCount)
        CropIndex = 0; // a slot that holds no crop cannot be in the ground
    if (CropIndex < 1) {
        CropIndex = 0;
        DaysAfterPlanting = -999;
        for (int s = 1; s <= CropCount; ++s) {
            const int v = (DayOfYearNow - (CropPlantingDays[s] + 365)) % 365;
            if (v > DaysAfterPlanting) {
                DaysAfterPlanting = v;
                NextCrop = s;
            }
        }
        RootDepth = 0.0f;
        // The next crop's plan reads at its planting, but its pre-irrigation comes before: the
        // water of that plan is the run's irrigation water from the first day.
        if (!cdVersion && CropCount > 0)
            wbIrrigationRules.WaterSalinity = m_scenario->crops[NextCrop - 1].IrrigationPlan.WaterSalinity;
        return;
    }
    CropInGround = true;
    LoadCrop(CropIndex);
    IsRice = NameHasRice(wbCrop.Name);
    // The season is placed as the crop slots place it (the Run command took the crop and its
    // root depth from them): planted on the date the daily planting rule names in the year of
    // the start, or in the year before when the planting day is still to come.
    CropStartDate = cal::SeasonStartDate(wbCrop.PlantingDate, RunDate);
    CropEndDate = cal::SeasonEndDate(CropStartDate, wbCrop.HarvestDay + 1);
    DaysAfterPlanting = static_cast<std::int16_t>(RunDate - CropStartDate);
    RootDepth =
        cal::RootDepthOnDay(DaysAfterPlanting, wbCrop.PlantingDepth, wbCrop.MaxRootDay, wbCrop.MaxRootDepth);
    read_irrigation_data(CropIndex);
    NextCrop = cal::NextCropIndex(CropIndex, CropCount);
    if (DaysAfterPlanting == 0)
        SEW30Sum = 0.0f;
}

void WaterBalance::CropCalendarDay()
{
    // Harvest on the day after the season's last day.
    if (CropInGround) {
        DaysAfterPlanting = RunDate - CropStartDate;
        if (RunDate == CropEndDate + 1) {
            CropInGround = false;
            NextCrop = cal::NextCropIndex(CropIndex, CropCount);
            CropIndex = 0;
            SEW30Sum = -99.0f;
        }
    }
    // Planting, also on the day of a harvest.
    if (!CropInGround) {
        DaysAfterPlanting = -1;
        if (CropCount > 0 && NextCrop >= 1 &&
            DayOfYearNow == cal::ActualDayOfYear(CropPlantingDays[NextCrop], RunDate)) {
            CropIndex = NextCrop;
            LoadCrop(CropIndex);
            IsRice = NameHasRice(wbCrop.Name);
            CropInGround = true;
            DaysAfterPlanting = 0;
            CropStartDate = RunDate;
            CropEndDate = cal::SeasonEndDate(RunDate, wbCrop.HarvestDay + 1);
            read_irrigation_data(CropIndex);
            NextCrop = cal::NextCropIndex(CropIndex, CropCount);
            SEW30Sum = 0.0f;
        }
    }
}

void WaterBalance::CropCoverAndRoots()
{
    CoverAndMulch();
    GrowRoots();
    // Store geometry of the day.
    SetLayerThickness(drainageOn ? wbWaterTableDepth : wbLayerBottom[2], RootDepth, wbLayerBottom[0],
                      wbLayerThickness.data(), wbLayerBottom.data());
    // The bottom of store 2: the water table, or without drainage the profile's bottom.
    const float bottom = drainageOn ? wbWaterTableDepth : wbLayerBottom[2];
    RootsTakeOverStore2(bottom);
    RootsHandBackRootZone(bottom);
}

//! Cover (maturity and harvest limits follow the season's calendar length) and the mulch on the
//! ground that the crop does not cover.
void WaterBalance::CoverAndMulch()
{
    if (DaysAfterPlanting >= 0) {
        const int h = CropEndDate - CropStartDate + 1;
        const int m = h - wbCrop.HarvestDay + wbCrop.MaturityDay;
        CropCover = cal::CropCoverOnDay(DaysAfterPlanting, wbCrop.EmergenceDay, wbCrop.Cover20Day,
                                        wbCrop.FullCoverDay, m, h, wbCrop.MaxCover);
    } else {
        CropCover = 0.0f;
    }
    if (wbCrop.MulchCover > 0.0f && CropInGround)
        MulchFactor = (1.0f - CropCover) * wbCrop.MulchCover / kPercent;
    else
        MulchFactor = 0.0f;
}

//! Roots: planted at the planting depth, they grow by the calendar's daily gain but not below
//! the water table.
void WaterBalance::GrowRoots()
{
    RootDepthYesterday = RootDepth;
    if (!CropInGround) {
        RootDepth = 0.0f;
    } else if (DaysAfterPlanting == 0) {
        RootDepth = wbCrop.PlantingDepth;
    } else {
        const float g = DaysAfterPlanting < 0
                            ? 0.0f
                            : cal::RootDepthOnDay(DaysAfterPlanting, wbCrop.PlantingDepth, wbCrop.MaxRootDay,
                                                  wbCrop.MaxRootDepth) -
                                  cal::RootDepthOnDay(DaysAfterPlanting - 1, wbCrop.PlantingDepth,
                                                      wbCrop.MaxRootDay, wbCrop.MaxRootDepth);
        if (g > 0.0f) {
            if (cdVersion && IsRice) {
                RootDepth = RootDepthYesterday + g;
            } else {
                // Roots do not grow below the water table.
                const float d = wbWaterTableDepth - RootDepthYesterday;
                if (d < 0.0f) {
                } else if (d < g) {
                    RootDepth = wbWaterTableDepth;
                } else {
                    RootDepth = RootDepthYesterday + g;
                }
            }
        }
    }
}

//! Roots deepening take over the water (and salt) of store 2, down to its bottom: the water
//! table, or without drainage the profile's bottom (roots below it find no soil).
void WaterBalance::RootsTakeOverStore2(float bottom)
{
    if (RootDepthYesterday < bottom && RootDepth - RootDepthYesterday > 0.0f && wbLayerThickness[1] > 0.0f) {
        const float d =
            (std::min(RootDepth, bottom) - std::max(RootDepthYesterday, wbLayerBottom[0])) * kMmPerMetre;
        const float m = d * wbLayerWaterFraction[2];
        if (salinityOn) {
            if (wbLayerStore[2] > 0.0f) {
                LayerEC[2] = wbLayerSalt[2] / wbLayerStore[2];
                Transfer(wbLayerSalt[1], wbLayerSalt[2], m, LayerEC[2]);
            } else {
                // A store with no water still holds its salt: the roots' share goes with the soil.
                LayerEC[2] = 0.0f;
                const float before = wbLayerThickness[2] + d;
                if (before > 0.0f)
                    Transfer(wbLayerSalt[1], wbLayerSalt[2], wbLayerSalt[2] * d / before, 1.0f);
            }
        }
        Transfer(wbLayerStore[1], wbLayerStore[2], m, 1.0f);
    }
}

//! Roots retreating hand their share of the root zone back, its salt also when the crop has
//! left the root zone no water. The root zone reaches no deeper than store 2's bottom: roots
//! that retreat below it hand back no soil.
void WaterBalance::RootsHandBackRootZone(float bottom)
{
    const float was = std::min(RootDepthYesterday, bottom);
    const float now = std::max(std::min(RootDepth, bottom), wbLayerBottom[0]);
    if (RootDepth < RootDepthYesterday && was > wbLayerBottom[0] && now < was) {
        const float share = (was - now) / (was - wbLayerBottom[0]);
        if (wbLayerStore[1] > 0.0f) {
            const float m = now > wbLayerBottom[0] ? wbLayerStore[1] * share : wbLayerStore[1];
            if (salinityOn)
                Transfer(wbLayerSalt[2], wbLayerSalt[1], m, wbLayerSalt[1] / wbLayerStore[1]);
            Transfer(wbLayerStore[2], wbLayerStore[1], m, 1.0f);
        } else if (salinityOn) {
            Transfer(wbLayerSalt[2], wbLayerSalt[1], wbLayerSalt[1] * share, 1.0f);
        }
    }
}

void WaterBalance::RootzoneMoisture()
{
    if (RootDepth > 0.0f) {
        RootzoneAvailableWater(RootDepth, TAM, EAM);
        RootzoneWaterAndDeficit(RootDepth, wbWaterTableDepth, RootzoneWater, Deficit);
        if (wbWaterTableDepth < RootDepth) {
            float w = 0.0f;
            RootzoneWaterAndDeficit(wbWaterTableDepth, wbWaterTableDepth, w, DeficitAboveWT);
        } else {
            DeficitAboveWT = Deficit;
        }
    } else {
        RootzoneAvailableWater(wbCrop.PlantingDepth, TAM, EAM);
        RootzoneWater = 0.0f;
        Deficit = 0.0f;
    }
    // Without drainage there is no water table; the soil profile's bottom stands for it, so
    // that the saturation deficit is the air of the profile and not of 1000 m of soil.
    const float wt = drainageOn ? wbWaterTableDepth : wbLayerBottom[2];
    SatDeficit = wt * wbSoil.Saturation * kMmPerMetre - (wbLayerStore[0] + wbLayerStore[1] + wbLayerStore[2]);
}

} // namespace fluvo::model::engine
