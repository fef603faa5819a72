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

bool WaterBalance::HasSoil(int i) const
{
    return m_stores.wbLayerThickness[static_cast<size_t>(i)] > kNoSoilThickness;
}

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

int WaterBalance::CrumbTaker(int from, float water, float salt) const
{
    const auto& w = m_stores.wbLayerStore;
    const auto& s = m_stores.wbLayerSalt;
    const float overfill = StoreOverfill();
    for (int j : kCrumbTakers[static_cast<size_t>(from)]) {
        const auto k = static_cast<size_t>(j);
        const float after = w[k] + water;
        if (HasSoil(j) && after >= 0.0f &&
            after <= m_copies.wbSoil.Saturation * m_stores.wbLayerThickness[k] + overfill &&
            s[k] + salt >= 0.0f)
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

void WaterBalance::HandOnTheDaysCrumbs()
{
    auto& w = m_stores.wbLayerStore;
    auto& s = m_stores.wbLayerSalt;
    // Most days leave no crumb: a store without soil that holds nothing, and none below zero.
    bool any = false;
    for (int i = 0; i < 5 && !any; ++i) {
        const auto k = static_cast<size_t>(i);
        any = HasSoil(i) ? w[k] < 0.0f || s[k] < 0.0f : w[k] != 0.0f || s[k] != 0.0f;
    }
    if (!any)
        return;
    const float waterCrumb = WaterCrumb();
    const float saltCrumb = SaltCrumb();
    std::array<bool, 5> touched{};
    auto handOn = [&](int from, int to, bool water, bool salt) {
        HandOnCrumbs(from, to, water, salt);
        touched[static_cast<size_t>(from)] = touched[static_cast<size_t>(to)] = true;
    };
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<size_t>(i);
        if (!HasSoil(i)) {
            // A store without soil: its water and salt together, as a store that gives up its
            // last soil to the water table does (a larger amount is out of range, see RangeChecks).
            if ((w[k] != 0.0f || s[k] != 0.0f) && std::fabs(w[k]) < waterCrumb) {
                const int to = CrumbTaker(i, w[k], s[k]);
                if (to >= 0) {
                    handOn(i, to, true, true);
                } else if (w[k] > 0.0f) {
                    // No store has room: the profile is full to the surface, and the crumb
                    // overflows with its salt, as the water that fills it does.
                    m_surface.wbSurfaceRunoff[2] += w[k];
                    w[k] = 0.0f;
                    const float salt = MaxOf(s[k], 0.0f);
                    day.RsOverflowStore += salt;
                    s[k] -= salt;
                    touched[k] = true;
                }
            }
            continue;
        }
        // A store with soil: a crumb below zero, of water or of salt, is taken from a neighbour.
        if (w[k] < 0.0f && w[k] > -waterCrumb) {
            const int to = CrumbTaker(i, w[k], 0.0f);
            if (to >= 0)
                handOn(i, to, true, false);
        }
        if (s[k] < 0.0f && s[k] > -saltCrumb) {
            const int to = CrumbTaker(i, 0.0f, s[k]);
            if (to >= 0)
                handOn(i, to, false, true);
        }
    }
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

void WaterBalance::GiveBackSaltBelowZero()
{
    // Salt below zero that no store could take: the profile holds less than nothing, by the
    // rounding of the salt that left it today (a flow that takes a store's salt at its salinity
    // can take a rounding more than the store held). The day's largest salt outflow gives that
    // crumb back.
    auto& s = m_stores.wbLayerSalt;
    if (!m_frame.salinityOn || std::none_of(s.begin(), s.end(), [](float x) { return x < 0.0f; }))
        return;
    const float saltCrumb = SaltCrumb();
    const std::array<float*, 5> outflows = {&day.Qd, &day.St, &day.RsStore, &day.RsOverflow,
                                            &day.RsOverflowStore};
    bool given = false;
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<size_t>(i);
        if (!(s[k] < 0.0f && s[k] > -saltCrumb))
            continue;
        float* out = *std::max_element(outflows.begin(), outflows.end(),
                                       [](const float* a, const float* b) { return *a < *b; });
        const float back = MinOf(-s[k], MaxOf(*out, 0.0f));
        *out -= back;
        s[k] += back;
        SalinityOfStore(i);
        given = given || back > 0.0f;
    }
    if (given && m_frame.drainageOn)
        m_stores.DrainWaterEC = m_surface.wbDrainFlow != 0.0f ? day.Qd / m_surface.wbDrainFlow : 0.0f;
}

} // namespace fluvo::model::engine
