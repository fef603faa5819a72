#include "SpacingWindow.h"

#include "lintergrav/core/Format.h"
#include "lintergrav/core/SpacingFile.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace lintergrav::ui {

using core::Method;
using fluvo::platform::Answer;
using fluvo::platform::Buttons;
using fluvo::platform::dialogs;
using fluvo::platform::Icon;

namespace {

const QString kPrompt = QStringLiteral("Click components of the diagram for a brief description");
const QString kFileError = QStringLiteral("File Error!");
const QString kSpacingFilter =
    QStringLiteral("Drain Spacing Data File (*.spa);;Comma Delimited File (*.csv)");
// The full-size drawing, 8310 x 5310 twips, in pixels.
constexpr int kFullWidth = 554;
constexpr int kFullHeight = 354;

QString hundredths(int position)
{
    return core::fixed(position / 100.0, 2);
}

QString whole(int position)
{
    return QString::number(position);
}

int position(double value, double factor)
{
    return static_cast<int>(std::nearbyint(value * factor));
}

} // namespace

SpacingWindow::SpacingWindow(core::Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setWindowTitle(QStringLiteral("Drainage Spacing Estimation Module For Subsurface Pipe Drains"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    auto* toolbar = new QToolBar(this);
    toolbar->setAutoFillBackground(true);
    const std::pair<const char*, const char*> buttons[] = {{"Input", "Input Data"},
                                                           {"Load", "Open File"},
                                                           {"Save", "Save Results"},
                                                           {"Results", "View Results"},
                                                           {"Refresh", "Refresh Tables"}};
    for (const auto& [key, tip] : buttons) {
        QAction* action = toolbar->addAction(QString::fromLatin1(key));
        action->setObjectName(QString::fromLatin1(key));
        action->setToolTip(QString::fromLatin1(tip));
        m_actions.append(action);
    }
    connect(toolbarAction("Input"), &QAction::triggered, this, [this] {
        showInputTabs();
        m_viewInput->setEnabled(false);
    });
    connect(toolbarAction("Load"), &QAction::triggered, this, &SpacingWindow::openSpacingFile);
    connect(toolbarAction("Save"), &QAction::triggered, this, &SpacingWindow::saveSpacingFile);
    connect(toolbarAction("Results"), &QAction::triggered, this, [this] {
        if (m_resultsView)
            m_resultsView->close();
        m_resultsView = new SpacingResultsView(m_session);
        m_resultsView->show();
    });
    connect(toolbarAction("Refresh"), &QAction::triggered, this, &SpacingWindow::refreshTables);
    toolbarAction("Refresh")->setEnabled(false); // until a grid shows
    layout->addWidget(toolbar);

    auto* buttonRow = new QHBoxLayout;
    m_returnButton = new QPushButton(QStringLiteral("Return to Main Menu"), this);
    m_viewPicture = new QPushButton(QStringLiteral("View Full Sized Picture"), this);
    m_viewInput = new QPushButton(QStringLiteral("View Input Tables"), this);
    buttonRow->addWidget(m_returnButton);
    buttonRow->addSpacing(10);
    buttonRow->addWidget(m_viewPicture);
    buttonRow->addSpacing(10);
    buttonRow->addWidget(m_viewInput);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    connect(m_returnButton, &QPushButton::clicked, this, &QWidget::close);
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
    showPartDescription(QString()); // the prompt's colours
    m_description->setText(kPrompt);
    pictureColumn->addWidget(m_diagram);
    pictureColumn->addWidget(m_description);
    pictureColumn->addStretch();
    top->addLayout(pictureColumn);
    top->addStretch();
    layout->addLayout(top);
    connect(m_diagram, &DrainDiagram::partClicked, this, &SpacingWindow::showPartDescription);

    QFont bold = font();
    bold.setBold(true);
    m_hoogLabel = new QLabel(QStringLiteral("Hooghoudt Results"), this);
    m_gdLabel = new QLabel(QStringLiteral("Glover Dumm Results"), this);
    for (QLabel* label : {m_hoogLabel, m_gdLabel}) {
        label->setFont(bold);
        label->setStyleSheet(QStringLiteral("color: white"));
    }
    m_grid1 = new SpacingGrid(Method::Hooghoudt, this);
    m_grid2 = new SpacingGrid(Method::GloverDumm, this);
    for (SpacingGrid* grid : {m_grid1, m_grid2}) {
        grid->setFixedWidth(720);
        grid->setMinimumHeight(90);
        grid->setMaximumHeight(170);
    }
    layout->addWidget(m_hoogLabel);
    layout->addWidget(m_grid1, 1);
    layout->addWidget(m_gdLabel);
    layout->addWidget(m_grid2, 1);
    layout->addStretch();
    m_grid1->installEventFilter(this);
    m_grid2->installEventFilter(this);
    m_tabs->installEventFilter(this);

    // Load: the defaults into run 1, the grids, the full picture, the scroll bars, then the runs
    // kept from the window's last close.
    m_session.spacingRuns.initialiseInputs();
    showFullPicture();
    loadScrollBars();
    m_session.spacingResultsSaved = true;
    m_session.hooghoudtAddRow = m_session.gloverDummAddRow = false;
    m_viewInput->setEnabled(true);
    if (!m_session.autosave.spacing.isEmpty()) {
        if (core::readSpacingFile(m_session.autosave.spacing, m_session.spacingRuns)) {
            showAllRuns(m_session, *m_grid1, *m_grid2);
        } else {
            dialogs().message(this, core::kSpacingReadError, kFileError, Icon::None, Buttons::Ok);
        }
        m_session.spacingResultsSaved = false;
    }
    if (m_grid1->hasFirstRun() || m_grid2->hasFirstRun())
        drainPictureSmall();
}

QAction* SpacingWindow::toolbarAction(const QString& key) const
{
    for (QAction* action : m_actions)
        if (action->objectName() == key)
            return action;
    return nullptr;
}

void SpacingWindow::buildInputs()
{
    const auto tenths = [](int p) { return core::fixed(p / 10.0, 1); };
    auto* hoogPage = new QWidget;
    auto* hoogLayout = new QVBoxLayout(hoogPage);
    m_hoog[1] = new ScrollInput("Recharge {q} (mm/day)", 1, 10000, 1, 10, tenths);
    m_hoog[2] = new ScrollInput("Above Drain (K1) (m/day)", 1, 1000, 1, 10, hundredths);
    m_hoog[3] = new ScrollInput("Below Drain (K2) (m/day)", 1, 1000, 1, 10, hundredths);
    m_hoog[4] = new ScrollInput("Maximum Design Water Table Level {H} (m)", 1, 500, 1, 10, hundredths);
    m_hoog[5] = new ScrollInput("Field Drain Depth {W} (m)", 1, 500, 1, 10, hundredths);
    m_hoog[6] = new ScrollInput("Total Depth to Impermeable Layer {D} (m)", 1, 10000, 1, 10, hundredths);
    m_hoog[7] = new ScrollInput("U value (m)", 1, 100, 1, 10, hundredths);
    m_hoog[8] = new ScrollInput("User Defined Safety Factor (%)", 0, 100, 1, 10, whole);
    hoogLayout->addWidget(m_hoog[1]);
    auto* hoogSoil = new QGroupBox(QStringLiteral("Soil Conductivity"));
    auto* hoogSoilLayout = new QVBoxLayout(hoogSoil);
    hoogSoilLayout->addWidget(m_hoog[2]);
    hoogSoilLayout->addWidget(m_hoog[3]);
    hoogLayout->addWidget(hoogSoil);
    for (int i = 4; i <= 8; ++i)
        hoogLayout->addWidget(m_hoog[static_cast<size_t>(i)]);
    auto* hoogCopy = new QPushButton(QStringLiteral("Use relevant values from Glover Dumm formula tab"));
    hoogLayout->addWidget(hoogCopy);
    auto* hoogButtons = new QHBoxLayout;
    m_hoogAccept = new QPushButton(QStringLiteral("Accept Values"));
    m_hoogRun = new QPushButton(QStringLiteral("Run Hooghoudt"));
    auto* hoogClose = new QPushButton(QStringLiteral("Close"));
    m_hoogRun->setEnabled(false);
    hoogButtons->addWidget(m_hoogAccept);
    hoogButtons->addWidget(m_hoogRun);
    hoogButtons->addWidget(hoogClose);
    hoogLayout->addLayout(hoogButtons);
    m_tabs->addTab(hoogPage, QStringLiteral("Hooghoudt Formula"));

    auto* gdPage = new QWidget;
    auto* gdLayout = new QVBoxLayout(gdPage);
    m_gd[1] = new ScrollInput("Time Period T (days)", 1, 20, 1, 1, whole);
    m_gd[2] = new ScrollInput("(K) (m/day)", 5, 1000, 1, 10, hundredths);
    m_gd[3] = new ScrollInput("Drainable Pore Space", 1, 20, 1, 1, hundredths);
    m_gd[4] = new ScrollInput("Max-Design Water Table Level {H} at t=0 (m)", 1, 500, 1, 10, hundredths);
    m_gd[5] = new ScrollInput("Max-Design Water Table Level {H} at t=T (m)", 1, 500, 1, 10, hundredths);
    m_gd[6] = new ScrollInput("Field Drain Depth {W}  (m)", 1, 500, 1, 10, hundredths);
    m_gd[7] = new ScrollInput("Total Depth to Impermeable Layer {D} (m)", 1, 10000, 1, 10, hundredths);
    m_gd[8] = new ScrollInput("U value (m)", 1, 100, 1, 10, hundredths);
    m_gd[9] = new ScrollInput("User Defined Safety Factor (%)", 0, 100, 1, 10, whole);
    gdLayout->addWidget(m_gd[1]);
    auto* gdSoil = new QGroupBox(QStringLiteral("Soil Conductivity"));
    auto* gdSoilLayout = new QVBoxLayout(gdSoil);
    gdSoilLayout->addWidget(m_gd[2]);
    gdSoilLayout->addWidget(m_gd[3]);
    gdLayout->addWidget(gdSoil);
    for (int i = 4; i <= 9; ++i)
        gdLayout->addWidget(m_gd[static_cast<size_t>(i)]);
    auto* gdCopy = new QPushButton(QStringLiteral("Use relevant values from Hooghoudt Formula tab"));
    gdLayout->addWidget(gdCopy);
    auto* gdButtons = new QHBoxLayout;
    m_gdAccept = new QPushButton(QStringLiteral("Accept Values"));
    m_gdRun = new QPushButton(QStringLiteral("Run GloverDumm"));
    auto* gdClose = new QPushButton(QStringLiteral("Close"));
    m_gdRun->setEnabled(false);
    m_gdAccept->setDefault(true);
    gdButtons->addWidget(m_gdAccept);
    gdButtons->addWidget(m_gdRun);
    gdButtons->addWidget(gdClose);
    gdLayout->addLayout(gdButtons);
    m_tabs->addTab(gdPage, QStringLiteral("Glover Dumm Formula"));
    m_tabs->setFixedWidth(560);

    connect(m_hoogAccept, &QPushButton::clicked, this, &SpacingWindow::acceptHooghoudt);
    connect(m_gdAccept, &QPushButton::clicked, this, &SpacingWindow::acceptGloverDumm);
    connect(m_hoogRun, &QPushButton::clicked, this, &SpacingWindow::runHooghoudt);
    connect(m_gdRun, &QPushButton::clicked, this, &SpacingWindow::runGloverDumm);
    for (QPushButton* close : {hoogClose, gdClose}) {
        connect(close, &QPushButton::clicked, this, [this] {
            m_tabs->hide();
            drainPictureSmall();
        });
    }
    // Enter accepts the Glover-Dumm values and Esc closes the tabs, while the tabs are shown.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(enter, &QShortcut::activated, this, [this] {
        if (m_tabs->isVisible())
            acceptGloverDumm();
    });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_tabs->isVisible()) {
            m_tabs->hide();
            drainPictureSmall();
        }
    });
    connect(hoogCopy, &QPushButton::clicked, this, [this] {
        for (int i = 5; i <= 7; ++i)
            m_hoog[static_cast<size_t>(i)]->setPosition(m_gd[static_cast<size_t>(i + 1)]->position());
    });
    connect(gdCopy, &QPushButton::clicked, this, [this] {
        for (int i = 6; i <= 8; ++i)
            m_gd[static_cast<size_t>(i)]->setPosition(m_hoog[static_cast<size_t>(i - 1)]->position());
    });
}

void SpacingWindow::loadScrollBars()
{
    const core::RunTable& h = m_session.spacingRuns.table(Method::Hooghoudt);
    const int hr = m_session.spacingRuns.counter(Method::Hooghoudt);
    m_hoog[1]->setPosition(position(h.value(hr, 1), 10000.0));
    for (int i = 2; i <= 7; ++i)
        m_hoog[static_cast<size_t>(i)]->setPosition(position(h.value(hr, i), 100.0));
    m_hoog[8]->setPosition(position(h.value(hr, 8), 1.0));
    const core::RunTable& g = m_session.spacingRuns.table(Method::GloverDumm);
    const int gr = m_session.spacingRuns.counter(Method::GloverDumm);
    m_gd[1]->setPosition(position(g.value(gr, 1), 1.0));
    for (int i = 2; i <= 8; ++i)
        m_gd[static_cast<size_t>(i)]->setPosition(position(g.value(gr, i), 100.0));
    m_gd[9]->setPosition(position(g.value(gr, 9), 1.0));
}

void SpacingWindow::showFullPicture()
{
    m_fullPicture = true;
    m_tabs->hide();
    m_viewPicture->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_hoogLabel, m_gdLabel, m_grid1, m_grid2})
        w->hide();
    m_diagram->setFixedSize(kFullWidth, kFullHeight);
    m_diagram->setEnabled(true);
    m_diagram->show();
    m_description->show();
}

void SpacingWindow::drainPictureHide()
{
    m_description->hide();
    m_diagram->hide();
    m_hoogLabel->setVisible(m_grid1->hasFirstRun() || m_hooghoudtAccepted);
    m_grid1->setVisible(m_grid1->hasFirstRun() || m_hooghoudtAccepted);
    m_gdLabel->setVisible(m_grid2->hasFirstRun() || m_gloverDummAccepted);
    m_grid2->setVisible(m_grid2->hasFirstRun() || m_gloverDummAccepted);
}

void SpacingWindow::drainPictureSmall()
{
    m_fullPicture = false;
    m_description->hide();
    m_viewPicture->setEnabled(true);
    m_viewInput->setEnabled(true);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    if (size.width() >= 800 && size.height() >= 600) {
        const int height = 217; // 3255 twips
        m_diagram->setFixedSize(height * 550 / 350, height);
        m_diagram->show();
    } else {
        drainPictureHide();
    }
    // The small drawing does not explain its parts.
    m_diagram->setEnabled(false);
    for (auto [label, grid] : {std::pair{m_hoogLabel, m_grid1}, std::pair{m_gdLabel, m_grid2}}) {
        label->setVisible(grid->hasFirstRun() || label->isVisible());
        grid->setVisible(grid->hasFirstRun() || grid->isVisible());
    }
}

void SpacingWindow::showInputTabs()
{
    drainPictureHide();
    m_fullPicture = false;
    m_tabs->show();
}

void SpacingWindow::showPartDescription(const QString& text)
{
    QPalette palette = m_description->palette();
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
        showPartDescription(QString());
        m_description->setText(kPrompt);
    });
}

QString SpacingWindow::checkRun(Method m, int run) const
{
    const QString drainageBase =
        QStringLiteral("Please adjust input values so that maximum design water table "
                       "level is above the drainage base.");
    const QString layer = QStringLiteral(
        "Please adjust input values so that the field drain depth is above the impermeable layer");
    const QString uValue = QStringLiteral("Please adjust input values so that the 'U value' is less than the "
                                          "distance between the field drain and the impermeable layer");
    const core::RunTable& t = m_session.spacingRuns.table(m);
    if (m == Method::Hooghoudt) {
        const double H = t.value(run, 4), W = t.value(run, 5), D = t.value(run, 6), U = t.value(run, 7);
        if (!(H < W))
            return drainageBase;
        if (!(W < D))
            return layer;
        if (!(U < D - W))
            return uValue;
        if (!core::SpacingSolver::inputsValid(m_session.spacingRuns.hooghoudtInputs(run)))
            return QStringLiteral("Please check values");
        return {};
    }
    const double H0 = t.value(run, 4), HT = t.value(run, 5), W = t.value(run, 6), D = t.value(run, 7),
                 U = t.value(run, 8);
    if (!(H0 < HT))
        return QStringLiteral(
            "Please adjust input values so that maximum design water table level at time = 0 "
            "is above the mid-drainage water table level at time = T.");
    if (!(HT < W))
        return drainageBase;
    if (!(W < D))
        return layer;
    if (!(U < D - W))
        return uValue;
    if (!core::SpacingSolver::inputsValid(m_session.spacingRuns.gloverDummInputs(run)))
        return QStringLiteral("Please check values");
    return {};
}

void SpacingWindow::showCheckMessage(const QString& message)
{
    if (message.contains(QStringLiteral("'U value'")) || message == QStringLiteral("Please check values"))
        dialogs().message(this, message, kProgramTitle, Icon::None, Buttons::Ok);
    else
        dialogs().message(this, message, QStringLiteral("Error"), Icon::Warning, Buttons::Ok);
}

void SpacingWindow::acceptHooghoudt()
{
    core::SpacingRuns& runs = m_session.spacingRuns;
    if (runs.counter(Method::Hooghoudt) >= core::kRunsFull) {
        if (dialogs().message(this, QStringLiteral("Save Results and Reset Tables?"),
                              QStringLiteral("Arrays full!"), Icon::Warning, Buttons::YesNo,
                              Answer::Yes) != Answer::Yes)
            return;
        if (!saveWithDialog())
            return;
        resetTables();
    }
    m_hooghoudtAccepted = true;
    const int run = runs.counter(Method::Hooghoudt);
    core::RunTable& t = runs.table(Method::Hooghoudt);
    for (int p = 2; p <= 7; ++p)
        t.set(run, p, m_hoog[static_cast<size_t>(p)]->position() / 100.0);
    t.set(run, 8, m_hoog[8]->position());
    t.set(run, 1, m_hoog[1]->position() / 10000.0);
    const QString failed = checkRun(Method::Hooghoudt, run);
    if (!failed.isEmpty()) {
        showCheckMessage(failed);
        return;
    }
    m_grid1->showInputs(runs, run, m_session.hooghoudtAddRow);
    m_grid1->showIntermediates(runs, run);
    m_hoogLabel->show();
    m_grid1->show();
    m_hoogRun->setEnabled(true);
    m_session.hooghoudtAddRow = false;
    m_session.spacingResultsSaved = false;
}

void SpacingWindow::acceptGloverDumm()
{
    core::SpacingRuns& runs = m_session.spacingRuns;
    if (runs.counter(Method::GloverDumm) >= core::kRunsFull) {
        if (dialogs().message(this, QStringLiteral("Save Results and Reset Tables?"),
                              QStringLiteral("Arrays full!"), Icon::Warning, Buttons::YesNo,
                              Answer::Yes) != Answer::Yes)
            return;
        if (!saveWithDialog())
            return;
        resetTables();
    }
    m_gloverDummAccepted = true;
    const int run = runs.counter(Method::GloverDumm);
    core::RunTable& t = runs.table(Method::GloverDumm);
    t.set(run, 1, m_gd[1]->position());
    for (int p = 2; p <= 8; ++p)
        t.set(run, p, m_gd[static_cast<size_t>(p)]->position() / 100.0);
    t.set(run, 9, m_gd[9]->position());
    const QString failed = checkRun(Method::GloverDumm, run);
    if (!failed.isEmpty()) {
        showCheckMessage(failed);
        return;
    }
    m_grid2->showInputs(runs, run, m_session.gloverDummAddRow);
    m_grid2->showIntermediates(runs, run);
    m_gdLabel->show();
    m_grid2->show();
    m_gdRun->setEnabled(true);
    m_session.gloverDummAddRow = false;
    m_session.spacingResultsSaved = false;
}

void SpacingWindow::runHooghoudt()
{
    run(Method::Hooghoudt);
}

void SpacingWindow::runGloverDumm()
{
    run(Method::GloverDumm);
}

void SpacingWindow::run(Method m)
{
    core::SpacingRuns& runs = m_session.spacingRuns;
    const int runNumber = runs.counter(m);
    // A run row that was never accepted, or failed its checks, is not solved: the formulas are
    // undefined for it.
    const QString failed = checkRun(m, runNumber);
    if (!failed.isEmpty()) {
        showCheckMessage(failed);
        return;
    }
    const core::SolveOutcome outcome = m == Method::Hooghoudt
                                           ? m_session.solver.solve(runs.hooghoudtInputs(runNumber))
                                           : m_session.solver.solve(runs.gloverDummInputs(runNumber));
    for (int i = 0; i < outcome.bracketFailures; ++i)
        dialogs().message(this, QStringLiteral("Please check values"), kProgramTitle, Icon::None,
                          Buttons::Ok);
    const double stored = runs.storeSpacingResult(m, outcome.spacing);
    (m == Method::Hooghoudt ? m_hoogRun : m_gdRun)->setEnabled(false);
    grid(m)->showResult(stored, runNumber);
    (m == Method::Hooghoudt ? m_session.hooghoudtAddRow : m_session.gloverDummAddRow) = true;
}

bool SpacingWindow::saveWithDialog()
{
    fluvo::platform::FileRequest request;
    request.caption = QStringLiteral("Save");
    request.filter = kSpacingFilter;
    request.overwritePrompt = true;
    const QString path = dialogs().saveFileName(this, request);
    if (path.isEmpty())
        return false;
    const core::WriteOutcome out = core::writeDataFile(m_session.autosave, path, QString(),
                                                       core::spacingFileText(m_session.spacingRuns));
    if (!out.ok) {
        dialogs().message(this, out.message, kFileError, Icon::None, Buttons::Ok);
        return false;
    }
    // Saved runs need no question before they leave the tables, whichever command saved them.
    m_session.spacingResultsSaved = true;
    return true;
}

void SpacingWindow::saveSpacingFile()
{
    saveWithDialog();
}

void SpacingWindow::openSpacingFile()
{
    // The runs on screen go only once another file has been read whole.
    const QString path = askOpenFileName(
        this, m_session.spacingResultsSaved, [this] { return saveWithDialog(); }, kSpacingFilter);
    if (path.isEmpty())
        return;
    // Rows above the file's counters keep what the tables held.
    core::SpacingRuns read = m_session.spacingRuns;
    read.setCounter(Method::Hooghoudt, 1);
    read.setCounter(Method::GloverDumm, 1);
    if (!core::readSpacingFile(path, read)) {
        dialogs().message(this, core::kSpacingReadError, kFileError, Icon::None, Buttons::Ok);
        return;
    }
    // The run rows at the new counters were not accepted in this window: nothing to run yet.
    m_hoogRun->setEnabled(false);
    m_gdRun->setEnabled(false);
    m_grid1->clearRuns();
    m_grid2->clearRuns();
    m_session.spacingRuns = read;
    showAllRuns(m_session, *m_grid1, *m_grid2);
    m_session.spacingResultsSaved = true; // the runs are the file's
    if (m_tabs->isHidden())
        drainPictureSmall();
}

void SpacingWindow::refreshTables()
{
    if (m_grid1->isHidden() && m_grid2->isHidden())
        return;
    if (!m_session.spacingResultsSaved &&
        !askToSaveResults(this, kRefreshQuestion, [this] { return saveWithDialog(); }))
        return;
    resetTables();
}

void SpacingWindow::resetTables()
{
    m_hoogRun->setEnabled(false);
    m_gdRun->setEnabled(false);
    m_grid1->clearRuns();
    m_grid2->clearRuns();
    m_session.spacingResultsSaved = true;
    m_session.spacingRuns.setCounter(Method::Hooghoudt, 1);
    m_session.spacingRuns.setCounter(Method::GloverDumm, 1);
    m_session.hooghoudtAddRow = m_session.gloverDummAddRow = false;
}

bool SpacingWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Refresh works on the grids shown, Input shows the input tabs: each is available exactly
    // while it has something to do.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        if (watched == m_grid1 || watched == m_grid2)
            toolbarAction("Refresh")->setEnabled(!m_grid1->isHidden() || !m_grid2->isHidden());
        else if (watched == m_tabs)
            toolbarAction("Input")->setEnabled(m_tabs->isHidden());
    }
    return QWidget::eventFilter(watched, event);
}

void SpacingWindow::paintEvent(QPaintEvent*)
{
    paintGradient(this, Gradient::Blue);
}

void SpacingWindow::showEvent(QShowEvent* event)
{
    fillScreen(this);
    QWidget::showEvent(event);
}

void SpacingWindow::closeEvent(QCloseEvent* event)
{
    // The runs outlive the window: they come back from this file when it opens again.
    const core::WriteOutcome out = core::writeDataFile(m_session.autosave, QString(), core::kSpacingModule,
                                                       core::spacingFileText(m_session.spacingRuns));
    if (!out.ok)
        dialogs().message(this, out.message, kFileError, Icon::None, Buttons::Ok);
    if (m_resultsView)
        m_resultsView->close();
    event->accept();
}

SpacingResultsView::SpacingResultsView(core::Session& session, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("View Drain Spacing Results"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* layout = new QVBoxLayout(this);
    auto* exit = new QPushButton(QStringLiteral("Exit View Results "), this);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(exit, 0, Qt::AlignLeft);
    QFont bold = font();
    bold.setBold(true);
    m_hoogLabel = new QLabel(QStringLiteral("Hooghoudt Results"), this);
    m_gdLabel = new QLabel(QStringLiteral("Glover Dumm Results"), this);
    m_grid1 = new SpacingGrid(Method::Hooghoudt, this);
    m_grid2 = new SpacingGrid(Method::GloverDumm, this);
    for (QLabel* label : {m_hoogLabel, m_gdLabel})
        label->setFont(bold);
    m_gdLabel->setStyleSheet(QStringLiteral("color: white")); // over the darker half
    for (SpacingGrid* grid : {m_grid1, m_grid2}) {
        grid->setFixedSize(720, 225); // 3375 twips high
    }
    layout->addWidget(m_hoogLabel);
    layout->addWidget(m_grid1);
    layout->addWidget(m_gdLabel);
    layout->addWidget(m_grid2);
    layout->addStretch();
    showAllRuns(session, *m_grid1, *m_grid2);
    m_hoogLabel->setVisible(m_grid1->hasFirstRun());
    m_grid1->setVisible(m_grid1->hasFirstRun());
    m_gdLabel->setVisible(m_grid2->hasFirstRun());
    m_grid2->setVisible(m_grid2->hasFirstRun());
}

void SpacingResultsView::paintEvent(QPaintEvent*)
{
    paintGradient(this, Gradient::CyanBlue);
}

void SpacingResultsView::showEvent(QShowEvent* event)
{
    fillScreen(this);
    QWidget::showEvent(event);
}

} // namespace lintergrav::ui
