/*
 * Builds and runs the controlled-drainage grid dialog, in an input mode that edits the scenario's
 * daily inputs and a read-only results mode over one results table. The constructors call
 * buildWindow, then fillInputs or fillResults, which size the grid and fill it, or hand it a cell
 * provider, through the platform Grid and its GridModel. Keys and the Data Tools menu all reach
 * keyPressed. keyPressed works in the window's own coordinates, where rows 0 and 1 are titles and
 * row 2 is the first day, and goes through text, setCellText, block and selectBlock. Those methods
 * shift the rows to the grid's single fixed title row. ok hands inputRows to ScenarioCDData. The
 * free functions show the window modally, and stage the inputs file and put it in place when a
 * scenario is saved.
 */
#include "cd/ui/CdGridWindow.h"

#include "cd/CD_Data.h"
#include "cd/CD_Results.h"
#include "cd/CdCsv.h"
#include "cd/CdInputRules.h"
#include "localise/StringTable.h"
#include "model/Crops.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WindowPlacement.h"
#include "session/Session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace fluvo::cd::ui {

using platform::dialogs;
using platform::Icon;

//! The grid of the window: typed keys, Backspace, Esc, Delete, copy and paste go to the window's
//! key handling; the arrow and page keys move as in any table; the right button pops up the
//! Data Tools menu.
class CdGrid : public platform::Grid
{
public:
    // The handlers are left empty here; buildWindow sets both, and until then every key goes to
    // the base Grid.
    explicit CdGrid(QWidget* parent) : platform::Grid(parent) {}
    // Receives a code from the CdGridWindow kKey constants, or the Unicode value of a typed
    // printable character.
    std::function<void(int)> onKey;
    std::function<void(const QPoint&)> onMenu;

protected:
    // Keys that map to no code (0), such as the arrow and page keys, fall through to the base
    // Grid. The rest are accepted so that the dialog never sees them. Because Esc is taken here,
    // Esc in the grid restores the cell and does not close the window.
    void keyPressEvent(QKeyEvent* e) override
    {
        // Copy and Paste are tested first, so their key sequences win over the printable-character
        // test. The Ctrl/Alt guard keeps other shortcuts out of the cells.
        int code = 0;
        if (e->matches(QKeySequence::Copy))
            code = CdGridWindow::kKeyCopy;
        else if (e->matches(QKeySequence::Paste))
            code = CdGridWindow::kKeyPaste;
        else if (e->key() == Qt::Key_Escape)
            code = CdGridWindow::kKeyEscape;
        else if (e->key() == Qt::Key_Backspace)
            code = CdGridWindow::kKeyBackspace;
        else if (e->key() == Qt::Key_Delete)
            code = CdGridWindow::kKeyDelete;
        else if (e->text().size() == 1 && e->text().at(0).isPrint() &&
                 !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            code = e->text().at(0).unicode();
        if (code == 0 || !onKey) {
            platform::Grid::keyPressEvent(e);
            return;
        }
        onKey(code);
        e->accept();
    }
    // The event is accepted even with no handler, so it never goes on to the parent widgets.
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (onMenu)
            onMenu(e->globalPos());
        e->accept();
    }
};

namespace {

// Results mode replaces this caption with one that names the results file.
const QString kInputsCaption = QStringLiteral("Controlled Drainage - Define Inputs");
//! Grid columns of the inputs; the columns after them are shown only.
// The grids show the results table's columns in grid columns of the same number (the date in 0);
// the inputs grid ends with the reference evapotranspiration.
constexpr int kLastInputColumn = CD_Results::IrrigationSalinity;
// kLastInputColumn is the last column the user may edit, and kInputColumns is the width of the
// input grid. The columns between them (crop name to ETo) are shown grey and only read. With the
// date in column 0, kResultsColumns adds one to the results table's count.
constexpr int kInputColumns = CD_Results::EtReference + 1;
constexpr int kResultsColumns = kResultColumns + 1;
//! The two title rows of the date, input and shown-only columns, which the results show first too.
const QStringList kInputTitles[2] = {
    {QString(), QStringLiteral("Weir"), QStringLiteral("Lateral"), QStringLiteral("Irrigation"), QString(),
     QStringLiteral("Root"), QString()},
    {QStringLiteral("Date"), QStringLiteral("Depth (m)"), QStringLiteral("Seep. (mm)"),
     QStringLiteral("Sal. (dS/m)"), QStringLiteral("Crop"), QStringLiteral("Depth (m)"),
     QStringLiteral("ETo (mm)")}};

// Turns a date serial into the platform's dd-mmm-yyyy text, which is also the text that copy and
// CSV export give for column 0.
QString dateText(std::int32_t serial)
{
    return QString::fromStdString(platform::formatDdMmmYyyy(serial));
}

// Makes a date display that looks like a label. It is read-only, has no frame, takes no keyboard
// focus so that Tab skips it, and its base colour is set to the window colour.
QLineEdit* makeDateBox(QWidget* parent, const char* name, const QString& tip)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFrame(false);
    box->setToolTip(tip);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    box->setPalette(p);
    return box;
}

} // namespace

// Input mode: m_results stays null, which is what bDisplayingResults tests. The cells are filled
// before resizing, and fitScreen then trims the window to the screen.
CdGridWindow::CdGridWindow(state::Session& session, std::int32_t start, std::int32_t finish, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session),
      m_start(start), m_finish(finish)
{
    buildWindow();
    setWindowTitle(kInputsCaption);
    fillInputs(session);
    // layoutPixels turns these layout units into pixels for this window's screen, as setTitles
    // does for the column widths.
    resize(platform::layoutPixels(this, 10215), platform::layoutPixels(this, 7725));
    fitScreen();
}

// Results mode: the finish date is the last day of the table. For example, 365 days give start +
// 364; zero days give finish = start, because of the max(0, ...).
CdGridWindow::CdGridWindow(state::Session& session, const CD_Results& results, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session),
      m_results(&results), m_start(results.Results_Start()),
      m_finish(results.Results_Start() + std::max(0, results.days() - 1))
{
    buildWindow();
    // A results window closes only through OK, which accepts.
    m_cmdCancel->hide();
    // The results are shown only: nothing can be pasted into them.
    m_mnuPaste->setEnabled(false);
    setWindowTitle(QStringLiteral("Controlled Drainage Results - ") + results.FileName());
    fillResults();
    resize(platform::layoutPixels(this, 15000), platform::layoutPixels(this, 8400));
    fitScreen();
}

// boundedTo takes each dimension separately, so only a side that is too long is cut. For example,
// 1500x840 on a 1280x1000 room gives 1280x840.
void CdGridWindow::fitScreen()
{
    // Twenty-three columns need more room than a small screen has: the grid scrolls instead.
    resize(size().boundedTo(platform::roomForWindow(this)));
}

CdGridWindow::~CdGridWindow() = default;

platform::Grid& CdGridWindow::grid() const
{
    return *m_grid;
}

// Only builds the widgets; m_start and m_finish must already be set, since the date boxes are
// filled here.
void CdGridWindow::buildWindow()
{
    setObjectName(QStringLiteral("frmCD_Inputs"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QMenuBar(this);
    m_dataTools = bar->addMenu(QStringLiteral("Data Tools"));
    m_dataTools->setObjectName(QStringLiteral("mnuDataTools"));
    m_mnuCopy = m_dataTools->addAction(QStringLiteral("Copy Data "));
    m_mnuCopy->setObjectName(QStringLiteral("mnuCopy"));
    // With the grid focused, CdGrid turns these key sequences into the same kKeyCopy and kKeyPaste
    // that the actions send, so both paths end in keyPressed.
    m_mnuCopy->setShortcut(QKeySequence::Copy);
    m_mnuPaste = m_dataTools->addAction(QStringLiteral("Paste Data"));
    m_mnuPaste->setObjectName(QStringLiteral("mnuPaste"));
    m_mnuPaste->setShortcut(QKeySequence::Paste);
    m_mnuExport = m_dataTools->addAction(QStringLiteral("Export as CSV"));
    m_mnuExport->setObjectName(QStringLiteral("mnuResultsExportcsv"));
    layout->setMenuBar(bar);
    connect(m_mnuCopy, &QAction::triggered, this, [this] { keyPressed(kKeyCopy); });
    connect(m_mnuPaste, &QAction::triggered, this, [this] { keyPressed(kKeyPaste); });
    connect(m_mnuExport, &QAction::triggered, this, &CdGridWindow::exportCsv);

    auto* dates = new QGridLayout;
    auto* startLabel = new QLabel(QStringLiteral("Start Date:"), this);
    startLabel->setObjectName(QStringLiteral("lblDate0"));
    auto* finishLabel = new QLabel(QStringLiteral("Finish Date:"), this);
    finishLabel->setObjectName(QStringLiteral("lblDate1"));
    m_txtStart = makeDateBox(this, "txtDate0", QStringLiteral("Start Date of Model Run"));
    m_txtFinish = makeDateBox(this, "txtDate1", QStringLiteral("Finish Date of Model Run"));
    m_txtStart->setText(dateText(m_start));
    m_txtFinish->setText(dateText(m_finish));
    dates->addWidget(startLabel, 0, 0);
    dates->addWidget(m_txtStart, 0, 1);
    dates->addWidget(finishLabel, 1, 0);
    dates->addWidget(m_txtFinish, 1, 1);
    dates->setColumnStretch(2, 1);
    layout->addLayout(dates);

    // The grid's own cell editors are turned off: every change to a cell goes through keyPressed,
    // which enforces the column rules.
    m_grid = new CdGrid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexCDInputs"));
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->onKey = [this](int code) { keyPressed(code); };
    m_grid->onMenu = [this](const QPoint& at) { m_dataTools->popup(at); };
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setToolTip(QStringLiteral("Cancel Changes"));
    // The buttons are not auto-default, so Enter never presses OK or Cancel by itself.
    m_cmdCancel->setAutoDefault(false);
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setToolTip(QStringLiteral("Confirm and Save Changes"));
    m_cmdOK->setAutoDefault(false);
    buttons->addWidget(m_cmdCancel);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    layout->addLayout(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, &CdGridWindow::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &CdGridWindow::cancel);
}

// Stores the two title rows that text() returns for rows 0 and 1. The number of columns formatted
// is the length of row1, and a missing width reads as 0 through value().
void CdGridWindow::setTitles(const QStringList& row0, const QStringList& row1, const QList<int>& widthsTwips)
{
    m_titles[0] = row0;
    m_titles[1] = row1;
    for (int c = 0; c < row1.size(); ++c) {
        m_grid->setColumnAlignment(c, Qt::AlignCenter);
        m_grid->setGridColumnWidth(c, platform::layoutPixels(this, widthsTwips.value(c)));
    }
    QHeaderView* header = m_grid->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    // The header must be tall enough for two lines of text, because each title cell holds
    // "row0\nrow1".
    header->setMinimumHeight(2 * m_grid->fontMetrics().height() + 8);
    m_grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The date column's title stands in the table's corner.
    if (auto* corner = m_grid->findChild<QAbstractButton*>()) {
        // The first QAbstractButton child found is taken as the table's corner. It gets the first
        // title of row1 ("Date"), which would otherwise be missing from the fixed date column's
        // header.
        auto* label = new QLabel(row1.value(0), corner);
        label->setObjectName(QStringLiteral("lblDateTitle"));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        auto* cornerLayout = new QVBoxLayout(corner);
        cornerLayout->setContentsMargins(2, 2, 2, 4);
        cornerLayout->addWidget(label);
    }
}

// The grid has days + 1 rows: grid row 0 holds the titles and grid row r holds day m_start + r -
// 1. Window row 2 is therefore grid row 1.
void CdGridWindow::fillInputs(state::Session& session)
{
    const QStringList row0 = kInputTitles[0];
    const QStringList row1 = kInputTitles[1];
    const std::int32_t days = daysOfRange(m_start, m_finish);
    platform::GridModel& model = m_grid->model();
    m_grid->setDimensions(days + 1, kInputColumns, 1, 1);
    setTitles(row0, row1, {1250, 950, 1050, 1050, 2100, 1500, 1750});

    // ScenarioCDData must not be null here; it is dereferenced without a check.
    const CD_Data& inputs = *session.ScenarioCDData;
    const model::Crops& crops = session.scenario.ScenarioCrops;
    const model::Climate& climate = session.scenario.ClimateData;
    const QColor grey = QPalette().color(QPalette::Disabled, QPalette::Text);
    // Filled with the view's notices held back: thousands of rows appear at once.
    model.blockSignals(true);
    for (int c = 0; c < kInputColumns; ++c)
        model.setText(0, c, m_titles[0].at(c) + QLatin1Char('\n') + m_titles[1].at(c));
    for (std::int32_t r = 1; r <= days; ++r) {
        const std::int32_t d = m_start + r - 1;
        model.setText(r, 0, dateText(d));
        // Stored inputs are shown only for days inside the stored data's own range. Days outside
        // it stay blank, which is what Display_Inputs warns about.
        if (inputs.Start() <= d && d <= inputs.Finish()) {
            model.setText(r, CD_Results::WeirSetting, inputs.GetWeirSetting(d));
            model.setText(r, CD_Results::LateralSeepage, inputs.GetLateralSeepage(d));
            model.setText(r, CD_Results::IrrigationSalinity, inputs.GetIrrigationSalinity(d));
        }
        // The crop in the ground and its root depth as the run would have them from the start.
        const model::CropInGround crop = crops.GetCurrentCropState(d, m_start);
        // A slot of 0, or a slot the crop list does not hold, means no crop, and both crop columns
        // show "--".
        if (crop.slot > 0 && crops.hasSlot(crop.slot)) {
            model.setText(r, CD_Results::CropName,
                          QString::fromStdString(crops.CROP(crop.slot).Name()).trimmed());
            model.setText(r, CD_Results::RootDepth,
                          QString::number(crops.RootDepthOnDate(d, m_start), 'f', 2));
        } else {
            model.setText(r, CD_Results::CropName, QStringLiteral("--"));
            model.setText(r, CD_Results::RootDepth, QStringLiteral("--"));
        }
        // A missing or non-positive ETo value is shown as "0.00" rather than blank.
        const int index = climate.dayIndex(d);
        const std::optional<float> eto = climate.ETValue(index);
        model.setText(r, CD_Results::EtReference,
                      eto && *eto > 0.0f ? QString::fromStdString(climate.ET(index))
                                         : QStringLiteral("0.00"));
        // The shown-only columns start at CropName and run to the end of the input grid.
        for (int c = CD_Results::CropName; c < kInputColumns; ++c)
            model.setCellForeground(r, c, grey);
    }
    model.blockSignals(false);
    model.refresh();
    // Makes the first day's weir cell current, which is window cell (2, 1). With no days, no cell
    // is made current.
    if (days > 0)
        setCurrentCell(2, 1);
    // This is connected only after filling, so that m_tag follows the cell the user moves to. The
    // direct call then sets m_tag for the starting cell, since the connection missed it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { currentCellChanged(); });
    currentCellChanged();
}

// Fills no cells. It sets a provider that the model asks for each cell's text, and greys only the
// input columns. The two title lists must stay as long as kResultsColumns.
void CdGridWindow::fillResults()
{
    const QStringList row0 = kInputTitles[0] + QStringList{QString(),
                                                           QStringLiteral("Relative yield"),
                                                           QStringLiteral("Water Shortage"),
                                                           QStringLiteral("Salinity"),
                                                           QStringLiteral("Irrigation"),
                                                           QStringLiteral("Water Table"),
                                                           QStringLiteral("Drainage"),
                                                           QStringLiteral("Drain Water"),
                                                           QStringLiteral("Moisture Cont. (%)"),
                                                           QStringLiteral("Moisture Cont. (%)"),
                                                           QStringLiteral("Moisture Cont. (%)"),
                                                           QStringLiteral("Salinity (extr.) (dS/m)"),
                                                           QStringLiteral("Salinity (extr.) (dS/m)"),
                                                           QStringLiteral("Salinity (extr.) (dS/m)"),
                                                           QStringLiteral("Salinity (extr.) (dS/m)"),
                                                           QStringLiteral("Salinity (extr.) (dS/m)")};
    const QStringList row1 =
        kInputTitles[1] +
        QStringList{QStringLiteral("ETa (mm)"),          QStringLiteral("SEW30 (%)"),
                    QStringLiteral("Stress (%)"),        QStringLiteral("Stress (%)"),
                    QStringLiteral("Total (mm)"),        QStringLiteral("Depth (m)"),
                    QStringLiteral("Water (mm)"),        QStringLiteral("Salinity (dS/m)"),
                    QStringLiteral("Top Soil"),          QStringLiteral("Rootzone"),
                    QStringLiteral("Unsat. Zone"),       QStringLiteral("Top Soil"),
                    QStringLiteral("Rootzone"),          QStringLiteral("Unsat. Zone"),
                    QStringLiteral("GW (above drains)"), QStringLiteral("GW (below drains)")};
    // These are the widths of the date and input columns, as in fillInputs. Then EtReference and
    // each column up to EceTopSoil get 1750 and the rest get 1850. The loop starts at EtReference,
    // so the list reaches kResultsColumns entries.
    QList<int> widths = {1250, 950, 1050, 1050, 2100, 1500};
    for (int c = CD_Results::EtReference; c < kResultsColumns; ++c)
        widths << (c < CD_Results::EceTopSoil ? 1750 : 1850);
    const std::int32_t days = m_results->days();
    platform::GridModel& model = m_grid->model();
    // The table is read where it lies, nothing is copied per cell.
    const CD_Results* results = m_results;
    const std::int32_t start = m_start;
    // Provider rows are grid rows. Row 0 builds the two-line title from m_titles, which setTitles
    // fills below, before any cell is drawn. Row r is day start + r - 1. The table is passed the
    // grid row and column unchanged.
    model.setCellProvider([this, results, start](int row, int column) -> QString {
        if (row == 0)
            return m_titles[0].value(column) + QLatin1Char('\n') + m_titles[1].value(column);
        if (column == 0)
            return dateText(start + row - 1);
        return results->cellText(row, column);
    });
    m_grid->setDimensions(days + 1, kResultsColumns, 1, 1);
    setTitles(row0, row1, widths);
    const QColor grey = QPalette().color(QPalette::Disabled, QPalette::Text);
    model.blockSignals(true);
    // Only the input columns (1 to kLastInputColumn) are greyed. The results columns keep the
    // normal text colour.
    for (std::int32_t r = 1; r <= days; ++r)
        for (int c = 1; c <= kLastInputColumn; ++c)
            model.setCellForeground(r, c, grey);
    model.blockSignals(false);
    model.refresh();
    if (days > 0)
        setCurrentCell(2, 1);
}

// ---- the grid as the user reads it ----------------------------------------------------------

int CdGridWindow::rows() const
{
    // The window counts two title rows where the grid has one, so it has one row more. For
    // example, 365 days give 366 grid rows and 367 window rows.
    return m_grid->rows() + 1;
}

int CdGridWindow::columns() const
{
    return m_grid->columns();
}

// Out-of-range columns and negative rows give empty text, so copy and export may ask freely. Rows
// 0 and 1 come from m_titles, and the rest shift up one row into the grid.
QString CdGridWindow::text(int row, int column) const
{
    if (row < 0 || column < 0 || column >= columns())
        return {};
    if (row < 2)
        return m_titles[row].value(column);
    return m_grid->text(row - 1, column);
}

void CdGridWindow::setCellText(int row, int column, const QString& text)
{
    // The date column and both title rows are never written. This keeps paste and typing on day
    // cells only.
    if (row >= 2 && column >= 1)
        m_grid->setText(row - 1, column, text);
}

void CdGridWindow::setCurrentCell(int row, int column)
{
    selectBlock(row, column, row, column);
}

void CdGridWindow::selectBlock(int row, int column, int farRow, int farColumn)
{
    // Both corners are clamped into the day cells, that is, rows 2 to rows() - 1 and columns 1 to
    // columns() - 1. For example, setCurrentCell(0, 0) lands on (2, 1).
    const auto clampRow = [this](int r) { return std::clamp(r, 2, rows() - 1); };
    const auto clampColumn = [this](int c) { return std::clamp(c, 1, columns() - 1); };
    row = clampRow(row);
    farRow = clampRow(farRow);
    column = clampColumn(column);
    farColumn = clampColumn(farColumn);
    // With no day rows there is no cell to select.
    if (rows() <= 2)
        return;
    // The model index lies one row and one column further in than the grid's coordinates. Window
    // (2, 1) is grid (1, 1) and index (0, 0).
    const QModelIndex current = m_grid->model().index(row - 2, column - 1);
    m_grid->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    // The block is normalised, so either corner may be given first, and it is converted to grid
    // rows (row - 1). The current cell set above stays at (row, column).
    m_grid->selectBlock(std::min(row, farRow) - 1, std::min(column, farColumn), std::max(row, farRow) - 1,
                        std::max(column, farColumn));
    m_grid->scrollTo(current);
}

int CdGridWindow::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    // 0 stands for "no current cell"; block() rejects it because it is below row 2.
    return i.isValid() ? m_grid->gridRow(i) + 1 : 0;
}

int CdGridWindow::currentColumn() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? m_grid->gridColumn(i) : 0;
}

// Gives the selection in window coordinates. Grid rows are shifted down one, and columns are the
// same in both. If nothing is selected, the current cell is taken as a one-cell block. Returns
// false only when neither exists.
bool CdGridWindow::block(int* top, int* left, int* bottom, int* right) const
{
    if (m_grid->selectedBlock(top, left, bottom, right)) {
        ++*top;
        ++*bottom;
        return true;
    }
    if (currentRow() < 2)
        return false;
    *top = *bottom = currentRow();
    *left = *right = currentColumn();
    return true;
}

void CdGridWindow::currentCellChanged()
{
    // Remembers the cell's text on entry, so that Esc can put it back after any number of typed
    // keys.
    m_tag = text(currentRow(), currentColumn());
}

std::vector<CdInputRow> CdGridWindow::inputRows() const
{
    std::vector<CdInputRow> out;
    // Results mode gives no input rows. Otherwise there is one row per day, holding the weir,
    // seepage and salinity texts of columns 1 to 3 exactly as they stand.
    if (bDisplayingResults())
        return out;
    out.reserve(static_cast<size_t>(std::max(0, rows() - 2)));
    for (int r = 2; r < rows(); ++r)
        out.push_back({text(r, 1), text(r, 2), text(r, 3)});
    return out;
}

// ---- keys -----------------------------------------------------------------------------------

void CdGridWindow::keyPressed(int keyCode)
{
    // Copy is the only key that works in results mode.
    if (keyCode == kKeyCopy) {
        copy();
        return;
    }
    if (bDisplayingResults())
        return;
    int top, left, bottom, right;
    // The block must lie in the day cells; a selection starting on a title row or in the date
    // column is ignored.
    if (!block(&top, &left, &bottom, &right) || top < 2 || left < 1)
        return;
    if (keyCode == kKeyPaste) {
        const QString clip = QGuiApplication::clipboard()->text();
        if (!clip.isEmpty())
            paste(clip);
        return;
    }
    int row = currentRow();
    int column = currentColumn();
    // For example, with columns 1 to 3 selected and the current cell in column 1, the edit moves
    // to column 3. The selection then shrinks to that one cell, so only one row changes.
    if (left != right) {
        // A block over several columns: the cell in the current row at its far column is edited.
        column = column == left ? right : left;
        setCurrentCell(row, column);
        top = bottom = row;
        left = right = column;
    }
    if (column > kLastInputColumn)
        return; // shown only
    // backspace and typeKey apply the column's input rules to the old text. When they give it back
    // unchanged, the key is refused and nothing is written.
    const QString old = text(row, column);
    QString now;
    switch (keyCode) {
    case kKeyEscape:
        // Esc puts m_tag back into the current cell only, even when several rows are selected.
        setCellText(row, column, m_tag);
        return;
    case kKeyBackspace:
        now = backspace(column, old);
        break;
    case kKeyDelete:
        now.clear();
        break;
    default:
        now = typeKey(column, old, QChar(keyCode));
        break;
    }
    // Writing now into rows top to bottom lets one key fill a whole block of days in one column.
    if (now == old)
        return;
    // As typed into every selected cell of the column: a block of days gets the same input.
    for (int r = top; r <= bottom; ++r)
        setCellText(r, column, now);
}

void CdGridWindow::copy()
{
    int top, left, bottom, right;
    // Copy works in both modes; block() needs only a current cell on a day row.
    if (!block(&top, &left, &bottom, &right))
        return;
    // A block that touches the first day column carries the dates, one that touches the first
    // day row carries the two title rows.
    if (left == 1)
        left = 0;
    if (top == 2)
        top = 0;
    // Cells are separated by tabs, and every line, the last one too, ends in CRLF. For example,
    // days in rows 2 to 4 and columns 1 to 2 are copied as rows 0 to 4 and columns 0 to 2: five
    // lines of three cells.
    QString out;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (c > left)
                out += QLatin1Char('\t');
            out += text(r, c);
        }
        out += QLatin1String("\r\n");
    }
    QGuiApplication::clipboard()->setText(out);
}

void CdGridWindow::paste(const QString& clip)
{
    QString normal = clip;
    // CRLF, then lone CR, become LF, so clipboards from any platform split into the same lines.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    // The empty line after a trailing line break is dropped, and only that one.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    int top, left, bottom, right;
    // The result is not checked; keyPressed calls paste only after block() has succeeded with a
    // block in the day cells.
    block(&top, &left, &bottom, &right);
    int width = 0;
    // The width is that of the widest line, in tab-separated cells.
    for (const QString& line : std::as_const(lines))
        width = std::max(width, static_cast<int>(line.count(QLatin1Char('\t'))) + 1);
    // A single cell takes the whole clipboard from there on; a block takes what fits in it.
    if (top == bottom && left == right) {
        // For example, "1\t2\r\n3\t4\r\n" pasted at cell (5, 1) gives 2 lines of width 2, so it
        // fills rows 5 to 6 and columns 1 to 2.
        bottom = top + static_cast<int>(lines.size()) - 1;
        right = left + width - 1;
    }
    // Rows past the last day and columns past the inputs are cut off, so shown-only columns never
    // receive text.
    bottom = std::min(bottom, rows() - 1);
    right = std::min(right, kLastInputColumn);
    m_grid->setUpdatesEnabled(false);
    // A block larger than the clipboard keeps its old text where the lines or cells run out. Each
    // value passes through checkPasted for its column before it is stored.
    for (int r = top; r <= bottom && r - top < lines.size(); ++r) {
        const QStringList cells = lines.at(r - top).split(QLatin1Char('\t'));
        for (int c = left; c <= right && c - left < cells.size(); ++c)
            setCellText(r, c, checkPasted(c, cells.at(c - left)));
    }
    m_grid->setUpdatesEnabled(true);
}

// ---- commands -------------------------------------------------------------------------------

void CdGridWindow::ok()
{
    // In results mode OK only closes the window.
    if (bDisplayingResults()) {
        accept();
        return;
    }
    // Answering No leaves the window open with the edits kept.
    if (!dialogs().askYesNo(this, QStringLiteral("Are you sure - previous data will be overwritten?"),
                            windowTitle()))
        return;
    CD_Data& data = *m_session.ScenarioCDData;
    QString report;
    // PopulateInputs receives every day row between m_start and m_finish. On failure its report is
    // shown first, then the general warning, and the window stays open with nothing marked valid.
    if (!data.PopulateInputs(m_start, m_finish, inputRows(), &report)) {
        dialogs().message(this, report, windowTitle(), Icon::None);
        dialogs().message(this, QStringLiteral("Error Saving Data!"), windowTitle(), Icon::Warning);
        return;
    }
    // These flags are set only after the inputs have been stored successfully.
    data.setInputsAvailable(true);
    data.setValidated(true);
    accept();
}

void CdGridWindow::cancel()
{
    // In results mode Cancel is hidden, and Esc or closing the window ends up here and accepts.
    if (bDisplayingResults()) {
        accept();
        return;
    }
    // QDialog::reject is called directly; the overridden reject would come back into cancel and
    // ask again.
    if (dialogs().askYesNo(this, QStringLiteral("Are you sure - any changes will be lost?"), windowTitle()))
        QDialog::reject();
}

void CdGridWindow::reject()
{
    // Routes Esc and the title-bar close through the same question as the Cancel button.
    cancel();
}

void CdGridWindow::exportCsv()
{
    // OK is disabled while the file dialog and the writing run, and enabled again on every path
    // out.
    m_cmdOK->setEnabled(false);
    platform::FileRequest request;
    request.caption = localise::numberedString(2455);
    request.directory = m_session.strResultsPath;
    // The proposed file name is strResultsPath followed by ".csv".
    request.fileName = m_session.strResultsPath + QStringLiteral(".csv");
    // Only the part of the numbered string before the first '|' is used as the filter.
    request.filter = localise::numberedString(2462).section(QLatin1Char('|'), 0, 0);
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = dialogs().saveFileName(this, request);
    if (!path.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Everything in the window goes out: both title rows, the date column and every column,
        // read through text().
        const CdFileOutcome written =
            writeCsv(path, rows(), columns(), [this](int r, int c) { return text(r, c); });
        QApplication::restoreOverrideCursor();
        if (!written)
            dialogs().message(this, written.message, windowTitle(), Icon::Warning);
    }
    m_cmdOK->setEnabled(true);
}

// ---- the callers' side ----------------------------------------------------------------------

void Display_Inputs(QWidget* parent, state::Session& session, std::int32_t start, std::int32_t finish)
{
    const CD_Data& data = *session.ScenarioCDData;
    // The warning appears only when stored inputs exist and their range differs from the run's.
    // The window still opens, and OK would overwrite the stored inputs.
    if (data.InputsAvailable() && (start != data.Start() || finish != data.Finish()))
        dialogs().message(
            parent,
            QStringLiteral("The dates of the model run have been changed since these inputs were "
                           "last defined. Any input data outside these dates will be ignored. "
                           "Click Cancel to preserve these data"),
            state::kProgramTitle, Icon::Information);
    // The cursor waits only while the constructor fills the day rows, before the window is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window lives on the stack, so it must be shown modally and gone before this function
    // returns.
    CdGridWindow window(session, start, finish, parent);
    QApplication::restoreOverrideCursor();
    platform::placeOver(&window, parent);
    platform::showModal(window);
}

void Display_Results(QWidget* parent, state::Session& session, const CD_Results& results)
{
    // results must outlive the window, which only points at the table.
    CdGridWindow window(session, results, parent);
    platform::placeOver(&window, parent);
    platform::showModal(window);
}

namespace {

// This text begins every warning from saving or placing the inputs file.
const QString kInputsSaveWarning = QStringLiteral("Error saving Controlled Drainage Input Data");

} // namespace

CdInputsToSave Save_CD_Inputs(QWidget* parent, state::Session& session, const QString& CurrentRunName)
{
    CD_Data& data = *session.ScenarioCDData;
    CdInputsToSave result;
    // No inputs: the default NoInputs is returned, with no dialog and no file.
    if (!data.hasInputs())
        return result;
    // From here on, every early return reports Failed.
    result.outcome = CdInputsSave::Failed;
    platform::FileRequest request;
    request.caption = QStringLiteral("Save Input File");
    request.defaultSuffix = QStringLiteral("cdi");
    request.filter = QStringLiteral("Fluvo Cont. Drainage Input Files (*.cdi)");
    // The dialog opens in the current file's folder, or in the results path when there is no
    // current file.
    request.directory =
        data.FileName().isEmpty() ? session.strResultsPath : QFileInfo(data.FileName()).absolutePath();
    // A non-empty run name proposes "<run name>.cdi"; otherwise the current file name, which may
    // be empty, is proposed.
    request.fileName = CurrentRunName.isEmpty() ? data.FileName() : CurrentRunName + QStringLiteral(".cdi");
    const QString path = platform::saveFileNameOffCdRom(parent, request, localise::numberedString(2456),
                                                        localise::numberedString(2457));
    // A cancelled dialog counts as a failure and is warned about like one.
    if (path.isEmpty()) {
        dialogs().message(parent, kInputsSaveWarning, state::kProgramTitle, Icon::Warning);
        return result;
    }
    // The staged file is dropped here when writing fails and travels out in the result when it
    // succeeds.
    auto file = std::make_unique<platform::StagedFile>(path);
    const CdFileOutcome written = data.stageInputsFile(*file);
    if (!written) {
        dialogs().message(parent, kInputsSaveWarning + QLatin1Char('\n') + written.message, state::kProgramTitle,
                          Icon::Warning);
        return result;
    }
    result.outcome = CdInputsSave::Saved;
    // The caller must pass the staged file to Place_CD_Inputs for the chosen file to change.
    result.file = std::move(file);
    return result;
}

bool Place_CD_Inputs(QWidget* parent, state::Session& session, platform::StagedFile& file)
{
    // ScenarioCDData must not be null here; it is dereferenced without a check.
    const CdFileOutcome placed = session.ScenarioCDData->placeInputsFile(file);
    if (!placed)
        dialogs().message(parent, kInputsSaveWarning + QLatin1Char('\n') + placed.message, state::kProgramTitle,
                          Icon::Warning);
    // The caller gets the outcome after any warning has already been shown.
    return placed.ok;
}

} // namespace fluvo::cd::ui
