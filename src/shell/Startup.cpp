#include "shell/Startup.h"

#include "session/Session.h"
#include "shell/AboutWindow.h"
#include "shell/MainWindow.h"
#include "shell/commands/Commands.h"

#include "platform/ui/Dialogs.h"
#include "scenariodb/DatabaseLocation.h"

#include <QAction>
#include <QApplication>
#include <QDir>

namespace fluvo::shell {
namespace {

// A user who keeps answering "try again" on a database that never opens is let go after this
// many rounds instead of being asked for ever.
constexpr int kMaxDatabaseAttempts = 25;

//! The default database: the user's own, copied from the shipped one when there is none yet
//! (with the copy's error when that failed).
scenariodb::UserDatabase defaultDatabase(const state::Session& s)
{
    if (s.dataFolder.isEmpty()) {
        scenariodb::UserDatabase program;
        program.path = s.defaultDatabasePath();
        return program;
    }
    return scenariodb::provideUserDatabase(s.programFolder, s.dataFolder);
}

} // namespace

QString wholeCommandLine(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

bool isCdCommandLine(const QString& commandLine)
{
    return commandLine == QLatin1String("_CD");
}

bool isDebugCommandLine(const QString& commandLine)
{
    return commandLine == QLatin1String("_DEBUG");
}

bool openScenarioDatabase(MainWindow& window, StartupDatabase& database, scenariodb::UserDatabase provided)
{
    state::Session& s = window.session();
    for (int attempt = 0; attempt < kMaxDatabaseAttempts; ++attempt) {
        DatabaseCheck result = database.check(s.strDatabasePath, s.pbCDVersion);
        if (result.ok) {
            if (!result.path.isEmpty())
                s.strDatabasePath = result.path;
            s.ClimateImportSettings = result.importSettings;
            if (s.pbCDVersion && result.cdIncompatible) {
                platform::dialogs().message(
                    &window,
                    QStringLiteral(
                        "Currently selected database is not compatible with the Controlled Drainage "
                        "version of Fluvo. Program reset to conventional Fluvo version for stability!"),
                    state::kProgramTitle, platform::Icon::Warning);
                s.pbCDVersion = false;
            } else if (s.pbCDVersion && (s.bDrainageOff || s.bSalinityOff || s.bIrrigationOff)) {
                platform::dialogs().message(
                    &window,
                    QStringLiteral(
                        "Fluvo is currently configured to operate without Drainage and/or Salinity "
                        "and/or Irrigation and therefore the Controlled Drainage version is not "
                        "appropriate. Program reset to conventional Fluvo version for stability!"),
                    state::kProgramTitle, platform::Icon::Warning);
                s.pbCDVersion = false;
            } else if (s.pbCDVersion) {
                window.SetUpCDversion(true);
            }
            return true;
        }
        // The user's database that could not be copied into the data folder is not there
        // because of that copy: the user learns the copy's error, not of a missing file.
        if (!provided.error.isEmpty() && s.strDatabasePath == provided.path) {
            result.errorNumber = provided.errorNumber;
            result.errorText = provided.error;
        }
        const std::optional<QString> path = database.recover(&window, result);
        if (!path)
            return false;
        // A database handed back is checked from its opening on, never against the old one.
        if (path->isEmpty()) {
            provided = defaultDatabase(s);
            s.strDatabasePath = provided.path;
        } else {
            s.strDatabasePath = *path;
        }
    }
    return false;
}

std::unique_ptr<MainWindow> startFluvo(state::Session& session, StartupDatabase& database,
                                       platform::Settings& store, bool show)
{
    // 1. There is no help file to point at: every Help command says so (Help.h).
    // 2. The splash, painted at once because start-up keeps the event loop busy.
    std::unique_ptr<SplashWindow> splash;
    if (show) {
        splash = std::make_unique<SplashWindow>();
        splash->show();
        splash->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // 3, 4. The controlled-drainage variant
    const bool cd = isCdCommandLine(session.commandLine);
    if (cd)
        platform::dialogs().message(
            splash.get(),
            QStringLiteral("This is the controlled drainage version of Fluvo (Development "
                           "Version)"),
            state::kProgramTitle);
    session.pbCDVersion = cd;

    // 5. The main window loads.
    auto window = std::make_unique<MainWindow>(session);
    window->setPreferencesStore(&store);
    window->loadWindow(store);
    // The shipped database is a template that a rebuild may replace: the user works on a copy.
    scenariodb::UserDatabase provided;
    if (!session.dataFolder.isEmpty() &&
        scenariodb::isShippedDatabase(session.strDatabasePath, session.programFolder)) {
        provided = defaultDatabase(session);
        session.strDatabasePath = provided.path;
    }
    // Results kept beside the program would go with its folder (a rebuild, an update): unless the
    // user chose a folder, they are offered in the user's documents.
    if (!session.documentsFolder.isEmpty() && QDir(session.strResultsPath) == QDir(session.programFolder))
        session.strResultsPath = QDir(session.documentsFolder).absolutePath() + QLatin1Char('/');
    installCommands(*window, session);
    if (!openScenarioDatabase(*window, database, provided))
        return nullptr;

    // 6. The diagnostic commands
    session.debugCommands = isDebugCommandLine(session.commandLine);
    window->item(QStringLiteral("mnuCDVersion"))->setVisible(session.debugCommands);
    window->item(QStringLiteral("Debug"))->setVisible(session.debugCommands);

    // 7, 8. Splash closed, main window shown.
    if (splash)
        splash->close();
    if (show)
        window->show();
    return window;
}

} // namespace fluvo::shell
