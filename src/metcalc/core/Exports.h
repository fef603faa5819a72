#pragma once
// What a run's table is saved as. rows are the day rows of the viewer, nine texts each: date,
// Tmax, Tmin, RH, sunshine, solar, wind, ETo, rainfall.
//
// The climate file (".cld") that the field water balance program reads: 4 + 3N tagged texts,
//   bytes  field
//   2      type tag 8 (text), little-endian
//   2      length L, unsigned little-endian
//   L      the text in Windows-1252
// in this order: "VorlindeClimateFile", first date, last date, station name; then the N dates,
// the N ETo texts and the N rainfall texts. N is not stored: readers take it from the two
// header dates, so the rows must be one per day, consecutive, in date order.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace fluvo::metcalc {

using DayRows = QList<QStringList>;

//! The comma-separated text export: two heading lines and one line per day.
QByteArray textExportBytes(const DayRows& rows);
bool writeTextExport(const QString& path, const DayRows& rows, QString* error = nullptr);

//! Empty when rows can go into a climate file (whole days, one a row, consecutive), else why not,
//! naming the date that breaks the run.
QString climateFileProblem(const DayRows& rows);
//! The climate file of the rows; every date written "dd/mmm/yyyy", as Fluvo writes them.
QByteArray climateFileBytes(const DayRows& rows, const QString& stationName);
bool writeClimateFile(const QString& path, const DayRows& rows, const QString& stationName,
                      QString* error = nullptr);

//! Every grid row (headings and the empty last row included), cells joined without separator.
QByteArray gridTextBytes(const DayRows& allGridRows);

} // namespace fluvo::metcalc
