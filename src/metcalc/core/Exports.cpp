#include "Exports.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/DateSerial.h"
#include "platform/core/TextCodec.h"

#include <limits>

namespace fluvo::metcalc {

namespace {

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    return platform::writeFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

void appendTagged(QByteArray& out, const QString& text)
{
    QByteArray bytes = platform::toWindows1252(text);
    if (bytes.size() > std::numeric_limits<quint16>::max())
        bytes.truncate(std::numeric_limits<quint16>::max());
    const auto length = static_cast<quint16>(bytes.size());
    out.append(char(8)).append(char(0));
    out.append(static_cast<char>(length & 0xFF)).append(static_cast<char>(length >> 8));
    out.append(bytes);
}

//! The day of a date text, ignoring a time of day after it.
std::optional<int> dayOf(const QString& dateText)
{
    return platform::parseDate(dateText.section(QLatin1Char(' '), 0, 0).toStdString());
}

} // namespace

QByteArray textExportBytes(const DayRows& rows)
{
    QString out = QStringLiteral("Date,Tmax,Tmin,RH,Sun,Solar,Wind,ETo,Rain\r\n");
    out += QStringLiteral(",\u00b0C,\u00b0C,%,h/d,MJ/m\u00b2/d,km/d,mm/d,mm/d\r\n");
    for (const QStringList& row : rows)
        out += row.mid(0, 9).join(QLatin1Char(',')) + QStringLiteral("\r\n");
    return platform::toWindows1252(out);
}

bool writeTextExport(const QString& path, const DayRows& rows, QString* error)
{
    return writeWhole(path, textExportBytes(rows), error);
}

QString climateFileProblem(const DayRows& rows)
{
    if (rows.isEmpty())
        return QStringLiteral("There are no days to export.");
    std::optional<int> previous;
    for (const QStringList& row : rows) {
        const auto day = dayOf(row.value(0));
        if (!day)
            return QStringLiteral("The date %1 cannot be written to a climate file.").arg(row.value(0));
        if (previous && *day != *previous + 1)
            return QStringLiteral("A climate file needs one row for every day; the data jump from %1 to %2.")
                .arg(QString::fromStdString(platform::formatDdMmYyyy(*previous)), row.value(0));
        previous = day;
    }
    return {};
}

QByteArray climateFileBytes(const DayRows& rows, const QString& stationName)
{
    QByteArray out;
    appendTagged(out, QStringLiteral("VorlindeClimateFile"));
    appendTagged(out, rows.isEmpty() ? QString() : rows.first().value(0));
    appendTagged(out, rows.isEmpty() ? QString() : rows.last().value(0));
    appendTagged(out, stationName);
    for (int column : {0, 7, 8}) {
        for (const QStringList& row : rows)
            appendTagged(out, row.value(column));
    }
    return out;
}

bool writeClimateFile(const QString& path, const DayRows& rows, const QString& stationName, QString* error)
{
    const QString problem = climateFileProblem(rows);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    return writeWhole(path, climateFileBytes(rows, stationName), error);
}

QByteArray gridTextBytes(const DayRows& allGridRows)
{
    QString out;
    for (const QStringList& row : allGridRows)
        out += row.mid(0, 9).join(QString()) + QStringLiteral("\r\n");
    return platform::toWindows1252(out);
}

} // namespace fluvo::metcalc
