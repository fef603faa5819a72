#pragma once
// The engine's constants, each named once. An internal header of the engine: the process
// sources and the water balance include it; nothing outside the engine does. All are float,
// like the day values they meet, so that naming one changes no operation's type.

namespace fluvo::model::engine {

//! Millimetres in a metre: depths are kept in metres, water and store thicknesses in millimetres.
inline constexpr float kMmPerMetre = 1000.0f;

//! Depth of the top soil (store 0) [m]: the layer that evaporates and that the soil's
//! evaporation sums are kept for.
inline constexpr float kTopSoilDepth = 0.15f;

//! A hundred: a percentage to a fraction.
inline constexpr float kPercent = 100.0f;

//! The initial water-table depth [m] that a run setting "at the drain depth" stands for when the
//! scenario has no drains; the set-up refuses it.
inline constexpr float kWaterTableAtMissingDrains = 9999.0f;

//! The water-table depth [m] of a run without drainage: far below any soil profile, so that no
//! process sees a water table.
inline constexpr float kNoDrainageWaterTableDepth = 1000.0f;

//! The supply's maximum flow rate when the plan sets no limit [mm/day].
inline constexpr float kNoMaxFlowRate = -99.0f;

//! Upward flux [mm/day] from a water table within the upper half of the root zone: unlimited.
inline constexpr float kUnlimitedCapillaryRise = 1000.0f;

//! The sum of excess water of the controlled-drainage variant counts the water table above this
//! depth [m] and [cm], day by day in centimetres.
inline constexpr float kExcessWaterDepth = 0.3f;
inline constexpr float kExcessWaterDepthCm = 30.0f;
//! Centimetres in a metre.
inline constexpr float kCmPerMetre = 100.0f;

// ---- The model's own limits ----

//! Water fractions of a soil that differ when stored to the thousandth differ by at least half a
//! thousandth: the set-up refuses retentions closer than this.
inline constexpr float kStoredRetentionStep = 0.0005f;

//! The significant digits that a record's single-precision number keeps.
inline constexpr int kStoredDigits = 7;

//! The root depth at the start of a run may differ from the crop's by this much [m].
inline constexpr float kRootDepthAgreement = 0.01f;

//! The mulch store holds at most this much water per unit area of mulch [mm], and evaporates
//! nothing below kMulchDry [mm].
inline constexpr float kMulchStoreLimit = 2.0f;
inline constexpr float kMulchDry = 0.001f;

//! Without salinity, a store with less water than this shows no ECe [mm]; with it, every store
//! whose saturated paste would hold this much water is a soil sample and shows the ECe of its salt
//! (a thinner sliver shows the soil that holds its depth).
inline constexpr float kLeastWaterForECe = 1.0f;
//! A store this thick is a soil sample whatever its paste [mm]: a paste that holds a thousandth of
//! its volume in water would leave no store of less than a metre one.
inline constexpr float kSampleThickness = 10.0f;

//! The EC of a saturated salt solution [dS/m], about that of sodium chloride at 25 °C (calcium and
//! magnesium chlorides peak lower, near 180 and 135): no soil water holds more salt. Past it the salt
//! lies precipitated in the soil, under a brine that holds this much. A store that transpiration
//! dries to a film of water keeps its salt, and the ratio of the two is no EC of any water: the
//! day's results show a store's water, and the drain water, no saltier than this, and a store that
//! holds salt but no water at this salinity (its last water was such a brine).
inline constexpr float kSaturatedBrineEC = 250.0f;

//! The groundwater store may differ from the saturated soil below the drains by this much [mm].
inline constexpr float kGroundwaterGap = 1.0f;

//! The error the water balance may pile up over a run [mm].
inline constexpr float kCumulativeWaterError = 10.0f;

//! A store with soil holding less water than minus this is out of its range [mm].
inline constexpr float kWaterBelowZeroLimit = 0.1f;

// ---- Rounding allowances: what single-precision flows leave behind ----
// The stores and the day's flows are single precision. Where a flow empties a store, or the
// water table moves by a rounding, a crumb of water or salt is left: in a store that holds no
// soil, or below zero. The checks allow for these crumbs by the amounts below, and every crumb
// goes to a store with soil that can take it (WaterBalance::HandOnTheDaysCrumbs), so that the
// profile keeps every drop and every grain.

//! A store this thin or thinner holds no soil [mm]: the water table's single-precision move leaves
//! slivers a rounding thick.
inline constexpr float kNoSoilThickness = 0.01f;

//! A store thicker than this has its water fraction and salt checked [mm]: a thinner sliver's
//! water fraction is rounding alone.
inline constexpr float kCheckedThickness = 0.001f;

//! The least amount of water [mm] or salt [dS/m x mm] that the checks tell from nothing.
inline constexpr float kCrumb = 0.001f;

//! The least error that the water balance allows [mm].
inline constexpr float kWaterBalanceAllowance = 0.01f;

//! The last resort of the range check: a store without soil holding less water than this [mm],
//! which no store could take at the day's end (HandOnTheDaysCrumbs), is emptied; more is out of
//! its range.
inline constexpr float kLastCrumbWithoutSoil = 0.01f;

//! The share of the salt that the salt balance allows.
inline constexpr float kSaltBalanceShare = 0.001f;

//! Roundings that a day piles up, in units of a float's epsilon times the amount they are of: a
//! balance sums a dozen terms that each passed through the stores, a store's content only a few.
inline constexpr float kBalanceRoundings = 16.0f;
inline constexpr float kStoreRoundings = 4.0f;

//! The water table drifts from where its store puts it by a rounding a day; it is set back once
//! the drift reaches this much water [mm], or kThinStoreDriftShare of a thin store's water, and
//! while it is less deep than kDriftDepth [m] (a larger gap is no drift). So much water is also
//! the crumb that a store left without soil may hold, besides the balance's rounding.
inline constexpr float kWaterTableDrift = 0.1f;
inline constexpr float kThinStoreDriftShare = 0.01f;
inline constexpr float kDriftDepth = 0.001f;

} // namespace fluvo::model::engine
