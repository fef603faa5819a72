/*
 * Runs the window that plays a simulation day by day: a soil profile picture, play/pause/stop and
 * speed controls, a legend, a date bar, and a grid that gains one column per day. SetUpDisplay
 * prepares the profile layout, dates, legend and grid rows. For each day, showDay updates the
 * layout, adds a grid column when intDisplayOn is 0, and waits out the speed interval in a nested
 * event loop, where button clicks are handled. Pause and a declined Stop hold in a further nested
 * loop until m_paused is cleared. Screen updates go through paintFrame, at most one per screen
 * refresh while running; closing goes through Stop unless the run was aborted or finished.
 */
#include "run/display/RunDisplay.h"

#include "editors/Editors.h"
#include "irrigation/IrrigationEditor.h"

#include "run/display/DayHeader.h"
#include "run/display/SoilProfileView.h"

#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "results/ColumnFormats.h"
#include "results/NumberText.h"
#include "results/ResultsColl.h"
#include "session/Session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace fluvo::run {

namespace {

using localise::numberedString;
namespace daily = results::daily;

//! Grid row r shows daily column r + 1; every row but the crop's can be charted.
bool plottable(int row)
{
    // Takes the item number that selectRow stores (grid row + 1), so the crop's row and anything
    // outside the item range are refused, both for the plot action and for the right button.
    return row > daily::item(daily::Crop) && row < daily::kCount;
}

// Turns a date serial into the day-month-year text used by the date labels and the grid's column
// headings.
QString dateString(std::int32_t serial)
{
    return QString::fromStdString(platform::formatDdMmmYyyy(serial));
}

// The packed value keeps red in the low byte, green in the next and blue in bits 16 to 23, so
// 0x0000FF gives QColor(255, 0, 0).
QColor vbColour(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Paints white first and then the brush over it, so hatched styles such as the root swatch's
// DiagCrossPattern show black on white. The rectangle is one pixel smaller on the right and bottom
// so the border stays inside the 28 by 16 pixmap.
QPixmap swatch(const QColor& fill, Qt::BrushStyle style = Qt::SolidPattern, bool border = true)
{
    QPixmap pm(28, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(pm.rect(), Qt::white);
    p.setBrush(QBrush(fill, style));
    p.setPen(border ? QPen(Qt::black) : QPen(Qt::NoPen));
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

// A 3-pixel line across the middle on a transparent ground, used as the legend mark for the
// profile and water-table lines.
QPixmap lineSwatch(const QColor& colour)
{
    QPixmap pm(28, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(colour, 3));
    p.drawLine(1, 8, 27, 8);
    return pm;
}

// Handles what is already queued and returns without blocking, so a widget just shown or changed
// gets painted before work continues.
void serveEventsOnce()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Blocks until events arrive and handles them. The loops built on this (pause hold, speed wait,
// chart freeze) end only when some event handler changes the flag they test.
void waitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace

// The column mask function takes "off" switches, so each "on" switch is negated. In SetResultRows,
// bit i of the result means item i may be offered in the View menu.
std::int32_t displayModeMask(bool irrigationOn, bool drainageOn, bool salinityOn)
{
    return static_cast<std::int32_t>(results::modeColumnMask(!irrigationOn, !drainageOn, !salinityOn));
}

// The window is built before LocaliseForm so the labels carrying string ids already exist. The
// slider is set after buildWindow has connected it, so setting it writes the same speed back into
// the session.
RunDisplay::RunDisplay(state::Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmDisplay"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    buildWindow();
    localise::LocaliseForm(this);
    if (!m_session.strScenarioName.isEmpty())
        setWindowTitle(QStringLiteral("Simulation") + QStringLiteral(" - (") + m_session.strScenarioName +
                       QStringLiteral(")"));
    m_speed->setValue(m_session.intCalcSpeed);
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    // Zeroing m_interval is what ends waitForTimer's loop; the timer is single-shot so each wait
    // ends once.
    connect(&m_timer, &QTimer::timeout, this, [this] { m_interval = 0; });
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] { paintFrame(); });
}

// When a handler is set, viewInput calls it in place of opening the plan viewer or the record
// editors.
void RunDisplay::setViewInputHandler(std::function<void(InputKind, int)> handler)
{
    m_viewer = std::move(handler);
}

RunDisplay::~RunDisplay() = default;

void RunDisplay::buildWindow()
{
    localise::setStringId(this, 1800);
    QPalette pal = palette();
    // Grey window background; the disabled colours below apply while the controls are held
    // disabled during a run.
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    // Held items and the grid while running stay readable on the grey.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, QColor(96, 96, 96));
    setPalette(pal);
    setMinimumSize(656, 480);

    // Menus
    QMenu* file = menuBar()->addMenu(QStringLiteral("100"));
    connect(file->addAction(QStringLiteral("107")), &QAction::triggered, this, [this] { Stop(); });
    m_viewMenu = menuBar()->addMenu(QStringLiteral("963"));
    // One checkable action per daily item, in item order, so the lambda's index is also the
    // preference bit. Item 0 has no grid row (SetResultRows starts the titles at item 1), so its
    // action stays hidden.
    for (int i = 0; i < daily::kCount; ++i) {
        QAction* a = m_viewMenu->addAction(QString::number(daily::kHeadingBase + daily::columnOfItem(i)));
        a->setCheckable(true);
        a->setVisible(i != 0);
        connect(a, &QAction::triggered, this, [this, i] { viewRowClicked(i); });
        m_viewRows[static_cast<size_t>(i)] = a;
    }
    // The plot menu and its action stay disabled until setHeldControls enables them during a pause
    // or a declined stop.
    m_plotMenu = menuBar()->addMenu(QStringLiteral("330"));
    m_plotColumn = m_plotMenu->addAction(QStringLiteral("1175"));
    m_plotMenu->setEnabled(false);
    m_plotColumn->setEnabled(false);
    m_viewInput = menuBar()->addMenu(QStringLiteral("128"));
    QMenu* crops = m_viewInput->addMenu(QStringLiteral("121"));
    // Crop 1 can always be asked for. Crops 2 and 3 are enabled by setInputMenus only when the
    // scenario has them, and each action passes slot n + 1.
    for (int n = 0; n < 3; ++n) {
        m_viewCrops[static_cast<size_t>(n)] = crops->addAction(QString::number(117 + n));
        m_viewCrops[static_cast<size_t>(n)]->setEnabled(n == 0);
    }
    for (int n = 0; n < 3; ++n)
        connect(m_viewCrops[static_cast<size_t>(n)], &QAction::triggered, this,
                [this, n] { viewInput(InputKind::Crop, n + 1); });
    connect(m_viewInput->addAction(QStringLiteral("122")), &QAction::triggered, this,
            [this] { viewInput(InputKind::Soil, 0); });
    m_viewIrrigation = m_viewInput->addMenu(QStringLiteral("123"));
    // All three plan items start disabled; setInputMenus enables those whose crop and plan name
    // exist.
    for (int n = 0; n < 3; ++n) {
        m_viewPlans[static_cast<size_t>(n)] = m_viewIrrigation->addAction(QString::number(114 + n));
        m_viewPlans[static_cast<size_t>(n)]->setEnabled(false);
    }
    for (int n = 0; n < 3; ++n)
        connect(m_viewPlans[static_cast<size_t>(n)], &QAction::triggered, this,
                [this, n] { viewInput(InputKind::Irrigation, n + 1); });
    m_viewDrainage = m_viewInput->addAction(QStringLiteral("124"));
    connect(m_viewDrainage, &QAction::triggered, this, [this] { viewInput(InputKind::Drainage, 0); });
    m_viewDrainage->setEnabled(false);
    QMenu* help = menuBar()->addMenu(QStringLiteral("200"));
    connect(help->addAction(QStringLiteral("201")), &QAction::triggered, this,
            [this] { localise::showHelpContents(this); });
    connect(help->addAction(QStringLiteral("1833")), &QAction::triggered, this,
            [this] { localise::showHelpTopic(this, 1800); });

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(6, 6, 6, 6);
    m_profile = new SoilProfileView(central);
    // The profile and the right column share the width 3 to 3; the middle column keeps its natural
    // width (stretch 0).
    row->addWidget(m_profile, 3);

    // Control and legend
    auto* middle = new QVBoxLayout;
    auto* control = new QGroupBox(QStringLiteral("1801"), central);
    control->setObjectName(QStringLiteral("Frame2"));
    localise::setStringId(control, 1801);
    auto* c = new QGridLayout(control);
    m_status = new QLabel(control);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    localise::setStringId(m_status, 1802);
    c->addWidget(m_status, 0, 0, 1, 3);
    // Makes an icon button with the given object name and tooltip text inside the control frame.
    const auto button = [control](QStyle::StandardPixmap icon, const char* name, const char* tip) {
        auto* b = new QToolButton(control);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(control->style()->standardIcon(icon));
        b->setIconSize(QSize(28, 28));
        b->setAutoRaise(false);
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    m_play = button(QStyle::SP_MediaPlay, "imgPlay", "3400");
    m_pause = button(QStyle::SP_MediaPause, "imgPause", "3401");
    m_stop = button(QStyle::SP_MediaStop, "imgStop", "3402");
    m_pause->setEnabled(false);
    c->addWidget(m_play, 1, 0, Qt::AlignCenter);
    c->addWidget(m_pause, 1, 1, Qt::AlignCenter);
    c->addWidget(m_stop, 1, 2, Qt::AlignCenter);
    m_speed = new QSlider(Qt::Horizontal, control);
    m_speed->setObjectName(QStringLiteral("Slider1"));
    // showDay squares the slider value into milliseconds per day, so 0 runs without a wait and 50
    // waits 2500 ms.
    m_speed->setRange(0, 50);
    m_speed->setSingleStep(1);
    m_speed->setPageStep(5);
    m_speed->setToolTip(QStringLiteral("3410"));
    c->addWidget(m_speed, 2, 0, 1, 3);
    auto* fast = new QLabel(control);
    localise::setStringId(fast, 1805);
    auto* slow = new QLabel(control);
    localise::setStringId(slow, 1806);
    c->addWidget(fast, 3, 0, Qt::AlignLeft);
    c->addWidget(slow, 3, 2, Qt::AlignRight);
    // Shown while a chart of the run is prepared.
    m_busy = new QProgressBar(control);
    m_busy->setObjectName(QStringLiteral("Anim1"));
    // A range of 0 to 0 makes the bar an indeterminate busy indicator rather than a percentage.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setFixedHeight(10);
    m_busy->hide();
    c->addWidget(m_busy, 4, 0, 1, 3);
    middle->addWidget(control);
    m_legend = buildLegend();
    middle->addWidget(m_legend);
    middle->addStretch(1);
    row->addLayout(middle, 0);

    // Timescale and grid
    auto* right = new QVBoxLayout;
    auto* timescale = new QGroupBox(QStringLiteral("1823"), central);
    timescale->setObjectName(QStringLiteral("Frame1"));
    localise::setStringId(timescale, 1823);
    auto* t = new QGridLayout(timescale);
    m_startDate = new QLabel(timescale);
    m_startDate->setToolTip(QStringLiteral("3406"));
    m_finishDate = new QLabel(timescale);
    m_finishDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_finishDate->setToolTip(QStringLiteral("3407"));
    m_txtDate = new QLabel(timescale);
    m_txtDate->setObjectName(QStringLiteral("txtDate"));
    m_txtDate->setAlignment(Qt::AlignCenter);
    m_txtDate->setToolTip(QStringLiteral("3408"));
    m_bar = new QProgressBar(timescale);
    m_bar->setObjectName(QStringLiteral("Shape1"));
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(12);
    m_bar->setToolTip(QStringLiteral("3405"));
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid black; }"
                                        "QProgressBar::chunk { background: rgb(0, 0, 255); }"));
    t->addWidget(m_startDate, 0, 0);
    t->addWidget(m_txtDate, 0, 1);
    t->addWidget(m_finishDate, 0, 2);
    t->addWidget(m_bar, 1, 0, 1, 3);
    right->addWidget(timescale);
    m_grid = new QTableView(central);
    m_grid->setObjectName(QStringLiteral("MSFlexResults"));
    // A day's column is 1100 twips wide, or as wide as a date needs in the grid's font.
    m_grid->setHorizontalHeader(
        new DayHeader(std::max(platform::layoutPixels(m_grid, 1100),
                               m_grid->fontMetrics().horizontalAdvance(DayHeader::sampleDate()) + 16),
                      m_grid));
    // The model gets its row titles from SetResultRows and one column per day from addGridDay.
    m_grid->setModel(&m_model);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumWidth(120);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(m_grid, 1);
    row->addLayout(right, 3);
    setCentralWidget(central);

    connect(m_plotColumn, &QAction::triggered, this, [this] { PlotSelectedRow(); });
    // A pressed cell or row header selects its grid row plus one, which is the item number used by
    // plottable and the view menu.
    connect(m_grid, &QTableView::pressed, this,
            [this](const QModelIndex& index) { selectRow(index.row() + 1); });
    connect(m_grid->verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int section) { selectRow(section + 1); });
    // The right button on a value row plots it.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // rowAt and logicalIndexAt give -1 below the last row, so such clicks are ignored.
    const auto rightButton = [this](int section) {
        if (section < 0)
            return;
        selectRow(section + 1);
        if (plottable(m_selectedRow))
            PlotSelectedRow();
    };
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, rightButton](const QPoint& pos) { rightButton(m_grid->rowAt(pos.y())); });
    connect(m_grid->verticalHeader(), &QWidget::customContextMenuRequested, this,
            [this, rightButton](const QPoint& pos) {
                rightButton(m_grid->verticalHeader()->logicalIndexAt(pos));
            });
    connect(m_play, &QToolButton::clicked, this, [this] { Play(); });
    connect(m_pause, &QToolButton::clicked, this, [this] { Pause(); });
    connect(m_stop, &QToolButton::clicked, this, [this] { Stop(); });
    // The speed is stored in the session as it changes; showDay reads the slider itself each day,
    // so a change takes effect at the next day.
    connect(m_speed, &QSlider::valueChanged, this, [this](int v) { m_session.intCalcSpeed = v; });
    resize(900, 600);
}

// Swatch labels are indexed like legendColours, and SetUpDisplay paints them later. The legend
// lists items top to bottom in the order the entry and title calls run here.
QGroupBox* RunDisplay::buildLegend()
{
    auto* box = new QGroupBox(QStringLiteral("Legend"));
    box->setObjectName(QStringLiteral("frameLegend"));
    auto* g = new QGridLayout(box);
    g->setVerticalSpacing(3);
    int r = 0;
    // Shares the row counter r by reference, so each call takes the next grid row. A string id of
    // 0 keeps the given fixed text, which is how "50% TAM" and the salinity labels are set.
    const auto entry = [&](QLabel* sw, int stringId, const QString& fixed = {}) {
        auto* text = new QLabel(fixed, box);
        if (stringId > 0)
            localise::setStringId(text, stringId);
        g->addWidget(sw, r, 0);
        g->addWidget(text, r, 1);
        ++r;
        return text;
    };
    const auto title = [&](int stringId) {
        auto* text = new QLabel(box);
        localise::setStringId(text, stringId);
        QFont f = text->font();
        f.setBold(true);
        text->setFont(f);
        g->addWidget(text, r, 0, 1, 2);
        ++r;
        return text;
    };
    for (auto& s : m_swatches)
        s = new QLabel(box);
    auto* rootSwatch = new QLabel(box);
    rootSwatch->setPixmap(swatch(Qt::black, Qt::DiagCrossPattern));
    auto* profileLine = new QLabel(box);
    profileLine->setPixmap(lineSwatch(QColor(128, 0, 0)));
    auto* waterLine = new QLabel(box);
    waterLine->setPixmap(lineSwatch(QColor(0, 0, 128)));
    entry(m_swatches[4], 1810);
    entry(rootSwatch, 1811);
    entry(profileLine, 1812);
    title(1813);
    entry(m_swatches[0], 1814);
    entry(m_swatches[1], 1815);
    entry(m_swatches[2], 0, QStringLiteral("50% TAM"));
    entry(m_swatches[3], 1817);
    QLabel* wt = entry(waterLine, 1818);
    // Both the line swatch and its text are shown only when drainage is on (see SetUpDisplay).
    m_waterTableLegend = {waterLine, wt};
    QLabel* salTitle = title(1819);
    QLabel* zero = entry(m_swatches[6], 1820);
    m_midSalinity = entry(m_swatches[7], 0);
    m_topSalinity = entry(m_swatches[8], 0);
    // Hidden together when salinity is off.
    m_salinityLegend = {salTitle,      zero,          m_midSalinity, m_topSalinity,
                        m_swatches[6], m_swatches[7], m_swatches[8]};
    return box;
}

// Resets the display for a run. The layout is set up before startingProfile so the starting blocks
// are placed on the new axis. Only then is the view marked ready, and only then are the legend
// colours read from the layout.
void RunDisplay::SetUpDisplay(const std::array<float, results::param::kCount>& arrPlot, float ECr, float ECs,
                              float ECg, float mc, float sDepth, float wtdepth, bool Irrigation,
                              bool Drainage, bool Salinity, std::int32_t Start, std::int32_t Finish)
{
    m_drainageOn = Drainage;
    m_salinityOn = Salinity;
    m_irrigationOn = Irrigation;
    m_runStartDate = Start;

    ProfileLayout& L = m_profile->layout();
    for (QWidget* w : m_waterTableLegend)
        w->setVisible(Drainage);
    L.setUp(arrPlot, Drainage, Salinity);
    L.startingProfile(arrPlot, ECr, ECs, ECg, mc, sDepth, wtdepth);
    for (QWidget* w : m_salinityLegend)
        w->setVisible(Salinity);
    m_profile->setReady(true);

    m_startDate->setText(dateString(Start));
    m_finishDate->setText(dateString(Finish));
    m_newestDate = m_startDate->text();
    m_txtDate->setText(m_newestDate);
    // Inclusive day count: Start 100 and Finish 129 give 30 days. Finish before Start still gives
    // 1, so the bar's range is never empty.
    m_dayCount = std::max(1, Finish - Start + 1);
    m_dayValue = 1;
    m_bar->setRange(0, m_dayCount);
    m_barValue = 0;
    m_bar->setValue(0);

    // Legend colours and the salinity scale's labels.
    const auto colours = L.legendColours();
    // Swatch 5 is skipped, and swatch 4 is drawn without a border.
    for (size_t i = 0; i < colours.size(); ++i) {
        if (i == 5)
            continue;
        const Rgb& c = colours[i];
        m_swatches[i]->setPixmap(swatch(QColor(c.r, c.g, c.b), Qt::SolidPattern, i != 4));
    }
    // The salinity scale's middle and top labels are fixed at 6.0 and > 12.0, followed by string
    // 1831.
    m_midSalinity->setText(QString::number(6.0, 'f', 1) + numberedString(1831));
    m_topSalinity->setText(QStringLiteral("> ") + QString::number(12.0, 'f', 1) + numberedString(1831));

    m_modeMask = displayModeMask(Irrigation, Drainage, Salinity);
    // Grid rows follow both the mode mask and the stored view preferences.
    SetResultRows(m_modeMask, m_session.lResultsViewPrefs);
}

// Crop 1's item is not touched here. Crops 2 and 3 and plans 1 to 3 are enabled only when the
// scenario has the crop and a non-empty name, which matches the early returns in viewInput.
void RunDisplay::setInputMenus()
{
    const state::ScenarioInputs& sc = m_session.scenario;
    m_viewDrainage->setVisible(!m_session.bDrainageOff);
    m_viewDrainage->setEnabled(!m_session.bDrainageOff);
    for (int n = 2; n <= 3; ++n)
        m_viewCrops[static_cast<size_t>(n - 1)]->setEnabled(sc.hasCrop(n) && !sc.cropName(n).isEmpty());
    m_viewIrrigation->menuAction()->setVisible(!m_session.bIrrigationOff);
    for (int n = 1; n <= 3; ++n)
        m_viewPlans[static_cast<size_t>(n - 1)]->setEnabled(sc.hasCrop(n) && !sc.planName(n).isEmpty());
}

// For item i, a set preference bit shows its row and checks its action, whatever the mask says. A
// mask bit alone offers the action unchecked with the row hidden, and with neither bit set the
// action is hidden. For example, preferences 0b0110 and mask 0b1110 show items 1 and 2 and offer
// item 3 unchecked.
void RunDisplay::SetResultRows(std::int32_t mask, std::int32_t preferences)
{
    QStringList titles;
    for (int i = 0; i < daily::kCount; ++i) {
        QString title = numberedString(daily::kHeadingBase + daily::columnOfItem(i));
        // Drain flow is deep percolation when nothing drains.
        if (i == daily::item(daily::DrainFlow) && !m_drainageOn)
            title = numberedString(999);
        QAction* item = m_viewRows[static_cast<size_t>(i)];
        item->setText(title);
        const std::int32_t bit = std::int32_t(1) << i;
        bool shown = false;
        if (preferences & bit) {
            item->setChecked(true);
            shown = true;
        } else if (mask & bit) {
            item->setChecked(false);
        } else {
            item->setVisible(false);
        }
        // Item 0 has no grid row, so grid row i - 1 holds item i.
        if (i > 0) {
            titles << title;
            m_grid->setRowHidden(i - 1, !shown);
        }
    }
    m_model.setTitles(titles);
}

void RunDisplay::viewRowClicked(int row)
{
    QAction* item = m_viewRows[static_cast<size_t>(row)];
    if (m_running) {
        // A click while running changes nothing: the item keeps its former check.
        item->setChecked(!item->isChecked());
        return;
    }
    // The action has already flipped its check; the state before the click decides.
    const bool wasChecked = !item->isChecked();
    // Flips this item's preference bit in the session and rebuilds rows and titles from it.
    const std::int32_t bit = std::int32_t(1) << row;
    if (wasChecked)
        m_session.lResultsViewPrefs &= ~bit;
    else
        m_session.lResultsViewPrefs |= bit;
    SetResultRows(m_modeMask, m_session.lResultsViewPrefs);
}

QString RunDisplay::statusText() const
{
    return m_status->text();
}

QString RunDisplay::dateText() const
{
    return m_newestDate;
}

// Opens a view-only viewer for a crop, plan, soil or drainage record. Crop and plan slots without
// a crop or a name return without opening anything.
void RunDisplay::viewInput(InputKind kind, int slot)
{
    const state::ScenarioInputs& sc = m_session.scenario;
    QString name;
    switch (kind) {
    case InputKind::Crop:
        if (!sc.hasCrop(slot) || sc.cropName(slot).isEmpty())
            return;
        name = sc.cropName(slot);
        break;
    case InputKind::Irrigation:
        if (!sc.hasCrop(slot) || sc.planName(slot).isEmpty())
            return;
        name = sc.planName(slot);
        break;
    case InputKind::Soil:
        name = sc.soilName();
        break;
    case InputKind::Drainage:
        name = sc.drainageScenario();
        break;
    }
    const int level = m_session.intUserLevel;
    const int cropNumber = m_session.intCropNumber;
    // The user level and crop number are changed only for the length of the viewer call and
    // restored after it returns.
    m_session.intUserLevel = 3; // view only
    m_session.strRecordName = name;
    if (kind == InputKind::Irrigation || kind == InputKind::Crop)
        m_session.intCropNumber = slot; // the plan editor finds the plan by this crop
    if (m_viewer) {
        m_viewer(kind, slot);
    } else if (kind == InputKind::Irrigation) {
        irrigation::showPlanViewer(m_session, slot, this);
    } else {
        const auto recordKind = kind == InputKind::Crop   ? scenariodb::RecordKind::CropTypes
                                : kind == InputKind::Soil ? scenariodb::RecordKind::SoilTypes
                                                          : scenariodb::RecordKind::DrainageScenarios;
        editors::showViewer(recordKind, m_session, this);
    }
    m_session.intCropNumber = cropNumber;
    m_session.intUserLevel = level;
}

// Row values of 0 or less are stored, which keeps plottable false, but they select no grid row.
void RunDisplay::selectRow(int row)
{
    m_selectedRow = row;
    if (row >= 1)
        m_grid->selectRow(row - 1);
}

// Asks the plot callback for a chart of the selected item over the days shown so far. With the run
// starting at serial S and m_dayValue 10, the request covers S to S + 9. nColumns holds the single
// bit for that item's column.
void RunDisplay::PlotSelectedRow()
{
    if (!plottable(m_selectedRow) || !m_plot || !m_grid->isEnabled())
        return;
    results::ResultsColl* loaded = m_session.LoadedResults.get();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (loaded)
        loaded->setFreezeCallingForm(true);
    m_busy->show();
    serveEventsOnce();
    PlotRequest request;
    request.Start = m_runStartDate;
    request.Finish = m_runStartDate + m_dayValue - 1;
    request.nColumns = results::plot::columnBit(daily::columnOfItem(m_selectedRow));
    const bool shown = m_plot(request);
    QApplication::restoreOverrideCursor();
    m_busy->hide();
    // Without a chart nothing would clear the flag: the display does not wait then.
    if (loaded && !shown)
        loaded->setFreezeCallingForm(false);
    while (loaded && loaded->FreezeCallingForm()) {
        setEnabled(false);
        waitForEvents();
    }
    setEnabled(true);
    raise();
}

// The session's intDisplay is set to 1 on a fresh start or after a declined Stop, but not when
// resuming from Pause. Clearing m_paused lets holdWhilePaused return.
void RunDisplay::Play()
{
    if (!m_paused || m_stopDeclined)
        m_session.intDisplay = 1;
    m_paused = false;
    m_status->setText(numberedString(1803));
    m_pause->setEnabled(true);
    m_plotColumn->setEnabled(false);
    m_plotMenu->setEnabled(false);
    m_stop->setEnabled(true);
    m_viewInput->setEnabled(false);
    m_play->setEnabled(false);
    m_grid->setEnabled(false);
    m_viewMenu->setEnabled(false);
    m_running = true;
}

// Controls while the run is held. Plotting needs more than one day shown, so it stays off at day
// 1.
void RunDisplay::setHeldControls(const QString& status)
{
    m_status->setText(status);
    m_play->setEnabled(true);
    m_stop->setEnabled(true);
    m_pause->setEnabled(false);
    m_grid->setEnabled(true);
    m_viewMenu->setEnabled(true);
    m_plotMenu->setEnabled(true);
    m_viewInput->setEnabled(true);
    m_plotColumn->setEnabled(m_dayValue > 1);
}

// The click that called this is handled inside an event loop, often showDay's wait. The nested
// loop here keeps that caller from going on to the next day until Play or an accepted Stop clears
// m_paused.
void RunDisplay::holdWhilePaused()
{
    emit held();
    while (m_paused)
        waitForEvents();
}

void RunDisplay::Pause()
{
    m_paused = true;
    m_running = false;
    setHeldControls(QStringLiteral("Paused"));
    holdWhilePaused();
}

// On yes, intDisplay becomes 2, the run is marked aborted, and any hold is released. The window is
// closed unless closeEvent called this. On no, the display is held, and the next Play sets
// intDisplay back to 1.
void RunDisplay::Stop(bool fromClose)
{
    m_running = false;
    m_paused = true;
    m_stop->setEnabled(false);
    auto& dialogs = platform::dialogs();
    if (dialogs.askYesNo(this, numberedString(1827), state::kProgramTitle)) {
        dialogs.message(this, numberedString(1832), state::kProgramTitle, platform::Icon::Information);
        m_session.intDisplay = 2;
        m_aborted = true;
        m_paused = false;
        if (!fromClose)
            close();
        return;
    }
    dialogs.message(this, numberedString(1828), state::kProgramTitle, platform::Icon::Information);
    setHeldControls(numberedString(1804));
    m_stopDeclined = true;
    holdWhilePaused();
}

// An unfinished, unaborted run asks through Stop(true). If the stop is declined, Stop returns only
// after Play resumes the run, so m_running is set and the close is refused. An accepted stop sets
// bGone, and showDay and waitForTimer then return at once.
void RunDisplay::closeEvent(QCloseEvent* event)
{
    if (!bFinished) {
        if (!m_aborted) {
            Stop(true);
            if (m_paused || m_running) {
                event->ignore();
                return;
            }
        }
        if (m_aborted)
            bGone = true;
    }
    m_grid->setUpdatesEnabled(false);
    m_grid->hide();
    bFinished = true;
    m_timer.stop();
    event->accept();
}

// Shows a notice centred on the display's place, painted before the close, then closes the window.
// bFinished is set first so closeEvent skips the stop question. The notice lives on the stack and
// goes when this returns.
void RunDisplay::UnloadDisplay()
{
    hide();
    // The notice `frmSavingResults` stands in front while the display goes.
    QDialog notice(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    notice.setObjectName(QStringLiteral("frmSavingResults"));
    notice.setWindowTitle(QStringLiteral("Simulation Completed"));
    auto* text = new QLabel(QStringLiteral("Please Wait..... program updating"), &notice);
    text->setObjectName(QStringLiteral("Label1"));
    text->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(&notice);
    layout->setContentsMargins(30, 24, 30, 24);
    layout->addWidget(text);
    notice.adjustSize();
    QRect place(QPoint(0, 0), notice.size());
    place.moveCenter(geometry().center());
    notice.move(place.topLeft());
    notice.show();
    notice.raise();
    notice.repaint();
    serveEventsOnce();
    bFinished = true;
    close();
    notice.close();
}

// Called for each simulated day. It updates the profile blocks, water table, cover and date, adds
// a grid column when intDisplayOn is 0, paints, and then waits for the speed interval. Clicks are
// handled during that wait.
void RunDisplay::showDay(results::Results& set, const model::DayResults& day, int dayNumber)
{
    if (bGone)
        return;
    ProfileLayout& L = m_profile->layout();
    // With drainage off only the three upper stores are drawn. lDepth starts with 0 followed by
    // the five thicknesses, and SetBlocks may change it while fitting the blocks.
    const int nBlocks = m_session.bDrainageOff ? 3 : 5;
    std::array<float, 6> lDepth{
        0.0f, day.thickness[0], day.thickness[1], day.thickness[2], day.thickness[3], day.thickness[4]};
    // Root depth arrives in metres and is passed as millimetres (times 1000).
    L.SetBlocks(nBlocks, day.theta, day.ECs, lDepth, day.RootDepth * 1000.0f);
    L.SetLines(day.WaterTableDepth);
    m_newestDate = dateString(day.NewDate);
    m_dayValue = dayNumber;
    m_barValue = std::min(dayNumber, m_dayCount);

    if (m_session.intDisplayOn == 0)
        addGridDay(set, day, dayNumber);

    if (day.CropCover > 0.0f) {
        if (m_session.intDisplayOn == 1) {
            const state::ScenarioInputs& sc = m_session.scenario;
            m_profile->setCropText(sc.hasCrop(day.CROP) ? sc.cropName(day.CROP).trimmed() : QString());
        }
        // Stress codes: exactly 1.0 gives 0, above 0.5 gives 1, and otherwise 2. For example,
        // mcStress 0.7 gives 1 and 0.3 gives 2. The salinity code follows the same steps from
        // SalPercent and stays 0 when salinity is off.
        const int colour = day.mcStress == 1.0f ? 0 : (day.mcStress > 0.5f ? 1 : 2);
        int salColour = 0;
        if (!m_session.bSalinityOff)
            salColour = day.SalPercent >= 1.0f ? 0 : (day.SalPercent > 0.5f ? 1 : 2);
        L.SetCover(day.CropCover, colour, salColour);
    } else {
        m_profile->setCropText(QString());
        L.hideCover();
    }
    m_profile->update();
    // The last day is on the screen before the run ends; the others at the next frame.
    if (dayNumber >= m_dayCount)
        paintFrame();
    else
        holdForFrame();
    const int v = m_speed->value();
    // Square of the slider value in milliseconds: 20 gives 400 ms before the next day.
    m_interval = v * v;
    emit dayShown(dayNumber);
    waitForTimer();
}

// Milliseconds left of one screen refresh since the last painted frame, rounded up; 0 before the
// first frame. At 60 Hz with 5 ms elapsed, 16.67 - 5 = 11.67 gives 12. A missing screen or a rate
// below 1 counts as 60 Hz.
int RunDisplay::untilNextFrame() const
{
    if (!m_lastFrame.isValid())
        return 0;
    const QScreen* s = screen();
    const double hz = s != nullptr && s->refreshRate() >= 1.0 ? s->refreshRate() : 60.0;
    const double left = 1000.0 / hz - static_cast<double>(m_lastFrame.nsecsElapsed()) / 1e6;
    return left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
}

// An active timer is left running, so several requests within one refresh share a single paint.
void RunDisplay::holdForFrame()
{
    if (!m_frameTimer.isActive())
        m_frameTimer.start(untilNextFrame());
}

// Only update requests are intercepted. When the run is not going, or a refresh period has passed,
// they paint at once.
bool RunDisplay::event(QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest)
        return QMainWindow::event(event);
    // While the run goes, whatever asks for a paint sooner than a screen refresh after the last
    // one is painted at the next frame. Within a frame, the frame's own paint serves it.
    if (!m_inFrame) {
        if (m_running && untilNextFrame() > 0)
            holdForFrame();
        else
            paintFrame();
    }
    return true;
}

// Copies the newest date and bar value that showDay stored, so only the latest day reaches the
// screen when days come faster than frames. The update request at the end goes straight to the
// base class, bypassing this window's event override, so it paints now, and the frame clock
// restarts.
void RunDisplay::paintFrame()
{
    m_frameTimer.stop();
    m_inFrame = true;
    m_txtDate->setText(m_newestDate);
    m_bar->setValue(m_barValue);
    // The scroll runs only once per added grid day; addGridDay sets the flag.
    if (m_scrollToNewest) {
        // As far right as the grid goes: the newest column, at the right edge once the days fill
        // the grid, whatever rows are hidden.
        m_scrollToNewest = false;
        QScrollBar* bar = m_grid->horizontalScrollBar();
        bar->setValue(bar->maximum());
    }
    m_inFrame = false;
    m_lastFrame.start();
    QEvent request(QEvent::UpdateRequest);
    QMainWindow::event(&request);
}

// Waits m_interval milliseconds while handling events, so pause, stop and speed clicks take
// effect. The loop ends when the single-shot timeout zeroes m_interval, or at once when the window
// has gone. With an interval of 0 it only handles what is already queued.
void RunDisplay::waitForTimer()
{
    if (m_interval > 0)
        m_timer.start(m_interval);
    while (m_interval > 0) {
        waitForEvents();
        if (bGone)
            return;
    }
    serveEventsOnce();
    m_timer.stop();
}

// Builds one grid column for the day: the date, the crop name or "--", and each value column
// formatted and lit by its highlight rule.
void RunDisplay::addGridDay(results::Results& set, const model::DayResults& day, int dayNumber)
{
    using results::DailyColumnFormats;
    DailyGridModel::Day g;
    g.date = dateString(day.NewDate);
    // The water-table threshold is raised by the root depth for this day only and put back at the
    // end. The three salinity thresholds are set to the crop's tolerance and stay set for later
    // days.
    const float savedWaterTable = DailyColumnFormats(daily::WaterTableDepth).HighlightThreshold;
    const int slot = day.CROP;
    auto& crop = g.cells[DailyGridModel::rowOf(daily::Crop)];
    if (slot != 0) {
        crop.text = set.InputSummary(results::entry::cropName(slot)).trimmed();
        crop.colour = vbColour(DailyColumnFormats(daily::Crop).HighlightColour);
        const state::ScenarioInputs& sc = m_session.scenario;
        if (sc.hasCrop(slot))
            for (int store = 0; store < 3; ++store)
                DailyColumnFormats(daily::ece(store)).HighlightThreshold =
                    sc.ScenarioCrops.CROP(slot).ToleranceThreshold();
    } else {
        crop.text = QStringLiteral("--");
    }
    const float rootDepth = set.value(dayNumber, daily::RootDepth);
    for (int column = daily::RootDepth; column <= daily::kCount; ++column) {
        auto& f = DailyColumnFormats(column);
        const float value = set.value(dayNumber, column);
        auto& cell = g.cells[DailyGridModel::rowOf(column)];
        cell.text = results::formatNumber(static_cast<double>(value), f.NumberFormat);
        if (!f.HighlightOn || (f.HighlightDirection != 1 && f.HighlightDirection != -1))
            continue;
        // The deficit threshold scales with the root depth: EAM 0.5 and root depth 600 give 300. A
        // threshold of 0 never lights the deficit.
        if (column == daily::Deficit)
            f.HighlightThreshold = day.EAM * rootDepth;
        else if (column == daily::WaterTableDepth)
            f.HighlightThreshold = savedWaterTable + rootDepth;
        // Direction -1 lights values below the threshold and 1 lights values above it; other
        // directions were skipped above.
        bool lit = false;
        if (f.HighlightDirection == -1)
            lit = value < f.HighlightThreshold;
        else
            lit = value > f.HighlightThreshold && !(column == daily::Deficit && f.HighlightThreshold == 0.0f);
        if (lit)
            cell.colour = vbColour(f.HighlightColour);
    }
    DailyColumnFormats(daily::WaterTableDepth).HighlightThreshold = savedWaterTable;
    m_model.appendDay(std::move(g));
    // paintFrame scrolls the grid to the newest column at the next frame.
    m_scrollToNewest = true;
}

} // namespace fluvo::run
