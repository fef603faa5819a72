#pragma once
// What the record selection asks of the main window: its input-status grid, its operation-mode
// switches and the commands that follow the scenario's state (ScenarioHost), which the record
// editors that it opens reach too (EditorHost). The main window's side implements it; the
// selection never reaches into the main window otherwise.

#include "editors/EditorHost.h"
#include "selection/ScenarioLoader.h"

namespace fluvo::selection {

//! Both bases ask for updateInputStatus: one override serves both.
class SelectionHost : public editors::EditorHost, public ScenarioHost
{
public:
    using ScenarioHost::updateInputStatus;
};

} // namespace fluvo::selection
