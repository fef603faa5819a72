#pragma once
// Every Lintergrav data file (spacing ".spa", single pipe ".pip", collector ".col", or ".csv") is
// one block of text, lines ended by a carriage return alone, written whole. A module window that
// closes writes its tables to a fresh temporary file, its autosave file, and reads the newest one
// back when it opens again while the program runs.

#include <QByteArray>
#include <QString>

namespace lintergrav::core {

//! Module identifiers of the three windows' autosave files.
inline const QString kSpacingModule = QStringLiteral("HoogGD");
inline const QString kSinglePipeModule = QStringLiteral("SinglePipe");
inline const QString kCollectorModule = QStringLiteral("CollectorPipe");

//! Full names of the newest autosave file of each window; empty at program start.
struct AutosaveFiles
{
    QString spacing;
    QString singlePipe;
    QString collector;
};

struct WriteOutcome
{
    bool ok = false;
    QString path;    //!< the file written
    QString message; //!< the message to show when ok is false
};

//! Writes text to path; an empty path writes a new temporary file and records it as the autosave
//! file of the module identifier (any other identifier records nothing). The old file stays
//! untouched when the write fails.
WriteOutcome writeDataFile(AutosaveFiles& autosave, const QString& path, const QString& moduleIdentifier,
                           const QString& text);

//! Reads a data file item by item: items end at a comma or a line end (a carriage return, with or
//! without a line feed after it); blanks around an item are ignored.
class ItemReader
{
public:
    explicit ItemReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    //! Skips the rest of the current line; false at the end of the file.
    bool skipLine();
    //! The next item; false when the file has ended.
    bool item(QString* text);
    //! The next item as a number; false at the end of the file or when it is not a number.
    bool number(double* value);

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

} // namespace lintergrav::core
