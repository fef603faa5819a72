/*
 * Draws a ChartData grid with Qt Charts and handles what the user does with the chart.
 * setChartData rebuilds everything: a fresh QChart, a category or value X axis, one or two Y axes,
 * bar sets grouped in one QBarSeries per axis side, and line series handed to PixelLines, followed
 * by the series menu, the OK button, the legend and a first selected point. m_series, m_barIndex
 * and m_barColour, indexed by chart series from 1, are what the menu items, the click handlers and
 * seriesVisible look up. Closing goes only through closeChart or the Close item: both release the
 * waiting opener through the results collection and set m_unloading so that closeEvent lets the
 * close through.
 */
#include "views/charts/ChartWindow.h"

#include "views/plots/BarColour.h"
#include "views/plots/PixelLines.h"

#include "localise/Help.h"
#include "localise/StringTable.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "results/NumberText.h"
#include "results/ResultsColl.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLegend>
#include <QLineSeries>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace fluvo::views {

namespace {

bool isMonthLabel(const QString& label)
{
    // A label of 8 characters whose fourth character is '/'; selectPoint puts such a label in
    // front of the value in the tip.
    return label.size() == 8 && label.at(3) == QLatin1Char('/');
}

bool isDayLabel(const QString& label)
{
    // An 11-character label that parseDateText accepts as a date.
    return label.size() == 11 && results::parseDateText(label).has_value();
}

//! Points of the legend's text: the chart's legend is set in 8-point type.
constexpr int kLegendPoints = 8;
//! Room of one legend entry besides its text: marker and spacing [px].
constexpr int kLegendEntryExtra = 36;
//! Width the plot keeps beside a legend listed at its side [px].
constexpr int kLeastPlotWidth = 420;

} // namespace

// The while loop appends zero-width spaces until the text is new. For example, "Crop 1", "Crop 2",
// "Crop 1" gives the third label one U+200B, and a further "Crop 1" gets two.
QStringList distinctLabels(const QStringList& labels)
{
    // A category axis keeps one label per text; a repeated text ("Crop 1" of every season of
    // crop 1) is told apart by zero-width spaces, which nobody sees.
    QStringList out;
    QSet<QString> used;
    for (QString label : labels) {
        while (used.contains(label))
            label += QChar(0x200B);
        used.insert(label);
        out.append(label);
    }
    return out;
}

ChartWindow::ChartWindow(results::ResultsColl* collection, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      m_collection(collection)
{
    // A closed window only hides and can be filled again; showSummaryChart turns deletion on for
    // its own windows.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    m_chart = new QChart;
    m_view = new QChartView(m_chart, central);
    m_view->setRenderHint(QPainter::Antialiasing);
    // All three OK variants are created, but only one is visible at a time. setChartData shows the
    // one that data.cmdOKIndex picks, and visibleOkVariant reads which one that is when closing.
    for (int i = 0; i < 3; ++i) {
        m_ok[i] = new QPushButton(localise::numberedString(306), central);
        m_ok[i]->setObjectName(QStringLiteral("cmdOK%1").arg(i));
        m_ok[i]->setVisible(i == 0);
        connect(m_ok[i], &QPushButton::clicked, this, &ChartWindow::closeChart);
    }
    m_print = new QPushButton(QStringLiteral("Print"), central);
    m_print->setObjectName(QStringLiteral("cmdSelectPlotData"));
    connect(m_print, &QPushButton::clicked, this, &ChartWindow::printChart);

    m_plotMenu = menuBar()->addMenu(localise::numberedString(2491));
    m_plotMenu->setObjectName(QStringLiteral("mnuPlot"));
    m_plotMenu->menuAction()->setVisible(false);
    m_plotBar = m_plotMenu->addSeparator();
    m_plotExit = m_plotMenu->addAction(localise::numberedString(103));
    m_plotExit->setObjectName(QStringLiteral("mnuExit"));
    // Close from the menu releases the waiting window like the OK of a variant-0 chart.
    connect(m_plotExit, &QAction::triggered, this, [this] {
        if (m_collection)
            m_collection->setFreezeCallingForm(false);
        m_unloading = true;
        emit unloaded();
        close();
    });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* copy = edit->addAction(QStringLiteral("Copy Selection (to clipboard)"));
    copy->setObjectName(QStringLiteral("mnuCopy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, &ChartWindow::copyChart);
    QMenu* help = menuBar()->addMenu(localise::numberedString(200));
    localise::addHelpItems(help, this, QStringLiteral("Help - Charts"), 1195);

    resize(platform::layoutPixels(this, 9600), platform::layoutPixels(this, 7200));
}

// A series counts as shown when seriesShown has no entry for it. Each width is the advance of the
// series' row-0 label in the legend font plus kLegendEntryExtra; for example, a 50 px label gives
// 86.
std::vector<int> ChartWindow::legendEntryWidths() const
{
    // one entry per series drawn shown (the legend's markers are not laid out before the show)
    const QFontMetrics metrics(m_chart->legend()->font());
    std::vector<int> widths;
    for (int s = 1; s <= m_data.seriesCount; ++s)
        if (s >= static_cast<int>(m_data.seriesShown.size()) ||
            m_data.seriesShown[static_cast<std::size_t>(s)])
            widths.push_back(metrics.horizontalAdvance(cellText(0, m_data.firstSeriesColumn + s - 1)) +
                             kLegendEntryExtra);
    return widths;
}

void ChartWindow::fitLegend()
{
    // The legend stands below the chart in one line: the window grows until it fits, as far as
    // the screen allows; a legend still too long for that is listed beside the chart, with room
    // for its longest entry.
    QLegend* legend = m_chart->legend();
    legend->setAlignment(Qt::AlignBottom);
    legend->setMinimumWidth(0);
    const std::vector<int> entries = legendEntryWidths();
    const int line = std::accumulate(entries.begin(), entries.end(), 0);
    // around is everything the legend line cannot use. For example, with a window 800 px wide and
    // a chart 700 px wide it is 140, so entries of 86+120+200 = 406 px fit (546 ≤ 800) and the
    // legend stays at the bottom.
    const int around = width() - chartWidthFor(width()) + 40;
    const int room = platform::roomForWindow(this).width();
    if (line + around > width())
        resize(std::min(room, line + around), height());
    // The window may have grown only as far as the screen room allows, so the fit is tested again
    // before the legend is moved to the side.
    if (line + around <= width())
        return;
    const int widest = entries.empty() ? 0 : *std::max_element(entries.begin(), entries.end());
    legend->setAlignment(Qt::AlignRight);
    legend->setMinimumWidth(widest);
    if (widest + kLeastPlotWidth + around > width())
        resize(std::min(room, widest + kLeastPlotWidth + around), height());
}

ChartWindow::~ChartWindow() = default;

QString ChartWindow::cellText(int row, int column) const
{
    // A row or column outside the grid, or an invalid cell, gives an empty text rather than an
    // error.
    if (row < 0 || row >= m_data.rows())
        return {};
    const auto& r = m_data.grid[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(r.size()))
        return {};
    const QVariant& v = r[static_cast<std::size_t>(column)];
    if (!v.isValid())
        return {};
    // Float and double cells go through singleText, so they read like numbers in the result
    // tables.
    if (v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Double)
        return results::singleText(v.toFloat());
    return v.toString();
}

void ChartWindow::setChartData(const results::ChartData& data)
{
    m_data = data;
    // A chart drawn again in this window starts on a chart of its own: axes taken off a chart
    // while its window was hidden went on showing their labels under the new ones.
    QChart* previous = m_chart;
    // setChart gives up ownership of the previous chart, so it is deleted only after the view
    // shows the new one. PixelLines goes with the old chart.
    m_chart = new QChart;
    m_view->setChart(m_chart);
    delete previous;
    // Only the previous series items are removed; the separator and the Close item stay for the
    // next chart.
    for (QAction* a : m_plotItems) {
        m_plotMenu->removeAction(a);
        delete a;
    }
    m_plotItems.clear();
    // These three vectors are sized seriesCount+1 so that series numbers from 1 index them
    // directly.
    m_series.assign(static_cast<std::size_t>(data.seriesCount + 1), nullptr);
    m_barIndex.assign(static_cast<std::size_t>(data.seriesCount + 1), -1);
    m_barColour.assign(static_cast<std::size_t>(data.seriesCount + 1), QColor());

    m_chart->setTitle(data.title);
    const int rows = data.rows() - 1; // row 0 holds the series labels
    // When series start at column 2, column 1 holds the category labels; otherwise column 0 does.
    const int labelColumn = data.firstSeriesColumn == 2 ? 1 : 0;

    // The X axis: values on XY charts, else one category per row with its label.
    QValueAxis* xAxis = nullptr;
    if (data.xyScatter) {
        xAxis = new QValueAxis;
    } else {
        auto* cat = new QCategoryAxis;
        cat->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Without a set labelEvery, about 12 labels are shown. For example, 365 rows give
        // (365+11)/12 = 31, so rows 1, 32, …, 342 are labelled; 0 rows still give a step of 1.
        const int every = std::max(1, data.labelEvery > 0 ? data.labelEvery : (rows + 11) / 12);
        QStringList labels;
        for (int r = 1; r <= rows; ++r)
            if ((r - 1) % every == 0)
                labels.append(cellText(r, labelColumn));
        labels = distinctLabels(labels);
        for (int i = 0; i < labels.size(); ++i)
            cat->append(labels[i], i * every);
        // Half a category of margin on each side; with no rows the range is still -0.5..0.5.
        cat->setRange(-0.5, std::max(0.5, rows - 0.5));
        xAxis = cat;
    }
    xAxis->setTitleText(data.xAxisTitle);
    m_chart->addAxis(xAxis, Qt::AlignBottom);
    // long lines are handed to the chart as its plot's pixel columns show them, and again when
    // the plot's width or the x range changes
    m_lines = new PixelLines(m_chart, xAxis);

    auto* y1 = new QValueAxis;
    y1->setTitleText(data.axis1Title);
    m_chart->addAxis(y1, Qt::AlignLeft);
    QValueAxis* y2 = nullptr;
    // A single second axis is created only when some series asks for it; without it, every series
    // goes on y1.
    for (int s = 1; s <= data.seriesCount; ++s)
        if (data.onSecondAxis(s))
            y2 = y2 ? y2 : new QValueAxis;
    if (y2) {
        y2->setTitleText(data.axis2Title);
        m_chart->addAxis(y2, Qt::AlignRight);
    }

    // Each side starts from extreme bounds, so its first value sets both lo and hi; a side with no
    // values keeps lo > hi, which fit turns into 0..1.
    double lo[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double hi[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    double xlo = std::numeric_limits<double>::max(), xhi = std::numeric_limits<double>::lowest();
    QBarSeries* bars[2] = {nullptr, nullptr};

    for (int s = 1; s <= data.seriesCount; ++s) {
        const int column = data.firstSeriesColumn + s - 1;
        const bool second = y2 && data.onSecondAxis(s);
        const int side = second ? 1 : 0;
        const QString name = cellText(0, column);
        // A missing type counts as 6. Only type 1 is drawn as bars, and only on category charts
        // that are not line charts; every other type becomes a line.
        const int type = s < static_cast<int>(data.seriesType.size()) ? data.seriesType[s] : 6;
        const bool shown = s >= static_cast<int>(data.seriesShown.size()) || data.seriesShown[s];
        auto track = [&](double y) {
            lo[side] = std::min(lo[side], y);
            hi[side] = std::max(hi[side], y);
        };
        if (type == 1 && !data.xyScatter && !data.lineChart) {
            if (!bars[side]) {
                bars[side] = new QBarSeries;
                m_chart->addSeries(bars[side]);
                bars[side]->attachAxis(xAxis);
                bars[side]->attachAxis(second ? y2 : y1);
            }
            auto* set = new QBarSet(name);
            for (int r = 1; r <= rows; ++r) {
                const QVariant& v =
                    data.grid[static_cast<std::size_t>(r)].size() > static_cast<std::size_t>(column)
                        ? data.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(column)]
                        : QVariant();
                // A bar set needs one value per category, so a short row or an empty cell becomes
                // a bar of 0, which also enters the axis range.
                const double y = v.isValid() ? v.toDouble() : 0.0;
                *set << y;
                track(y);
            }
            // the chart gives the set its colour as it takes it; a set drawn hidden keeps it for
            // when it is shown
            bars[side]->append(set);
            m_series[static_cast<std::size_t>(s)] = bars[side];
            // The set's position within its side's bar series, used later to find it again for
            // clicks and for the menu.
            m_barIndex[static_cast<std::size_t>(s)] = static_cast<int>(bars[side]->count()) - 1;
            m_barColour[static_cast<std::size_t>(s)] = set->color();
            paintBars(set, shown ? set->color() : QColor(Qt::transparent));
            continue;
        }
        auto* line = new QLineSeries;
        line->setName(name);
        // markers on XY charts and on lines of few points, which would otherwise hardly show
        if (data.xyScatter || rows <= 40)
            line->setPointsVisible(true);
        // XY points are drawn in order of x, so the line does not double back between sets
        std::vector<std::pair<QPointF, int>> points;
        for (int r = 1; r <= rows; ++r) {
            const auto& row = data.grid[static_cast<std::size_t>(r)];
            if (row.size() <= static_cast<std::size_t>(column) ||
                !row[static_cast<std::size_t>(column)].isValid())
                continue;
            const double y = row[static_cast<std::size_t>(column)].toDouble();
            // On category charts x is the row's category position (row 1 is at 0); on XY charts it
            // is the value in column 0.
            const double x = data.xyScatter ? row[0].toDouble() : r - 1;
            points.push_back({QPointF(x, y), r});
            track(y);
            xlo = std::min(xlo, x);
            xhi = std::max(xhi, x);
        }
        // stable_sort keeps points with equal x in row order. Each point carries its grid row so
        // that a click can be mapped back to the row.
        if (data.xyScatter)
            std::stable_sort(points.begin(), points.end(),
                             [](const auto& a, const auto& b) { return a.first.x() < b.first.x(); });
        std::vector<double> xs, ys;
        std::vector<int> pointRows;
        xs.reserve(points.size());
        ys.reserve(points.size());
        pointRows.reserve(points.size());
        for (const auto& [point, r] : points) {
            xs.push_back(point.x());
            ys.push_back(point.y());
            pointRows.push_back(r);
        }
        m_chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(second ? y2 : y1);
        line->setVisible(shown);
        m_series[static_cast<std::size_t>(s)] = line;
        // The series holds only what the plot's pixels show of the line: a click is taken to the
        // nearest day of the whole line.
        const int whole = m_lines->add(line, std::move(xs), std::move(ys));
        PixelLines* lines = m_lines;
        // The lambda keeps its own copies of lines and pointRows, so it still uses the PixelLines
        // this line was added to; nearest gives an index into the whole line, which pointRows
        // turns into a grid row.
        connect(line, &QXYSeries::clicked, this, [this, s, whole, lines, pointRows](const QPointF& p) {
            if (!pointRows.empty())
                selectPoint(s, pointRows[lines->nearest(whole, p.x())]);
        });
    }
    for (QBarSeries* b : bars)
        if (b)
            connect(b, &QBarSeries::clicked, this, [this, b](int index, QBarSet* set) {
                for (int s = 1; s <= m_data.seriesCount; ++s)
                    if (m_series[static_cast<std::size_t>(s)] == b &&
                        b->barSets().value(m_barIndex[static_cast<std::size_t>(s)]) == set)
                        selectPoint(s, index + 1);
            });

    // A range that does not include zero is stretched down to zero, and 5 % of headroom is added
    // before nice numbers are applied. For example, 2..10 gives 0..10.5; all zeros give 0..1.05,
    // and no values give 0..1.05.
    auto fit = [](QValueAxis* axis, double a, double b) {
        if (a > b)
            a = 0.0, b = 1.0;
        if (a > 0.0)
            a = 0.0;
        if (a == b)
            b = a + 1.0;
        axis->setRange(a, b + (b - a) * 0.05);
        axis->applyNiceNumbers();
    };
    fit(y1, lo[0], hi[0]);
    if (y2)
        fit(y2, lo[1], hi[1]);
    if (data.xyScatter) {
        // XY charts get 10 % of the x span as padding on each side, at least 0.1. For example,
        // 0..50 becomes -5..55, and no points at all give 0..1.
        const double pad = xlo <= xhi ? std::max((xhi - xlo) * 0.1, 0.1) : 1.0;
        xAxis->setRange(xlo <= xhi ? xlo - pad : 0.0, xlo <= xhi ? xhi + pad : 1.0);
    }
    QLegend* legend = m_chart->legend();
    legend->setVisible(true);
    QFont legendFont = legend->font();
    legendFont.setPointSize(kLegendPoints);
    legend->setFont(legendFont);
    legend->setAlignment(Qt::AlignBottom);

    // The series menu: one unticked item per series drawn hidden.
    for (const auto& [series, caption] : data.seriesMenu) {
        auto* item = new QAction(caption, this);
        item->setObjectName(QStringLiteral("mnuPlotData%1").arg(series));
        item->setCheckable(true);
        item->setData(series);
        m_plotMenu->insertAction(m_plotBar, item);
        const int s = series;
        connect(item, &QAction::triggered, this, [this, s, item] {
            // the item's tick after the click is the series' new state
            const bool show = item->isChecked();
            QAbstractSeries* drawn =
                s < static_cast<int>(m_series.size()) ? m_series[static_cast<std::size_t>(s)] : nullptr;
            if (!drawn)
                return;
            if (auto* b = qobject_cast<QBarSeries*>(drawn)) {
                if (QBarSet* set = b->barSets().value(m_barIndex[static_cast<std::size_t>(s)])) {
                    // a bar set cannot be hidden on its own: it is drawn transparent instead
                    paintBars(set, show ? m_barColour[static_cast<std::size_t>(s)] : QColor(Qt::transparent));
                }
            } else {
                drawn->setVisible(show);
            }
            // The new state is kept in m_data too, so seriesVisible and the legend widths follow
            // what the menu did to bars.
            if (m_data.seriesShown.size() > static_cast<std::size_t>(s))
                m_data.seriesShown[static_cast<std::size_t>(s)] = show;
        });
        m_plotItems.push_back(item);
    }
    // The Plot menu shows when data reports hidden series or when it has items.
    m_plotMenu->menuAction()->setVisible(data.hasHiddenSeries || !data.seriesMenu.empty());

    for (int i = 0; i < 3; ++i)
        m_ok[i]->setVisible(i == data.cmdOKIndex);
    fitLegend();
    layoutControls();
    // The first point is selected only when there is a series and a data row; otherwise no point
    // is current.
    if (data.seriesCount > 0 && rows > 0)
        selectPoint(1, 1);
}

QAction* ChartWindow::plotDataItem(int series) const
{
    for (QAction* a : m_plotItems)
        if (a->data().toInt() == series)
            return a;
    return nullptr;
}

bool ChartWindow::seriesVisible(int series) const
{
    if (series < 1 || series >= static_cast<int>(m_series.size()) ||
        !m_series[static_cast<std::size_t>(series)])
        return false;
    // Bars are only painted transparent and never hidden, so their visibility comes from
    // seriesShown, with a missing entry counting as shown.
    if (qobject_cast<QBarSeries*>(m_series[static_cast<std::size_t>(series)]))
        return m_data.seriesShown.size() <= static_cast<std::size_t>(series) ||
               m_data.seriesShown[static_cast<std::size_t>(series)];
    return m_series[static_cast<std::size_t>(series)]->isVisible();
}

void ChartWindow::selectPoint(int series, int point)
{
    const int rows = m_data.rows() - 1;
    // Out-of-range requests are ignored, so stepping past either end with the keys changes
    // nothing.
    if (series < 1 || series > m_data.seriesCount || point < 1 || point > rows)
        return;
    const int column = m_data.firstSeriesColumn + series - 1;
    if (m_data.xyScatter) {
        // the Y value, then the X value
        m_tip = cellText(point, column) + QStringLiteral(", ") + cellText(point, 0);
    } else {
        m_tip = cellText(point, column);
        const QString label = cellText(point, m_data.firstSeriesColumn == 2 ? 1 : 0);
        if (isMonthLabel(label) || isDayLabel(label))
            m_tip = label + QStringLiteral(", ") + m_tip;
    }
    m_currentSeries = series;
    m_currentPoint = point;
    m_view->setToolTip(m_tip);
}

void ChartWindow::keyPressEvent(QKeyEvent* event)
{
    const int rows = m_data.rows() - 1;
    switch (event->key()) {
    // m_currentPoint 0 means no point is selected, so F12 does nothing then; F9 with no point
    // falls through to selectPoint, which rejects point 0.
    case Qt::Key_F12:
        if (m_currentPoint != 0 && m_currentPoint < rows)
            selectPoint(m_currentSeries, m_currentPoint + 1);
        break;
    case Qt::Key_F11:
        if (m_currentPoint > 1)
            selectPoint(m_currentSeries, m_currentPoint - 1);
        break;
    case Qt::Key_F9:
        if (m_currentSeries < m_data.seriesCount)
            selectPoint(m_currentSeries + 1, m_currentPoint);
        break;
    case Qt::Key_F8:
        if (m_currentSeries >= 2)
            selectPoint(m_currentSeries - 1, m_currentPoint);
        break;
    default:
        // Other keys go to QMainWindow, and no tip is shown for them.
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Key steps have no mouse position, so the tip is shown near the top centre of the chart view.
    QToolTip::showText(m_view->mapToGlobal(QPoint(m_view->width() / 2, 20)), m_tip, m_view);
    event->accept();
}

// isHidden reads each button's own hidden flag, so the variant can be found even while the window
// itself is not on show; with none visible, variant 1 is assumed.
int ChartWindow::visibleOkVariant() const
{
    for (int i = 0; i < 3; ++i)
        if (!m_ok[i]->isHidden())
            return i;
    return 1;
}

void ChartWindow::closeChart()
{
    const int variant = visibleOkVariant();
    if (m_collection) {
        // Variant 0 clears FreezeCallingForm, which ends ChartViews::plotCommand's wait. Variant 2
        // tells the collection which table the summary chart belonged to. Variant 1 releases
        // nothing.
        if (variant == 0)
            m_collection->setFreezeCallingForm(false);
        else if (variant == 2)
            m_collection->ExitSumPlot(bTable, FileNumber);
    }
    m_unloading = true;
    emit unloaded();
    close();
}

void ChartWindow::closeEvent(QCloseEvent* event)
{
    // Without a control box the window closes only through its OK button or Close item.
    if (!m_unloading) {
        event->ignore();
        return;
    }
    // The flag is reset so that the next close request on this reused window is refused again
    // unless it comes through an OK button or the Close item.
    m_unloading = false;
    QMainWindow::closeEvent(event);
}

void ChartWindow::copyChart()
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // Only the chart view is copied, without the buttons or the menu.
    clipboard->setPixmap(m_view->grab());
}

void ChartWindow::printChart()
{
    bool visible[3];
    for (int i = 0; i < 3; ++i) {
        // Buttons and caption are taken away for the grab, and the earlier visibility of each
        // button is remembered so that the restore shows the same OK variant again.
        visible[i] = !m_ok[i]->isHidden();
        m_ok[i]->hide();
    }
    m_print->hide();
    const QString caption = windowTitle();
    setWindowTitle(QString());
    bool ok = false;
    {
        QPrinter printer;
        printer.setPageOrientation(QPageLayout::Landscape);
        const QPixmap image = grab();
        QPainter painter;
        if (printer.isValid() && painter.begin(&printer)) {
            const QRect page = painter.viewport();
            // The image is scaled to the page with its proportions kept and is drawn from the
            // page's top-left corner.
            const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
            painter.drawPixmap(QRect(page.topLeft(), size), image);
            ok = painter.end();
        }
    }
    setWindowTitle(caption);
    for (int i = 0; i < 3; ++i)
        m_ok[i]->setVisible(visible[i]);
    m_print->show();
    // ok stays false when the printer is not valid or painting fails to begin or end, and then a
    // critical message is shown.
    if (!ok)
        platform::dialogs().message(this, localise::numberedString(2492), windowTitle(),
                                    platform::Icon::Critical);
}

void ChartWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutControls();
}

void ChartWindow::layoutControls()
{
    const QWidget* inner = centralWidget();
    const int w = inner->width();
    const int h = inner->height();
    const auto lp = [this](int twips) { return platform::layoutPixels(this, twips); };
    // The chart keeps a margin of 240 by 360 layout units, and its height is never less than 50
    // px.
    m_view->setGeometry(lp(240), lp(360), chartWidthFor(w), std::max(50, h - lp(675)));
    for (QPushButton* ok : m_ok)
        ok->setGeometry(w - lp(1320), h - lp(810), lp(1095), lp(375));
    m_print->setGeometry(w - lp(1320), h - lp(1290), lp(1095), lp(375));
}

int ChartWindow::chartWidthFor(int innerWidth) const
{
    // the chart leaves the buttons' column free
    const auto lp = [this](int twips) { return platform::layoutPixels(this, twips); };
    // Equal to innerWidth minus 1545 layout units for the buttons' column and the margins, but
    // never less than 50 px.
    return std::max(50, innerWidth - lp(465) - lp(1320) + lp(240));
}

} // namespace fluvo::views
