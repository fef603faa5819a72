#pragma once
// The input-status grid and the seven completeness flags `intInputStatus`:
// `ModTools.ResetInputStatus` and `ModTools.UpdateInputStatus`.

#include "scenariodb/RecordKind.h"

namespace fluvo::shell {

class MainWindow;

namespace ModTools {

//! Sets up the grid (titles, colours, "Not Specified" / "Not Used"), hides the rows, buttons and
//! menus of parts switched off, and resets the flags; disables Run Settings and Run.
void ResetInputStatus(MainWindow& window);

//! Marks an input loaded (True) or not (False) and brings the Run and Run Settings commands in
//! line with the flags. Crop types and irrigation plans work on crop slot `intCropNumber` (1 to 3).
void UpdateInputStatus(MainWindow& window, scenariodb::RecordKind kind, bool loaded);

} // namespace ModTools
} // namespace fluvo::shell
