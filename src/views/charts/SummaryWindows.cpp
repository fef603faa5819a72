/*
 * Builds the result summary windows over the session's loaded results collection.
 * SummaryDataWindow shows the summary cells of several sets against the daily columns as rows. Its
 * View menu hides or shows each slot's columns, and the window closes only through its own Close
 * commands, which then unfreeze the calling form. PeriodSummaryWindow gets the comparable sets and
 * summary rows from the collection, then titles and sizes its grid. A right-click on a value cell
 * hands column or period plots to ChartViews, or opens a SeasonInfoWindow for a seasonal row,
 * which shows the season's dates, water table and salinity figures on tabs.
 */
#include "views/charts/SummaryWindows.h"

#include "cd/CD_Data.h"
#include "localise/Help.h"
#include "localise/StringTable.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Grid.h"
#include "platform/ui/WindowPlacement.h"
#include "results/ColumnFormats.h"
#include "results/NumberText.h"
#include "results/ResultsColl.h"
#include "session/Session.h"
#include "views/charts/ChartViews.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace fluvo::views {

namespace {

namespace daily = results::daily;
namespace summary = results::summary;

//! The period summary table: one grid column a summary column (0 the season's crop).
constexpr int kSummaryColumns = summary::kCount + 1;

//! A layout size in twips as pixels of the widget's font.
int lp(const QWidget* widget, int twips)
{
    return platform::layoutPixels(widget, twips);
}

//! A numbered text, or the given one where the table holds none.
QString textOr(int number, const char* fallback)
{
    const QString t = localise::numberedString(number);
    // An empty table entry falls back to the given Latin-1 text, so the popup items always get a
    // caption.
    return t.isEmpty() ? QString::fromLatin1(fallback) : t;
}

// Both the Window and Button roles take the colour, so push buttons are tinted too;
// autoFillBackground makes the widget paint the Window colour itself.
void setBackground(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Copies the session's three off-switches, so the results functions know which modes to leave out.
results::OperationModes modesOf(const state::Session& s)
{
    results::OperationModes m;
    m.irrigationOff = s.bIrrigationOff;
    m.drainageOff = s.bDrainageOff;
    m.salinityOff = s.bSalinityOff;
    return m;
}

// A bit mask of the switched-off modes; a column format whose ModeMask shares a bit with it
// belongs to a mode that is off.
int hiddenModeMask(const state::Session& s)
{
    return results::modeMask(s.bIrrigationOff, s.bDrainageOff, s.bSalinityOff);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Summary data window

SummaryDataWindow::SummaryDataWindow(ChartViews& views, const results::SummaryData& data, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_views(views),
      m_data(data)
{
    setObjectName(QStringLiteral("frmSummary"));
    setWindowTitle(localise::numberedString(1126));
    setBackground(this, QColor(0, 192, 192));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    m_title = new QLineEdit(central);
    m_title->setReadOnly(true);
    QPalette tp = m_title->palette();
    tp.setColor(QPalette::Base, QColor(192, 255, 255));
    m_title->setPalette(tp);
    m_grid = new platform::Grid(central);
    m_close = new QPushButton(QStringLiteral("&Close"), central);
    setBackground(m_close, QColor(192, 255, 255));
    connect(m_close, &QPushButton::clicked, this, &SummaryDataWindow::closeSummary);

    m_view = menuBar()->addMenu(localise::numberedString(2491));
    m_view->setObjectName(QStringLiteral("mnuView0"));
    QAction* bar = nullptr;
    // Each view entry becomes a checkable item keyed by its slot. The slot is copied into the
    // lambda, so each item toggles only its own columns, and m_items lets viewItem and toggle find
    // the item again.
    for (const auto& [slot, caption] : data.viewEntries) {
        QAction* item = m_view->addAction(caption);
        item->setObjectName(QStringLiteral("mnuViewResults%1").arg(slot));
        item->setCheckable(true);
        const int s = slot;
        connect(item, &QAction::triggered, this, [this, s] { toggle(s); });
        m_items[slot] = item;
    }
    // The separator and the View menu's title follow data.viewMenuVisible; the Close item is added
    // in both cases.
    bar = m_view->addSeparator();
    bar->setVisible(data.viewMenuVisible);
    QAction* close = m_view->addAction(localise::numberedString(103));
    connect(close, &QAction::triggered, this, &SummaryDataWindow::closeSummary);
    m_view->menuAction()->setVisible(data.viewMenuVisible);
    QMenu* help = menuBar()->addMenu(localise::numberedString(200));
    localise::addHelpItems(help, this, QStringLiteral("Help - Summary"), 1135);

    // Rows 2..29 are daily columns 2..29 (the crop's row stays hidden); each set takes four
    // columns.
    const state::Session& s = views.session();
    // One title column plus one grid column per data column; two sets of four columns give 9.
    const int columns = 1 + static_cast<int>(data.columns.size());
    const int gridRows = daily::kCount + 1;
    m_grid->setDimensions(gridRows, columns, 2, 1);
    const int hidden = hiddenModeMask(s);
    for (int i = daily::kFirstValue; i <= daily::kCount; ++i) {
        // A row whose column belongs to a switched-off mode is hidden and gets no title; the crop
        // row is hidden in every case.
        const bool off = (results::DailyColumnFormats(i).ModeMask & hidden) != 0;
        m_grid->setGridRowHidden(i, off || i == daily::Crop);
        if (!off)
            m_grid->setText(i, 0, localise::numberedString(daily::kHeadingBase + i));
    }
    // This comes after the loop, so with drainage off it replaces the drain flow row's usual
    // heading.
    if (s.bDrainageOff)
        m_grid->setText(daily::DrainFlow, 0, localise::numberedString(999));
    QFont bold = m_grid->font();
    bold.setBold(true);
    bold.setPointSize(10);
    m_grid->horizontalHeader()->setFont(bold);
    m_grid->verticalHeader()->setFont(bold);
    // Row 0 names each set once over its four columns; the two title rows stay in view.
    m_grid->mergeEqualCells(0);
    for (int r = 0; r <= 1; ++r)
        m_grid->setHeadingRowHeight(r, lp(this, 400));
    for (int c = 1; c < columns; ++c) {
        const results::SummaryGridColumn& col = data.columns[static_cast<std::size_t>(c - 1)];
        // Title rows 0 and 1 are written only where the column has text, so a blank title cell
        // keeps what is already there; value rows from 2 on are always written, blank or not.
        for (int r = 0; r < gridRows; ++r)
            if (r >= 2 || !col.cells[static_cast<std::size_t>(r)].isEmpty())
                m_grid->setText(r, c, col.cells[static_cast<std::size_t>(r)]);
        m_grid->setColumnAlignment(c, Qt::AlignCenter);
        m_grid->setGridColumnWidth(c, lp(this, 1000));
        // A column starts hidden when the data marks it so; toggle can show it again through its
        // View item.
        m_grid->setColumnHidden(c - 1, col.hidden);
    }
    m_grid->widenColumnsToHeadings();
    // the row titles in bold 10-point type need more than their nominal width
    int titleWidth = lp(this, 2200);
    // Starts from 2200 twips and grows to the widest row title in the bold font plus 12 pixels.
    for (int i = daily::kFirstValue; i <= daily::kCount; ++i)
        titleWidth = std::max(titleWidth, QFontMetrics(bold).horizontalAdvance(m_grid->text(i, 0)) + 12);
    m_grid->setGridColumnWidth(0, titleWidth);
    m_title->setText(data.title);
    // Sums the first four value columns, one set's worth, so the window opens wide enough for the
    // titles and one whole set; with fewer value columns, only those present count.
    int setWidth = 0;
    for (int c = 1; c <= 4 && c < columns; ++c)
        setWidth += m_grid->columnWidth(c - 1);
    setMinimumSize(lp(this, 6750), lp(this, 6100));
    // Width is the larger of 7215 twips and titles plus one set plus a 400-twip margin and 40
    // pixels; height is fixed at 6100 twips.
    resize(std::max(lp(this, 7215), titleWidth + setWidth + lp(this, 400) + 40), lp(this, 6100));
}

// Returns null for a slot without a View item, and toggle then hides that slot's columns.
QAction* SummaryDataWindow::viewItem(int slot) const
{
    const auto it = m_items.find(slot);
    return it == m_items.end() ? nullptr : it->second;
}

QString SummaryDataWindow::titleText() const
{
    return m_title->text();
}

// Shows or hides every grid column whose data column belongs to the slot, following the item's
// check state; a column shown again gets its 1000-twip width back before the headings widen it.
void SummaryDataWindow::toggle(int slot)
{
    QAction* item = viewItem(slot);
    const bool show = item && item->isChecked();
    for (int c = 1; c < m_grid->columns(); ++c)
        if (m_data.columns[static_cast<std::size_t>(c - 1)].slot == slot) {
            m_grid->setColumnHidden(c - 1, !show);
            if (show)
                m_grid->setGridColumnWidth(c, lp(this, 1000));
        }
    m_grid->widenColumnsToHeadings();
}

void SummaryDataWindow::closeSummary()
{
    // Set first so closeEvent accepts this close; any other close request is ignored there.
    m_unloading = true;
    close();
}

void SummaryDataWindow::closeEvent(QCloseEvent* event)
{
    if (!m_unloading) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Only after the close is accepted does the collection unfreeze the calling form and unloaded
    // go out.
    m_views.session().LoadedResults->setFreezeCallingForm(false);
    emit unloaded();
}

// Places the title, grid and Close button by hand from the central widget's size: 200-twip
// margins, the grid from 700 twips down to just above the button, and the button 120 pixels wide
// and centred.
void SummaryDataWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const QWidget* inner = centralWidget();
    const int w = inner->width(), h = inner->height();
    const int b = m_close->sizeHint().height();
    // The title is at most 5850 twips wide, narrower when the window leaves less room.
    m_title->setGeometry(lp(this, 200), lp(this, 200), std::min(lp(this, 5850), w - lp(this, 400)),
                         m_title->sizeHint().height());
    m_grid->setGeometry(lp(this, 200), lp(this, 700), w - lp(this, 400), h - lp(this, 1100) - b);
    m_close->setGeometry(w / 2 - 60, h - lp(this, 200) - b, 120, b);
}

// ---------------------------------------------------------------------------------------------
// Period summary table

namespace {

//! What the plot items hand over for grid column c.
struct PlotColumn
{
    int quantity;           //!< the quantity number that titles a column chart
    int first;              //!< the summary column a column chart draws from (a pair's maximum)
    std::vector<int> daily; //!< the daily columns of a period chart
};

// Each half of a max/min pair maps to the pair's maximum as first, so both halves plot the same
// pair. The water table pair draws two daily series, the depth and the root depth. Any other
// column keeps its own number as quantity and has no daily columns, so a period plot of it does
// nothing.
PlotColumn plotColumnOf(int c)
{
    switch (c) {
    case summary::Rainfall:
        return {3, c, {daily::Rainfall}};
    case summary::Irrigation:
        return {4, c, {daily::Irrigation}};
    case summary::RunOff:
        return {5, c, {daily::RunOff}};
    case summary::DrainFlow:
        return {6, c, {daily::DrainFlow}};
    case summary::WaterTableMax:
    case summary::WaterTableMin:
        return {7, summary::WaterTableMax, {daily::WaterTableDepth, daily::RootDepth}};
    case summary::EceRootzoneMax:
    case summary::EceRootzoneMin:
        return {8, summary::EceRootzoneMax, {daily::EceRootzone}};
    case summary::EcDrainMax:
    case summary::EcDrainMin:
        return {9, summary::EcDrainMax, {daily::EcDrainWater}};
    default:
        return {c, c, {}};
    }
}

} // namespace

PeriodSummaryWindow::PeriodSummaryWindow(ChartViews& views, int fileNumber, results::SummaryKind summaryType,
                                         QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      FileNumber(fileNumber), intSummaryType(summaryType), m_views(views)
{
    setObjectName(QStringLiteral("frmAnnualTable"));
    setBackground(this, QColor(192, 255, 255));
    results::ResultsColl& coll = *views.session().LoadedResults;
    // lngFiles holds the other sets comparable with this one for this summary kind; it and
    // nResults go to ShowSummary here and to the plot calls that include other sets.
    lngFiles = coll.comparableSets(FileNumber, intSummaryType, nResults);
    m_data = results::ShowSummary(coll.results(FileNumber), intSummaryType, modesOf(views.session()),
                                  lngFiles, nResults);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    m_lblTitle = new QLabel(m_data.title);
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    layout->addWidget(m_lblTitle);
    m_grid = new platform::Grid;
    // The titles, which set the width of nearly every column, in type a point smaller than the
    // values': the seasonal table's sixteen columns then fit a screen of 1024 x 768 with room left
    // for the crop's name.
    QFont titles = m_grid->heading().font();
    // Shrinks only above one point, so the title font size stays positive.
    if (titles.pointSizeF() > 1.0) {
        titles.setPointSizeF(titles.pointSizeF() - 1.0);
        m_grid->heading().setFont(titles);
    }
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(localise::numberedString(331));
    setBackground(close, QColor(0, 192, 192));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Calling statusBar creates the window's status bar.
    statusBar();

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* copy = edit->addAction(QStringLiteral("Copy Selection"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, &PeriodSummaryWindow::copySelection);
    QMenu* help = menuBar()->addMenu(localise::numberedString(200));
    localise::addHelpItems(help, this, QStringLiteral("Help - Summary Results"), 1140);

    // The period items take their captions from the summary data; which items show is settled at
    // each click by preparePopup.
    m_popup = new QMenu(textOr(3000, "Plot"), this);
    m_plotCol = m_popup->addAction(textOr(3001, "Plot Column"));
    m_plotColAll = m_popup->addAction(textOr(3009, "Plot Column (+ Other Result Files)"));
    m_plotPeriod = m_popup->addAction(m_data.plotPeriod);
    m_plotPeriodAll = m_popup->addAction(m_data.plotPeriodAll);
    m_showSummary = m_popup->addAction(textOr(3005, "Season Information"));
    connect(m_plotCol, &QAction::triggered, this, [this] { plotColumn(false); });
    connect(m_plotColAll, &QAction::triggered, this, [this] { plotColumn(true); });
    connect(m_plotPeriod, &QAction::triggered, this, [this] { plotPeriodOf(false); });
    connect(m_plotPeriodAll, &QAction::triggered, this, [this] { plotPeriodOf(true); });
    connect(m_showSummary, &QAction::triggered, this, &PeriodSummaryWindow::showSeasonInfo);

    buildTitles();
    const int rows = static_cast<int>(m_data.rows.size());
    m_grid->setDimensions(2 + rows, kSummaryColumns, 2, 0);
    // buildTitles writes nothing while the grid has fewer than kSummaryColumns columns, so the
    // titles need the grid at its full size.
    buildTitles();
    // Data row r goes to grid row 2 + r, below the two title rows.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kSummaryColumns; ++c)
            m_grid->setText(2 + r, c, m_data.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    // Each column is as wide as its widest text needs, its titles' included, and no wider: on a
    // screen of 1024 x 768 the tables then fit their window, and no title is cut by its edge.
    const QFontMetrics metrics = m_grid->fontMetrics();
    for (int c = 0; c < kSummaryColumns; ++c) {
        // Columns from summary::kFirstValue on are right-aligned values; the ones before are
        // centred.
        const bool value = c >= summary::kFirstValue;
        m_grid->setColumnAlignment(c, value ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
        QString widest;
        int widestAdvance = 0;
        // Only value rows are measured here; the titles are allowed for by widenColumnsToHeadings
        // below.
        for (int r = 2; r < m_grid->rows(); ++r) {
            const QString text = m_grid->text(r, c);
            if (const int advance = metrics.horizontalAdvance(text); advance > widestAdvance) {
                widest = text;
                widestAdvance = advance;
            }
        }
        m_grid->setGridColumnWidth(c, m_grid->cellWidth(widest));
        m_grid->setColumnHidden(c, m_data.hiddenColumns[static_cast<std::size_t>(c)]);
    }
    // With salinity off, the total yield column gets a fixed 2250 twips in place of its measured
    // width.
    if (views.session().bSalinityOff)
        m_grid->setGridColumnWidth(summary::YieldBoth, lp(this, 2250));
    // The two title rows stay in view; equal titles side by side read as one.
    for (int r = 0; r <= 1; ++r) {
        m_grid->mergeEqualCells(r);
        m_grid->setHeadingRowHeight(r, lp(this, 350));
    }
    m_grid->widenColumnsToHeadings(platform::Grid::HeadingRoom::Least);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-click outside a cell does nothing; the menu opens only when preparePopup, given the
    // cell's grid row and column, leaves at least one item visible.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = m_grid->indexAt(pos);
        if (!index.isValid())
            return;
        if (preparePopup(m_grid->gridRow(index), m_grid->gridColumn(index)))
            m_popup->popup(m_grid->viewport()->mapToGlobal(pos));
    });
    setWindowTitle(m_data.caption);
    setMinimumSize(lp(this, 6210), lp(this, 5475));
    // A crop name cut to a column that the user narrowed loses its front, which the private crops
    // of one saved scenario share (the scenario's name), and keeps the crop's own name.
    m_grid->setTextElideMode(Qt::ElideLeft);
    sizeToTable();
}

// Sizes the window to a fixed height of 6720 twips and a width that fits the visible columns where
// the screen has room.
void PeriodSummaryWindow::sizeToTable()
{
    const int height = lp(this, 6720);
    // The grid has the window's height less what stands above and below it; its scroll bars take
    // room beside and below the columns only where the table is more than that room shows.
    const int gridHeight = height - (sizeHint().height() - m_grid->sizeHint().height());
    // The rows' height is the heading, every model row, and the frame above and below.
    int rowsHeight = m_grid->heading().sizeHint().height() + 2 * m_grid->frameWidth();
    for (int r = 0; r < m_grid->model().rowCount(); ++r)
        rowsHeight += m_grid->rowHeight(r);
    const QMargins margins = centralWidget()->layout()->contentsMargins();
    int around = margins.left() + margins.right() + 2 * m_grid->frameWidth();
    int tableWidth = 0;
    for (int c = 0; c < kSummaryColumns; ++c)
        if (!m_grid->isColumnHidden(c))
            tableWidth += m_grid->columnWidth(c);
    // As wide as the table, as far as the screen allows. Every column keeps the width its texts
    // need: a table wider than that room (a saved scenario's private crops, "Maricopa
    // cotton_Cotton", on a screen of 1024 x 768) scrolls sideways.
    const int room = platform::roomForWindow(this).width();
    const int beside = m_grid->verticalScrollBar()->sizeHint().width();
    // Columns plus surroundings plus any vertical bar wider than the room means a horizontal bar.
    // That bar takes height, which may call for the vertical bar too, whose width is then added.
    const bool sideways = tableWidth + around + (rowsHeight > gridHeight ? beside : 0) > room;
    if (rowsHeight + (sideways ? m_grid->horizontalScrollBar()->sizeHint().height() : 0) > gridHeight)
        around += beside;
    // Taking the max with room keeps clamp's upper bound at or above its lower one on a narrow
    // screen. If 9930 twips come to 662 pixels, a 1200-pixel table on a 1000-pixel room gets 1000
    // and scrolls.
    resize(std::clamp(tableWidth + around, lp(this, 9930), std::max(lp(this, 9930), room)), height);
}

// Writes the two title rows: FirstDay and LastDay share one top title, so they merge, and Slot
// gets a second-row title only in seasonal tables.
void PeriodSummaryWindow::buildTitles()
{
    if (m_grid->columns() < kSummaryColumns)
        return;
    const state::Session& s = m_views.session();
    m_grid->setText(0, summary::FirstDay, localise::numberedString(2803));
    m_grid->setText(0, summary::LastDay, localise::numberedString(2803));
    m_grid->setText(1, summary::FirstDay, localise::numberedString(2808));
    m_grid->setText(1, summary::LastDay, localise::numberedString(2809));
    if (intSummaryType == results::SummaryKind::Seasonal)
        m_grid->setText(1, summary::Slot, localise::numberedString(2807));
    // k steps once per title group, not per column: a max/min pair advances c twice but k once, so
    // each group takes the next numbered text.
    int k = 3;
    for (int c = summary::kFirstValue; c <= summary::kCount; ++c, ++k) {
        const results::ResultColumnFormat& f = results::SummaryColumnFormats(c);
        // Summable columns before YieldWater are totals titled by text plus unit; summable ones
        // from YieldWater on are relative yields. Any other column is the first of a max/min pair
        // and titles itself and its neighbour.
        if (f.Summable && c < summary::YieldWater) {
            m_grid->setText(0, c, localise::numberedString(2800) + f.Unit);
            m_grid->setText(1, c,
                            c == summary::DrainFlow && s.bDrainageOff ? QStringLiteral("Deep Perc")
                                                                      : localise::numberedString(2807 + k));
        } else if (f.Summable) {
            m_grid->setText(0, c,
                            s.pbCDVersion ? QStringLiteral("Relative Yield (%)")
                                          : QStringLiteral("Relative Transpiration (%)"));
        } else {
            m_grid->setText(0, c, localise::numberedString(2801));
            m_grid->setText(0, c + 1, localise::numberedString(2802));
            m_grid->setText(1, c, localise::numberedString(2807 + k) + f.Unit);
            m_grid->setText(1, c + 1, localise::numberedString(2807 + k) + f.Unit);
            ++c;
        }
    }
    // Excess water counted by the controlled-drainage sum makes the moisture and total figures
    // meaningless: they are titled "Ignore".
    const bool sew30 = s.ScenarioCDData && s.ScenarioCDData->pbSEW30;
    m_grid->setText(1, summary::YieldWater, sew30 ? QStringLiteral("Ignore") : QStringLiteral("Moisture"));
    m_grid->setText(1, summary::YieldSalinity, QStringLiteral("Salinity"));
    m_grid->setText(1, summary::YieldBoth, sew30 ? QStringLiteral("Ignore") : QStringLiteral("Total"));
}

// Records the clicked cell for the plot actions and shows only the items that fit it. Returns
// false for the title rows or when nothing is left to show.
bool PeriodSummaryWindow::preparePopup(int r, int c)
{
    if (r <= 1)
        return false;
    m_row = r;
    m_col = c;
    const state::Session& s = m_views.session();
    m_showSummary->setVisible(intSummaryType == results::SummaryKind::Seasonal &&
                              !(s.bDrainageOff && s.bSalinityOff));
    for (QAction* a : {m_plotCol, m_plotColAll, m_plotPeriod, m_plotPeriodAll})
        a->setVisible(false);
    if (c >= summary::kFirstValue) {
        m_plotCol->setVisible(true);
        // A monthly table of a single month offers only Plot Column.
        const bool singleMonth = intSummaryType == results::SummaryKind::Monthly && m_data.rows.size() == 1;
        if (!singleMonth) {
            m_plotPeriod->setVisible(true);
            // The items that add other result files need at least one comparable set in lngFiles.
            m_plotPeriodAll->setVisible(lngFiles > 0);
            m_plotColAll->setVisible(lngFiles > 0);
        }
        if (c >= summary::YieldWater) { // no daily column behind a relative yield
            m_plotPeriod->setVisible(false);
            m_plotPeriodAll->setVisible(false);
        }
    }
    // Season Information counts here too, so a seasonal date cell can still open the menu.
    for (QAction* a : m_popup->actions())
        if (a->isVisible())
            return true;
    return false;
}

// Returns the row's first and last day as day serials; a date text that does not parse gives 0.
std::pair<std::int32_t, std::int32_t> PeriodSummaryWindow::periodOfRow(int r) const
{
    auto dateOf = [this](int row, int column) -> std::int32_t {
        const QString text = m_grid->text(row, column);
        if (intSummaryType == results::SummaryKind::Monthly) {
            // "mmm/yyyy": the first day of that month
            const auto d = results::parseDateText(QStringLiteral("01/") + text);
            return d ? *d : 0;
        }
        const auto d = results::parseDateText(text);
        return d ? *d : 0;
    };
    if (intSummaryType != results::SummaryKind::Monthly)
        return {dateOf(r, summary::FirstDay), dateOf(r, summary::LastDay)};
    const std::int32_t start = dateOf(r, summary::FirstDay);
    // A monthly row ends the day before the next row's month begins: a March row followed by an
    // April row ends on March's last day.
    if (r + 1 < m_grid->rows())
        return {start, dateOf(r + 1, summary::FirstDay) - 1};
    // The last month ends on the month's last day, or on the set's last result day if earlier.
    const auto ymd = platform::ymdFromSerial(start);
    std::int32_t finish =
        platform::serialFromYmd(ymd.year, ymd.month, platform::daysInMonth(ymd.year, ymd.month));
    const auto& set = m_views.session().LoadedResults->results(FileNumber);
    finish = std::min(finish, set.ResultsFinishDate());
    return {start, finish};
}

// Charts one summary column for this set, or for it and the comparable sets, through
// PlotSummaryData.
void PeriodSummaryWindow::plotColumn(bool all)
{
    const PlotColumn pc = plotColumnOf(m_col);
    const bool summable = results::SummaryColumnFormats(m_col).Summable;
    // A summable column is one series per set, a max/min pair two: with all and nResults 2, a pair
    // gives 2 * 2 + 2 = 6 series and a total 3.
    const int series = all ? (summable ? nResults + 1 : 2 * nResults + 2) : (summable ? 1 : 2);
    // Bit FileNumber - 1 marks this set, so set 3 gives 4; with all, the comparable sets' bits
    // from lngFiles are added.
    const std::int32_t sets = (1 << (FileNumber - 1)) | (all ? lngFiles : 0);
    setEnabled(false);
    // 1 << pc.first selects the summary column, which for a max/min pair is the pair's maximum.
    const results::ChartData data = m_views.session().LoadedResults->PlotSummaryData(
        intSummaryType, pc.quantity, series, sets, 1 << pc.first, FileNumber, true);
    m_views.showSummaryChart(data, FileNumber);
}

// Charts the daily values behind the clicked column over the clicked row's period; a column with
// no daily column returns without a chart.
void PeriodSummaryWindow::plotPeriodOf(bool all)
{
    const PlotColumn pc = plotColumnOf(m_col);
    if (pc.daily.empty())
        return;
    const bool summable = results::SummaryColumnFormats(m_col).Summable;
    std::int32_t columns = 0;
    // Each daily column adds its bit; the water table pair asks for two.
    for (int j : pc.daily)
        columns |= results::plot::columnBit(j);
    // One series per daily column per set: the water table pair with all and nResults 2 gives 2 *
    // 3 = 6.
    std::int32_t seriesNumber = static_cast<std::int32_t>(pc.daily.size()) * (all ? nResults + 1 : 1);
    const int sets = (1 << (FileNumber - 1)) | (all ? lngFiles : 0);
    const auto [start, finish] = periodOfRow(m_row);
    // Totals are drawn cumulatively, max/min columns as daily values.
    const std::vector<std::int32_t> rType{summable ? results::plot::Cumulative : results::plot::Daily};
    const results::ChartData data =
        m_views.session().LoadedResults->PlotData(rType, start, finish, seriesNumber, columns, sets, 0,
                                                  results::plot::Dates, 1, 0, false, QStringLiteral("Daily"));
    m_views.showChart(data);
}

void PeriodSummaryWindow::showSeasonInfo()
{
    // Selects the clicked row across all columns. The info is fetched for m_row - 1, so grid row
    // 2, the first data row, goes as 1.
    m_grid->selectBlock(m_row, 0, m_row, summary::kCount);
    const state::Session& s = m_views.session();
    const results::SeasonInfoData info =
        results::ShowSeasonInfo(s.LoadedResults->results(FileNumber), m_row - 1, modesOf(s));
    // Invalid data leaves the window enabled and opens nothing.
    if (!info.valid)
        return;
    // The table stays disabled until the dialog finishes; the dialog deletes itself when closed.
    setEnabled(false);
    auto* window = new SeasonInfoWindow(info, s.bDrainageOff, s.bSalinityOff, this);
    window->FileNumber = FileNumber;
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QDialog::finished, this, [this] { setEnabled(true); });
    window->show();
}

void PeriodSummaryWindow::copySelection()
{
    QApplication::clipboard()->setText(m_grid->selectionAsTabText());
}

void PeriodSummaryWindow::keyPressEvent(QKeyEvent* event)
{
    // Only Ctrl with no other modifier copies; every other key goes to the base class.
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier) {
        copySelection();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void PeriodSummaryWindow::closeEvent(QCloseEvent* event)
{
    // summaryClosed carries the set number, after the base class has handled the close.
    QMainWindow::closeEvent(event);
    emit summaryClosed(FileNumber);
}

// ---------------------------------------------------------------------------------------------
// Season information

SeasonInfoWindow::SeasonInfoWindow(const results::SeasonInfoData& info, bool drainageOff, bool salinityOff,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSummaryInfo"));
    setBackground(this, QColor(192, 192, 192));
    // Drainage off takes precedence over salinity off in picking the title.
    const int titleNumber = drainageOff ? 2901 : (salinityOff ? 2900 : 2902);
    setWindowTitle(localise::numberedString(titleNumber));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(localise::numberedString(titleNumber));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    m_tabs = new QTabWidget;
    layout->addWidget(m_tabs, 1);
    // Builds a tab page: each pair becomes a row titled by its numbered text, with the value in a
    // sunken framed label at least 120 pixels wide.
    auto page = [](std::initializer_list<std::pair<int, QString>> rows) {
        auto* w = new QWidget;
        auto* form = new QFormLayout(w);
        for (const auto& [number, value] : rows) {
            auto* v = new QLabel(value);
            v->setFrameShape(QFrame::Panel);
            v->setFrameShadow(QFrame::Sunken);
            v->setMinimumWidth(120);
            form->addRow(localise::numberedString(number), v);
        }
        return w;
    };
    m_tabs->addTab(
        page({{2906, info.fileName}, {2907, info.crop}, {2908, info.plantingDate}, {2909, info.harvestDate}}),
        localise::numberedString(2905));
    m_tabs->addTab(page({{2913, info.wtAtPlanting},
                         {2914, info.wtAtHarvest},
                         {2915, info.wtShallowestDate},
                         {2916, info.wtShallowest},
                         {2917, info.maxRootDepth}}),
                   localise::numberedString(2912));
    m_tabs->addTab(page({{2921, info.eceAtPlanting},
                         {2922, info.eceAtHarvest},
                         {2923, info.eceHighestDate},
                         {2924, info.eceHighest}}),
                   localise::numberedString(2920));
    // The water table and salinity tabs show only when the data has them and their mode is on; the
    // first tab always shows.
    m_tabs->setTabVisible(1, info.waterTableTab && !drainageOff);
    m_tabs->setTabVisible(2, info.salinityTab && !salinityOff);
    auto* close = new QPushButton(localise::numberedString(331));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The title is long ("Season Water Table and Rootzone Salinity Information"): the window is
    // as wide as its title bar needs to show it whole, within its screen.
    resize(std::max(lp(this, 5565), platform::widthForTitle(*this)), lp(this, 5940));
}

} // namespace fluvo::views
