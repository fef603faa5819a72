// Column statistics of a result set: smallest, largest, average and running totals of the
// daily columns over a range of days, and single statistics over a date range for charts.

#include "results/ColumnFormats.h"
#include "results/Results.h"
#include "results/ResultsText.h"

#include <algorithm>
#include <utility>

namespace fluvo::results {

// Clamps the range to rows 1..rows() and returns the minimum, maximum, average and running totals
// of every value column (Crop..StorGroundwater); the date column is skipped. For example, Start 0
// and Finish 5 on a three-row set become Start 1, Finish 3, n 3.
ColumnStatistics Results::CalculateSummaryData(std::int32_t Start, std::int32_t Finish, bool bProgress)
{
    ColumnStatistics s;
    Start = std::max<std::int32_t>(Start, 1);
    Finish = std::min(Finish, rows());
    const std::int32_t n = Finish - Start + 1;
    // A range that is empty after clamping returns a default-constructed result, and no progress
    // events are sent.
    if (n < 1)
        return s;
    s.days = n;
    // There are n + 1 rows of kStride floats. Row k holds the total of the first k days, so row 0
    // stays zero and row n is the grand total.
    s.sngCum.assign(static_cast<size_t>(n + 1) * ColumnStatistics::kStride, 0.0f);
    if (bProgress)
        emit StartProgressBar(resultsText(2484), true);
    auto cum = [&s](int c, std::int32_t k) -> float& {
        return s.sngCum[static_cast<size_t>(k) * ColumnStatistics::kStride + c];
    };
    // The first day seeds the minimum, the maximum and the one-day total, so the scan below starts
    // at day 2.
    for (int c = daily::kFirstValue; c <= daily::kCount; ++c) {
        const float v = value(Start, c);
        s.sngMin[c] = v;
        s.sngMax[c] = v;
        cum(c, 1) = v;
        cum(c, 0) = 0.0f;
    }
    std::int32_t last = 0;
    for (std::int32_t i = 2; i <= n; ++i) {
        const std::int32_t d = Start + i - 1;
        for (int c = daily::kFirstValue; c <= daily::kCount; ++c) {
            const float v = value(d, c);
            if (c != daily::WaterTableDepth) {
                // The else is sound because a value below the minimum cannot also be above the
                // maximum, since the minimum never exceeds the maximum.
                if (v < s.sngMin[c])
                    s.sngMin[c] = v;
                else if (v > s.sngMax[c])
                    s.sngMax[c] = v;
            } else {
                // The water-table depth is scanned with reversed tests; with the exchange of
                // inverted columns below its minimum entry ends up the smallest depth.
                if (v > s.sngMin[c])
                    s.sngMin[c] = v;
                else if (v < s.sngMax[c])
                    s.sngMax[c] = v;
            }
            cum(c, i) = cum(c, i - 1) + v;
        }
        if (bProgress) {
            // The product is formed in 64 bits so that i × 100 cannot overflow. A percentage is
            // sent only once it is at least 10 past the last one sent. With n = 50, day 5 sends
            // 10, day 6 (12) is skipped and day 10 sends 20.
            const auto p = static_cast<std::int32_t>(static_cast<std::int64_t>(i) * 100 / n);
            if (p >= last + 10) {
                last = p;
                emit PercentDone(p);
            }
        }
    }
    for (int c = daily::kFirstValue; c <= daily::kCount; ++c) {
        s.sngAve[c] = cum(c, n) / static_cast<float>(n);
        // For inverted columns the minimum and maximum are exchanged after the scan.
        if (DailyColumnFormats(c).Inverted)
            std::swap(s.sngMin[c], s.sngMax[c]);
    }
    if (bProgress)
        emit StopProgressBar();
    return s;
}

void Results::CalculateAllSummaryData()
{
    // Covers every row and sends no progress events.
    m_statsAll = CalculateSummaryData(1, rows(), false);
}

void Results::CalculateTableSummaryData()
{
    // Covers the table's current range and reports progress, so m_tableStart and m_tableFinish
    // must be set first.
    m_statsTable = CalculateSummaryData(m_tableStart, m_tableFinish, true);
}

// Returns one statistic over the rows dated StartDate..EndDate. Maximum and Minimum keep the
// extreme, Average divides the sum by the covered rows, and every other kind returns the plain
// sum. A lone matching row returns its own value for every kind.
float Results::GetColumnStatistic(int Kind, std::int32_t StartDate, std::int32_t EndDate, int Column) const
{
    if (rows() < 1)
        return 0.0f;
    const float first = value(1, daily::Date);
    const float lastDate = value(rows(), daily::Date);
    // Returns early when the whole range lies before the first row's date or after the last row's
    // date. Dates are compared as floats.
    if (first > static_cast<float>(EndDate) || lastDate < static_cast<float>(StartDate))
        return 0.0f;
    // The covered rows: those whose dates lie in the range (imported sets may have gaps).
    bool any = false;
    float result = 0.0f;
    std::int32_t covered = 0;
    for (std::int32_t r = 1; r <= rows(); ++r) {
        const float date = value(r, daily::Date);
        if (date < static_cast<float>(StartDate) || date > static_cast<float>(EndDate))
            continue;
        const float v = value(r, Column);
        ++covered;
        if (!any) {
            result = v;
            any = true;
        } else if (Kind == plot::Maximum) {
            result = std::max(result, v);
        } else if (Kind == plot::Minimum) {
            result = std::min(result, v);
        } else {
            result += v;
        }
    }
    if (!any)
        return 0.0f;
    if (Kind == plot::Average)
        result /= static_cast<float>(covered);
    // For inverted columns the maximum, minimum and average come back negated, but a sum does not.
    // For example, Maximum over 1.2 and 0.8 returns -1.2.
    if ((Kind == plot::Maximum || Kind == plot::Minimum || Kind == plot::Average) &&
        DailyColumnFormats(Column).Inverted)
        result = -result;
    return result;
}

} // namespace fluvo::results
