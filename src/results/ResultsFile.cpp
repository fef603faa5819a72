/*
 * Reads and writes the binary results file of a set, and checks a results file's header. A file
 * holds the description texts, the run settings, the run parameters and the daily table as
 * little-endian singles. Three counts follow (seasons, years, months), then the year, month and
 * season rows. writeResultsFile and the device overload of LoadResultsFile must keep exactly this
 * order. A save builds the whole image in memory and hands it to an atomic write. A load checks
 * the check value and the modes before anything is sized from the description, and checks the byte
 * count before each block.
 */
#include "results/ResultsFile.h"

#include "model/io/RunSettingsPacking.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/BinaryIO.h"
#include "results/NumberText.h"
#include "results/Results.h"
#include "results/ResultsText.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace fluvo::results {

namespace {

// A period row is written from column 1 (a season row from its slot, column 0), the details of
// a season from entry 1.
constexpr qint64 kDayBytes = daily::kCount * 4;
// Each single takes 4 bytes. A year or month row stores summary::kCount singles; a season stores
// its row from the slot column plus its details.
constexpr qint64 kPeriodBytes = summary::kCount * 4;
constexpr qint64 kSeasonBytes = (summary::kCount + 1) * 4 + seasoninfo::kCount * 4;

// The file is always little-endian. A little-endian host copies the floats as they are, and any
// other host converts each one.
void appendSingles(QByteArray& out, const float* values, qsizetype n)
{
    const qsizetype at = out.size();
    out.resize(at + n * 4);
    char* dst = out.data() + at;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        std::memcpy(dst, values, static_cast<size_t>(n) * 4);
    } else {
        for (qsizetype i = 0; i < n; ++i)
            qToLittleEndian(values[i], dst + i * 4);
    }
}

void readSingles(const QByteArray& in, qsizetype offset, float* values, qsizetype n)
{
    // An out-of-range request copies nothing and leaves values as they were. The loader's canRead
    // checks make its ranges fit first.
    if (n <= 0 || offset < 0 || offset + n * 4 > in.size())
        return; // the callers size their reads; this only guards the copy
    const char* src = in.constData() + offset;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        std::memcpy(values, src, static_cast<size_t>(n) * 4);
    } else {
        for (qsizetype i = 0; i < n; ++i)
            values[i] = qFromLittleEndian<float>(src + i * 4);
    }
}

} // namespace

bool passesResultsHeaderCheck(QIODevice& device)
{
    platform::BinaryReader reader(device);
    // Only the texts up to the check value are read. The file passes when the stored check equals
    // the one recomputed from its start and finish dates.
    QString entries[entry::CheckValue + 1];
    for (int i = entry::RunName; i <= entry::CheckValue; ++i)
        entries[i] = reader.readText();
    if (!reader.ok())
        return false;
    return entries[entry::CheckValue] ==
           headerCheckText(entries[entry::StartDate], entries[entry::FinishDate]);
}

QString CheckResultsFile(const QString& path, const QString& extension)
{
    // Only .drr files are checked; any other extension returns the path as given. An empty string
    // means the file cannot be used.
    if (extension != QLatin1String(".drr"))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return passesResultsHeaderCheck(file) ? path : QString();
}

bool Results::writeResultsFile(QIODevice& device) const
{
    // A reader sizes the daily block from the date entries: a table of another length (an
    // imported file with missing days) would make a file that cannot be read back.
    if (rows() != ResultsLength())
        return false;
    QByteArray head;
    {
        // The description, settings and parameters go to a buffer first, so a failure there writes
        // nothing to the device.
        QBuffer buffer(&head);
        buffer.open(QIODevice::WriteOnly);
        platform::BinaryWriter writer(buffer);
        for (int i = 1; i <= kEntries; ++i)
            writer.writeText(m_inputSummary[i]);
        model::io::writeRunSettings(writer, m_runSettings);
        for (float v : m_runParameters)
            writer.writeSingle(v);
        if (!writer.ok())
            return false;
    }
    QByteArray out;
    // The reserve is a size estimate; its 12 bytes are the three counts.
    out.reserve(head.size() + static_cast<qsizetype>(m_daily.size()) * 4 + 12 +
                static_cast<qsizetype>(m_years.size() + m_months.size()) * kPeriodBytes +
                static_cast<qsizetype>(m_seasons.size()) * kSeasonBytes);
    out.append(head);
    appendSingles(out, m_daily.data(), static_cast<qsizetype>(m_daily.size()));
    // Seasons come first, then years, then months; the loader reads the counts in this same order.
    const std::int32_t counts[3] = {lngSeasons, lngYears, lngMonths};
    for (std::int32_t c : counts) {
        char b[4];
        qToLittleEndian(c, b);
        out.append(b, 4);
    }
    // The counts name the rows written: a table shorter than its count (never the case for a
    // set made here) is padded with zero rows so that the file stays readable.
    auto appendRows = [&out](const auto& rows, std::int32_t count, int first, int n) {
        for (std::int32_t i = 0; i < count; ++i) {
            if (i < static_cast<std::int32_t>(rows.size())) {
                appendSingles(out, rows[static_cast<size_t>(i)].data() + first, n);
            } else {
                const float zeros[summary::kCount + 1] = {};
                appendSingles(out, zeros, n);
            }
        }
    };
    appendRows(m_years, lngYears, summary::FirstDay, summary::kCount);
    appendRows(m_months, lngMonths, summary::FirstDay, summary::kCount);
    // Season rows and their details are written only when there are seasons, and the loader skips
    // the same block when the count is 0.
    if (lngSeasons > 0) {
        appendRows(m_seasons, lngSeasons, summary::Slot, summary::kCount + 1);
        appendRows(m_seasonInfo, lngSeasons, seasoninfo::EceRootzoneFirst, seasoninfo::kCount);
    }
    // The whole image goes out in one write, and a short write makes the save fail.
    return device.write(out) == out.size();
}

ResultsFileOutcome Results::reported(ResultsFileOutcome outcome)
{
    // Only a failure with a nonzero ErrorType raises the file error. Every other outcome passes
    // back unreported.
    if (!outcome && outcome.ErrorType != 0)
        emit RaiseFileError(outcome.message, outcome.ErrorType);
    return outcome;
}

ResultsFileOutcome Results::SaveResultsFile(const QString& FileNPath, const QString& FileNName)
{
    // FileNName is used as the full target path.
    Q_UNUSED(FileNPath);
    emit StartProgressBar(resultsText(2474), true);
    // The table range is reset to every row before the file is written.
    setTableRangeAll();
    QString error;
    const bool ok = platform::writeFileAtomically(
        FileNName, [this](QIODevice& device) { return writeResultsFile(device); }, &error);
    if (!ok) {
        const QFileInfo target(FileNName);
        const QFileInfo folder(target.absolutePath());
        // Only an existing file or folder can refuse access; a missing folder is another failure.
        const bool readOnly =
            (target.exists() && !target.isWritable()) || (folder.exists() && !folder.isWritable());
        return reported(
            ResultsFileOutcome::failure(readOnly ? readOnlyDeviceText() : resultsText(2477), kSaveFailed));
    }
    // Seasonal summaries are offered after a save only when the set has seasons.
    SeasonalAvailable = lngSeasons > 0;
    emit StopProgressBar();
    return ResultsFileOutcome::success();
}

ResultsFileOutcome Results::LoadResultsFile(const OperationModes& current)
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        emit StartProgressBar(resultsText(2473), true);
        m_inputSummary = {};
        // An unopenable file clears the description and fails with kLoadFailed, like the other
        // load failures.
        return reported(ResultsFileOutcome::failure(resultsText(2475), kLoadFailed));
    }
    return LoadResultsFile(file, current);
}

ResultsFileOutcome Results::LoadResultsFile(QIODevice& device, const OperationModes& current)
{
    emit StartProgressBar(resultsText(2473), true);
    m_inputSummary = {};
    auto fail = [this] { return reported(ResultsFileOutcome::failure(resultsText(2475), kLoadFailed)); };
    platform::BinaryReader reader(device);
    for (int i = 1; i <= kEntries; ++i)
        m_inputSummary[i] = reader.readText();
    if (!reader.ok())
        return fail();
    // A damaged description (dates or check value) is refused before anything is sized from it.
    if (m_inputSummary[entry::CheckValue] !=
        headerCheckText(m_inputSummary[entry::StartDate], m_inputSummary[entry::FinishDate]))
        return fail();
    const auto irrigationOff = toBoolean(m_inputSummary[entry::IrrigationOff]);
    const auto drainageOff = toBoolean(m_inputSummary[entry::DrainageOff]);
    const auto salinityOff = toBoolean(m_inputSummary[entry::SalinityOff]);
    // Each mode must read as a boolean; an empty or other text refuses the file.
    if (!irrigationOff || !drainageOff || !salinityOff)
        return fail();
    // A set saved under other modes gets its own error type, kModeMismatch, so it can be told
    // apart from a damaged file.
    if (*drainageOff != current.drainageOff || *irrigationOff != current.irrigationOff ||
        *salinityOff != current.salinityOff) {
        emit StopProgressBar();
        return reported(ResultsFileOutcome::failure(resultsText(2475), kModeMismatch));
    }
    if (!model::io::readRunSettings(reader, m_runSettings))
        return fail();
    for (float& v : m_runParameters)
        v = reader.readSingle();
    if (!reader.ok())
        return fail();
    // The run name follows the file name the set was loaded under.
    if (m_fileName != m_inputSummary[entry::RunName])
        m_inputSummary[entry::RunName] = m_fileName;

    const std::int32_t days = ResultsLength();
    // The daily block and the three counts must both be present before memory is sized from the
    // dates. For example, a 365-day set needs 365 × kDayBytes + 12 more bytes.
    if (days < 1 || !reader.canRead(static_cast<qint64>(days) * kDayBytes + 12))
        return fail();
    {
        const QByteArray bytes = reader.readBytes(static_cast<qint64>(days) * kDayBytes);
        if (!reader.ok())
            return fail();
        m_daily.resize(static_cast<size_t>(days) * kDailyColumnsPerRow);
        readSingles(bytes, 0, m_daily.data(), static_cast<qsizetype>(m_daily.size()));
    }
    setTableRangeAll();

    const std::int32_t seasons = reader.readInt32();
    const std::int32_t years = reader.readInt32();
    const std::int32_t months = reader.readInt32();
    // A read failure or a negative count refuses the file.
    if (!reader.ok() || seasons < 0 || years < 0 || months < 0)
        return fail();
    // The sum is computed in 64 bits so large counts cannot overflow before canRead tests them.
    // The season block counts only when there are seasons.
    const qint64 need = (static_cast<qint64>(years) + months) * kPeriodBytes +
                        (seasons > 0 ? static_cast<qint64>(seasons) * kSeasonBytes : 0);
    if (!reader.canRead(need))
        return fail();
    const QByteArray rest = reader.readBytes(need);
    if (!reader.ok())
        return fail();
    lngSeasons = seasons;
    lngYears = years;
    lngMonths = months;
    qsizetype at = 0;
    // Each table gets count empty rows, filled in file order from offset at, which moves on by n
    // singles per row. first skips the leading columns that are not stored.
    auto readRows = [&](auto& rows, std::int32_t count, int first, int n) {
        rows.assign(static_cast<size_t>(count), {});
        for (auto& row : rows) {
            readSingles(rest, at, row.data() + first, n);
            at += static_cast<qsizetype>(n) * 4;
        }
    };
    readRows(m_years, years, summary::FirstDay, summary::kCount);
    readRows(m_months, months, summary::FirstDay, summary::kCount);
    if (seasons > 0) {
        readRows(m_seasons, seasons, summary::Slot, summary::kCount + 1);
        readRows(m_seasonInfo, seasons, seasoninfo::EceRootzoneFirst, seasoninfo::kCount);
        SeasonalAvailable = true;
    } else {
        m_seasons.clear();
        m_seasonInfo.clear();
        SeasonalAvailable = false;
    }
    // Everything that sizes a table or becomes a date or a slot must hold before the set is used.
    if (!tablesProblem(parseDateOrSerial(m_inputSummary[entry::StartDate])).isEmpty())
        return fail();
    emit StopProgressBar();
    return ResultsFileOutcome::success();
}

} // namespace fluvo::results
