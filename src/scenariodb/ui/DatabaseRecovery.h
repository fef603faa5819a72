#pragma once
// What the program does when it cannot use its scenario database (modErrors), and the Select
// Database command. Every question and file dialog goes through platform::dialogs().
//
// DatabaseError, in turn: locate another database file (which must pass the validity test),
// restore the default database from its pristine copy, retry with the default path, or quit.
// It never ends the program itself: Outcome::Quit tells the caller to.

#include "scenariodb/DatabaseLocation.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace fluvo::scenariodb {

//! A numbered string in the interface language. english is the text of that string, which the
//! default provider returns; the shell passes its string table (number plus language offset).
using TextProvider = std::function<QString(int number, const QString& english)>;

class DatabaseRecovery
{
public:
    enum class Outcome
    {
        UsePath, //!< the function returned 1: path holds the database to use, or "" for the default
        Quit,    //!< the user chose to end the program (or the pristine copy is missing)
    };

    DatabaseRecovery(QString programFolder, bool cdVersion = false, TextProvider texts = {},
                     QWidget* parent = nullptr);

    //! The user's data folder: the locate dialog starts there and a restored database is written
    //! there. Without one, the program folder serves.
    void setDataFolder(const QString& folder) { m_dataFolder = folder; }

    //! The dialog chain for a database that cannot be used; errorNumber, and below it the
    //! reason when one is given, are shown in the first question. The path
    //! "MakeFunctionEqualOne" returns at once without a dialog.
    Outcome DatabaseError(QString& path, int errorNumber, const QString& reason = {});
    //! The open-file loop: on UsePath, path is a valid database file, a restored copy or "".
    Outcome LocateDatabase(QString& path);
    //! The validity test with its messages: path is emptied when the file is refused. After a
    //! failed table test the column count of InputFiles is still read, so a file without that
    //! table shows the refusal twice, and in the controlled-drainage variant an InputFiles of 30
    //! columns or fewer adds that variant's own message.
    void CheckDatabase(QString& path);
    //! Copies the pristine database to a fresh file and puts its path into path. A failed copy is
    //! reported and leaves path unchanged (returns UsePath with restored false).
    Outcome RestoreDefaultDatabase(QString& path, bool* restored = nullptr);

private:
    QString text(int number, const char* english) const;
    //! The questions after a cancelled locate dialog or a refused restore: retry or quit.
    Outcome retryOrQuit();
    Outcome restoreOrRetry(QString& path);

    //! Where the user's databases live.
    QString dataFolder() const { return m_dataFolder.isEmpty() ? m_programFolder : m_dataFolder; }

    QString m_programFolder;
    QString m_dataFolder;
    bool m_cdVersion;
    TextProvider m_texts;
    QWidget* m_parent;
};

//! The Select Database command: the chosen database file, or nothing when the command changed
//! nothing. It refuses while the scenario holds inputs, refuses a CD-ROM drive, and tests the
//! chosen file for validity before handing it back.
std::optional<QString> selectDatabase(QWidget* parent, const QString& currentPath, bool scenarioHasInput,
                                      bool cdVersion = false, const TextProvider& texts = {});

//! The start-up steps of the main window that use the database, repeated through the recovery
//! chain until they succeed or the user quits. strDatabasePath is updated on the way.
struct StartupOutcome
{
    bool quit = false;
    StartupDatabase database;
};
StartupOutcome openDatabaseAtStartup(QString& strDatabasePath, const QString& programFolder,
                                     bool cdVersion = false, const TextProvider& texts = {},
                                     QWidget* parent = nullptr);

//! True when path lies on a CD-ROM (an ISO 9660 or UDF file system), where nothing is written.
bool isCdRomDrive(const QString& path);

} // namespace fluvo::scenariodb
