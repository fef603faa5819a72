/*
 * Sorts the file system that holds a path by the type name QStorageInfo reports, compared in lower
 * case; a name not listed here counts as a fixed disk.
 */
#include "platform/core/DriveType.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace fluvo::platform::ModTools {

int DriveType(const QString& path)
{
    if (path.trimmed().isEmpty())
        return DriveNoRoot;
    // A file about to be written does not exist yet: its folder, or the nearest one that exists.
    QFileInfo info(QDir::cleanPath(path));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // When the parent equals the entry itself, the climb has reached the root without finding
        // anything that exists.
        if (parent == info.absoluteFilePath())
            return DriveNoRoot;
        info = QFileInfo(parent);
    }
    const QStorageInfo storage(info.absoluteFilePath());
    if (!storage.isValid())
        return DriveUnknown;
    const QByteArray type = storage.fileSystemType().toLower();
    if (type == "iso9660" || type == "udf" || type == "cd9660")
        return DriveCdRom;
    if (type == "nfs" || type == "nfs4" || type == "cifs" || type == "smbfs" || type == "smb3" ||
        type.startsWith("fuse.sshfs"))
        return DriveRemote;
    if (type == "tmpfs" || type == "ramfs")
        return DriveRamDisk;
    if (type == "vfat" || type == "exfat" || type == "msdos")
        return DriveRemovable;
    return DriveFixed;
}

} // namespace fluvo::platform::ModTools
