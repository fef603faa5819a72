/*
 * Converts values written to an irrigation plan into typed fields and turns the three-character
 * number texts into the prepared tables that the indexed reads use. PrepareIrrigationPlan and
 * SetPeriods must run after the texts change, because no read looks at the texts. Grid and period
 * reads share the one stored count, and a read outside it or of a rule that does not match has no
 * value.
 */
#include "model/IrrigationPlan.h"

#include "model/FieldConversion.h"
#include "platform/core/NumberList.h"

namespace fluvo::model {

std::string toText(const std::optional<int>& value)
{
    // An engaged value prints as its decimal digits, so 35 becomes "35"; an empty one prints
    // kNotApplicable.
    return value ? std::to_string(*value) : std::string(kNotApplicable);
}

namespace {

std::int16_t listItem16(const std::string& list, int k)
{
    // Rounds item k half to even into a 16-bit value; an item outside the 16-bit range throws
    // std::overflow_error.
    return toInt16Field(platform::numberListItem(list, k));
}

} // namespace

void IrrigationPlan::setNumberOfApplications(double v)
{
    // One count serves both modes: GridActive decides whether it reads back as applications or as
    // periods.
    m_count = toInt16Field(v);
}

bool IrrigationPlan::setTabScheduleAmounts(const std::string& v)
{
    // A rejected text leaves the stored one unchanged: a five-character text fails, while "010020"
    // is stored as two items.
    if (v.size() % 3 != 0)
        return false;
    m_tabScheduleAmounts = v;
    return true;
}

bool IrrigationPlan::setTabScheduleDates(const std::string& v)
{
    if (v.size() % 3 != 0)
        return false;
    m_tabScheduleDates = v;
    return true;
}

void IrrigationPlan::setPreIrrigationAmount(double v)
{
    m_preIrrigationAmount = toSingleField(v);
}
void IrrigationPlan::setPreIrrigationDay(double v)
{
    m_preIrrigationDay = toInt16Field(v);
}
void IrrigationPlan::setStartDay(double v)
{
    m_startDay = toInt32Field(v);
}
void IrrigationPlan::setIrrigationDuration(double v)
{
    m_irrigationDuration = toInt32Field(v);
}
void IrrigationPlan::setRainfallAmount(double v)
{
    m_rainfallAmount = toInt16Field(v);
}
void IrrigationPlan::setMaxFlowRateValue(double v)
{
    m_maxFlowRateValue = toSingleField(v);
}
void IrrigationPlan::setWaterSalinity(double v)
{
    m_waterSalinity = toSingleField(v);
}
void IrrigationPlan::setRainfallDays(double v)
{
    m_rainfallDays = toInt16Field(v);
}
void IrrigationPlan::setCDStartDate(double v)
{
    m_cdStartDate = toInt32Field(v);
}
void IrrigationPlan::setCDDuration(double v)
{
    m_cdDuration = toInt32Field(v);
}

void IrrigationPlan::PrepareIrrigationPlan()
{
    // Clearing first means a count of zero, a negative count or an inactive grid leaves an empty
    // table rather than stale rows.
    m_applications.clear();
    const int count = NumberOfApplications();
    if (count <= 0)
        return;
    m_applications.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        // If a conversion throws, the rows from k on keep day 0 and amount 0.
        m_applications[static_cast<size_t>(k)].day = listItem16(m_scheduleDatesData, k);
        m_applications[static_cast<size_t>(k)].amount = listItem16(m_scheduleAmountData, k);
    }
}

void IrrigationPlan::SetPeriods()
{
    // All 12 items are read whatever the stored count, so the arrays hold every period the texts
    // give.
    for (int k = 0; k < kMaxPeriods; ++k) {
        const auto i = static_cast<size_t>(k);
        m_periodEnd[i] = listItem16(m_tabScheduleDates, k);
        m_periodTiming[i] = listItem16(m_tabScheduleTimings, k);
        m_periodCode[i] = listItem16(m_tabSchedulePlans, k);
        m_periodAmount[i] = listItem16(m_tabScheduleAmounts, k);
    }
}

// A grid read whose index passes the count but lies beyond the prepared table (the count was
// changed after preparing) has no value rather than reading past the table.
std::optional<int> IrrigationPlan::ApplicationDay(int n) const
{
    if (!m_gridActive || n <= 0 || n > m_count || n > static_cast<int>(m_applications.size()))
        return std::nullopt;
    return m_applications[static_cast<size_t>(n - 1)].day;
}

std::optional<int> IrrigationPlan::ApplicationAmount(int n) const
{
    if (!m_gridActive || n <= 0 || n > m_count || n > static_cast<int>(m_applications.size()))
        return std::nullopt;
    return m_applications[static_cast<size_t>(n - 1)].amount;
}

std::optional<int> IrrigationPlan::ApplicationArray(int n, int m) const
{
    // Unlike the day and amount reads, this checks only the prepared table's size and not the
    // stored count; m outside 1..2 has no value.
    if (!m_gridActive || n <= 0 || n > static_cast<int>(m_applications.size()) || m <= 0 || m >= 3)
        return std::nullopt;
    const Application& a = m_applications[static_cast<size_t>(n - 1)];
    return m == 1 ? a.day : a.amount;
}

std::optional<int> IrrigationPlan::PeriodEndDay(int n) const
{
    if (!periodInRange(n))
        return std::nullopt;
    return m_periodEnd[static_cast<size_t>(n - 1)];
}

std::optional<int> IrrigationPlan::timingIf(int n, int rule1, int rule2) const
{
    if (!periodInRange(n))
        return std::nullopt;
    const auto i = static_cast<size_t>(n - 1);
    // The tens digit is the timing rule and the units digit the amount rule: code 32 gives timing
    // 3 and amount 2, so FixedDeficit and FixedReturnDeficit both have values.
    const int timing = m_periodCode[i] / 10;
    if (timing != rule1 && timing != rule2)
        return std::nullopt;
    return m_periodTiming[i];
}

std::optional<int> IrrigationPlan::amountIf(int n, int rule1, int rule2) const
{
    if (!periodInRange(n))
        return std::nullopt;
    const auto i = static_cast<size_t>(n - 1);
    const int amount = m_periodCode[i] % 10;
    if (amount != rule1 && amount != rule2)
        return std::nullopt;
    return m_periodAmount[i];
}

std::optional<int> IrrigationPlan::FixedInterval(int n) const
{
    return timingIf(n, 1, 1);
}
std::optional<int> IrrigationPlan::FixedDeficit(int n) const
{
    return timingIf(n, 3, 4);
}
std::optional<int> IrrigationPlan::FixedSatDeficit(int n) const
{
    return timingIf(n, 6, 6);
}
std::optional<int> IrrigationPlan::FixedPondDepth(int n) const
{
    return timingIf(n, 7, 7);
}
std::optional<int> IrrigationPlan::FixedAmount(int n) const
{
    return amountIf(n, 1, 1);
}
std::optional<int> IrrigationPlan::FixedReturnDeficit(int n) const
{
    return amountIf(n, 2, 3);
}
std::optional<int> IrrigationPlan::ReturnSatDeficit(int n) const
{
    return amountIf(n, 6, 6);
}
std::optional<int> IrrigationPlan::ReturnPondDepth(int n) const
{
    return amountIf(n, 7, 7);
}

int IrrigationPlan::PeriodScheduleType(int n) const
{
    if (!periodInRange(n))
        return 0;
    const int code = m_periodCode[static_cast<size_t>(n - 1)];
    // Code 50 reads as 0, the same as a period out of range.
    return code == 50 ? 0 : code;
}

int IrrigationPlan::IrrigationOnDay(int day) const
{
    // The scan stops at the first later day, so it expects ascending days: with days 5, 20 and 40,
    // day 12 returns 0 at the row for day 20. A repeated day returns its first row's amount.
    for (const Application& a : m_applications) {
        if (a.day == day)
            return a.amount;
        if (a.day > day)
            return 0;
    }
    return 0;
}

} // namespace fluvo::model
