#pragma once
// Fluvo's main window `frmMain`: menus, toolbar, status bar with progress bar, and the
// input-status grid. Every command of the program starts here.

#include "platform/ui/ProgressPace.h"
#include "scenariodb/RecordKind.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolBar;

namespace fluvo::platform {
class Settings;
}

namespace fluvo::state {
struct Session;
namespace inputstatus {
enum Flag : std::size_t;
}
} // namespace fluvo::state

namespace fluvo::shell {

class InputStatusGrid;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    //! Number of positions of the toolbar, separators included.
    static constexpr int kToolbarPositions = 29;

    explicit MainWindow(state::Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    state::Session& session() { return m_session; }
    const state::Session& session() const { return m_session; }

    //! A menu or menu item by its name ("mnuAnalysisRun"; submenus by their menu's name).
    QAction* item(const QString& name) const;
    //! A toolbar button by its key ("Analysis_Run"); nullptr for no such key.
    QAction* button(const QString& key) const;
    //! A toolbar button by its position 1 to 29; nullptr for separators.
    QAction* buttonAt(int position) const;
    //! The key of the toolbar button at a position; empty for separators.
    static QString keyAt(int position);

    InputStatusGrid* statusGrid() const { return m_grid; }
    QToolBar* toolBar() const { return m_toolBar; }
    QWidget* backgroundPicture() const { return m_image; }
    //! Status bar panel 1 to 3.
    QLabel* statusPanel(int panel) const;
    QProgressBar* progressBar() const { return m_pbar1; }
    //! Lays the progress bar over panel 3 (shown) or gives the panel back its text.
    void showProgressBar(bool shown);
    //! The progress bar at 0: an operation's percentages begin.
    void startPercent();
    //! PercentDone: for 0 < percent < 100, the percentage in panel 2 and the bar, then a turn of
    //! the event queue; at the pace of platform::ProgressPace, other percentages are passed over.
    void showPercent(int percent);

    // Start-up and shut-down
    //! Steps 1 to 9 of the window's load: screen check, localisation, preferences, column tables,
    //! empty scenario and results, input-status grid, view preferences, progress bar.
    void loadWindow(const platform::Settings& store);
    //! The screen check: warns (string 2015) when the screen is under 800 x 600 pixels.
    void CheckScreenResolution(const QSize& screenPixels);
    //! New, empty scenario objects (`ScenarioCrops` with slots 1 to 3, `ScenarioDrainage`,
    //! `ScenarioSoil`, `ClimateData`).
    void CreateInputObjects();
    //! Where the preferences go (when the window closes, and the password at once); the program's
    //! own store unless another was set.
    void setPreferencesStore(platform::Settings* store) { m_store = store; }
    platform::Settings& preferencesStore();

    // Commands
    //! Runs the command of a menu item by its name, as its click does (whatever its state).
    void runCommand(const QString& itemName);
    //! A toolbar click: the command of the button's key (compared exactly); other keys run nothing.
    void toolbarButtonClicked(const QString& key);
    //! A click on the input-status grid, by the row clicked.
    void statusGridClicked(int row);
    //! Installs what a command does when its window belongs to another part of the program
    //! (record selection, editors, run, results, scenarios). Until then the command opens nothing.
    //! Names: a menu item's name ("mnuEditClimate", "mnuResultsImport", ...) replaces that
    //! command; "frmSelection" is the record selection that the soil, drainage, crop and irrigation
    //! commands show (with `intRecordKind` and `intCropNumber` set) before they bring the menus,
    //! buttons and grid in line; "RunModel" is the run that Run starts once every input is set.
    //! "RecordViewer" shows the record `strRecordName` of kind `intRecordKind` read-only (the run
    //! display's View Input Data; for a plan `intCropNumber` is its crop slot).
    void setCommandHandler(const QString& itemName, std::function<void()> handler);
    //! True when the command does something: the window's own or an installed handler.
    bool hasCommandHandler(const QString& itemName) const;
    //! Disables every menu command that has no handler yet: its window is not part of the
    //! program. A handler installed later gives the item back the state it had. A command reached
    //! all the same says that it is not available.
    void disableUnavailableCommands();

    //! Overall status cell green when every flag is set.
    void CheckStatus();
    //! Enables or disables the commands that need a loaded result set.
    void EnableResultsCommands(bool enabled);
    //! The controlled-drainage variant's side of the main window: crop slot 4 and its menus.
    void SetUpCDversion(bool on);

    // Options
    void toggleToolbar();
    void toggleStatusBar();
    void toggleStatusGrid();

signals:
    //! The window has closed and saved the preferences.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMenu* addMenu(QWidget* parent, const QString& name, const QString& caption);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut = {});
    QAction* addSeparator(QMenu* menu, const QString& name);
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void buildCentralArea();
    void installOwnCommands();
    void savePreferences();

    void exitCommand();
    void operationModeCommand();
    void runModelCommand();
    void cropCommand(int slot);
    void irrigationCommand(int slot);
    //! Marks input 0 (soil) or 1 (drainage) incomplete after its record was cleared.
    void markInputCleared(state::inputstatus::Flag input);
    void soilCommand();
    void drainageCommand();
    void cdVersionCommand();
    void runSelection(scenariodb::RecordKind kind);

    state::Session& m_session;
    QHash<QString, QAction*> m_items;
    QHash<QString, QAction*> m_buttons;
    QHash<QString, std::function<void()>> m_handlers;
    QStringList m_commandItems;         //!< names of the menu items that run a command
    QHash<QString, bool> m_unavailable; //!< disabled for want of a handler: the state before
    QToolBar* m_toolBar = nullptr;
    InputStatusGrid* m_grid = nullptr;
    QWidget* m_gridPage = nullptr;
    QWidget* m_image = nullptr;
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr};
    QStackedWidget* m_panel3 = nullptr;
    QProgressBar* m_pbar1 = nullptr;
    platform::ProgressPace m_percentPace;
    platform::Settings* m_store = nullptr;
    std::unique_ptr<platform::Settings> m_ownStore;
    bool m_closing = false;
};

} // namespace fluvo::shell
