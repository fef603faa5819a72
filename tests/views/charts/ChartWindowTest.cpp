#include "ChartsFixture.h"

#include "results/NumberText.h"
#include "views/charts/ChartWindow.h"
#include "views/plots/PixelLines.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <cstdlib>

using namespace fluvo::views;
using namespace fluvo::views::test;
using fluvo::results::ChartData;

namespace {

QString axisTitle(QChart* chart, Qt::Alignment side)
{
    const auto axes = chart->axes(side == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
    for (QAbstractAxis* a : axes)
        if (a->alignment() == side)
            return a->titleText();
    return {};
}

//! The pixel columns of `area` of `image` in which some pixel shows one of `colours`: nearer to it
//! than to the white background, and at least half as saturated (the edges of narrow bars blend
//! with each other and with the white around them; a white or grey outline drawn over a bar leaves
//! at most a pale tint).
int columnsShowing(const QImage& image, const QRect& area, const QList<QColor>& colours)
{
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    };
    int columns = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool shown = false;
        for (int y = area.top(); y <= area.bottom() && !shown; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            for (const QColor& c : colours)
                if (distance(pixel, c) < distance(pixel, Qt::white) &&
                    pixel.hsvSaturation() >= c.hsvSaturation() / 2)
                    shown = true;
        }
        columns += shown ? 1 : 0;
    }
    return columns;
}

} // namespace

class ChartWindowTest : public ChartsFixture
{
};

TEST_F(ChartWindowTest, DateChartShowsEverySeriesWithItsTitlesAndAxes)
{
    load(QStringLiteral("older"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    load(QStringLiteral("newer"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    std::int32_t series = 4;
    // rainfall (bars) on the first axis and the water table (a line) on the second, two sets
    const ChartData data = session.LoadedResults->PlotData({0}, ymd(1990, 3, 1), ymd(1990, 3, 31), series,
                                                           bit(5) | bit(11), 3, 0, 0, 1);
    ChartWindow* w = views.showChart(data);
    w->resize(900, 600);
    shoot(*w, "chart_daily");

    // the caption names the dates once: the chart's title ends with them
    EXPECT_EQ(w->windowTitle(), data.title);
    EXPECT_TRUE(w->windowTitle().endsWith(" 01/Mar/1990 - 31/Mar/1990")) << w->windowTitle();
    EXPECT_EQ(w->windowTitle().count("01/Mar/1990"), 1);
    EXPECT_EQ(w->chart()->title(), data.title);
    EXPECT_EQ(axisTitle(w->chart(), Qt::AlignLeft), data.axis1Title);
    EXPECT_EQ(axisTitle(w->chart(), Qt::AlignRight), data.axis2Title);
    EXPECT_EQ(axisTitle(w->chart(), Qt::AlignBottom), data.xAxisTitle);
    // every chart series drawn once: bars in one bar series, lines one each
    int drawn = 0;
    for (QAbstractSeries* s : w->chart()->series()) {
        if (auto* bars = qobject_cast<QBarSeries*>(s))
            drawn += static_cast<int>(bars->count());
        else
            ++drawn;
    }
    EXPECT_EQ(drawn, data.seriesCount);
    EXPECT_EQ(data.seriesCount, 4);
    // only the asked-for OK button
    EXPECT_TRUE(w->okButton(0)->isHidden());
    EXPECT_FALSE(w->okButton(1)->isHidden());
    EXPECT_TRUE(w->okButton(2)->isHidden());
    EXPECT_FALSE(w->plotMenu()->menuAction()->isVisible());
}

TEST_F(ChartWindowTest, ToolTipsAndKeysFollowTheSelectedPoint)
{
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    std::int32_t series = 2;
    const ChartData daily = session.LoadedResults->PlotData({0}, ymd(1990, 3, 1), ymd(1990, 3, 31), series,
                                                            bit(5) | bit(9), 1, 0, 0, 1);
    ChartWindow* w = views.showChart(daily);
    // loading selects the first point of series 1; a day label comes before the value
    EXPECT_EQ(w->currentSeries(), 1);
    EXPECT_EQ(w->currentPoint(), 1);
    EXPECT_TRUE(w->pointTip().startsWith("01/Mar/1990, ")) << w->pointTip();

    QTest::keyClick(w, Qt::Key_F11); // nothing before the first point
    EXPECT_EQ(w->currentPoint(), 1);
    QTest::keyClick(w, Qt::Key_F8); // nothing before series 1
    EXPECT_EQ(w->currentSeries(), 1);
    QTest::keyClick(w, Qt::Key_F12);
    EXPECT_EQ(w->currentPoint(), 2);
    EXPECT_TRUE(w->pointTip().startsWith("02/Mar/1990, "));
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(w->currentSeries(), 2);
    QTest::keyClick(w, Qt::Key_F9); // no series 3
    EXPECT_EQ(w->currentSeries(), 2);
    w->selectPoint(2, 31);
    QTest::keyClick(w, Qt::Key_F12); // nothing after the last point
    EXPECT_EQ(w->currentPoint(), 31);

    // a monthly chart labels with the month
    std::int32_t monthly = 1;
    const ChartData months =
        session.LoadedResults->PlotData({0}, ymd(1990, 1, 1), ymd(1990, 12, 31), monthly, bit(5), 1, 0, 0, 1,
                                        0, false, QStringLiteral("Monthly"));
    views.showChart(months);
    w->selectPoint(1, 3);
    EXPECT_TRUE(w->pointTip().startsWith("Mar/1990, ")) << w->pointTip();
}

TEST_F(ChartWindowTest, HiddenSeriesAreToggledFromTheSeriesMenu)
{
    load(QStringLiteral("older"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    load(QStringLiteral("newer"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    std::int32_t series = 2;
    // the water table of both sets, the older set's drawn hidden
    const ChartData data =
        session.LoadedResults->PlotData({0}, ymd(1990, 3, 1), ymd(1990, 3, 31), series, bit(11), 1, 2, 0, 1);
    ASSERT_FALSE(data.seriesMenu.empty());
    ChartWindow* w = views.showChart(data);
    EXPECT_TRUE(w->plotMenu()->menuAction()->isVisible());
    const int hidden = data.seriesMenu.front().first;
    QAction* item = w->plotDataItem(hidden);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), data.seriesMenu.front().second);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(w->seriesVisible(hidden));
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(w->seriesVisible(hidden));
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(w->seriesVisible(hidden));
    // a series drawn shown has no item
    for (int s = 1; s <= data.seriesCount; ++s)
        if (data.seriesShown[static_cast<std::size_t>(s)]) {
            EXPECT_EQ(w->plotDataItem(s), nullptr);
        }
}

TEST_F(ChartWindowTest, EachOkVariantReleasesItsOpener)
{
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1991, 12, 31));
    auto& coll = *session.LoadedResults;
    std::int32_t series = 1;

    // variant 0: the waiting window is released, by the button or by the menu's Close
    for (bool byMenu : {false, true}) {
        ChartWindow* w = views.showChart(
            coll.PlotData({0}, ymd(1990, 3, 1), ymd(1990, 3, 31), series, bit(5), 1, 0, 0, 0));
        coll.setFreezeCallingForm(true);
        w->close(); // no control box: the title bar cannot close it
        EXPECT_TRUE(w->isVisible());
        if (byMenu)
            w->findChild<QAction*>("mnuExit")->trigger();
        else
            QTest::mouseClick(w->okButton(0), Qt::LeftButton);
        EXPECT_FALSE(coll.FreezeCallingForm());
        EXPECT_FALSE(w->isVisible());
    }

    // variant 2: the summary chart closes through the collection, which re-enables the table
    const ChartData summary =
        coll.PlotSummaryData(fluvo::results::SummaryKind::Annual, 3, 1, 1, 1 << 3, 1, true);
    ChartWindow* s = views.showSummaryChart(summary, 1);
    shoot(*s, "chart_summary");
    EXPECT_FALSE(s->okButton(2)->isHidden());
    EXPECT_TRUE(coll.summaryChartOpen());
    int enabled = 0;
    QObject::connect(&coll, &fluvo::results::ResultsColl::tableEnabled, [&](int slot) { enabled = slot; });
    QTest::mouseClick(s->okButton(2), Qt::LeftButton);
    EXPECT_FALSE(coll.summaryChartOpen());
    EXPECT_EQ(enabled, 1);
}

TEST_F(ChartWindowTest, AFailedPrintIsReportedAndLeavesTheWindowAsItWas)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed: nothing is sent to it from a test";
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    std::int32_t series = 1;
    ChartWindow* w = views.showChart(
        session.LoadedResults->PlotData({0}, ymd(1990, 3, 1), ymd(1990, 3, 31), series, bit(5), 1, 0, 0, 1));
    const QString caption = w->windowTitle();
    QTest::mouseClick(w->printButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().text,
              "There was a problem printing this document. Please check your printer and try again.");
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_FALSE(w->okButton(1)->isHidden());
    EXPECT_TRUE(w->okButton(0)->isHidden());
    EXPECT_FALSE(w->printButton()->isHidden());
}

TEST_F(ChartWindowTest, DrainageDesignChartsAreXYAndTipTheYValueFirst)
{
    load(QStringLiteral("shallow"), ymd(1990, 1, 1), ymd(1990, 12, 31), 1.2f);
    load(QStringLiteral("deep"), ymd(1990, 1, 1), ymd(1990, 12, 31), 2.4f);
    std::int32_t series = 6;
    const ChartData data = session.LoadedResults->PlotData({5}, ymd(1990, 1, 1), ymd(1990, 12, 31), series,
                                                           bit(12), 3, 0, 2, 1, 3);
    ChartWindow* w = views.showChart(data);
    w->resize(800, 560);
    shoot(*w, "chart_xy");
    auto* first = qobject_cast<QLineSeries*>(w->chart()->series().value(0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->pointsVisible());
    ASSERT_EQ(first->count(), 2);
    EXPECT_DOUBLE_EQ(first->at(0).x(), data.grid[2][0].toDouble()); // the shallower drains first
    EXPECT_DOUBLE_EQ(first->at(1).x(), data.grid[1][0].toDouble());
    w->selectPoint(3, 2);
    EXPECT_EQ(w->pointTip(), fluvo::results::singleText(data.grid[2][3].toFloat()) + ", " +
                                 fluvo::results::singleText(data.grid[2][0].toFloat()));
}

// Seasonal rows are all labelled "Crop 1", "Crop 2" ...: the axis shows every one of them.
TEST_F(ChartWindowTest, SeasonalSummaryChartsLabelEverySeason)
{
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1991, 12, 31)); // two crops a year
    const ChartData data = session.LoadedResults->PlotSummaryData(fluvo::results::SummaryKind::Seasonal, 3, 1,
                                                                  1, 1 << 3, 1, true);
    ChartWindow* w = views.showSummaryChart(data, 1);
    shoot(*w, "chart_seasonal");
    const auto axes = w->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    auto* axis = qobject_cast<QCategoryAxis*>(axes.front());
    ASSERT_NE(axis, nullptr);
    QStringList shown;
    for (QString label : axis->categoriesLabels())
        shown << label.remove(QChar(0x200B));
    EXPECT_EQ(shown, QStringList({"Crop 1", "Crop 2", "Crop 1", "Crop 2"}));
    EXPECT_EQ(distinctLabels({"a", "a", "b", "a"}).size(), 4);
}

TEST_F(ChartWindowTest, LegendInEightPointTypeAndWideEnoughToRead)
{
    for (const char* name :
         {"Maricopa cotton run one", "Maricopa cotton run two", "Maricopa cotton run three",
          "Maricopa cotton run four", "Maricopa cotton run five"})
        load(QString::fromLatin1(name), ymd(1990, 1, 1), ymd(1990, 12, 31));
    std::int32_t series = 5;
    ChartWindow* w = views.showChart(session.LoadedResults->PlotData({0}, ymd(1990, 3, 1), ymd(1990, 3, 31),
                                                                     series, bit(11), 31, 0, 0, 1));
    shoot(*w, "chart_legend");
    EXPECT_EQ(w->chart()->legend()->font().pointSize(), 8);
    // every entry reads in full: nothing is cut short with an ellipsis
    const QFontMetrics metrics(w->chart()->legend()->font());
    int needed = 0;
    for (const QString& label : {QStringLiteral("Water Table Depth - Maricopa cotton run three")})
        needed = metrics.horizontalAdvance(label);
    EXPECT_GT(w->chartView()->width(), needed);
    if (w->chart()->legend()->alignment() == Qt::AlignBottom) {
        EXPECT_GE(w->chartView()->width(), 5 * needed);
    }
}

// A set that begins after the chart's first day: the chart says "Plotting..." once.
TEST_F(ChartWindowTest, ASetBeginningLateShowsPlottingOnce)
{
    load(QStringLiteral("early"), ymd(1990, 1, 1), ymd(1990, 1, 20));
    load(QStringLiteral("late"), ymd(1990, 1, 10), ymd(1990, 2, 28));
    std::int32_t series = 2;
    views.showChart(session.LoadedResults->PlotData({0}, ymd(1990, 1, 1), ymd(1990, 1, 31), series, bit(5),
                                                    1 | 2, 0, 0, 1));
    EXPECT_EQ(dialogs.texts(), QStringList{"Plotting..."});
    dialogs.clear();
    series = 1;
    views.showChart(
        session.LoadedResults->PlotData({0}, ymd(1990, 1, 1), ymd(1990, 1, 31), series, bit(5), 2, 0, 0, 1));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(ChartWindowTest, AChartDrawnAgainFreesTheLastChartsAxes)
{
    // Each drawing into the same window once left the previous drawing's axes behind.
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    std::int32_t series = 2;
    const ChartData data = session.LoadedResults->PlotData({0}, ymd(1990, 3, 1), ymd(1990, 3, 31), series,
                                                           bit(5) | bit(11), 1, 0, 0, 1);
    ChartWindow* w = views.showChart(data);
    std::vector<QPointer<QAbstractAxis>> first;
    for (QAbstractAxis* a : w->chart()->axes())
        first.emplace_back(a);
    ASSERT_FALSE(first.empty());
    for (int again = 0; again < 3; ++again)
        w->setChartData(data);
    for (const auto& a : first)
        EXPECT_TRUE(a.isNull());
    EXPECT_EQ(w->chart()->axes().size(), first.size());
}

// Thirty years of days on a plot a few hundred pixels wide: each line hands the chart no more
// points than its pixel columns show, again when the window is resized, and a click on the line
// finds its day among all the days.
TEST_F(ChartWindowTest, ALongChartsLinesHoldWhatThePlotShowsAndAClickFindsItsDay)
{
    load(QStringLiteral("shallow"), ymd(1990, 1, 1), ymd(2019, 12, 31), 1.2f);
    load(QStringLiteral("deep"), ymd(1990, 1, 1), ymd(2019, 12, 31), 2.4f);
    std::int32_t series = 2;
    const ChartData data =
        session.LoadedResults->PlotData({0}, ymd(1990, 1, 1), ymd(2019, 12, 31), series, bit(11), 3, 0, 0, 1);
    const int days = data.rows() - 1;
    ASSERT_EQ(days, 10957);
    ChartWindow* w = views.showChart(data);
    w->resize(1000, 700);
    QApplication::processEvents();
    shoot(*w, "chart_30_years");
    const auto lines = [w] {
        std::vector<QLineSeries*> out;
        for (QAbstractSeries* s : w->chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(s))
                out.push_back(line);
        return out;
    };
    ASSERT_EQ(lines().size(), 2u);
    const auto columns = [w] { return static_cast<int>(std::ceil(w->chart()->plotArea().width())); };
    EXPECT_EQ(w->lines()->columns(), columns());
    for (QLineSeries* line : lines()) {
        EXPECT_LE(line->count(), 4 * columns() + 4);
        EXPECT_EQ(line->at(0).x(), 0.0);
        EXPECT_EQ(line->at(line->count() - 1).x(), days - 1);
    }
    const qsizetype wide = lines().front()->count();
    w->resize(760, 600);
    QApplication::processEvents();
    EXPECT_EQ(w->lines()->columns(), columns());
    EXPECT_LT(lines().front()->count(), wide);

    // a click on a drawn point of the second line (drawn over the first) selects that day, give or
    // take the days that share its pixel
    QLineSeries* second = lines().back();
    const QPointF day = second->at(second->count() / 2);
    const QPointF there = w->chart()->mapToPosition(day, second);
    const QPoint click = w->chartView()->mapFromScene(w->chart()->mapToScene(there));
    QTest::mouseClick(w->chartView()->viewport(), Qt::LeftButton, {}, click);
    EXPECT_EQ(w->currentSeries(), 2);
    const int perPixel = days / columns() + 1;
    EXPECT_LE(std::abs(w->currentPoint() - (static_cast<int>(day.x()) + 1)), perPixel)
        << w->currentPoint() << " for day " << day.x();
}

// Years of days, or of months of several sets, put hundreds of bars on a plot a few hundred pixels
// wide, each narrower than a pixel: nearly every pixel column of the plot shows their colour, as
// the legend shows it, and not the colour of their outline (once white, which left the plot blank).
// So do bars drawn hidden once they are shown from the series menu.
TEST_F(ChartWindowTest, BarsNarrowerThanAPixelShowTheirColour)
{
    load(QStringLiteral("one"), ymd(2003, 1, 1), ymd(2020, 12, 31));
    load(QStringLiteral("two"), ymd(2003, 1, 1), ymd(2020, 12, 31));
    load(QStringLiteral("three"), ymd(2003, 1, 1), ymd(2020, 12, 31));
    const struct
    {
        const char* name;
        int shown, hidden; //!< bits of the loaded sets drawn shown and drawn hidden
        int start, finish;
        const char* interval;
        int bars;
    } cases[] = {
        {"chart_daily_5_years", 1, 0, ymd(2010, 1, 1), ymd(2014, 12, 31), "Daily", 1826},
        {"chart_monthly_18_years", 1 | 2 | 4, 0, ymd(2003, 1, 1), ymd(2020, 12, 31), "Monthly", 648},
        {"chart_daily_shown_from_the_menu", 0, 1, ymd(2010, 1, 1), ymd(2014, 12, 31), "Daily", 1826},
    };
    for (const auto& c : cases) {
        std::int32_t series = 3;
        // drain flow, a flux drawn as bars; the made-up run drains on 12 days of 13
        const ChartData data =
            session.LoadedResults->PlotData({0}, c.start, c.finish, series, bit(12), c.shown, c.hidden, 0, 1,
                                            0, false, QString::fromLatin1(c.interval));
        ChartWindow* w = views.showChart(data);
        QApplication::processEvents();
        QChartView* view = w->chartView();
        const QRectF plot = w->chart()->plotArea();
        const QRect area =
            view->mapFromScene(w->chart()->mapToScene(plot)).boundingRect().adjusted(2, 2, -2, -2);
        const auto barSets = [w] {
            QList<QBarSet*> sets;
            for (QAbstractSeries* s : w->chart()->series())
                if (auto* b = qobject_cast<QBarSeries*>(s))
                    sets << b->barSets();
            return sets;
        };
        int bars = 0;
        for (QBarSet* set : barSets())
            bars += static_cast<int>(set->count());
        ASSERT_EQ(bars, c.bars) << c.name;
        ASSERT_LT(plot.width(), c.bars) << c.name << ": the bars are not narrower than a pixel";
        if (c.hidden) {
            const QColor legendColour(0x20, 0x9f, 0xdf); // the chart's first colour
            EXPECT_EQ(columnsShowing(view->viewport()->grab().toImage(), area, {legendColour}), 0) << c.name;
            for (const auto& [s, caption] : data.seriesMenu)
                w->plotDataItem(s)->trigger();
            QApplication::processEvents();
        }
        shoot(*w, c.name);
        QList<QColor> colours;
        for (QBarSet* set : barSets())
            colours << set->color();
        EXPECT_GE(columnsShowing(view->viewport()->grab().toImage(), area, colours), area.width() * 9 / 10)
            << c.name << ": " << area.width() << " columns";
    }
}
