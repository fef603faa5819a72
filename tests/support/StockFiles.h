#pragma once
// The program's shipped database and climate file as the build makes them, copied into a test's
// own folder so that the test may change them.

#include <QDir>
#include <QFile>
#include <QString>

namespace fluvo::test {

//! Copies fluvo.mdb and Maricopa.cld of the build (FLUVO_BIN_DIR) into folder, the database
//! writable; false when a copy fails.
inline bool copyStockFiles(const QString& folder)
{
    const QDir bin(QStringLiteral(FLUVO_BIN_DIR));
    for (const char* file : {"fluvo.mdb", "Maricopa.cld"})
        if (!QFile::copy(bin.filePath(QLatin1String(file)), QDir(folder).filePath(QLatin1String(file))))
            return false;
    return QFile::setPermissions(QDir(folder).filePath(QStringLiteral("fluvo.mdb")),
                                 QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace fluvo::test
