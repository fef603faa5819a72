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

} // namespace fluvo::model::engine
