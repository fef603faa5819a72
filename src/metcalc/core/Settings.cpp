/*
 * Reads and writes the station and format settings files. Both readers tokenise their numbers with
 * FreeNumbers, which splits on commas and whitespace, parses each token with leadingNumber and
 * raises a lasting flag when asked for more numbers than exist. Each reader fills a copy of the
 * caller's struct and assigns it back only after every check passes, so a failed read leaves the
 * caller's values as they were. The writers build CR LF text and save it through an atomic
 * whole-file write. findFileNoCase looks a settings file up in a folder regardless of letter case.
 */
#include "Settings.h"

#include "FieldText.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/CheckedNumber.h"
#include "platform/core/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <charconv>
#include <cmath>

namespace fluvo::metcalc {

namespace {

//! The numbers of a settings text in order, separated by line ends, blanks or commas.
class FreeNumbers
{
public:
    explicit FreeNumbers(const QString& text)
    {
        QString token;
        for (const QChar c : text) {
            // Any whitespace or comma ends a token. Runs of separators give no empty tokens, so
            // "1,,2" is two numbers.
            if (c == QLatin1Char(',') || c.isSpace()) {
                if (!token.isEmpty())
                    m_tokens << token;
                token.clear();
            } else {
                token += c;
            }
        }
        if (!token.isEmpty())
            m_tokens << token;
    }
    bool atEnd() const { return m_next >= m_tokens.size(); }
    double next()
    {
        // Reading past the end returns 0 and sets a flag that stays set, so a caller can read
        // several values and check once afterwards.
        if (atEnd()) {
            m_short = true;
            return 0.0;
        }
        // A token is read up to where its number ends: "12abc" gives 12, and a token with no
        // number gives 0.
        return leadingNumber(m_tokens[m_next++]);
    }
    bool ranShort() const { return m_short; }

private:
    QStringList m_tokens;
    qsizetype m_next = 0;
    bool m_short = false;
};

ReadOutcome failure(const QString& message)
{
    return {false, message};
}

//! Shortest plain decimal that reads back as the same 32-bit value; a whole number is written in
//! full (40180, never 4.018e+04).
QString plainNumber(float value)
{
    char buffer[64];
    // The fixed format with no precision writes the shortest digits that read back as the same
    // float, for example 0.1f as "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    return platform::writeFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

} // namespace

ReadOutcome ReadFormatText(const QByteArray& text, FormatDescription& format)
{
    using platform::wholeIn;
    // Latin-1 maps each byte to one character, so no byte is lost before the numbers are parsed.
    FreeNumbers numbers(QString::fromLatin1(text));
    const double separator = numbers.next();
    const double minutes = numbers.next();
    const double columns = numbers.next();
    // All three header numbers are required; a file with fewer is refused before anything else is
    // checked.
    if (numbers.ranShort())
        return failure(QStringLiteral("The format file is incomplete."));
    FormatDescription read = format;
    // A code other than 0, 1 or 2 keeps the separator the caller had.
    if (separator == 0)
        read.FieldSeparator = QLatin1Char(' ');
    else if (separator == 1)
        read.FieldSeparator = QLatin1Char(',');
    else if (separator == 2)
        read.FieldSeparator = QLatin1Char('\t');
    if (!platform::finiteIn(minutes, 1.0, 1440.0))
        return failure(QStringLiteral("The format file gives a time step of %1 minutes; a step is 1 to 1440.")
                           .arg(minutes));
    // The step is stored in hours: 30 minutes become 0.5.
    read.TimeStepHours = static_cast<float>(minutes / 60.0);
    const auto columnCount = wholeIn<std::int16_t>(columns, 1, kMaxColumns);
    if (!columnCount)
        return failure(QStringLiteral("The format file gives %1 columns; a data line has 1 to %2.")
                           .arg(columns)
                           .arg(kMaxColumns));
    read.ColumnCount = *columnCount;
    // Parameter lines are read only while numbers remain. Parameters the file does not reach keep
    // their earlier values, while a line cut short reads its missing numbers as 0.
    for (size_t i = 0; i < kParamCount && !numbers.atEnd(); ++i) {
        const auto present = wholeIn<std::int16_t>(numbers.next(), 0, 1);
        const auto unit = wholeIn<std::int16_t>(numbers.next(), 0, kMaxUnit);
        const auto column = wholeIn<std::int16_t>(numbers.next(), 0, kMaxColumns);
        if (!present || !unit || !column)
            return failure(QStringLiteral("The format file's line of parameter %1 is not three whole numbers "
                                          "in range.")
                               .arg(i));
        read.ParamPresent[i] = *present;
        read.ParamUnit[i] = *unit;
        read.ParamColumn[i] = *column;
    }
    // The one-file-per-day flag is optional; when absent, the earlier value stays.
    if (!numbers.atEnd()) {
        const auto perDay = wholeIn<std::int16_t>(numbers.next(), 0, 1);
        if (!perDay)
            return failure(QStringLiteral("The format file's last line is not 0 or 1."));
        read.OneFilePerDay = *perDay;
    }
    for (size_t i = 0; i < kParamCount; ++i) {
        // A present parameter needs a column of at least 1. Every parameter except the date must
        // also fit within ColumnCount: with 5 columns, Tmax placed in column 7 is refused.
        if (read.ParamPresent[i] != 0 &&
            (read.ParamColumn[i] < 1 || (i > 0 && read.ParamColumn[i] > read.ColumnCount)))
            return failure(
                QStringLiteral("The format file places parameter %1 in column %2, outside the %3 columns.")
                    .arg(i)
                    .arg(read.ParamColumn[i])
                    .arg(read.ColumnCount));
    }
    // The caller's format is replaced only here, after every check has passed.
    format = read;
    return {true, {}};
}

ReadOutcome ReadFormatFile(const QString& path, FormatDescription& format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("Unable to read %1").arg(path));
    return ReadFormatText(file.readAll(), format);
}

// The separator code and step in minutes are passed in because format holds only the separator
// character and the step in hours.
QByteArray formatFileText(const FormatDescription& format, int separatorCode, int timeStepMinutes)
{
    QString out;
    out += QString::number(separatorCode) + QStringLiteral("\r\n");
    out += QString::number(timeStepMinutes) + QStringLiteral("\r\n");
    out += QString::number(format.ColumnCount) + QStringLiteral("\r\n");
    for (size_t i = 0; i < kParamCount; ++i)
        out += QStringLiteral("%1 %2 %3\r\n")
                   .arg(format.ParamPresent[i])
                   .arg(format.ParamUnit[i])
                   .arg(format.ParamColumn[i]);
    out += QString::number(format.OneFilePerDay) + QStringLiteral("\r\n");
    return out.toLatin1();
}

bool writeFormatFile(const QString& path, const FormatDescription& format, int separatorCode,
                     int timeStepMinutes, QString* error)
{
    return writeWhole(path, formatFileText(format, separatorCode, timeStepMinutes), error);
}

ReadOutcome ReadStationText(const QByteArray& text, StationParameters& station)
{
    // Windows-1252 matches the encoding stationFileText uses for the name, so a name survives
    // being saved and read again.
    const QString all = platform::fromWindows1252(text);
    qsizetype lineEnd = all.indexOf(QLatin1Char('\n'));
    // The first line is the name. Text without a line feed is all name and leaves no numbers,
    // which the ranShort check below refuses.
    QString name = lineEnd < 0 ? all : all.left(lineEnd);
    if (name.endsWith(QLatin1Char('\r')))
        name.chop(1);
    FreeNumbers numbers(lineEnd < 0 ? QString() : all.mid(lineEnd + 1));
    StationParameters read = station;
    read.name = name;
    const double latitude = numbers.next();
    const double altitude = numbers.next();
    const double anemometer = numbers.next();
    // The synoptic hour is rounded and must lie from 0 to 24; the method is rounded with
    // roundedIn's default bounds.
    const auto synopticHour = platform::roundedIn<std::int16_t>(numbers.next(), 0, 24);
    const auto method = platform::roundedIn<std::int16_t>(numbers.next());
    // The five numbers after the name are required.
    if (numbers.ranShort())
        return failure(QStringLiteral("The station file is incomplete: it needs the name and five numbers."));
    if (!platform::finiteIn(latitude, -90.0, 90.0) || !platform::finiteIn(altitude, -1000.0, 10000.0) ||
        !platform::finiteIn(anemometer, 0.0, 100.0) || !synopticHour || !method)
        return failure(QStringLiteral("The station file holds a latitude, altitude, anemometer height, "
                                      "synoptic hour or method out of range."));
    read.latitude = static_cast<float>(latitude);
    read.altitude = static_cast<float>(altitude);
    read.anemometerHeight = static_cast<float>(anemometer);
    read.synopticHour = *synopticHour;
    read.method = *method;
    // When the file ends before the constants, they are reset to these values rather than keeping
    // the caller's.
    read.angstromA = 0.25f;
    read.angstromB = 0.5f;
    // Any remaining number starts a pair. If only one number is left, the second read sets the
    // short flag and the check below refuses the file.
    if (!numbers.atEnd()) {
        read.angstromA = static_cast<float>(numbers.next());
        read.angstromB = static_cast<float>(numbers.next());
    }
    read.HargreavesA = 0.0023f;
    read.HargreavesB = 0.0f;
    if (!numbers.atEnd()) {
        read.HargreavesA = static_cast<float>(numbers.next());
        read.HargreavesB = static_cast<float>(numbers.next());
    }
    if (numbers.ranShort())
        return failure(QStringLiteral("The station file ends inside a pair of constants."));
    // The four constants are checked only for being finite, not for a range.
    for (float constant : {read.angstromA, read.angstromB, read.HargreavesA, read.HargreavesB})
        if (!std::isfinite(constant))
            return failure(QStringLiteral("The station file holds a constant that is not a number."));
    station = read;
    return {true, {}};
}

ReadOutcome ReadStationFile(const QString& path, StationParameters& station)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("Unable to read %1").arg(path));
    return ReadStationText(file.readAll(), station);
}

QByteArray stationFileText(const StationParameters& s)
{
    // The name is encoded in Windows-1252; the numbers that follow are ASCII, so a Latin-1
    // conversion keeps them intact.
    QByteArray out = platform::toWindows1252(s.name) + "\r\n";
    const QString rest = plainNumber(s.latitude) + QStringLiteral("\r\n") + plainNumber(s.altitude) +
                         QStringLiteral("\r\n") + plainNumber(s.anemometerHeight) + QStringLiteral("\r\n") +
                         QString::number(s.synopticHour) + QStringLiteral("\r\n") +
                         QString::number(s.method) + QStringLiteral("\r\n") + plainNumber(s.angstromA) +
                         QStringLiteral("\r\n") + plainNumber(s.angstromB) + QStringLiteral("\r\n") +
                         plainNumber(s.HargreavesA) + QStringLiteral("\r\n") + plainNumber(s.HargreavesB) +
                         QStringLiteral("\r\n");
    return out + rest.toLatin1();
}

bool writeStationFile(const QString& path, const StationParameters& station, QString* error)
{
    return writeWhole(path, stationFileText(station), error);
}

QString findFileNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // Only files are listed, and the first entry whose name matches without regard to case is
    // returned.
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

} // namespace fluvo::metcalc
