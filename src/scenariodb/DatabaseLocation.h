#pragma once
// Where the scenario database lives, restoring it from its pristine copy, and the start-up steps
// that use it.
//
//   program folder/fluvo.mdb      the shipped database (found whatever the letter case of its
//                                 name); a template that the build may rewrite at any time
//   program folder/fluvo_2.mdb    the pristine copy, never written
//   data folder/fluvo.mdb         the user's own database, copied from the shipped one at the
//                                 first start together with the climate files its scenarios name
//   data folder/fluvoN.mdb        fresh restored copies when fluvo.mdb exists (N = 0, 1, ...)
//
// Without a data folder (tests of the older behaviour) the program folder serves as one.

#include "scenariodb/ClimateImportSettings.h"
#include "scenariodb/Schema.h"

#include <QString>

namespace fluvo::scenariodb {

inline const QString DatabaseFileName = QStringLiteral("fluvo.mdb");
inline const QString PristineFileName = QStringLiteral("fluvo_2.mdb");

//! The existing file whose path equals path without regard to the letter case of its file name;
//! path itself when there is none (or when it exists as given).
QString findFileIgnoringCase(const QString& path);

//! folder + "/" + name (no doubled separator), found ignoring case.
QString fileInFolder(const QString& folder, const QString& name);

//! The default database path: fluvo.mdb in the program folder.
QString defaultDatabasePath(const QString& programFolder);
//! The preference "DatabasePath" as the program uses it: empty means the program folder; a
//! path not ending in ".mdb" is a folder, to which "Fluvo.mdb" is added.
QString databasePathFromPreference(const QString& preference, const QString& programFolder);

struct RestoreResult
{
    enum class Status
    {
        Restored,
        PristineMissing, //!< fluvo_2.mdb is not there: the program cannot go on
        CopyFailed,      //!< the copy could not be written (reported as a failure)
    };
    Status status = Status::Restored;
    QString path;  //!< the restored copy (Restored), or the destination tried (CopyFailed)
    QString error; //!< why the copy failed
};

//! Copies the pristine database of the program folder to the first free name of fluvo.mdb,
//! fluvo0.mdb, fluvo1.mdb, ... in the destination folder (the program folder when empty), with the
//! climate files that its scenarios name beside it. Existing files are never changed.
RestoreResult restoreDefaultDatabase(const QString& programFolder, const QString& destinationFolder = {});

//! The error numbers of a failed copy into the data folder, as the recovery question shows them
//! (the numbering of file errors that users of the original program know).
inline constexpr int kErrorPermissionDenied = 70; //!< the folder does not take new files
inline constexpr int kErrorFileAccess = 75;       //!< the copy could not be written
inline constexpr int kErrorPathNotFound = 76;     //!< the folder could not be made
inline constexpr int kErrorFileNotFound = 3024;   //!< the shipped database is not there

//! The user's database in dataFolder. At the first start (no fluvo.mdb there yet) the shipped
//! database of the program folder is copied there, with the climate files that its saved
//! scenarios name by a relative path. error tells why no copy could be made, naming the folder,
//! and errorNumber is the number of that error; the path is then still where the database
//! belongs, and opening it fails.
struct UserDatabase
{
    QString path;
    bool created = false;
    QString error;
    int errorNumber = 0;
};
UserDatabase provideUserDatabase(const QString& programFolder, const QString& dataFolder);

//! Whether a database path names the shipped database of the program folder (which a rebuild may
//! replace, so that nobody's work is kept in it).
bool isShippedDatabase(const QString& path, const QString& programFolder);

//! A path kept in the database (the climate file of a saved scenario) as a full path: a
//! relative path is taken from the database's folder, so that the shipped scenario works
//! wherever the program is.
QString resolveStoredPath(const QString& databasePath, const QString& storedPath);

//! What the main window's start-up learns from the database.
struct StartupDatabase
{
    bool ok = false;
    int errorNumber = 0; //!< the number shown in the recovery question when not ok
    QString errorText;
    DatabaseLayout layout;
    ClimateImportSettings importSettings;
    //! The controlled-drainage variant must fall back to the conventional one.
    bool cdVersionRefused = false;
};

//! The start-up steps that use the database: open and test the file, read the climate import
//! settings and the column count of InputFiles. cdVersion asks whether the controlled-drainage
//! variant can run on it (cdVersionRefused otherwise; that is no failure).
StartupDatabase openAtStartup(const QString& path, bool cdVersion = false);

} // namespace fluvo::scenariodb
