// A line reduced to the points its pixel columns can show: the same strokes, far fewer points.

#include "results/ChartDecimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

using fluvo::results::pixelColumnPoints;

namespace {

struct Line
{
    std::vector<double> x, y;
};

//! n points a day apart from x = 0 with values that jump about (a fixed pseudo-random walk).
Line jumpy(int n)
{
    Line line;
    std::uint32_t state = 12345;
    double v = 0.0;
    for (int i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        v += static_cast<double>(state >> 8) / static_cast<double>(1u << 24) - 0.5;
        line.x.push_back(i);
        line.y.push_back(v);
    }
    return line;
}

//! Per pixel column: the first and last y in x order and the lowest and highest y.
struct Column
{
    double first, last, low, high;
    bool operator==(const Column&) const = default;
};

std::map<long long, Column> columnsOf(const Line& line, const std::vector<std::size_t>& keep, double xMin,
                                      double xMax, int columns)
{
    std::map<long long, Column> out;
    for (std::size_t i : keep) {
        const double x = line.x[i], y = line.y[i];
        // the column as the plot's pixels take it, the last column closed at xMax
        const double perColumn = columns / (xMax - xMin);
        const long long c =
            x < xMin   ? -1
            : x > xMax ? columns
                       : std::min<long long>(columns - 1, static_cast<long long>((x - xMin) * perColumn));
        auto [it, fresh] = out.try_emplace(c, Column{y, y, y, y});
        if (!fresh) {
            it->second.last = y;
            it->second.low = std::min(it->second.low, y);
            it->second.high = std::max(it->second.high, y);
        }
    }
    return out;
}

std::vector<std::size_t> all(std::size_t n)
{
    std::vector<std::size_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = i;
    return v;
}

} // namespace

TEST(PixelColumnPoints, EveryColumnDrawsTheSameStrokeAsTheWholeLine)
{
    // 100 years of days on plots of several widths, and zoomed into one decade
    const Line line = jumpy(36525);
    struct Case
    {
        double xMin, xMax;
        int columns;
    };
    for (const Case c :
         {Case{0, 36524, 900}, Case{0, 36524, 97}, Case{-0.5, 36524.5, 1600}, Case{3650, 7300, 640}}) {
        const auto keep = pixelColumnPoints(line.x, line.y, c.xMin, c.xMax, c.columns);
        SCOPED_TRACE(c.columns);
        // the output is bounded by the columns, not by the days
        EXPECT_LE(keep.size(), 4u * static_cast<std::size_t>(c.columns) + 4u);
        EXPECT_TRUE(std::is_sorted(keep.begin(), keep.end()));
        EXPECT_EQ(keep.front(), 0u);
        EXPECT_EQ(keep.back(), line.x.size() - 1);
        // per column the same first, last, lowest and highest value: the same picture
        const auto whole = columnsOf(line, all(line.x.size()), c.xMin, c.xMax, c.columns);
        const auto reduced = columnsOf(line, keep, c.xMin, c.xMax, c.columns);
        ASSERT_EQ(reduced.size(), whole.size());
        for (const auto& [column, stroke] : whole) {
            if (column >= 0 && column < c.columns) {
                EXPECT_EQ(reduced.at(column), stroke) << "column " << column;
            }
        }
        // off the plot only the segments into it matter: the points next to each edge are kept
        if (c.xMin > 0) {
            EXPECT_EQ(reduced.at(-1).last, whole.at(-1).last);
            EXPECT_EQ(reduced.at(c.columns).first, whole.at(c.columns).first);
        }
    }
}

TEST(PixelColumnPoints, ASpikeOrDipInsideAColumnSurvives)
{
    // ten columns of 100 points; a one-day spike and a one-day dip in the middle of column 4
    Line line;
    for (int i = 0; i < 1000; ++i) {
        line.x.push_back(i);
        line.y.push_back(1.0);
    }
    line.y[437] = 50.0;
    line.y[462] = -20.0;
    const auto keep = pixelColumnPoints(line.x, line.y, 0, 999, 10);
    EXPECT_NE(std::find(keep.begin(), keep.end(), 437u), keep.end());
    EXPECT_NE(std::find(keep.begin(), keep.end(), 462u), keep.end());
    // the flat columns keep their two ends only; column 4 its ends, the dip and the spike
    EXPECT_EQ(keep.size(), 2u * 10u + 2u);
}

TEST(PixelColumnPoints, ASparseLineOrOneWithoutRoomPassesThroughUnchanged)
{
    const Line week = jumpy(7);
    EXPECT_EQ(pixelColumnPoints(week.x, week.y, 0, 6, 800), all(7));
    // four points to a column are all kept
    const Line month = jumpy(40);
    EXPECT_EQ(pixelColumnPoints(month.x, month.y, 0, 39, 10), all(40));
    // no plot yet or an empty range: nothing to reduce against
    const Line year = jumpy(365);
    EXPECT_EQ(pixelColumnPoints(year.x, year.y, 0, 364, 0), all(365));
    EXPECT_EQ(pixelColumnPoints(year.x, year.y, 5, 5, 100), all(365));
    EXPECT_EQ(pixelColumnPoints(year.x, year.y, 0, std::numeric_limits<double>::quiet_NaN(), 100), all(365));
}

TEST(PixelColumnPoints, ABreakInTheLineIsKeptAndEachSideReducedApart)
{
    // one column of 20 points with a break after the 10th: each side keeps its ends and extremes
    Line line;
    for (int i = 0; i < 21; ++i) {
        line.x.push_back(i * 0.01);
        line.y.push_back(i == 10 ? std::nan("") : (i % 2 ? 3.0 : 1.0) + i * 0.001);
    }
    const auto keep = pixelColumnPoints(line.x, line.y, 0, 1, 1);
    EXPECT_NE(std::find(keep.begin(), keep.end(), 10u), keep.end());
    // 0..9: first 0 (also the lowest), highest 9, last 9; 11..20: first 11, lowest 12, highest 19, last 20
    EXPECT_EQ(keep, (std::vector<std::size_t>{0, 9, 10, 11, 12, 19, 20}));
}
