#include "ChartsFixture.h"

#include "cd/CD_Data.h"
#include "platform/ui/Grid.h"
#include "platform/ui/WindowPlacement.h"
#include "views/charts/ChartWindow.h"
#include "views/charts/SummaryWindows.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolTip>

#include <utility>
#include <vector>

using namespace fluvo::views;
using namespace fluvo::views::test;
using fluvo::results::SummaryKind;

class SummaryWindowsTest : public ChartsFixture
{
};

namespace {

//! Where a title must show whole: in the part of its columns in view, or over its columns
//! wherever the table is scrolled to (a table wider than its window).
enum class Titles
{
    InView,
    OverTheirColumns
};

//! Every title of a summary grid's two title rows shows whole, as the header's style lays out its
//! label.
void expectTitlesWhole(const fluvo::platform::Grid& grid, const std::string& what,
                       Titles where = Titles::InView)
{
    const QHeaderView& header = grid.heading();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int shown = header.viewport()->width();
    for (int r = 0; r <= 1; ++r)
        for (const auto& [first, last] : grid.heading().headingCells(r)) {
            const QString text = grid.text(r, first);
            int left = header.sectionPosition(first);
            int right = header.sectionPosition(last) + header.sectionSize(last);
            if (where == Titles::InView) {
                left = std::max(0, header.sectionViewportPosition(first));
                right = std::min(shown, header.sectionViewportPosition(last) + header.sectionSize(last));
            }
            EXPECT_LE(header.fontMetrics().horizontalAdvance(text), right - left - 2 * margin)
                << what << " row " << r << ": " << text.toStdString() << " in " << left << ".." << right
                << " of " << shown;
        }
}

//! Whether the view's delegate needs more than the column's width, less its grid line, to draw
//! the cell's text whole.
bool cutShort(const fluvo::platform::Grid& grid, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    return grid.itemDelegate()->sizeHint(option, index).width() > grid.columnWidth(index.column()) - 1;
}

} // namespace

TEST_F(SummaryWindowsTest, PeriodTablesShowOneRowPerYearMonthAndSeason)
{
    // 1990 and 1991: two years, 24 months, two crop seasons a year
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1991, 12, 31));
    struct Case
    {
        SummaryKind type;
        int rows;
        QString firstFrom, firstTo;
    };
    for (const Case& c : {Case{SummaryKind::Annual, 2, "01/Jan/1990", "31/Dec/1990"},
                          Case{SummaryKind::Monthly, 24, "Jan/1990", "Jan/1990"},
                          Case{SummaryKind::Seasonal, 4, "01/Apr/1990", "31/Jul/1990"}}) {
        PeriodSummaryWindow* w = views.showPeriodSummary(1, c.type);
        if (c.type == SummaryKind::Seasonal)
            shoot(*w, "summary_seasonal");
        EXPECT_EQ(w->grid()->rows() - 2, c.rows) << static_cast<int>(c.type);
        EXPECT_EQ(w->grid()->text(2, 1), c.firstFrom) << static_cast<int>(c.type);
        EXPECT_EQ(w->grid()->text(2, 2), c.firstTo) << static_cast<int>(c.type);
        EXPECT_EQ(w->grid()->text(0, 3), "Total (mm)");
        EXPECT_EQ(w->grid()->text(1, 3), "Rainfall");
        EXPECT_EQ(w->grid()->text(1, 7), "W.T. Depth (m)");
        EXPECT_EQ(w->grid()->text(0, 13), "Relative Transpiration (%)");
        EXPECT_EQ(w->titleLabel()->text(), "Results File: run");
        EXPECT_EQ(w->grid()->isColumnHidden(0), c.type != SummaryKind::Seasonal);
        if (c.type == SummaryKind::Monthly) {
            EXPECT_EQ(w->periodOfRow(2), std::make_pair(ymd(1990, 1, 1), ymd(1990, 1, 31)));
            EXPECT_EQ(w->periodOfRow(25), std::make_pair(ymd(1991, 12, 1), ymd(1991, 12, 31)));
        }
        w->close();
    }
}

TEST_F(SummaryWindowsTest,
       TheControlledDrainageVariantTitlesRelativeYieldAndIgnoresWaterUseOnceExcessWaterCounts)
{
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1991, 12, 31));
    session.pbCDVersion = true;
    for (bool sew30 : {false, true}) {
        session.ScenarioCDData->pbSEW30 = sew30;
        PeriodSummaryWindow* w = views.showPeriodSummary(1, SummaryKind::Annual);
        for (int c = 13; c <= 15; ++c)
            EXPECT_EQ(w->grid()->text(0, c), "Relative Yield (%)") << c;
        EXPECT_EQ(w->grid()->text(1, 13), sew30 ? "Ignore" : "Moisture");
        EXPECT_EQ(w->grid()->text(1, 14), "Salinity");
        EXPECT_EQ(w->grid()->text(1, 15), sew30 ? "Ignore" : "Total");
        w->close();
    }
}

TEST_F(SummaryWindowsTest, PopupOffersPlotsBySeasonAndColumn)
{
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1991, 12, 31));
    PeriodSummaryWindow* w = views.showPeriodSummary(1, SummaryKind::Seasonal);
    EXPECT_FALSE(w->preparePopup(1, 5)); // a title row
    ASSERT_TRUE(w->preparePopup(2, 1));  // the dates: season information only
    EXPECT_TRUE(w->showSummaryItem()->isVisible());
    EXPECT_FALSE(w->plotCol()->isVisible());
    ASSERT_TRUE(w->preparePopup(2, 5));
    EXPECT_TRUE(w->plotCol()->isVisible());
    EXPECT_TRUE(w->plotPeriod()->isVisible());
    EXPECT_EQ(w->plotPeriod()->text(), "Plot Season");
    EXPECT_FALSE(w->plotColAll()->isVisible()); // no comparable set
    ASSERT_TRUE(w->preparePopup(2, 13));
    EXPECT_FALSE(w->plotPeriod()->isVisible());

    // a column chart disables the table until the chart closes
    w->preparePopup(2, 3);
    w->plotCol()->trigger();
    EXPECT_FALSE(w->isEnabled());
    session.LoadedResults->ExitSumPlot(true, 1);
    EXPECT_TRUE(w->isEnabled());

    // a period chart leaves the table enabled
    w->preparePopup(3, 7);
    w->plotPeriod()->trigger();
    EXPECT_TRUE(w->isEnabled());
    ASSERT_NE(views.defaultChart(), nullptr);
    EXPECT_EQ(views.defaultChart()->seriesCount(), 2); // water table and root depth

    // season information of the clicked season
    w->preparePopup(3, 1);
    w->showSummaryItem()->trigger();
    auto* info = w->findChild<SeasonInfoWindow*>();
    ASSERT_NE(info, nullptr);
    shoot(*info, "season_info");
    EXPECT_EQ(info->tabs()->count(), 3);
    EXPECT_EQ(info->windowTitle(), "Season Water Table and Rootzone Salinity Information");
    EXPECT_FALSE(w->isEnabled());
}

TEST_F(SummaryWindowsTest, AColumnChartOfAPairDrawsThatPairsMaximumAndMinimum)
{
    namespace summary = fluvo::results::summary;
    const fluvo::results::Results& set = load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1992, 12, 31));
    PeriodSummaryWindow* w = views.showPeriodSummary(1, SummaryKind::Annual);
    for (int c = summary::WaterTableMax; c <= summary::EcDrainMin; ++c) {
        ASSERT_TRUE(w->preparePopup(2, c));
        w->plotCol()->trigger();
        ChartWindow* chart = views.summaryChart();
        ASSERT_NE(chart, nullptr) << c;
        ASSERT_EQ(chart->seriesCount(), 2) << c;
        // Either column of a pair draws both, the maximum first; depths are drawn downwards.
        const int first = c - (c - summary::WaterTableMax) % 2;
        const float sign = first == summary::WaterTableMax ? -1.0f : 1.0f;
        const auto& grid = chart->chartData().grid;
        ASSERT_EQ(grid.size(), set.YearSummaries().size() + 1);
        for (std::size_t year = 0; year < set.YearSummaries().size(); ++year) {
            const auto& row = set.YearSummaries()[year];
            EXPECT_FLOAT_EQ(grid[year + 1][1].toFloat(), sign * row[first]) << c << " " << year;
            EXPECT_FLOAT_EQ(grid[year + 1][2].toFloat(), sign * row[first + 1]) << c << " " << year;
        }
        session.LoadedResults->ExitSumPlot(true, 1);
    }
}

TEST_F(SummaryWindowsTest, SummaryDataShowsOtherSetsOnlyFromTheViewMenu)
{
    load(QStringLiteral("late"), ymd(1990, 1, 2), ymd(1990, 12, 31)); // starts a day late
    load(QStringLiteral("other"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    load(QStringLiteral("chosen"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    session.LoadedResults->setFreezeCallingForm(true);
    SummaryDataWindow* w = views.showSummaryData(0, 1);
    shoot(*w, "summary_data");
    EXPECT_EQ(w->titleText(), "Summary Data (01/Jan/1990 - 31/Dec/1990)");
    EXPECT_EQ(w->grid()->columns(), 1 + 8); // the chosen set and "other"
    EXPECT_EQ(w->grid()->text(1, 1), "Max");
    EXPECT_EQ(w->grid()->text(5, 0), "Rainfall (mm)") << w->grid()->text(5, 0);
    EXPECT_TRUE(w->viewMenu()->menuAction()->isVisible());
    EXPECT_EQ(w->viewItem(3), nullptr);
    QAction* other = w->viewItem(2);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(w->grid()->isColumnHidden(4));
    other->trigger();
    EXPECT_FALSE(w->grid()->isColumnHidden(4));
    other->trigger();
    EXPECT_TRUE(w->grid()->isColumnHidden(4));
    w->closeSummary();
    EXPECT_FALSE(session.LoadedResults->FreezeCallingForm());
}

// On the smallest screen the program is made for (these tests run on one of 1024 x 768), the
// annual and monthly tables of a five-year run fit their window: every title of both title rows
// shows whole in the part of its columns in view, as the header's style lays out its label, and
// every cell's text whole, as the view's delegate lays it out beside the grid line.
TEST_F(SummaryWindowsTest, EveryTextShowsWholeOnASmallScreen)
{
    load(QStringLiteral("run"), ymd(2010, 1, 1), ymd(2014, 12, 31));
    for (SummaryKind kind : {SummaryKind::Annual, SummaryKind::Monthly}) {
        PeriodSummaryWindow* w = views.showPeriodSummary(1, kind);
        fluvo::platform::Grid& grid = *w->grid();
        expectTitlesWhole(grid, std::to_string(static_cast<int>(kind)));
        for (int row = 0; row < grid.model().rowCount(); ++row)
            for (int column = 0; column < grid.model().columnCount(); ++column) {
                const QModelIndex index = grid.model().index(row, column);
                if (grid.isColumnHidden(column))
                    continue;
                EXPECT_FALSE(cutShort(grid, index))
                    << static_cast<int>(kind) << ": " << index.data().toString().toStdString();
            }
        w->close();
    }
}

// The seasonal table names each season's crop. A saved scenario runs private copies of its crops,
// named after it: the stock scenario's cotton is "Maricopa cotton_Cotton", a scenario of one's own
// may be "My field_My cotton long" (up to 20 characters, "_" and 20 more). On a screen of
// 1024 x 768 every crop name shows whole, as every title and value does, and the window stands
// within the screen, whether it shows every season or they scroll (from one year to twenty, around
// the number of seasons its height shows). Short names leave every column in view; a table wider
// than the screen allows takes the screen's width and scrolls sideways. (The crop column cut to the
// room the other columns left read "...tton_Cotton" and "...cotton long".) The cells keep the names
// as the set recorded them (Copy Selection copies them).
TEST_F(SummaryWindowsTest, TheSeasonalTableShowsEveryCropNameWholeWithinASmallScreen)
{
    namespace summary = fluvo::results::summary;
    // What a window is allowed beyond the screen's margins for a frame not known before it is shown
    // [px].
    constexpr int kFrameAllowance = 8;
    // the crops of slots 1 and 2
    const std::vector<std::pair<QString, QString>> crops{
        {"Cotton", "Wheat"},
        {"Maricopa cotton_Cotton", "Maricopa cotton_Wheat"},
        {"My field_My cotton long", "My field_My wheat long"},
        {"Northern drained bay_Long staple cotton 1", "Northern drained bay_Long staple cotton 2"}};
    for (const auto& [first, second] : crops)
        for (int years : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20}) {
            const std::string what = first.toStdString() + ", " + std::to_string(years) + " years";
            auto in = fluvo::results::test::syntheticInputs(ymd(1990, 1, 1), ymd(1989 + years, 12, 31));
            in.crops[0].name = first;
            in.crops[1].name = second;
            // no more sets loaded than the program's loading commands keep
            fluvo::results::ResultsColl& loaded = *session.LoadedResults;
            while (loaded.Count() >= fluvo::results::ResultsColl::kMaxSets)
                loaded.removeAndClose(loaded.Count());
            load(first, in); // the set loaded last is set 1
            PeriodSummaryWindow* w = views.showPeriodSummary(1, SummaryKind::Seasonal);
            shoot(*w, "summary_seasonal_small_screen");
            fluvo::platform::Grid& grid = *w->grid();
            ASSERT_EQ(grid.rows() - 2, 2 * years) << what; // two seasons a year
            EXPECT_EQ(grid.text(2, summary::Slot), first) << what;
            EXPECT_EQ(grid.text(3, summary::Slot), second) << what;
            const QFontMetrics metrics = grid.fontMetrics();
            EXPECT_GE(grid.columnWidth(summary::Slot),
                      std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second)))
                << what;
            QStringList cut;
            for (int row = 0; row < grid.model().rowCount(); ++row)
                for (int column = 0; column < grid.model().columnCount(); ++column) {
                    const QModelIndex index = grid.model().index(row, column);
                    if (!grid.isColumnHidden(column) && cutShort(grid, index))
                        cut << index.data().toString();
                }
            EXPECT_TRUE(cut.isEmpty()) << what << ": cut " << cut.join(", ").toStdString();
            const QRect screen = w->screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(w->frameGeometry())) << what;
            if (years == 20) {
                EXPECT_TRUE(grid.verticalScrollBar()->isVisible()) << what;
            }
            int tableWidth = 0;
            for (int column = 0; column < grid.model().columnCount(); ++column)
                if (!grid.isColumnHidden(column))
                    tableWidth += grid.columnWidth(column);
            const bool sideways = grid.horizontalScrollBar()->isVisible();
            if (first == "Cotton") {
                EXPECT_FALSE(sideways) << what;
                EXPECT_LE(tableWidth, grid.viewport()->width()) << what;
            }
            if (sideways) {
                EXPECT_GE(w->frameGeometry().width(),
                          screen.width() - 2 * fluvo::platform::kScreenMargin - kFrameAllowance)
                    << what << ": scrolls sideways before it takes the screen's width";
            }
            expectTitlesWhole(grid, what, Titles::OverTheirColumns);
            // A crop column that the user narrows shows the crop's own name, the end of the name,
            // and the whole name under the pointer.
            if (years == 1 && first != "Cotton") {
                grid.horizontalHeader()->resizeSection(summary::Slot, metrics.horizontalAdvance(first) / 2);
                const QModelIndex index = grid.model().index(0, summary::Slot);
                ASSERT_TRUE(cutShort(grid, index)) << what;
                const QPoint at = grid.visualRect(index).center();
                QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
                QApplication::sendEvent(grid.viewport(), &help);
                EXPECT_EQ(QToolTip::text(), first) << what;
            }
            w->close();
        }
}

// The season information's title (the longest, "Season Water Table and Rootzone Salinity
// Information", in both a title bar and the window) shows whole on a screen of 1024 x 768: the
// window is as wide as its title needs beside the title bar's icon and buttons, and stands within
// the screen.
TEST_F(SummaryWindowsTest, SeasonInformationShowsItsWholeTitleOnASmallScreen)
{
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1991, 12, 31));
    struct Case
    {
        bool drainageOff, salinityOff;
        QString title;
    };
    for (const Case& c :
         {Case{false, false, "Season Water Table and Rootzone Salinity Information"},
          Case{false, true, "Season Water Table Details"}, Case{true, false, "Season Rootzone Salinity "}}) {
        session.bDrainageOff = c.drainageOff;
        session.bSalinityOff = c.salinityOff;
        PeriodSummaryWindow* w = views.showPeriodSummary(1, SummaryKind::Seasonal);
        ASSERT_TRUE(w->preparePopup(2, 1));
        w->showSummaryItem()->trigger();
        auto* info = w->findChild<SeasonInfoWindow*>();
        ASSERT_NE(info, nullptr);
        shoot(*info, "season_info_small_screen");
        EXPECT_EQ(info->windowTitle(), c.title);
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GE(info->width(), QFontMetrics(bold).horizontalAdvance(c.title) + 100) << c.title;
        EXPECT_LE(info->frameGeometry().width(), info->screen()->availableGeometry().width()) << c.title;
        w->close();
    }
}
