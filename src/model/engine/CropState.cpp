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
    m_calendar.SEW30Sum = -0.99f;
    m_calendar.CropInGround = false;
    m_calendar.CropIndex = m_scenario->settings.RunCropAtStart;
    if (m_calendar.CropIndex > m_calendar.CropCount)
        m_calendar.CropIndex = 0; // a slot that holds no crop cannot be in the ground
    if (m_calendar.CropIndex < 1) {
        m_calendar.CropIndex = 0;
        m_calendar.DaysAfterPlanting = -999;
        for (int s = 1; s <= m_calendar.CropCount; ++s) {
            const int v = (m_frame.DayOfYearNow - (m_calendar.CropPlantingDays[s] + 365)) % 365;
            if (v > m_calendar.DaysAfterPlanting) {
                m_calendar.DaysAfterPlanting = v;
                m_calendar.NextCrop = s;
            }
        }
        m_crop.RootDepth = 0.0f;
        WaterOfTheNextPlan();
        return;
    }
    m_calendar.CropInGround = true;
    LoadCrop(m_calendar.CropIndex);
    m_calendar.IsRice = NameHasRice(m_copies.wbCrop.Name);
    // The season is placed as the crop slots place it (the Run command took the crop and its
    // root depth from them): planted on the date the daily planting rule names in the year of
    // the start, or in the year before when the planting day is still to come.
    m_calendar.CropStartDate = cal::SeasonStartDate(m_copies.wbCrop.PlantingDate, m_frame.RunDate);
    m_calendar.CropEndDate = cal::SeasonEndDate(m_calendar.CropStartDate, m_copies.wbCrop.HarvestDay + 1);
    m_calendar.DaysAfterPlanting = static_cast<std::int16_t>(m_frame.RunDate - m_calendar.CropStartDate);
    m_crop.RootDepth = cal::RootDepthOnDay(m_calendar.DaysAfterPlanting, m_copies.wbCrop.PlantingDepth,
                                           m_copies.wbCrop.MaxRootDay, m_copies.wbCrop.MaxRootDepth);
    read_irrigation_data(m_calendar.CropIndex);
    m_calendar.NextCrop = cal::NextCropIndex(m_calendar.CropIndex, m_calendar.CropCount);
    if (m_calendar.DaysAfterPlanting == 0)
        m_calendar.SEW30Sum = 0.0f;
}

void WaterBalance::WaterOfTheNextPlan()
{
    // The next crop's plan reads at its planting, but its pre-irrigation comes before: from a
    // harvest, or a start in the fallow, the water of that plan is the field's irrigation water
    // (and the seepage's). The controlled-drainage variant gives the water's salinity day by day.
    m_copies.wbIrrigationRules.WaterSalinity = WaterOfPlan(m_calendar.NextCrop);
}

//! The salinity of the water of slot's plan [dS/m]; in the controlled-drainage variant, and for
//! a slot that holds no crop, the water in force.
float WaterBalance::WaterOfPlan(int slot) const
{
    if (m_frame.cdVersion || slot < 1 || slot > m_calendar.CropCount)
        return m_copies.wbIrrigationRules.WaterSalinity;
    return m_scenario->crops[static_cast<size_t>(slot - 1)].IrrigationPlan.WaterSalinity;
}

void WaterBalance::CropCalendarDay()
{
    // Harvest on the day after the season's last day.
    if (m_calendar.CropInGround) {
        m_calendar.DaysAfterPlanting = m_frame.RunDate - m_calendar.CropStartDate;
        if (m_frame.RunDate == m_calendar.CropEndDate + 1) {
            m_calendar.CropInGround = false;
            m_calendar.NextCrop = cal::NextCropIndex(m_calendar.CropIndex, m_calendar.CropCount);
            m_calendar.CropIndex = 0;
            m_calendar.SEW30Sum = -99.0f;
            WaterOfTheNextPlan();
        }
    }
    // Planting, also on the day of a harvest.
    if (!m_calendar.CropInGround) {
        m_calendar.DaysAfterPlanting = -1;
        if (m_calendar.CropCount > 0 && m_calendar.NextCrop >= 1 &&
            m_frame.DayOfYearNow ==
                cal::ActualDayOfYear(m_calendar.CropPlantingDays[m_calendar.NextCrop], m_frame.RunDate)) {
            m_calendar.CropIndex = m_calendar.NextCrop;
            LoadCrop(m_calendar.CropIndex);
            m_calendar.IsRice = NameHasRice(m_copies.wbCrop.Name);
            m_calendar.CropInGround = true;
            m_calendar.DaysAfterPlanting = 0;
            m_calendar.CropStartDate = m_frame.RunDate;
            m_calendar.CropEndDate = cal::SeasonEndDate(m_frame.RunDate, m_copies.wbCrop.HarvestDay + 1);
            read_irrigation_data(m_calendar.CropIndex);
            m_calendar.NextCrop = cal::NextCropIndex(m_calendar.CropIndex, m_calendar.CropCount);
            m_calendar.SEW30Sum = 0.0f;
        }
    }
}

void WaterBalance::CropCoverAndRoots()
{
    CoverAndMulch();
    GrowRoots();
    // Store geometry of the day.
    SetLayerThickness(m_frame.drainageOn ? m_surface.wbWaterTableDepth : m_stores.wbLayerBottom[2],
                      m_crop.RootDepth, m_stores.wbLayerBottom[0], m_stores.wbLayerThickness.data(),
                      m_stores.wbLayerBottom.data());
    // The bottom of store 2: the water table, or without drainage the profile's bottom.
    const float bottom = m_frame.drainageOn ? m_surface.wbWaterTableDepth : m_stores.wbLayerBottom[2];
    RootsTakeOverStore2(bottom);
    RootsHandBackRootZone(bottom);
}

//! Cover (maturity and harvest limits follow the season's calendar length) and the mulch on the
//! ground that the crop does not cover.
void WaterBalance::CoverAndMulch()
{
    if (m_calendar.DaysAfterPlanting >= 0) {
        const int h = m_calendar.CropEndDate - m_calendar.CropStartDate + 1;
        const int m = h - m_copies.wbCrop.HarvestDay + m_copies.wbCrop.MaturityDay;
        m_crop.CropCover = cal::CropCoverOnDay(m_calendar.DaysAfterPlanting, m_copies.wbCrop.EmergenceDay,
                                               m_copies.wbCrop.Cover20Day, m_copies.wbCrop.FullCoverDay, m, h,
                                               m_copies.wbCrop.MaxCover);
    } else {
        m_crop.CropCover = 0.0f;
    }
    if (m_copies.wbCrop.MulchCover > 0.0f && m_calendar.CropInGround)
        m_crop.MulchFactor = (1.0f - m_crop.CropCover) * m_copies.wbCrop.MulchCover / kPercent;
    else
        m_crop.MulchFactor = 0.0f;
}

//! Roots: planted at the planting depth, they grow by the calendar's daily gain but not below
//! the water table.
void WaterBalance::GrowRoots()
{
    m_crop.RootDepthYesterday = m_crop.RootDepth;
    if (!m_calendar.CropInGround) {
        m_crop.RootDepth = 0.0f;
    } else if (m_calendar.DaysAfterPlanting == 0) {
        m_crop.RootDepth = m_copies.wbCrop.PlantingDepth;
    } else {
        const float g =
            m_calendar.DaysAfterPlanting < 0
                ? 0.0f
                : cal::RootDepthOnDay(m_calendar.DaysAfterPlanting, m_copies.wbCrop.PlantingDepth,
                                      m_copies.wbCrop.MaxRootDay, m_copies.wbCrop.MaxRootDepth) -
                      cal::RootDepthOnDay(m_calendar.DaysAfterPlanting - 1, m_copies.wbCrop.PlantingDepth,
                                          m_copies.wbCrop.MaxRootDay, m_copies.wbCrop.MaxRootDepth);
        if (g > 0.0f) {
            if (m_frame.cdVersion && m_calendar.IsRice) {
                m_crop.RootDepth = m_crop.RootDepthYesterday + g;
            } else {
                // Roots do not grow below the water table.
                const float d = m_surface.wbWaterTableDepth - m_crop.RootDepthYesterday;
                if (d < 0.0f) {
                } else if (d < g) {
                    m_crop.RootDepth = m_surface.wbWaterTableDepth;
                } else {
                    m_crop.RootDepth = m_crop.RootDepthYesterday + g;
                }
            }
        }
    }
}

//! Roots deepening take over the water (and salt) of store 2, down to its bottom: the water
//! table, or without drainage the profile's bottom (roots below it find no soil).
void WaterBalance::RootsTakeOverStore2(float bottom)
{
    if (m_crop.RootDepthYesterday < bottom && m_crop.RootDepth - m_crop.RootDepthYesterday > 0.0f &&
        m_stores.wbLayerThickness[1] > 0.0f) {
        const float d = (std::min(m_crop.RootDepth, bottom) -
                         std::max(m_crop.RootDepthYesterday, m_stores.wbLayerBottom[0])) *
                        kMmPerMetre;
        // No more water than store 2 holds: where the roots take all of its soil, its water is a
        // rounding off the soil's share, and water given beyond it would leave store 2 below zero.
        const float m = MinOf(d * m_stores.wbLayerWaterFraction[2], MaxOf(m_stores.wbLayerStore[2], 0.0f));
        if (m_frame.salinityOn) {
            if (m_stores.wbLayerStore[2] > 0.0f) {
                m_stores.LayerEC[2] = m_stores.wbLayerSalt[2] / m_stores.wbLayerStore[2];
                MoveSalt(m_stores.wbLayerSalt[1], m_stores.wbLayerSalt[2], m * m_stores.LayerEC[2]);
            } else {
                // A store with no water still holds its salt: the roots' share goes with the soil.
                m_stores.LayerEC[2] = 0.0f;
                const float before = m_stores.wbLayerThickness[2] + d;
                if (before > 0.0f)
                    MoveSalt(m_stores.wbLayerSalt[1], m_stores.wbLayerSalt[2],
                             m_stores.wbLayerSalt[2] * d / before);
            }
        }
        Transfer(m_stores.wbLayerStore[1], m_stores.wbLayerStore[2], m, 1.0f);
    }
}

//! Roots retreating hand their share of the root zone back, its salt also when the crop has
//! left the root zone no water. The root zone reaches no deeper than store 2's bottom: roots
//! that retreat below it hand back no soil.
void WaterBalance::RootsHandBackRootZone(float bottom)
{
    const float was = std::min(m_crop.RootDepthYesterday, bottom);
    const float now = std::max(std::min(m_crop.RootDepth, bottom), m_stores.wbLayerBottom[0]);
    if (m_crop.RootDepth < m_crop.RootDepthYesterday && was > m_stores.wbLayerBottom[0] && now < was) {
        const float share = (was - now) / (was - m_stores.wbLayerBottom[0]);
        if (m_stores.wbLayerStore[1] > 0.0f) {
            const float m =
                now > m_stores.wbLayerBottom[0] ? m_stores.wbLayerStore[1] * share : m_stores.wbLayerStore[1];
            if (m_frame.salinityOn)
                MoveSalt(m_stores.wbLayerSalt[2], m_stores.wbLayerSalt[1],
                         m * (m_stores.wbLayerSalt[1] / m_stores.wbLayerStore[1]));
            Transfer(m_stores.wbLayerStore[2], m_stores.wbLayerStore[1], m, 1.0f);
        } else if (m_frame.salinityOn) {
            MoveSalt(m_stores.wbLayerSalt[2], m_stores.wbLayerSalt[1], m_stores.wbLayerSalt[1] * share);
        }
    }
}

void WaterBalance::RootzoneMoisture()
{
    if (m_crop.RootDepth > 0.0f) {
        RootzoneAvailableWater(m_crop.RootDepth, m_crop.TAM, m_crop.EAM);
        RootzoneWaterAndDeficit(m_crop.RootDepth, m_surface.wbWaterTableDepth, m_crop.RootzoneWater,
                                m_crop.Deficit);
        if (m_surface.wbWaterTableDepth < m_crop.RootDepth) {
            float w = 0.0f;
            RootzoneWaterAndDeficit(m_surface.wbWaterTableDepth, m_surface.wbWaterTableDepth, w,
                                    m_crop.DeficitAboveWT);
        } else {
            m_crop.DeficitAboveWT = m_crop.Deficit;
        }
    } else {
        RootzoneAvailableWater(m_copies.wbCrop.PlantingDepth, m_crop.TAM, m_crop.EAM);
        m_crop.RootzoneWater = 0.0f;
        m_crop.Deficit = 0.0f;
    }
    // Without drainage there is no water table; the soil profile's bottom stands for it, so
    // that the saturation deficit is the air of the profile and not of 1000 m of soil.
    const float wt = m_frame.drainageOn ? m_surface.wbWaterTableDepth : m_stores.wbLayerBottom[2];
    m_crop.SatDeficit = wt * m_copies.wbSoil.Saturation * kMmPerMetre -
                        (m_stores.wbLayerStore[0] + m_stores.wbLayerStore[1] + m_stores.wbLayerStore[2]);
}

} // namespace fluvo::model::engine
