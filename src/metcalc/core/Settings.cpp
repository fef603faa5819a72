#include "Settings.h"

#include "NumberText.h"

#include "platform/core/AtomicFile.h"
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
        if (atEnd()) {
            m_short = true;
            return 0.0;
        }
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
    FreeNumbers numbers(QString::fromLatin1(text));
    const int separator = static_cast<int>(numbers.next());
    const double minutes = numbers.next();
    const int columns = static_cast<int>(numbers.next());
    if (numbers.ranShort())
        return failure(QStringLiteral("The format file is incomplete."));
    FormatDescription read = format;
    if (separator == 0)
        read.FieldSeparator = QLatin1Char(' ');
    else if (separator == 1)
        read.FieldSeparator = QLatin1Char(',');
    else if (separator == 2)
        read.FieldSeparator = QLatin1Char('\t');
    read.TimeStepHours = static_cast<float>(minutes / 60.0);
    read.ColumnCount = static_cast<std::int16_t>(columns);
    for (size_t i = 0; i < kParamCount && !numbers.atEnd(); ++i) {
        read.ParamPresent[i] = static_cast<std::int16_t>(numbers.next());
        read.ParamUnit[i] = static_cast<std::int16_t>(numbers.next());
        read.ParamColumn[i] = static_cast<std::int16_t>(numbers.next());
    }
    if (!numbers.atEnd())
        read.OneFilePerDay = static_cast<std::int16_t>(numbers.next());
    if (read.ColumnCount < 1 || read.ColumnCount > 40)
        return failure(
            QStringLiteral("The format file gives %1 columns; a data line has 1 to 40.").arg(columns));
    for (size_t i = 0; i < kParamCount; ++i) {
        if (read.ParamPresent[i] != 0 &&
            (read.ParamColumn[i] < 1 || (i > 0 && read.ParamColumn[i] > read.ColumnCount)))
            return failure(
                QStringLiteral("The format file places parameter %1 in column %2, outside the %3 columns.")
                    .arg(i)
                    .arg(read.ParamColumn[i])
                    .arg(read.ColumnCount));
    }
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
    const QString all = platform::fromWindows1252(text);
    qsizetype lineEnd = all.indexOf(QLatin1Char('\n'));
    QString name = lineEnd < 0 ? all : all.left(lineEnd);
    if (name.endsWith(QLatin1Char('\r')))
        name.chop(1);
    FreeNumbers numbers(lineEnd < 0 ? QString() : all.mid(lineEnd + 1));
    StationParameters read = station;
    read.name = name;
    read.latitude = static_cast<float>(numbers.next());
    read.altitude = static_cast<float>(numbers.next());
    read.anemometerHeight = static_cast<float>(numbers.next());
    read.synopticHour = static_cast<std::int16_t>(std::nearbyint(numbers.next()));
    read.method = static_cast<std::int16_t>(std::nearbyint(numbers.next()));
    if (numbers.ranShort())
        return failure(QStringLiteral("The station file is incomplete: it needs the name and five numbers."));
    read.angstromA = 0.25f;
    read.angstromB = 0.5f;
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
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

} // namespace fluvo::metcalc
