#pragma once
// Texts in files are single-byte Windows-1252 (the ANSI code page of the files' origin).

#include <QByteArray>
#include <QString>

namespace fluvo::platform {

//! Encodes to Windows-1252; characters it cannot hold become '?'.
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);

} // namespace fluvo::platform
