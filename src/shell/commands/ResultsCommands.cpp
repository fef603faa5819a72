// The Results menu: loading results files into memory, the results list in its modes, the CSV
// export, the table display settings, and the main window's display of its current result
// set's long operations.

#include "shell/commands/Commands.h"

#include "cd/CD_Data.h"
#include "localise/Help.h"
#include "localise/StringTable.h"
#include "session/Session.h"
#include "shell/MainWindow.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "results/Results.h"
#include "results/ResultsColl.h"
#include "results/ResultsFile.h"

#include "views/charts/ChartViews.h"
#include "views/charts/ChartWindow.h"
#include "views/charts/SummaryWindows.h"
#include "views/tables/DisplaySettingsWindow.h"
#include "views/tables/ResultsListWindow.h"
#include "views/tables/ResultsViews.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>

namespace fluvo::shell {

namespace {

using platform::dialogs;
using platform::Icon;
using views::ResultsListWindow;

//! "Results Files (*.drr)|*.drr" as the file dialog's filter.
QString dialogFilter(const QString& pairs)
{
    // Splits the pairs on '|' and keeps only the even positions, the names that carry their own
    // patterns in parentheses as Qt reads them. For example, "A (*.a)|*.a|B (*.b)|*.b" gives the
    // parts [A (*.a), *.a, B (*.b), *.b], from which the names joined by ";;" give "A (*.a);;B
    // (*.b)".
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList names;
    for (int i = 0; i < parts.size(); i += 2)
        names << parts.at(i);
    return names.join(QStringLiteral(";;"));
}

//! The folder of a chosen file, with its closing separator.
QString folderOf(const QString& fullPath)
{
    // absolutePath has no closing separator, so one is added to let a file name be appended
    // directly: "C:/data/run.drr" gives "C:/data/".
    return QFileInfo(fullPath).absolutePath() + QLatin1Char('/');
}

//! The open dialog of a results file to load: in the results folder, the file type's extension
//! proposed, the file types of numbered string filterString.
platform::FileRequest loadRequest(const QString& folder, const QString& extension, int filterString)
{
    platform::FileRequest request;
    request.caption = localise::numberedString(2449);
    request.directory = folder;
    // Folder plus extension alone, e.g. "C:/data/.drr", so the dialog opens in the folder with
    // only the extension proposed.
    request.fileName = folder + extension;
    request.filter = dialogFilter(localise::numberedString(filterString));
    // Opening an existing file has nothing to overwrite.
    request.overwritePrompt = false;
    return request;
}

//! Runs an action once, when a window is hidden or closed.
class OnHide : public QObject
{
public:
    // Parented to the watched window, so it is deleted with that window even if the action never
    // runs.
    OnHide(QWidget* window, std::function<void()> action) : QObject(window), m_action(std::move(action))
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Hide and Close can both arrive for one closing; clearing m_action before running it
        // makes the second event a no-op, so the action runs once.
        if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && m_action) {
            auto action = std::move(m_action);
            m_action = nullptr;
            // The filter is removed before the action runs, and deleteLater is used instead of
            // delete because this object is still inside its own eventFilter call.
            watched->removeEventFilter(this);
            action();
            deleteLater();
        }
        // Returns false so the window still gets its Hide or Close event.
        return false;
    }

private:
    std::function<void()> m_action;
};

//! The hand-over of the tables and the list to the chart and summary windows.
void installViewHooks(MainWindow& window, state::Session& session)
{
    // QPointer so that hooks stored in the ResultsViews singleton see null once the main window is
    // gone, rather than a dangling window.
    QPointer<MainWindow> main(&window);
    views::ResultsViewHooks& hooks = views::ResultsViews::instance().hooks;
    results::ResultsColl* coll = session.LoadedResults.get();
    // Every path releases the frozen calling form: at once when there is no chart view or nothing
    // was shown, otherwise when the shown window hides.
    hooks.summaryData = [main, coll](QWidget*, int Selection, int NumberResults) {
        views::ChartViews* charts = main ? views::ChartViews::of(main) : nullptr;
        QWidget* shown = charts != nullptr ? charts->showSummaryData(Selection, NumberResults) : nullptr;
        if (shown == nullptr) {
            coll->setFreezeCallingForm(false);
            return;
        }
        new OnHide(shown, [coll] { coll->setFreezeCallingForm(false); });
    };
    hooks.plotColumn = [main, coll](QWidget*, std::int32_t resType, std::int32_t start, std::int32_t finish,
                                    std::int32_t nColumns, int nResultsShow, int nResultsHide,
                                    const QString& interval) {
        views::ChartViews* charts = main ? views::ChartViews::of(main) : nullptr;
        if (charts == nullptr) {
            coll->setFreezeCallingForm(false);
            return;
        }
        // The whole collection's count is passed as the series count, with a single result type in
        // the list.
        std::int32_t series = coll->Count();
        const results::ChartData data =
            coll->PlotData({resType}, start, finish, series, nColumns, nResultsShow, nResultsHide,
                           results::plot::Dates, 0, 0, false, interval);
        QWidget* chart = charts->showChart(data);
        // A chart that is not visible would never send Hide, so the flag is released now rather
        // than left set.
        if (chart == nullptr || !chart->isVisible()) {
            coll->setFreezeCallingForm(false);
            return;
        }
        // The chart window clears the flag itself when it closes; a window hidden otherwise
        // must not leave the table waiting.
        new OnHide(chart, [coll] { coll->setFreezeCallingForm(false); });
    };
    // The caller is held by QPointer because a list opened with WA_DeleteOnClose may be deleted
    // before the summary window hides; release then does nothing.
    hooks.showSummary = [main](QWidget* caller, int FileNumber, results::SummaryKind SummaryType,
                               std::int32_t, std::int32_t) {
        views::ChartViews* charts = main ? views::ChartViews::of(main) : nullptr;
        QWidget* shown = charts != nullptr ? charts->showPeriodSummary(FileNumber, SummaryType) : nullptr;
        QPointer<QWidget> list(caller);
        auto release = [list] {
            if (list) {
                list->setEnabled(true);
                list->raise();
            }
        };
        if (shown == nullptr)
            release();
        else
            new OnHide(shown, release);
    };
}

// Owned by the main window through its QObject parent. At most one result set is attached at a
// time, and its progress and error signals drive the status bar, the wait cursor and the window's
// enabled state.
class ResultsCommands : public QObject
{
public:
    ResultsCommands(MainWindow& window, state::Session& session)
        : QObject(&window), m_window(window), m_session(session), m_coll(*session.LoadedResults)
    {
        // The views singleton watches the collection this object works on.
        views::ResultsViews::instance().watch(m_coll);
        // The views singleton is reset both on application quit and in the destructor, whichever
        // comes first.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [] { views::ResultsViews::instance().reset(); });
    }
    ~ResultsCommands() override
    {
        // Detaching first ensures no signal from a set reaches this object while it is being
        // destroyed.
        detach();
        views::ResultsViews::instance().reset();
    }

    void import();
    //! The export target chosen in a save dialog (a CD-ROM drive refused); empty when cancelled.
    QString askExportPath(const QString& extension, int filterString);
    void exportCsv();
    void exportDrr();
    //! An export written to fullPath: its folder is the results folder from now on (a folder that
    //! took no file is never offered next), and the user is told.
    void exported(const QString& fullPath);
    void importCsv(bool oldStyle);
    void view();
    void viewSummary();
    void remove();
    void displaySettings();

private:
    // Shows the export list modally and returns the slot it chose, or 0 when none.
    int SelectResultsToExport();
    // Shows the remove list modally and returns how many sets are left afterwards.
    int ShowRemoveResultsList();
    bool ReleaseLoadedResults(const QString& FullPath);
    void RemoveFirstResults();
    bool refuseSixth(); //!< the message for a sixth set; true when refused
    //! The controlled-drainage results beside the results file just loaded into slot 1.
    void loadCdResults(const QString& fullPath);
    void clearProgress();

    //! A new set for the chosen file, attached to the progress; the results folder follows the file.
    results::Results& addSet(const QString& fullPath);
    void attach(results::Results& set);
    void detach();
    void startProgress(const QString& text, bool bNumber);
    void stopProgress();
    void fileError(const QString& text, int type);
    void busy(bool on);

    // The main window the commands report to.
    MainWindow& m_window;
    state::Session& m_session;
    results::ResultsColl& m_coll;
    // The set whose signals are connected now, or null after detach.
    QPointer<results::Results> m_resultsObject;
    // The connections made by attach, all dropped by detach.
    QList<QMetaObject::Connection> m_connections;
    // Whether this object has pushed the wait cursor, so each push gets exactly one pop.
    bool m_busy = false;
};

// --- The current result set's events -------------------------------------------------------

results::Results& ResultsCommands::addSet(const QString& fullPath)
{
    results::Results& set = m_coll.makeRoomAndAdd(m_session.bTableOnLoading);
    // Attached as soon as it exists, so that the load or import that follows reports through the
    // status bar.
    attach(set);
    set.setFileName(QFileInfo(fullPath).fileName());
    // The results folder follows the chosen file, so the next dialog opens there.
    m_session.strResultsPath = folderOf(fullPath);
    set.setFilePath(fullPath);
    return set;
}

void ResultsCommands::attach(results::Results& set)
{
    // Drops the previous set's connections first; otherwise a second attach would double every
    // signal.
    detach();
    m_resultsObject = &set;
    m_connections << connect(&set, &results::Results::StartProgressBar, this,
                             [this](const QString& t, bool n) { startProgress(t, n); });
    // Percentages go straight to the window, with no handling here.
    m_connections << connect(&set, &results::Results::PercentDone, &m_window, &MainWindow::showPercent);
    m_connections << connect(&set, &results::Results::StopProgressBar, this, [this] { stopProgress(); });
    m_connections << connect(&set, &results::Results::RaiseFileError, this,
                             [this](const QString& t, int e) { fileError(t, e); });
}

void ResultsCommands::detach()
{
    // Safe to call repeatedly, since with no connections left it only clears the pointer.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_resultsObject = nullptr;
}

void ResultsCommands::busy(bool on)
{
    // Qt's override cursor is a stack, so m_busy keeps pushes and pops paired: busy(true) twice
    // pushes once, and one busy(false) pops it.
    if (on && !m_busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!on && m_busy)
        QApplication::restoreOverrideCursor();
    m_busy = on;
}

void ResultsCommands::startProgress(const QString& text, bool bNumber)
{
    busy(true);
    // The window stays disabled for the long operation until stopProgress or the calling command
    // enables it.
    m_window.setEnabled(false);
    m_window.statusPanel(1)->setText(text);
    // With bNumber, panel 2 shows "0%" and the bar appears only when the status bar is visible;
    // without it, panel 3 shows a fixed numbered text.
    if (bNumber) {
        m_window.statusPanel(2)->setText(QStringLiteral("0%"));
        m_window.showProgressBar(m_window.statusBar()->isVisible());
    } else {
        m_window.statusPanel(3)->setText(localise::numberedString(2640));
    }
    m_window.startPercent();
    // Lets the new texts paint before the long work holds up the event loop.
    QCoreApplication::processEvents();
}

void ResultsCommands::clearProgress()
{
    // Clears the three panels startProgress writes, hides the bar and pops the cursor, but leaves
    // the window disabled for the caller to enable.
    for (int p = 1; p <= 3; ++p)
        m_window.statusPanel(p)->clear();
    m_window.showProgressBar(false);
    busy(false);
}

void ResultsCommands::stopProgress()
{
    // Unlike clearProgress, this also enables the window again.
    clearProgress();
    m_window.setEnabled(true);
    QCoreApplication::processEvents();
}

//! The current set raised a file error: shown here, except a mode mismatch, which the load
//! command words itself from its outcome.
void ResultsCommands::fileError(const QString& text, int type)
{
    QCoreApplication::processEvents();
    // Every other error type is shown at once as a warning.
    if (type != results::kModeMismatch)
        dialogs().message(&m_window, text, state::kProgramTitle, Icon::Warning);
}

// --- Slots of the loaded sets --------------------------------------------------------------

void ResultsCommands::RemoveFirstResults()
{
    // Removes slot 1, the slot the load paths here also hand to LoadNotShow for the set just
    // added.
    m_coll.removeAndClose(1, m_session.bTableOnLoading);
}

bool ResultsCommands::ReleaseLoadedResults(const QString& FullPath)
{
    bool kept = false;
    // Only the first slot whose path matches ignoring case counts, for example "C:/A/Run.drr"
    // against "c:/a/run.DRR". Yes removes that set, while No returns true so the caller asks for
    // another file.
    for (int i = 1; i <= m_coll.Count(); ++i) {
        if (!m_coll.hasSlot(i) || FullPath.toLower() != m_coll.results(i).FilePath().toLower())
            continue;
        const QString text = localise::numberedString(2469) +
                             QStringLiteral(" Do you wish to remove these results from memory?");
        if (dialogs().askYesNo(&m_window, text, localise::numberedString(2449)))
            m_coll.removeAndClose(i, m_session.bTableOnLoading);
        else
            kept = true;
        break;
    }
    // Whatever the answer, an empty collection also disables the results commands.
    if (m_coll.Count() == 0)
        m_window.EnableResultsCommands(false);
    return kept;
}

bool ResultsCommands::refuseSixth()
{
    // Below the collection's limit nothing is shown and nothing is refused.
    if (m_coll.Count() < results::ResultsColl::kMaxSets)
        return false;
    dialogs().message(&m_window, localise::numberedString(2468), localise::numberedString(2449),
                      Icon::Warning);
    return true;
}

// --- Add/Import Results File ---------------------------------------------------------------

void ResultsCommands::loadCdResults(const QString& fullPath)
{
    // Slot 1's controlled-drainage table; when there is none, the set loads without them and no
    // message is shown.
    cd::CD_Results* table = m_session.ScenarioCDData->Results(1);
    if (table == nullptr)
        return;
    // The .crr file name is derived from the .drr path by cd::CD_Results::crrPathFor.
    table->setFileName(cd::CD_Results::crrPathFor(fullPath));
    const cd::CdFileOutcome read = table->Load_CD_Results();
    if (read) {
        // Only a successful read enables the command that views those results.
        m_window.item(QStringLiteral("mnuCDViewResults"))->setEnabled(true);
        return;
    }
    // The set stays loaded, without its controlled-drainage results.
    dialogs().message(&m_window,
                      QStringLiteral("Error loading Controlled Drainage results! Please check that .crr file "
                                     "exists\n") +
                          read.message,
                      state::kProgramTitle, Icon::Warning);
}

void ResultsCommands::import()
{
    // Checked before any dialog, so a full collection never gets as far as a file being chosen.
    if (refuseSixth())
        return;
    QString fullPath;
    // Asks again when the chosen file is kept in memory or fails CheckResultsFile; Cancel ends the
    // command with the window enabled.
    for (;;) {
        fullPath = dialogs().openFileName(
            &m_window, loadRequest(m_session.strResultsPath, QStringLiteral(".drr"), 2458));
        if (fullPath.isEmpty()) {
            m_window.setEnabled(true);
            return;
        }
        if (ReleaseLoadedResults(fullPath))
            continue;
        if (results::CheckResultsFile(fullPath, QStringLiteral(".drr")).isEmpty()) {
            dialogs().message(&m_window, localise::numberedString(2451), localise::numberedString(2450),
                              Icon::Warning);
            continue;
        }
        break;
    }
    results::Results& set = addSet(fullPath);
    // The load is told which parts are off in the session, so results from a run with other modes
    // come back as kModeMismatch.
    const results::ResultsFileOutcome loaded =
        set.LoadResultsFile({m_session.bIrrigationOff, m_session.bDrainageOff, m_session.bSalinityOff});
    // fileError has already shown this error, since only a mode mismatch is held back; the set is
    // removed and the progress cleared.
    if (loaded.ErrorType == results::kLoadFailed) {
        detach();
        RemoveFirstResults();
        clearProgress();
    } else if (loaded.ErrorType == results::kModeMismatch) {
        // The message is numbered string 298 followed by the set's three mode strings, then ").".
        // The Help answer opens topic 1002.
        const QString text = localise::numberedString(298) + set.IrrigationOnString() + QStringLiteral(", ") +
                             set.DrainageOnString() + QStringLiteral(", ") + set.SalinityOnString() +
                             QStringLiteral(").");
        if (dialogs().message(&m_window, text, state::kProgramTitle, Icon::Information,
                              platform::Buttons::OkHelp) == platform::Answer::Help)
            localise::showHelpTopic(&m_window, 1002);
        detach();
        RemoveFirstResults();
        clearProgress();
    } else {
        // On success, the controlled-drainage results are loaded first in that variant, the
        // commands are enabled, the table is built unshown only when bTableOnLoading is set, and
        // the summaries are computed.
        if (m_session.pbCDVersion)
            loadCdResults(fullPath);
        m_window.EnableResultsCommands(true);
        if (m_session.bTableOnLoading)
            views::ResultsViews::instance().LoadNotShow(m_session, set, 1);
        set.CalculateAllSummaryData();
    }
    // Runs after every outcome; a second detach after a failure does nothing.
    detach();
    m_window.setEnabled(true);
    m_window.statusPanel(1)->clear();
}

// --- Export ----------------------------------------------------------------------------------

int ResultsCommands::SelectResultsToExport()
{
    ResultsListWindow list(m_session, ResultsListWindow::Mode::Export, &m_window);
    // Reset first, so a list closed without a choice returns 0 and nothing is exported.
    m_session.intSelectedResults = 0;
    platform::showModal(list);
    return m_session.intSelectedResults;
}

int ResultsCommands::ShowRemoveResultsList()
{
    ResultsListWindow list(m_session, ResultsListWindow::Mode::Remove, &m_window);
    platform::showModal(list);
    return m_coll.Count();
}

QString ResultsCommands::askExportPath(const QString& extension, int filterString)
{
    platform::FileRequest request;
    request.caption = localise::numberedString(2455);
    request.directory = m_session.strResultsPath;
    request.fileName = m_session.strResultsPath + extension;
    request.filter = dialogFilter(localise::numberedString(filterString));
    // For example ".csv".mid(1) gives "csv".
    request.defaultSuffix = extension.mid(1); // a name typed without extension gets it
    // The two numbered strings are the messages for a target that saveFileNameOffCdRom refuses.
    return platform::saveFileNameOffCdRom(&m_window, request, localise::numberedString(2456),
                                          localise::numberedString(2457));
}

void ResultsCommands::exportCsv()
{
    const int n = SelectResultsToExport();
    // Any slot outside 1 to Count, including 0 for no choice, ends the command silently.
    if (n < 1 || n > m_coll.Count())
        return;
    const QString fullPath = askExportPath(QStringLiteral(".csv"), 2462);
    if (fullPath.isEmpty()) {
        m_window.setEnabled(true);
        return;
    }
    results::Results& set = m_coll.results(n);
    attach(set);
    // A failed export leaves no file of its own, and a file of that name as it was.
    if (set.ExportResultsCSV(QFileInfo(fullPath).fileName(), folderOf(fullPath)))
        exported(fullPath);
    detach();
    m_window.setEnabled(true);
}

void ResultsCommands::exportDrr()
{
    const int n = SelectResultsToExport();
    if (n < 1 || n > m_coll.Count())
        return;
    const QString fullPath = askExportPath(QStringLiteral(".drr"), 2458);
    if (fullPath.isEmpty())
        return;
    results::Results& set = m_coll.results(n);
    attach(set);
    // A failed save clears the progress and enables the window; a successful one moves the results
    // folder and tells the user.
    if (!set.SaveResultsFile(folderOf(fullPath), fullPath)) {
        clearProgress();
        m_window.setEnabled(true);
    } else {
        exported(fullPath);
    }
    detach();
}

void ResultsCommands::exported(const QString& fullPath)
{
    // Only a successful export moves the results folder here.
    m_session.strResultsPath = folderOf(fullPath);
    dialogs().message(&m_window, localise::numberedString(2466), localise::numberedString(2465),
                      Icon::Information);
}

void ResultsCommands::importCsv(bool oldStyle)
{
    // At the limit, the limit message is shown, then the remove list; the import goes on only if
    // removals brought the count below the limit.
    if (m_coll.Count() >= results::ResultsColl::kMaxSets) {
        refuseSixth();
        if (ShowRemoveResultsList() >= results::ResultsColl::kMaxSets)
            return;
    }
    QString fullPath;
    for (;;) {
        // The old style proposes ".bal" with the filter of string 2460; the new style proposes
        // ".csv" with that of 2462. Unlike import, a file is not checked here before loading.
        fullPath = dialogs().openFileName(
            &m_window,
            loadRequest(m_session.strResultsPath, oldStyle ? QStringLiteral(".bal") : QStringLiteral(".csv"),
                        oldStyle ? 2460 : 2462));
        if (fullPath.isEmpty())
            return;
        // A chosen file the user keeps loaded sends the dialog back.
        if (!ReleaseLoadedResults(fullPath))
            break;
    }
    results::Results& set = addSet(fullPath);
    const QString title = QFileInfo(fullPath).fileName();
    results::ResultsFileOutcome imported;
    // The new style always uses ImportResultsCSV. The old style picks by the last four characters,
    // compared in lower case, so "RUN.CSV" goes to ImportOldResultsCSV and anything else to
    // ImportOldResultsBAL.
    if (!oldStyle)
        imported = set.ImportResultsCSV(title, m_session.strResultsPath);
    else if (fullPath.right(4).toLower() == QStringLiteral(".csv"))
        imported = set.ImportOldResultsCSV(title, m_session.strResultsPath);
    else
        imported = set.ImportOldResultsBAL(title, m_session.strResultsPath);
    // Detached before the outcome is checked, so the messages below come from this method alone.
    detach();
    if (!imported) {
        // A file that could not be read leaves no empty set behind.
        clearProgress();
        m_window.setEnabled(true);
        RemoveFirstResults();
        // The importer's own message is preferred; numbered string 2475 is used only when that is
        // empty.
        dialogs().message(&m_window,
                          imported.message.isEmpty() ? localise::numberedString(2475) : imported.message,
                          state::kProgramTitle, Icon::Warning);
        return;
    }
    // Unlike import, the table is always built here, whatever bTableOnLoading says.
    views::ResultsViews::instance().LoadNotShow(m_session, set, 1);
    set.CalculateAllSummaryData();
    m_window.EnableResultsCommands(true);
    dialogs().message(&m_window, localise::numberedString(2459), localise::numberedString(2449),
                      Icon::Information);
}

// --- The results list in its other modes, and the display settings -------------------------

void ResultsCommands::view()
{
    // Modeless and deleted on close, so nothing here holds it, and this command does not enable
    // the main window again.
    m_window.setEnabled(false);
    auto* list = new ResultsListWindow(m_session, ResultsListWindow::Mode::View, &m_window);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
}

void ResultsCommands::viewSummary()
{
    m_window.setEnabled(false);
    auto* list = new ResultsListWindow(m_session, ResultsListWindow::Mode::Summaries, &m_window);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
}

void ResultsCommands::remove()
{
    // When the list leaves no sets, the results commands are disabled.
    if (ShowRemoveResultsList() == 0)
        m_window.EnableResultsCommands(false);
}

void ResultsCommands::displaySettings()
{
    // The settings window is modal, and the command returns only after it closes.
    views::DisplaySettingsWindow settings(m_session, &m_window);
    platform::showModal(settings);
}

} // namespace

void installResultsCommands(MainWindow& window, state::Session& session)
{
    // Parented to the window, so the lambdas' raw pointer stays valid for as long as the window
    // can send commands.
    auto* commands = new ResultsCommands(window, session);
    // The view hooks are installed once, with the same session collection the commands use.
    installViewHooks(window, session);
    // Each Results menu command name is routed to the matching member of this one object.
    window.setCommandHandler(QStringLiteral("mnuResultsImport"), [commands] { commands->import(); });
    window.setCommandHandler(QStringLiteral("mnuResultsExportcsv"), [commands] { commands->exportCsv(); });
    window.setCommandHandler(QStringLiteral("mnuResultsExportDRR"), [commands] { commands->exportDrr(); });
    window.setCommandHandler(QStringLiteral("mnuResultsImportNewCSV"),
                             [commands] { commands->importCsv(false); });
    window.setCommandHandler(QStringLiteral("mnuResultsImportOldCSV"),
                             [commands] { commands->importCsv(true); });
    window.setCommandHandler(QStringLiteral("mnuResultsView"), [commands] { commands->view(); });
    window.setCommandHandler(QStringLiteral("mnuResultsViewSummary"),
                             [commands] { commands->viewSummary(); });
    window.setCommandHandler(QStringLiteral("mnuResultsRemove"), [commands] { commands->remove(); });
    window.setCommandHandler(QStringLiteral("mnuResultsTableDisplaySettings"),
                             [commands] { commands->displaySettings(); });
}

} // namespace fluvo::shell
