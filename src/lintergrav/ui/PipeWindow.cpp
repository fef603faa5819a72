/*
 * Builds the single-pipe design window and its full-screen results view. Inputs 1 to 4 hold
 * discharge, diameter, gradient and roughness. Inputs 5 to 7 feed a discharge calculator, whose
 * result is pushed into input 1 while the session marks it linked. Run converts the scroll
 * positions to SI units, has the core compute whichever of the first three the radio buttons pick,
 * and stores the run in the session's PipeRuns. It then writes the run into two PipeGrids, one
 * with the values as evaluated and one converted. Each PipeGrid keeps its own text table and
 * red-column list and rebuilds the widget from them after every change.
 */
#include "PipeWindow.h"

#include "lintergrav/core/Format.h"
#include "platform/core/Rounding.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>

#include <cmath>

namespace lintergrav::ui {

using fluvo::platform::Buttons;
using fluvo::platform::dialogs;
using fluvo::platform::Icon;

namespace {

// Column titles of a pipe grid. With safety set, a sixth title follows the five shared ones,
// matching the six columns a PipeGrid takes when it has a safety column.
QStringList pipeHeadings(bool safety)
{
    QStringList h{"Run", "Discharge (l/s)", "Pipe Diameter (mm)", "Slope", "Manning's n"};
    if (safety)
        h << "Safety (%)";
    return h;
}

//! The grids of the runs as evaluated and as converted, under their captions, the same in the
//! design window and its full-screen view: a draining lateral, whose flow grows along it, needs
//! the smaller diameter of the values as evaluated; a transport line the converted ones. Both
//! scroll together while they hold the same runs.
std::array<PipeGrid*, 2> addPipeGrids(QWidget* parent, QBoxLayout* layout, bool safetyColumn, int width)
{
    // Both grids take the same safety flag and width. Grid 0 is captioned for draining lines and
    // grid 1 for transport lines, the order showPipeRun relies on.
    const std::array<PipeGrid*, 2> grids = {new PipeGrid(safetyColumn, width, parent),
                                            new PipeGrid(safetyColumn, width, parent)};
    for (PipeGrid* grid : grids)
        grid->setFixedWidth(width + 25); // and the scroll bar
    addCaptionedGrid(layout, QStringLiteral("Non-Uniform Flow Pipe Design Parameters (Draining Pipe Lines)"),
                     grids[0]);
    addCaptionedGrid(layout, QStringLiteral("Uniform Flow Pipe Design Parameters (Transport Pipe Lines)"),
                     grids[1]);
    // (named copies: lambdas cannot capture structured bindings under every compiler we build with)
    for (const auto& pair : {std::pair{grids[0], grids[1]}, std::pair{grids[1], grids[0]}}) {
        PipeGrid* from = pair.first;
        PipeGrid* to = pair.second;
        // Each grid's scroll bar drives the other's only while both hold the same number of rows.
        // The echo from the second grid does not loop back, because QScrollBar emits valueChanged
        // only when its value actually changes.
        QObject::connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to, [from, to](int v) {
            if (from->rowCount() == to->rowCount())
                to->verticalScrollBar()->setValue(v);
        });
    }
    return grids;
}

// The run goes into grid 0 from the values as evaluated and into grid 1 from the converted ones.
// Both always get the same run, so their rows stay paired for the scroll link.
void showPipeRun(const std::array<PipeGrid*, 2>& grids, const core::PipeRuns& runs, int run)
{
    grids[0]->showRun(runs, run, false);
    grids[1]->showRun(runs, run, true);
}

//! Reads a pipe file into runs, calling onRun after each run read.
bool readPipeFile(const QString& path, core::PipeRuns& runs, const std::function<void(int)>& onRun = {})
{
    // The file is opened and handed to the core parser, which writes straight into runs. Callers
    // that must keep their runs when a file fails pass a fresh PipeRuns, as readResultsFile does.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && core::readPipeFile(file.readAll(), runs, onRun);
}

} // namespace

// Five columns, or six with the safety column. clearRuns then leaves the heading row and one empty
// row for run 1.
PipeGrid::PipeGrid(bool safetyColumn, int width, QWidget* parent)
    : Grid(parent), m_columns(safetyColumn ? 6 : 5), m_width(width)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QFont small = font();
    small.setPointSizeF(8.0);
    setFont(small);
    horizontalHeader()->setFont(small);
    clearRuns();
}

// Reads the text table, not the widget. Any row or column outside it gives an empty string instead
// of failing.
QString PipeGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return {};
    return m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void PipeGrid::clearRuns()
{
    // Back to two rows: row 0 for the headings, and row 1 kept empty, which showRun fills for run
    // 1 instead of appending.
    m_cells.assign(2, std::vector<QString>(static_cast<size_t>(m_columns)));
    m_redColumn.assign(2, -1);
    const QStringList h = pipeHeadings(m_columns == 6);
    for (int c = 0; c < m_columns; ++c)
        m_cells[0][static_cast<size_t>(c)] = h[c];
    refill();
}

void PipeGrid::refill()
{
    // Rebuilds the whole widget from m_cells and m_redColumn, so every edit of the table shows
    // only once it passes through here.
    setDimensions(rowCount(), m_columns, 1, 0);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < m_columns; ++c)
            setText(r, c, cell(r, c));
    // Only the evaluated column of a run is red. -1 marks a row with none, and the heading row is
    // skipped.
    for (int r = 1; r < rowCount(); ++r)
        if (m_redColumn[static_cast<size_t>(r)] >= 0)
            setCellForeground(r, m_redColumn[static_cast<size_t>(r)], Qt::red);
    for (int c = 0; c < m_columns; ++c)
        setColumnAlignment(c, Qt::AlignCenter);
    // Widths derive from m_width. With five columns at 550: runs 550/15 = 36 and each value column
    // 550/4.5 = 122 truncated, 524 in all. With six at 630: runs 31, each value column 126 and
    // safety 70, 605 in all.
    if (m_columns == 5) {
        for (int c = 1; c < 5; ++c)
            setGridColumnWidth(c, static_cast<int>(m_width / 4.5));
        setGridColumnWidth(0, m_width / 15);
    } else {
        for (int c = 1; c < 5; ++c)
            setGridColumnWidth(c, m_width / 5);
        setGridColumnWidth(0, m_width / 20);
        setGridColumnWidth(5, m_width / 9);
    }
}

void PipeGrid::showRun(const core::PipeRuns& runs, int run, bool converted)
{
    // Run 1 reuses the empty row 1 left by clearRuns. Every other run, or run 1 when that row is
    // gone, gets a new row at the bottom. Rows are thus placed by call order, not by number: runs
    // must come in increasing order, each once after a clear, for run r to land in row r.
    if (run != 1 || rowCount() < 2) {
        m_cells.emplace_back(static_cast<size_t>(m_columns));
        m_redColumn.push_back(-1);
    }
    const int row = run == 1 ? 1 : rowCount() - 1;
    auto& cells = m_cells[static_cast<size_t>(row)];
    cells[0] = QString::number(run);
    // Texts 1 to 4 go into the columns of the same index, under the discharge, diameter, slope and
    // roughness headings. Column 0 takes the run number.
    const auto texts = core::PipeRuns::rowTexts(converted ? runs.converted(run) : runs.evaluated(run));
    for (size_t c = 1; c <= 4; ++c)
        cells[c] = texts[c];
    // Parameter 1, 2 or 3 (discharge, diameter, gradient, as runDesign uses them) is also the
    // column that holds it, so it names the red cell directly. Any other value leaves the row
    // black.
    const int evaluated = runs.evaluatedParameter(run);
    m_redColumn[static_cast<size_t>(row)] = evaluated >= 1 && evaluated <= 3 ? evaluated : -1;
    refill();
    // Puts the row before the new one at the top of the view, so the new run shows just below it.
    scrollTo(model().index(row - 1, 0), QAbstractItemView::PositionAtTop);
}

PipeWindow::PipeWindow(core::DesignSession& session, QWidget* parent)
    : ModuleWindow(session, session.pipeResultsSaved,
                   {QStringLiteral("Pipe Data File (*.pip);;Comma Delimited File (*.csv)"),
                    core::kSinglePipeModule, core::kPipeReadError},
                   QStringLiteral("Pipe Design Module for Subsurface Pipe Drains With Single Diameter Pipe"),
                   Gradient::Pipe, parent)
{
    // View Results builds a new PipeResultsView on each press, and that view copies the session's
    // runs into its grids only when it is constructed.
    addToolbar({{"Open", "Open File", [this] { openResultsFile(); }},
                {"Save", "Save Results", [this] { saveResultsAs(); }},
                {},
                {"ViewPipeResults", "View Results",
                 [this] { showResultsView(new PipeResultsView(m_session)); }, "View Results"},
                {"Refresh", "Refresh Tables", [this] { refreshTables(); }}});
    toolbarAction("Refresh")->setEnabled(false); // nothing to refresh until a run
    QVBoxLayout* layout = form();
    layout->addWidget(newReturnButton(), 0, Qt::AlignLeft);

    // Positions are integers that runDesign divides into SI units: discharge by 100000 to m³/s
    // (position 100 is 1 l/s), diameter by 1000 to m, gradient by 10000 and roughness by 1000. The
    // top discharge position, 25000, is the 250 l/s limit that evaluateDischarge enforces.
    m_inputs[1] = new ScrollInput("Discharge (l/s)", 1, 25000, 1, 10, decimalText(2));
    m_inputs[2] = new ScrollInput("Pipe Inside Diameter (mm)", 25, 500, 5, 10, twoDigitText);
    m_inputs[3] = new ScrollInput("Hydraulic Gradient", 1, 1000, 1, 10, decimalText(4));
    m_inputs[4] = new ScrollInput("Roughness (n)", 1, 100, 1, 10, decimalText(3));
    // Inputs 5 to 7 feed only the discharge calculator: spacing and length in metres, and the
    // drainage coefficient in tenths of mm/day.
    m_inputs[5] = new ScrollInput("Drainage Spacing (m)", 5, 10000, 5, 10, twoDigitText);
    m_inputs[6] = new ScrollInput("Field Length (m)", 5, 10000, 5, 10, twoDigitText);
    m_inputs[7] = new ScrollInput("Drainage Coefficient (mm/day)", 1, 500, 1, 10, decimalText(1));
    // Indexed like m_inputs, so entry 0 is a placeholder the loop below never reads.
    const char* tips[] = {nullptr,
                          "Discharge carried by the pipe drain in litres per second.",
                          "Inside diameter of the pipe drain in millimetres.",
                          "Hydraulic gradient (slope) of the pipe drain.",
                          "Mannings roughness coefficient of the pipe drain.",
                          "Field drainage spacing in metres.",
                          "Field length in metres.",
                          "Drainage coefficient (effective rainfall) in millimetres per day."};
    // Each input reports changes through inputChanged with its own index, which either unlinks the
    // calculator or snaps the input to its steps.
    for (int i = 1; i <= 7; ++i) {
        m_inputs[static_cast<size_t>(i)]->textBox()->setToolTip(QString::fromLatin1(tips[i]));
        connect(m_inputs[static_cast<size_t>(i)], &ScrollInput::changed, this,
                [this, i] { inputChanged(i); });
    }

    auto* calculator = new QGroupBox(QStringLiteral("Discharge Calculator"), this);
    auto* calcLayout = new QHBoxLayout(calculator);
    auto* calcInputs = new QVBoxLayout;
    // Inputs 5 to 7 sit in the calculator frame, beside Evaluate and the read-only discharge box
    // it fills.
    for (int i = 5; i <= 7; ++i)
        calcInputs->addWidget(m_inputs[static_cast<size_t>(i)]);
    calcLayout->addLayout(calcInputs, 1);
    m_evaluate = new QPushButton(QStringLiteral("Evaluate"), calculator);
    m_evaluate->setToolTip(QStringLiteral("Evaluate the discharge to be carried by the pipe drain."));
    connect(m_evaluate, &QPushButton::clicked, this, &PipeWindow::evaluateDischarge);
    calcLayout->addWidget(m_evaluate);
    auto* dischargeFrame = new QGroupBox(QStringLiteral("Discharge"), calculator);
    auto* dischargeLayout = new QHBoxLayout(dischargeFrame);
    m_discharge = new QLineEdit(dischargeFrame);
    m_discharge->setReadOnly(true);
    m_discharge->setFixedWidth(80);
    m_discharge->setToolTip(QStringLiteral("Discharge to be carried by pipe drain."));
    dischargeLayout->addWidget(m_discharge);
    dischargeLayout->addWidget(new QLabel(QStringLiteral("(l/s)"), dischargeFrame));
    calcLayout->addWidget(dischargeFrame);

    auto* design = new QGroupBox(QStringLiteral("Pipe Design Parameters"), this);
    auto* designLayout = new QGridLayout(design);
    designLayout->addWidget(new QLabel(QStringLiteral("Choose parameter to be evaluated")), 0, 1);
    // Inputs 1 to 4 fill rows 1 to 4 of column 0, with radio buttons 1 to 3 beside the first three
    // only, so roughness can never be the parameter evaluated. Run takes row 4 of column 1, beside
    // roughness.
    for (int i = 1; i <= 4; ++i)
        designLayout->addWidget(m_inputs[static_cast<size_t>(i)], i, 0);
    for (int k = 1; k <= 3; ++k) {
        m_options[static_cast<size_t>(k)] = new QRadioButton(design);
        designLayout->addWidget(m_options[static_cast<size_t>(k)], k, 1, Qt::AlignCenter);
        connect(m_options[static_cast<size_t>(k)], &QRadioButton::clicked, this,
                [this, k] { chooseParameter(k); });
    }
    m_run = new QPushButton(QStringLiteral("Run"), design);
    m_run->setToolTip(QStringLiteral("Evaluate selected parameter"));
    connect(m_run, &QPushButton::clicked, this, &PipeWindow::runDesign);
    designLayout->addWidget(m_run, 4, 1);
    for (QGroupBox* frame : {calculator, design}) {
        fillBackground(frame, kFrameColour);
        frame->setMaximumWidth(760);
    }
    layout->addWidget(calculator);
    layout->addWidget(design);

    // No safety column here; the full-screen view adds one at width 630.
    m_grids = addPipeGrids(this, layout, false, 550);

    // Opening: the inputs at their defaults, discharge evaluated, the runs kept from the last close.
    m_session.pipeRuns.setRunNumber(1);
    // Run 1 starts with discharge as its evaluated parameter, matching option 1, which is checked
    // below.
    m_session.pipeRuns.setEvaluatedParameter(1, 1);
    // Default positions, indexed like m_inputs: 100 is 1.00 l/s, then 100 mm, a gradient of
    // 10/10000 = 0.001, n = 16/1000 = 0.016, 50 m spacing, 250 m length and 5.0 mm/day.
    const int defaults[] = {0, 100, 100, 10, 16, 50, 250, 50};
    for (int i = 1; i <= 7; ++i)
        m_inputs[static_cast<size_t>(i)]->setPosition(defaults[i]);
    m_session.pipeResultsSaved = true;
    // chooseParameter calls inputChanged(1), which unlinks the calculator, so dischargeLinked has
    // to be set after it.
    m_options[1]->setChecked(true);
    chooseParameter(1);
    m_session.dischargeLinked = true;
    // A damaged autosave file keeps the runs read before the damage.
    if (!m_session.autosave.singlePipe.isEmpty() &&
        !readPipeFile(m_session.autosave.singlePipe, m_session.pipeRuns, [this](int run) { showRun(run); }))
        showFileError(core::kPipeReadError);
}

void PipeWindow::inputChanged(int i)
{
    // Discharge moves freely and unlinks the calculator; the others keep to their steps.
    if (i == 1)
        m_session.dischargeLinked = false;
    else
        m_inputs[static_cast<size_t>(i)]->snapToStep();
}

void PipeWindow::evaluateDischarge()
{
    // Discharge in l/s from the drained area and the coefficient: mm/day times m² gives litres per
    // day, and dividing by 86400 gives litres per second. With the defaults, 50 m × 250 m = 12500
    // m² and 50/10 = 5.0 mm/day, so 5.0 / 86400 × 12500 ≈ 0.72 l/s.
    const double area = double(m_inputs[5]->position()) * double(m_inputs[6]->position());
    const float qc = static_cast<float>((m_inputs[7]->position() / 10.0) / 86400.0 * area);
    m_discharge->setText(core::fixed(qc, 2));
    m_session.dischargeLinked = true;
    // While discharge is the evaluated parameter, the result is only shown and its disabled scroll
    // input is left alone, since Run computes discharge itself.
    if (m_options[1]->isChecked())
        return;
    // A result outside the input's range is clamped to its end, 25000 (250 l/s) or 1 (0.01 l/s).
    // This unlinks the calculator, because the input no longer matches its result.
    if (qc > 250.0f) {
        dialogs().message(this, QStringLiteral("Maximum value for discharge is 250 l/s."), kProgramTitle,
                          Icon::None, Buttons::Ok);
        m_inputs[1]->setPosition(25000);
        m_session.dischargeLinked = false;
    } else if (qc < 0.01f) {
        dialogs().message(this, QStringLiteral("Minimum value for discharge is 0.01 l/s."), kProgramTitle,
                          Icon::None, Buttons::Ok);
        m_inputs[1]->setPosition(1);
        m_session.dischargeLinked = false;
    } else {
        // In range, the input takes the result in hundredths of l/s, rounded half up: 0.7234 × 100
        // = 72.34 gives position 72.
        const double scaled = double(qc) * 100.0;
        m_inputs[1]->setPosition(static_cast<int>(std::floor(scaled + 0.5)));
    }
}

void PipeWindow::chooseParameter(int k)
{
    // While linked, the calculator's result is pushed into discharge before the three inputs are
    // reset.
    if (m_session.dischargeLinked)
        evaluateDischarge();
    // Each of the three candidates is refreshed, passed through inputChanged, enabled and
    // unbolded. Calling inputChanged(1) here always leaves the calculator unlinked.
    for (int i = 1; i <= 3; ++i) {
        ScrollInput* in = m_inputs[static_cast<size_t>(i)];
        in->refreshText();
        inputChanged(i);
        in->setInputEnabled(true);
        QFont f = in->label()->font();
        f.setBold(false);
        in->label()->setFont(f);
    }
    // The chosen input is disabled and blanked while it waits for Run to compute it, and its bold
    // label marks it.
    ScrollInput* chosen = m_inputs[static_cast<size_t>(k)];
    chosen->setInputEnabled(false);
    chosen->textBox()->clear();
    QFont f = chosen->label()->font();
    f.setBold(true);
    chosen->label()->setFont(f);
}

void PipeWindow::runDesign()
{
    core::PipeRuns& runs = m_session.pipeRuns;
    // A full table must be saved or discarded first. Declining drops this run and changes nothing.
    if (runs.runNumber() >= core::PipeRuns::kFull) {
        if (!askToSaveFullTables())
            return;
        resetTables();
    }
    // Scroll positions to SI units; with the defaults, 100 → 0.001 m³/s, 100 → 0.1 m, 10 → 0.001
    // and 16 → 0.016.
    float Q = m_inputs[1]->position() / 100000.0f;
    float d = m_inputs[2]->position() / 1000.0f;
    float s = m_inputs[3]->position() / 10000.0f;
    const float n = m_inputs[4]->position() / 1000.0f;
    // The last checked option wins; with none checked, discharge is evaluated.
    int chosen = 1;
    for (int k = 1; k <= 3; ++k)
        if (m_options[static_cast<size_t>(k)]->isChecked())
            chosen = k;
    // Recorded against the run about to be stored, so the grids can colour that run's evaluated
    // column.
    runs.setEvaluatedParameter(runs.runNumber(), chosen);
    if (chosen == 1)
        Q = core::pipeDischarge(n, d, s);
    else if (chosen == 2)
        d = core::pipeDiameter(n, Q, s);
    else
        s = core::pipeGradient(n, Q, d);
    // storeRun returns the stored run's number, or 0 on failure. On failure nothing is shown and
    // the results stay marked as they were.
    const int run = runs.storeRun(n, Q, d, s);
    if (run == 0) {
        showFileError(QStringLiteral("There was an error opening the file. ") +
                      QStringLiteral("The file may be corrupted or may not be a Pipe Design data file."));
        return;
    }
    showRun(run);
    m_session.pipeResultsSaved = false;
}

void PipeWindow::showRun(int run)
{
    showPipeRun(m_grids, m_session.pipeRuns, run);
    // Each run shown gives Refresh something to clear again.
    toolbarAction("Refresh")->setEnabled(true);
}

void PipeWindow::resetTables()
{
    for (PipeGrid* grid : m_grids)
        grid->clearRuns();
    // The run number is the run to be filled next, so stored runs are 1 to runNumber − 1, and 1
    // means none.
    m_session.pipeRuns.setRunNumber(1);
    m_session.pipeResultsSaved = true;
    toolbarAction("Refresh")->setEnabled(false); // nothing to refresh until a run
}

QString PipeWindow::resultsText() const
{
    return core::pipeFileText(m_session.pipeRuns);
}

bool PipeWindow::readResultsFile(const QString& path)
{
    // Read into a fresh PipeRuns, so a file that fails leaves the session's runs and the grids as
    // they were.
    core::PipeRuns read;
    if (!readPipeFile(path, read))
        return false;
    // resetTables clears the grids and marks the results saved before the runs read replace the
    // session's.
    resetTables();
    m_session.pipeRuns = read;
    // Shown in order from 1, as PipeGrid::showRun needs in order to put run r in row r.
    for (int run = 1; run < read.runNumber(); ++run)
        showRun(run);
    return true;
}

void PipeWindow::refreshTables()
{
    if (askToSaveResults(kRefreshQuestion))
        resetTables();
}

PipeResultsView::PipeResultsView(const core::DesignSession& session, QWidget* parent)
    : ResultsView(QStringLiteral("View Pipe Design Results"), Gradient::Pipe, parent)
{
    // Width 630 with the safety column. The view is filled once here and does not follow later
    // runs.
    m_grids = addPipeGrids(this, form(), true, 630);
    for (int run = 1; run < session.pipeRuns.runNumber(); ++run)
        showPipeRun(m_grids, session.pipeRuns, run);
}

} // namespace lintergrav::ui
