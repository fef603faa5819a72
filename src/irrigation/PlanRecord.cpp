/*
 * Turns twelve period settings into the PlansXXX, TimingsXXX, AmountsXXX and DatesXXX texts and
 * back, writes grid cells as day and amount texts, and builds the points of the cumulative
 * irrigation plot. encodePeriods writes every period's items whatever the count. decodePeriods
 * reads the timing and amount digits at 3k + 1 and 3k + 2, the places where periodGroup writes
 * them.
 */
#include "irrigation/PlanRecord.h"

#include "platform/core/NumberList.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace fluvo::irrigation {

namespace {

//! A digit of a list text read as a number; a missing or other character reads 0.
int digitAt(const std::string& text, std::size_t i)
{
    // A position past the end reads as 0, so a short or empty PlansXXX decodes as periods without
    // rules.
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return 0;
    return text[i] - '0';
}

std::string item(int value)
{
    return platform::formatNumberListItem(value);
}

} // namespace

std::string periodGroup(const PeriodSetting& p)
{
    if (p.timing == kNoIrrigation)
        return "050";
    if (p.timing == 0 || p.amount == 0)
        return "000";
    std::string group = "000";
    // Only the last decimal digit of each code fits in a group: timing 1 with amount 2 gives
    // "012".
    group[1] = static_cast<char>('0' + std::abs(p.timing) % 10);
    group[2] = static_cast<char>('0' + std::abs(p.amount) % 10);
    return group;
}

int periodsHeld(const PeriodSettings& periods, int periodCount)
{
    int held = std::clamp(periodCount, 0, kPeriods);
    // Example: periodCount 2 with rules chosen on period 4 gives 4, so the empty period 3 is held
    // too. A timing without an amount writes "000" and is not counted.
    for (int k = held; k < kPeriods; ++k) {
        // the group that the load reads a timing rule from
        if (periodGroup(periods[static_cast<std::size_t>(k)])[1] != '0')
            held = k + 1;
    }
    return held;
}

PeriodColumns encodePeriods(const PeriodSettings& periods, int periodCount)
{
    PeriodColumns c;
    c.count = periodsHeld(periods, periodCount);
    // Only the last held period is tested: count 3 with period 3 lacking an amount gives 2, and
    // the duration becomes period 2's finish day.
    if (c.count > 0 && !periods[static_cast<std::size_t>(c.count - 1)].complete())
        --c.count;
    for (const PeriodSetting& p : periods) {
        c.plans += periodGroup(p);
        c.timings += item(p.timingValue);
        c.amounts += item(p.amountValue);
        c.dates += item(p.finishDay);
    }
    c.duration = c.count > 0 ? periods[static_cast<std::size_t>(c.count - 1)].finishDay : 0;
    return c;
}

StoredPeriods decodePeriods(const std::string& plans, const std::string& timings, const std::string& dates,
                            const std::string& amounts)
{
    StoredPeriods s;
    int highest = 0;
    for (int k = 0; k < kPeriods; ++k) {
        PeriodSetting& p = s.periods[static_cast<std::size_t>(k)];
        const auto at = static_cast<std::size_t>(3 * k);
        p.finishDay = platform::numberListItem(dates, k);
        p.timing = digitAt(plans, at + 1);
        // Only a timing code above 0 counts the period and reads its other values; otherwise they
        // stay 0 whatever the row holds.
        if (p.timing > 0) {
            highest = k + 1;
            p.amount = digitAt(plans, at + 2);
            p.amountValue = platform::numberListItem(amounts, k);
            p.timingValue = platform::numberListItem(timings, k);
        }
    }
    s.inUse = std::max(1, highest);
    return s;
}

int cellNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored; text that is not a whole number, such as "12.5", reads 0.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

std::pair<std::string, std::string> encodeGrid(const EventCells& events)
{
    std::string dates;
    std::string amounts;
    for (const auto& [day, amount] : events) {
        dates += item(std::clamp(cellNumber(day), 0, 999));
        amounts += item(std::clamp(cellNumber(amount), 0, 999));
    }
    return {dates, amounts};
}

std::vector<CumulativePoint> cumulativeIrrigation(int seasonDays,
                                                  std::optional<std::pair<int, double>> preIrrigation,
                                                  const std::vector<std::pair<int, double>>& events)
{
    const int D = std::max(0, seasonDays);
    std::vector<CumulativePoint> points;
    points.reserve(static_cast<std::size_t>(D) + 33);
    double total = 0.0;
    // These are the 33 points for days -32 to 0; a pre-irrigation on a day outside that range is
    // never added.
    for (int x = -32; x <= 0; ++x) {
        if (preIrrigation && preIrrigation->first == x)
            total += preIrrigation->second;
        points.push_back({x, total});
    }
    // Amounts summed by day: an event's place in the grid never hides another.
    std::map<int, double> byDay;
    for (const auto& [day, amount] : events) {
        if (day >= 1 && day <= D)
            byDay[day] += amount;
    }
    for (int d = 1; d <= D; ++d) {
        const auto found = byDay.find(d);
        if (found != byDay.end())
            total += found->second;
        // Season day d is plotted at x = d + 1, so an event of 20 mm on day 3 first shows at x =
        // 4.
        points.push_back({d + 1, total});
    }
    return points;
}

} // namespace fluvo::irrigation
