/*
 * Creates the record editors by kind and opens them as non-modal viewers. hasRecordEditor names
 * the same three kinds that makeRecordEditor builds; the viewer setup gives editors a fixed name
 * and a setter that does nothing.
 */
#include "editors/Editors.h"

#include "editors/CropEditor.h"
#include "editors/DrainageEditor.h"
#include "editors/SoilEditor.h"

#include "session/Session.h"

namespace fluvo::editors {

using scenariodb::RecordKind;

std::unique_ptr<RecordEditor> makeRecordEditor(RecordKind kind, const EditorSetup& setup, QWidget* parent)
{
    switch (kind) {
    case RecordKind::CropTypes:
        return std::make_unique<CropEditor>(setup, parent);
    case RecordKind::DrainageScenarios:
        return std::make_unique<DrainageEditor>(setup, parent);
    case RecordKind::SoilTypes:
        return std::make_unique<SoilEditor>(setup, parent);
    default:
        return nullptr;
    }
}

bool hasRecordEditor(RecordKind kind)
{
    return kind == RecordKind::CropTypes || kind == RecordKind::DrainageScenarios ||
           kind == RecordKind::SoilTypes;
}

EditorSetup viewerSetup(state::Session& session)
{
    EditorSetup setup;
    setup.session = &session;
    const QString name = session.strRecordName;
    // The name is copied now, so a later change to strRecordName does not reach this setup.
    setup.name = [name] { return name; };
    // listedNames stays empty, so nameInUse in a viewer relies on the database lookup alone.
    setup.setName = [](const QString&) {};
    return setup;
}

RecordEditor* showAsViewer(std::unique_ptr<RecordEditor> editor)
{
    // A null or unusable editor is destroyed here as the unique_ptr leaves scope.
    if (!editor || !editor->isUsable())
        return nullptr;
    // Ownership leaves the unique_ptr; WA_DeleteOnClose hands the window's lifetime to Qt.
    RecordEditor* viewer = editor.release();
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowModality(Qt::NonModal);
    viewer->show();
    return viewer;
}

RecordEditor* showViewer(RecordKind kind, state::Session& session, QWidget* parent)
{
    if (!hasRecordEditor(kind))
        return nullptr;
    return showAsViewer(makeRecordEditor(kind, viewerSetup(session), parent));
}

} // namespace fluvo::editors
