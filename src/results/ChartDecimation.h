#pragma once
// A long line series reduced to what a chart's pixels can show. Over a plot w pixels wide a line
// of many more points than w draws, in each pixel column, one stroke from its lowest to its
// highest point, joined to the neighbouring columns by its first and last point. Those four points
// of each column draw the same picture as all of them, so a chart is handed only those, and asks
// again when its plot area's width or its x range changes.

#include <cstddef>
#include <span>
#include <vector>

namespace fluvo::results {

//! The indices, ascending, of the points of a line (x ascending) that draw the same picture on
//! `columns` pixel columns spread evenly over xMin..xMax: per column its first, lowest, highest
//! and last point (every point of a column that holds four or fewer). Points keep their values:
//! nothing is averaged. A point whose y is not a number breaks the line: it is kept, and the
//! points on either side of it are reduced apart. Left of xMin and right of xMax, where nothing is
//! drawn but the segments into the plot, each side keeps its first and last point. The line's
//! first and last point are always kept. With no columns or an empty x range every index is
//! returned.
std::vector<std::size_t> pixelColumnPoints(std::span<const double> x, std::span<const double> y, double xMin,
                                           double xMax, int columns);

} // namespace fluvo::results
