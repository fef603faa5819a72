#include "irrigation/IrrigationPlot.h"

#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/ui/WindowPlacement.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace fluvo::irrigation {

using localise::numberedString;

CumulativePlotWindow::CumulativePlotWindow(const std::vector<CumulativePoint>& points, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmInputPlot"));
    localise::setStringId(this, 889);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* series = new QLineSeries;
    series->setName(numberedString(887));
    series->setColor(QColor(0, 0, 255));
    for (const CumulativePoint& p : points)
        series->append(p.x, p.y);
    m_chart = new QChart;
    m_chart->setTitle(numberedString(890));
    m_chart->addSeries(series);
    m_chart->legend()->hide();
    auto* days = new QValueAxis;
    days->setTitleText(numberedString(888));
    days->setLabelFormat(QStringLiteral("%i"));
    auto* total = new QValueAxis;
    total->setTitleText(numberedString(887));
    total->setLabelFormat(QStringLiteral("%i"));
    m_chart->addAxis(days, Qt::AlignBottom);
    m_chart->addAxis(total, Qt::AlignLeft);
    series->attachAxis(days);
    series->attachAxis(total);
    if (!points.empty()) {
        days->setRange(points.front().x, points.back().x);
        // Ticks on whole months of days from planting, whatever the season's length.
        const int span = points.back().x - points.front().x;
        days->setTickType(QValueAxis::TicksDynamic);
        days->setTickAnchor(0.0);
        days->setTickInterval(span > 400 ? 90.0 : span > 200 ? 60.0 : 30.0);
        total->setRange(0.0, std::max(1.0, points.back().y));
        total->applyNiceNumbers();
    }

    auto* view = new QChartView(m_chart, this);
    view->setObjectName(QStringLiteral("MSChartCropPlot"));
    view->setRenderHint(QPainter::Antialiasing);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    localise::setStringId(m_ok, 306);
    m_ok->setDefault(true); // Enter and Escape both close it
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view, 1);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    resize(platform::layoutPixels(this, 10800), platform::layoutPixels(this, 6600));
    localise::LocaliseForm(this);
}

} // namespace fluvo::irrigation
