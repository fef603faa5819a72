/*
 * Builds the drain spacing window. Each of two methods, Hooghoudt and Glover-Dumm, has a tab of
 * scroll inputs with Accept and Run buttons, plus a SpacingGrid of results under a clickable drain
 * diagram. Accept divides each scroll position by its InputSpec scale into the session's run
 * table, at the method's current counter, then writes the inputs and intermediates into the grid;
 * Run solves that row and writes the spacing. The session's add-row flag for each method decides
 * whether the next accepted run appends a grid row or rewrites the current one. The window
 * switches among the full picture, the input tabs and a small picture with the grids, and an event
 * filter keeps Refresh and Input enabled to match what is shown.
 */
#include "SpacingWindow.h"

#include "lintergrav/core/SpacingFile.h"
#include "platform/core/CheckedNumber.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <cmath>
#include <iterator>

namespace lintergrav::ui {

using core::Method;
using fluvo::platform::Buttons;
using fluvo::platform::dialogs;
using fluvo::platform::Icon;

namespace {

// Shown in the description box whenever no part description is up, in the grey and black colours
// that showPartDescription sets for an empty text.
const QString kPrompt = QStringLiteral("Click components of the diagram for a brief description");
// The full-size drawing, 8310 x 5310 twips, in pixels.
constexpr int kFullWidth = 554;
// At 15 twips per pixel: 8310 / 15 = 554 and 5310 / 15 = 354.
constexpr int kFullHeight = 354;

//! A scroll bar of an input tab. Its place in the list is its parameter in the method's runs.
//! Most run from 1, move by 1 and by 10, and store a hundredth of their position, shown with two
//! decimals.
struct InputSpec
{
    const char* caption;
    int minimum = 1;
    // Has no default, so every entry must give it.
    int maximum;
    // The small step is always 1; this is the large one.
    int largeStep = 10;
    double scale = 100.0; //!< the stored value is the position divided by this
    int decimals = 2;     //!< of the text shown
};

// The first scroll bars of each tab; q is stored in m/day and shown in mm/day.
const InputSpec kHooghoudtInputs[] = {
    {.caption = "Recharge {q} (mm/day)", .maximum = 10000, .scale = 10000.0, .decimals = 1},
    {.caption = "Above Drain (K1) (m/day)", .maximum = 1000},
    {.caption = "Below Drain (K2) (m/day)", .maximum = 1000},
    {.caption = "Maximum Design Water Table Level {H} (m)", .maximum = 500},
    {.caption = "Field Drain Depth {W} (m)", .maximum = 500},
};
// Glover-Dumm has nine parameters against Hooghoudt's eight once kLastInputs is appended: T in
// whole days from 1 to 20, K from 0.05 m/day, and pore space from 0.01 to 0.20.
const InputSpec kGloverDummInputs[] = {
    {.caption = "Time Period T (days)", .maximum = 20, .largeStep = 1, .scale = 1.0, .decimals = 0},
    {.caption = "(K) (m/day)", .minimum = 5, .maximum = 1000},
    {.caption = "Drainable Pore Space", .maximum = 20, .largeStep = 1},
    {.caption = "Max-Design Water Table Level {H} at t=0 (m)", .maximum = 500},
    {.caption = "Max-Design Water Table Level {H} at t=T (m)", .maximum = 500},
    {.caption = "Field Drain Depth {W}  (m)", .maximum = 500},
};
// Both tabs end with the same three: the depth to the impermeable layer, U and the safety factor,
// stored in %.
const InputSpec kLastInputs[] = {
    {.caption = "Total Depth to Impermeable Layer {D} (m)", .maximum = 10000},
    {.caption = "U value (m)", .maximum = 100},
    {.caption = "User Defined Safety Factor (%)", .minimum = 0, .maximum = 100, .scale = 1.0, .decimals = 0},
};

//! A method's scroll bars in the order of its parameters.
std::vector<InputSpec> inputSpecs(Method m)
{
    // Entry p − 1 of the result is parameter p: 8 specs for Hooghoudt and 9 for Glover-Dumm, in
    // the order of the grid titles.
    std::vector<InputSpec> specs;
    if (m == Method::Hooghoudt)
        specs.assign(std::begin(kHooghoudtInputs), std::end(kHooghoudtInputs));
    else
        specs.assign(std::begin(kGloverDummInputs), std::end(kGloverDummInputs));
    specs.insert(specs.end(), std::begin(kLastInputs), std::end(kLastInputs));
    return specs;
}

Method otherMethod(Method m)
{
    return m == Method::Hooghoudt ? Method::GloverDumm : Method::Hooghoudt;
}

// The order in which both sides are built, loaded and shown: Hooghoudt first.
constexpr Method kMethods[] = {Method::Hooghoudt, Method::GloverDumm};

//! The caption over a method's results grid.
QString methodCaption(Method m)
{
    return m == Method::Hooghoudt ? QStringLiteral("Hooghoudt Results")
                                  : QStringLiteral("Glover Dumm Results");
}

} // namespace

SpacingWindow::SpacingWindow(core::DesignSession& session, QWidget* parent)
    : ModuleWindow(session, session.spacingResultsSaved,
                   {QStringLiteral("Drain Spacing Data File (*.spa);;Comma Delimited File (*.csv)"),
                    core::kSpacingModule, core::kSpacingReadError},
                   QStringLiteral("Drainage Spacing Estimation Module For Subsurface Pipe Drains"),
                   Gradient::Blue, parent)
{
    // Input shows the tabs and, like the View Input Tables button, leaves that button disabled.
    // The event filter then disables Input itself while the tabs are visible.
    addToolbar({{"Input", "Input Data",
                 [this] {
                     showInputTabs();
                     m_viewInput->setEnabled(false);
                 }},
                {"Load", "Open File", [this] { openResultsFile(); }},
                {"Save", "Save Results", [this] { saveResultsAs(); }},
                {"Results", "View Results", [this] { showResultsView(new SpacingResultsView(m_session)); }},
                {"Refresh", "Refresh Tables", [this] { refreshTables(); }}});
    toolbarAction("Refresh")->setEnabled(false); // until a grid shows
    QVBoxLayout* layout = form();

    auto* buttonRow = new QHBoxLayout;
    QPushButton* returnButton = newReturnButton();
    m_viewPicture = new QPushButton(QStringLiteral("View Full Sized Picture"), this);
    m_viewInput = new QPushButton(QStringLiteral("View Input Tables"), this);
    buttonRow->addWidget(returnButton);
    buttonRow->addSpacing(10);
    buttonRow->addWidget(m_viewPicture);
    buttonRow->addSpacing(10);
    buttonRow->addWidget(m_viewInput);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    // The two picture buttons alternate: each view disables its own button and enables the other.
    connect(m_viewPicture, &QPushButton::clicked, this, [this] {
        showFullPicture();
        m_viewInput->setEnabled(true);
    });
    connect(m_viewInput, &QPushButton::clicked, this, [this] {
        showInputTabs();
        m_viewPicture->setEnabled(true);
        m_viewInput->setEnabled(false);
    });

    auto* top = new QHBoxLayout;
    m_tabs = new QTabWidget(this);
    buildInputs();
    top->addWidget(m_tabs, 0, Qt::AlignTop);
    auto* pictureColumn = new QVBoxLayout;
    m_diagram = new DrainDiagram(this);
    m_description = new QLabel(kPrompt, this);
    m_description->setFrameShape(QFrame::Box);
    m_description->setAutoFillBackground(true);
    QFont big = m_description->font();
    big.setPointSizeF(13.5);
    m_description->setFont(big);
    m_description->setFixedWidth(kFullWidth);
    m_description->setWordWrap(true);
    // Sets the prompt's grey background and black text. With an empty text it returns before
    // touching the label's text, hence the setText that follows.
    showPartDescription(QString()); // the prompt's colours
    m_description->setText(kPrompt);
    pictureColumn->addWidget(m_diagram);
    pictureColumn->addWidget(m_description);
    pictureColumn->addStretch();
    top->addLayout(pictureColumn);
    top->addStretch();
    layout->addLayout(top);
    // A click on a diagram part sends its description here; the diagram takes clicks only at full
    // size.
    connect(m_diagram, &DrainDiagram::partClicked, this, &SpacingWindow::showPartDescription);

    QFont bold = font();
    bold.setBold(true);
    for (Method m : kMethods) {
        MethodSide& s = side(m);
        s.label = new QLabel(methodCaption(m), this);
        s.label->setFont(bold);
        s.label->setStyleSheet(QStringLiteral("color: white"));
        s.grid = new SpacingGrid(m, this); // as wide as its columns, at least 720 pixels
        s.grid->setMinimumHeight(90);
        s.grid->setMaximumHeight(170);
        layout->addWidget(s.label);
        layout->addWidget(s.grid, 1);
    }
    layout->addStretch();
    // The filter watches the grids and tabs being shown or hidden so it can enable Refresh and
    // Input; see eventFilter.
    for (const MethodSide& s : m_sides)
        s.grid->installEventFilter(this);
    m_tabs->installEventFilter(this);

    // Load: the defaults into run 1, the grids, the full picture, the scroll bars, then the runs
    // kept from the window's last close.
    m_session.spacingRuns.initialiseInputs();
    // Opens on the full picture, which hides the tabs and both grids.
    showFullPicture();
    // The scroll bars take the row at each counter, here the defaults just written, before any
    // autosave file is read.
    loadScrollBars();
    m_session.spacingResultsSaved = true;
    // Neither method's first accept appends a row.
    m_session.hooghoudtAddRow = m_session.gloverDummAddRow = false;
    m_viewInput->setEnabled(true);
    if (!m_session.autosave.spacing.isEmpty()) {
        // Read directly into the session's runs, unlike readResultsFile, which reads into a copy.
        // The results count as unsaved whether the read succeeds or not.
        if (core::readSpacingFile(m_session.autosave.spacing, m_session.spacingRuns))
            showAllRuns(m_session, *grid(Method::Hooghoudt), *grid(Method::GloverDumm));
        else
            showFileError(core::kSpacingReadError);
        m_session.spacingResultsSaved = false;
    }
    // Once any run is shown, the full picture gives way to the small one with the grids.
    if (grid(Method::Hooghoudt)->hasFirstRun() || grid(Method::GloverDumm)->hasFirstRun())
        drainPictureSmall();
}

QWidget* SpacingWindow::buildInputPage(Method m, const char* copyCaption, const char* runCaption)
{
    MethodSide& s = side(m);
    const std::vector<InputSpec> specs = inputSpecs(m);
    // Index 0 stays null so that inputs[p] is parameter p, matching the run table's columns.
    s.inputs.assign(specs.size() + 1, nullptr);
    for (size_t p = 1; p <= specs.size(); ++p) {
        const InputSpec& spec = specs[p - 1];
        // Scale is not passed to the input. Positions are divided by it only when accepted and
        // multiplied by it only when loaded.
        s.inputs[p] = new ScrollInput(spec.caption, spec.minimum, spec.maximum, 1, spec.largeStep,
                                      decimalText(spec.decimals));
    }
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Parameters 2 and 3 are framed together and the rest follow in order, with the copy button
    // after them.
    layout->addWidget(s.inputs[1]);
    auto* soil = new QGroupBox(QStringLiteral("Soil Conductivity"));
    auto* soilLayout = new QVBoxLayout(soil);
    soilLayout->addWidget(s.inputs[2]);
    soilLayout->addWidget(s.inputs[3]);
    layout->addWidget(soil);
    for (size_t p = 4; p < s.inputs.size(); ++p)
        layout->addWidget(s.inputs[p]);
    auto* copy = new QPushButton(QString::fromLatin1(copyCaption));
    layout->addWidget(copy);
    auto* buttons = new QHBoxLayout;
    s.accept = new QPushButton(QStringLiteral("Accept Values"));
    s.run = new QPushButton(QString::fromLatin1(runCaption));
    auto* close = new QPushButton(QStringLiteral("Close"));
    // Run stays disabled until Accept passes its checks for this method, and is disabled again
    // after each Run.
    s.run->setEnabled(false);
    buttons->addWidget(s.accept);
    buttons->addWidget(s.run);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Each button captures its method, so both pages share accept, run and copySharedInputs.
    connect(s.accept, &QPushButton::clicked, this, [this, m] { accept(m); });
    connect(s.run, &QPushButton::clicked, this, [this, m] { run(m); });
    connect(close, &QPushButton::clicked, this, &SpacingWindow::closeInputTabs);
    connect(copy, &QPushButton::clicked, this, [this, m] { copySharedInputs(m); });
    return page;
}

void SpacingWindow::buildInputs()
{
    // Hooghoudt is tab 0 and Glover-Dumm tab 1; building each page also fills that method's side
    // through side(m).
    m_tabs->addTab(buildInputPage(Method::Hooghoudt, "Use relevant values from Glover Dumm formula tab",
                                  "Run Hooghoudt"),
                   QStringLiteral("Hooghoudt Formula"));
    m_tabs->addTab(buildInputPage(Method::GloverDumm, "Use relevant values from Hooghoudt Formula tab",
                                  "Run GloverDumm"),
                   QStringLiteral("Glover Dumm Formula"));
    // Only the Glover-Dumm Accept is the default button, and the Enter shortcut below calls
    // acceptGloverDumm whichever tab is current.
    side(Method::GloverDumm).accept->setDefault(true);
    m_tabs->setFixedWidth(560);

    // Enter accepts the Glover-Dumm values and Esc closes the tabs, while the tabs are shown.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    // Both shortcuts belong to the window, so they fire from any of its children; the visibility
    // test limits them to the times the tabs are up.
    connect(enter, &QShortcut::activated, this, [this] {
        if (m_tabs->isVisible())
            acceptGloverDumm();
    });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_tabs->isVisible())
            closeInputTabs();
    });
}

void SpacingWindow::copySharedInputs(Method to)
{
    const Method from = otherMethod(to);
    // Positions are copied, not values. W, D and U share range and scale in both lists, so a
    // position means the same value in either. W sits fifth in Hooghoudt's list and sixth in
    // Glover-Dumm's, hence the offset per method.
    for (int k = 0; k < 3; ++k) { // W, D and U
        const ScrollInput* source = inputs(from).at(static_cast<size_t>(core::drainDepthParameter(from) + k));
        inputs(to)
            .at(static_cast<size_t>(core::drainDepthParameter(to) + k))
            ->setPosition(source->position());
    }
}

void SpacingWindow::loadScrollBars()
{
    for (Method m : kMethods) {
        const core::RunTable& t = m_session.spacingRuns.table(m);
        // The counter names the run being entered, so the bars show that row. A stored 1.25 m with
        // scale 100 becomes position 125.
        const int run = m_session.spacingRuns.counter(m);
        const std::vector<InputSpec> specs = inputSpecs(m);
        // A value beyond the scroll bar's range stops at its end; one that no position holds
        // (a table row read from a file may hold any finite number) puts the bar at its minimum.
        for (size_t p = 1; p <= specs.size(); ++p)
            inputs(m)[p]->setPosition(
                fluvo::platform::roundedIn(t.value(run, static_cast<int>(p)) * specs[p - 1].scale)
                    .value_or(specs[p - 1].minimum));
    }
}

void SpacingWindow::showFullPicture()
{
    m_tabs->hide();
    m_viewPicture->setEnabled(false);
    for (const MethodSide& s : m_sides) {
        s.label->hide();
        s.grid->hide();
    }
    // Only full size makes the diagram clickable; drainPictureSmall disables it.
    m_diagram->setFixedSize(kFullWidth, kFullHeight);
    m_diagram->setEnabled(true);
    m_diagram->show();
    m_description->show();
}

void SpacingWindow::drainPictureHide()
{
    m_description->hide();
    m_diagram->hide();
    for (const MethodSide& s : m_sides) {
        // A method's caption and grid show once its grid holds a run or the method has been
        // accepted, even when that accept failed its checks, since accept sets the flag before
        // checking.
        s.label->setVisible(s.grid->hasFirstRun() || s.accepted);
        s.grid->setVisible(s.grid->hasFirstRun() || s.accepted);
    }
}

void SpacingWindow::drainPictureSmall()
{
    m_description->hide();
    m_viewPicture->setEnabled(true);
    m_viewInput->setEnabled(true);
    // Falls back to the primary screen, then to 1024 × 768 when no screen is known.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    // Below 800 × 600 the small picture is hidden too, the same way as the description.
    if (size.width() >= 800 && size.height() >= 600) {
        const int height = 217; // 3255 twips
        // 217 is 3255 / 15, and the width keeps the drawing's 550:350 proportion: 217 × 550 / 350
        // = 341 pixels.
        m_diagram->setFixedSize(height * 550 / 350, height);
        m_diagram->show();
    } else {
        drainPictureHide();
    }
    // The small drawing does not explain its parts.
    m_diagram->setEnabled(false);
    // Grids with runs are shown, and a grid already visible stays so; this pass never hides one.
    for (const MethodSide& s : m_sides) {
        s.label->setVisible(s.grid->hasFirstRun() || s.label->isVisible());
        s.grid->setVisible(s.grid->hasFirstRun() || s.grid->isVisible());
    }
}

void SpacingWindow::showInputTabs()
{
    // The picture is hidden first, so the tabs come up with only the grids of methods that have
    // runs or accepts.
    drainPictureHide();
    m_tabs->show();
}

void SpacingWindow::closeInputTabs()
{
    m_tabs->hide();
    // Closing the tabs always leads to the small picture and the grids that have runs.
    drainPictureSmall();
}

void SpacingWindow::showPartDescription(const QString& text)
{
    QPalette palette = m_description->palette();
    // An empty text only restores the prompt colours; callers set the prompt text themselves.
    if (text.isEmpty()) {
        palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        palette.setColor(QPalette::WindowText, Qt::black);
        m_description->setPalette(palette);
        return;
    }
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    m_description->setPalette(palette);
    m_description->setText(text);
    // Each description stays four seconds; each wait brings the prompt back when it ends.
    QTimer::singleShot(4000, this, [this] {
        // The timer is tied to this window, so Qt drops it if the window is destroyed first.
        showPartDescription(QString());
        m_description->setText(kPrompt);
    });
}

void SpacingWindow::showCheckMessage(const QString& message)
{
    // Messages naming the U value, and the exact text "Please check values", appear under the
    // program title with no icon. Every other check failure is a warning titled Error.
    if (message.contains(QStringLiteral("'U value'")) || message == QStringLiteral("Please check values"))
        dialogs().message(this, message, kProgramTitle, Icon::None, Buttons::Ok);
    else
        dialogs().message(this, message, QStringLiteral("Error"), Icon::Warning, Buttons::Ok);
}

void SpacingWindow::accept(Method m)
{
    core::SpacingRuns& runs = m_session.spacingRuns;
    // A full table must be saved or discarded before another run; declining drops this accept.
    if (runs.counter(m) >= core::kRunsFull) {
        if (!askToSaveFullTables())
            return;
        resetTables();
    }
    MethodSide& s = side(m);
    // Set before the checks, so a failed accept still lets drainPictureHide show this method's
    // grid.
    s.accepted = true;
    // Accept writes the row at the counter and does not move it, so accepting again overwrites the
    // same run.
    const int run = runs.counter(m);
    const std::vector<InputSpec> specs = inputSpecs(m);
    for (size_t p = 1; p <= specs.size(); ++p)
        runs.table(m).set(run, static_cast<int>(p), s.inputs[p]->position() / specs[p - 1].scale);
    const QString failed = core::runProblem(m_session.spacingRuns, m, run);
    // A failed check keeps the values written to the table but leaves the grid and the Run button
    // as they were.
    if (!failed.isEmpty()) {
        showCheckMessage(failed);
        return;
    }
    bool& addRow = m_session.addRow(m);
    s.grid->showInputs(runs, run, addRow);
    s.grid->showIntermediates(runs, run);
    s.label->show();
    s.grid->show();
    s.run->setEnabled(true);
    // Cleared so that accepting the same run again rewrites its row. run() sets it once the
    // spacing is stored, so the next run gets a new row.
    addRow = false;
    m_session.spacingResultsSaved = false;
}

void SpacingWindow::run(Method m)
{
    core::SpacingRuns& runs = m_session.spacingRuns;
    const int runNumber = runs.counter(m);
    // A run row that was never accepted, or failed its checks, is not solved: the formulas are
    // undefined for it.
    const QString failed = core::runProblem(runs, m, runNumber);
    if (!failed.isEmpty()) {
        showCheckMessage(failed);
        return;
    }
    // Each method's inputs for this run go to the session's shared solver.
    const core::SolveOutcome outcome = m == Method::Hooghoudt
                                           ? m_session.solver.solve(runs.hooghoudtInputs(runNumber))
                                           : m_session.solver.solve(runs.gloverDummInputs(runNumber));
    // One message for each bracket failure the solver reports; the spacing is stored regardless.
    for (int i = 0; i < outcome.bracketFailures; ++i)
        dialogs().message(this, QStringLiteral("Please check values"), kProgramTitle, Icon::None,
                          Buttons::Ok);
    // The grid shows the value storeSpacingResult returns, which is what the table holds, not the
    // solver's raw spacing.
    const double stored = runs.storeSpacingResult(m, outcome.spacing);
    side(m).run->setEnabled(false);
    grid(m)->showResult(stored, runNumber);
    // The next accept of this method appends a row instead of overwriting this solved one.
    m_session.addRow(m) = true;
}

QString SpacingWindow::resultsText() const
{
    return core::spacingFileText(m_session.spacingRuns);
}

bool SpacingWindow::readResultsFile(const QString& path)
{
    // Rows above the file's counters keep what the tables held.
    core::SpacingRuns read = m_session.spacingRuns;
    // Only the copy takes the read, so a failed read changes nothing shown or stored.
    read.setCounter(Method::Hooghoudt, 1);
    read.setCounter(Method::GloverDumm, 1);
    if (!core::readSpacingFile(path, read))
        return false;
    // The run rows at the new counters were not accepted in this window: nothing to run yet.
    for (const MethodSide& s : m_sides) {
        // Grids are emptied and rebuilt from the runs read, and showAllRuns also resets both
        // add-row flags.
        s.run->setEnabled(false);
        s.grid->clearRuns();
    }
    m_session.spacingRuns = read;
    showAllRuns(m_session, *grid(Method::Hooghoudt), *grid(Method::GloverDumm));
    // With the tabs open they stay in front; otherwise the small picture and the grids with runs
    // are shown.
    if (m_tabs->isHidden())
        drainPictureSmall();
    return true;
}

void SpacingWindow::refreshTables()
{
    // Nothing to refresh while both grids are hidden; eventFilter keeps the action disabled then
    // as well.
    if (grid(Method::Hooghoudt)->isHidden() && grid(Method::GloverDumm)->isHidden())
        return;
    if (askToSaveResults(kRefreshQuestion))
        resetTables();
}

void SpacingWindow::resetTables()
{
    for (const MethodSide& s : m_sides) {
        // The accepted flags stay set, so drainPictureHide still shows the empty grid of a method
        // once accepted.
        s.run->setEnabled(false);
        s.grid->clearRuns();
    }
    m_session.spacingResultsSaved = true;
    // With counters at 1 and both add-row flags off, the next accept writes run 1 into the empty
    // row that clearRuns leaves.
    m_session.spacingRuns.setCounter(Method::Hooghoudt, 1);
    m_session.spacingRuns.setCounter(Method::GloverDumm, 1);
    m_session.hooghoudtAddRow = m_session.gloverDummAddRow = false;
}

bool SpacingWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Refresh works on the grids shown, Input shows the input tabs: each is available exactly
    // while it has something to do.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        const SpacingGrid* hooghoudt = grid(Method::Hooghoudt);
        const SpacingGrid* gloverDumm = grid(Method::GloverDumm);
        // ShowToParent and HideToParent arrive when a widget's own visibility changes, so both
        // actions follow every switch between picture, tabs and grids.
        if (watched == hooghoudt || watched == gloverDumm)
            toolbarAction("Refresh")->setEnabled(!hooghoudt->isHidden() || !gloverDumm->isHidden());
        else if (watched == m_tabs)
            toolbarAction("Input")->setEnabled(m_tabs->isHidden());
    }
    // The event is never consumed here.
    return ModuleWindow::eventFilter(watched, event);
}

SpacingResultsView::SpacingResultsView(core::DesignSession& session, QWidget* parent)
    : ResultsView(QStringLiteral("View Drain Spacing Results"), Gradient::CyanBlue, parent)
{
    QFont bold = font();
    bold.setBold(true);
    for (Method m : kMethods) {
        QLabel*& label = m_labels[index(m)];
        label = new QLabel(methodCaption(m), this);
        label->setFont(bold);
        SpacingGrid*& grid = m_grids[index(m)];
        grid = new SpacingGrid(m, this);
        // 225 pixels is 3375 twips at 15 twips per pixel.
        grid->setFixedHeight(225); // 3375 twips
        form()->addWidget(label);
        form()->addWidget(grid);
    }
    label(Method::GloverDumm)->setStyleSheet(QStringLiteral("color: white")); // over the darker half
    form()->addStretch();
    // showAllRuns also rewrites the session's add-row flags: each ends true when its method has a
    // complete run, and false otherwise.
    showAllRuns(session, *grid(Method::Hooghoudt), *grid(Method::GloverDumm));
    for (Method m : kMethods) {
        // A method without runs shows neither caption nor grid.
        label(m)->setVisible(grid(m)->hasFirstRun());
        grid(m)->setVisible(grid(m)->hasFirstRun());
    }
}

} // namespace lintergrav::ui
