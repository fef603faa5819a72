/*
 * Finds the database and its neighbouring files on disk whatever the letter case of their names,
 * makes the user's copy and the restored copies, and runs the read-only start-up checks. Every
 * copy goes through copyFile, which writes under a ".part" name and then renames, so an existing
 * destination is never replaced. After a copy, copyClimateFilesNamedBy reads the new database's
 * InputFiles rows and brings along the climate files that those rows name by a relative path.
 * resolveStoredPath turns each stored climate path into a full path, using the folder of the
 * database that holds it.
 */
#include "scenariodb/DatabaseLocation.h"

#include "scenariodb/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fluvo::scenariodb {

QString findFileIgnoringCase(const QString& path)
{
    const QFileInfo info(path);
    // A path that exists as given is returned without a search.
    if (path.isEmpty() || info.exists())
        return path;
    const QDir dir = info.dir();
    if (!dir.exists())
        return path;
    // Only files are matched, hidden and system ones included, so a folder of the wanted name is
    // never returned; the first entry that matches without regard to case wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return path;
}

QString fileInFolder(const QString& folder, const QString& name)
{
    QString joined = folder;
    // An empty folder yields the bare name, relative to the working directory. A folder that
    // already ends in either separator gets no second one.
    if (!joined.isEmpty() && !joined.endsWith(QLatin1Char('/')) && !joined.endsWith(QLatin1Char('\\')))
        joined += QLatin1Char('/');
    return findFileIgnoringCase(joined + name);
}

QString defaultDatabasePath(const QString& programFolder)
{
    return fileInFolder(programFolder, DatabaseFileName);
}

QString databasePathFromPreference(const QString& preference, const QString& programFolder)
{
    const QString path = preference.isEmpty() ? programFolder : preference;
    if (path.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        return findFileIgnoringCase(path);
    // The name is looked up without regard to case, so an existing fluvo.mdb in that folder comes
    // back under its own spelling.
    return fileInFolder(path, QStringLiteral("Fluvo.mdb"));
}

namespace {

//! Copies a file through a temporary name, so that a failed copy leaves no half file behind, and
//! makes the copy writable (the source may be installed read-only).
bool copyFile(const QString& source, const QString& destination, QString* error)
{
    const QString part = destination + QStringLiteral(".part");
    // A leftover part file from an earlier failed copy is removed first, because QFile::copy does
    // not overwrite an existing file.
    QFile::remove(part);
    QFile file(source);
    if (!file.copy(part)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::WriteOwner);
    // QFile::rename does not replace an existing file either, so a destination that appeared in
    // the meantime is kept and the call fails.
    if (!QFile::rename(part, destination)) {
        QFile::remove(part);
        if (error)
            *error = QStringLiteral("'%1' could not be written.").arg(destination);
        return false;
    }
    return true;
}

//! The climate files that the saved scenarios of the database at path name by a relative path,
//! copied from fromFolder to the database's folder where they are not there yet.
void copyClimateFilesNamedBy(const QString& path, const QString& fromFolder)
{
    const QString toFolder = QFileInfo(path).absolutePath();
    // When both folders are the same, every named file is already in place.
    if (QDir(fromFolder).absolutePath() == QDir(toFolder).absolutePath())
        return;
    QStringList relative;
    {
        // The read-only connection lives only inside this block, so it is closed before any file
        // is copied.
        Database db(path, Database::Mode::ReadOnly);
        Recordset rows(db, QStringLiteral("InputFiles"));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const QString climate = rows.text(QStringLiteral("Climate"));
            // resolveStoredPath returns an absolute path unchanged, so only a relative one differs
            // from its resolved form and is collected.
            if (!climate.isEmpty() && resolveStoredPath(path, climate) != climate)
                relative << climate;
        }
    }
    for (const QString& climate : relative) {
        // Resolving against a database path in fromFolder takes the relative path from fromFolder
        // itself. Failures of these copies are not reported.
        const QString source = resolveStoredPath(fileInFolder(fromFolder, DatabaseFileName), climate);
        const QString destination = resolveStoredPath(path, climate);
        if (QFileInfo(source).isFile() && !QFileInfo::exists(destination)) {
            QDir().mkpath(QFileInfo(destination).absolutePath());
            copyFile(source, destination, nullptr);
        }
    }
}

} // namespace

RestoreResult restoreDefaultDatabase(const QString& programFolder, const QString& destinationFolder)
{
    RestoreResult result;
    const QString source = fileInFolder(programFolder, PristineFileName);
    if (!QFileInfo(source).isFile()) {
        result.status = RestoreResult::Status::PristineMissing;
        result.error = QStringLiteral("'%1' does not exist.").arg(source);
        return result;
    }
    const QString folder = destinationFolder.isEmpty() ? programFolder : destinationFolder;
    // The result of mkpath is not checked here; a folder that could not be made shows up as
    // CopyFailed.
    QDir().mkpath(folder);
    QString destination = fileInFolder(folder, DatabaseFileName);
    // Example: with fluvo.mdb and fluvo0.mdb present, n = 0 finds fluvo0.mdb taken, and n = 1
    // gives fluvo1.mdb.
    for (int n = 0; QFileInfo::exists(destination); ++n)
        destination = fileInFolder(folder, QStringLiteral("fluvo%1.mdb").arg(n));
    result.path = destination;
    if (!copyFile(source, destination, &result.error)) {
        result.status = RestoreResult::Status::CopyFailed;
        return result;
    }
    copyClimateFilesNamedBy(destination, programFolder);
    return result;
}

UserDatabase provideUserDatabase(const QString& programFolder, const QString& dataFolder)
{
    UserDatabase result;
    result.path = fileInFolder(dataFolder, DatabaseFileName);
    // An existing user database is returned with created false and no error. It is not opened or
    // checked here.
    if (QFileInfo::exists(result.path))
        return result;
    const QString shipped = fileInFolder(programFolder, DatabaseFileName);
    if (!QFileInfo(shipped).isFile()) {
        result.error = QStringLiteral("'%1' does not exist.").arg(shipped);
        result.errorNumber = kErrorFileNotFound;
        return result;
    }
    // The lambda fills result through the reference and returns a copy of it, so each failure path
    // ends in a single return.
    const auto failed = [&](int number, const QString& why) {
        result.errorNumber = number;
        result.error = QStringLiteral("The database '%1' could not be copied into the folder '%2': %3")
                           .arg(QDir::toNativeSeparators(shipped), QDir::toNativeSeparators(dataFolder), why);
        return result;
    };
    if (!QDir().mkpath(dataFolder))
        return failed(kErrorPathNotFound, QStringLiteral("the folder could not be made."));
    QString why;
    if (!copyFile(shipped, result.path, &why)) {
        // After a failed copy, a folder that cannot be written takes precedence over the copy's
        // own error text.
        if (!QFileInfo(dataFolder).isWritable())
            return failed(kErrorPermissionDenied, QStringLiteral("the folder cannot be written."));
        return failed(kErrorFileAccess, why);
    }
    copyClimateFilesNamedBy(result.path, programFolder);
    result.created = true;
    return result;
}

bool isShippedDatabase(const QString& path, const QString& programFolder)
{
    const QFileInfo given(path);
    const QFileInfo shipped(QDir(programFolder).filePath(DatabaseFileName));
    // Folders are compared as absolute paths with letter case; file names are compared without it.
    // Neither file has to exist.
    return given.absolutePath() == shipped.absolutePath() &&
           given.fileName().compare(shipped.fileName(), Qt::CaseInsensitive) == 0;
}

QString resolveStoredPath(const QString& databasePath, const QString& storedPath)
{
    if (storedPath.isEmpty())
        return storedPath;
    QString path = storedPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A second character of ':' marks a drive path such as "D:clim.txt", which is taken as
    // absolute on every platform; such a path comes back unchanged, backslashes included. Example:
    // "clim\a.txt" with the database at /data/fluvo.mdb gives /data/clim/a.txt, found without
    // regard to case.
    if (QFileInfo(path).isAbsolute() || (path.size() > 1 && path.at(1) == QLatin1Char(':')))
        return storedPath;
    return fileInFolder(QFileInfo(databasePath).absolutePath(), path);
}

StartupDatabase openAtStartup(const QString& path, bool cdVersion)
{
    StartupDatabase result;
    // Start-up only reads: a database on a write-protected medium still opens.
    Database db(path, Database::Mode::ReadOnly);
    const CheckResult check = checkDatabase(db, false);
    // The layout is copied before the check is judged, so a failed result still carries it.
    result.layout = check.layout;
    if (!check.ok()) {
        result.errorNumber = errorNumber(check.failure);
        result.errorText = check.detail;
        return result;
    }
    QString error;
    const auto settings = readClimateImportSettings(db, &error);
    if (!settings) {
        result.errorNumber = 3265;
        result.errorText = error;
        return result;
    }
    result.importSettings = *settings;
    // Reached only after every check has passed; on any failure the flag stays false.
    result.cdVersionRefused = cdVersion && !result.layout.hasSlot4();
    result.ok = true;
    return result;
}

} // namespace fluvo::scenariodb
