/*
 * Thins a series to the points that change its drawing at a given pixel width. Consecutive points
 * in the same pixel column shrink to the first, lowest, highest and last, kept in index order.
 * Points with a NaN y are kept as gaps and break runs. The returned indices are ascending.
 */
#include "results/ChartDecimation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fluvo::results {

std::vector<std::size_t> pixelColumnPoints(std::span<const double> x, std::span<const double> y, double xMin,
                                           double xMax, int columns)
{
    const std::size_t n = std::min(x.size(), y.size());
    std::vector<std::size_t> kept;
    // With no columns, an empty or reversed x range, or an infinite span, every index is kept.
    if (columns <= 0 || !(xMax > xMin) || !std::isfinite(xMax - xMin)) {
        kept.resize(n);
        std::iota(kept.begin(), kept.end(), std::size_t{0});
        return kept;
    }
    kept.reserve(std::min(n, 4 * static_cast<std::size_t>(columns) + 8));
    const double perColumn = static_cast<double>(columns) / (xMax - xMin);
    // -1 left of the plot, `columns` right of it (x not a number counts as left)
    const auto columnOf = [&](double v) -> long long {
        if (!(v >= xMin))
            return -1;
        if (v > xMax)
            return columns;
        // xMax itself falls in the last column, not one past it; e.g. 100 columns over 0..10 put v
        // 10 at 100, clamped to 99.
        return std::min<long long>(columns - 1, static_cast<long long>((v - xMin) * perColumn));
    };
    std::size_t begin = 0;
    while (begin < n) {
        if (std::isnan(y[begin])) {
            kept.push_back(begin++);
            continue;
        }
        const long long column = columnOf(x[begin]);
        std::size_t end = begin + 1;
        while (end < n && !std::isnan(y[end]) && columnOf(x[end]) == column)
            ++end;
        const std::size_t last = end - 1;
        // Runs of up to four points are kept whole, since reducing them gains nothing.
        if (end - begin <= 4) {
            for (std::size_t i = begin; i < end; ++i)
                kept.push_back(i);
        } else if (column < 0 || column >= columns) {
            // A run off the plot keeps only its ends, which the segments joining it to visible
            // points need.
            kept.push_back(begin);
            kept.push_back(last);
        } else {
            std::size_t low = begin, high = begin;
            for (std::size_t i = begin + 1; i < end; ++i) {
                if (y[i] < y[low])
                    low = i;
                if (y[i] > y[high])
                    high = i;
            }
            std::size_t four[4] = {begin, std::min(low, high), std::max(low, high), last};
            // The four are sorted, so std::unique drops low or high where it equals an end; e.g.
            // {5, 5, 9, 12} keeps 5, 9, 12.
            kept.insert(kept.end(), four, std::unique(four, four + 4));
        }
        begin = end;
    }
    return kept;
}

} // namespace fluvo::results
