#include "scenariodb/DatabaseLocation.h"

#include "scenariodb/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fluvo::scenariodb {

QString findFileIgnoringCase(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists())
        return path;
    const QDir dir = info.dir();
    if (!dir.exists())
        return path;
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
    return fileInFolder(path, QStringLiteral("Fluvo.mdb"));
}

RestoreResult restoreDefaultDatabase(const QString& programFolder)
{
    RestoreResult result;
    const QString source = fileInFolder(programFolder, PristineFileName);
    if (!QFileInfo(source).isFile()) {
        result.status = RestoreResult::Status::PristineMissing;
        result.error = QStringLiteral("'%1' does not exist.").arg(source);
        return result;
    }
    QString destination = fileInFolder(programFolder, DatabaseFileName);
    for (int n = 0; QFileInfo::exists(destination); ++n)
        destination = fileInFolder(programFolder, QStringLiteral("fluvo%1.mdb").arg(n));
    result.path = destination;
    QFile file(source);
    if (!file.copy(destination)) {
        result.status = RestoreResult::Status::CopyFailed;
        result.error = file.errorString();
        return result;
    }
    // The pristine copy may be installed read-only; the restored database must take writes.
    QFile::setPermissions(destination, QFile::permissions(destination) | QFileDevice::WriteOwner);
    return result;
}

QString resolveStoredPath(const QString& databasePath, const QString& storedPath)
{
    if (storedPath.isEmpty())
        return storedPath;
    QString path = storedPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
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
    result.cdVersionRefused = cdVersion && !result.layout.hasSlot4();
    result.ok = true;
    return result;
}

} // namespace fluvo::scenariodb
