#include "model/io/ClimateFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/DateSerial.h"
#include "platform/core/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <limits>

namespace fluvo::model::io {

namespace {

constexpr int kTextTag = 8;
//! The smallest tagged value: tag and length of an empty text.
constexpr qint64 kMinValueBytes = 4;

const QString kNotClimateFileText = QStringLiteral(
    "This is not a Fluvo compatible climate file. Please select a different file or use the Import Utility");
const QString kClimateNotFoundText =
    QStringLiteral("The climate file specified in the input data cannot be located. Please use the Climate "
                   "Data input screen to locate this file or select a different one");
const QString kExportErrorText =
    QStringLiteral("File Export Error. File could not be exported as Fluvo Climate File");

ClimateFileOutcome failure(int number, const QString& text, const QString& detail)
{
    ClimateFileOutcome outcome;
    outcome.ok = false;
    outcome.messageNumber = number;
    outcome.message = text;
    outcome.detail = detail;
    return outcome;
}

ClimateFileOutcome success()
{
    ClimateFileOutcome outcome;
    outcome.ok = true;
    return outcome;
}

//! Texts in files are Windows-1252; the model keeps UTF-8. Dates and numbers are plain ASCII,
//! which both encodings share, so only other texts go through the codec.
std::string fileTextToModel(const char* data, int length)
{
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i)
        ascii = static_cast<unsigned char>(data[i]) < 0x80;
    if (ascii)
        return std::string(data, static_cast<size_t>(length));
    return platform::fromWindows1252(QByteArray(data, length)).toStdString();
}

void appendText(QByteArray& out, const std::string& text)
{
    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    QByteArray bytes = ascii ? QByteArray(text.data(), static_cast<qsizetype>(text.size()))
                             : platform::toWindows1252(QString::fromStdString(text));
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max())
        bytes.truncate(std::numeric_limits<std::uint16_t>::max());
    const auto length = static_cast<std::uint16_t>(bytes.size());
    const char head[4] = {static_cast<char>(kTextTag), 0, static_cast<char>(length & 0xFF),
                          static_cast<char>(length >> 8)};
    out.append(head, 4);
    out.append(bytes);
}

//! Reads tagged texts from a device front to back through a small buffer, so that a file of
//! any size is read without holding more than one chunk of it.
class TaggedTextStream
{
public:
    explicit TaggedTextStream(QIODevice& device) : m_device(device) {}

    //! Bytes left to read, or -1 when the device cannot tell (a sequential device).
    qint64 remaining() const
    {
        if (m_device.isSequential())
            return -1;
        return m_device.size() - m_device.pos() + (m_buffer.size() - m_pos);
    }

    //! The next tagged text; false when the value is no text or runs past the end.
    bool next(std::string& text)
    {
        if (!fill(kMinValueBytes))
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(m_buffer.constData() + m_pos);
        const int tag = p[0] | (p[1] << 8);
        const int length = p[2] | (p[3] << 8);
        if (tag != kTextTag || !fill(kMinValueBytes + length))
            return false;
        text = fileTextToModel(m_buffer.constData() + m_pos + kMinValueBytes, length);
        m_pos += kMinValueBytes + length;
        return true;
    }

private:
    static constexpr qint64 kChunk = qint64(1) << 16;

    //! Makes n bytes available from m_pos on; false when the device ends first.
    bool fill(qint64 n)
    {
        while (m_buffer.size() - m_pos < n) {
            if (m_pos > 0) {
                m_buffer.remove(0, m_pos);
                m_pos = 0;
            }
            const QByteArray more = m_device.read(std::max(kChunk, n - m_buffer.size()));
            if (more.isEmpty())
                return false;
            m_buffer.append(more);
        }
        return true;
    }

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
};

} // namespace

ClimateFileOutcome readClimateFile(QIODevice& device, Climate& into, const QString& fileName)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
        return failure(kMsgNotClimateFile, kNotClimateFileText, QStringLiteral("the file cannot be opened"));
    TaggedTextStream cursor(device);

    std::array<std::string, 4> header;
    for (auto& value : header) {
        if (!cursor.next(value))
            return failure(kMsgNotClimateFile, kNotClimateFileText,
                           QStringLiteral("the header is incomplete"));
    }
    if (header[0] != Climate::kMagic)
        return failure(kMsgNotClimateFile, kNotClimateFileText,
                       QStringLiteral("the file has no climate file magic"));
    const auto start = platform::parseDate(header[1]);
    const auto finish = platform::parseDate(header[2]);
    if (!start || !finish)
        return failure(kMsgNotClimateFile, kNotClimateFileText,
                       QStringLiteral("a header date does not convert"));
    if (*finish < *start)
        return failure(kMsgNotClimateFile, kNotClimateFileText,
                       QStringLiteral("the last date lies before the first"));

    // Every one of the 3N values takes at least four bytes: a file that cannot hold them is cut
    // short or damaged, and is refused before anything is allocated for it.
    const qint64 days = static_cast<qint64>(*finish) - *start + 1;
    const qint64 remaining = cursor.remaining();
    if (remaining >= 0 && days * 3 * kMinValueBytes > remaining)
        return failure(kMsgNotClimateFile, kNotClimateFileText,
                       QStringLiteral("the file is too short for %1 days").arg(days));

    // Rows are made as their dates arrive, so even a device that cannot tell its size never gets
    // a table larger than what it has actually delivered.
    std::vector<ClimateDay> table;
    if (remaining >= 0)
        table.reserve(static_cast<size_t>(days));
    for (qint64 i = 0; i < days; ++i) {
        table.emplace_back();
        if (!cursor.next(table.back().date))
            return failure(kMsgNotClimateFile, kNotClimateFileText,
                           QStringLiteral("a date of the table is missing"));
    }
    for (auto& day : table)
        if (!cursor.next(day.et))
            return failure(kMsgNotClimateFile, kNotClimateFileText,
                           QStringLiteral("an ETo value is missing"));
    for (auto& day : table)
        if (!cursor.next(day.rainfall))
            return failure(kMsgNotClimateFile, kNotClimateFileText,
                           QStringLiteral("a rainfall value is missing"));

    into.SetSeries(fileName.toStdString(), *start, *finish, header, std::move(table));
    return success();
}

ClimateFileOutcome readClimateFile(const QString& path, Climate& into)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(kMsgNotClimateFile, kNotClimateFileText, file.errorString());
    return readClimateFile(file, into, path);
}

QByteArray climateFileBytes(const Climate& climate)
{
    QByteArray out;
    qsizetype size = 0;
    for (const auto& value : climate.FileHeader())
        size += 4 + static_cast<qsizetype>(value.size());
    for (const auto& day : climate.DayTable())
        size += 12 + static_cast<qsizetype>(day.date.size() + day.et.size() + day.rainfall.size());
    out.reserve(size);
    // Value 1 is always the magic, whatever the header in memory holds.
    appendText(out, Climate::kMagic);
    for (size_t i = 1; i < climate.FileHeader().size(); ++i)
        appendText(out, climate.FileHeader()[i]);
    for (const auto& day : climate.DayTable())
        appendText(out, day.date);
    for (const auto& day : climate.DayTable())
        appendText(out, day.et);
    for (const auto& day : climate.DayTable())
        appendText(out, day.rainfall);
    return out;
}

namespace {

//! Readers size the table from header values 2 and 3: a series whose header dates do not name
//! its own first and last day (or that has no days) would read back as another series.
bool headerDescribesTable(const Climate& climate)
{
    if (climate.isEmpty())
        return false;
    const auto first = platform::parseDate(climate.FileHeader()[1]);
    const auto last = platform::parseDate(climate.FileHeader()[2]);
    return first && last && *first == climate.Start() && *last == climate.Finish();
}

} // namespace

bool writeClimateFile(QIODevice& device, const Climate& climate)
{
    if (!headerDescribesTable(climate))
        return false;
    const QByteArray bytes = climateFileBytes(climate);
    return device.write(bytes) == bytes.size();
}

ClimateFileOutcome writeClimateFile(const QString& path, const Climate& climate)
{
    if (!headerDescribesTable(climate))
        return failure(kMsgExportError, kExportErrorText,
                       QStringLiteral("the header dates do not name the table's first and last day"));
    const QByteArray bytes = climateFileBytes(climate);
    QString error;
    const bool written = platform::writeFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, &error);
    if (!written)
        return failure(kMsgExportError, kExportErrorText, error);
    return success();
}

ClimateFileOutcome SetFile(Climate& climate, const QString& FileName, bool& Loaded)
{
    const ClimateFileOutcome outcome = readClimateFile(FileName, climate);
    Loaded = outcome.ok;
    return outcome;
}

InputFileOutcome InputFile(Climate& climate, const QString& FileName, bool& bValidated, int bCycle)
{
    InputFileOutcome outcome;
    ClimateFileOutcome read;
    if (!QFileInfo::exists(FileName))
        read = failure(kMsgClimateNotFound, kClimateNotFoundText, QStringLiteral("no file at the path"));
    else
        read = readClimateFile(FileName, climate);
    static_cast<ClimateFileOutcome&>(outcome) = read;
    bValidated = read.ok;
    if (!read.ok) {
        outcome.messageNumber = kMsgClimateNotFound;
        outcome.message = kClimateNotFoundText;
        outcome.showMessage = bCycle != 2;
    }
    return outcome;
}

ClimateFileOutcome ExportFile(Climate& climate, const QString& FileName, const QString& txtString,
                              const std::vector<ClimateReviewRow>& rows)
{
    const ClimateEvents& ev = climate.events;
    if (ev.StartProgressBar2)
        ev.StartProgressBar2("Should not matter", true);
    auto stop = [&ev] {
        if (ev.StopProgressBar2)
            ev.StopProgressBar2();
    };

    // The review table must hold exactly one row per day from its first date to its last; a
    // table that does not is refused before the series in memory changes.
    const auto start = rows.empty() ? std::nullopt : platform::parseDate(rows.front().date);
    const auto finish = rows.empty() ? std::nullopt : platform::parseDate(rows.back().date);
    if (!start || !finish || *finish < *start ||
        static_cast<qint64>(*finish) - *start + 1 != static_cast<qint64>(rows.size())) {
        stop();
        return failure(kMsgExportError, kExportErrorText, QStringLiteral("the table is not one row per day"));
    }

    const int days = static_cast<int>(rows.size());
    std::vector<ClimateDay> table(rows.size());
    int lastPercent = 0;
    for (int r = 1; r <= days; ++r) {
        const ClimateReviewRow& row = rows[static_cast<size_t>(r - 1)];
        ClimateDay& day = table[static_cast<size_t>(r - 1)];
        const auto date = platform::parseDate(row.date);
        if (!date || *date != *start + r - 1) {
            stop();
            return failure(kMsgExportError, kExportErrorText,
                           QStringLiteral("row %1 is not the next day").arg(r));
        }
        day.date = platform::formatDdMmmYyyy(*date);
        // Numbers get one decimal; a text that is no number stays as it is, for the review to show.
        day.et = formatClimateText(row.et).value_or(row.et);
        day.rainfall = formatClimateText(row.rainfall).value_or(row.rainfall);
        const int p = static_cast<int>(static_cast<qint64>(r) * 100 / days);
        if (p > lastPercent + 10) {
            lastPercent = p;
            if (ev.PercentDone2)
                ev.PercentDone2(p - 5);
        }
    }
    const std::array<std::string, 4> header = {Climate::kMagic, platform::formatDdMmmYyyy(*start),
                                               platform::formatDdMmmYyyy(*finish),
                                               trimBlanks(txtString.toStdString())};
    climate.SetSeries(FileName.toStdString(), *start, *finish, header, std::move(table));

    ClimateFileOutcome outcome = writeClimateFile(FileName, climate);
    stop();
    return outcome;
}

QByteArray climateCsvBytes(const Climate& climate)
{
    QByteArray out;
    out.reserve(40 + static_cast<qsizetype>(climate.DayTable().size()) * 32);
    out.append("\"Date\",\"ETo\",\"Rainfall\"\r\n");
    auto quoted = [&out](const std::string& text) {
        out.append('"');
        out.append(platform::toWindows1252(QString::fromStdString(text)));
        out.append('"');
    };
    for (const ClimateDay& day : climate.DayTable()) {
        quoted(day.date);
        out.append(',');
        quoted(day.et);
        out.append(',');
        quoted(day.rainfall);
        out.append("\r\n");
    }
    return out;
}

ClimateFileOutcome Export_CSV(const Climate& climate, const QString& nFileName, const QString& progressText)
{
    const ClimateEvents& ev = climate.events;
    if (ev.StartProgressBar)
        ev.StartProgressBar(progressText.toStdString(), true);
    const int days = climate.dayCount();
    int lastPercent = 0;
    for (int i = 1; i <= days; ++i) {
        const int p = static_cast<int>(static_cast<qint64>(i) * 100 / days);
        if (p >= lastPercent + 10) {
            lastPercent = p;
            if (ev.PercentDone)
                ev.PercentDone(p);
        }
    }
    const QByteArray bytes = climateCsvBytes(climate);
    QString error;
    const bool written = platform::writeFileAtomically(
        nFileName, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, &error);
    if (ev.StopProgressBar)
        ev.StopProgressBar();
    if (!written)
        return failure(0, QStringLiteral("The file could not be written"), error);
    return success();
}

} // namespace fluvo::model::io
