#pragma once
// The input-status grid and the seven completeness flags `intInputStatus`:
// `ModTools.ResetInputStatus` and `ModTools.UpdateInputStatus`.

namespace fluvo::shell {

class MainWindow;

//! Record kinds, also the offsets of each kind's block of numbered strings.
enum RecordKind
{
    KindCrop = 0,
    KindDrainage = 48,
    KindSoil = 96,
    KindIrrigation = 144,
    KindClimate = 192,
    KindScenario = 464,
};

namespace ModTools {

//! Sets up the grid (titles, colours, "Not Specified" / "Not Used"), hides the rows, buttons and
//! menus of parts switched off, and resets the flags; disables Run Settings and Run.
void ResetInputStatus(MainWindow& window);

//! Marks an input loaded (True) or not (False) and brings the Run and Run Settings commands in
//! line with the flags. Kinds 0 and 144 work on crop slot `intCropNumber` (1 to 3).
void UpdateInputStatus(MainWindow& window, int kind, bool loaded);

} // namespace ModTools
} // namespace fluvo::shell
