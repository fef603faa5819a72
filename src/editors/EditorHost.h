#pragma once
// What the record editors ask of the main window: the input-status grid and the commands that
// follow the completeness flags. The main window's side implements it (through the record
// selection's host); an editor opened for viewing has none.

#include "scenariodb/RecordKind.h"

namespace fluvo::editors {

class EditorHost
{
public:
    virtual ~EditorHost() = default;

    //! An input loaded (true) or not (false): its grid rows, its flag and the Run commands.
    //! Crop types and irrigation plans work on crop slot `intCropNumber` (1 to 3).
    virtual void updateInputStatus(scenariodb::RecordKind kind, bool loaded) = 0;
    //! The run settings no longer fit the inputs (`intInputStatus(6)` was cleared): the run
    //! settings row and the Run commands follow.
    virtual void runSettingsIncompatible() = 0;
};

} // namespace fluvo::editors
