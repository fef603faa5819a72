#pragma once
// The two files of the controlled-drainage variant, little-endian, without signature or version.
//
// Input file (".cdi"): the daily inputs of one range of dates.
//
//   offset  bytes     field
//   0       4         Start: signed 32-bit date serial of the first day
//   4       4         Finish: signed 32-bit date serial of the last day
//   8       variable  3 x N texts, N = Finish - Start + 1, column by column: the weir settings of
//                     days 1..N, then the lateral seepages, then the irrigation water salinities
//
//   Each text is a variant: 16-bit type code 8, unsigned 16-bit length L, L bytes of
//   Windows-1252 without terminator; an empty cell is the four bytes 08 00 00 00.
//
// Results file (".crr"): the daily controlled-drainage results of one run.
//
//   offset  bytes          field
//   0       4              Results_Start: signed 32-bit date serial
//   4       4              Results_Finish: signed 32-bit date serial
//   8       41 x D x 22    the cells column by column, D = Finish - Start + 1 days: the 41-byte
//                          cells of column 1 for every day, then column 2, ... up to column 22;
//                          each cell Windows-1252 text padded with blanks (0x20), no terminator
//
//   A file of D days is 8 + 902 x D bytes long.
//
// Readers check the dates (at least one day, at most kMaxDays) and that the file holds exactly
// the bytes those dates imply before they allocate anything, and check every input against its
// column's limits (CdInputRules.h); a file that fails is refused with a message and nothing is
// changed. Writers replace the file whole (written beside it and renamed over it).

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace fluvo::platform {
class StagedFile;
}

namespace fluvo::cd {

//! The most days a controlled-drainage file may cover: two hundred years.
inline constexpr std::int32_t kMaxDays = 73050;
//! Columns and cell width of the results table.
inline constexpr int kResultColumns = 22;
inline constexpr int kCellLength = 41;
//! Bytes of one day of the results file.
inline constexpr int kResultsDayBytes = kResultColumns * kCellLength;

//! One day's inputs: weir setting, lateral seepage and irrigation water salinity, as texts.
using CdInputRow = std::array<QString, 3>;

//! The content of an input file.
struct CdInputs
{
    std::int32_t Start = 0;
    std::int32_t Finish = 0;
    std::vector<CdInputRow> rows; //!< rows[r] is the day Start + r
};

//! The content of a results file: the cells column by column, as they are stored.
struct CdResultCells
{
    std::int32_t Start = 0;
    std::int32_t Finish = 0;
    QByteArray cells; //!< kResultsDayBytes x days bytes, column-major
};

//! What a file operation came to; message says why it failed, in words for the user.
struct CdFileOutcome
{
    bool ok = false;
    QString message;
    explicit operator bool() const { return ok; }
};

//! Days in a checked date range, 0 when it is not one (finish before start, beyond kMaxDays or
//! outside the dates a four-digit year can name).
std::int32_t daysOfRange(std::int32_t start, std::int32_t finish);

//! Reads an input file; `into` changes only on success.
CdFileOutcome readCdInputs(QIODevice& device, CdInputs& into);
//! The same from a path, opened read-only (a missing file is refused, never created).
CdFileOutcome readCdInputs(const QString& path, CdInputs& into);
//! Writes the inputs; refused when the rows do not match the dates or a text breaks its limits.
CdFileOutcome writeCdInputs(QIODevice& device, const CdInputs& inputs);
CdFileOutcome writeCdInputs(const QString& path, const CdInputs& inputs);
//! Writes the inputs beside the file's target without replacing it yet: placeStaged puts them
//! in place, and a file dropped unplaced leaves the target as it was.
CdFileOutcome stageCdInputs(platform::StagedFile& file, const CdInputs& inputs);
//! Puts a staged file in place of its target.
CdFileOutcome placeStaged(platform::StagedFile& file);

//! Reads a results file; `into` changes only on success.
CdFileOutcome readCdResults(QIODevice& device, CdResultCells& into);
CdFileOutcome readCdResults(const QString& path, CdResultCells& into);
CdFileOutcome writeCdResults(QIODevice& device, const CdResultCells& results);
CdFileOutcome writeCdResults(const QString& path, const CdResultCells& results);

} // namespace fluvo::cd
