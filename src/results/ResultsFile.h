#pragma once
// The results file (".drr"): one result set whole, in the platform's binary layout.
//
//   block  contents                                                     bytes
//   1      InputSummary entries 1..21, each a text (16-bit length + bytes) 42 + the lengths
//   2      the run settings, packed (model/io/RunSettingsPacking.h)     86 + V
//   3      RunParameters 0..29, singles                                 120
//   4      DailyResults: D rows of columns 1..29, singles               116 x D
//          (D = entry 12 - entry 11 + 1)
//   5      lngSeasons, lngYears, lngMonths, 32-bit integers             12
//   6      YearSummaries: lngYears rows of columns 1..15, singles       60 x lngYears
//   7      MonthSummaries: lngMonths rows of columns 1..15, singles     60 x lngMonths
//   8      only when lngSeasons > 0: SeasonSummaries, lngSeasons rows   64 x lngSeasons
//          of columns 0..15, then SeasonInfo, lngSeasons rows of        + 36 x lngSeasons
//          entries 1..9, singles
//
// Little-endian, no gaps, rows one after another. A file is a results file only when its entry
// 13 equals, character for character, the check text computed from its entries 11 and 12.

#include <QIODevice>
#include <QString>

namespace fluvo::results {

//! ModTools.CheckResultsFile: for the extension ".drr" (exactly), the path when the file passes
//! the header check and an empty text when it does not or cannot be read; other extensions
//! return the path unchanged.
QString CheckResultsFile(const QString& path, const QString& extension);
//! The header check on an open device (reads the first 13 texts).
bool passesResultsHeaderCheck(QIODevice& device);

} // namespace fluvo::results
