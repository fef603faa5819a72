// Crumbs: what the rounding of single-precision flows leaves in the stores. A store without soil
// holds no water or salt, and no store holds less than nothing; each crumb goes to the nearest
// store with soil that can take it, so that the profile keeps every drop and every grain of salt.
#include "model/engine/EngineConstants.h"
#include "model/engine/WaterBalance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fluvo::model::engine {

namespace {
//! The stores that take the crumbs of each store, nearest first: the unsaturated stores pass
//! theirs along the cascade and then to the saturated zone, the saturated stores to each other
//! and then up to the soil above, the deepest first.
constexpr std::array<std::array<int, 4>, 5> kCrumbTakers = {{
    {1, 2, 3, 4},
    {2, 0, 3, 4},
    {1, 0, 3, 4},
    {4, 2, 1, 0},
    {3, 2, 1, 0},
}};
} // namespace

float WaterBalance::WaterCrumb() const
{
    // The drift of the water table from its store, and the rounding of the day's move through the
    // profile's water (0.15 mm under 80 m of saturated soil).
    return kWaterTableDrift + WaterTolerance(m_stores.PreviousTotalWater);
}

float WaterBalance::SaltCrumb() const
{
    // What rounding leaves in a store emptied of its salt: a few roundings of the most salt the
    // profile has held or passed in a day (a store that held 10 000 units keeps +-0.001, also once
    // the profile has been leached of it).
    const float scale = std::max(std::fabs(m_stores.TotalSalt), m_stores.PeakSalt);
    return std::max(kCrumb, kStoreRoundings * std::numeric_limits<float>::epsilon() * scale);
}

float WaterBalance::StoreOverfill() const
{
    // A store filled with 12 000 mm keeps +-0.001 mm.
    return std::max(kCrumb, kStoreRoundings * std::numeric_limits<float>::epsilon() *
                                static_cast<float>(m_stores.PreviousTotalWater));
}

float WaterBalance::Room(int i) const
{
    return m_copies.wbSoil.Saturation * m_stores.wbLayerThickness[static_cast<size_t>(i)];
}

bool WaterBalance::Overfull(int i) const
{
    const float room = Room(i);
    return i < 3 && HasSoil(i) && m_stores.wbLayerStore[static_cast<size_t>(i)] - room > RoomRounding(room);
}

int WaterBalance::CrumbTaker(int from, float water, float salt) const
{
    const auto& w = m_stores.wbLayerStore;
    const auto& s = m_stores.wbLayerSalt;
    const float overfill = StoreOverfill();
    for (int j : kCrumbTakers[static_cast<size_t>(from)]) {
        const auto k = static_cast<size_t>(j);
        // An unsaturated store takes no more than its soil holds, beyond rounding; a saturated store
        // a crumb more, which only shifts the water table by a rounding (WaterTableBackToItsStore).
        // Salt alone needs no room: a store that holds a drift over its soil still takes it.
        const float room = Room(j);
        const float allowance = j < 3 ? RoomRounding(room) : overfill;
        const float after = w[k] + water;
        const bool fits = water <= 0.0f || after <= room + allowance;
        if (HasSoil(j) && after >= 0.0f && fits && s[k] + salt >= 0.0f)
            return j;
    }
    return -1;
}

void WaterBalance::HandOnCrumbs(int from, int to, bool water, bool salt)
{
    const auto f = static_cast<size_t>(from);
    const auto t = static_cast<size_t>(to);
    // All of it: what is left in store from is exactly nothing.
    if (water)
        Transfer(m_stores.wbLayerStore[t], m_stores.wbLayerStore[f], m_stores.wbLayerStore[f], 1.0f);
    if (salt)
        Transfer(m_stores.wbLayerSalt[t], m_stores.wbLayerSalt[f], m_stores.wbLayerSalt[f], 1.0f);
}

bool WaterBalance::AnyCrumbs() const
{
    const auto& w = m_stores.wbLayerStore;
    const auto& s = m_stores.wbLayerSalt;
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<size_t>(i);
        if (HasSoil(i) ? w[k] < 0.0f || s[k] < 0.0f || Overfull(i) : w[k] != 0.0f || s[k] != 0.0f)
            return true;
    }
    return false;
}

void WaterBalance::HandOnTheDaysCrumbs()
{
    // Most days leave no crumb: a store without soil that holds nothing, none below zero and none
    // fuller than its soil.
    if (!AnyCrumbs())
        return;
    Touched touched{};
    HandOnStoresWithoutSoil(touched);
    HandOnCrumbsOfStoresWithSoil(touched);
    if (std::none_of(touched.begin(), touched.end(), [](bool t) { return t; }))
        return;
    UpdateWaterFractions();
    RootzoneWaterAndDeficit(m_crop.RootDepth, m_surface.wbWaterTableDepth, m_crop.RootzoneWater,
                            m_crop.Deficit);
    if (m_frame.salinityOn)
        for (int i = 0; i < 5; ++i)
            if (touched[static_cast<size_t>(i)])
                SalinityOfStore(i);
}

void WaterBalance::HandOnStoresWithoutSoil(Touched& touched)
{
    auto& w = m_stores.wbLayerStore;
    auto& s = m_stores.wbLayerSalt;
    const float waterCrumb = WaterCrumb();
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<size_t>(i);
        // A store without soil gives its water and salt together, as a store that gives up its
        // last soil to the water table does (a larger amount is out of range, see RangeChecks).
        if (HasSoil(i) || (w[k] == 0.0f && s[k] == 0.0f) || !(std::fabs(w[k]) < waterCrumb))
            continue;
        if (const int to = CrumbTaker(i, w[k], s[k]); to >= 0) {
            HandOnCrumbs(i, to);
            touched[k] = touched[static_cast<size_t>(to)] = true;
        } else if (w[k] > 0.0f) {
            // No store has room: the profile is full to the surface, and the crumb of water
            // overflows, as the water that fills it does. Its salt needs no room: it stays with
            // the nearest store with soil (a crumb of water holds no salinity to give a door).
            m_surface.wbSurfaceRunoff[2] += w[k];
            w[k] = 0.0f;
            touched[k] = true;
            if (const int keeper = CrumbTaker(i, 0.0f, s[k]); keeper >= 0) {
                HandOnCrumbs(i, keeper, false, true);
                touched[static_cast<size_t>(keeper)] = true;
            }
        }
    }
}

void WaterBalance::HandOnCrumbsOfStoresWithSoil(Touched& touched)
{
    auto& w = m_stores.wbLayerStore;
    auto& s = m_stores.wbLayerSalt;
    const float waterCrumb = WaterCrumb();
    const float saltCrumb = SaltCrumb();
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<size_t>(i);
        if (!HasSoil(i))
            continue;
        auto handOn = [&](int to, bool water, bool salt) {
            HandOnCrumbs(i, to, water, salt);
            touched[k] = touched[static_cast<size_t>(to)] = true;
        };
        // A crumb below zero, of water or of salt, is taken from a neighbour.
        if (w[k] < 0.0f && w[k] > -waterCrumb) {
            if (const int to = CrumbTaker(i, w[k], 0.0f); to >= 0)
                handOn(to, true, false);
        }
        if (s[k] < 0.0f && s[k] > -saltCrumb) {
            if (const int to = CrumbTaker(i, 0.0f, s[k]); to >= 0)
                handOn(to, false, true);
        }
        // More water than the soil holds (a sliver that the water table's move left a rounding too
        // full): the overfill goes on with its share of the salt, as the other crumbs do.
        if (Overfull(i)) {
            const float overfill = w[k] - Room(i);
            const float salt = s[k] > 0.0f ? s[k] * (overfill / w[k]) : 0.0f;
            if (const int to = CrumbTaker(i, overfill, salt); to >= 0) {
                Transfer(w[static_cast<size_t>(to)], w[k], overfill, 1.0f);
                Transfer(s[static_cast<size_t>(to)], s[k], salt, 1.0f);
                touched[k] = touched[static_cast<size_t>(to)] = true;
            }
        }
    }
}

void WaterBalance::HandDriftUp(int k, float over)
{
    // A drift of a day's rounding in a store of 75 m of saturated soil is a float's step of its
    // water, 0.008 mm, and in one direction day after day it grew past what the water table may be
    // set back by: the store was left with 1.3 mm of water and no soil when the water table fell
    // onto the layer. The nearest unsaturated store with room takes it, at the store's salinity;
    // where none has room the profile is full to the surface, and it overflows with its salt, as
    // the water that fills the profile does.
    auto& w = m_stores.wbLayerStore;
    auto& salt = m_stores.wbLayerSalt;
    const auto from = static_cast<size_t>(k);
    const float carried = SaltTaken(over * SafeRatio(salt[from], w[from]), salt[from]);
    int to = 2;
    while (to >= 0 &&
           !(HasSoil(to) && w[static_cast<size_t>(to)] + over <= Room(to) + RoomRounding(Room(to))))
        --to;
    if (to >= 0) {
        Transfer(salt[static_cast<size_t>(to)], salt[from], carried, 1.0f);
        Transfer(w[static_cast<size_t>(to)], w[from], over, 1.0f);
    } else {
        Transfer(day.RsOverflowStore, salt[from], carried, 1.0f);
        Transfer(m_surface.wbSurfaceRunoff[2], w[from], over, 1.0f);
    }
    if (m_frame.salinityOn)
        for (int i : {to, k})
            if (i >= 0)
                SalinityOfStore(i);
}

} // namespace fluvo::model::engine
