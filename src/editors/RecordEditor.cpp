/*
 * Provides the dialog base shared by the record editors: the name, last-edited date and comments
 * header, a help menu, and the Cancel, Remove, Save As and Confirm buttons. A subclass adds frames
 * to the body, binds record columns to sliders and check boxes, then calls openRecord, which
 * either adds a blank record (empty strRecordName) or loads the named one. Confirm updates the row
 * inside a transaction and applies rename effects; Save As adds a new row; Remove deletes a new
 * record. Each path ends in close with an Outcome. Messages raised while the window is hidden wait
 * in a queue until setVisible shows it.
 */
#include "editors/RecordEditor.h"

#include "editors/EditorHost.h"
#include "editors/EditorText.h"
#include "editors/StoredValues.h"
#include "editors/ValueSlider.h"

#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/ui/Dialogs.h"
#include "scenariodb/RecordNames.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace fluvo::editors {

using localise::numberedString;
using platform::dialogs;
using platform::Icon;
using scenariodb::Database;
using scenariodb::Recordset;

namespace {

const QString kComments = QStringLiteral("Comments");
const QString kDateEdited = QStringLiteral("DateEdited");
const QString kDeletable = QStringLiteral("Deletable");

// Drops the milliseconds so the stored DateEdited holds whole seconds, which is the precision
// generalDate shows.
QDateTime now()
{
    QDateTime t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

} // namespace

RecordEditor::RecordEditor(const EditorSetup& setup, const EditorKind& kind, QWidget* parent)
    : QDialog(parent), m_setup(setup), m_kind(kind)
{
    setObjectName(QLatin1String(kind.windowName));
    // Fixed border without a control box: the buttons are the only ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    localise::setStringId(this, kind.caption);

    auto* menus = new QMenuBar(this);
    m_helpMenu = menus->addMenu(QStringLiteral("200"));
    m_helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    m_helpMenu->addAction(QStringLiteral("201"), this, [this] { localise::showHelpContents(this); })
        ->setObjectName(QStringLiteral("mnuHelpContents"));
    m_helpMenu
        ->addAction(QString::number(kind.helpItemCaption), this,
                    [this] { localise::showHelpTopic(this, m_kind.helpTopic); })
        ->setObjectName(QLatin1String(kind.helpItemName));

    m_nameCaption = new QLabel(this);
    localise::setStringId(m_nameCaption, kind.nameCaption);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QLatin1String(kind.nameBoxName));
    m_name->setMaxLength(50);
    m_name->setMinimumWidth(m_name->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    m_nameCaption->setBuddy(m_name);
    m_dateCaption = new QLabel(QStringLiteral("Last Edited:"), this);
    m_dateCaption->setObjectName(QStringLiteral("lblDate"));
    localise::setStringId(m_dateCaption, kind.dateCaption);
    m_date = new QLabel(this);
    m_date->setObjectName(QLatin1String(kind.dateLabelName));
    m_date->setMinimumWidth(170);
    m_commentsCaption = new QLabel(QStringLiteral("Comments"), this);
    if (kind.commentsCaption > 0)
        localise::setStringId(m_commentsCaption, kind.commentsCaption);
    m_comments = new QPlainTextEdit(this);
    m_comments->setObjectName(QStringLiteral("txtComments"));
    m_comments->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Three text lines plus a 14-pixel margin.
    m_comments->setFixedHeight(m_comments->fontMetrics().lineSpacing() * 3 + 14);
    m_commentsCaption->setBuddy(m_comments);

    m_header = new QGridLayout;
    m_header->addWidget(m_nameCaption, 0, 0);
    m_header->addWidget(m_name, 0, 1);
    m_header->addWidget(m_dateCaption, 0, 2, Qt::AlignRight);
    m_header->addWidget(m_date, 0, 3);
    m_header->addWidget(m_commentsCaption, 1, 0, Qt::AlignTop);
    m_header->addWidget(m_comments, 1, 1, 1, 3);
    m_header->setColumnStretch(1, 1);

    const auto button = [this](const char* name, const QString& caption, int stringId) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        localise::setStringId(b, stringId);
        b->setAutoDefault(false);
        return b;
    };
    m_cancel = button("cmdCancel", QStringLiteral("&Cancel Changes"), 319);
    // Cancel is the default button and the others have autoDefault off, so Enter goes to Cancel
    // Changes, not Confirm.
    m_cancel->setDefault(true);
    m_delete = button("cmdDelete", QStringLiteral("Remove New Record"), 335);
    m_delete->hide();
    m_saveAs = button("cmdSaveAs", QStringLiteral("Save &As New Record"), 321);
    m_confirm = button("cmdConfirm", QStringLiteral("Con&firm"), 313);
    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(m_cancel);
    m_buttons->addWidget(m_delete);
    m_buttons->addStretch(1);
    m_buttons->addWidget(m_saveAs);
    m_buttons->addWidget(m_confirm);

    m_body = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addLayout(m_header);
    layout->addLayout(m_body, 1);
    layout->addLayout(m_buttons);

    connect(m_cancel, &QPushButton::clicked, this, &RecordEditor::cancelChanges);
    connect(m_delete, &QPushButton::clicked, this, &RecordEditor::removeNewRecord);
    connect(m_saveAs, &QPushButton::clicked, this, &RecordEditor::saveAsNew);
    connect(m_confirm, &QPushButton::clicked, this, &RecordEditor::confirm);
    connect(m_name, &QLineEdit::textChanged, this, &RecordEditor::valueChanged);
    // Truncation calls setPlainText, which emits textChanged again; the nested call finds the text
    // at the limit, so it only calls valueChanged.
    connect(m_comments, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_comments->toPlainText();
        if (text.size() > kMaxCommentLength) {
            QTextCursor cursor = m_comments->textCursor();
            m_comments->setPlainText(text.left(kMaxCommentLength));
            cursor.setPosition(kMaxCommentLength);
            m_comments->setTextCursor(cursor);
        }
        valueChanged();
    });
}

void RecordEditor::addButton(QPushButton* button)
{
    // Extra buttons land just before Save As, to the right of the stretch.
    m_buttons->insertWidget(m_buttons->indexOf(m_saveAs), button);
}

bool RecordEditor::isProtected() const
{
    // Protected means the record is not deletable and the user level is above 1; it blocks Confirm
    // from being enabled by edits.
    return !m_deletable && session().intUserLevel > 1;
}

QString RecordEditor::enteredName() const
{
    // A private copy keeps its full untrimmed name, because the name box shows only a trimmed
    // form.
    return isPrivateCopy() ? m_copyFullName : m_name->text().trimmed();
}

void RecordEditor::openRecord()
{
    // Set while loading so that filling widgets does not enable Confirm through valueChanged.
    m_loading = true;
    localise::LocaliseForm(this);
    // Level 3 and above is view-only; a new record clears this again below.
    m_viewOnly = session().intUserLevel > 2;
    m_recordName = session().strRecordName;
    m_new = m_recordName.isEmpty();
    m_usable = m_new ? createRecord() : loadRecord();
    if (m_new) {
        m_cancel->hide();
        m_saveAs->hide();
        m_delete->show();
        m_viewOnly = false;
    } else if (m_viewOnly) {
        // In view-only mode Cancel is relabelled and moved to Confirm's place; only frames
        // registered through addFrame are disabled.
        m_cancel->setText(numberedString(331));
        m_buttons->removeWidget(m_cancel);
        m_buttons->insertWidget(m_buttons->indexOf(m_confirm), m_cancel);
        m_confirm->hide();
        m_saveAs->hide();
        for (QWidget* frame : std::as_const(m_frames))
            frame->setEnabled(false);
        m_comments->setReadOnly(true);
        m_name->setReadOnly(true);
        enterViewOnly();
    }
    if (!m_new && scenariodb::isPrivateName(m_recordName)) {
        m_copyFullName = m_recordName;
        m_saveAs->hide();
        m_name->setText(m_recordName.trimmed());
        // The locked full name, longer than a record's, shows whole: the box grows to it.
        m_name->setMinimumWidth(
            std::max(m_name->minimumWidth(), m_name->fontMetrics().horizontalAdvance(m_name->text()) + 20));
    }
    // A private copy keeps the 50-character limit because its full name is longer than a normal
    // record name.
    m_name->setMaxLength(isPrivateCopy() ? 50 : scenariodb::MaxRecordNameLength);
    m_name->setReadOnly(m_name->isReadOnly() || isPrivateCopy());
    afterOpen();
    // Values brought into range differ from the record: a change that Confirm can store.
    const bool broughtIntoRange = m_usable && !m_rangeMessage.isEmpty();
    if (broughtIntoRange)
        messageOverEditor(m_rangeMessage, state::kProgramTitle, Icon::Warning);
    // A new record can always be confirmed; a loaded one only when values were brought into range
    // and the user may edit it. Otherwise an edit enables Confirm later.
    m_confirm->setEnabled(m_new || (broughtIntoRange && !m_viewOnly && !isProtected()));
    m_loading = false;
}

void RecordEditor::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible)
        return;
    // The queue is emptied before the messages are shown, so each one appears once even if the
    // dialog is shown again.
    const std::vector<Message> waiting = std::exchange(m_messagesWhenShown, {});
    for (const Message& m : waiting)
        dialogs().message(this, m.text, m.title, m.icon);
}

void RecordEditor::messageOverEditor(const QString& text, const QString& title, Icon icon)
{
    if (isVisible())
        dialogs().message(this, text, title, icon);
    else
        m_messagesWhenShown.push_back({text, title, icon});
}

bool RecordEditor::createRecord()
{
    // With no name source, the new row gets a null name.
    const QString name = m_setup.name ? m_setup.name() : QString();
    Database db(session().strDatabasePath);
    Recordset added = Recordset::forAdding(db, scenariodb::tableOf(m_kind.kind));
    bool ok = db.isOpen() && added.isValid();
    if (ok) {
        added.addNew();
        added.setValue(0, name);
        added.setValue(kComments, QString());
        setNewRecordColumns(added);
        ok = added.update();
    }
    // The lookup runs even after a failed add, and a missing row counts as failure too; the reason
    // prefers the database error over the recordset's.
    Recordset row = scenariodb::findRecord(db, m_kind.kind, name, cropBaseName());
    row.moveFirst();
    if (!ok || row.eof()) {
        const QString reason = !db.errorText().isEmpty() ? db.errorText() : added.errorText();
        dialogs().message(this, writeFailedText(reason), state::kProgramTitle, Icon::Critical);
        return false;
    }
    m_name->setText(row.value(0).toString());
    m_deletable = row.boolean(kDeletable);
    showValues(row);
    // From here on the record is known by this name, so Confirm and Remove can find it; a new
    // record gets no date or comments.
    m_recordName = name;
    session().strRecordName = name;
    return true;
}

bool RecordEditor::loadRecord()
{
    // Opened read-only: loading never writes.
    Database db(session().strDatabasePath, Database::Mode::ReadOnly);
    Recordset row = scenariodb::findRecord(db, m_kind.kind, m_recordName, cropBaseName());
    row.moveFirst();
    if (!row.isValid() || row.eof()) {
        dialogs().message(this, missingRecordText(m_kind.kind, m_recordName), numberedString(933),
                          Icon::Warning);
        return false;
    }
    m_name->setText(row.value(0).toString());
    m_deletable = row.boolean(kDeletable);
    showValues(row);
    showDate(row);
    m_comments->setPlainText(row.text(kComments));
    return true;
}

void RecordEditor::showValues(const Recordset& row)
{
    // StoredValues fills the sliders and gathers the range adjustments; its message wording
    // depends on whether the user may edit.
    StoredValues values(row, m_kind.kind);
    showRecord(row, values);
    m_rangeMessage = values.message(!m_viewOnly && !isProtected());
}

void RecordEditor::showDate(const Recordset& row)
{
    const QVariant edited = row.value(kDateEdited);
    // A null DateEdited leaves the label empty instead of formatting a null date.
    m_date->setText(edited.isNull() ? QString() : generalDate(row.dateTime(kDateEdited)));
}

void RecordEditor::valueChanged()
{
    if (!m_loading && !isProtected())
        m_confirm->setEnabled(true);
}

bool RecordEditor::nameCharactersRefused(const QString& name)
{
    const QString problem = scenariodb::nameCharacterProblem(name);
    if (problem.isEmpty())
        return false;
    dialogs().message(this, problem, numberedString(m_kind.nameUsedTitle), Icon::Warning);
    m_name->setFocus();
    return true;
}

void RecordEditor::refuse(int text, int title, QWidget* focus)
{
    dialogs().message(this, numberedString(text), numberedString(title), Icon::Warning);
    if (focus != nullptr)
        focus->setFocus();
}

void RecordEditor::bindColumn(const QString& column, ValueSlider* slider)
{
    // Each binding holds either a slider or a box, never both; bindings are read and written in
    // the order they are added.
    m_bindings.push_back({column, slider, nullptr});
    connect(slider, &ValueSlider::changed, this, &RecordEditor::valueChanged);
}

void RecordEditor::bindColumn(const QString& column, QCheckBox* box)
{
    m_bindings.push_back({column, nullptr, box});
    connect(box, &QCheckBox::toggled, this, &RecordEditor::valueChanged);
}

void RecordEditor::showRecord(const Recordset& row, StoredValues& values)
{
    for (const Binding& b : std::as_const(m_bindings)) {
        if (b.slider != nullptr)
            values.into(b.column, *b.slider);
        else
            b.box->setChecked(row.boolean(b.column));
    }
}

void RecordEditor::writeRecord(Recordset& row) const
{
    // Boxes store booleans; a scale-1 slider stores value(), any other stores stored(), e.g. drain
    // depth (scale 100) writes stored() while spacing (scale 1) writes value().
    for (const Binding& b : m_bindings) {
        if (b.box != nullptr)
            row.setValue(b.column, b.box->isChecked());
        else if (b.slider->scale() == 1)
            row.setValue(b.column, b.slider->value());
        else
            row.setValue(b.column, b.slider->stored());
    }
}

void RecordEditor::runSettingsNoLongerFit()
{
    dialogs().message(this, numberedString(1643), state::kProgramTitle, Icon::Information);
    // Clears the run settings input flag; a viewer has no host, so only the flag changes there.
    session().intInputStatus[state::inputstatus::RunSettings] = 0;
    if (host() != nullptr)
        host()->runSettingsIncompatible();
}

bool RecordEditor::askToProceed()
{
    return dialogs().askYesNo(this, numberedString(2417), numberedString(m_kind.confirmTitle));
}

bool RecordEditor::applyRename(Database& db, const QString& oldName, const QString& newName)
{
    return scenariodb::applyRenameEffects(db, m_kind.kind, oldName, newName, cropBaseName());
}

bool RecordEditor::nameInUse(const QString& name, bool ownNameCounts)
{
    // Trimmed and case-insensitive: " maize " matches "Maize". With ownNameCounts false (Confirm),
    // keeping your own name in any case passes; Save As passes true, so its own name counts as
    // taken.
    const QString wanted = name.trimmed().toLower();
    if (!ownNameCounts && wanted == m_recordName.trimmed().toLower())
        return false; // the record's own name is never taken
    for (const QString& listed : std::as_const(m_setup.listedNames)) {
        if (listed.trimmed().toLower() == wanted)
            return true;
    }
    // A record that the list does not show is still there.
    Database db(session().strDatabasePath, Database::Mode::ReadOnly);
    Recordset rs = scenariodb::findRecord(db, m_kind.kind, name.trimmed(), cropBaseName());
    return rs.isValid() && rs.recordCount() > 0;
}

void RecordEditor::trimName()
{
    if (!isPrivateCopy())
        m_name->setText(m_name->text().trimmed());
}

void RecordEditor::confirm()
{
    // Every refusal path trims the name box, leaving what the user sees in the form that would be
    // stored.
    if (!askToProceed() || entriesRefused()) {
        trimName();
        return;
    }
    const QString newName = enteredName();
    if (!isPrivateCopy() && nameCharactersRefused(newName)) {
        trimName();
        return;
    }
    if (!isPrivateCopy() && nameInUse(newName, false)) {
        trimName();
        refuse(m_kind.nameUsedText, m_kind.nameUsedTitle, m_name);
        return;
    }
    const QString oldName = m_recordName;
    // renamed ignores case, but the name column is rewritten on any exact difference: "maize" to
    // "Maize" updates the name without applyRename.
    const bool renamed = !isPrivateCopy() && newName.toLower() != oldName.toLower();
    Database db(session().strDatabasePath);
    QString failure;
    {
        scenariodb::Transaction t(db);
        Recordset row = scenariodb::findRecord(db, m_kind.kind, oldName, cropBaseName());
        row.moveFirst();
        if (!t.isActive() || !row.isValid() || row.eof()) {
            // A valid but empty lookup means the record was deleted meanwhile; other failures
            // report the database error.
            failure = row.isValid() && row.eof() ? missingRecordText(m_kind.kind, oldName) : db.errorText();
        } else {
            row.edit();
            if (!isPrivateCopy() && oldName != newName)
                row.setValue(0, newName);
            row.setValue(kComments, m_comments->toPlainText());
            writeRecord(row);
            row.setValue(kDateEdited, now());
            if (!row.update())
                failure = row.errorText();
            else if (renamed && !applyRename(db, oldName, newName))
                failure = db.errorText();
            else if (!t.commit())
                failure = db.errorText();
        }
    }
    // failure stays null only when the update, rename effects and commit all succeed.
    if (!failure.isNull()) {
        dialogs().message(this, writeFailedText(failure), state::kProgramTitle, Icon::Critical);
        return;
    }
    // The subclass hook runs before the caller gets the new name and before the dialog closes.
    confirmed(oldName, newName, renamed);
    if (m_kind.reportsWritten)
        dialogs().message(this, numberedString(443), numberedString(445), Icon::Information);
    if (m_setup.setName)
        m_setup.setName(newName);
    close(Outcome::Confirmed);
}

void RecordEditor::saveAsNew()
{
    // Unlike Confirm, there is no yes/no question first; the original record is left untouched.
    if (entriesRefused())
        return;
    const QString newName = m_name->text().trimmed();
    if (nameCharactersRefused(newName))
        return;
    if (nameInUse(newName, true)) {
        refuse(m_kind.nameUsedText, m_kind.nameUsedTitle, m_name);
        return;
    }
    Database db(session().strDatabasePath);
    Recordset added = Recordset::forAdding(db, scenariodb::tableOf(m_kind.kind));
    bool ok = db.isOpen() && added.isValid();
    if (ok) {
        added.addNew();
        added.setValue(0, newName);
        added.setValue(kComments, m_comments->toPlainText());
        setNewRecordColumns(added);
        writeRecord(added);
        added.setValue(kDateEdited, now());
        ok = added.update();
    }
    if (!ok) {
        const QString reason = !db.errorText().isEmpty() ? db.errorText() : added.errorText();
        dialogs().message(this, writeFailedText(reason), state::kProgramTitle, Icon::Critical);
        return;
    }
    if (m_kind.reportsWritten)
        dialogs().message(this, numberedString(443), numberedString(445), Icon::Information);
    if (m_setup.setName)
        m_setup.setName(newName);
    close(Outcome::SavedAsNew);
}

void RecordEditor::removeNewRecord()
{
    if (!dialogs().askYesNo(this, numberedString(441), numberedString(444)))
        return;
    // The subclass can still refuse after the user said yes.
    if (removalRefused())
        return;
    Database db(session().strDatabasePath);
    if (!scenariodb::removeNewRecord(db, m_kind.kind, m_recordName, cropBaseName())) {
        // Shown with the descriptor's failure text and the database error, with no title and no
        // icon.
        dialogs().message(this, QLatin1String(m_kind.removeFailure) + QLatin1Char('\n') + db.errorText(),
                          QString(), Icon::None);
        return;
    }
    session().strRecordName.clear();
    m_recordName.clear();
    // The caller's name is cleared only when it has one, so an empty name source is not written
    // again.
    if (m_setup.name && m_setup.setName && !m_setup.name().isEmpty())
        m_setup.setName(QString());
    close(Outcome::Removed);
}

void RecordEditor::cancelChanges()
{
    if (!discardConfirmed())
        return;
    close(Outcome::Cancelled);
}

void RecordEditor::reject()
{
    // Esc and the title bar route here; with Cancel hidden (a new record) they do nothing, so the
    // user must remove or confirm.
    if (m_cancel->isVisible() && m_cancel->isEnabled())
        cancelChanges();
}

void RecordEditor::close(Outcome outcome)
{
    m_outcome = outcome;
    // The window is reused by nobody: a copy's full name goes with it.
    m_copyFullName.clear();
    // Only Cancelled maps to Rejected; Confirmed, SavedAsNew and Removed all accept.
    done(outcome == Outcome::Cancelled ? QDialog::Rejected : QDialog::Accepted);
}

} // namespace fluvo::editors
