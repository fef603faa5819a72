/*
 * Implements the main window, which ties the session state to the menus, toolbar, status bar and
 * input-status grid. Menu items and toolbar buttons are looked up by name in maps. Commands run
 * through handlers that other code registers; items without one are disabled, or answer with a
 * not-available message. Loading reads the stored preferences into the session, localises the
 * window, builds an empty scenario and resets the grid, and closing writes the preferences back.
 * The crop, irrigation, soil and drainage commands open the shared selection handler, then repair
 * rows, flags and command states when an input was cleared.
 */
#include "shell/MainWindow.h"

#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/Preferences.h"
#include "localise/StringTable.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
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
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace fluvo::shell {
// The session is held by reference, so it must outlive the window. The build steps come before the
// sizing below, because the minimum width reads the finished toolbar's size hint.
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
    // Twips are converted through the logical DPI, with 96 assumed when it is not positive; if
    // twipsPerPixel gives 15, the minimum is 513 by 342 pixels.
    setMinimumSize(static_cast<int>(std::nearbyint(7700 / tpp)),
                   static_cast<int>(std::nearbyint(5130 / tpp)));
    // Never narrower than the toolbar: its buttons stay in view instead of folding into a menu.
    setMinimumWidth(std::max(minimumWidth(), m_toolBar->sizeHint().width() + 8));
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------------------------------------
// Access

QAction* MainWindow::item(const QString& name) const
{
    // Returns nullptr for an unknown name. The callers in this file use the result directly, so
    // every name they pass must be registered.
    return m_items.value(name, nullptr);
}

QAction* MainWindow::button(const QString& key) const
{
    return m_buttons.value(key, nullptr);
}

QAction* MainWindow::buttonAt(int position) const
{
    // Maps a toolbar position to its key through keyAt, then looks the button up by that key.
    return button(keyAt(position));
}

QLabel* MainWindow::statusPanel(int panel) const
{
    // Panels are numbered 1 to 3; any other number gives nullptr.
    return panel >= 1 && panel <= 3 ? m_panels[panel - 1] : nullptr;
}

void MainWindow::showProgressBar(bool shown)
{
    // Panel 3 is a stacked widget, so the progress bar and the third label take turns in the same
    // spot.
    m_panel3->setCurrentWidget(shown ? static_cast<QWidget*>(m_pbar1) : m_panels[2]);
}

void MainWindow::startPercent()
{
    m_pbar1->setValue(0);
    // Resets the bar and the pacing object that decides, in showPercent, which updates are drawn.
    m_percentPace.restart();
}

void MainWindow::showPercent(int percent)
{
    // Values of 0, 100 and beyond are ignored, as are values m_percentPace declines. Each value
    // that is shown updates panel 2 and the bar, then processes pending events so the window
    // repaints during long work; other queued events can also run inside this call.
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
    // Both sides must meet the limit: 1024 by 600 passes, while 1024 by 576 warns. The Help answer
    // opens a help topic; any other answer just carries on.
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
    // Without a primary screen, 1024 by 768 is assumed, which passes the check.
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
    // The results view preference is not read from the store but reset to the all-results value on
    // every start.
    m_session.lResultsViewPrefs = localise::Preferences::kAllResultsView;
    const QRect geometry =
        prefs.mainGeometryPixels(localise::twipsPerPixel(logicalDpiX() > 0 ? logicalDpiX() : 96));
    // A stored size smaller than the minimum is enlarged to it, so the window never starts below
    // its minimum.
    resize(geometry.size().expandedTo(minimumSize()));
    move(geometry.topLeft());

    // 4. Results column tables
    results::InitialiseTables();
    // 5, 6. Empty scenario and no loaded result sets
    CreateInputObjects();
    // The input-status reset below must come after the preferences, because it reads
    // bIrrigationOff and bDrainageOff from the session.
    m_session.resetLoadedResults();

    // 7. Input-status grid
    ModTools::ResetInputStatus(*this);

    // 8. View preferences
    if (!prefs.toolbarVisible())
        toggleToolbar();
    if (!prefs.statusBarVisible())
        toggleStatusBar();
    if (!prefs.statusGridVisible()) {
        // The checkable item is unchecked here directly, not through toggleStatusGrid, and the
        // grid page gives way to the image.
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
    // An injected store takes precedence when set. Otherwise one owned store, named after the
    // program title, is created on first use and reused.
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
    // The view flags come from the widgets' current visibility rather than the session, so toggles
    // made during the run are saved.
    prefs.intViewPreferences = localise::Preferences::viewPreferencesFrom(
        !m_toolBar->isHidden(), !statusBar()->isHidden(), !m_gridPage->isHidden());
    prefs.intUserLevel = m_session.intUserLevel;
    prefs.bSalinityOff = m_session.bSalinityOff;
    prefs.bDrainageOff = m_session.bDrainageOff;
    prefs.bIrrigationOff = m_session.bIrrigationOff;
    prefs.lResultsViewPrefs = m_session.lResultsViewPrefs;
    prefs.save(*store, isMinimized());
    // sync is called so the values reach the store before the window goes away.
    store->sync();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // m_closing guards re-entry: a second close, from any path, is accepted at once without
    // closing other windows or saving again.
    if (m_closing) {
        event->accept();
        return;
    }
    m_closing = true;
    // 1. Every other window closes first, newest first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* w = *it;
        // Open menus are skipped, and so are hidden windows and this window itself.
        if (w != this && w->isVisible() && !w->inherits("QMenu"))
            w->close();
    }
    // 2. The preferences; 3. nothing of the scenario is kept.
    savePreferences();
    event->accept();
    // closed is emitted only after savePreferences has returned.
    emit closed();
}

void MainWindow::exitCommand()
{
    // Only a Yes answer closes. close goes through closeEvent, which handles the other windows and
    // the preferences.
    if (platform::dialogs().askYesNo(this, QStringLiteral("Are you sure (any settings will be lost)?"),
                                     state::kProgramTitle))
        close();
}

// ---------------------------------------------------------------------------------------------
// Commands

void MainWindow::setCommandHandler(const QString& itemName, std::function<void()> handler)
{
    // Registering a handler for an item that disableUnavailableCommands switched off restores the
    // enabled state the item had then. An empty std::function does not count as a handler, so such
    // an item stays disabled and stays recorded.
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
    // Each command item without a handler is disabled. Its earlier state is recorded only on the
    // first call, so repeated calls cannot overwrite a recorded true with the false set here.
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
    // A registered, non-empty handler runs. Otherwise a not-available message names the item by
    // its action text, or by the name when no such item exists.
    if (it != m_handlers.constEnd() && *it) {
        (*it)();
        return;
    }
    // A command whose window is not part of the program says so rather than do nothing.
    const QAction* a = item(itemName);
    platform::dialogs().notAvailable(this, a ? a->text() : itemName, state::kProgramTitle);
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
    // Row 0 and rows past the table do nothing. For rows 1 to 4 the enabled check is skipped; a
    // click on row 5, for example, runs the first crop's irrigation command only if that item is
    // enabled.
    if (row < 1 || row >= static_cast<int>(std::size(kRowCommands)))
        return;
    const QString command = QLatin1String(kRowCommands[row]);
    if (row <= 4 || item(command)->isEnabled())
        runCommand(command);
}

void MainWindow::CheckStatus()
{
    // Only ever turns the overall cell green; red is set by the code that clears an input.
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
    // Without bTableOnLoading, the View item and button 19 stay off even when the rest is enabled.
    if (!m_session.bTableOnLoading) {
        item(QStringLiteral("mnuResultsView"))->setEnabled(false);
        buttonAt(19)->setEnabled(false);
    }
}

void MainWindow::SetUpCDversion(bool on)
{
    // Turning the CD version on adds a fourth crop slot if it is missing; turning it off removes
    // that slot.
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
    // The define-inputs item follows Run only on these two transitions. It is disabled when the CD
    // version comes on while Run is off, and enabled when it goes off while Run is on.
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
    // The grid page and the image share the area, so exactly one of them is visible.
    m_image->setVisible(!show);
    a->setChecked(show);
}

void MainWindow::operationModeCommand()
{
    openOperationMode(*this);
    // After the operation mode dialog, the results commands are switched off when no result set is
    // loaded.
    if (m_session.LoadedResults->Count() == 0)
        EnableResultsCommands(false);
}

void MainWindow::runModelCommand()
{
    // Run starts only with every input complete, whichever way the command was reached, and
    // says what is missing when it does not.
    if (!m_session.allInputsComplete()) {
        const auto& flags = m_session.intInputStatus;
        // onlySettings is true when every flag before RunSettings is 1, which picks a different
        // message when only the later inputs are missing.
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
    // The record kind is stored in the session before the selection handler runs. Without a
    // registered handler nothing happens and no message appears, unlike runCommand.
    m_session.intRecordKind = kind;
    const auto it = m_handlers.constFind(QStringLiteral("frmSelection"));
    if (it != m_handlers.constEnd() && *it)
        (*it)();
}

void MainWindow::cropCommand(int slot)
{
    state::Session& s = m_session;
    state::ScenarioInputs& sc = s.scenario;
    // The fourth slot needs the CD version, and a slot without a crop object is ignored.
    // intCropNumber names the slot for the selection and is reset to 0 at the end.
    if (slot == 4 && !s.pbCDVersion)
        return;
    if (!sc.hasCrop(slot))
        return;
    s.intCropNumber = slot;
    // wasSet is taken before the selection, so the code below can tell a cleared crop from one
    // never chosen.
    const bool wasSet = !sc.cropName(slot).isEmpty();
    runSelection(scenariodb::RecordKind::CropTypes);

    const auto has = [&sc](int n) { return sc.hasCrop(n) && !sc.cropName(n).isEmpty(); };
    const auto setBoth = [this](const char* itemName, const char* key, bool enabled) {
        item(QLatin1String(itemName))->setEnabled(enabled);
        if (key != nullptr)
            button(QLatin1String(key))->setEnabled(enabled);
    };
    // Filling a slot opens the next slot's commands. Choosing crop 1 enables crop 2 and irrigation
    // 1, while clearing crop 1 with slots 2 and 3 empty disables crops 2 and 3 and their
    // irrigation.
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

    // A cleared slot is rebuilt empty by removing and re-adding it. For slot 1 the flag drops to
    // 0, row 4 turns red, row 5 black and the overall cell red. Slots 2 and 3 count as complete
    // when empty, so for slot 2 rows 6 and 7 turn black and its flag is raised.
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
    // As in cropCommand, the plan's state before the selection decides whether a plan was cleared.
    const bool wasSet = !sc.planName(slot).isEmpty();
    runSelection(scenariodb::RecordKind::IrrigationPlans);
    // A cleared plan is dropped, and its slot still counts as complete; for slot 3, row 9 turns
    // green with a table text.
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

// Row index plus one matches only the soil, drainage and climate flags, so input must be one of
// those three.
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
    // Run Settings is re-enabled only when its flag is already 1.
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
    // With drainage switched off, the command does nothing.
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
    // Flips the CD version in the session and on the checked item, then adjusts the slots and
    // menus through SetUpCDversion.
    const bool on = !m_session.pbCDVersion;
    item(QStringLiteral("mnuCDVersion"))->setChecked(on);
    m_session.pbCDVersion = on;
    SetUpCDversion(on);
}

} // namespace fluvo::shell
