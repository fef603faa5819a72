#pragma once
// The climate file (".cld"), written by Fluvo and by Metcalc and read by Fluvo. It holds
// 4 + 3N tagged texts and nothing else; N = last date - first date + 1 is not stored.
//
//   tagged text   bytes  field
//                 2      type tag, unsigned 16-bit little-endian: 8 (text)
//                 2      length L, unsigned 16-bit little-endian
//                 L      the text in Windows-1252, no terminator
//
//   values        content
//   1             the magic "VorlindeClimateFile" (the file begins 08 00 13 00)
//   2             the first day's date, "dd/mmm/yyyy"
//   3             the last day's date
//   4             the station name or description, trimmed (may be empty: 08 00 00 00)
//   5 .. 4+N      the dates of days 1..N
//   5+N .. 4+2N   ETo of days 1..N [mm/day], one decimal ("0.0")
//   5+2N .. 4+3N  rainfall of days 1..N [mm/day], one decimal
//
// Readers check the magic (case matters), convert values 2 and 3 to dates and refuse a file
// whose last date lies before its first or that cannot hold 3N further values; bytes after the
// 3N values are ignored. Writers replace the file atomically.

#include "model/Climate.h"

#include <QIODevice>
#include <QString>

#include <vector>

namespace fluvo::model::io {

//! Message numbers of the climate file operations (the string table adds the language offset).
inline constexpr int kMsgNotClimateFile = 719;   //!< SetFile
inline constexpr int kMsgExportError = 721;      //!< ExportFile
inline constexpr int kMsgClimateNotFound = 2439; //!< InputFile
inline constexpr int kMsgExportCsvTitle = 2470;  //!< Export_CSV progress text

//! Result of a climate file operation: on failure the message number and its English text.
struct ClimateFileOutcome
{
    bool ok = false;
    int messageNumber = 0;
    QString message;
    //! What went wrong, for logs and tests (not shown to the user).
    QString detail;
    explicit operator bool() const { return ok; }
};

//! Reads a climate file. On success `into` holds the new series (with fileName as its file
//! name); on failure `into` is left as it was. Fails with message 719.
ClimateFileOutcome readClimateFile(QIODevice& device, Climate& into, const QString& fileName = {});
ClimateFileOutcome readClimateFile(const QString& path, Climate& into);

//! Writes the series' header and table as they are held (texts unchanged; value 1 is always the
//! magic). False, with nothing written, when header values 2 and 3 do not convert to the
//! series' Start and Finish.
bool writeClimateFile(QIODevice& device, const Climate& climate);
//! The file's bytes for a series.
QByteArray climateFileBytes(const Climate& climate);
//! Replaces the file at path atomically. Fails with message 721, leaving the file as it was,
//! when the write fails or the header does not describe the table.
ClimateFileOutcome writeClimateFile(const QString& path, const Climate& climate);

//! SetFile: reads a climate file that the user chose; Loaded tells whether it was read.
//! A failure (message 719) leaves the previous series in place.
ClimateFileOutcome SetFile(Climate& climate, const QString& FileName, bool& Loaded);

//! InputFile: reads the climate file that a saved scenario names. On failure the outcome carries
//! message 2439; showMessage is false when bCycle is 2 (silent).
struct InputFileOutcome : ClimateFileOutcome
{
    bool showMessage = false;
};
InputFileOutcome InputFile(Climate& climate, const QString& FileName, bool& bValidated, int bCycle);

//! One row of the review window's table: date, ETo and rainfall as the user sees them.
using ClimateReviewRow = ClimateDay;

//! ExportFile: formats the review rows (one per day, in date order) as a climate file series,
//! makes it the climate's series and writes it to FileName atomically. Raises StartProgressBar2,
//! PercentDone2 and StopProgressBar2. Numbers get one decimal; other texts stay as they are.
//! Rows that are not one per day from the first date to the last fail (message 721) before
//! anything changes; a failed write (message 721) leaves no file behind when none was there, or
//! the old file untouched, while the series in memory is already the new one.
ClimateFileOutcome ExportFile(Climate& climate, const QString& FileName, const QString& txtString,
                              const std::vector<ClimateReviewRow>& rows);

//! Export_CSV: writes "Date","ETo","Rainfall" and one line per day, every value in double
//! quotes, lines ended by CR LF. Raises StartProgressBar (text 2470), PercentDone and
//! StopProgressBar. progressText is the localised text of string 2470.
ClimateFileOutcome Export_CSV(const Climate& climate, const QString& nFileName,
                              const QString& progressText = QStringLiteral("Export Results to .csv File"));
//! The CSV text of a series.
QByteArray climateCsvBytes(const Climate& climate);

} // namespace fluvo::model::io
