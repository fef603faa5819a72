// Unsaturated zone: the cascade of stores 0 -> 1 -> 2 with free drainage and leaching, and the
// helpers that derive water fractions, salinities and root-zone water from the stores.
#include "model/engine/EngineConstants.h"
#include "model/engine/WaterBalance.h"

namespace fluvo::model::engine {

void WaterBalance::UnsaturatedCascade()
{
    if (!(m_surface.wbWaterTableDepth > 0.0f))
        return;
    day.cascadeRan = true;
    float Q = 0.0f;
    float Qs = 0.0f;
    const float Pin = m_surface.wbIrrigation + m_surface.wbRainfall - m_surface.wbInterception -
                      m_surface.wbSurfaceRunoff[1];
    DrainTopSoil(Pin, Q, Qs);
    DrainRootZoneStore(Q, Qs);
    DrainStoreBelowRoots(Q, Qs);
    if (m_frame.salinityOn)
        UpdateEC();
    day.Q = Q;
    day.Qs = Qs;
}

//! Store 0, the top soil: takes the day's infiltration less what the top soil transpires and
//! evaporates, passes down what it cannot hold (up to K in a day, the rest runs off) and drains
//! above field capacity. Q and Qs gather the water and salt passed down.
void WaterBalance::DrainTopSoil(float Pin, float& Q, float& Qs)
{
    const float sat = m_copies.wbSoil.Saturation;
    const float fc = m_copies.wbSoil.FieldCapacity;
    const float tau = m_copies.wbSoil.Tau;
    const float le = m_copies.wbSoil.LeachingEfficiency;
    auto& w = m_stores.wbLayerStore;
    auto& s = m_stores.wbLayerSalt;
    auto& th = m_stores.wbLayerThickness;
    if (th[0] > 0.0f) {
        const float SAT0 = LayerWater(th[0] / kMmPerMetre, sat);
        const float FC0 = LayerWater(th[0] / kMmPerMetre, fc);
        w[0] = w[0] + Pin - day.Ttop - day.Es;
        GiveNoMoreThanHeld(0, {&day.Ttop, &day.Es});
        // What the top soil evaporates and transpires leaves its salt behind, and so does the
        // irrigation water that the canopy and the mulch held back: its salt reaches the top soil.
        day.notes.leftItsSalt(0, day.Ttop + day.Es + IrrigationHeldBack());
        m_stores.wbLayerWaterFraction[0] = w[0] / th[0];
        if (m_frame.salinityOn) {
            s[0] = s[0] + day.Is - day.RsRunoff;
            day.RsStore = day.RsRunoff;
            m_stores.LayerEC[0] = SafeRatio(s[0], w[0]);
        }
        if (w[0] > SAT0) {
            // What the top soil cannot hold passes down up to K in a day; the rest runs off.
            const float q = MinOf(w[0] - SAT0, m_copies.wbSoil.K * kMmPerMetre);
            Q += q;
            w[0] -= q;
            // Passing the whole excess down can leave the store a rounding below saturation:
            // that crumb stays in it, and no runoff below zero is made of it.
            const float runoff = MaxOf(w[0] - SAT0, 0.0f);
            if (runoff > 0.0f) {
                m_surface.wbSurfaceRunoff[1] += runoff;
                w[0] = SAT0;
            }
            if (m_frame.salinityOn) {
                m_stores.ECq = m_stores.LayerEC[0];
                const float salt = SaltTaken(q * m_stores.LayerEC[0], s[0]);
                Qs += salt;
                s[0] -= salt;
                // The water that runs off never entered the soil: it takes the salinity of the water
                // that reached the ground, no more than the top soil holds.
                const float runoffSalt = SaltTaken(runoff * day.ECground, s[0]);
                s[0] -= runoffSalt;
                day.RsStore += runoffSalt;
                m_stores.LayerEC[0] = SafeRatio(s[0], w[0]);
            }
        }
        if (w[0] > FC0) {
            const float d = DrainageRate(tau, sat, fc, w[0] / th[0]) * th[0];
            Q += d;
            w[0] -= d;
            day.notes.drainedFrom(0, d);
            if (m_frame.salinityOn) {
                const float salt = SaltTaken(d * le * m_stores.LayerEC[0], s[0]);
                Qs += salt;
                s[0] -= salt;
                m_stores.LayerEC[0] = SafeRatio(s[0], w[0]);
                m_stores.ECq = SafeRatio(Qs, Q);
            }
        }
        // At or below field capacity the store drains nothing; water that already passed
        // down stays passed.
    }
}

//! Store 1, the root zone below the top soil: takes what store 0 passed down less the roots'
//! transpiration, and passes down its excess and drainage; a store without soil hands its
//! crumbs on.
void WaterBalance::DrainRootZoneStore(float& Q, float& Qs)
{
    const float sat = m_copies.wbSoil.Saturation;
    const float fc = m_copies.wbSoil.FieldCapacity;
    const float tau = m_copies.wbSoil.Tau;
    auto& w = m_stores.wbLayerStore;
    auto& s = m_stores.wbLayerSalt;
    auto& th = m_stores.wbLayerThickness;
    if (th[1] > 0.0f) {
        const float SAT1 = LayerWater(th[1] / kMmPerMetre, sat);
        const float FC1 = LayerWater(th[1] / kMmPerMetre, fc);
        w[1] = w[1] + Q - day.Troot;
        GiveNoMoreThanHeld(1, {&day.Troot});
        day.notes.leftItsSalt(1, day.Troot);
        Q = 0.0f;
        m_stores.wbLayerWaterFraction[1] = w[1] / th[1];
        if (m_frame.salinityOn) {
            s[1] += Qs;
            m_stores.LayerEC[1] = SafeRatio(s[1], w[1]);
        }
        if (w[1] > SAT1) {
            Q = MaxOf(w[1] - SAT1, DrainageRate(tau, sat, fc, sat) * th[1]);
            w[1] -= Q;
        }
        if (w[1] > FC1)
            DrainAboveFieldCapacity(1, Q);
        day.notes.drainedFrom(1, Q);
        if (m_frame.salinityOn)
            LeachStore(1, Q, Qs);
    } else {
        // A store without soil keeps no water or salt: what rounding left in it goes to the store
        // below, or to the top soil, so that nothing is lost.
        HandOnCrumbs(1, th[2] > 0.0f ? 2 : 0);
    }
}

//! Store 2, between the roots and the water table: takes what store 1 passed down and passes
//! on to the saturated zone its excess and drainage; a store without soil hands its crumbs on.
void WaterBalance::DrainStoreBelowRoots(float& Q, float& Qs)
{
    const float sat = m_copies.wbSoil.Saturation;
    const float fc = m_copies.wbSoil.FieldCapacity;
    auto& w = m_stores.wbLayerStore;
    auto& s = m_stores.wbLayerSalt;
    auto& th = m_stores.wbLayerThickness;
    if (th[2] > 0.0f && m_crop.RootDepth < m_stores.wbLayerBottom[2]) {
        const float SAT2 = LayerWater(th[2] / kMmPerMetre, sat);
        const float FC2 = LayerWater(th[2] / kMmPerMetre, fc);
        w[2] += Q;
        Q = 0.0f;
        m_stores.wbLayerWaterFraction[2] = w[2] / th[2];
        if (m_frame.salinityOn) {
            s[2] += Qs;
            m_stores.LayerEC[2] = SafeRatio(s[2], w[2]);
        }
        if (w[2] > SAT2) {
            Q = w[2] - SAT2;
            w[2] = SAT2;
        }
        if (w[2] > FC2)
            DrainAboveFieldCapacity(2, Q);
        day.notes.drainedFrom(2, Q);
        if (m_frame.salinityOn)
            LeachStore(2, Q, Qs);
    } else {
        // As for store 1: its crumbs go to the root zone, or to the top soil.
        HandOnCrumbs(2, th[1] > 0.0f ? 1 : 0);
    }
}

//! The roots and the soil's evaporation take no more than store i held: the limits that kept them
//! within it (LimitTranspirationToStores) are a rounding off the store's own sum, which can end a
//! crumb below zero. That crumb is not taken: of the withdrawals in `takers`, in their order.
void WaterBalance::GiveNoMoreThanHeld(int i, std::initializer_list<float*> takers)
{
    float& w = m_stores.wbLayerStore[static_cast<size_t>(i)];
    if (!(w < 0.0f))
        return;
    for (float* taken : takers) {
        const float cut = MinOf(-w, *taken);
        *taken -= cut;
        w += cut;
        m_surface.wbActualET -= cut;
    }
    day.Tsoil = day.Ttop + day.Troot;
}

//! Drainage of store i above field capacity in the day, passed down with Q.
void WaterBalance::DrainAboveFieldCapacity(int i, float& Q)
{
    const EngineSoil& soil = m_copies.wbSoil;
    auto& w = m_stores.wbLayerStore;
    const float th = m_stores.wbLayerThickness[static_cast<size_t>(i)];
    const float d =
        DrainageRate(soil.Tau, soil.Saturation, soil.FieldCapacity, w[static_cast<size_t>(i)] / th) * th;
    Q += d;
    w[static_cast<size_t>(i)] -= d;
}

//! The salt that the water Q passing down out of store i leaches from it, at the soil's
//! leaching efficiency: it becomes Qs and the percolating water's EC.
void WaterBalance::LeachStore(int i, float Q, float& Qs)
{
    const auto k = static_cast<size_t>(i);
    m_stores.ECq = m_copies.wbSoil.LeachingEfficiency * m_stores.LayerEC[k];
    const float carried = m_stores.ECq * Q;
    Qs = SaltTaken(carried, m_stores.wbLayerSalt[k]);
    if (Qs != carried) // a store leached of all its salt passes no more on, nor less than none
        m_stores.ECq = SafeRatio(Qs, Q);
    m_stores.wbLayerSalt[k] -= Qs;
    m_stores.LayerEC[k] = SafeRatio(m_stores.wbLayerSalt[k], m_stores.wbLayerStore[k]);
}

void WaterBalance::UpdateSalinity()
{
    for (int i = 0; i < 5; ++i)
        SalinityOfStore(i);
}

void WaterBalance::UpdateEC()
{
    for (size_t k = 0; k < 5; ++k)
        m_stores.LayerEC[k] =
            m_stores.wbLayerStore[k] > 0.0f ? m_stores.wbLayerSalt[k] / m_stores.wbLayerStore[k] : 0.0f;
}

void WaterBalance::SalinityOfStore(int i)
{
    const auto k = static_cast<size_t>(i);
    const float salt = m_stores.wbLayerSalt[k];
    m_stores.LayerEC[k] = m_stores.wbLayerStore[k] > 0.0f ? salt / m_stores.wbLayerStore[k] : 0.0f;
    // The ECe is the salt of the store's soil in a saturated paste of it: its EC times its water
    // fraction over the paste's, which is its salt over its thickness times the paste. It needs no
    // water: a top soil that evaporation dried holds its salt all the same. A store without soil
    // has none of its own.
    m_stores.LayerECe[k] =
        HasSoil(i) ? salt / (m_stores.wbLayerThickness[k] * m_copies.wbSoil.SaturatedPaste) : 0.0f;
}

void WaterBalance::UpdateWaterFractions()
{
    const auto& th = m_stores.wbLayerThickness;
    m_stores.wbLayerWaterFraction[0] =
        th[0] == 0.0f ? m_copies.wbSoil.Saturation : m_stores.wbLayerStore[0] / th[0];
    m_stores.wbLayerWaterFraction[2] =
        th[2] == 0.0f ? m_copies.wbSoil.Saturation : m_stores.wbLayerStore[2] / th[2];
    m_stores.wbLayerWaterFraction[1] = th[1] > 0.0f && m_crop.RootDepth > m_stores.wbLayerBottom[0]
                                           ? m_stores.wbLayerStore[1] / th[1]
                                           : m_stores.wbLayerWaterFraction[2];
}

void WaterBalance::RootzoneWaterAndDeficit(float rootdepth, float wt, float& water, float& deficit) const
{
    if (rootdepth <= 0.0f) {
        water = 0.0f;
        deficit = 0.0f;
        return;
    }
    const float wtPlus = MaxOf(wt, 0.0f);
    water = m_stores.wbLayerStore[0] + m_stores.wbLayerStore[1];
    if (rootdepth > wtPlus)
        water += m_copies.wbSoil.Saturation * (rootdepth - wtPlus) * kMmPerMetre;
    deficit = LayerWater(rootdepth, m_copies.wbSoil.FieldCapacity) - water;
}

float WaterBalance::UnsaturatedWater() const
{
    return m_stores.wbLayerStore[0] + m_stores.wbLayerStore[1] + m_stores.wbLayerStore[2];
}

} // namespace fluvo::model::engine
