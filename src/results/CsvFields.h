#pragma once
// Comma-separated text in the platform's write form: fields separated by commas, texts in
// double quotes (a line break inside a text stays inside its quotes), numbers unquoted with a
// decimal point, lines ended by CR LF. Reading takes fields ended by commas or line ends, drops
// the quotes of a quoted field and skips blanks before a field.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fluvo::results {

//! Builds one line of fields.
class CsvLineWriter
{
public:
    void text(const QString& value);
    void number(float value);
    //! The line with its CR LF, in Windows-1252.
    QByteArray finish();

private:
    void separator();
    QByteArray m_line;
    bool m_first = true;
};

//! Reads fields and whole lines from a file's bytes, front to back.
class CsvReader
{
public:
    explicit CsvReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    //! The next field; blank lines before it are skipped. Empty at the end of the data.
    QString readField();
    //! The rest of the current line (without its line end); the line end is consumed.
    QString readLine();
    //! True when only blanks and line ends are left.
    bool atEnd() const;
    qsizetype pos() const { return m_pos; }
    qsizetype size() const { return m_bytes.size(); }

private:
    void skipLineEnd();
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

//! The fields of one line (without its line end).
QStringList splitCsvLine(const QString& line);
//! The lines of a text, CR LF or LF ended; a last line without line end counts too. A line end
//! inside a quoted text is part of that text.
QStringList splitLines(const QByteArray& bytes);

} // namespace fluvo::results
