/*
 * Reads and writes the two binary files. Readers open the path read-only through onPath, check the
 * header with readDates and daysOfRange, and check the size before allocating. They fill a local
 * copy that is moved into the caller's object only after every check passes. Writers validate in
 * memory and then stream through BinaryWriter. Path writers go through writeAtomically, which
 * stages the bytes in a StagedFile and then commits them with placeStaged; stageCdInputs lets a
 * caller stage now and place later.
 */
#include "cd/CdFiles.h"

#include "cd/CdInputRules.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/BinaryIO.h"
#include "platform/core/DateSerial.h"

#include <QFile>

#include <algorithm>
#include <functional>

namespace fluvo::cd {

namespace {

using platform::BinaryReader;
using platform::BinaryWriter;

//! Bytes of the two dates at the start of both files.
constexpr qint64 kHeaderBytes = 8;
//! The smallest value of an input file: an empty text.
constexpr qint64 kEmptyValueBytes = 4;

CdFileOutcome failed(const QString& message)
{
    return {false, message};
}

QString dateText(std::int32_t serial)
{
    return QString::fromStdString(platform::formatDdMmmYyyy(serial));
}

//! The header check shared by both readers; days receives the range's length.
CdFileOutcome readDates(BinaryReader& in, const QString& kind, std::int32_t& start, std::int32_t& finish,
                        std::int32_t& days)
{
    // Fewer than 8 bytes cannot hold the two 32-bit dates.
    if (!in.canRead(kHeaderBytes))
        return failed(QStringLiteral("This is not a %1 file: it is too short to hold its dates.").arg(kind));
    start = in.readInt32();
    finish = in.readInt32();
    // daysOfRange gives 0 for any range outside 1..kMaxDays; for example start 10 and finish 9
    // give 0, and the file is refused.
    days = daysOfRange(start, finish);
    if (days == 0)
        return failed(QStringLiteral("This is not a %1 file: its dates do not make a range of 1 to %2 days.")
                          .arg(kind)
                          .arg(kMaxDays));
    return {true, {}};
}

const QString kInputsKind = QStringLiteral("controlled drainage input");
const QString kResultsKind = QStringLiteral("controlled drainage results");

CdFileOutcome onPath(const QString& path, const std::function<CdFileOutcome(QIODevice&)>& read)
{
    QFile file(path);
    // Existence is tested first so that a missing file gets its own message; opening read-only
    // never creates it.
    if (!file.exists())
        return failed(QStringLiteral("The file %1 does not exist.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("The file %1 cannot be opened: %2").arg(path, file.errorString()));
    return read(file);
}

CdFileOutcome writeStaged(platform::StagedFile& file, const std::function<CdFileOutcome(QIODevice&)>& write)
{
    // The inner writer's outcome is kept so that its own refusal (rows not matching the dates, a
    // text that breaks its limits) reaches the caller instead of the StagedFile's generic error.
    CdFileOutcome outcome{true, {}};
    QString error;
    const bool written = file.write(
        [&](QIODevice& device) {
            outcome = write(device);
            return outcome.ok;
        },
        &error);
    if (written)
        return {true, {}};
    // The lambda returned false because the inner writer refused, so that message is the one the
    // user sees.
    if (!outcome.ok)
        return outcome;
    return failed(QStringLiteral("The file %1 could not be written: %2").arg(file.path(), error));
}

CdFileOutcome writeAtomically(const QString& path, const std::function<CdFileOutcome(QIODevice&)>& write)
{
    platform::StagedFile file(path);
    // placeStaged is reached only when staging succeeded in full.
    if (CdFileOutcome staged = writeStaged(file, write); !staged)
        return staged;
    return placeStaged(file);
}

} // namespace

std::int32_t daysOfRange(std::int32_t start, std::int32_t finish)
{
    // Dates outside the platform's serial range, or a finish before the start, make no range.
    if (start < platform::kMinSerial || finish > platform::kMaxSerial || finish < start)
        return 0;
    // Computed in 64 bits so the difference cannot overflow before the kMaxDays test; for example
    // start 1000 and finish 1364 give 365.
    const std::int64_t days = static_cast<std::int64_t>(finish) - start + 1;
    // A range of exactly kMaxDays is accepted; one day more gives 0.
    return days <= kMaxDays ? static_cast<std::int32_t>(days) : 0;
}

// ---- input file -----------------------------------------------------------------------------

CdFileOutcome readCdInputs(QIODevice& device, CdInputs& into)
{
    BinaryReader in(device);
    CdInputs read;
    std::int32_t days = 0;
    if (CdFileOutcome dates = readDates(in, kInputsKind, read.Start, read.Finish, days); !dates)
        return dates;
    // Every value takes at least 4 bytes (an empty text), so a valid file holds at least 3 × days
    // × 4 bytes, 4380 for 365 days. Checking this before resize stops a short file with a huge
    // date range from allocating rows.
    if (!in.canRead(3 * static_cast<qint64>(days) * kEmptyValueBytes))
        return failed(QStringLiteral("The controlled drainage input file is cut short: its dates (%1 to %2) "
                                     "need more values than it holds.")
                          .arg(dateText(read.Start), dateText(read.Finish)));
    read.rows.resize(static_cast<size_t>(days));
    // Values are stored column by column, so the column is the outer loop and the day the inner
    // one, as in the file.
    for (int column = 1; column <= 3; ++column) {
        for (std::int32_t r = 0; r < days; ++r) {
            const std::int32_t date = read.Start + r;
            const int code = in.readInt16();
            QString text;
            // Only a text or an empty variant is accepted. An empty one leaves text "", and any
            // other type code marks the reader failed, which the ok test below catches.
            if (code == static_cast<int>(platform::VariantType::Text))
                text = in.readText();
            else if (code != static_cast<int>(platform::VariantType::Empty))
                in.fail();
            if (!in.ok())
                return failed(QStringLiteral("The controlled drainage input file is damaged: the %1 of %2 "
                                             "cannot be read.")
                                  .arg(inputName(column), dateText(date)));
            // The same isValidInput check that writeCdInputs applies, so a file this reader
            // accepts can be written back.
            if (!isValidInput(column, text))
                return failed(QStringLiteral("The controlled drainage input file holds a %1 that is not "
                                             "allowed on %2: \"%3\".")
                                  .arg(inputName(column), dateText(date), text.left(40)));
            read.rows[static_cast<size_t>(r)][static_cast<size_t>(column - 1)] = text;
        }
    }
    // Bytes left after the last value refuse the file rather than being ignored.
    if (!in.atEnd())
        return failed(QStringLiteral("The controlled drainage input file is damaged: it holds more than its "
                                     "dates (%1 to %2) need.")
                          .arg(dateText(read.Start), dateText(read.Finish)));
    // into is replaced only here, after every check has passed.
    into = std::move(read);
    return {true, {}};
}

CdFileOutcome readCdInputs(const QString& path, CdInputs& into)
{
    return onPath(path, [&into](QIODevice& d) { return readCdInputs(d, into); });
}

CdFileOutcome writeCdInputs(QIODevice& device, const CdInputs& inputs)
{
    const std::int32_t days = daysOfRange(inputs.Start, inputs.Finish);
    // There must be exactly one row per day of the range.
    if (days == 0 || static_cast<size_t>(days) != inputs.rows.size())
        return failed(QStringLiteral("There are no controlled drainage inputs for these dates to save."));
    // All texts are checked before any byte is written, so a refused save puts nothing on the
    // device.
    for (int column = 1; column <= 3; ++column)
        for (const CdInputRow& row : inputs.rows)
            if (!isValidInput(column, row[static_cast<size_t>(column - 1)]))
                return failed(QStringLiteral("The %1 \"%2\" is not allowed; the inputs were not saved.")
                                  .arg(inputName(column), row[static_cast<size_t>(column - 1)]));
    BinaryWriter out(device);
    out.writeInt32(inputs.Start);
    out.writeInt32(inputs.Finish);
    // The same column-major order the reader expects: all weir settings, then all seepages, then
    // all salinities.
    for (int column = 1; column <= 3; ++column)
        for (const CdInputRow& row : inputs.rows)
            out.writeVariant(platform::Variant::fromText(row[static_cast<size_t>(column - 1)]));
    // Write errors are checked once, after all values.
    if (!out.ok())
        return failed(QStringLiteral("The controlled drainage input file could not be written."));
    return {true, {}};
}

CdFileOutcome writeCdInputs(const QString& path, const CdInputs& inputs)
{
    return writeAtomically(path, [&inputs](QIODevice& d) { return writeCdInputs(d, inputs); });
}

CdFileOutcome stageCdInputs(platform::StagedFile& file, const CdInputs& inputs)
{
    return writeStaged(file, [&inputs](QIODevice& d) { return writeCdInputs(d, inputs); });
}

CdFileOutcome placeStaged(platform::StagedFile& file)
{
    QString error;
    // The commit's error text is put into the user's message.
    if (!file.commit(&error))
        return failed(QStringLiteral("The file %1 could not be written: %2").arg(file.path(), error));
    return {true, {}};
}

// ---- results file ---------------------------------------------------------------------------

CdFileOutcome readCdResults(QIODevice& device, CdResultCells& into)
{
    BinaryReader in(device);
    CdResultCells read;
    std::int32_t days = 0;
    if (CdFileOutcome dates = readDates(in, kResultsKind, read.Start, read.Finish, days); !dates)
        return dates;
    // kResultsDayBytes is 22 × 41 = 902, so 365 days need 329230 bytes after the header.
    const qint64 cellBytes = static_cast<qint64>(days) * kResultsDayBytes;
    // Anything but the exact size is refused before readBytes allocates, whether the file is
    // shorter or longer.
    if (in.remaining() != cellBytes)
        return failed(QStringLiteral("The controlled drainage results file is damaged: its dates (%1 to %2) "
                                     "need %3 bytes of results, it holds %4.")
                          .arg(dateText(read.Start), dateText(read.Finish))
                          .arg(cellBytes)
                          .arg(std::max<qint64>(0, in.remaining())));
    read.cells = in.readBytes(cellBytes);
    if (!in.ok())
        return failed(QStringLiteral("The controlled drainage results file cannot be read."));
    // into is replaced only after the size and the read both succeeded.
    into = std::move(read);
    return {true, {}};
}

CdFileOutcome readCdResults(const QString& path, CdResultCells& into)
{
    return onPath(path, [&into](QIODevice& d) { return readCdResults(d, into); });
}

CdFileOutcome writeCdResults(QIODevice& device, const CdResultCells& results)
{
    const std::int32_t days = daysOfRange(results.Start, results.Finish);
    // The cells must be exactly 902 bytes per day of the range, or nothing is written.
    if (days == 0 || results.cells.size() != static_cast<qsizetype>(days) * kResultsDayBytes)
        return failed(QStringLiteral("There are no controlled drainage results for these dates to save."));
    BinaryWriter out(device);
    out.writeInt32(results.Start);
    out.writeInt32(results.Finish);
    out.writeBytes(results.cells);
    if (!out.ok())
        return failed(QStringLiteral("The controlled drainage results file could not be written."));
    return {true, {}};
}

CdFileOutcome writeCdResults(const QString& path, const CdResultCells& results)
{
    return writeAtomically(path, [&results](QIODevice& d) { return writeCdResults(d, results); });
}

} // namespace fluvo::cd
