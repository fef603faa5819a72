/*
 * Keeps each added line whole and gives its series only the points that results::pixelColumnPoints
 * keeps for the plot's current width in device pixels and the x axis's current range. The
 * constructor ties update to changes of the plot area and the x range. update reduces every line
 * again only when the column count or the range differs from the last reduction, and add reduces a
 * new line at once. nearest searches the whole line, not the reduced points, so a lookup finds a
 * data point even where it is not drawn.
 */
#include "views/plots/PixelLines.h"

#include "results/ChartDecimation.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QList>
#include <QPointF>
#include <QScreen>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

namespace fluvo::views {

// The chart is the parent, so this object is deleted with it; both connections call update, which
// does nothing when neither the width nor the range has moved.
PixelLines::PixelLines(QChart* chart, QValueAxis* xAxis) : QObject(chart), m_chart(chart), m_xAxis(xAxis)
{
    connect(chart, &QChart::plotAreaChanged, this, &PixelLines::update);
    connect(xAxis, &QValueAxis::rangeChanged, this, &PixelLines::update);
}

int PixelLines::add(QXYSeries* series, std::vector<double> x, std::vector<double> y)
{
    m_lines.push_back({series, std::move(x), std::move(y)});
    // m_columns stays -1 until the first update, so the first line added triggers a full update
    // that also records the width and range; later lines are reduced with the recorded ones.
    if (m_columns < 0)
        update();
    else
        reduce(m_lines.back());
    return static_cast<int>(m_lines.size()) - 1;
}

int PixelLines::plotColumns() const
{
    // Before its first layout the plot is taken as wide as the screen: never narrower than it
    // will be, so nothing is lost until the layout tells the real width.
    const QScreen* screen = QGuiApplication::primaryScreen();
    double width = m_chart->plotArea().width();
    // The negated test also catches NaN; a plot area under one pixel wide counts as not yet laid
    // out.
    if (!(width >= 1.0))
        width = screen != nullptr ? screen->geometry().width() : 4096.0;
    double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    // The view's pixel ratio overrides the screen's: a plot 600 wide on a view with ratio 2 gives
    // 1200 columns.
    if (const QGraphicsScene* scene = m_chart->scene(); scene != nullptr && !scene->views().isEmpty())
        ratio = scene->views().constFirst()->devicePixelRatioF();
    // Rounded up and at least 1, so pixelColumnPoints never gets zero columns.
    return std::max(1, static_cast<int>(std::ceil(width * ratio)));
}

void PixelLines::update()
{
    const int columns = plotColumns();
    // The range is compared exactly, so any change in it, however small, reduces every line again.
    if (columns == m_columns && m_xAxis->min() == m_min && m_xAxis->max() == m_max)
        return;
    m_columns = columns;
    m_min = m_xAxis->min();
    m_max = m_xAxis->max();
    for (Line& line : m_lines)
        reduce(line);
}

void PixelLines::reduce(Line& line) const
{
    // keep holds indices into the whole line, and the series is refilled with a single replace
    // call.
    const std::vector<std::size_t> keep = results::pixelColumnPoints(line.x, line.y, m_min, m_max, m_columns);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(keep.size()));
    for (std::size_t i : keep)
        points.append(QPointF(line.x[i], line.y[i]));
    line.series->replace(points);
}

std::size_t PixelLines::nearest(int line, double x) const
{
    const std::vector<double>& xs = m_lines[static_cast<std::size_t>(line)].x;
    // An empty line also returns 0, though it has no point 0.
    if (xs.empty())
        return 0;
    const auto after = std::lower_bound(xs.begin(), xs.end(), x);
    if (after == xs.begin())
        return 0;
    if (after == xs.end())
        return xs.size() - 1;
    const auto before = after - 1;
    // A tie goes to the earlier point: with xs 1 and 3 and x 2, the index of 1 is returned.
    return static_cast<std::size_t>((x - *before <= *after - x ? before : after) - xs.begin());
}

std::size_t PixelLines::drawnPoints(int line) const
{
    // This is the reduced count held by the series, not the size of the whole line.
    return static_cast<std::size_t>(m_lines[static_cast<std::size_t>(line)].series->count());
}

} // namespace fluvo::views
