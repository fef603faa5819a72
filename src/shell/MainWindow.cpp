#include "shell/MainWindow.h"

#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/Preferences.h"
#include "localise/StringTable.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/AboutWindow.h"
#include "shell/InputStatus.h"
#include "shell/InputStatusGrid.h"
#include "shell/OperationMode.h"
#include "shell/ShellStrings.h"
#include "shell/Startup.h"
#include "shell/ToolbarIcons.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"

#include "results/ColumnFormats.h"
#include "results/ResultsColl.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fluvo::shell {
namespace {

struct ToolbarEntry
{
    const char* key;  //!< nullptr for a separator
    int toolTip;      //!< numbered string of the tool tip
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
    static const QStringList keys = {QStringLiteral("Soil"),        QStringLiteral("Drainage"),
                                     QStringLiteral("Climate"),     QStringLiteral("Crop1"),
                                     QStringLiteral("Add_results"), QStringLiteral("Help")};
    return keys.contains(key);
}

QString number(int n)
{
    return QString::number(n);
}

//! The picture `Image1`, shown in place of the grid while the grid is hidden.
class BackgroundPicture : public QWidget
{
public:
    explicit BackgroundPicture(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Image1"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintFieldPicture(p, QRectF(rect()));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

MainWindow::MainWindow(state::Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(state::kProgramTitle);
    setProperty(localise::kProgramHelpProperty, true);
    localise::setStringId(this, 0);
    setWindowIcon(programIcon());
    setContextMenuPolicy(Qt::NoContextMenu);

    buildMenus();
    buildToolBar();
    buildStatusBar();
    buildCentralArea();
    installOwnCommands();

    // The smallest useful window: 7700 x 5130 twips.
    const double tpp = localise::twipsPerPixel(logicalDpiX() > 0 ? logicalDpiX() : 96);
    setMinimumSize(static_cast<int>(std::nearbyint(7700 / tpp)),
                   static_cast<int>(std::nearbyint(5130 / tpp)));
    // Never narrower than the toolbar: its buttons stay in view instead of folding into a menu.
    setMinimumWidth(std::max(minimumWidth(), m_toolBar->sizeHint().width() + 8));
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------------------------------------
// Building the window

QMenu* MainWindow::addMenu(QWidget* parent, const QString& name, const QString& caption)
{
    QMenu* menu = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        menu = bar->addMenu(caption);
    else
        menu = static_cast<QMenu*>(parent)->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_items.insert(name, menu->menuAction());
    return menu;
}

QAction* MainWindow::addItem(QMenu* menu, const QString& name, const QString& caption,
                             const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    m_items.insert(name, a);
    m_commandItems.append(name);
    connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
    return a;
}

QAction* MainWindow::addSeparator(QMenu* menu, const QString& name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    m_items.insert(name, a);
    return a;
}

void MainWindow::buildMenus()
{
    // Captions that are numbers are numbered strings; localise::LocaliseForm replaces them as the window
    // loads.
    QMenuBar* bar = menuBar();

    QMenu* file = addMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("Scenarios"));
    addItem(file, QStringLiteral("mnuLoadInputFile"), QStringLiteral("Open Scenario"),
            QKeySequence(Qt::CTRL | Qt::Key_O));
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
    addSeparator(crops, QStringLiteral("mnuCropsBar1"))->setVisible(false);
    QAction* fourth =
        addItem(crops, QStringLiteral("mnuEditCropFourthCrop"), QStringLiteral("Fourth Crop (CD)"));
    fourth->setVisible(false);
    fourth->setEnabled(false);
    addSeparator(crops, QStringLiteral("mnuCropsBar2"));
    addItem(crops, QStringLiteral("mnuViewCP"), QStringLiteral("View Cropping Sequence"));
    addItem(edit, QStringLiteral("mnuEditSoil"), number(122));
    QMenu* irrigation = addMenu(edit, QStringLiteral("mnuEditIrrigation"), number(123));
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
    addItem(analysis, QStringLiteral("mnuAnalysisRun"), number(141))->setEnabled(false);
    addItem(analysis, QStringLiteral("mnuAnalysisSettings"), number(142))->setEnabled(false);

    QMenu* results = addMenu(bar, QStringLiteral("mnuResults"), number(160));
    addItem(results, QStringLiteral("mnuResultsView"), number(161))->setEnabled(false);
    addItem(results, QStringLiteral("mnuResultsPlot"), number(162))->setEnabled(false);
    addItem(results, QStringLiteral("mnuResultsViewSummary"), number(171))->setEnabled(false);
    addSeparator(results, QStringLiteral("mnuBar2"));
    addItem(results, QStringLiteral("mnuResultsImport"), number(163));
    addItem(results, QStringLiteral("mnuResultsExportcsv"), number(164))->setEnabled(false);
    addItem(results, QStringLiteral("mnuResultsRemove"), number(167))->setEnabled(false);
    addSeparator(results, QStringLiteral("mnuResultsBar1"));
    addItem(results, QStringLiteral("mnuResultsTableDisplaySettings"), number(169));
    addItem(results, QStringLiteral("mnuResultsImportOldCSV"), number(165))->setVisible(false);
    addItem(results, QStringLiteral("mnuResultsImportNewCSV"), number(166))->setVisible(false);
    QAction* exportDrr = addItem(results, QStringLiteral("mnuResultsExportDRR"), number(168));
    exportDrr->setVisible(false);
    exportDrr->setEnabled(false);

    QMenu* cd = addMenu(bar, QStringLiteral("mnuCD"), QStringLiteral("&Controlled Drainage"));
    cd->menuAction()->setVisible(false);
    addItem(cd, QStringLiteral("mnuCDDefineInputs"), QStringLiteral("Define Inputs"))->setEnabled(false);
    addItem(cd, QStringLiteral("mnuCDViewResults"), QStringLiteral("View Results"))->setEnabled(false);

    QMenu* options = addMenu(bar, QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    QAction* statusBarItem = addItem(options, QStringLiteral("mnuOptionsStatusBar"), number(182));
    statusBarItem->setCheckable(true);
    statusBarItem->setChecked(true);
    statusBarItem->setVisible(false);
    QAction* toolbarItem = addItem(options, QStringLiteral("mnuOptionsToolbar"), number(183));
    toolbarItem->setCheckable(true);
    toolbarItem->setChecked(true);
    QAction* gridItem = addItem(options, QStringLiteral("mnuOptionsStatusGrid"), number(184));
    gridItem->setCheckable(true);
    gridItem->setChecked(true);
    addSeparator(options, QStringLiteral("mnuOptionsBar2"));
    addItem(options, QStringLiteral("mnuOptionsOperationMode"), number(185));
    addItem(options, QStringLiteral("mnuSelectDatabase"), QStringLiteral("Select Database"));
    QAction* cdVersion = addItem(options, QStringLiteral("mnuCDVersion"), QStringLiteral("CD Version"));
    cdVersion->setCheckable(true);
    cdVersion->setVisible(false);
    addItem(options, QStringLiteral("Debug"), QStringLiteral("Debug"))->setVisible(false);

    QMenu* help = addMenu(bar, QStringLiteral("mnuHelp"), number(200));
    addItem(help, QStringLiteral("mnuHelpContents"), number(201))->setShortcut(QKeySequence::HelpContents);
    addItem(help, QStringLiteral("mnuHelpSearch"), number(202));
    addSeparator(help, QStringLiteral("mnuHelpBar1"));
    addItem(help, QStringLiteral("mnuHelpAbout"), number(203));
}

void MainWindow::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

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
        QAction* a = m_toolBar->addAction(toolbarIcon(key), QString());
        a->setObjectName(key);
        a->setToolTip(number(e.toolTip));
        a->setEnabled(enabledAtDesign(key));
        m_buttons.insert(key, a);
        connect(a, &QAction::triggered, this, [this, key] { toolbarButtonClicked(key); });
    }
}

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
    m_panels[1]->setMinimumWidth(56);
    m_panels[1]->setAlignment(Qt::AlignCenter);
    m_panel3 = new QStackedWidget(bar);
    m_panel3->setFixedWidth(180);
    m_pbar1 = new QProgressBar(m_panel3);
    m_pbar1->setObjectName(QStringLiteral("pbar1"));
    m_pbar1->setRange(0, 100);
    m_pbar1->setTextVisible(false);
    m_pbar1->setMaximumHeight(16);
    m_panel3->addWidget(m_panels[2]);
    m_panel3->addWidget(m_pbar1);
    m_panel3->setCurrentWidget(m_panels[2]);
    bar->addWidget(m_panels[0], 1);
    bar->addPermanentWidget(m_panels[1]);
    bar->addPermanentWidget(m_panel3);
}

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
    gridLayout->addWidget(m_grid, 0, Qt::AlignTop);
    gridLayout->addStretch(1);
    connect(m_grid, &InputStatusGrid::rowClicked, this, &MainWindow::statusGridClicked);

    m_image = new BackgroundPicture(central);
    m_image->hide();

    layout->addWidget(m_gridPage, 1);
    layout->addWidget(m_image, 1);
    setCentralWidget(central);
}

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
    m_handlers.insert(QStringLiteral("mnuSelectDatabase"), [this] {
        if (const std::optional<QString> path = selectDatabase(this, m_session))
            m_session.strDatabasePath = *path;
    });
    m_handlers.insert(QStringLiteral("mnuHelpContents"), [this] { localise::showHelpContents(this); });
    m_handlers.insert(QStringLiteral("mnuHelpSearch"), [this] { localise::showHelpSearch(this); });
    m_handlers.insert(QStringLiteral("mnuHelpAbout"), [this] {
        AboutWindow about(this);
        platform::showModal(about);
    });
}

// ---------------------------------------------------------------------------------------------
// Access

QAction* MainWindow::item(const QString& name) const
{
    return m_items.value(name, nullptr);
}

QAction* MainWindow::button(const QString& key) const
{
    return m_buttons.value(key, nullptr);
}

QAction* MainWindow::buttonAt(int position) const
{
    return button(keyAt(position));
}

QString MainWindow::keyAt(int position)
{
    if (position < 1 || position > kToolbarPositions || kToolbar[position - 1].key == nullptr)
        return {};
    return QLatin1String(kToolbar[position - 1].key);
}

QLabel* MainWindow::statusPanel(int panel) const
{
    return panel >= 1 && panel <= 3 ? m_panels[panel - 1] : nullptr;
}

void MainWindow::showProgressBar(bool shown)
{
    m_panel3->setCurrentWidget(shown ? static_cast<QWidget*>(m_pbar1) : m_panels[2]);
}

void MainWindow::startPercent()
{
    m_pbar1->setValue(0);
    m_percentPace.restart();
}

void MainWindow::showPercent(int percent)
{
    if (percent <= 0 || percent >= 100 || !m_percentPace.show(percent))
        return;
    m_panels[1]->setText(QString::number(percent) + QLatin1Char('%'));
    m_pbar1->setValue(percent);
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void MainWindow::CheckScreenResolution(const QSize& screenPixels)
{
    m_session.intScreenWidth = screenPixels.width();
    m_session.intScreenHeight = screenPixels.height();
    if (m_session.intScreenWidth >= 800 && m_session.intScreenHeight >= 600)
        return;
    if (platform::dialogs().message(this, numbered(m_session, 2015), state::kProgramTitle,
                                    platform::Icon::Warning,
                                    platform::Buttons::OkHelp) == platform::Answer::Help)
        localise::showHelpTopic(this, 4001);
}

void MainWindow::CreateInputObjects()
{
    m_session.scenario.createInputObjects();
}

void MainWindow::loadWindow(const platform::Settings& store)
{
    // 1. Screen size
    const QScreen* screen = QGuiApplication::primaryScreen();
    CheckScreenResolution(screen != nullptr ? screen->size() : QSize(1024, 768));

    // 3 (read first, so that the language offset is known when the texts are loaded).
    const localise::Preferences prefs = localise::Preferences::load(store, m_session.programFolder);
    m_session.intLanguage = prefs.intLanguage;
    localise::setLanguageOffset(prefs.intLanguage);

    // 2. Localisation
    localise::LocaliseForm(this);

    // 3. localise::Preferences into the window and the program-wide state
    m_session.intCalcSpeed = prefs.intCalcSpeed;
    m_session.intDisplayOn = prefs.intDisplayOn;
    m_session.strResultsPath = prefs.strResultsPath;
    m_session.strPassword = prefs.strPassword;
    m_session.bTableOnLoading = prefs.bTableOnLoading;
    m_session.strDatabasePath = prefs.strDatabasePath;
    m_session.intViewPreferences = prefs.intViewPreferences;
    m_session.intUserLevel = prefs.intUserLevel;
    m_session.bSalinityOff = prefs.bSalinityOff;
    m_session.bDrainageOff = prefs.bDrainageOff;
    m_session.bIrrigationOff = prefs.bIrrigationOff;
    m_session.lResultsViewPrefs = localise::Preferences::kAllResultsView;
    const QRect geometry =
        prefs.mainGeometryPixels(localise::twipsPerPixel(logicalDpiX() > 0 ? logicalDpiX() : 96));
    resize(geometry.size().expandedTo(minimumSize()));
    move(geometry.topLeft());

    // 4. Results column tables
    results::InitialiseTables();
    // 5, 6. Empty scenario and no loaded result sets
    CreateInputObjects();
    m_session.resetLoadedResults();

    // 7. Input-status grid
    ModTools::ResetInputStatus(*this);

    // 8. View preferences
    if (!prefs.toolbarVisible())
        toggleToolbar();
    if (!prefs.statusBarVisible())
        toggleStatusBar();
    if (!prefs.statusGridVisible()) {
        item(QStringLiteral("mnuOptionsStatusGrid"))->setChecked(false);
        m_gridPage->hide();
        m_image->show();
    }

    // 9. The progress bar lives in panel 3 of the status bar.
    showProgressBar(false);
    m_pbar1->setValue(0);
}

platform::Settings& MainWindow::preferencesStore()
{
    if (m_store != nullptr)
        return *m_store;
    if (!m_ownStore)
        m_ownStore = std::make_unique<platform::Settings>(state::kProgramTitle);
    return *m_ownStore;
}

void MainWindow::savePreferences()
{
    platform::Settings* store = &preferencesStore();
    localise::Preferences prefs;
    prefs.intCalcSpeed = m_session.intCalcSpeed;
    prefs.intDisplayOn = m_session.intDisplayOn;
    prefs.setMainGeometryPixels(QRect(pos(), size()),
                                localise::twipsPerPixel(logicalDpiX() > 0 ? logicalDpiX() : 96));
    prefs.intLanguage = m_session.intLanguage;
    prefs.strResultsPath = m_session.strResultsPath;
    prefs.strPassword = m_session.strPassword;
    prefs.bTableOnLoading = m_session.bTableOnLoading;
    prefs.strDatabasePath = m_session.strDatabasePath;
    prefs.intViewPreferences = localise::Preferences::viewPreferencesFrom(
        !m_toolBar->isHidden(), !statusBar()->isHidden(), !m_gridPage->isHidden());
    prefs.intUserLevel = m_session.intUserLevel;
    prefs.bSalinityOff = m_session.bSalinityOff;
    prefs.bDrainageOff = m_session.bDrainageOff;
    prefs.bIrrigationOff = m_session.bIrrigationOff;
    prefs.lResultsViewPrefs = m_session.lResultsViewPrefs;
    prefs.save(*store, isMinimized());
    store->sync();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    m_closing = true;
    // 1. Every other window closes first, newest first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* w = *it;
        if (w != this && w->isVisible() && !w->inherits("QMenu"))
            w->close();
    }
    // 2. The preferences; 3. nothing of the scenario is kept.
    savePreferences();
    event->accept();
    emit closed();
}

void MainWindow::exitCommand()
{
    if (platform::dialogs().askYesNo(this, QStringLiteral("Are you sure (any settings will be lost)?"),
                                     state::kProgramTitle))
        close();
}

// ---------------------------------------------------------------------------------------------
// Commands

void MainWindow::setCommandHandler(const QString& itemName, std::function<void()> handler)
{
    m_handlers.insert(itemName, std::move(handler));
    const auto it = m_unavailable.constFind(itemName);
    if (it != m_unavailable.constEnd() && hasCommandHandler(itemName)) {
        item(itemName)->setEnabled(*it);
        m_unavailable.erase(it);
    }
}

bool MainWindow::hasCommandHandler(const QString& itemName) const
{
    const auto it = m_handlers.constFind(itemName);
    return it != m_handlers.constEnd() && *it;
}

void MainWindow::disableUnavailableCommands()
{
    for (const QString& name : std::as_const(m_commandItems)) {
        if (hasCommandHandler(name) || m_unavailable.contains(name))
            continue;
        QAction* a = item(name);
        m_unavailable.insert(name, a->isEnabled());
        a->setEnabled(false);
    }
}

void MainWindow::runCommand(const QString& itemName)
{
    const auto it = m_handlers.constFind(itemName);
    if (it != m_handlers.constEnd() && *it) {
        (*it)();
        return;
    }
    // A command whose window is not part of the program says so rather than do nothing.
    const QAction* a = item(itemName);
    platform::dialogs().notAvailable(this, a ? a->text() : itemName, state::kProgramTitle);
}

void MainWindow::toolbarButtonClicked(const QString& key)
{
    for (const ToolbarEntry& e : kToolbar) {
        if (e.key != nullptr && key == QLatin1String(e.key)) {
            runCommand(QLatin1String(e.item));
            return;
        }
    }
}

void MainWindow::statusGridClicked(int row)
{
    // A click on a row opens that input's command; rows 1 to 4 always, the others only when
    // their command is enabled.
    static constexpr const char* kRowCommands[] = {
        nullptr,
        "mnuEditSoil",
        "mnuEditDrainage",
        "mnuEditClimate",
        "mnuEditCropFirstCrop",
        "mnuEditIrrigationFirstCrop",
        "mnuEditCropSecondCrop",
        "mnuEditIrrigationSecondCrop",
        "mnuEditCropThirdCrop",
        "mnuEditIrrigationThirdCrop",
        "mnuAnalysisSettings",
    };
    if (row < 1 || row >= static_cast<int>(std::size(kRowCommands)))
        return;
    const QString command = QLatin1String(kRowCommands[row]);
    if (row <= 4 || item(command)->isEnabled())
        runCommand(command);
}

void MainWindow::CheckStatus()
{
    if (m_session.allInputsComplete())
        m_grid->statusModel().setColour(0, 0, StatusColour::Green);
}

void MainWindow::EnableResultsCommands(bool enabled)
{
    for (const char* name : {"mnuResultsExportcsv", "mnuResultsRemove", "mnuResultsExportDRR",
                             "mnuResultsView", "mnuResultsPlot", "mnuResultsViewSummary"})
        item(QLatin1String(name))->setEnabled(enabled);
    for (int position : {19, 20, 21, 25, 26})
        buttonAt(position)->setEnabled(enabled);
    if (!m_session.bTableOnLoading) {
        item(QStringLiteral("mnuResultsView"))->setEnabled(false);
        buttonAt(19)->setEnabled(false);
    }
}

void MainWindow::SetUpCDversion(bool on)
{
    if (on) {
        if (!m_session.scenario.hasCrop(4))
            m_session.scenario.addCrop(4);
    } else {
        m_session.scenario.removeCrop(4);
    }
    for (const char* name : {"mnuCropsBar1", "mnuEditCropFourthCrop", "mnuIrrigationBar1",
                             "mnuEditIrrigationFourthCrop", "mnuCD"})
        item(QLatin1String(name))->setVisible(on);
    const bool runEnabled = item(QStringLiteral("mnuAnalysisRun"))->isEnabled();
    if (on && !runEnabled)
        item(QStringLiteral("mnuCDDefineInputs"))->setEnabled(false);
    if (!on && runEnabled)
        item(QStringLiteral("mnuCDDefineInputs"))->setEnabled(true);
}

void MainWindow::toggleToolbar()
{
    QAction* a = item(QStringLiteral("mnuOptionsToolbar"));
    // The click has already flipped a checkable item; the state before the click decides.
    const bool show = m_toolBar->isHidden();
    m_toolBar->setVisible(show);
    a->setChecked(show);
}

void MainWindow::toggleStatusBar()
{
    QAction* a = item(QStringLiteral("mnuOptionsStatusBar"));
    const bool show = statusBar()->isHidden();
    statusBar()->setVisible(show);
    a->setChecked(show);
}

void MainWindow::toggleStatusGrid()
{
    QAction* a = item(QStringLiteral("mnuOptionsStatusGrid"));
    const bool show = m_gridPage->isHidden();
    m_gridPage->setVisible(show);
    m_image->setVisible(!show);
    a->setChecked(show);
}

void MainWindow::operationModeCommand()
{
    openOperationMode(*this);
    if (m_session.LoadedResults->Count() == 0)
        EnableResultsCommands(false);
}

void MainWindow::runModelCommand()
{
    // Run starts only with every input complete, whichever way the command was reached, and
    // says what is missing when it does not.
    if (!m_session.allInputsComplete()) {
        const auto& flags = m_session.intInputStatus;
        const bool onlySettings = std::all_of(flags.begin(), flags.begin() + state::inputstatus::RunSettings,
                                              [](int f) { return f == 1; });
        const QString text =
            onlySettings ? numbered(m_session, 1642)
                         : QStringLiteral(
                               "There is incomplete input data. Please complete inputs prior to a model run");
        platform::dialogs().message(this, text, state::kProgramTitle, platform::Icon::Warning);
        return;
    }
    runCommand(QStringLiteral("RunModel"));
}

void MainWindow::runSelection(scenariodb::RecordKind kind)
{
    m_session.intRecordKind = kind;
    const auto it = m_handlers.constFind(QStringLiteral("frmSelection"));
    if (it != m_handlers.constEnd() && *it)
        (*it)();
}

void MainWindow::cropCommand(int slot)
{
    state::Session& s = m_session;
    state::ScenarioInputs& sc = s.scenario;
    if (slot == 4 && !s.pbCDVersion)
        return;
    if (!sc.hasCrop(slot))
        return;
    s.intCropNumber = slot;
    const bool wasSet = !sc.cropName(slot).isEmpty();
    runSelection(scenariodb::RecordKind::CropTypes);

    const auto has = [&sc](int n) { return sc.hasCrop(n) && !sc.cropName(n).isEmpty(); };
    const auto setBoth = [this](const char* itemName, const char* key, bool enabled) {
        item(QLatin1String(itemName))->setEnabled(enabled);
        if (key != nullptr)
            button(QLatin1String(key))->setEnabled(enabled);
    };
    switch (slot) {
    case 1:
        if (has(1)) {
            setBoth("mnuEditCropSecondCrop", "Crop2", true);
            setBoth("mnuEditIrrigationFirstCrop", "Irrigation1", true);
        } else if (!has(2) && !has(3)) {
            setBoth("mnuEditCropSecondCrop", "Crop2", false);
            setBoth("mnuEditCropThirdCrop", "Crop3", false);
            setBoth("mnuEditIrrigationSecondCrop", "Irrigation2", false);
            setBoth("mnuEditIrrigationThirdCrop", "Irrigation3", false);
        }
        break;
    case 2:
        if (has(2)) {
            setBoth("mnuEditCropThirdCrop", "Crop3", true);
            setBoth("mnuEditIrrigationSecondCrop", "Irrigation2", true);
            if (!has(3))
                setBoth("mnuEditIrrigationThirdCrop", "Irrigation3", false);
        } else if (!has(3)) {
            setBoth("mnuEditCropThirdCrop", "Crop3", false);
            setBoth("mnuEditIrrigationThirdCrop", "Irrigation3", false);
        }
        break;
    case 3:
        if (has(3)) {
            setBoth("mnuEditIrrigationThirdCrop", "Irrigation3", true);
            if (s.pbCDVersion)
                setBoth("mnuEditCropFourthCrop", nullptr, true);
        } else {
            if (s.pbCDVersion && !has(4))
                setBoth("mnuEditCropFourthCrop", nullptr, false);
            setBoth("mnuEditIrrigationThirdCrop", "Irrigation3", false);
        }
        break;
    case 4:
        setBoth("mnuEditIrrigationFourthCrop", nullptr, has(4));
        break;
    default:
        break;
    }

    if (wasSet && !has(slot)) {
        sc.removeCrop(slot);
        sc.addCrop(slot);
        InputStatusModel& g = m_grid->statusModel();
        if (slot == 1) {
            s.intInputStatus[state::inputstatus::Crop1] = 0;
            g.setStatus(4, numbered(s, 2433), StatusColour::Red);
            g.setStatus(5, numbered(s, 2433), StatusColour::Black);
            g.setColour(0, 0, StatusColour::Red);
        } else if (slot <= 3) {
            s.intInputStatus[state::inputstatus::cropSlot(slot)] = 1;
            g.setStatus(2 * slot + 2, numbered(s, 2434), StatusColour::Black);
            g.setStatus(2 * slot + 3, numbered(s, 2434), StatusColour::Black);
            CheckStatus();
        }
    }
    s.intCropNumber = 0;
}

void MainWindow::irrigationCommand(int slot)
{
    state::Session& s = m_session;
    state::ScenarioInputs& sc = s.scenario;
    if (s.bIrrigationOff || !sc.hasCrop(slot))
        return;
    s.intCropNumber = slot;
    const bool wasSet = !sc.planName(slot).isEmpty();
    runSelection(scenariodb::RecordKind::IrrigationPlans);
    if (wasSet && sc.hasCrop(slot) && sc.planName(slot).isEmpty()) {
        sc.dropPlan(slot);
        if (slot <= 3) {
            s.intInputStatus[state::inputstatus::cropSlot(slot)] = 1;
            m_grid->statusModel().setStatus(2 * slot + 3, numbered(s, 2435), StatusColour::Green);
            CheckStatus();
        }
    }
    s.intCropNumber = 0;
}

void MainWindow::markInputCleared(state::inputstatus::Flag input)
{
    // The input is incomplete again: its row turns red, Run waits, Run Settings comes back.
    state::Session& s = m_session;
    s.intInputStatus[input] = 0;
    // rows 1, 2 and 3 show the soil, the drainage and the climate
    m_grid->statusModel().setStatus(static_cast<int>(input) + 1, numbered(s, 2433), StatusColour::Red);
    m_grid->statusModel().setColour(0, 0, StatusColour::Red);
    button(QStringLiteral("Analysis_Run"))->setEnabled(false);
    item(QStringLiteral("mnuAnalysisRun"))->setEnabled(false);
    if (s.intInputStatus[state::inputstatus::RunSettings] == 1) {
        item(QStringLiteral("mnuAnalysisSettings"))->setEnabled(true);
        button(QStringLiteral("Run_Settings"))->setEnabled(true);
    }
}

void MainWindow::soilCommand()
{
    state::Session& s = m_session;
    const bool wasSet = !s.scenario.soilName().isEmpty();
    runSelection(scenariodb::RecordKind::SoilTypes);
    if (wasSet && s.scenario.soilName().isEmpty()) {
        s.scenario.dropSoil();
        markInputCleared(state::inputstatus::Soil);
    }
}

void MainWindow::drainageCommand()
{
    state::Session& s = m_session;
    if (s.bDrainageOff)
        return;
    const bool wasSet = !s.scenario.drainageScenario().isEmpty();
    runSelection(scenariodb::RecordKind::DrainageScenarios);
    if (wasSet && s.scenario.drainageScenario().isEmpty()) {
        s.scenario.dropDrainage();
        markInputCleared(state::inputstatus::Drainage);
    }
}

void MainWindow::cdVersionCommand()
{
    const bool on = !m_session.pbCDVersion;
    item(QStringLiteral("mnuCDVersion"))->setChecked(on);
    m_session.pbCDVersion = on;
    SetUpCDversion(on);
}

} // namespace fluvo::shell
