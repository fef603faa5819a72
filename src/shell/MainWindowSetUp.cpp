// The main window's set-up: its menus, toolbar, status bar and central area, and the commands
// the window runs itself. What the commands do is in MainWindow.cpp.

#include "shell/MainWindow.h"

#include "localise/Help.h"
#include "localise/StringTable.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/AboutWindow.h"
#include "shell/InputStatusGrid.h"
#include "shell/Startup.h"
#include "shell/ToolbarIcons.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace fluvo::shell {
namespace {

// One toolbar position. A separator is an entry whose key is nullptr, with 0 and nullptr in the
// other fields. A button has no command of its own: toolbarButtonClicked finds the entry by key
// and runs the command of `item`, so the button and its menu item share one handler.
struct ToolbarEntry
{
    // Also used as the button's object name and as its key in m_buttons and in toolbarIcon.
    const char* key;  //!< nullptr for a separator
    int toolTip;      //!< numbered string of the tool tip
    // Passed to runCommand as it stands, so it must match a name given to addItem in buildMenus.
    const char* item; //!< the menu item whose command the button runs
};

// The toolbar by position 1 to 29.
const ToolbarEntry kToolbar[MainWindow::kToolbarPositions] = {
    {"Soil", 3412, "mnuEditSoil"},
    {"Drainage", 3411, "mnuEditDrainage"},
    {"Climate", 3413, "mnuEditClimate"},
    {nullptr, 0, nullptr},
    {"Crop1", 3414, "mnuEditCropFirstCrop"},
    {"Irrigation1", 3415, "mnuEditIrrigationFirstCrop"},
    {nullptr, 0, nullptr},
    {"Crop2", 3416, "mnuEditCropSecondCrop"},
    {"Irrigation2", 3417, "mnuEditIrrigationSecondCrop"},
    {nullptr, 0, nullptr},
    {"Crop3", 3418, "mnuEditCropThirdCrop"},
    {"Irrigation3", 3419, "mnuEditIrrigationThirdCrop"},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {"Run_Settings", 3420, "mnuAnalysisSettings"},
    {"Analysis_Run", 3421, "mnuAnalysisRun"},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {"View_Results", 3422, "mnuResultsView"},
    {"Plot_Results", 3423, "mnuResultsPlot"},
    {"View_Summary", 3424, "mnuResultsViewSummary"},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {"Add_results", 3425, "mnuResultsImport"},
    {"Export_Results", 3426, "mnuResultsExportcsv"},
    {"Remove_Results", 3427, "mnuResultsRemove"},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {"Help", 3428, "mnuHelpContents"},
};

// Buttons enabled at design; the others follow their inputs and results.
bool enabledAtDesign(const QString& key)
{
    // Built once, on the first call. Only these six buttons start enabled; the other twelve start
    // disabled.
    static const QStringList keys = {QStringLiteral("Soil"),        QStringLiteral("Drainage"),
                                     QStringLiteral("Climate"),     QStringLiteral("Crop1"),
                                     QStringLiteral("Add_results"), QStringLiteral("Help")};
    // The comparison is exact and case-sensitive, so "soil" would start disabled.
    return keys.contains(key);
}

// Gives a numbered string as its number text, for example number(110) gives "110", which stands in
// as the caption until it is replaced by localisation.
QString number(int n)
{
    return QString::number(n);
}

//! The picture `Image1`, shown in place of the grid while the grid is hidden.
class BackgroundPicture : public QWidget
{
public:
    // Expanding in both directions, so the picture takes the layout slot the grid page leaves when
    // the grid is hidden.
    explicit BackgroundPicture(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Image1"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    // Draws the field picture scaled to the whole widget, then a one-pixel frame in the palette's
    // Mid colour. The rectangle is shrunk by one pixel on the right and bottom so that those frame
    // lines fall inside the widget.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintFieldPicture(p, QRectF(rect()));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Building the window

QMenu* MainWindow::addMenu(QWidget* parent, const QString& name, const QString& caption)
{
    // The parent is either the menu bar or a menu. Any parent that is not a QMenuBar is cast to
    // QMenu without a check.
    QMenu* menu = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        menu = bar->addMenu(caption);
    else
        menu = static_cast<QMenu*>(parent)->addMenu(caption);
    menu->setObjectName(name);
    // The menu's own action carries the name as well. That action is what m_items stores, so
    // item("mnuCD") returns the action that hides, shows or disables the whole menu. Menus are not
    // added to m_commandItems, because opening a menu runs no command.
    menu->menuAction()->setObjectName(name);
    m_items.insert(name, menu->menuAction());
    return menu;
}

// Each item is recorded in both m_items and m_commandItems. The lambda captures only the name, so
// runCommand resolves the command at every click, and a handler installed after construction takes
// effect without reconnecting the signal.
QAction* MainWindow::addItem(QMenu* menu, const QString& name, const QString& caption,
                             const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    m_items.insert(name, a);
    m_commandItems.append(name);
    // With `this` as the context object, the connection ends when the window is destroyed.
    connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
    return a;
}

// Separators are stored by name so that they can be shown or hidden through item(). They are kept
// out of m_commandItems because they run nothing.
QAction* MainWindow::addSeparator(QMenu* menu, const QString& name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    m_items.insert(name, a);
    return a;
}

// The order of the calls fixes the order in the menus. The enabled and visible states set here are
// the starting states; items that start disabled wait for inputs, results or the
// controlled-drainage variant.
void MainWindow::buildMenus()
{
    // Captions that are numbers are numbered strings; localise::LocaliseForm replaces them as the window
    // loads.
    QMenuBar* bar = menuBar();

    // The Scenarios menu uses literal captions, not numbered strings.
    QMenu* file = addMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("Scenarios"));
    addItem(file, QStringLiteral("mnuLoadInputFile"), QStringLiteral("Open Scenario"),
            QKeySequence(Qt::CTRL | Qt::Key_O));
    // Save starts disabled while Save As is enabled, so a new scenario can only be saved under a
    // new name.
    addItem(file, QStringLiteral("mnuFileReSave"), QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S))
        ->setEnabled(false);
    addItem(file, QStringLiteral("mnuCreateInputFile"), QStringLiteral("Save As"), QKeySequence(Qt::Key_F12));
    addSeparator(file, QStringLiteral("mnuFileBar9"));
    addItem(file, QStringLiteral("mnuFileDelete"), QStringLiteral("Remove Scenario"));
    addSeparator(file, QStringLiteral("mnuFileBar10"));
    addItem(file, QStringLiteral("mnuClearInputData"), number(110));
    addSeparator(file, QStringLiteral("mnuFileBar3"));
    addItem(file, QStringLiteral("mnuFileExit"), number(107));

    QMenu* edit = addMenu(bar, QStringLiteral("mnuEdit"), number(111));
    QMenu* crops = addMenu(edit, QStringLiteral("mnuEditCrops"), number(121));
    addItem(crops, QStringLiteral("mnuEditCropFirstCrop"), number(117));
    addItem(crops, QStringLiteral("mnuEditCropSecondCrop"), number(118))->setEnabled(false);
    addItem(crops, QStringLiteral("mnuEditCropThirdCrop"), number(119))->setEnabled(false);
    // The separator, the fourth crop and the fourth schedule stay hidden until the
    // controlled-drainage variant (SetUpCDversion) uses crop slot 4.
    addSeparator(crops, QStringLiteral("mnuCropsBar1"))->setVisible(false);
    QAction* fourth =
        addItem(crops, QStringLiteral("mnuEditCropFourthCrop"), QStringLiteral("Fourth Crop (CD)"));
    fourth->setVisible(false);
    fourth->setEnabled(false);
    addSeparator(crops, QStringLiteral("mnuCropsBar2"));
    addItem(crops, QStringLiteral("mnuViewCP"), QStringLiteral("View Cropping Sequence"));
    // Soil is enabled from the start, like First Crop, Drainage and Climate, matching the buttons
    // in enabledAtDesign.
    addItem(edit, QStringLiteral("mnuEditSoil"), number(122));
    QMenu* irrigation = addMenu(edit, QStringLiteral("mnuEditIrrigation"), number(123));
    // All three schedule items start disabled, unlike the first crop item above them.
    addItem(irrigation, QStringLiteral("mnuEditIrrigationFirstCrop"), number(114))->setEnabled(false);
    addItem(irrigation, QStringLiteral("mnuEditIrrigationSecondCrop"), number(115))->setEnabled(false);
    addItem(irrigation, QStringLiteral("mnuEditIrrigationThirdCrop"), number(116))->setEnabled(false);
    addSeparator(irrigation, QStringLiteral("mnuIrrigationBar1"))->setVisible(false);
    QAction* fourthPlan = addItem(irrigation, QStringLiteral("mnuEditIrrigationFourthCrop"),
                                  QStringLiteral("Fourth Crop Schedule (CD)"));
    fourthPlan->setVisible(false);
    fourthPlan->setEnabled(false);
    addItem(edit, QStringLiteral("mnuEditDrainage"), number(124));
    addItem(edit, QStringLiteral("mnuEditClimate"), number(125));

    QMenu* analysis = addMenu(bar, QStringLiteral("mnuAnalysis"), number(140));
    // Run and Run Settings start disabled, as do their buttons Analysis_Run and Run_Settings.
    addItem(analysis, QStringLiteral("mnuAnalysisRun"), number(141))->setEnabled(false);
    addItem(analysis, QStringLiteral("mnuAnalysisSettings"), number(142))->setEnabled(false);

    QMenu* results = addMenu(bar, QStringLiteral("mnuResults"), number(160));
    // Only Import and Table Display Settings start enabled in this menu, matching Add_results, the
    // one results button in enabledAtDesign.
    addItem(results, QStringLiteral("mnuResultsView"), number(161))->setEnabled(false);
    addItem(results, QStringLiteral("mnuResultsPlot"), number(162))->setEnabled(false);
    addItem(results, QStringLiteral("mnuResultsViewSummary"), number(171))->setEnabled(false);
    addSeparator(results, QStringLiteral("mnuBar2"));
    addItem(results, QStringLiteral("mnuResultsImport"), number(163));
    addItem(results, QStringLiteral("mnuResultsExportcsv"), number(164))->setEnabled(false);
    addItem(results, QStringLiteral("mnuResultsRemove"), number(167))->setEnabled(false);
    addSeparator(results, QStringLiteral("mnuResultsBar1"));
    addItem(results, QStringLiteral("mnuResultsTableDisplaySettings"), number(169));
    // Hidden items are still registered, so runCommand can reach them by name even though no one
    // can click them.
    addItem(results, QStringLiteral("mnuResultsImportOldCSV"), number(165))->setVisible(false);
    addItem(results, QStringLiteral("mnuResultsImportNewCSV"), number(166))->setVisible(false);
    QAction* exportDrr = addItem(results, QStringLiteral("mnuResultsExportDRR"), number(168));
    exportDrr->setVisible(false);
    exportDrr->setEnabled(false);

    // Hiding the menu's own action hides the whole Controlled Drainage menu; its items are also
    // disabled.
    QMenu* cd = addMenu(bar, QStringLiteral("mnuCD"), QStringLiteral("&Controlled Drainage"));
    cd->menuAction()->setVisible(false);
    addItem(cd, QStringLiteral("mnuCDDefineInputs"), QStringLiteral("Define Inputs"))->setEnabled(false);
    addItem(cd, QStringLiteral("mnuCDViewResults"), QStringLiteral("View Results"))->setEnabled(false);

    QMenu* options = addMenu(bar, QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    // Checkable and checked to match the visible status bar. The item is hidden, but its handler,
    // toggleStatusBar, is still installed.
    QAction* statusBarItem = addItem(options, QStringLiteral("mnuOptionsStatusBar"), number(182));
    statusBarItem->setCheckable(true);
    statusBarItem->setChecked(true);
    statusBarItem->setVisible(false);
    QAction* toolbarItem = addItem(options, QStringLiteral("mnuOptionsToolbar"), number(183));
    toolbarItem->setCheckable(true);
    toolbarItem->setChecked(true);
    // Checked to match the grid page, which starts shown; the background picture starts hidden.
    QAction* gridItem = addItem(options, QStringLiteral("mnuOptionsStatusGrid"), number(184));
    gridItem->setCheckable(true);
    gridItem->setChecked(true);
    addSeparator(options, QStringLiteral("mnuOptionsBar2"));
    addItem(options, QStringLiteral("mnuOptionsOperationMode"), number(185));
    addItem(options, QStringLiteral("mnuSelectDatabase"), QStringLiteral("Select Database"));
    // Hidden and unchecked at start; its handler is cdVersionCommand.
    QAction* cdVersion = addItem(options, QStringLiteral("mnuCDVersion"), QStringLiteral("CD Version"));
    cdVersion->setCheckable(true);
    cdVersion->setVisible(false);
    // Unlike the others, this item's name has no mnu prefix; it is hidden.
    addItem(options, QStringLiteral("Debug"), QStringLiteral("Debug"))->setVisible(false);

    QMenu* help = addMenu(bar, QStringLiteral("mnuHelp"), number(200));
    // Uses the platform's standard help key instead of a fixed key.
    addItem(help, QStringLiteral("mnuHelpContents"), number(201))->setShortcut(QKeySequence::HelpContents);
    addItem(help, QStringLiteral("mnuHelpSearch"), number(202));
    addSeparator(help, QStringLiteral("mnuHelpBar1"));
    addItem(help, QStringLiteral("mnuHelpAbout"), number(203));
}

void MainWindow::buildToolBar()
{
    // Fixed in the top area: it cannot be moved or floated.
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // Consecutive separators are merged. Positions 13–14, 17–18, 22–23 and 27–28 each give one
    // separator, so the 11 separator entries add 7 separators next to the 18 buttons.
    bool lastWasSeparator = false;
    for (const ToolbarEntry& e : kToolbar) {
        if (e.key == nullptr) {
            // Double separators of the design read as one wider gap.
            if (!lastWasSeparator)
                m_toolBar->addSeparator();
            lastWasSeparator = true;
            continue;
        }
        lastWasSeparator = false;
        const QString key = QLatin1String(e.key);
        // Icon only, with an empty text, to suit ToolButtonIconOnly.
        QAction* a = m_toolBar->addAction(toolbarIcon(key), QString());
        a->setObjectName(key);
        // The tool tip is the number text of its string, as with the numbered menu captions.
        a->setToolTip(number(e.toolTip));
        a->setEnabled(enabledAtDesign(key));
        m_buttons.insert(key, a);
        // Only the key is captured; the menu item is looked up again in kToolbar on each click.
        connect(a, &QAction::triggered, this, [this, key] { toolbarButtonClicked(key); });
    }
}

// The three labels are named sbPanel1 to sbPanel3. Panel 1 stretches on the left, and panels 2 and
// 3 are fixed on the right. Panel 3 shares a stacked widget with pbar1, so showProgressBar can
// swap the label and the bar in place.
void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("sbPanel%1").arg(i + 1));
        m_panels[i]->setContentsMargins(6, 0, 6, 0);
    }
    // Panel 2 holds the percentage shown by showPercent; its minimum width keeps the number from
    // being clipped.
    m_panels[1]->setMinimumWidth(56);
    m_panels[1]->setAlignment(Qt::AlignCenter);
    m_panel3 = new QStackedWidget(bar);
    // A fixed width, so swapping the label and the bar never moves the other panels.
    m_panel3->setFixedWidth(180);
    m_pbar1 = new QProgressBar(m_panel3);
    m_pbar1->setObjectName(QStringLiteral("pbar1"));
    // The range 0 to 100 matches the percentages given to showPercent.
    m_pbar1->setRange(0, 100);
    m_pbar1->setTextVisible(false);
    m_pbar1->setMaximumHeight(16);
    // The label is page 0 and the bar is page 1; the label is shown first.
    m_panel3->addWidget(m_panels[2]);
    m_panel3->addWidget(m_pbar1);
    m_panel3->setCurrentWidget(m_panels[2]);
    bar->addWidget(m_panels[0], 1);
    bar->addPermanentWidget(m_panels[1]);
    bar->addPermanentWidget(m_panel3);
}

// The grid page and the background picture sit in one vertical layout, each with stretch 1. The
// picture is hidden at start, so only one of the two takes the space at a time.
void MainWindow::buildCentralArea()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(12, 12, 12, 12);

    m_gridPage = new QWidget(central);
    auto* gridLayout = new QVBoxLayout(m_gridPage);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new InputStatusGrid(m_gridPage);
    m_grid->setMaximumWidth(760);
    // The grid is aligned to the top and the stretch below absorbs any extra height, so the grid
    // keeps its own height up to its 760-pixel width limit.
    gridLayout->addWidget(m_grid, 0, Qt::AlignTop);
    gridLayout->addStretch(1);
    // A row click is passed on by row number to statusGridClicked.
    connect(m_grid, &InputStatusGrid::rowClicked, this, &MainWindow::statusGridClicked);

    m_image = new BackgroundPicture(central);
    m_image->hide();

    layout->addWidget(m_gridPage, 1);
    layout->addWidget(m_image, 1);
    setCentralWidget(central);
}

// These are the commands the window handles itself. QHash::insert replaces the value for a key
// that is already present, so a later setCommandHandler with one of these names replaces the
// window's own command.
void MainWindow::installOwnCommands()
{
    m_handlers.insert(QStringLiteral("mnuFileExit"), [this] { exitCommand(); });
    m_handlers.insert(QStringLiteral("mnuEditCropFirstCrop"), [this] { cropCommand(1); });
    m_handlers.insert(QStringLiteral("mnuEditCropSecondCrop"), [this] { cropCommand(2); });
    m_handlers.insert(QStringLiteral("mnuEditCropThirdCrop"), [this] { cropCommand(3); });
    m_handlers.insert(QStringLiteral("mnuEditCropFourthCrop"), [this] { cropCommand(4); });
    m_handlers.insert(QStringLiteral("mnuEditIrrigationFirstCrop"), [this] { irrigationCommand(1); });
    m_handlers.insert(QStringLiteral("mnuEditIrrigationSecondCrop"), [this] { irrigationCommand(2); });
    m_handlers.insert(QStringLiteral("mnuEditIrrigationThirdCrop"), [this] { irrigationCommand(3); });
    m_handlers.insert(QStringLiteral("mnuEditIrrigationFourthCrop"), [this] { irrigationCommand(4); });
    m_handlers.insert(QStringLiteral("mnuEditSoil"), [this] { soilCommand(); });
    m_handlers.insert(QStringLiteral("mnuEditDrainage"), [this] { drainageCommand(); });
    m_handlers.insert(QStringLiteral("mnuAnalysisRun"), [this] { runModelCommand(); });
    m_handlers.insert(QStringLiteral("mnuOptionsStatusBar"), [this] { toggleStatusBar(); });
    m_handlers.insert(QStringLiteral("mnuOptionsToolbar"), [this] { toggleToolbar(); });
    m_handlers.insert(QStringLiteral("mnuOptionsStatusGrid"), [this] { toggleStatusGrid(); });
    m_handlers.insert(QStringLiteral("mnuOptionsOperationMode"), [this] { operationModeCommand(); });
    m_handlers.insert(QStringLiteral("mnuCDVersion"), [this] { cdVersionCommand(); });
    // The database path changes only when selectDatabase returns a value; if it returns none, the
    // path is left as it was.
    m_handlers.insert(QStringLiteral("mnuSelectDatabase"), [this] {
        if (const std::optional<QString> path = selectDatabase(this, m_session))
            m_session.strDatabasePath = *path;
    });
    m_handlers.insert(QStringLiteral("mnuHelpContents"), [this] { localise::showHelpContents(this); });
    m_handlers.insert(QStringLiteral("mnuHelpSearch"), [this] { localise::showHelpSearch(this); });
    // The about window lives on the stack: it is shown modally and destroyed when the lambda
    // returns.
    m_handlers.insert(QStringLiteral("mnuHelpAbout"), [this] {
        AboutWindow about(this);
        platform::showModal(about);
    });
}

QString MainWindow::keyAt(int position)
{
    // The range is checked before the array is indexed. For example, keyAt(16) gives
    // "Analysis_Run", keyAt(4) gives an empty string because it is a separator, and keyAt(0) or
    // keyAt(30) gives an empty string too.
    if (position < 1 || position > kToolbarPositions || kToolbar[position - 1].key == nullptr)
        return {};
    return QLatin1String(kToolbar[position - 1].key);
}

void MainWindow::toolbarButtonClicked(const QString& key)
{
    // A linear search over all 29 positions, skipping separators. For example, "Crop2" matches
    // position 8 and runs "mnuEditCropSecondCrop"; a key with no match returns without running
    // anything.
    for (const ToolbarEntry& e : kToolbar) {
        if (e.key != nullptr && key == QLatin1String(e.key)) {
            // The button goes through runCommand by the item's name, so replacing that item's
            // handler changes what the button does as well.
            runCommand(QLatin1String(e.item));
            return;
        }
    }
}

} // namespace fluvo::shell
