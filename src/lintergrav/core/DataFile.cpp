/*
 * Writes a module's data-file text as Windows-1252 bytes in one atomic step. When no path is
 * given, it first creates a fresh temporary file and records it as that module's autosave file.
 * ItemReader walks the same bytes in reverse: comma- or line-end-separated items, decoded and
 * trimmed, with numbers parsed from them.
 */
#include "DataFile.h"

#include "Format.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/TextCodec.h"

#include <QDir>
#include <QTemporaryFile>

namespace lintergrav::core {

namespace {

//! A new, existing, empty file in the temporary folder, whose name is not reused while the
//! program runs (the file stays on disk).
QString newTemporaryFile()
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/0XXXXXX.tmp"));
    // Without this, the file would be deleted when the QTemporaryFile goes out of scope; its name
    // is all the caller needs.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

} // namespace

WriteOutcome writeDataFile(AutosaveFiles& autosave, const QString& path, const QString& moduleIdentifier,
                           const QString& text)
{
    const QString saveError =
        QStringLiteral("There was an error saving the file. ") +
        QStringLiteral("Please check that the file is not being used by another application");
    WriteOutcome outcome;
    outcome.path = path;
    if (outcome.path.isEmpty()) {
        outcome.path = newTemporaryFile();
        if (outcome.path.isEmpty()) {
            outcome.message = saveError;
            return outcome;
        }
        // The autosave entry is set before writing, so it names the new file even when the write
        // below fails.
        if (moduleIdentifier == kSpacingModule)
            autosave.spacing = outcome.path;
        else if (moduleIdentifier == kSinglePipeModule)
            autosave.singlePipe = outcome.path;
        else if (moduleIdentifier == kCollectorModule)
            autosave.collector = outcome.path;
    }
    const QByteArray bytes = fluvo::platform::toWindows1252(text);
    outcome.ok = fluvo::platform::writeFileAtomically(
        outcome.path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); });
    if (!outcome.ok)
        outcome.message = saveError;
    return outcome;
}

bool ItemReader::skipLine()
{
    if (atEnd())
        return false;
    while (m_pos < m_bytes.size() && m_bytes[m_pos] != '\r' && m_bytes[m_pos] != '\n')
        ++m_pos;
    // A carriage return is taken first and then an optional line feed, so both line-end forms are
    // consumed whole.
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\r')
        ++m_pos;
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
        ++m_pos;
    // True even when the line ran to the end of the file.
    return true;
}

bool ItemReader::item(QString* text)
{
    if (atEnd())
        return false;
    const qsizetype start = m_pos;
    while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && m_bytes[m_pos] != '\r' &&
           m_bytes[m_pos] != '\n')
        ++m_pos;
    *text = fluvo::platform::fromWindows1252(m_bytes.mid(start, m_pos - start)).trimmed();
    if (m_pos < m_bytes.size()) {
        if (m_bytes[m_pos] == ',') {
            // Only the comma itself is consumed. After a trailing comma at the end of the file,
            // the next item call returns false.
            ++m_pos;
        } else {
            if (m_bytes[m_pos] == '\r')
                ++m_pos;
            if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
                ++m_pos;
        }
    }
    return true;
}

bool ItemReader::number(double* value)
{
    QString text;
    if (!item(&text))
        return false;
    bool ok = false;
    *value = toNumber(text, &ok);
    return ok;
}

} // namespace lintergrav::core
