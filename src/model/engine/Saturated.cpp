// Saturated zone: drains and the outlet setting, seepage, tubewells, the water-table move with
// the water and salt that change stores where it crosses them, and the controlled-drainage
// excess-water sum.
#include "model/engine/EngineConstants.h"
#include "model/engine/WaterBalance.h"

namespace fluvo::model::engine {

int WaterBalance::SaturatedTop(float wt) const
{
    return m_copies.wbDrainage.Installed && wt < m_copies.drainLevel ? 3 : 4;
}

void WaterBalance::SaturatedZone()
{
    // the store at the top of the saturated zone, and the slot whose plan may close the drains
    day.satTop = SaturatedTop(m_surface.wbWaterTableDepth);
    int j = m_calendar.CropCount > 0 ? (m_calendar.CropIndex % m_calendar.CropCount) + 1 : 1;
    float q = DrainFlowOfDay(j);
    float s = 0.0f;
    float tw = 0.0f;
    SeepageAndTubewells(j, s, tw);
    LimitOutflowsToWaterHeld(q, tw, s);
    const float Ew = day.Ecap + day.F;
    const float Cap = day.Cap;
    float N = s + day.Q - Ew - Cap - q - tw;
    const bool moved = N != 0.0f;
    // The saturated zone as the day found it: the flows take their salt from it, at its salinity
    // before the salt of a pond that dried today joined it (LayerEC: the pond's evaporation
    // concentrated that salt, and it stays in the soil).
    day.startTop = day.satTop;
    for (size_t i = 3; i < 5; ++i) {
        day.startWater[i] = HasSoil(static_cast<int>(i)) ? m_stores.wbLayerStore[i] : 0.0f;
        day.startEC[i] = m_stores.LayerEC[i];
    }
    float wt0 = m_surface.WT0;
    int crossing = 0;
    const float overflowAbove = m_surface.wbSurfaceRunoff[2];
    if (moved)
        crossing = WaterTableMoves(N, wt0);
    // the overflow of water that rose from the saturated zone
    day.overflowFromBelow = m_surface.wbSurfaceRunoff[2] - overflowAbove;
    SetLayerThickness(m_surface.wbWaterTableDepth, m_crop.RootDepth, kTopSoilDepth,
                      m_stores.wbLayerThickness.data(), m_stores.wbLayerBottom.data());
    RefreshStoreDepths();
    SaturatedTopWithSoil();
    SaltOfSaturatedFlows(q, s, tw, Ew + Cap);
    if (moved && std::abs(m_surface.wbWaterTableDepth - wt0) > 0.0f)
        StoresCrossedByWaterTable(crossing, wt0);
    CapillarySaltRises(Ew + Cap);
    SaltOfRisenWater();
    if (m_frame.salinityOn)
        m_stores.DrainWaterEC = q != 0.0f ? day.Qd / q : 0.0f;
    m_surface.wbDrainFlow = q;
    m_surface.wbTubewellFlow = tw;
    day.s = s;
    day.Ew = Ew;
}

int WaterBalance::PlantingDayOfSlot(int slot) const
{
    return slot >= 0 && slot <= 4 ? m_calendar.CropPlantingDays[slot] : 0;
}

//! Head and drain flow of the day: the outlet setting of the controlled-drainage variant, or
//! the plan of slot j, closes or opens the drains. A flowing drain sets j to slot 1.
float WaterBalance::DrainFlowOfDay(int& j)
{
    const float wt = m_surface.wbWaterTableDepth;
    float q = 0.0f;
    if (m_copies.wbDrainage.Installed) {
        float H = 0.0f;
        if (m_frame.cdVersion) {
            const std::string setting = m_context.cdData->GetWeirSetting(m_frame.RunDate);
            if (!setting.empty())
                m_surface.WeirSetting = setting;
            if (m_surface.WeirSetting == "OPEN")
                H = m_copies.drainLevel - wt;
            else if (m_surface.WeirSetting == "CLOSED")
                H = 0.0f;
            else // the water above the crest; a crest below the drains lets them run freely
                H = MaxOf(MinOf(NumberOfText(m_surface.WeirSetting), m_copies.drainLevel) - wt, 0.0f);
        } else {
            H = InControlledDrainagePeriod(j, m_frame.RunDate, PlantingDayOfSlot(j))
                    ? 0.0f
                    : m_copies.drainLevel - wt;
        }
        if (H > m_copies.drainRadius) {
            q = DrainFlow(m_copies.wbSoil.K, H, m_copies.drainRadius, m_copies.flowExponent,
                          m_copies.halfSpacing, m_copies.wbSoil.Saturation, m_copies.wbSoil.FieldCapacity);
            j = 1;
        }
    }
    return q;
}

//! Seepage s and tubewell flow tw of the day.
void WaterBalance::SeepageAndTubewells(int j, float& s, float& tw)
{
    if (m_frame.cdVersion) {
        s = NumberOfText(m_context.cdData->GetLateralSeepage(m_frame.RunDate));
        m_copies.seepageRate = s;
        m_copies.tubewellsRate = 0.0f;
    } else {
        s = m_copies.seepageRate;
        if (m_copies.tubewellsRate != 0.0f &&
            !InControlledDrainagePeriod(j, m_frame.RunDate, PlantingDayOfSlot(j)))
            tw = MinOf(m_copies.tubewellsRate, (m_copies.wbSoil.Saturation - m_copies.wbSoil.FieldCapacity) *
                                                   m_stores.wbLayerStore[4]);
    }
}

//! The saturated zone gives no more than the pond and its drainable water above the
//! impermeable layer hold, with the day's inflows: what evaporation and capillary rise took
//! comes first, then the drains (q), the tubewells (tw) and a lateral outflow (the variant's
//! negative seepage s) in turn take what is left, so that no outflow draws the water table below
//! the layer.
void WaterBalance::LimitOutflowsToWaterHeld(float& q, float& tw, float& s)
{
    const float wt = m_surface.wbWaterTableDepth;
    float left = PondDepth(wt) +
                 (m_copies.wbDrainage.DepthToImpermeable - MaxOf(wt, 0.0f)) *
                     (m_copies.wbSoil.Saturation - m_copies.wbSoil.FieldCapacity) * kMmPerMetre +
                 day.Q + MaxOf(s, 0.0f) - day.Ecap - day.F - day.Cap;
    if (left < 0.0f) {
        // Evaporation and capillary rise were limited by a pond that has since overflowed: they
        // take what there is (capillary rise, then evaporation from the water table, then that
        // of a pond that dried up), and the crop goes short of the rest.
        for (float* flow : {&day.Cap, &day.Ecap, &day.F}) {
            const float cut = MinOf(-left, *flow);
            *flow -= cut;
            m_surface.wbActualET -= cut;
            left += cut;
        }
    }
    q = MinOf(q, MaxOf(left, 0.0f));
    left -= q;
    tw = MinOf(tw, MaxOf(left, 0.0f));
    left -= tw;
    if (s < 0.0f)
        s = MaxOf(s, -MaxOf(left, 0.0f));
}

//! What a pond holds above the crop's largest pond overflows.
void WaterBalance::OverflowPond()
{
    float& wt = m_surface.wbWaterTableDepth;
    const float p = PondDepth(wt);
    if (p > m_copies.wbCrop.MaxPond) {
        m_surface.wbSurfaceRunoff[2] += p - m_copies.wbCrop.MaxPond;
        wt = -m_copies.wbCrop.MaxPond / kMmPerMetre;
    }
}

//! The top of the saturated zone holds soil: a water table that rose from drains on the
//! impermeable layer, where neither saturated store has soil, leaves the groundwater store none, and
//! what the day's move put in it (the zone's water, which the stores above then fill) goes on to
//! the store above the drains, which is now the top. Every flow into or out of the saturated zone
//! after the move then goes by a store with soil, at its salinity: a store without soil, holding a
//! rounding of water, has no salinity to give.
void WaterBalance::SaturatedTopWithSoil()
{
    const int k = day.satTop;
    const int other = k == 3 ? 4 : 3;
    if (HasSoil(k) || !HasSoil(other))
        return;
    HandOnCrumbs(k, other);
    day.satTop = other;
}

//! The pond is one well-mixed body of water: what left it downward since it held `before` [mm]
//! takes its share of the pond's salt, at the pond's salinity; a pond of no water gives all its
//! salt. The salt goes to `to`: the store at the top of the saturated zone, or the day's salt that
//! joins it with the water from above once the drains have taken the zone's water.
void WaterBalance::PondSaltSinks(float before, float& to)
{
    if (!m_frame.salinityOn)
        return;
    float& salt = m_surface.wbPondSalt;
    const float left = PondDepth(m_surface.wbWaterTableDepth);
    const float sinks = left > 0.0f && before > left ? salt * (1.0f - left / before) : 0.0f;
    Transfer(to, salt, left > 0.0f ? sinks : salt, 1.0f);
}

//! The water table moves with the net inflow N of the saturated zone, from wt0 (the water-table
//! depth at the start of the day, moved along as stores give up or take soil); returns how the
//! move crosses the stores.
int WaterBalance::WaterTableMoves(float N, float& wt0)
{
    auto& w = m_stores.wbLayerStore;
    float& wt = m_surface.wbWaterTableDepth;
    const int k = day.satTop;
    bool done = false;
    if (wt < 0.0f) {
        if (wt - N / kMmPerMetre > 0.0f) {
            // The pond is used up from below; its salt joins the saturated zone.
            const float pond = PondDepth(wt);
            N = N - wt * kMmPerMetre;
            wt = 0.0f;
            day.pondWaterDown = pond;
            PondSaltSinks(pond, day.pondSaltDown);
        } else {
            // The pond sinks by the zone's net outflow (or rises by its inflow): the water that
            // leaves it downward takes its share of the pond's salt.
            const float pond = PondDepth(wt);
            wt = wt - N / kMmPerMetre;
            if (N < 0.0f) {
                day.pondWaterDown = -N;
                PondSaltSinks(pond, day.pondSaltDown);
            } else {
                day.risenToPond = N;
            }
            OverflowPond();
            done = true;
        }
    }
    if (!done) {
        m_crop.SatDeficit = LayerWater(wt, m_copies.wbSoil.Saturation) - UnsaturatedWater();
        if (N > m_crop.SatDeficit) {
            SaturatedZoneFillsUp(N, wt0);
        } else {
            wt = MoveWaterTable(N, wt, m_copies.wbSoil.Saturation, m_copies.wbSoil.FieldCapacity,
                                m_stores.wbLayerThickness.data(), w.data());
            if (k == 3 && wt > m_copies.drainLevel)
                StoreAboveDrainsEmpties(N, wt0);
            else if (m_copies.wbDrainage.Installed && wt0 >= m_copies.drainLevel && wt < m_copies.drainLevel)
                StoreBelowDrainsRises(N, wt0);
            w[day.satTop] += N;
        }
    }
    // how the move crosses the stores
    if (wt > wt0)
        return WaterTableCrossingCase(m_crop.RootDepth, wt, wt - wt0);
    return WaterTableCrossingCase(m_crop.RootDepth, wt0, wt0 - wt);
}

//! The zone fills up with the net inflow N and the water ponds. A water table that rose from the
//! drains or below them first fills the soil below the drains, as a rise over the drain level does
//! (StoreBelowDrainsRises): the soil above the drains is then the top of the saturated zone, and
//! holds the water of the stores the water table rose through, with their salt.
void WaterBalance::SaturatedZoneFillsUp(float N, float& wt0)
{
    auto& w = m_stores.wbLayerStore;
    if (day.satTop == 4 && m_copies.wbDrainage.Installed) {
        StoreBelowDrainsRises(N, wt0);
        m_crop.SatDeficit = LayerWater(m_copies.drainLevel, m_copies.wbSoil.Saturation) - UnsaturatedWater();
    }
    m_surface.wbWaterTableDepth = -(N - m_crop.SatDeficit) / kMmPerMetre;
    day.risenToPond = N - m_crop.SatDeficit;
    w[static_cast<size_t>(day.satTop)] += m_crop.SatDeficit;
    m_crop.SatDeficit = 0.0f;
    OverflowPond();
}

//! Falling below the drains: store 3 gives up its soil slice by slice. The slices start at the
//! surface when the day began ponded (the pond went into N above), and the top soil takes its
//! own slice.
void WaterBalance::StoreAboveDrainsEmpties(float& N, float& wt0)
{
    auto& w = m_stores.wbLayerStore;
    auto& salt = m_stores.wbLayerSalt;
    auto& th = m_stores.wbLayerThickness;
    const float sat = m_copies.wbSoil.Saturation;
    const float fc = m_copies.wbSoil.FieldCapacity;
    wt0 = MaxOf(wt0, 0.0f);
    for (int guard = 0; wt0 < m_copies.drainLevel && guard < 4; ++guard) {
        int i = 2;
        float x = m_copies.drainLevel;
        if (wt0 < m_stores.wbLayerBottom[0]) {
            i = 0;
            x = MinOf(m_copies.drainLevel, m_stores.wbLayerBottom[0]);
        } else if (m_crop.RootDepth > wt0) {
            i = 1;
            x = MinOf(m_copies.drainLevel, m_crop.RootDepth);
        }
        const float dz = (x - wt0) * kMmPerMetre;
        if (!(dz > 0.0f))
            break;
        const float ec3 = SafeRatio(salt[3], w[3]);
        // The store's water is a rounding off its soil's (the water table drifts from its store by
        // a crumb): the last slice keeps no more than is left, so that no water moves without salt.
        const float drained = MinOf((sat - fc) * dz, MaxOf(w[3], 0.0f));
        const float kept = MinOf(fc * dz, MaxOf(w[3] - drained, 0.0f));
        if (m_frame.salinityOn) {
            // The salt goes with the water it is dissolved in.
            MoveSalt(salt[i], salt[3], kept * ec3);
            MoveSalt(salt[4], salt[3], drained * ec3);
        }
        Transfer(w[i], w[3], kept, 1.0f);
        Transfer(N, w[3], drained, 1.0f);
        day.keptAbove += kept;
        th[i] += dz;
        wt0 = x;
    }
    // What rounding leaves in the emptied store joins store 4, so that store 3
    // holds neither a crumb of water nor of salt (nor less than none).
    HandOnCrumbs(3, 4);
    day.satTop = 4;
    day.topEmptied = true;
    th[3] = 0.0f;
}

//! Rising above the drains: the saturated soil below the drain level joins store 4, store 2's
//! slice first, then store 1's once store 2 has given all its soil (the depth reached by store
//! 2's slice can round a hair above the roots).
void WaterBalance::StoreBelowDrainsRises(float& N, float& wt0)
{
    auto& w = m_stores.wbLayerStore;
    auto& salt = m_stores.wbLayerSalt;
    auto& th = m_stores.wbLayerThickness;
    for (int guard = 0; wt0 > m_copies.drainLevel && guard < 4; ++guard) {
        const int i = m_crop.RootDepth < wt0 && th[2] > 0.0f ? 2 : 1;
        const float dz = MinOf(th[i], (wt0 - m_copies.drainLevel) * kMmPerMetre);
        if (!(dz > 0.0f))
            break;
        const float frac = m_stores.wbLayerWaterFraction[i];
        const float taken = MinOf(frac * dz, MaxOf(w[i], 0.0f)); // no more than the store holds
        if (m_frame.salinityOn) {
            // The salt of a store with no water goes with its soil's share.
            day.notes.passedDown(SafeRatio(salt[i], w[i]));
            if (w[i] > 0.0f)
                MoveSalt(salt[4], salt[i], taken * (salt[i] / w[i]));
            else
                MoveSalt(salt[4], salt[i], salt[i] * dz / th[i]);
        }
        Transfer(w[4], w[i], taken, 1.0f);
        const float fromN = m_copies.wbSoil.Saturation * dz - taken;
        Transfer(w[4], N, fromN, 1.0f);
        day.belowDrainsFromN += fromN;
        th[i] -= dz;
        wt0 -= dz / kMmPerMetre;
    }
    day.satTop = 3;
}

//! Salt of the flows of the saturated zone: drain flow q, seepage s, tubewell flow tw, the capillary
//! rise F, and the water that comes from above (percolation, the pond's) or from the side (seepage
//! in). The outflows draw on the water of the store at the top of the zone as the day found it, at
//! its salinity then: the moves of the day take the water out first (with the net inflow) and the
//! salt after, and in between a store is saltier than any water in it. Where that store held less
//! than they take (it had no soil, or emptied below the drains, where its water at field capacity
//! stays), they take the day's inflow on its way, then the groundwater below. The inflow replaces
//! what they drew, and the rest goes where the net inflow went: into the soil below the drains
//! that the water table rose over, and into the top of the zone, where the water that rises from
//! it into the pond takes its share (SaltOfRisenWater). Each store's salt so follows its water.
void WaterBalance::SaltOfSaturatedFlows(float q, float s, float tw, float F)
{
    day.Qd = 0.0f;
    day.Ss = 0.0f;
    day.St = 0.0f;
    day.RsOverflowStore = 0.0f;
    day.risingSalt = 0.0f;
    if (!m_frame.salinityOn)
        return;
    SaturatedInflow in = InflowOfSaturatedZone(s);
    const float fromTop = SaltOfOutflows(q, s, tw, F, in);
    PlaceInflow(in, fromTop);
    if (day.pondWaterDown > 0.0f)
        day.notes.leftItsSalt(day.satTop, PondConcentrated());
    UpdateEC();
}

WaterBalance::SaturatedInflow WaterBalance::InflowOfSaturatedZone(float s)
{
    const float ECirr = m_copies.wbIrrigationRules.WaterSalinity;
    const float seepageIn = MaxOf(s, 0.0f);
    SaturatedInflow in;
    in.water = day.Q + seepageIn + day.pondWaterDown;
    in.salt = m_stores.ECq * day.Q + ECirr * seepageIn + day.pondSaltDown;
    in.ec = SafeRatio(in.salt, in.water);
    day.Ss = ECirr * seepageIn;
    if (day.pondWaterDown > 0.0f)
        day.notes.passedDown(day.pondSaltDown / day.pondWaterDown);
    if (day.Q > 0.0f)
        day.notes.passedDown(m_stores.ECq);
    day.pondSaltDown = 0.0f;
    return in;
}

float WaterBalance::SaltOfOutflows(float q, float s, float tw, float F, SaturatedInflow& in)
{
    auto& salt = m_stores.wbLayerSalt;
    const auto k0 = static_cast<size_t>(day.startTop);
    const auto& ec0 = day.startEC;
    // What the outflows draw on, in turn, and the salinity of the water they take.
    const float out = q + tw + MaxOf(-s, 0.0f) + F;
    const float held = day.topEmptied ? MaxOf(day.startWater[3] - day.keptAbove, 0.0f) : day.startWater[k0];
    const float fromTop = MinOf(out, held);
    const float fromIn = MinOf(out - fromTop, in.water);
    const float fromBelow = MaxOf(out - fromTop - fromIn, 0.0f);
    GroundwaterDraw draw;
    draw.ec = out > 0.0f ? (fromTop * ec0[k0] + fromIn * in.ec + fromBelow * ec0[4]) / out : ec0[k0];
    // Where the top's water is now: store 3, or store 4 that store 3 passed its water to, emptied
    // below the drains or left without soil a hair above them (SaturatedTopWithSoil). The outflows
    // take their salt where their water is, not from a store 3 that holds none.
    draw.top = k0 == 3 ? static_cast<size_t>(day.satTop) : 4;
    draw.through4 = draw.top == 3 && HasSoil(4);
    draw.groundwater = day.startWater[4];
    // The inflow the outflows took on its way passes through the top.
    const float drawnIn = MinOf(fromIn * in.ec, in.salt);
    in.salt -= drawnIn;
    salt[draw.top] += drawnIn;
    if (q > 0.0f) {
        const float f = draw.through4
                            ? FlowFractionBelowDrains(m_copies.drainLevel - m_surface.wbWaterTableDepth,
                                                      m_copies.equivalentDepth)
                            : 0.0f;
        MoveSalt(day.Qd, salt[draw.top], (1.0f - f) * q * draw.ec);
        day.Qd += SaltFromGroundwater(draw, f * q);
    }
    if (tw > 0.0f)
        day.St = SaltFromGroundwater(draw, tw);
    if (s < 0.0f)
        day.Ss = -SaltFromGroundwater(draw, -s);
    if (F > 0.0f)
        MoveSalt(day.risingSalt, salt[draw.top], F * draw.ec);
    return fromTop;
}

//! Outflows from the groundwater below the drains draw on it, and the top refills it at the
//! salinity of the water the top gives: drains (the share f of their flow that passes below the
//! drain level), tubewells, and a lateral outflow where the groundwater store holds soil. They take
//! the groundwater as the day found it, and what passes beyond it, the top's water.
float WaterBalance::SaltFromGroundwater(GroundwaterDraw& draw, float water)
{
    auto& salt = m_stores.wbLayerSalt;
    float carried = water * draw.ec;
    if (draw.through4) {
        MoveSalt(salt[4], salt[3], water * draw.ec);
        const float own = MinOf(water, draw.groundwater);
        draw.groundwater -= own;
        carried = own * day.startEC[4] + (water - own) * draw.ec;
    }
    const size_t from = draw.through4 ? 4 : draw.top;
    const float taken = SaltTaken(carried, salt[from]);
    salt[from] -= taken;
    return taken;
}

//! The rest of the inflow goes where the net inflow went: the soil below the drains that the water
//! table rose over takes its share, and the top of the zone the rest.
void WaterBalance::PlaceInflow(SaturatedInflow& in, float fromTop)
{
    auto& salt = m_stores.wbLayerSalt;
    if (day.startTop == 4 && day.satTop == 3) {
        const float carried = MinOf(MaxOf(fromTop + day.belowDrainsFromN, 0.0f) * in.ec, in.salt);
        salt[4] += carried;
        in.salt -= carried;
    }
    salt[static_cast<size_t>(day.satTop)] += in.salt;
    in.salt = 0.0f;
}

//! The water that rose from the saturated zone into the pond, and over its brim, is the water of
//! the store at the top of the zone, well mixed with the day's inflow and the soil water the water
//! table lifted: it takes that store's salinity, of all the water it held, the risen water with it.
void WaterBalance::SaltOfRisenWater()
{
    if (!m_frame.salinityOn || !(day.risenToPond > 0.0f))
        return;
    const auto k = static_cast<size_t>(day.satTop);
    auto& salt = m_stores.wbLayerSalt;
    const float ec = SafeRatio(salt[k], MaxOf(m_stores.wbLayerStore[k], 0.0f) + day.risenToPond);
    const float overflow = MinOf(day.overflowFromBelow, day.risenToPond);
    MoveSalt(day.RsOverflowStore, salt[k], overflow * ec);
    if (PondDepth(m_surface.wbWaterTableDepth) > 0.0f)
        MoveSalt(m_surface.wbPondSalt, salt[k], (day.risenToPond - overflow) * ec);
    SalinityOfStore(day.satTop);
}

//! Water and salt where the water table crossed the stores (crossing case from wt0 to the
//! water table's new depth).
void WaterBalance::StoresCrossedByWaterTable(int crossing, float wt0)
{
    auto& w = m_stores.wbLayerStore;
    auto& salt = m_stores.wbLayerSalt;
    const int k = day.satTop;
    const float wt = m_surface.wbWaterTableDepth;
    const bool falling = wt > wt0;
    const std::array<float, 3> slices = CrossingSlices(crossing, falling, m_crop.RootDepth, wt0, wt);
    for (int n = 0; n < 3; ++n) {
        const int i = 2 - n;
        const float slice = slices[static_cast<size_t>(n)];
        if (!(slice > 0.0f))
            continue;
        // No more water than the store that gives it holds: where the move empties it, its water
        // is a rounding off its soil's (the water table drifts from its store by a crumb), and water
        // given beyond it would come without its salt.
        if (falling) {
            // The soil the water table left keeps its water at field capacity, with its salt.
            const float m = MinOf(m_copies.wbSoil.FieldCapacity * slice * kMmPerMetre, MaxOf(w[k], 0.0f));
            if (m_frame.salinityOn)
                MoveSalt(salt[i], salt[k], m * m_stores.LayerEC[k]);
            Transfer(w[i], w[k], m, 1.0f);
        } else {
            const float m = MinOf(m_stores.wbLayerWaterFraction[i] * slice * kMmPerMetre, MaxOf(w[i], 0.0f));
            if (m_frame.salinityOn) {
                day.notes.passedDown(m_stores.LayerEC[i]);
                if (w[i] > 0.0f) {
                    MoveSalt(salt[k], salt[i], m * m_stores.LayerEC[i]);
                } else {
                    // A store with no water still holds its salt: the share of its soil takes it.
                    const float before = m_stores.wbLayerThickness[i] + slice * kMmPerMetre;
                    MoveSalt(salt[k], salt[i], salt[i] * slice * kMmPerMetre / before);
                }
            }
            Transfer(w[k], w[i], m, 1.0f);
            // A store whose last soil the water table took gives up what rounding left of its
            // water and salt with it: nothing stays behind above the water table.
            if (!HasSoil(i))
                HandOnCrumbs(i, k);
        }
    }
}

//! The salt that the capillary flow F took from the saturated zone rises with it through the
//! unsaturated stores, each taking on the store's salinity as it passes, and stays in the uppermost
//! (or in the top of the saturated zone when the water table is at the surface): the water goes to
//! the roots and the air.
void WaterBalance::CapillarySaltRises(float F)
{
    auto& w = m_stores.wbLayerStore;
    auto& salt = m_stores.wbLayerSalt;
    if (!m_frame.salinityOn)
        return;
    UpdateEC();
    if (F > 0.0f) {
        float carried = day.risingSalt;
        day.risingSalt = 0.0f;
        int last = day.satTop;
        for (int i = 2; i >= 0; --i) {
            const auto k = static_cast<size_t>(i);
            if (!(m_stores.wbLayerThickness[k] > 0.0f))
                continue;
            salt[k] += carried;
            carried = SaltTaken(F * SafeRatio(salt[k], w[k] + F), salt[k]);
            salt[k] -= carried;
            last = i;
        }
        salt[static_cast<size_t>(last)] += carried;
        day.notes.leftItsSalt(last, F);
    }
    UpdateEC();
}

void WaterBalance::ExcessWaterSum()
{
    if (!m_frame.cdVersion || !m_copies.wbCrop.ReduceETExcessWater)
        return;
    if (m_context.cdData != nullptr)
        m_context.cdData->setPbSEW30(true);
    if (m_calendar.SEW30Sum >= 0.0f && m_surface.wbWaterTableDepth < kExcessWaterDepth)
        m_calendar.SEW30Sum += kExcessWaterDepthCm - kCmPerMetre * m_surface.wbWaterTableDepth;
    m_crop.Ksw2 = Ksw2FromSum(m_calendar.SEW30Sum);
}

} // namespace fluvo::model::engine
