// Fluvo: daily water and salt balance of a drained, irrigated field.
#include "session/Session.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/ToolbarIcons.h"

#include "platform/ui/Settings.h"

#include "platform/ui/GuardedApplication.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

// The writable documents location may name a folder that does not exist yet, so the check below
// puts the home folder in its place; the session then starts with documentsFolder naming an
// existing folder.
int main(int argc, char** argv)
{
    fluvo::platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(fluvo::state::kProgramTitle);
    QApplication::setWindowIcon(fluvo::shell::programIcon());

    fluvo::state::Session session;
    session.programFolder = QDir::cleanPath(QApplication::applicationDirPath());
    session.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    session.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(session.documentsFolder).exists())
        session.documentsFolder = QDir::homePath();
    session.commandLine = fluvo::shell::wholeCommandLine(QApplication::arguments());

    fluvo::platform::Settings store(fluvo::state::kProgramTitle);
    const auto database = fluvo::shell::programDatabase(session);
    // The database and the settings store live on main's stack, so the window started here can use
    // them for as long as the event loop below runs.
    const auto window = fluvo::shell::startFluvo(session, *database, store);
    if (!window)
        return 0; // ended from the database recovery: nothing is saved
    return app.exec();
}
