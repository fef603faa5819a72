#include "editors/CropDevelopmentPlot.h"

#include "localise/StringTable.h"
#include "platform/ui/Modal.h"

#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fluvo::editors {

using localise::numberedString;

namespace {

double coverOnDay(const CropDevelopmentInput& in, int t)
{
    const double X = in.X;
    double cover = 0.0;
    if (t <= in.E) {
        cover = 0.0;
    } else if (t >= in.F && t <= in.T) {
        cover = X; // also on a full-cover day that is the 20 % day: a step
    } else if (t < in.F && in.X < 20) {
        // The 20 % point is never reached: a straight line from 0 on day C20 to X on day F.
        cover = X * (t - in.C20) / (in.F - in.C20);
    } else if (t <= in.C20) {
        cover = 20.0 * (t - in.E) / (in.C20 - in.E);
    } else if (t < in.F) {
        cover = 20.0 + (X - 20.0) * (t - in.C20) / (in.F - in.C20);
    } else if (t > in.T) {
        cover = X * (in.H - t) / (in.H - in.T);
    }
    return std::isfinite(cover) ? std::clamp(cover, 0.0, std::max(X, 0.0)) : 0.0;
}

//! A category axis of days 0 to H, labelled "Day n" every `spacing` days.
QValueAxis* dayAxis(int H, int spacing)
{
    auto* axis = new QValueAxis;
    axis->setRange(0, std::max(H, 1));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(spacing);
    QString prefix = numberedString(882);
    prefix.replace(QLatin1Char('%'), QStringLiteral("%%"));
    axis->setLabelFormat(prefix + QStringLiteral("%i"));
    axis->setMinorTickCount(0);
    return axis;
}

} // namespace

CropDevelopmentTables cropDevelopmentTables(const CropDevelopmentInput& in)
{
    CropDevelopmentTables tables;
    const int H = std::max(in.H, 0);
    tables.rootDepth.reserve(static_cast<std::size_t>(H) + 1);
    tables.cover.reserve(static_cast<std::size_t>(H) + 1);
    for (int t = 0; t <= H; ++t) {
        const double depth =
            t < in.R ? (in.P + in.M) / 2.0 + (in.P - in.M) / 2.0 * std::cos(std::numbers::pi * t / in.R)
                     : static_cast<double>(in.M);
        tables.rootDepth.push_back(-depth / 100.0);
        tables.cover.push_back(coverOnDay(in, t));
    }
    tables.labelSpacing = (H + 1) / 5 + 1;
    return tables;
}

CropDevelopmentWindow::CropDevelopmentWindow(const CropDevelopmentInput& in, QWidget* parent)
    : Crop2PlotsWindow(parent)
{
    const CropDevelopmentTables tables = cropDevelopmentTables(in);
    const int H = static_cast<int>(tables.cover.size()) - 1;

    // Upper chart: crop cover.
    auto* cover = new QLineSeries;
    cover->setName(numberedString(881));
    for (int t = 0; t <= H; ++t)
        cover->append(t, tables.cover[static_cast<std::size_t>(t)]);
    QChart* charts[2] = {chart(0), chart(1)};
    charts[0]->setTitle(numberedString(884));
    charts[0]->addSeries(cover);
    auto* coverDays = dayAxis(H, tables.labelSpacing);
    auto* percent = new QValueAxis;
    percent->setRange(0, 120);
    percent->setTickCount(7);
    percent->setLabelFormat(QStringLiteral("%i"));
    percent->setTitleText(numberedString(881));
    charts[0]->addAxis(coverDays, Qt::AlignBottom);
    charts[0]->addAxis(percent, Qt::AlignLeft);
    cover->attachAxis(coverDays);
    cover->attachAxis(percent);

    // Lower chart: root depth.
    auto* roots = new QLineSeries;
    roots->setName(numberedString(883));
    for (int t = 0; t <= H; ++t)
        roots->append(t, tables.rootDepth[static_cast<std::size_t>(t)]);
    charts[1]->addSeries(roots);
    auto* rootDays = dayAxis(H, tables.labelSpacing);
    rootDays->setTitleText(numberedString(885));
    auto* depth = new QValueAxis;
    const double deepest = *std::min_element(tables.rootDepth.begin(), tables.rootDepth.end());
    depth->setRange(std::min(deepest, -0.01), 0.0);
    depth->applyNiceNumbers();
    depth->setTitleText(numberedString(883));
    charts[1]->addAxis(rootDays, Qt::AlignBottom);
    charts[1]->addAxis(depth, Qt::AlignLeft);
    roots->attachAxis(rootDays);
    roots->attachAxis(depth);

    for (QChart* chart : charts)
        chart->legend()->setAlignment(Qt::AlignBottom);

    // The charts share the height: each plot must stand as tall as the title of its vertical
    // axis, or the title is cut short. Besides the plot a chart holds its margins, the day
    // labels, the axis and chart titles and the legend, some nine lines of text.
    for (int i = 0; i < 2; ++i) {
        const QAbstractAxis* axis = charts[i]->axes(Qt::Vertical).constFirst();
        QChartView* view = chartView(i);
        view->setMinimumHeight(QFontMetrics(axis->titleFont()).horizontalAdvance(axis->titleText()) +
                               9 * view->fontMetrics().height());
    }
}

void PlotCropDevelopment(QWidget* parent, const CropDevelopmentInput& in)
{
    CropDevelopmentWindow window(in, parent);
    platform::showModal(window);
}

} // namespace fluvo::editors
