// Irrigation decisions: the engine's copy of a crop's plan, pre-irrigation, the day's timing
// and amount rules with the rainfall and flow limits, the memory of the last irrigation, and
// the controlled-drainage variant's leaching rules and drain-closing periods.
#include "model/engine/EngineConstants.h"
#include "model/engine/WaterBalance.h"

#include "model/CropCalendar.h"
#include "platform/core/DateSerial.h"
#include "platform/core/Rounding.h"

#include <cmath>

namespace fluvo::model::engine {

namespace pf = fluvo::platform;

namespace {
// Formats a salinity with two decimals and its unit for the text of the target-salinity question.
std::string Format2(float v)
{
    return FixedText(static_cast<double>(v), 2) + " dS/m";
}
} // namespace

// Fills the day-to-day rules from crop `slot`, counted from 1 (element slot - 1 of the scenario's
// crops). It loads either the grid or the period plan, then the rainfall, interception and
// flow-rate limits that IrrigationDecision and LimitToSupplyFlowRate read.
void WaterBalance::read_irrigation_data(int slot)
{
    const EngineCrop& crop = m_scenario->crops[slot - 1];
    const EnginePlan& p = crop.IrrigationPlan;
    IrrigationRules& r = m_copies.wbIrrigationRules;
    if (p.GridActive)
        LoadIrrigationGrid(crop);
    else
        LoadIrrigationPeriods(p);
    // With rainfall off, amount 0 skips the rain check in IrrigationDecision and 0 days makes
    // RainfallMemory return at once; negative days count as 0.
    r.RainfallAmount = p.Rainfall ? p.RainfallAmount : 0;
    r.RainfallDays = p.Rainfall ? std::max(p.RainfallDays, 0) : 0;
    // RainfallMemory reads elements 0..days-1 and writes 1..days, so it needs days + 1 elements;
    // for example, 3 days needs 4. The buffer only grows here.
    if (r.RainfallBuffer.size() < static_cast<size_t>(r.RainfallDays) + 1)
        r.RainfallBuffer.resize(static_cast<size_t>(r.RainfallDays) + 1, 0.0f);
    r.Interception = p.Interception;
    // LimitToSupplyFlowRate acts only on a value above 0.
    r.MaxFlowRateValue = p.LimitMaxFlowRate ? p.MaxFlowRateValue : kNoMaxFlowRate;
    // In the controlled-drainage variant, IrrigationSalinityOfDay sets WaterSalinity day by day
    // instead.
    if (!m_frame.cdVersion)
        r.WaterSalinity = p.WaterSalinity;
}

//! A grid plan: the amount of each day after planting.
void WaterBalance::LoadIrrigationGrid(const EngineCrop& crop)
{
    IrrigationRules& r = m_copies.wbIrrigationRules;
    // -1 tells IrrigationDecision to read GridAmounts by days after planting instead of the period
    // lists.
    r.NumberOfPeriods = -1;
    // One element per day up to HarvestDuration, all 0, so a day with no application irrigates
    // nothing; a negative duration still gives one element.
    r.GridAmounts.assign(static_cast<size_t>(std::max(crop.HarvestDuration, 0)) + 1, 0);
    for (const EngineApplication& a : crop.IrrigationPlan.Applications) {
        // Days outside the season have no element; the plan editors keep them inside.
        const int index = a.Day - 1;
        if (index >= 0 && index < static_cast<int>(r.GridAmounts.size()))
            r.GridAmounts[static_cast<size_t>(index)] = a.Amount;
    }
}

//! A plan of periods: each period's end, timing rule and amount rule with their values. An
//! invalid rule stops the day after the unsaturated zone.
void WaterBalance::LoadIrrigationPeriods(const EnginePlan& p)
{
    IrrigationRules& r = m_copies.wbIrrigationRules;
    const int n = static_cast<int>(p.Periods.size());
    // Element 0 of each list stays 0. FindCurrentPeriod reads PeriodEndDays[0] as the start of
    // period 1, and CurrentPeriod 0 finds timing rule 0 there, which never irrigates.
    r.NumberOfPeriods = n;
    r.PeriodEndDays.assign(n + 1, 0);
    r.TimingRules.assign(n + 1, 0);
    r.TimingValues.assign(n + 1, 0);
    r.AmountRules.assign(n + 1, 0);
    r.AmountValues.assign(n + 1, 0);
    for (int k = 1; k <= n; ++k) {
        const EnginePeriod& period = p.Periods[k - 1];
        // ScheduleType holds the timing rule in its tens and the amount rule in its units; for
        // example, 31 gives timing rule 3 and amount rule 1, and 0 gives rules 0 and 0.
        const int c = period.ScheduleType == 50 ? 0 : period.ScheduleType; // 50: no irrigation
        r.PeriodEndDays[k] = period.PeriodEndDay;
        r.TimingRules[k] = c / 10;
        switch (r.TimingRules[k]) {
        case 0:
            r.TimingValues[k] = 0;
            break;
        case 1:
        case 3:
        case 4:
        case 6:
        case 7:
            r.TimingValues[k] = period.TimingValue;
            break;
        // Any other tens digit only sets m_pendingStop; the loop goes on, and the value keeps its
        // 0.
        default:
            m_pendingStop = StopReason::InvalidIrrigationRule;
            break;
        }
        r.AmountRules[k] = c % 10;
        switch (r.AmountRules[k]) {
        case 0:
            r.AmountValues[k] = 0;
            break;
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
            r.AmountValues[k] = period.AmountValue;
            break;
        // Any other units digit, such as 4, 5, 8 or 9, only sets m_pendingStop.
        default:
            m_pendingStop = StopReason::InvalidIrrigationRule;
            break;
        }
    }
}

// Copies the controlled-drainage period (flag, start offset, duration) and the pre-irrigation
// rule, day and amount of slots 1..count, each under its slot number. InControlledDrainagePeriod
// and ComputePreIrrigation read them by that number.
void WaterBalance::LoadCropIrrigationSettings(int count)
{
    for (int s = 1; s <= count; ++s) {
        const EnginePlan& p = m_scenario->crops[s - 1].IrrigationPlan;
        m_copies.wbCDPeriods[s] = {p.ControlledDrainage ? 1 : 0, p.CDStartDate, p.CDDuration};
        m_copies.wbIrrigationRules.PIRule[s] = p.PIRule;
        m_copies.wbIrrigationRules.PreIrrigationDay[s] = p.PreIrrigationDay;
        m_copies.wbIrrigationRules.PreIrrigationAmount[s] = p.PreIrrigationAmount;
    }
}

// A day with a salinity text replaces WaterSalinity, and the value stays until a later text; an
// empty text keeps the last value, and a text with no number gives 0.
void WaterBalance::IrrigationSalinityOfDay()
{
    if (m_context.cdData == nullptr)
        return;
    const std::string text = m_context.cdData->GetIrrigationSalinity(m_frame.RunDate);
    if (!text.empty())
        m_copies.wbIrrigationRules.WaterSalinity = NumberOfText(text);
}

// G is the serial date of planting day d in this year, or in next year once this year's has
// passed. Pre-irrigation falls on G + PreIrrigationDay; for example, planting on day 100 with
// PreIrrigationDay -5 irrigates on day 95.
float WaterBalance::ComputePreIrrigation(int s, int date, int d)
{
    const IrrigationRules& r = m_copies.wbIrrigationRules;
    if (s < 0 || s >= static_cast<int>(r.PreIrrigationDay.size()) || r.PreIrrigationDay[s] == 0)
        return 0.0f;
    const int year = pf::yearOf(date);
    int G = pf::serialFromYmd(year - 1, 12, 31) + model::ActualDayOfYear(d, date);
    if (G < date) {
        const int nextYear = pf::serialFromYmd(year + 1, 1, 1);
        G = pf::serialFromYmd(year, 12, 31) + model::ActualDayOfYear(d, nextYear);
    }
    if (G + r.PreIrrigationDay[s] != date)
        return 0.0f;
    const float v = r.PreIrrigationAmount[s];
    float amount = 0.0f;
    switch (r.PIRule[s]) {
    case 0:
        amount = v;
        break;
    // Rule 1 fills stores 0..2 up to field capacity down to a depth of v, which is scaled by
    // kMmPerMetre to the units of the store thickness. Each store counts at most its thickness,
    // and a store already at or above field capacity adds nothing.
    case 1: {
        float w = v * kMmPerMetre;
        for (int i = 0; i < 3; ++i) {
            const float h = std::min(m_stores.wbLayerThickness[i], w);
            if (m_stores.wbLayerWaterFraction[i] < m_copies.wbSoil.FieldCapacity)
                amount += (m_copies.wbSoil.FieldCapacity - m_stores.wbLayerWaterFraction[i]) * h;
            w -= h;
            if (w <= 0.0f)
                break;
        }
        break;
    }
    // Rule 2 leaches stores 0..3 to the target ECe v with the water of the next crop's plan.
    case 2:
        amount =
            IrrigationForTargetSalinity(v, 3, WaterOfPlan(s), m_copies.wbSoil.FieldCapacity,
                                        m_copies.wbSoil.SaturatedPaste, m_copies.wbSoil.LeachingEfficiency);
        break;
    default:
        amount = 0.0f;
        break;
    }
    // The amount is rounded half to even, so 12.5 gives 12 and 13.5 gives 14.
    return static_cast<float>(pf::roundHalfEven(amount));
}

// Irrigation water saltier than the target can never reach it. The user is then asked, and with no
// yes or no questioner the run gets a pending stop; 0 is returned either way. Otherwise the water
// and salt of stores 0..n, and the depth to the bottom of store n, go to TargetSalinityAmount.
float WaterBalance::IrrigationForTargetSalinity(float T, int n, float c, float fc, float sp, float le)
{
    if (c > T) {
        const std::string question =
            "Cannot achieve desired salinity level by irrigation\nTarget salinity = " + Format2(T) +
            "\nEC of irrigation water = " + Format2(c) + "\nDo you want to continue without this irrigation?";
        const bool yes = m_context.questions != nullptr && m_context.questions->askYesNo(question);
        if (!yes) {
            m_pendingStop = StopReason::TargetSalinityDeclined;
        }
        return 0.0f;
    }
    float W = 0.0f;
    float S = 0.0f;
    for (int i = 0; i <= n; ++i) {
        W += m_stores.wbLayerStore[i];
        S += m_stores.wbLayerSalt[i];
    }
    const float D = m_stores.wbLayerBottom[n] * kMmPerMetre;
    return TargetSalinityAmount(W, S, D, T, c, fc, sp, le);
}

// The period starts CDStartDate days after day d of the date's year and lasts CDDuration days,
// with the end excluded. For example, d 100, offset 10 and duration 30 give days 110..139.
bool WaterBalance::InControlledDrainagePeriod(int s, int date, int d) const
{
    if (s < 0 || s > 4 || m_copies.wbCDPeriods[s][0] == 0)
        return false;
    const int G = pf::serialFromYmd(pf::yearOf(date) - 1, 12, 31) + d;
    const int start = G + m_copies.wbCDPeriods[s][1];
    const int end = start + m_copies.wbCDPeriods[s][2];
    return start <= date && date < end;
}

void WaterBalance::IrrigationDecision()
{
    // An amount that a plan's lists may hold below 0 (the plan editors keep them from 0 to 999;
    // a database row may hold down to -99) irrigates nothing: no irrigation takes water away.
    IrrigationRules& r = m_copies.wbIrrigationRules;
    // The rainfall memory moves every day before any early return, so RainSum stays current.
    RainfallMemory(m_surface.wbRainfall, r.RainfallBuffer.data(), r.RainfallDays, m_irrigation.RainSum);
    // A NextCrop outside 0..4 gives planting day 0; ComputePreIrrigation also returns 0 for a
    // negative slot.
    const int nextPlanting = m_calendar.NextCrop >= 0 && m_calendar.NextCrop <= 4
                                 ? m_calendar.CropPlantingDays[m_calendar.NextCrop]
                                 : 0;
    m_surface.wbIrrigation = ComputePreIrrigation(m_calendar.NextCrop, m_frame.RunDate, nextPlanting);
    // A pre-irrigation takes the day ahead of every plan rule.
    if (m_surface.wbIrrigation > 0.0f) {
        // A pre-irrigation is the next crop's, also while the crop before is still in the field.
        day.ECirr = WaterOfPlan(m_calendar.NextCrop);
        return;
    }
    if (r.NumberOfPeriods == 0)
        return;
    // Rain of at least RainfallAmount over the last RainfallDays skips the day; for example,
    // amount 20 over 3 days with rains 5, 10 and 6 (sum 21) does not irrigate.
    if (r.RainfallAmount > 0 && m_irrigation.RainSum >= static_cast<float>(r.RainfallAmount))
        return;
    // Grid plans, and every day with no crop in the ground, take the grid amount of the day after
    // planting.
    if (r.NumberOfPeriods == -1 || !m_calendar.CropInGround) {
        if (m_calendar.DaysAfterPlanting >= 0 &&
            m_calendar.DaysAfterPlanting < static_cast<int>(r.GridAmounts.size()))
            m_surface.wbIrrigation = MaxOf(
                static_cast<float>(r.GridAmounts[static_cast<size_t>(m_calendar.DaysAfterPlanting)]), 0.0f);
        return;
    }
    // IrrigationDue and LimitToSupplyFlowRate read this count, so it must come first.
    m_irrigation.DaysSinceIrrigation = m_frame.RunDate - m_irrigation.LastIrrigationDate;
    FindCurrentPeriod();
    const int timing = r.TimingRules[m_irrigation.CurrentPeriod];
    // Outside every period, CurrentPeriod 0 reads timing rule 0, and nothing is irrigated.
    if (!IrrigationDue(timing, static_cast<float>(r.TimingValues[m_irrigation.CurrentPeriod])))
        return;
    const int amountRule = r.AmountRules[m_irrigation.CurrentPeriod];
    if (!IrrigationAmountOfRule(amountRule, static_cast<float>(r.AmountValues[m_irrigation.CurrentPeriod])))
        return;
    LimitToSupplyFlowRate(timing, amountRule);
}

//! The period of the plan that holds the day after planting (0: none).
void WaterBalance::FindCurrentPeriod()
{
    // Periods are half-open and expected in ascending order: with ends 30 and 60, day 29 is in
    // period 1, day 30 in period 2, and day 60 in none.
    const IrrigationRules& r = m_copies.wbIrrigationRules;
    m_irrigation.CurrentPeriod = 0;
    for (int k = 1; k <= r.NumberOfPeriods; ++k) {
        if (r.PeriodEndDays[k - 1] <= m_calendar.DaysAfterPlanting &&
            m_calendar.DaysAfterPlanting < r.PeriodEndDays[k]) {
            m_irrigation.CurrentPeriod = k;
            break;
        }
    }
}

//! Whether the timing rule with its value t irrigates today; false also when the run stops on
//! an illegal rule.
bool WaterBalance::IrrigationDue(int timing, float t)
{
    // Rule 1 waits t days since the last irrigation. Rule 3 waits for a deficit of t, rule 4 for a
    // deficit of t percent of TAM, and rule 6 for a saturation deficit above t. Rule 7 compares
    // the water-table depth, negated and turned to mm, with t.
    bool irrigate = false;
    switch (timing) {
    case 0:
        irrigate = false;
        break;
    case 1:
        irrigate = static_cast<float>(m_irrigation.DaysSinceIrrigation) >= t;
        break;
    case 3:
        irrigate = m_crop.Deficit >= t;
        break;
    case 4:
        irrigate = t * m_crop.TAM / kPercent <= m_crop.Deficit;
        break;
    case 6:
        irrigate = m_crop.SatDeficit > t;
        break;
    case 7:
        irrigate = -m_surface.wbWaterTableDepth * kMmPerMetre < t;
        break;
    default:
        // A tens digit that LoadIrrigationPeriods flagged (2, 5 and others) stops the run here
        // when its period is reached.
        stop(StopReason::IllegalIrrigationPlan);
        return false;
    }
    return irrigate;
}

//! The day's irrigation by the amount rule with its value a; false when the run stops on an
//! illegal rule.
bool WaterBalance::IrrigationAmountOfRule(int amountRule, float a)
{
    // Rule 1 gives a fixed a. Rules 2, 3 and 6 fill the deficit, or the saturation deficit, less a
    // (or less a percent of TAM), floored to whole units and kept at 0 or more. For example,
    // deficit 42.7 with a 10 gives 32.
    switch (amountRule) {
    case 0:
        m_surface.wbIrrigation = 0.0f;
        break;
    case 1:
        m_surface.wbIrrigation = MaxOf(a, 0.0f);
        break;
    case 2:
        m_surface.wbIrrigation = std::max(std::floor(m_crop.Deficit - a), 0.0f);
        break;
    case 3:
        m_surface.wbIrrigation = std::max(std::floor(m_crop.Deficit - a * m_crop.TAM / kPercent), 0.0f);
        break;
    case 6: {
        const float x = std::floor(m_crop.SatDeficit - a);
        m_surface.wbIrrigation = x > 0.0f ? x : 0.0f;
        break;
    }
    // Rule 7, with a ponded (negative) water table, takes the pond depth off a; otherwise it adds
    // the saturation deficit to a.
    case 7: {
        const float x = m_surface.wbWaterTableDepth < 0.0f ? a + m_surface.wbWaterTableDepth * kMmPerMetre
                                                           : a + m_crop.SatDeficit;
        m_surface.wbIrrigation = std::max(x, 0.0f);
        break;
    }
    default:
        stop(StopReason::IllegalIrrigationPlan);
        return false;
    }
    return true;
}

//! The supply's maximum flow rate.
void WaterBalance::LimitToSupplyFlowRate(int timing, int amountRule)
{
    const IrrigationRules& r = m_copies.wbIrrigationRules;
    // With a timing rule above 1 and a fixed amount, the day is skipped while the last application
    // still needs the supply. For example, 50 at a rate of 10 takes 5 days, so day 4 is skipped.
    // Every other case caps the amount at rate × days since the last irrigation, such as 10 × 3 =
    // 30.
    if (m_surface.wbIrrigation > 0.0f && r.MaxFlowRateValue > 0.0f) {
        if (timing > 1 && amountRule == 1) {
            if (static_cast<double>(m_irrigation.LastIrrigationAmount) / r.MaxFlowRateValue >
                m_irrigation.DaysSinceIrrigation)
                m_surface.wbIrrigation = 0.0f; // the supply is still busy with the last application
        } else {
            const float cap = r.MaxFlowRateValue * static_cast<float>(m_irrigation.DaysSinceIrrigation);
            if (cap < m_surface.wbIrrigation)
                m_surface.wbIrrigation = cap;
        }
    }
}

// Only a positive irrigation moves the date and amount that the next days' timing and flow limit
// read.
void WaterBalance::IrrigationMemory()
{
    if (m_surface.wbIrrigation > 0.0f) {
        m_irrigation.LastIrrigationDate = m_frame.RunDate;
        m_irrigation.LastIrrigationAmount = m_surface.wbIrrigation;
    }
}

int WaterBalance::CurrentAmountRule() const
{
    const IrrigationRules& r = m_copies.wbIrrigationRules;
    // No period, and a grid plan, count as amount rule 0.
    if (m_irrigation.CurrentPeriod <= 0 ||
        m_irrigation.CurrentPeriod >= static_cast<int>(r.AmountRules.size()))
        return 0;
    return r.AmountRules[m_irrigation.CurrentPeriod];
}

// The top-up comes first, so a percentage salinity rule also scales what was added for
// interception.
void WaterBalance::InterceptionTopUpAndSalinityRules()
{
    // A return-to-level irrigation also makes up what the canopy and mulch held back.
    if (m_surface.wbIrrigation > 0.0f && m_copies.wbIrrigationRules.NumberOfPeriods > 0 &&
        m_irrigation.CurrentPeriod > 0 && m_surface.wbInterception > 0.0f && CurrentAmountRule() > 1)
        m_surface.wbIrrigation += m_surface.wbInterception;
    // Leaching rules of the controlled-drainage variant.
    if (!m_frame.cdVersion || !m_calendar.CropInGround || m_calendar.CropIndex < 1)
        return;
    const EnginePlan& p = m_scenario->crops[m_calendar.CropIndex - 1].IrrigationPlan;
    const float den = m_copies.drainLevel * kMmPerMetre * m_copies.wbSoil.SaturatedPaste;
    if (!(den > 0.0f))
        return; // no depth down to the drains (drainage off)
    // E is the salt of stores 0..3 over the drain depth times SaturatedPaste.
    const float E = (m_stores.wbLayerSalt[0] + m_stores.wbLayerSalt[1] + m_stores.wbLayerSalt[2] +
                     m_stores.wbLayerSalt[3]) /
                    den;
    // A salinity rule only raises an irrigation already set for the day, once E passes the
    // trigger. Rule 0 adds v, rule 1 adds v percent, and rule 2 keeps at least the amount that
    // leaches to target v, which may ask the user and set a pending stop.
    if (m_surface.wbIrrigation > 0.0f && E > p.SalinityTriggerValue && p.SalinityRuleActive) {
        const float v = p.SalinityRuleTargetValue;
        switch (p.SalinityRule) {
        case 0:
            m_surface.wbIrrigation += v;
            break;
        case 1:
            m_surface.wbIrrigation *= (1.0f + v / kPercent);
            break;
        case 2:
            if (m_crop.RootDepth > 0.0f)
                m_surface.wbIrrigation = std::max(
                    m_surface.wbIrrigation,
                    IrrigationForTargetSalinity(v, 3, m_copies.wbIrrigationRules.WaterSalinity,
                                                m_copies.wbSoil.FieldCapacity, m_copies.wbSoil.SaturatedPaste,
                                                m_copies.wbSoil.LeachingEfficiency));
            break;
        default:
            break;
        }
    }
}

} // namespace fluvo::model::engine
