// Long lines handed to a chart as its plot's pixels show them, again on a resize or a zoom.

#include "views/plots/PixelLines.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include <cmath>
#include <vector>

using namespace fluvo::views;

namespace {

//! The chart of a view shown and laid out.
void layOut(QChartView& view)
{
    view.show();
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace

TEST(PixelLines, ALongLineIsHandedToTheChartAsThePlotsPixelsShowItAgainOnResizeAndZoom)
{
    // 100 years of days: a slow wave with one spike
    std::vector<double> x, y;
    for (int d = 0; d < 36525; ++d) {
        x.push_back(d);
        y.push_back(std::sin(d / 500.0));
    }
    y[20000] = 5.0;
    QChartView view;
    view.resize(600, 400);
    QChart* chart = view.chart();
    auto* line = new QLineSeries;
    chart->addSeries(line);
    auto* xAxis = new QValueAxis;
    auto* yAxis = new QValueAxis;
    xAxis->setRange(0, 36524);
    yAxis->setRange(-1.5, 5.5);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    line->attachAxis(xAxis);
    line->attachAxis(yAxis);
    auto* lines = new PixelLines(chart, xAxis);
    const int whole = lines->add(line, x, y);
    // before any layout the plot is taken as wide as the screen
    EXPECT_LT(lines->drawnPoints(whole), x.size());

    layOut(view);
    const auto widthNow = [&] { return static_cast<int>(std::ceil(chart->plotArea().width())); };
    ASSERT_GT(widthNow(), 100);
    EXPECT_EQ(lines->columns(), widthNow());
    const auto holds = [line](double px, double py) {
        for (const QPointF& p : line->points())
            if (p.x() == px && p.y() == py)
                return true;
        return false;
    };
    const std::size_t narrow = lines->drawnPoints(whole);
    EXPECT_LE(narrow, 4u * static_cast<std::size_t>(widthNow()) + 4u);
    EXPECT_TRUE(holds(0, 0.0));
    EXPECT_TRUE(holds(20000, 5.0)) << "the spike is drawn";
    EXPECT_TRUE(holds(36524, y.back()));

    // a wider window: more columns, more points
    view.resize(1200, 400);
    QApplication::processEvents();
    EXPECT_EQ(lines->columns(), widthNow());
    EXPECT_GT(lines->drawnPoints(whole), narrow);

    // zoomed into a month: every day of it is drawn, and the days next to it for the edges
    xAxis->setRange(1000, 1030);
    EXPECT_TRUE(holds(999, y[999]));
    for (int d = 1000; d <= 1030; ++d)
        EXPECT_TRUE(holds(d, y[static_cast<std::size_t>(d)])) << d;
    EXPECT_TRUE(holds(1031, y[1031]));
    EXPECT_LT(lines->drawnPoints(whole), 40u);

    // a click on the reduced line is taken to the nearest day of the whole line
    EXPECT_EQ(lines->nearest(whole, 1012.4), 1012u);
    EXPECT_EQ(lines->nearest(whole, 1012.6), 1013u);
    EXPECT_EQ(lines->nearest(whole, -3.0), 0u);
    EXPECT_EQ(lines->nearest(whole, 99999.0), 36524u);
}
