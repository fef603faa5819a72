#pragma once
// What the record selection asks of the main window: its input-status grid, its operation-mode
// switches and the commands that follow the scenario's state. The main window's side implements
// it; the selection never reaches into the main window otherwise.

#include <QString>

namespace fluvo::selection {

class SelectionHost
{
public:
    virtual ~SelectionHost() = default;

    //! Every input not specified, the flags reset, Run and Run Settings disabled.
    virtual void resetInputStatus() = 0;
    //! An input loaded (true) or not (false): its grid rows, its flag and the Run commands.
    //! Kinds 0 and 144 work on crop slot `intCropNumber`.
    virtual void updateInputStatus(int kind, bool loaded) = 0;
    virtual void setDrainageMode(bool on) = 0;
    virtual void setIrrigationMode(bool on) = 0;

    //! `EditStatusRemove`: rowFrom -1 clears the crop slot whose crop row is rowTo; otherwise the
    //! rows of crop row rowFrom move to crop row rowTo.
    virtual void editStatusRemove(int rowFrom, int rowTo) = 0;

    //! A saved scenario is open under `name`: caption, scenario cell and Save.
    virtual void scenarioOpened(const QString& name) = 0;
    //! The run settings row after an opening; then the overall cell and the Run or Run Settings
    //! commands by the flags (`complete`).
    virtual void showRunSettingsStatus(bool set, bool complete) = 0;
    //! Controlled-drainage variant: the fourth crop's menus.
    virtual void setFourthCropCommands(bool cropEnabled, bool planEnabled) = 0;
};

} // namespace fluvo::selection
