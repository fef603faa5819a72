#pragma once
// The spacing file (".spa" or ".csv"): all complete runs of both methods as text. Lines end with a
// carriage return alone, the last included; numbers use a decimal point.
//
//   line 1            "Drainage Spacing - Result Arrays Comma Delimited File"
//   line 2            empty
//   line 3            "Hooghoudt Parameters"
//   line 4            "Run number for next calculation"
//   line 5            N1, format "00"
//   line 6            heading line
//   lines 7..5+N1     Hooghoudt runs 1..N1-1: parameters 1..9, each "000.0000", joined by ","
//   next              empty, "Glover Dumm Parameters", "Run number for next calculation",
//                     N2 ("00"), heading line
//   then              Glover-Dumm runs 1..N2-1: parameters 1..10
// The run number is not written; a line's position gives it.

#include "SpacingRuns.h"

#include <QByteArray>
#include <QString>

namespace lintergrav::core {

inline const QString kSpacingReadError = QStringLiteral(
    "There was an error opening the file. Please check that the file is a Drain Spacing data file");

QString spacingFileText(const SpacingRuns& runs);

//! Reads the runs and counters of a spacing file into runs. On failure the tables and counters keep
//! what was read before it and the function returns false.
bool readSpacingFile(const QByteArray& bytes, SpacingRuns& runs);
bool readSpacingFile(const QString& path, SpacingRuns& runs);

} // namespace lintergrav::core
