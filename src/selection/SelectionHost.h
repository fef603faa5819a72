#pragma once
// What the record selection asks of the main window: its input-status grid, its operation-mode
// switches and the commands that follow the scenario's state. The main window's side implements
// it; the selection never reaches into the main window otherwise.

#include "editors/EditorHost.h"

#include <QString>

namespace fluvo::selection {

//! The record editors that the selection opens reach the main window through the same host
//! (updateInputStatus, runSettingsIncompatible).
class SelectionHost : public editors::EditorHost
{
public:
    //! Every input not specified, the flags reset, Run and Run Settings disabled.
    virtual void resetInputStatus() = 0;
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
