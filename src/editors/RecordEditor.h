#pragma once
// The record editor protocol: one skeleton for the editors of drainage scenarios, soil types and
// crop types, which the irrigation plan editor follows as well.
//
// Opening. The opener (the record selection's Define New and Edit, the run display's View Input
// Data) hands the editor an EditorSetup and sets `strRecordName`:
//  - `strRecordName` empty: new mode. The editor adds a record under the name property at once
//    (the table's column defaults, Comments ""), sets `strRecordName` to it and shows it. Ways
//    out: Confirm (keeps it) and Remove New Record (deletes it again).
//  - `strRecordName` a stored name: existing mode; the editor loads that record. Ways out:
//    Confirm, Save As New Record, Cancel Changes. A name of more than 20 characters is a saved
//    scenario's private copy: its name is shown trimmed and locked, Save As is hidden.
//  - `intUserLevel` above 2 while the window is built: view-only, Close is the only way out.
//  - A record whose Deletable is False opens protected at a user level above 1: Confirm is never
//    enabled (Save As New Record is).
// An editor never empties `strRecordName` when it opens: an opener that wants a new record
// empties it first.
//
// What the editor leaves behind (outcome()):
//  - Confirmed: the record rewritten; a new name is carried into the records and saved
//    scenarios that name the old one, in one transaction with the record. The name property
//    holds the confirmed name (a private copy's full stored name).
//  - SavedAsNew: a new record; the one loaded is untouched. The name property holds its name.
//  - Removed: the new record deleted together with what refers to it, in one transaction;
//    `strRecordName` and the name property are empty.
//  - Cancelled: nothing written.
// A write that fails is rolled back, reported, and leaves the window open on its record.
//
// Stored values outside their controls' ranges. The editor reads every stored number through
// StoredValues: a value outside the range of its control (or no number at all) is shown brought
// into range, and one message, when the editor opens the record, names each such field with its
// stored and its shown value; it comes over the editor once the editor is first shown. Confirm is
// then enabled (unless the window is view-only or the record protected), so that the values as
// shown can be stored.
//
// An editor of a kind derives from RecordEditor, builds its controls into body() and calls
// open() at the end of its constructor. It supplies the name property's kind (EditorKind), shows
// binds its value controls to their columns (bindColumn) or shows and writes them itself
// (showRecord, writeRecord), and runs its checks (entriesRefused). Its
// cascades and further steps are the virtual functions below.

#include "platform/ui/Dialogs.h"
#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace fluvo::state {
struct Session;
}

namespace fluvo::editors {

class EditorHost;
class StoredValues;
class ValueSlider;

//! What the opener hands an editor.
struct EditorSetup
{
    state::Session* session = nullptr;
    //! The main window's side; none for a viewer.
    EditorHost* host = nullptr;
    //! The names the opener's record list shows: Confirm and Save As refuse them as names in use.
    QStringList listedNames;
    //! The name property of the scenario object of the kind (`ScenarioDrainage.Scenario`,
    //! `ScenarioSoil.Name`, `CurrentCrop.Name`, `CurrentIrrigationPlan.Name`): the new record's
    //! name on the way in, the name of the record to show as current on the way out.
    std::function<QString()> name;
    std::function<void(const QString&)> setName;
};

//! The numbers and texts that tell the editors of the kinds apart.
struct EditorKind
{
    scenariodb::RecordKind kind = scenariodb::RecordKind::CropTypes;
    const char* windowName = "";    //!< object name of the window
    int caption = 0;                //!< string of the window's caption
    const char* nameBoxName = "";   //!< txtScenario or txtName
    int nameCaption = 0;            //!< string of the name box's label
    int commentsCaption = 0;        //!< string of the comments label; 0 for the fixed "Comments"
    int dateCaption = 0;            //!< string of "Last Edited:"
    const char* dateLabelName = ""; //!< lblDateEdited or lblDateValue
    int confirmTitle = 0;           //!< title of the Confirm question
    int nameUsedText = 0;           //!< message and title of a name in use
    int nameUsedTitle = 0;
    bool reportsWritten = false;    //!< "Details written to Database" after Confirm and Save As
    const char* removeFailure = ""; //!< fixed text when Remove New Record fails
    const char* helpItemName = "";  //!< the Help menu's topic item
    int helpItemCaption = 0;
    int helpTopic = 0; //!< the topic item's context number
};

class RecordEditor : public QDialog
{
    Q_OBJECT
public:
    enum class Outcome
    {
        Cancelled,
        Confirmed,
        SavedAsNew,
        Removed,
    };
    Outcome outcome() const { return m_outcome; }
    //! False when the record could not be created or loaded (the reason has been shown): the
    //! opener does not show the window.
    bool isUsable() const { return m_usable; }

    bool isNewRecord() const { return m_new; }
    bool isViewOnly() const { return m_viewOnly; }
    bool isProtected() const;
    bool isPrivateCopy() const { return !m_copyFullName.isEmpty(); }

    QLineEdit* nameBox() const { return m_name; }
    QPlainTextEdit* commentsBox() const { return m_comments; }
    QLabel* dateLabel() const { return m_date; }
    QLabel* dateCaption() const { return m_dateCaption; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* saveAsButton() const { return m_saveAs; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* removeButton() const { return m_delete; }
    QMenu* helpMenu() const { return m_helpMenu; }

    // The buttons' handlers.
    void confirm();
    void saveAsNew();
    void removeNewRecord();
    void cancelChanges();

    //! Shows the window; the first time, once it is on the screen, the messages of the opening
    //! (the values it brought into range, a plan's schedule cut to the season) follow over it.
    void setVisible(bool visible) override;

public slots:
    //! Escape presses Cancel Changes (Close) while it is shown; otherwise it does nothing.
    void reject() override;

protected:
    RecordEditor(const EditorSetup& setup, const EditorKind& kind, QWidget* parent);

    //! Creates or loads the record and sets the window's state; the last step of a subclass's
    //! constructor.
    void openRecord();

    state::Session& session() const { return *m_setup.session; }
    EditorHost* host() const { return m_setup.host; }
    const EditorSetup& setup() const { return m_setup; }
    const EditorKind& kind() const { return m_kind; }
    //! `strRecordName` as the window holds it: the record being edited.
    const QString& recordName() const { return m_recordName; }
    //! The name the record will carry: the name box trimmed, or a private copy's full name.
    QString enteredName() const;
    bool loading() const { return m_loading; }
    //! A message over the editor: at once when the editor is on the screen, else once it is first
    //! shown. Shown while the editor opens, it would stand alone where the hidden window is not
    //! yet placed.
    void messageOverEditor(const QString& text, const QString& title, platform::Icon icon);

    //! Where the editor's frames go, between the comments and the buttons.
    QVBoxLayout* body() const { return m_body; }
    //! The header grid (name, date, comments) for further header controls, columns 0 to 3.
    QGridLayout* header() const { return m_header; }
    //! Adds a button left of Save As New Record.
    void addButton(QPushButton* button);
    //! A frame of the window: disabled in view-only mode.
    void addFrame(QWidget* frame) { m_frames << frame; }

    //! Every change of a value control enables Confirm (not while loading, not while protected).
    void valueChanged();
    //! Shows a check's refusal: the message with the exclamation icon, the focus to the control.
    void refuse(int text, int title, QWidget* focus);
    //! Refuses (with its message) a name holding characters the files cannot store.
    bool nameCharactersRefused(const QString& name);
    //! The run settings no longer fit the record on the screen: the message, the run settings'
    //! completeness flag cleared and the main window told. The record is written all the same.
    void runSettingsNoLongerFit();

    // ---- what each kind supplies ----
    //! Crop type of an irrigation plan (its base name); empty for other kinds.
    virtual QString cropBaseName() const { return {}; }
    //! Further columns of a record created in new mode (a plan's CropXXX).
    virtual void setNewRecordColumns(scenariodb::Recordset& /*row*/) {}
    //! A value column and its control: shown and written by showRecord and writeRecord in the
    //! order of binding; a change of the control enables Confirm.
    void bindColumn(const QString& column, ValueSlider* slider);
    void bindColumn(const QString& column, QCheckBox* box);
    //! Every column of the row into its control (the bound ones, in their order), the numbers
    //! through values.
    virtual void showRecord(const scenariodb::Recordset& row, StoredValues& values);
    //! Every value column from its control into the row being edited or added.
    virtual void writeRecord(scenariodb::Recordset& row) const;
    //! The kind's checks: true when one refused (its message has been shown).
    virtual bool entriesRefused() = 0;
    //! The question before Confirm writes; false for No.
    virtual bool askToProceed();
    //! The kind's own settings once the record is shown (operation modes, variant).
    virtual void afterOpen() {}
    //! Further steps of view-only mode.
    virtual void enterViewOnly() {}
    //! Inside Confirm's transaction, after the record was written under newName: the records
    //! and saved scenarios that named oldName follow a change of name.
    virtual bool applyRename(scenariodb::Database& db, const QString& oldName, const QString& newName);
    //! After Confirm has committed: what follows in memory.
    virtual void confirmed(const QString& /*oldName*/, const QString& /*newName*/, bool /*renamed*/) {}
    //! Remove New Record refused (its message shown): nothing is deleted.
    virtual bool removalRefused() { return false; }
    //! Cancel Changes (or Escape) may close the window; false keeps it open.
    virtual bool discardConfirmed() { return true; }

private:
    bool createRecord();
    bool loadRecord();
    //! The controls from the row, and the message on its values brought into range.
    void showValues(const scenariodb::Recordset& row);
    void showDate(const scenariodb::Recordset& row);
    bool nameInUse(const QString& name, bool ownNameCounts);
    void trimName();
    void close(Outcome outcome);

    EditorSetup m_setup;
    EditorKind m_kind;
    QString m_recordName;
    QString m_copyFullName;
    Outcome m_outcome = Outcome::Cancelled;
    bool m_usable = false;
    bool m_new = false;
    bool m_viewOnly = false;
    bool m_deletable = true;
    bool m_loading = false;
    //! The message on the values the opening brought into range; empty when there were none.
    QString m_rangeMessage;
    //! The messages that wait for the window to be shown.
    struct Message
    {
        QString text, title;
        platform::Icon icon;
    };
    std::vector<Message> m_messagesWhenShown;

    QLabel* m_nameCaption = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_dateCaption = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_commentsCaption = nullptr;
    QPlainTextEdit* m_comments = nullptr;
    QGridLayout* m_header = nullptr;
    QVBoxLayout* m_body = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_saveAs = nullptr;
    QPushButton* m_confirm = nullptr;
    QMenu* m_helpMenu = nullptr;
    QList<QWidget*> m_frames;
    struct Binding
    {
        QString column;
        ValueSlider* slider = nullptr;
        QCheckBox* box = nullptr;
    };
    QList<Binding> m_bindings;
};

//! Comments of a record hold at most 255 characters.
constexpr int kMaxCommentLength = 255;

} // namespace fluvo::editors
