/*
 * Builds the window where the user picks what to chart from the loaded result sets: an X axis, up
 * to three Y series, a daily, cumulative or per-series kind, a date range, and which of five sets
 * to plot. m_column, m_group and m_kind hold the series choices, and fillSeriesList rebuilds each
 * series list from them so the three rows stay consistent. Rows are kept packed, so an emptied row
 * takes the column of a later one. plot() turns the choices into bit masks and a list of kinds for
 * ResultsColl::PlotData, then hands the result to ChartViews. PlotDateWindow edits the range with
 * sliders whose positions map onto day serials, and writes it back on Close.
 */
#include "views/charts/PlotSelectionWindow.h"

#include "localise/Help.h"
#include "localise/StringTable.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "results/ColumnFormats.h"
#include "results/NumberText.h"
#include "results/ResultsColl.h"
#include "session/Session.h"
#include "views/charts/ChartViews.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace fluvo::views {

namespace {

namespace daily = results::daily;
namespace entry = results::entry;
namespace plot = results::plot;

//! The values mode of a statistics chart (the daily and cumulative modes are plot::Daily and
//! plot::Cumulative).
constexpr int kStatistics = 2;

//! The runs grid: the Plot box, then description entries 1..12 in grid columns 1..12.
constexpr int kRunsColumns = entry::FinishDate + 1;

// Formats a day serial for the date labels, the grid's date columns and the slider labels.
QString dateText(std::int32_t serial)
{
    return QString::fromStdString(platform::formatDdMmmYyyy(serial));
}

// The daily column's format. Its Plottable, Summable, ModeMask and AxisGroup fields decide which
// series may be offered and combined.
const results::ResultColumnFormat& format(int column)
{
    return results::DailyColumnFormats(column);
}

} // namespace

PlotSelectionWindow::PlotSelectionWindow(ChartViews& views, std::int32_t start, std::int32_t finish,
                                         QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), m_views(views), m_start(start),
      m_finish(finish)
{
    setWindowTitle(localise::numberedString(1264));
    setObjectName(QStringLiteral("frmSelectPlotData"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    m_tabs = new QTabWidget(central);
    outer->addWidget(m_tabs);

    // X axis page
    auto* xPage = new QWidget;
    auto* xLayout = new QHBoxLayout(xPage);
    auto* frmXAxis = new QGroupBox(localise::numberedString(1265));
    auto* xBox = new QVBoxLayout(frmXAxis);
    // The five X-axis choices. Button i passes its index to setXAxis, and xAxis reads the same
    // index back, so this order is the axis numbering that plot() sends on.
    const QString xTexts[5] = {localise::numberedString(daily::kHeadingBase + daily::Date),
                               QStringLiteral("Simulation Run"), localise::numberedString(1272),
                               localise::numberedString(1273), localise::numberedString(1274)};
    for (int i = 0; i < 5; ++i) {
        m_optXAxis[static_cast<std::size_t>(i)] = new QRadioButton(xTexts[i]);
        xBox->addWidget(m_optXAxis[static_cast<std::size_t>(i)]);
        connect(m_optXAxis[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { setXAxis(i); });
    }
    xLayout->addWidget(frmXAxis);
    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(localise::numberedString(1000)), 0, 0);
    dates->addWidget(new QLabel(localise::numberedString(1001)), 1, 0);
    for (int i = 0; i < 2; ++i) {
        // Sunken panels that showDates fills with the range's start and finish; they change only
        // through the Edit button's dialog.
        m_lblDateValue[static_cast<std::size_t>(i)] = new QLabel;
        m_lblDateValue[static_cast<std::size_t>(i)]->setFrameShape(QFrame::Panel);
        m_lblDateValue[static_cast<std::size_t>(i)]->setFrameShadow(QFrame::Sunken);
        dates->addWidget(m_lblDateValue[static_cast<std::size_t>(i)], i, 1);
    }
    auto* cmdEditDates = new QPushButton(localise::numberedString(1122));
    connect(cmdEditDates, &QPushButton::clicked, this, &PlotSelectionWindow::editDates);
    dates->addWidget(cmdEditDates, 2, 0, 1, 2);
    m_lblInterval = new QLabel(QStringLiteral("Interval"));
    m_cmbInterval = new QComboBox;
    // Index 0 is Daily and 1 is Monthly. updateInterval picks one from the span, and plot() passes
    // the chosen text to PlotData.
    m_cmbInterval->addItems({QStringLiteral("Daily"), QStringLiteral("Monthly")});
    dates->addWidget(m_lblInterval, 3, 0);
    dates->addWidget(m_cmbInterval, 3, 1);
    dates->setRowStretch(4, 1);
    xLayout->addLayout(dates);
    xLayout->addStretch();
    m_tabs->addTab(xPage, localise::numberedString(1265));

    // Y axis page
    auto* yPage = new QWidget;
    auto* yLayout = new QVBoxLayout(yPage);
    auto* frameYAxis1 = new QGroupBox(localise::numberedString(1266));
    auto* yGrid = new QGridLayout(frameYAxis1);
    // Only Series 1 starts enabled; seriesChosen enables each later row once the row above it has
    // a column.
    for (int k = 0; k < 3; ++k) {
        yGrid->addWidget(new QLabel(QStringLiteral("Series %1").arg(k + 1)), k, 0);
        m_cmbData[static_cast<std::size_t>(k)] = new QComboBox;
        m_cmbData[static_cast<std::size_t>(k)]->setMinimumWidth(260);
        m_cmbData[static_cast<std::size_t>(k)]->setEnabled(k == 0);
        yGrid->addWidget(m_cmbData[static_cast<std::size_t>(k)], k, 1);
        connect(m_cmbData[static_cast<std::size_t>(k)], &QComboBox::activated, this,
                [this, k] { seriesChosen(k); });
        // The kind buttons start disabled and hidden, and each click steps the row's kind through
        // nextKind.
        m_optMaxMin[static_cast<std::size_t>(k)] =
            new QPushButton(localise::numberedString(plot::kindWord(plot::Maximum)));
        m_optMaxMin[static_cast<std::size_t>(k)]->setEnabled(false);
        yGrid->addWidget(m_optMaxMin[static_cast<std::size_t>(k)], k, 2);
        connect(m_optMaxMin[static_cast<std::size_t>(k)], &QPushButton::clicked, this,
                [this, k] { nextKind(k); });
        // Series 1 has no reset button, so m_cmdReset is used only for rows 1 and 2, which
        // promoteSeries and removeSeries rely on.
        if (k > 0) {
            m_cmdReset[static_cast<std::size_t>(k)] = new QPushButton(localise::numberedString(329));
            m_cmdReset[static_cast<std::size_t>(k)]->setEnabled(false);
            yGrid->addWidget(m_cmdReset[static_cast<std::size_t>(k)], k, 3);
            connect(m_cmdReset[static_cast<std::size_t>(k)], &QPushButton::clicked, this,
                    [this, k] { removeSeries(k); });
        }
    }
    // The button index equals the mode passed to setValuesMode, which indexes these buttons back
    // with it.
    m_optDaily[0] = new QRadioButton(localise::numberedString(1132));
    m_optDaily[1] = new QRadioButton(localise::numberedString(1130));
    yGrid->addWidget(m_optDaily[0], 3, 1);
    yGrid->addWidget(m_optDaily[1], 4, 1);
    connect(m_optDaily[0], &QRadioButton::clicked, this, [this] { setValuesMode(0); });
    connect(m_optDaily[1], &QRadioButton::clicked, this, [this] { setValuesMode(1); });
    yLayout->addWidget(frameYAxis1);
    yLayout->addStretch();
    m_tabs->addTab(yPage, localise::numberedString(1266));

    // Simulation details
    auto* frmModelDetails = new QGroupBox(QStringLiteral("Simulation Details"));
    auto* details = new QHBoxLayout(frmModelDetails);
    m_runs = new platform::Grid;
    // One Plot box per result slot 1 to 5. loadRunsGrid places them in the grid, and
    // CheckPlotDates enables and ticks them.
    for (int i = 0; i < 5; ++i) {
        m_chkPlot[static_cast<std::size_t>(i)] = new QCheckBox(localise::numberedString(1270));
        m_chkPlot[static_cast<std::size_t>(i)]->setEnabled(false);
        // Ticking a box also selects the data cells of grid row i + 1, its set's row, when that
        // row exists. Every toggle rechecks whether Plot can be enabled.
        connect(m_chkPlot[static_cast<std::size_t>(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            m_chkPlot[static_cast<std::size_t>(i)]->setText(localise::numberedString(on ? 1269 : 1270));
            if (on && i + 1 < m_runs->rows())
                m_runs->selectBlock(i + 1, 1, i + 1, m_runs->columns() - 1);
            updatePlotButton();
        });
    }
    m_runs->setMinimumHeight(170);
    details->addWidget(m_runs, 1);
    outer->addWidget(frmModelDetails, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // updatePlotButton enables Plot once Series 1 has a column and at least one set is ticked.
    m_cmdPlot = new QPushButton(localise::numberedString(330));
    m_cmdPlot->setEnabled(false);
    connect(m_cmdPlot, &QPushButton::clicked, this, &PlotSelectionWindow::plot);
    auto* cmdExit = new QPushButton(localise::numberedString(305));
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(m_cmdPlot);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);
    // Called only to create the status bar that the progress messages and plot() write to.
    statusBar();

    QMenu* help = menuBar()->addMenu(localise::numberedString(200));
    localise::addHelpItems(help, this, QStringLiteral("Help - Plotting"), 1145);

    // The collection's progress while a chart is filled
    results::ResultsColl* coll = m_views.session().LoadedResults.get();
    // While the collection works, the whole window is disabled and the status bar shows the job's
    // text, with "0%" added when the job counts; StopProgressBar clears the text and re-enables
    // the window.
    connect(coll, &results::ResultsColl::StartProgressBar, this, [this](const QString& text, bool bNumber) {
        setEnabled(false);
        statusBar()->showMessage(bNumber ? text + QStringLiteral("  0%")
                                         : text + QStringLiteral("  ") + localise::numberedString(2640));
    });
    connect(coll, &results::ResultsColl::StopProgressBar, this, [this] {
        statusBar()->clearMessage();
        setEnabled(true);
    });

    // Opening
    showDates();
    // loadRunsGrid runs before CheckPlotDates so the Plot boxes already sit in the grid when they
    // are enabled and ticked. Only Series 1's list is filled here.
    updateInterval();
    loadRunsGrid();
    CheckPlotDates();
    for (QPushButton* b : m_optMaxMin)
        b->hide();
    m_optXAxis[0]->setChecked(true);
    m_optDaily[0]->setChecked(true);
    fillSeriesList(0);
    m_tabs->setCurrentIndex(0);
    const state::Session& s = m_views.session();
    // X-axis choices 2 to 4 stay enabled only while fewer than two sets are loaded or drainage is
    // on.
    const bool design = s.LoadedResults->Count() < 2 || !s.bDrainageOff;
    for (int i = 2; i < 5; ++i)
        m_optXAxis[static_cast<std::size_t>(i)]->setEnabled(design);
    resize(900, 560);
}

PlotSelectionWindow::~PlotSelectionWindow() = default;

void PlotSelectionWindow::showDates()
{
    m_lblDateValue[0]->setText(dateText(m_start));
    m_lblDateValue[1]->setText(dateText(m_finish));
}

void PlotSelectionWindow::updateInterval()
{
    // Spans longer than 366 days default to Monthly. For example, serials 100 to 500 span 400 days
    // and pick index 1, while 100 to 400 picks Daily.
    m_cmbInterval->setCurrentIndex(m_finish - m_start > 366 ? 1 : 0);
}

QString PlotSelectionWindow::seriesName(int column) const
{
    // Drain flow is deep percolation when nothing drains.
    if (column == daily::DrainFlow && m_views.session().bDrainageOff)
        return localise::numberedString(2720);
    // Other columns take their name from the string table at kSeriesNameBase plus the column.
    return localise::numberedString(daily::kSeriesNameBase + column);
}

void PlotSelectionWindow::loadRunsGrid()
{
    const state::Session& s = m_views.session();
    // Six rows: the heading row 0, then one row per result slot 1 to 5.
    m_runs->setDimensions(6, kRunsColumns, 1, 0);
    // The localised headings come as one string split on '|'. They are used only when the split
    // yields exactly one heading per column; otherwise the built-in English headings are used.
    const QStringList heads = localise::numberedString(1268).split(QLatin1Char('|'));
    static const char* kHeads[kRunsColumns] = {"Plot",
                                               "Run Name",
                                               "Soil",
                                               "Drainage Scenario",
                                               "Climate File",
                                               "Crop 1 Name",
                                               "Crop 1 Irrigation Plan",
                                               "Crop 2 Name",
                                               "Crop 2 Irrigation Plan",
                                               "Crop 3 Name",
                                               "Crop 3 Irrigation Plan",
                                               "Start Date",
                                               "End Date"};
    for (int c = 0; c < kRunsColumns; ++c)
        m_runs->setText(0, c, heads.size() == kRunsColumns ? heads[c] : QString::fromLatin1(kHeads[c]));
    // Slots run from 1 to Count and absent slots are skipped, so a set's row number is its slot
    // number.
    for (int slot = 1; slot <= s.LoadedResults->Count(); ++slot) {
        if (!s.LoadedResults->hasSlot(slot))
            continue;
        const results::Results& set = s.LoadedResults->results(slot);
        // Grid column c shows description entry c: the names, then the start and finish dates.
        for (int c = entry::RunName; c < entry::StartDate; ++c)
            m_runs->setText(slot, c, set.InputSummary(c));
        for (int c : {entry::StartDate, entry::FinishDate}) {
            // Start and finish entries are reformatted when they parse as a date or serial; other
            // text is shown unchanged.
            const auto d = results::parseDateOrSerial(set.InputSummary(c));
            m_runs->setText(slot, c, d ? dateText(*d) : set.InputSummary(c));
        }
    }
    // Widths are written in twips and divided by 15 to give pixels. So 2500 gives 166 pixels for
    // name columns, 1500 gives 100 for dates and 5000 gives 333 for the climate file.
    const int twip = 15;
    // the Plot boxes stand over the grid's first column, one per set
    for (int slot = 1; slot <= 5; ++slot) {
        // Column 0's text is blanked for all five slots, loaded or not, so only the check box
        // shows there.
        m_runs->setText(slot, 0, QString());
        m_runs->setIndexWidget(m_runs->model().index(slot - 1, 0),
                               m_chkPlot[static_cast<std::size_t>(slot - 1)]);
    }
    for (int c = entry::RunName; c < kRunsColumns; ++c)
        m_runs->setColumnAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    m_runs->setGridColumnWidth(0, m_chkPlot[0]->sizeHint().width() + 40 / twip + 8);
    for (int c = entry::RunName; c < entry::StartDate; ++c)
        m_runs->setGridColumnWidth(c, 2500 / twip);
    m_runs->setGridColumnWidth(entry::StartDate, 1500 / twip);
    m_runs->setGridColumnWidth(entry::FinishDate, 1500 / twip);
    // Columns of switched-off features are hidden rather than removed, so grid column numbers keep
    // matching description entries.
    if (s.bDrainageOff)
        m_runs->setColumnHidden(entry::DrainageName, true);
    if (s.bIrrigationOff)
        for (int c : {entry::Plan1Name, entry::Plan2Name, entry::Plan3Name})
            m_runs->setColumnHidden(c, true);
    m_runs->setGridColumnWidth(entry::ClimateFile, 5000 / twip);
    // no name is cut short
    m_runs->widenColumnsToTexts();
    m_runs->widenColumnsToHeadings();
    // Widths are fixed after widening so the user cannot resize them, and a selection covers whole
    // rows.
    m_runs->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_runs->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void PlotSelectionWindow::CheckPlotDates()
{
    const state::Session& s = m_views.session();
    // A set's box is enabled and ticked only when its results cover the whole range: results from
    // 100 to 500 cover 120 to 480 but not 120 to 510. Absent slots and sets with no file name are
    // disabled and unticked. Ticks are reset on every call, so editing dates replaces the user's
    // own ticks.
    for (int slot = 1; slot <= 5; ++slot) {
        QCheckBox* box = m_chkPlot[static_cast<std::size_t>(slot - 1)];
        if (!s.LoadedResults->hasSlot(slot) || s.LoadedResults->results(slot).FileName().isEmpty()) {
            box->setEnabled(false);
            box->setChecked(false);
            continue;
        }
        const results::Results& set = s.LoadedResults->results(slot);
        const bool covers = !(m_start < set.ResultsStartDate() || m_finish > set.ResultsFinishDate());
        box->setEnabled(covers);
        box->setChecked(covers);
    }
    updatePlotButton();
}

int PlotSelectionWindow::hiddenMask() const
{
    const state::Session& s = m_views.session();
    // A column is left out of the series lists when its ModeMask shares any bit with this mask of
    // switched-off features.
    return results::modeMask(s.bIrrigationOff, s.bDrainageOff, s.bSalinityOff);
}

void PlotSelectionWindow::fillSeriesList(int k)
{
    // o1 and o2 are the other two rows. For k = 0 they are 1 and 2; for k = 2 they are 0 and 1.
    const auto o1 = static_cast<std::size_t>((k + 1) % 3);
    const auto o2 = static_cast<std::size_t>((k + 2) % 3);
    // Any axis group may be offered while either other row is empty or both share a group.
    // Otherwise only columns in one of their two groups are listed.
    const bool anyGroup = m_column[o1] == 0 || m_column[o2] == 0 || m_group[o1] == m_group[o2];
    // The row keeps its column when it is still listed; if the column was filtered out, the row is
    // cleared to column 0 and group 0.
    const int keep = m_column[static_cast<std::size_t>(k)];
    QComboBox* list = m_cmbData[static_cast<std::size_t>(k)];
    // While m_filling is set, seriesChosen returns at once, so rebuilding the list is not handled
    // as a user choice.
    m_filling = true;
    list->clear();
    // Columns run from RootDepth up to and including kCount. A column is skipped when it is not
    // plottable, is hidden by a switched-off feature, is not summable in cumulative mode, or is
    // taken by another row.
    for (int c = daily::RootDepth; c <= daily::kCount; ++c) {
        const auto& f = format(c);
        if (!f.Plottable || (f.ModeMask & hiddenMask()) != 0)
            continue;
        if (m_mode == plot::Cumulative && !f.Summable)
            continue;
        if (c == m_column[o1] || c == m_column[o2])
            continue;
        if (!anyGroup && f.AxisGroup != m_group[o1] && f.AxisGroup != m_group[o2])
            continue;
        list->addItem(seriesName(c), c);
    }
    const int at = list->findData(keep);
    list->setCurrentIndex(at);
    if (at < 0) {
        m_column[static_cast<std::size_t>(k)] = 0;
        m_group[static_cast<std::size_t>(k)] = 0;
    }
    m_filling = false;
}

void PlotSelectionWindow::setKind(int k, int kind)
{
    m_kind[static_cast<std::size_t>(k)] = kind;
    m_optMaxMin[static_cast<std::size_t>(k)]->setText(localise::numberedString(plot::kindWord(kind)));
}

void PlotSelectionWindow::setSeries(int k, int column)
{
    m_column[static_cast<std::size_t>(k)] = column;
    // A row's group follows its column's AxisGroup, and an empty row has group 0.
    m_group[static_cast<std::size_t>(k)] = column ? format(column).AxisGroup : 0;
}

void PlotSelectionWindow::seriesChosen(int k)
{
    // Ignored while a method is rebuilding or clearing the list itself.
    if (m_filling)
        return;
    QComboBox* list = m_cmbData[static_cast<std::size_t>(k)];
    // No selected item means the row has been emptied, column 0.
    const int column = list->currentIndex() >= 0 ? list->currentData().toInt() : 0;
    setSeries(k, column);
    const int axis = xAxis();
    // Choosing Series 1 enables Series 2 only when the X-axis index is 0 or 1. Emptying Series 1
    // moves a later series up instead.
    if (k == 0) {
        if (column) {
            if (!m_cmbData[1]->isEnabled() && axis <= 1)
                m_cmbData[1]->setEnabled(true);
            m_optMaxMin[0]->setEnabled(true);
            setKind(0, 2);
            // The other rows' lists are refilled so they exclude the new column and respect its
            // group.
            if (m_cmbData[2]->isEnabled())
                fillSeriesList(2);
            fillSeriesList(1);
        } else {
            promoteSeries(0);
        }
    } else if (k == 1) {
        if (column) {
            m_cmbData[2]->setEnabled(true);
            m_cmdReset[1]->setEnabled(true);
            m_optMaxMin[1]->setEnabled(true);
            setKind(1, 2);
            fillSeriesList(0);
            fillSeriesList(2);
        } else if (m_column[2] == 0) {
            // Emptying Series 2 while Series 3 is empty disables Series 3. If Series 3 is set, it
            // moves up into row 2 instead.
            m_cmbData[2]->setEnabled(false);
            fillSeriesList(0);
        } else {
            promoteSeries(1);
        }
    } else {
        // A change in Series 3 enables no further row; it only refreshes the first two lists.
        if (column) {
            m_cmdReset[2]->setEnabled(true);
            m_optMaxMin[2]->setEnabled(true);
            setKind(2, 2);
        }
        fillSeriesList(0);
        fillSeriesList(1);
    }
    updatePlotButton();
}

void PlotSelectionWindow::promoteSeries(int emptied)
{
    // The emptied row takes the nearest later row that has a column: row 0 takes row 1, else row
    // 2; row 1 takes row 2; row 2 takes nothing.
    int from = -1;
    if (emptied == 0)
        from = m_column[1] ? 1 : (m_column[2] ? 2 : -1);
    else if (emptied == 1 && m_column[2])
        from = 2;
    // With nothing to move, an emptied Series 1 has its kind button disabled.
    if (from < 0) {
        if (emptied == 0)
            m_optMaxMin[0]->setEnabled(false);
        return;
    }
    // from is 1 or 2 here, both rows with reset buttons. After it is cleared, refilling its list
    // finds no item for column 0, so its box shows blank.
    const int column = m_column[static_cast<std::size_t>(from)];
    setSeries(from, 0);
    m_cmdReset[static_cast<std::size_t>(from)]->setEnabled(false);
    m_optMaxMin[static_cast<std::size_t>(from)]->setEnabled(false);
    setSeries(emptied, column);
    // The emptied row is refilled first so it shows the moved column, then the others so they
    // exclude it.
    fillSeriesList(emptied);
    for (int k = 0; k < 3; ++k)
        if (k != emptied)
            fillSeriesList(k);
}

void PlotSelectionWindow::removeSeries(int k)
{
    // The box is cleared under m_filling and seriesChosen is then called directly, so it reads no
    // selection and handles the row as emptied.
    m_filling = true;
    m_cmbData[static_cast<std::size_t>(k)]->setCurrentIndex(-1);
    m_filling = false;
    seriesChosen(k);
    // If promotion moved a later series into the row, its buttons stay on. Removing Series 2 while
    // Series 3 is set leaves row 2 holding Series 3's column.
    if (m_column[static_cast<std::size_t>(k)] == 0) {
        m_cmdReset[static_cast<std::size_t>(k)]->setEnabled(false);
        m_optMaxMin[static_cast<std::size_t>(k)]->setEnabled(false);
    }
}

void PlotSelectionWindow::setValuesMode(int mode)
{
    // mode indexes m_optDaily, so only 0 and 1 are valid here.
    m_optDaily[static_cast<std::size_t>(mode)]->setChecked(true);
    m_mode = mode;
    // Cumulative mode drops each series whose column is not summable, from the last row up, and
    // then packs the rest.
    if (mode == plot::Cumulative) {
        for (int k = 2; k >= 0; --k) {
            const int c = m_column[static_cast<std::size_t>(k)];
            if (c && !format(c).Summable) {
                setSeries(k, 0);
                if (k > 0) {
                    m_cmdReset[static_cast<std::size_t>(k)]->setEnabled(false);
                    m_optMaxMin[static_cast<std::size_t>(k)]->setEnabled(false);
                }
            }
        }
        // no empty series before a series with a column
        if (m_column[1] == 0 && m_column[2] != 0) {
            setSeries(1, m_column[2]);
            setSeries(2, 0);
        }
        // Rows {A, B, C}, with only B not summable, become {A, 0, C}; the packing step above then
        // makes them {A, C, 0}.
        if (m_column[0] == 0 && (m_column[1] != 0 || m_column[2] != 0)) {
            const int from = m_column[1] ? 1 : 2;
            setSeries(0, m_column[static_cast<std::size_t>(from)]);
            setSeries(from, 0);
        }
        m_optMaxMin[0]->setEnabled(m_column[0] != 0);
        for (int k = 1; k < 3; ++k) {
            m_cmdReset[static_cast<std::size_t>(k)]->setEnabled(m_column[static_cast<std::size_t>(k)] != 0);
            m_optMaxMin[static_cast<std::size_t>(k)]->setEnabled(m_column[static_cast<std::size_t>(k)] != 0);
        }
        // With only Series 1 left, Series 3 is disabled while Series 2 stays choosable.
        if (m_column[1] == 0 && m_column[2] == 0)
            m_cmbData[2]->setEnabled(false);
    }
    // All three lists are refilled; in cumulative mode this also removes non-summable columns from
    // the choices.
    for (int k = 0; k < 3; ++k)
        fillSeriesList(k);
    updatePlotButton();
}

int PlotSelectionWindow::xAxis() const
{
    // Returns the index of the first checked X-axis button, or 0 if none is checked.
    for (int i = 0; i < 5; ++i)
        if (m_optXAxis[static_cast<std::size_t>(i)]->isChecked())
            return i;
    return 0;
}

void PlotSelectionWindow::setXAxis(int axis)
{
    m_optXAxis[static_cast<std::size_t>(axis)]->setChecked(true);
    // The dates axis uses the daily and cumulative modes and the interval. Every other axis
    // switches to statistics, where each series has a kind button.
    if (axis == plot::Dates) {
        for (QPushButton* b : m_optMaxMin)
            b->hide();
        for (QRadioButton* o : m_optDaily)
            o->show();
        setValuesMode(plot::Daily);
        m_lblInterval->setEnabled(true);
        m_cmbInterval->setEnabled(true);
        return;
    }
    // The lists are refilled under a daily mode before m_mode becomes kStatistics. From then on,
    // Summable no longer limits the lists.
    setValuesMode(plot::Daily);
    for (int k = 0; k < 3; ++k) {
        m_optMaxMin[static_cast<std::size_t>(k)]->show();
        // Every row's kind restarts at Maximum on each change to a non-date axis.
        setKind(k, plot::Maximum);
    }
    for (QRadioButton* o : m_optDaily)
        o->hide();
    m_mode = kStatistics;
    m_lblInterval->setEnabled(false);
    m_cmbInterval->setEnabled(false);
    // On a drain axis only Series 1 is kept. Rows 2 and 3 are emptied, disabled and blanked
    // without going through seriesChosen, and Series 1's list is refilled without their
    // exclusions.
    if (plot::drainAxis(axis)) {
        for (int k = 1; k < 3; ++k) {
            setSeries(k, 0);
            m_cmdReset[static_cast<std::size_t>(k)]->setEnabled(false);
            m_optMaxMin[static_cast<std::size_t>(k)]->setEnabled(false);
            m_cmbData[static_cast<std::size_t>(k)]->setEnabled(false);
            m_filling = true;
            m_cmbData[static_cast<std::size_t>(k)]->setCurrentIndex(-1);
            m_filling = false;
        }
        fillSeriesList(0);
    }
    updatePlotButton();
}

void PlotSelectionWindow::nextKind(int k)
{
    const int c = m_column[static_cast<std::size_t>(k)];
    const bool summable = c != 0 && format(c).Summable;
    int kind = m_kind[static_cast<std::size_t>(k)];
    // Kinds step upward in number from the current one, and anything at or past Total wraps to
    // Maximum.
    if (kind >= plot::Total) {
        kind = plot::Maximum;
    } else {
        ++kind;
        // Total is reached only for summable columns. MaxMinAve is skipped on drain axes, going on
        // to Total when the column is summable and otherwise back to Maximum.
        if (kind == plot::Total && !summable)
            kind = plot::Maximum;
        if (kind == plot::MaxMinAve && plot::drainAxis(xAxis()))
            kind = summable ? plot::Total : plot::Maximum;
    }
    setKind(k, kind);
}

void PlotSelectionWindow::updatePlotButton()
{
    bool ticked = false;
    for (QCheckBox* b : m_chkPlot)
        ticked = ticked || b->isChecked();
    // plot() checks again for any series and any ticked set and shows a message if either is
    // missing.
    m_cmdPlot->setEnabled(m_column[0] != 0 && ticked);
}

void PlotSelectionWindow::plot()
{
    // Bit i of setMask marks box i. Ticking boxes 1 and 3 gives 1 + 4 = 5 and sets = 2.
    int setMask = 0;
    int sets = 0;
    for (int i = 0; i < 5; ++i)
        if (m_chkPlot[static_cast<std::size_t>(i)]->isChecked()) {
            setMask += 1 << i;
            ++sets;
        }
    const int axis = xAxis();
    // The drain spacing and drain diameter axes need at least two ticked sets.
    if ((axis == plot::DrainSpacing || axis == plot::DrainDiameter) && sets < 2) {
        platform::dialogs().message(this, localise::numberedString(2646), windowTitle(),
                                    platform::Icon::Warning);
        return;
    }
    int withColumn = 0;
    int columnMask = 0;
    int threeLines = 0;
    // Each row is paired with its column and kind, and empty rows use 99 so they sort after any
    // column.
    std::array<std::pair<int, int>, 3> byColumn{};
    for (int k = 0; k < 3; ++k) {
        const int c = m_column[static_cast<std::size_t>(k)];
        byColumn[static_cast<std::size_t>(k)] = {c ? c : 99, m_kind[static_cast<std::size_t>(k)]};
        if (c) {
            ++withColumn;
            // columnMask sums plot::columnBit over the chosen columns; the lists keep rows on
            // distinct columns.
            columnMask += plot::columnBit(c);
            // A MaxMinAve series counts as three lines in the line total below.
            if (m_kind[static_cast<std::size_t>(k)] == plot::MaxMinAve)
                ++threeLines;
        }
    }
    if (withColumn == 0 || setMask == 0) {
        platform::dialogs().message(this, localise::numberedString(2645), windowTitle(),
                                    platform::Icon::Warning);
        return;
    }
    // the daily or cumulative mode, or the kinds of the series in ascending column order
    std::vector<std::int32_t> kinds(3, plot::Daily);
    // In daily or cumulative mode only kinds[0] carries the mode, and the other entries stay
    // Daily.
    if (m_mode != kStatistics) {
        kinds[0] = m_mode;
    } else {
        // Statistics kinds follow ascending column order. Rows with columns 7, 3 and none and
        // kinds a, b, c give kinds b, a, c.
        std::stable_sort(byColumn.begin(), byColumn.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < 3; ++i)
            kinds[static_cast<std::size_t>(i)] = byColumn[static_cast<std::size_t>(i)].second;
    }
    // Two series, one of them MaxMinAve, give 2 + 2 = 4 lines; with 3 ticked sets, seriesNumber is
    // 12.
    const int lines = withColumn + 2 * threeLines;
    std::int32_t seriesNumber = lines * sets;
    results::ResultsColl& coll = *m_views.session().LoadedResults;
    // The window stays disabled, with a status message, until PlotData returns.
    setEnabled(false);
    statusBar()->showMessage(localise::numberedString(2641));
    const results::ChartData data = coll.PlotData(kinds, m_start, m_finish, seriesNumber, columnMask, setMask,
                                                  0, axis, 1, lines, false, m_cmbInterval->currentText());
    statusBar()->clearMessage();
    setEnabled(true);
    m_views.showChart(data);
}

void PlotSelectionWindow::editDates()
{
    // The dialog gets the collection's plot range and writes any new start and finish back through
    // setStart and setFinish when closed with Close.
    const results::ResultsColl::PlotRange range = m_views.session().LoadedResults->GetPlotRange();
    PlotDateWindow dates(*this, range.lAdjust, range.startValue, range.finishValue, range.maxValue, this);
    platform::showModal(dates);
    // After the modal dialog returns, the labels, Plot boxes and interval are refreshed in this
    // order, even after Cancel.
    showDates();
    CheckPlotDates();
    updateInterval();
}

void PlotSelectionWindow::closeEvent(QCloseEvent* event)
{
    // The collection's calling-form freeze is released and unloaded is emitted before the close
    // goes ahead.
    m_views.session().LoadedResults->setFreezeCallingForm(false);
    emit unloaded();
    QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------------------------------------

PlotDateWindow::PlotDateWindow(PlotSelectionWindow& selection, std::int32_t adjust, int startValue,
                               int finishValue, int maxValue, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), lAdjust(adjust),
      m_selection(selection)
{
    setWindowTitle(QStringLiteral("Select Date Range"));
    QFont bold(QStringLiteral("Arial"), 8);
    bold.setBold(true);
    setFont(bold);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select Start and Finish Dates")), 0, 0, 1, 2);
    const QString captions[2] = {QStringLiteral("Start Date:"), QStringLiteral("Finish Date:")};
    const int values[2] = {startValue, finishValue};
    for (int i = 0; i < 2; ++i) {
        // Each date takes two layout rows, with the caption and label in row 1 + 2i and the slider
        // in row 2 + 2i; the buttons go in row 5.
        layout->addWidget(new QLabel(captions[i]), 1 + 2 * i, 0);
        m_label[static_cast<std::size_t>(i)] = new QLabel;
        layout->addWidget(m_label[static_cast<std::size_t>(i)], 1 + 2 * i, 1);
        auto* bar = new QScrollBar(Qt::Horizontal);
        m_slider[static_cast<std::size_t>(i)] = bar;
        bar->setMinimumWidth(320);
        bar->setSingleStep(1);
        bar->setPageStep(30);
        // The slider's range is the 16-bit one of the day serials it stands for; a longer span of
        // loaded sets widens it rather than losing the last days.
        bar->setRange(-32767, std::max(maxValue, values[i]));
        connect(bar, &QScrollBar::valueChanged, this, [this, i] { showValue(i); });
        // The range is set first so this value is not clamped. showValue is also called directly
        // because valueChanged is not emitted when the value does not change.
        bar->setValue(values[i]);
        showValue(i);
        layout->addWidget(bar, 2 + 2 * i, 0, 1, 2);
    }
    auto* ok = new QPushButton(QStringLiteral("Close"));
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &PlotDateWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &PlotDateWindow::reject);
    layout->addWidget(ok, 5, 0);
    layout->addWidget(cancel, 5, 1);
}

void PlotDateWindow::showValue(int i)
{
    // A slider position maps to a day serial by adding lAdjust and 32767. The lowest position,
    // -32767, shows serial lAdjust, and position 0 shows lAdjust + 32767.
    m_label[static_cast<std::size_t>(i)]->setText(
        dateText(m_slider[static_cast<std::size_t>(i)]->value() + lAdjust + 32767));
}

void PlotDateWindow::accept()
{
    // Equal positions are refused too, so the finish must be at least one day after the start;
    // focus moves to the finish slider.
    if (m_slider[0]->value() >= m_slider[1]->value()) {
        platform::dialogs().message(this, QStringLiteral("The finish date should be after the start date!"),
                                    windowTitle(), platform::Icon::Warning);
        m_slider[1]->setFocus();
        return;
    }
    // The mapping used by showValue turns positions back into serials. editDates refreshes the
    // selection's labels and boxes after the dialog returns.
    m_selection.setStart(m_slider[0]->value() + lAdjust + 32767);
    m_selection.setFinish(m_slider[1]->value() + lAdjust + 32767);
    m_selection.update();
    bUpdatePlotDates = false;
    QDialog::accept();
}

void PlotDateWindow::reject()
{
    // Cancel leaves the selection window's dates unchanged.
    bUpdatePlotDates = false;
    QDialog::reject();
}

} // namespace fluvo::views
