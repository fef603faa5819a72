/*
 * Shows one loaded result set as a grid with one row per day and one column per daily item, in
 * either daily or cumulative form. The window has menus to pick columns and the date range, switch
 * the table between daily and cumulative values, and open summaries and help. fill installs a cell
 * provider that reads cells from the set on demand and then sizes the grid. LoadResults and
 * LoadCumulativeResults wrap fill with progress signals, thresholds and highlight colouring.
 * Summaries and plots go through hooks held by ResultsViews, and waitForFreeze keeps this window
 * and the results list disabled while the collection's FreezeCallingForm flag stays set.
 */
#include "views/tables/ResultsTableWindow.h"

#include "views/tables/ProgressStatus.h"
#include "views/tables/ResultsViews.h"
#include "views/tables/TableDatesWindow.h"

#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/ui/WindowPlacement.h"
#include "results/ColumnFormats.h"
#include "results/NumberText.h"
#include "results/Results.h"
#include "results/ResultsColl.h"
#include "results/SummaryViews.h"
#include "session/Session.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace fluvo::views {

using localise::numberedString;
using results::DailyColumnFormats;
namespace daily = results::daily;
namespace plot = results::plot;

namespace {

// Twips convert to pixels at 15 per pixel, so px(1400) gives 93 because the fraction is truncated.
constexpr double kTwipsPerPixel = 15.0;

int px(int twips)
{
    return static_cast<int>(twips / kTwipsPerPixel);
}

// Items up to and including drain flow are 1400 twips wide (93 px); every later item is 2000 twips
// (133 px).
int columnWidthTwips(int i)
{
    return i <= daily::item(daily::DrainFlow) ? 1400 : 2000;
}

//! The grid columns of each display setting: crop growth period, deficit, water table, salinity.
std::vector<int> itemColumns(int k)
{
    // Setting 3, and any other value outside 0 to 2, gives all the salinity columns.
    switch (k) {
    case 0:
        return {daily::item(daily::Crop)};
    case 1:
        return {daily::item(daily::Deficit)};
    case 2:
        return {daily::item(daily::WaterTableDepth)};
    default: {
        std::vector<int> salinity;
        for (int c : daily::kSalinityColumns)
            salinity.push_back(daily::item(c));
        return salinity;
    }
    }
}

} // namespace

// intIndex becomes the set's tag, which Tag() reads back; summaryData and plotColumn turn it into
// the bit 1 << (tag - 1), so tag 3 gives mask 4.
ResultsTableWindow::ResultsTableWindow(state::Session& session, results::Results& set, int intIndex)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      m_session(session), m_set(&set)
{
    setObjectName(QStringLiteral("frmResultsTable"));
    set.setTag(intIndex);
    auto* layout = new QVBoxLayout(this);
    // The side margins are px(200), which is 13 px.
    layout->setContentsMargins(px(200), 4, px(200), 0);
    // The vertical layout must already exist here, because buildMenus installs its bar through
    // layout()->setMenuBar.
    buildMenus();
    m_txtTitle = new QLineEdit(this);
    m_txtTitle->setObjectName(QStringLiteral("txtTitle"));
    m_txtTitle->setReadOnly(true);
    layout->addWidget(m_txtTitle);
    m_grid = new platform::Grid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexResultsTable"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two lines of heading: the titles are wider than their columns.
    m_grid->horizontalHeader()->setFixedHeight(2 * m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    m_grid->setColumnAlignment(1, Qt::AlignCenter);
    m_grid->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    m_cmdPlot = new QPushButton(this);
    m_cmdPlot->setObjectName(QStringLiteral("cmdPlot"));
    localise::setStringId(m_cmdPlot, 2493);
    m_cmdClose = new QPushButton(this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    localise::setStringId(m_cmdClose, 331);
    buttons->addWidget(m_cmdPlot);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdClose);
    layout->addLayout(buttons);
    m_status = new ProgressStatus(this);
    layout->addWidget(m_status);

    localise::setStringId(this, 1120);
    localise::LocaliseForm(this);
    // The window works on its own copy of the session's view preferences; toggling columns changes
    // only this copy.
    m_prefs = session.lResultsViewPrefs;
    setWindowTitle(QStringLiteral("Results Table - (") + set.FileName() + QLatin1Char(')'));
    // The minimum is 366 by 286 px, plus the height of the status bar.
    setMinimumSize(px(5500), px(4300) + m_status->height());
    resize(900, 560);

    // The cached titles feed row 0 of the cell provider; LoadGridTitles replaces the drain-flow
    // title when drainage is off.
    for (int i = 0; i < kColumns; ++i)
        m_titles[static_cast<size_t>(i)] = numberedString(daily::kHeadingBase + daily::columnOfItem(i));

    connect(m_cmdClose, &QPushButton::clicked, this, &ResultsTableWindow::closeTable);
    // The Plot button does the same as the first summary menu item.
    connect(m_cmdPlot, &QPushButton::clicked, this, [this] { summaryData(0); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, &ResultsTableWindow::showPopup);
    connect(&set, &results::Results::StartProgressBar, this,
            [this](const QString& text, bool bNumber) { m_status->start(text, bNumber); });
    connect(&set, &results::Results::PercentDone, this, [this](int p) { m_status->percent(p); });
    connect(&set, &results::Results::StopProgressBar, this, [this] { m_status->stop(); });
    // A file operation of the set is started by a command of the main window, which shows its
    // failure: this window ends its own busy state (a failed save raises no stop), and shows no
    // second box of the same text.
    connect(&set, &results::Results::RaiseFileError, this, [this](const QString&, int) { m_status->stop(); });
    // Progress from the whole collection also drives this window's status bar.
    results::ResultsColl* coll = session.LoadedResults.get();
    connect(coll, &results::ResultsColl::StartProgressBar, this,
            [this](const QString& text, bool bNumber) { m_status->start(text, bNumber); });
    connect(coll, &results::ResultsColl::StopProgressBar, this, [this] { m_status->stop(); });
}

ResultsTableWindow::~ResultsTableWindow()
{
    // m_dates is a QPointer, so it is null if no dates window is open, and deleting null does
    // nothing.
    delete m_dates.data();
}

int ResultsTableWindow::Tag() const
{
    return m_set->Tag();
}

QString ResultsTableWindow::title() const
{
    return m_txtTitle->text();
}

void ResultsTableWindow::buildMenus()
{
    auto* bar = new QMenuBar(this);
    // The bar goes in the layout's menu-bar slot, above the title line.
    layout()->setMenuBar(bar);
    QMenu* view = bar->addMenu(numberedString(161));
    view->setObjectName(QStringLiteral("mnuView"));
    // There is one checkable action per item, indexed by item and checked at first; item 0 is the
    // fixed date column, which cannot be hidden, so its action is never shown.
    for (int i = 0; i < kColumns; ++i) {
        QAction* a = view->addAction(numberedString(daily::kHeadingBase + daily::columnOfItem(i)));
        a->setObjectName(QStringLiteral("mnuViewCols%1").arg(i));
        a->setCheckable(true);
        a->setChecked(true);
        if (i == 0)
            a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { toggleViewColumn(i); });
        m_viewCols[static_cast<size_t>(i)] = a;
    }
    QMenu* select = bar->addMenu(numberedString(1121));
    select->addAction(numberedString(1122), this, &ResultsTableWindow::changeDateRange);
    m_selectAll = select->addAction(numberedString(1123), this, &ResultsTableWindow::selectAllResults);
    QMenu* summary = bar->addMenu(numberedString(1126));
    summary->addAction(numberedString(1127), this, [this] { summaryData(0); });
    summary->addAction(numberedString(1128), this, [this] { summaryData(1); });
    m_cumulativeMenu = bar->addMenu(numberedString(1130));
    m_cumulativeView =
        m_cumulativeMenu->addAction(numberedString(1131), this, &ResultsTableWindow::toggleCumulative);
    QMenu* help = bar->addMenu(numberedString(200));
    localise::addHelpItems(help, this, QStringLiteral("Help - Results"), 1100);
}

// Bit i of prefs decides whether item i is shown. With enable set, as fill passes it, unchecked
// items are also removed from the menu for good. Item 0 is the fixed column and only gets a width;
// item i maps to grid column i - 1.
void ResultsTableWindow::LoadGridTitles(std::int32_t prefs, bool enable)
{
    const bool drainageOff = m_session.bDrainageOff;
    if (drainageOff) {
        // Drain flow is deep percolation when nothing drains.
        m_titles[daily::item(daily::DrainFlow)] = numberedString(999);
        m_viewCols[daily::item(daily::DrainFlow)]->setText(numberedString(999));
    }
    for (int i = 0; i < kColumns; ++i) {
        QAction* item = m_viewCols[static_cast<size_t>(i)];
        // For example, prefs 0b101 shows items 0 and 2 and hides item 1.
        const bool shown = (prefs & (1 << i)) != 0;
        item->setChecked(shown);
        if (!shown && enable) {
            m_viewItemGone[static_cast<size_t>(i)] = true;
            item->setVisible(false);
        }
        if (i == 0) {
            m_grid->setGridColumnWidth(0, px(columnWidthTwips(0)));
            continue;
        }
        m_grid->setColumnHidden(i - 1, !shown);
        if (shown)
            m_grid->setColumnWidth(i - 1, i == daily::item(daily::Crop) ? cropColumnWidth()
                                                                        : px(columnWidthTwips(i)));
    }
    // The refresh makes the changed titles and column layout show.
    m_grid->model().refresh();
}

// The width is the larger of the item's default width and the widest crop name of slots 1 to 4
// plus 16 px.
int ResultsTableWindow::cropColumnWidth() const
{
    // as wide as the longest crop name the set recorded
    const QFontMetrics metrics = m_grid->fontMetrics();
    int widest = 0;
    for (int slot = 1; slot <= 4; ++slot)
        widest = std::max(widest, metrics.horizontalAdvance(results::cropNameOfSlot(*m_set, slot)));
    return std::max(px(columnWidthTwips(daily::item(daily::Crop))), widest + 16);
}

QColor ResultsTableWindow::highlightColour(int dailyColumn) const
{
    // The colour is packed with red in the low byte, green in the next byte and blue in the third,
    // so 0x00FF00 gives green.
    const std::uint32_t c = DailyColumnFormats(dailyColumn).HighlightColour;
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The row count is TableFinish - TableStart + 1, clamped to 0, plus one header row; start 10 and
// finish 39 give 30 data rows. Grid updates stay off until LoadResults or LoadCumulativeResults
// turns them back on.
void ResultsTableWindow::fill(bool cumulative)
{
    results::Results& set = *m_set;
    m_start = set.TableStartDate();
    m_finish = set.TableFinishDate();
    m_resType = cumulative ? plot::Cumulative : plot::Daily;
    m_rows = std::max(0, set.TableFinish() - set.TableStart() + 1);
    const std::int32_t first = set.TableStart();
    m_grid->setUpdatesEnabled(false);
    // Cells are computed on demand: grid row r reads day first - 1 + r, so row 1 is the table's
    // first day.
    m_grid->model().setCellProvider([this, first, cumulative](int row, int column) -> QString {
        if (row == 0)
            return m_titles[static_cast<size_t>(column)];
        return results::tableCellText(*m_set, first - 1 + row, column, cumulative);
    });
    // The grid has one fixed header row and one fixed date column.
    m_grid->setDimensions(m_rows + 1, kColumns, 1, 1);
    // The range text closes the parenthesis that the title opens further down.
    const QString range =
        results::dateText(m_start) + QStringLiteral(" - ") + results::dateText(m_finish) + QLatin1Char(')');
    const QString head = cumulative ? numberedString(2673) + numberedString(2489) : numberedString(2489);
    m_txtTitle->setText(head + set.FileName() + QStringLiteral(" (") + range);
    m_txtTitle->setCursorPosition(0);
    fitTitle();
    LoadGridTitles(modeColumnMask(set), true);
}

// The water-table threshold is saved here and put back after highlighting, so the shared format
// keeps the value it had before loading.
void ResultsTableWindow::LoadResults()
{
    results::Results& set = *m_set;
    emit set.StartProgressBar(numberedString(2482), true);
    const float waterTableThreshold = DailyColumnFormats(daily::WaterTableDepth).HighlightThreshold;
    fill(false);
    // The rows' salinity thresholds, day by day: the shared column formats end with those of
    // the table's last day, which the run display and the other tables read too.
    results::setSalinityThresholds(set.RunParameter(results::param::ToleranceThreshold1));
    const std::int32_t first = set.TableStart();
    int lastPercent = 0;
    for (int r = 1; r <= m_rows; ++r) {
        const int slot = set.slotAt(first - 1 + r);
        if (slot != 0)
            results::setSalinityThresholds(results::salinityTolerance(set, slot));
        // The product is taken in 64 bits before dividing. The loop never runs when m_rows is 0,
        // so there is no division by zero. The percentage is only emitted when it rises by at
        // least 1; with 300 rows, row 3 first gives 1.
        const int p = static_cast<int>(static_cast<std::int64_t>(r) * 100 / m_rows);
        if (p >= lastPercent + 1) {
            lastPercent = p;
            emit set.PercentDone(p);
        }
    }
    // Runs of passing rows are coloured as blocks; the view is told once at the end.
    m_grid->model().blockSignals(true);
    // Highlighting starts at item 1 because the date column has no highlight.
    for (int g = 1; g < kColumns; ++g)
        highlightColumn(g);
    m_grid->model().blockSignals(false);
    results::ResultColumnFormat& deficit = DailyColumnFormats(daily::Deficit);
    // The deficit threshold is recomputed for the table's last day, but only when there are rows
    // and deficit highlighting is on with direction 1 or -1.
    if (m_rows > 0 && deficit.HighlightOn &&
        (deficit.HighlightDirection == 1 || deficit.HighlightDirection == -1))
        deficit.HighlightThreshold = results::highlightThreshold(set, daily::Deficit, set.TableFinish());
    DailyColumnFormats(daily::WaterTableDepth).HighlightThreshold = waterTableThreshold;
    m_grid->model().refresh();
    m_grid->setUpdatesEnabled(true);
    emit set.StopProgressBar();
    // The set's summary data is recalculated after the progress bar has stopped.
    set.CalculateTableSummaryData();
}

void ResultsTableWindow::LoadCumulativeResults(bool LoadDates)
{
    Q_UNUSED(LoadDates); // the date column always shows the day: no caller asks otherwise
    results::Results& set = *m_set;
    emit set.StartProgressBar(numberedString(2482), true);
    // The statistics are computed only once, when they are still empty.
    if (set.statisticsAll().empty())
        set.CalculateAllSummaryData();
    fill(true);
    // The grid needs repainting switched back on, because fill turned it off; cumulative tables
    // get no highlights, since highlightColumn only works in Daily mode.
    m_grid->setUpdatesEnabled(true);
    emit set.StopProgressBar();
}

// Grid item g is translated to its daily column and coloured only in daily mode, with highlighting
// on and direction 1 or -1. Each run is an inclusive range of days, and day d lands in row d -
// first + 1; with first 10, a run from 12 to 13 colours rows 3 to 4.
void ResultsTableWindow::highlightColumn(int g)
{
    const int c = daily::columnOfItem(g);
    const results::ResultColumnFormat& format = DailyColumnFormats(c);
    if (m_resType != plot::Daily || !format.HighlightOn ||
        (format.HighlightDirection != 1 && format.HighlightDirection != -1))
        return;
    const std::int32_t first = m_set->TableStart();
    const QColor colour = highlightColour(c);
    for (const auto& [r1, r2] : results::highlightRuns(*m_set, c, first, m_set->TableFinish()))
        for (std::int32_t row = r1; row <= r2; ++row)
            m_grid->setCellBackground(row - first + 1, g, colour);
}

void ResultsTableWindow::clearColumn(int g)
{
    // Each data row gets an invalid QColor, and the header row is left as it is.
    for (int r = 1; r <= m_rows; ++r)
        m_grid->setCellBackground(r, g, QColor());
}

// Entries 0 to 3 turn settings on when non-zero, and entries 4 and 5 hold values that belong to
// settings 2 and 3. Switching a setting on repaints its columns, and switching it off clears them.
// If a setting stays on but its value changes, its columns are cleared and then repainted. Model
// signals stay blocked so there is a single refresh at the end.
void ResultsTableWindow::SetHighlights(const HighlightSettings& Old, const HighlightSettings& Nw)
{
    m_grid->model().blockSignals(true);
    for (int k = 0; k <= 3; ++k) {
        const bool was = Old[static_cast<size_t>(k)] != 0.0;
        const bool now = Nw[static_cast<size_t>(k)] != 0.0;
        const auto columns = itemColumns(k);
        if (was != now) {
            for (int g : columns) {
                if (now)
                    highlightColumn(g);
                else
                    clearColumn(g);
            }
        } else if ((k == 2 || k == 3) && now &&
                   Nw[static_cast<size_t>(k + 2)] != Old[static_cast<size_t>(k + 2)]) {
            for (int g : columns) {
                clearColumn(g);
                highlightColumn(g);
            }
        }
    }
    m_grid->model().blockSignals(false);
    m_grid->model().refresh();
}

void ResultsTableWindow::RefreshTable(bool bLoad)
{
    raise();
    activateWindow();
    // The table reloads in its current mode; with or without a reload, the window and its grid
    // painting come back on, undoing changeDateRange.
    if (bLoad) {
        if (m_resType == plot::Daily)
            LoadResults();
        else
            LoadCumulativeResults(true);
    }
    setEnabled(true);
    m_grid->setUpdatesEnabled(true);
}

void ResultsTableWindow::GetResultsRange()
{
    results::Results& set = *m_set;
    // Any earlier dates window is replaced by a new one, which gets both the table's range and the
    // set's full results range.
    delete m_dates.data();
    m_dates = new TableDatesWindow(m_session, this);
    m_dates->setRange(set.TableStartDate(),
                      set.TableFinishDate(),
                      set.ResultsStartDate(),
                      set.ResultsFinishDate());
    platform::placeOver(m_dates, this);
    m_dates->show();
}

void ResultsTableWindow::CentreMe()
{
    raise();
    activateWindow();
    platform::centreOnScreen(this);
}

void ResultsTableWindow::toggleViewColumn(int i)
{
    // The action has already flipped its check mark when triggered from the menu; the mask
    // is what decides.
    m_prefs ^= (1 << i);
    // The mode's mask keeps columns the mode excludes hidden. Passing false leaves the removed
    // menu items as they are.
    LoadGridTitles(m_prefs & modeColumnMask(*m_set), false);
}

void ResultsTableWindow::hideColumns(int first, int last)
{
    // The date and the crop always stay.
    for (int i = std::max(daily::item(daily::RootDepth), std::min(first, last)); i <= std::max(first, last);
         ++i)
        toggleViewColumn(i);
}

void ResultsTableWindow::selectAllResults()
{
    // the table holds at most 11000 days: the item is disabled for longer sets
    if (m_set->bTableLimited())
        return;
    // The range becomes day 1 to the set's length, and the table reloads in its current mode.
    m_set->setTableStart(1);
    m_set->setTableFinish(m_set->ResultsLength());
    if (m_resType == plot::Daily)
        LoadResults();
    else
        LoadCumulativeResults(true);
}

void ResultsTableWindow::toggleCumulative()
{
    // The switch reloads the table in the other mode and swaps the menu title and action text to
    // match.
    if (m_resType == plot::Daily) {
        LoadCumulativeResults(true);
        m_cumulativeMenu->setTitle(numberedString(1132));
        m_cumulativeView->setText(numberedString(1133));
    } else {
        LoadResults();
        m_cumulativeMenu->setTitle(numberedString(1130));
        m_cumulativeView->setText(numberedString(1131));
    }
}

void ResultsTableWindow::changeDateRange()
{
    // The table stands greyed, its grid unpainted, until the dates window answers through
    // RefreshTable (both of its buttons do).
    setEnabled(false);
    m_grid->setUpdatesEnabled(false);
    GetResultsRange();
}

// The loop runs until the collection's freeze flag is cleared during event processing.
// WaitForMoreEvents blocks until something arrives, so the loop does not spin. Both this window
// and the results list stay disabled meanwhile, and both are enabled again afterwards.
void ResultsTableWindow::waitForFreeze()
{
    results::ResultsColl& coll = *m_session.LoadedResults;
    QWidget* list = ResultsViews::instance().resultsList;
    while (coll.FreezeCallingForm()) {
        setEnabled(false);
        if (list != nullptr)
            list->setEnabled(false);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    setEnabled(true);
    raise();
    if (list != nullptr)
        list->setEnabled(true);
}

void ResultsTableWindow::summaryData(int Selection)
{
    auto& hooks = ResultsViews::instance().hooks;
    // Without a hook, the call does nothing and the window stays enabled.
    if (!hooks.summaryData)
        return;
    setEnabled(false);
    // The flag is set before the hook runs, so the following wait holds the window until the flag
    // is cleared.
    m_session.LoadedResults->setFreezeCallingForm(true);
    hooks.summaryData(this, Selection, 1 << (Tag() - 1));
    waitForFreeze();
}

// The date and crop columns offer nothing. A non-summable column in cumulative mode offers no plot
// but still offers hiding. A monthly plot needs the table's dates to differ by at least 367.
bool ResultsTableWindow::popupOffers(int c, bool* daily, bool* monthly) const
{
    if (c <= daily::item(daily::Crop))
        return false;
    *daily = true;
    *monthly = true;
    if (!DailyColumnFormats(daily::columnOfItem(c)).Summable && m_resType == plot::Cumulative) {
        *daily = false;
        *monthly = false;
    } else if (m_finish - m_start < 367) {
        *monthly = false;
    }
    return true;
}

void ResultsTableWindow::plotColumn(int k, int c)
{
    auto& hooks = ResultsViews::instance().hooks;
    if (!hooks.plotColumn)
        return;
    results::ResultsColl& coll = *m_session.LoadedResults;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    coll.setFreezeCallingForm(true);
    const int s = Tag();
    int hide = 0;
    // The hide mask holds the bit of every other loaded set; with 3 sets and tag 2 it is 1 + 4 =
    // 5, and the shown mask is 2.
    for (int t = 1; t <= coll.Count(); ++t)
        if (t != s)
            hide += 1 << (t - 1);
    QApplication::restoreOverrideCursor();
    hooks.plotColumn(this, m_resType, m_start, m_finish, plot::columnBit(daily::columnOfItem(c)),
                     1 << (s - 1), hide, k == 0 ? QStringLiteral("Daily") : QStringLiteral("Monthly"));
    waitForFreeze();
}

void ResultsTableWindow::showPopup(const QPoint& pos)
{
    const QModelIndex index = m_grid->indexAt(pos);
    if (!index.isValid())
        return;
    // The clicked cell becomes current before the menu opens.
    m_grid->setCurrentIndex(index);
    const int c = m_grid->gridColumn(index);
    bool daily = false;
    bool monthly = false;
    if (!popupOffers(c, &daily, &monthly))
        return;
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("mnuPopUpPlot"));
    if (daily)
        popup.addAction(QStringLiteral("Plot Column(Daily)"), this, [this, c] { plotColumn(0, c); });
    if (monthly)
        popup.addAction(QStringLiteral("Plot Column(Monthly)"), this, [this, c] { plotColumn(1, c); });
    popup.addAction(numberedString(1174), this, [this, c] {
        int top = 0, left = 0, bottom = 0, right = 0;
        // With a selected block, the range covers both the clicked column and the block's columns.
        if (m_grid->selectedBlock(&top, &left, &bottom, &right))
            hideColumns(std::min(c, std::min(left, right)), std::max(c, std::max(left, right)));
        else
            hideColumns(c, c);
    });
    popup.exec(m_grid->viewport()->mapToGlobal(pos));
}

void ResultsTableWindow::closeTable()
{
    // The window is only hidden, not deleted, after its tag is dropped from the displayed
    // collection.
    ResultsViews::instance().colResultsDisplayed.remove(Tag());
    hide();
    if (QWidget* list = ResultsViews::instance().resultsList)
        list->raise();
}

void ResultsTableWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTitle();
}

// The maximum width is the title's text width plus 16 px, but at least px(5400) (360 px). It is
// capped at the window width less px(400) (26 px) and never falls below 0.
void ResultsTableWindow::fitTitle()
{
    // 5400 twips, or as much more as the title needs, within the window
    const int text = m_txtTitle->fontMetrics().horizontalAdvance(m_txtTitle->text()) + 16;
    const int room = width() - px(400);
    m_txtTitle->setMaximumWidth(std::max(0, std::min(room, std::max(px(5400), text))));
}

} // namespace fluvo::views
