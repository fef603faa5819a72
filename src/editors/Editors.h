#pragma once
// Opening the record editors: the record selection's Define New and Edit (modal) and the run
// display's View Input Data (a viewer beside the display).

#include "editors/RecordEditor.h"

#include <memory>

namespace fluvo::editors {

//! The editor of a kind: crop types, drainage scenarios and soil types; nothing for the other
//! kinds (irrigation plans have an editor of their own).
std::unique_ptr<RecordEditor> makeRecordEditor(scenariodb::RecordKind kind, const EditorSetup& setup,
                                               QWidget* parent = nullptr);
bool hasRecordEditor(scenariodb::RecordKind kind);

//! What a viewer is opened with: the session, and a name property that hands nothing back (the
//! scenario's names stay as they are).
EditorSetup viewerSetup(state::Session& session);
//! Shows a usable editor without waiting; it closes itself with its Close button and then goes.
//! Nothing when the editor could not show its record.
RecordEditor* showAsViewer(std::unique_ptr<RecordEditor> editor);

//! Shows the record `strRecordName` of a kind in its editor without waiting, as the session's
//! user level has it while the window is built (the run display sets level 3: view-only). The
//! window closes itself with its Close button and then goes. Nothing when the kind has no editor
//! here or the record cannot be shown.
RecordEditor* showViewer(scenariodb::RecordKind kind, state::Session& session, QWidget* parent);

} // namespace fluvo::editors
