#pragma once
// The comma-separated export of the controlled-drainage grid: one line per grid row, every cell
// followed by ",", lines ended by CR LF, Windows-1252. A cell that holds a comma, a quote or a
// line break is quoted, its quotes doubled, so that a spreadsheet reads it as one cell.

#include "cd/CdFiles.h"

#include <QString>

#include <functional>

namespace fluvo::cd {

//! One field as written: quoted when it must be.
QString csvField(const QString& text);
//! Writes rows x columns cells (cell(row, column), both from 0) to path, replacing it whole; a
//! failure leaves no file changed and says why.
CdFileOutcome writeCsv(const QString& path, int rows, int columns,
                       const std::function<QString(int row, int column)>& cell);

} // namespace fluvo::cd
