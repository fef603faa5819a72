/*
 * Draws the cumulative irrigation points as one blue line against a day axis along the bottom and
 * a total axis on the left, with the legend hidden. When there are points, the day axis runs from
 * the first to the last x and the total axis runs from zero up to the last y.
 */
#include "irrigation/IrrigationPlot.h"

#include "localise/StringTable.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace fluvo::irrigation {

using localise::numberedString;

CumulativePlotWindow::CumulativePlotWindow(const std::vector<CumulativePoint>& points, QWidget* parent)
    : InputPlotWindow(parent, 889)
{
    QChart* chart = this->chart();
    auto* series = new QLineSeries;
    series->setName(numberedString(887));
    series->setColor(QColor(0, 0, 255));
    for (const CumulativePoint& p : points)
        series->append(p.x, p.y);
    chart->setTitle(numberedString(890));
    chart->addSeries(series);
    chart->legend()->hide();
    auto* days = new QValueAxis;
    days->setTitleText(numberedString(888));
    days->setLabelFormat(QStringLiteral("%i"));
    auto* total = new QValueAxis;
    total->setTitleText(numberedString(887));
    total->setLabelFormat(QStringLiteral("%i"));
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(total, Qt::AlignLeft);
    series->attachAxis(days);
    series->attachAxis(total);
    if (!points.empty()) {
        days->setRange(points.front().x, points.back().x);
        // Ticks on whole months of days from planting, whatever the season's length.
        const int span = points.back().x - points.front().x;
        days->setTickType(QValueAxis::TicksDynamic);
        days->setTickAnchor(0.0);
        // Ticks fall on multiples of the interval counted from x = 0. For example, a span of 150
        // days gives 30-day ticks, 365 days gives 60 and 450 days gives 90.
        days->setTickInterval(span > 400 ? 90.0 : span > 200 ? 60.0 : 30.0);
        // The top of the axis is the last point's y, kept at no less than 1 so that a plan with no
        // irrigation still gets a range that is not empty.
        total->setRange(0.0, std::max(1.0, points.back().y));
        total->applyNiceNumbers();
    }
}

} // namespace fluvo::irrigation
