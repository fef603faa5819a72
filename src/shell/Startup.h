#pragma once
// Fluvo's start-up `ModMain.Main`: splash, command line, main window load with the scenario
// database check and its recovery, and the shown main window.

#include "scenariodb/ClimateImportSettings.h"
#include "scenariodb/DatabaseLocation.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace fluvo::platform {
class Settings;
}

namespace fluvo::state {
struct Session;
}

namespace fluvo::shell {

class MainWindow;

//! What start-up learns from opening the scenario database.
struct DatabaseCheck
{
    bool ok = false;     //!< opened, valid, climate import settings and InputFiles read
    int errorNumber = 0; //!< shown in the recovery question when not ok
    QString errorText;
    bool cdIncompatible = false; //!< InputFiles has 30 columns or fewer
    QString path;                //!< the file opened (its name found whatever its letter case)
    scenariodb::ClimateImportSettings importSettings; //!< the row of ClimateImportFormat
};

//! The scenario database as start-up uses it.
class StartupDatabase
{
public:
    virtual ~StartupDatabase() = default;
    //! Opens the database at path, reads the climate import settings and the column count of
    //! InputFiles, and closes it again.
    virtual DatabaseCheck check(const QString& path, bool cdVersion) = 0;
    //! The recovery chain `modErrors.DatabaseError`: nothing when the user ends the program;
    //! otherwise the path of a database to use, or an empty text to try the default database.
    virtual std::optional<QString> recover(QWidget* parent, const DatabaseCheck& failure) = 0;
};

//! The program's own database: the scenario database library with its recovery windows.
std::unique_ptr<StartupDatabase> programDatabase(const state::Session& session);
//! The Select Database command: the chosen database, or nothing when nothing changed.
std::optional<QString> selectDatabase(QWidget* parent, const state::Session& session);

//! Step 10 of the main window's load: tests the database until one passes (a path handed back by
//! the recovery is started on afresh) and settles the controlled-drainage variant. False when the
//! user ended the program. provided: the user's database as start-up copied it into the data
//! folder; when that copy failed, the recovery is told the copy's error number and reason.
bool openScenarioDatabase(MainWindow& window, StartupDatabase& database, scenariodb::UserDatabase provided = {});

//! The whole command line compared with the switches, exactly.
bool isCdCommandLine(const QString& commandLine);
bool isDebugCommandLine(const QString& commandLine);
//! The arguments after the program's name as one text.
QString wholeCommandLine(const QStringList& arguments);

//! `ModMain.Main` up to the shown main window; nothing when the program ends during start-up.
//! The window is shown unless show is false (tests).
std::unique_ptr<MainWindow> startFluvo(state::Session& session, StartupDatabase& database,
                                       platform::Settings& store, bool show = true);

} // namespace fluvo::shell
