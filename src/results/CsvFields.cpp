/*
 * Writes and reads the comma-separated text of results files. CsvLineWriter collects one line:
 * each field call puts a comma before every field except the first, and finish hands back the line
 * with CR LF and starts a new one. CsvReader walks a byte buffer with one position shared by
 * readField and readLine, so calls to the two can be mixed from front to back. splitLines and
 * splitCsvLine apply the same splitting to text already in memory. A quote has no escape form, so
 * reading takes a quoted field up to the next quote and writing removes quotes from texts.
 */
#include "results/CsvFields.h"

#include "platform/core/TextCodec.h"
#include "results/NumberText.h"

namespace fluvo::results {

void CsvLineWriter::separator()
{
    if (!m_first)
        m_line.append(',');
    m_first = false;
}

void CsvLineWriter::text(const QString& value)
{
    separator();
    // A quote inside a text would end the field early when it is read back.
    QString clean = value;
    clean.remove(QLatin1Char('"'));
    m_line.append('"');
    m_line.append(platform::toWindows1252(clean));
    m_line.append('"');
}

void CsvLineWriter::number(float value)
{
    separator();
    m_line.append(singleText(value).toLatin1());
}

QByteArray CsvLineWriter::finish()
{
    // Moving the buffer out and clearing it leaves the writer ready for a fresh line.
    QByteArray out = std::move(m_line);
    out.append("\r\n");
    m_line.clear();
    m_first = true;
    return out;
}

bool CsvReader::atEnd() const
{
    for (qsizetype i = m_pos; i < m_bytes.size(); ++i) {
        const char c = m_bytes[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

void CsvReader::skipLineEnd()
{
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\r')
        ++m_pos;
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
        ++m_pos;
}

QString CsvReader::readField()
{
    const qsizetype n = m_bytes.size();
    while (m_pos < n && (m_bytes[m_pos] == ' ' || m_bytes[m_pos] == '\t' || m_bytes[m_pos] == '\r' ||
                         m_bytes[m_pos] == '\n'))
        ++m_pos;
    QByteArray field;
    if (m_pos < n && m_bytes[m_pos] == '"') {
        ++m_pos;
        // Everything up to the next quote belongs to the field, line breaks included; without a
        // closing quote the field runs to the end of the data.
        while (m_pos < n && m_bytes[m_pos] != '"')
            field.append(m_bytes[m_pos++]);
        if (m_pos < n)
            ++m_pos; // closing quote
        // Anything between the closing quote and the next comma or line end is dropped: "a,b" x,3
        // reads as a,b and leaves the position at 3.
        while (m_pos < n && m_bytes[m_pos] != ',' && m_bytes[m_pos] != '\r' && m_bytes[m_pos] != '\n')
            ++m_pos;
    } else {
        while (m_pos < n && m_bytes[m_pos] != ',' && m_bytes[m_pos] != '\r' && m_bytes[m_pos] != '\n')
            field.append(m_bytes[m_pos++]);
        field = field.trimmed();
    }
    // A field with no comma after it ends its line, so its CR LF, LF or lone CR is consumed here
    // and the next call starts on the next line.
    if (m_pos < n && m_bytes[m_pos] == ',')
        ++m_pos;
    else
        skipLineEnd();
    return platform::fromWindows1252(field);
}

QString CsvReader::readLine()
{
    const qsizetype n = m_bytes.size();
    const qsizetype start = m_pos;
    while (m_pos < n && m_bytes[m_pos] != '\r' && m_bytes[m_pos] != '\n')
        ++m_pos;
    const QByteArray line = m_bytes.mid(start, m_pos - start);
    skipLineEnd();
    return platform::fromWindows1252(line);
}

QStringList splitCsvLine(const QString& line)
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    // A blank line has no fields, while a trailing comma gives an empty last field: "a," splits
    // into "a" and "".
    if (line.trimmed().isEmpty())
        return fields;
    while (true) {
        while (i < n && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
            ++i;
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            ++i;
            while (i < n && line[i] != QLatin1Char('"'))
                field.append(line[i++]);
            if (i < n)
                ++i;
            while (i < n && line[i] != QLatin1Char(','))
                ++i;
        } else {
            while (i < n && line[i] != QLatin1Char(','))
                field.append(line[i++]);
            field = field.trimmed();
        }
        fields.append(field);
        if (i >= n)
            break;
        ++i; // the comma
    }
    return fields;
}

QStringList splitLines(const QByteArray& bytes)
{
    // A line end inside a quoted text (a name with a line break) belongs to the text.
    const QString text = platform::fromWindows1252(bytes);
    QStringList lines;
    QString line;
    bool quoted = false;
    for (const QChar c : text) {
        // Each quote toggles the state, so a text with an odd number of quotes keeps every later
        // line end inside one line.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char('\n') && !quoted) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            lines << line;
            line.clear();
        } else {
            line += c;
        }
    }
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    // Empty lines in the middle are kept; only an empty remainder after the last line end is
    // dropped.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace fluvo::results
