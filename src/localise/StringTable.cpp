/*
 * Holds numbered strings in a hash keyed by number, read from tab-separated UTF-8 text. Also keeps
 * the global language offset that findNumberedString and numberedString add before lookup. The
 * program's table is loaded once from a resource on first use and can be extended by merging.
 * LoadResString reads it without the offset.
 */
#include "localise/StringTable.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <limits>

namespace fluvo::localise {
namespace {

// Written only by setLanguageOffset and read by every offset lookup, so it must be set before
// windows are localised.
int g_languageOffset = 0;

// "\t" and "\n" become a tab and a line break. Any other escaped character is kept as itself, so
// "\\" gives one backslash. A text without a backslash is returned unchanged.
QString unescaped(QStringView text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and is kept as is.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else
            out += next;
    }
    return out;
}

//! Adds the offset without overflowing: a sum outside int has no string.
std::optional<int> offsetNumber(int number, int offset)
{
    // For example, number 2147483000 at offset 1000 overflows int, so findNumberedString finds
    // nothing.
    const long long sum = static_cast<long long>(number) + offset;
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(sum);
}

} // namespace

static StringTable& programTable()
{
    // A function-local static, so the resource is read on the first call only. If the resource
    // cannot be opened, the table is empty and every lookup finds nothing.
    static StringTable table = [] {
        QFile file(QStringLiteral(":/fluvo/localise/strings.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return StringTable{};
        return StringTable::fromTsv(file);
    }();
    return table;
}

const StringTable& StringTable::builtIn()
{
    return programTable();
}

void StringTable::mergeIntoProgramTable(const StringTable& other)
{
    programTable().merge(other);
}

StringTable StringTable::fromTsv(QIODevice& device)
{
    return fromTsv(device.readAll());
}

StringTable StringTable::fromTsv(const QByteArray& utf8)
{
    StringTable table;
    const QString all = QString::fromUtf8(utf8);
    for (QStringView line : QStringView(all).split(QLatin1Char('\n'))) {
        // Files with CRLF line ends lose the CR here, so it never ends up inside a text.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // The number needs at least one character before the first tab. Later tabs stay part of
        // the text.
        if (tab <= 0)
            continue;
        bool ok = false;
        // A heading whose first field is not a number fails here and is skipped. For duplicate
        // numbers, insert lets the later line win.
        const int number = line.left(tab).toInt(&ok);
        if (!ok)
            continue;
        table.m_texts.insert(number, unescaped(line.mid(tab + 1)));
    }
    return table;
}

std::optional<QString> StringTable::find(int number) const
{
    const auto it = m_texts.constFind(number);
    if (it == m_texts.constEnd())
        return std::nullopt;
    return *it;
}

QList<int> StringTable::numbers() const
{
    QList<int> list = m_texts.keys();
    // QHash keeps no order, so the keys are sorted ascending.
    std::sort(list.begin(), list.end());
    return list;
}

void StringTable::merge(const StringTable& other)
{
    // An entry of other replaces any existing entry with the same number.
    for (auto it = other.m_texts.constBegin(); it != other.m_texts.constEnd(); ++it)
        m_texts.insert(it.key(), it.value());
}

int languageOffset()
{
    return g_languageOffset;
}

void setLanguageOffset(int intLanguage)
{
    g_languageOffset = intLanguage;
}

QString LoadResString(int number)
{
    return StringTable::builtIn().find(number).value_or(QString());
}

std::optional<QString> findNumberedString(int number)
{
    // For example, number 306 at offset 1000 looks up entry 1306.
    const std::optional<int> entry = offsetNumber(number, g_languageOffset);
    if (!entry)
        return std::nullopt;
    return StringTable::builtIn().find(*entry);
}

QString numberedString(int number)
{
    // A missing string and a stored empty string both give an empty text here.
    return findNumberedString(number).value_or(QString());
}

} // namespace fluvo::localise
