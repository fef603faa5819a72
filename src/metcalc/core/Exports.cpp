/*
 * Builds the bytes of three exports of a run's day rows and saves them with an atomic whole-file
 * write. The exports are a comma-separated table, a climate file of length-prefixed tagged texts,
 * and a grid text. For the climate file, writeClimateFile first runs climateFileProblem and writes
 * nothing when it objects. Only after that check does climateFileBytes change each date to one
 * form and tag every field through appendTagged. All text ends up in Windows-1252.
 */
#include "Exports.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/DateSerial.h"
#include "platform/core/TextCodec.h"

#include <limits>

namespace fluvo::metcalc {

namespace {

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    // The callback counts as success only when the device takes every byte it is given.
    return platform::writeFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

void appendTagged(QByteArray& out, const QString& text)
{
    QByteArray bytes = platform::toWindows1252(text);
    // The length field is 16 bits wide, so longer text is cut to fit the count that precedes it:
    // 70000 bytes become 65535.
    if (bytes.size() > std::numeric_limits<quint16>::max())
        bytes.truncate(std::numeric_limits<quint16>::max());
    const auto length = static_cast<quint16>(bytes.size());
    // The type tag 8 as a little-endian 16-bit value.
    out.append(char(8)).append(char(0));
    // Low byte first. A length of 300 (0x012C) is written as 0x2C, then 0x01.
    out.append(static_cast<char>(length & 0xFF)).append(static_cast<char>(length >> 8));
    out.append(bytes);
}

//! The day of a row's date text; nothing for a text that is not a whole day (a time of day after
//! the date included).
std::optional<int> dayOf(const QString& dateText)
{
    // Surrounding blanks are trimmed so they do not make an otherwise whole day fail to parse.
    return platform::parseDate(dateText.trimmed().toStdString());
}

//! The date as every climate file holds it, whichever program wrote it: "dd/mmm/yyyy".
QString climateDate(int day)
{
    return QString::fromStdString(platform::formatDdMmmYyyy(day));
}

} // namespace

QByteArray textExportBytes(const DayRows& rows)
{
    // The first heading line names the columns and the second gives their units. Every line ends
    // in CR LF.
    QString out = QStringLiteral("Date,Tmax,Tmin,RH,Sun,Solar,Wind,ETo,Rain\r\n");
    out += QStringLiteral(",\u00b0C,\u00b0C,%,h/d,MJ/m\u00b2/d,km/d,mm/d,mm/d\r\n");
    for (const QStringList& row : rows)
        out += row.mid(0, 9).join(QLatin1Char(',')) + QStringLiteral("\r\n");
    // The degree and squared signs both exist in Windows-1252.
    return platform::toWindows1252(out);
}

bool writeTextExport(const QString& path, const DayRows& rows, QString* error)
{
    return writeWhole(path, textExportBytes(rows), error);
}

QString climateFileProblem(const DayRows& rows)
{
    // An empty table is refused, so the header dates are never empty in a written file.
    if (rows.isEmpty())
        return QStringLiteral("There are no days to export.");
    std::optional<int> previous;
    for (const QStringList& row : rows) {
        const auto day = dayOf(row.value(0));
        if (!day)
            return QStringLiteral("A climate file holds whole days, one a row; %1 is not a whole day.")
                .arg(row.value(0));
        // Each day must be exactly one after the previous one. After day 10 only 11 passes; a
        // repeated 10, a 9 or a 12 all stop the check.
        if (previous && *day != *previous + 1)
            return QStringLiteral("A climate file needs one row for every day; the data jump from %1 to %2.")
                .arg(QString::fromStdString(platform::formatDdMmYyyy(*previous)), row.value(0));
        previous = day;
    }
    return {};
}

QByteArray climateFileBytes(const DayRows& rows, const QString& stationName)
{
    // Dates in the one format both programs write (rows that are no whole day keep their text;
    // the writer refuses them before).
    auto date = [](const QStringList& row) {
        const auto day = dayOf(row.value(0));
        return day ? climateDate(*day) : row.value(0);
    };
    QByteArray out;
    appendTagged(out, QStringLiteral("VorlindeClimateFile"));
    // An empty table gives empty date texts here, but writeClimateFile refuses such a table before
    // these bytes are built.
    appendTagged(out, rows.isEmpty() ? QString() : date(rows.first()));
    appendTagged(out, rows.isEmpty() ? QString() : date(rows.last()));
    appendTagged(out, stationName);
    for (const QStringList& row : rows)
        appendTagged(out, date(row));
    // Columns 7 and 8 are ETo and rainfall. All ETo texts come first, then all rainfall texts. A
    // short row contributes an empty text.
    for (int column : {7, 8}) {
        for (const QStringList& row : rows)
            appendTagged(out, row.value(column));
    }
    return out;
}

bool writeClimateFile(const QString& path, const DayRows& rows, const QString& stationName, QString* error)
{
    // Validation happens before any file is opened, so a refused table leaves the target path
    // untouched.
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
