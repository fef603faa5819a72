// The record editor protocol, through the drainage scenario editor: new and existing records,
// Confirm, Save As New Record, Remove New Record, Cancel, protected records, view-only mode,
// private copies, and writes that fail half-way.

#include "EditorFixture.h"

#include "editors/DrainageEditor.h"
#include "editors/ValueSlider.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fluvo::editors::test {
namespace {

using platform::Answer;
using scenariodb::RecordKind;
using Outcome = RecordEditor::Outcome;

// Short alias for the kind that every test below passes to open, find and exists.
constexpr auto Drains = RecordKind::DrainageScenarios;
// A stock record of the fixture's database; the tests below show it protected at user level 2,
// stored with a spacing of 50, and named by the saved scenario Maricopa cotton.
const QString kStock = QStringLiteral("Pipe 1.8m x 50m");
// The key of the private copy of kStock held for the saved scenario: five leading spaces, the
// scenario name, an underscore, then the record name; the name box shows it without the spaces.
const QString kCopy = QStringLiteral("     Maricopa cotton_Pipe 1.8m x 50m");

class RecordEditorTest : public EditorFixture
{
protected:
    // Opens the editor on a new record: the key is empty, and nameProperty, set first, gives the
    // name the record is created under at once.
    std::unique_ptr<DrainageEditor> openNew(const QString& name)
    {
        nameProperty = name;
        return open<DrainageEditor>(Drains, {});
    }
    // Reads the stored spacing through a separate read-only connection, so it sees only what the
    // editor has already written to the file.
    int spacingOf(const QString& name)
    {
        scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
        return find(db, Drains, name).integer(QStringLiteral("Spacing"));
    }
};

// A new record shows Confirm and Remove but neither Cancel nor Save As; Remove asks first, and
// only a Yes deletes the row and clears both the session's record name and nameProperty.
TEST_F(RecordEditorTest, NewRecordExistsAtOnceAndGoesAgainWithRemoveNewRecord)
{
    auto editor = openNew(QStringLiteral("My drains"));
    ASSERT_TRUE(editor->isUsable());
    EXPECT_TRUE(exists(Drains, QStringLiteral("My drains")));
    EXPECT_EQ(session.strRecordName, "My drains");
    EXPECT_TRUE(editor->confirmButton()->isEnabled());
    EXPECT_FALSE(editor->cancelButton()->isVisibleTo(editor.get()));
    EXPECT_FALSE(editor->saveAsButton()->isVisibleTo(editor.get()));
    EXPECT_TRUE(editor->removeButton()->isVisibleTo(editor.get()));
    // The column defaults are the starting values.
    EXPECT_EQ(editor->drainScroll(3).value(), 50);
    EXPECT_EQ(editor->drainScroll(0).valueLabel()->text(), "1.80");

    // The queued answers reply to the removal question in turn, so the first call gets No and
    // leaves the row in place.
    dialogs.queueAnswer(Answer::No);
    editor->removeNewRecord();
    EXPECT_TRUE(exists(Drains, QStringLiteral("My drains"))) << "No keeps it";
    dialogs.queueAnswer(Answer::Yes);
    editor->removeNewRecord();
    EXPECT_FALSE(exists(Drains, QStringLiteral("My drains")));
    EXPECT_EQ(editor->outcome(), Outcome::Removed);
    EXPECT_TRUE(session.strRecordName.isEmpty());
    EXPECT_TRUE(nameProperty.isEmpty());
}

// Depth is held in hundredths of a metre, so 150 on slider 0 is stored as 1.5, while slider 3
// holds the spacing as stored, here 40.
TEST_F(RecordEditorTest, ConfirmKeepsANewRecordWithTheValuesSet)
{
    auto editor = openNew(QStringLiteral("Drains 1.5 x 40"));
    editor->drainScroll(0).setValue(150);
    editor->drainScroll(3).setValue(40);
    editor->commentsBox()->setPlainText(QStringLiteral("closer drains"));
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    EXPECT_EQ(editor->outcome(), Outcome::Confirmed);
    EXPECT_EQ(nameProperty, "Drains 1.5 x 40");
    scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
    scenariodb::Recordset row = find(db, Drains, QStringLiteral("Drains 1.5 x 40"));
    ASSERT_FALSE(row.eof());
    EXPECT_DOUBLE_EQ(row.number(QStringLiteral("Depth")), 1.5);
    EXPECT_EQ(row.integer(QStringLiteral("Spacing")), 40);
    EXPECT_EQ(row.text(QStringLiteral("Comments")), "closer drains");
    EXPECT_FALSE(row.isNull(QStringLiteral("DateEdited")));
    // The one dialog is the confirmation question; unlike the soil editor, no completion message
    // follows.
    EXPECT_EQ(dialogs.texts(), QStringList{"Are you sure you wish to proceed?"}) << "drainage says no more";
}

// Confirm starts off for an existing record; at user level 1 the first change turns it on, at
// level 2 the stock record counts as protected and it stays off, while Save As shows at both
// levels.
TEST_F(RecordEditorTest, ExistingRecordEnablesConfirmOnTheFirstChangeUnlessProtected)
{
    const struct
    {
        int level;
        bool enabledAfterChange;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        session.intUserLevel = c.level;
        auto editor = open<DrainageEditor>(Drains, kStock); // stock records are protected
        EXPECT_FALSE(editor->confirmButton()->isEnabled());
        EXPECT_TRUE(editor->saveAsButton()->isVisibleTo(editor.get()));
        EXPECT_EQ(editor->isProtected(), c.level > 1);
        editor->drainScroll(3).setValue(60);
        EXPECT_EQ(editor->confirmButton()->isEnabled(), c.enabledAfterChange);
        // The loaded record's edit date is shown in both cases.
        EXPECT_EQ(editor->dateLabel()->text().isEmpty(), false);
    }
}

// Names are compared trimmed and without regard to case, so "  no DRAINS " matches the stock
// record "No drains" and is refused, while the record's own name in other case is accepted.
TEST_F(RecordEditorTest, ConfirmRefusesAnotherRecordsNameButNotItsOwn)
{
    auto editor = open<DrainageEditor>(Drains, kStock);
    editor->nameBox()->setText(QStringLiteral("  no DRAINS "));
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    EXPECT_EQ(editor->outcome(), Outcome::Cancelled);
    EXPECT_EQ(dialogs.shown().last().text, "Scenario name already used. Please enter a different name");
    EXPECT_EQ(dialogs.shown().last().title, "Invalid Scenario Name!");
    EXPECT_EQ(editor->nameBox()->text(), "no DRAINS") << "trimmed after the refusal";

    // Only the case changes: the key is rewritten, the saved scenario that names it is not.
    editor->nameBox()->setText(QStringLiteral("PIPE 1.8M X 50M"));
    editor->drainScroll(3).setValue(45);
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    EXPECT_EQ(editor->outcome(), Outcome::Confirmed);
    EXPECT_EQ(nameProperty, "PIPE 1.8M X 50M");
    scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
    // The lookup by the old spelling still finds the row, whose key column now holds the new case.
    EXPECT_EQ(find(db, Drains, kStock).text(QStringLiteral("Scenario")), "PIPE 1.8M X 50M");
    EXPECT_EQ(find(db, Drains, kStock).integer(QStringLiteral("Spacing")), 45);
    scenariodb::Recordset scenario = scenariodb::findScenario(db, QStringLiteral("Maricopa cotton"));
    scenario.moveFirst();
    EXPECT_EQ(scenario.text(QStringLiteral("Drainage")), kStock);
}

// A real rename rewrites the key, the saved scenario's Drainage reference, and the key of the
// scenario's private copy, which keeps its spaces and scenario prefix.
TEST_F(RecordEditorTest, RenameCarriesTheSavedScenarioAndItsCopyAlong)
{
    auto editor = open<DrainageEditor>(Drains, kStock);
    editor->nameBox()->setText(QStringLiteral("Field drains"));
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    ASSERT_EQ(editor->outcome(), Outcome::Confirmed);
    EXPECT_FALSE(exists(Drains, kStock));
    scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
    scenariodb::Recordset scenario = scenariodb::findScenario(db, QStringLiteral("Maricopa cotton"));
    scenario.moveFirst();
    EXPECT_EQ(scenario.text(QStringLiteral("Drainage")), "Field drains");
    // The scenario still finds its frozen copy under the name it now names.
    EXPECT_FALSE(find(db, Drains, QStringLiteral("     Maricopa cotton_Field drains")).eof());
}

TEST_F(RecordEditorTest, NoAndCancelWriteNothing)
{
    auto editor = open<DrainageEditor>(Drains, kStock);
    editor->drainScroll(3).setValue(70);
    dialogs.queueAnswer(Answer::No);
    editor->confirm();
    EXPECT_EQ(editor->outcome(), Outcome::Cancelled);
    // After a No the window either stays shown or has no accepted result; Cancel then leaves both
    // the stored spacing and nameProperty unchanged.
    EXPECT_TRUE(editor->isVisible() || !editor->result());
    editor->cancelChanges();
    EXPECT_EQ(editor->outcome(), Outcome::Cancelled);
    EXPECT_EQ(spacingOf(kStock), 50);
    EXPECT_EQ(nameProperty, kStock);
}

// Save As compares names as Confirm does but, on refusal, leaves the typed text untrimmed; a free
// name writes a new row with the current values under the trimmed "Wider", and the loaded record
// keeps its spacing of 50.
TEST_F(RecordEditorTest, SaveAsNewRecordRefusesItsOwnNameAndLeavesTheLoadedRecord)
{
    auto editor = open<DrainageEditor>(Drains, kStock);
    editor->nameBox()->setText(QStringLiteral(" pipe 1.8m x 50m"));
    editor->saveAsNew();
    EXPECT_EQ(dialogs.shown().last().text, "Scenario name already used. Please enter a different name");
    EXPECT_EQ(editor->nameBox()->text(), " pipe 1.8m x 50m") << "Save As leaves the text";

    editor->nameBox()->setText(QStringLiteral(" Wider "));
    editor->drainScroll(3).setValue(80);
    editor->saveAsNew();
    EXPECT_EQ(editor->outcome(), Outcome::SavedAsNew);
    EXPECT_EQ(nameProperty, "Wider");
    EXPECT_EQ(spacingOf(QStringLiteral("Wider")), 80);
    EXPECT_EQ(spacingOf(kStock), 50);
}

// User level 3 makes the window view-only: Confirm and Save As are hidden, Cancel reads Close, and
// the text boxes and both frames take no input.
TEST_F(RecordEditorTest, ViewOnlyShowsOnlyClose)
{
    session.intUserLevel = 3;
    auto editor = open<DrainageEditor>(Drains, kStock);
    EXPECT_TRUE(editor->isViewOnly());
    EXPECT_FALSE(editor->confirmButton()->isVisibleTo(editor.get()));
    EXPECT_FALSE(editor->saveAsButton()->isVisibleTo(editor.get()));
    EXPECT_EQ(editor->cancelButton()->text(), "&Close");
    EXPECT_TRUE(editor->nameBox()->isReadOnly());
    EXPECT_TRUE(editor->commentsBox()->isReadOnly());
    EXPECT_FALSE(editor->drainFrame()->isEnabled());
    EXPECT_FALSE(editor->seepageFrame()->isEnabled());
}

// A private copy's name box shows the key without its leading spaces, cannot be edited, and is at
// least 12 pixels wider than that text; Confirm writes back under the full key.
TEST_F(RecordEditorTest, APrivateCopyKeepsItsFullNameLockedAndHasNoSaveAs)
{
    auto editor = open<DrainageEditor>(Drains, kCopy);
    EXPECT_TRUE(editor->isPrivateCopy());
    EXPECT_EQ(editor->nameBox()->text(), "Maricopa cotton_Pipe 1.8m x 50m");
    EXPECT_TRUE(editor->nameBox()->isReadOnly());
    EXPECT_FALSE(editor->saveAsButton()->isVisibleTo(editor.get()));
    // Widget widths are laid out only once the window is shown, so the width check needs this
    // call.
    editor->show();
    EXPECT_GE(editor->nameBox()->width(),
              editor->nameBox()->fontMetrics().horizontalAdvance(editor->nameBox()->text()) + 12)
        << "the whole name shows";
    editor->drainScroll(3).setValue(55);
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    EXPECT_EQ(editor->outcome(), Outcome::Confirmed);
    EXPECT_EQ(nameProperty, kCopy);
    EXPECT_EQ(spacingOf(kCopy), 55);
}

// When the trigger aborts the rename of the references, the earlier write of the new name and
// spacing is not kept either, the database's error text reaches the message, and the window stays
// on the old record.
TEST_F(RecordEditorTest, AConfirmThatFailsHalfWayLeavesTheDatabaseAsItWas)
{
    // The saved scenario's row refuses every change: the record is written first, the rename of
    // its references then fails.
    {
        // The block closes this connection before the editor opens its own.
        scenariodb::Database db(path);
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON InputFiles BEGIN "
                                           "SELECT RAISE(ABORT, 'locked for the test'); END")));
    }
    auto editor = open<DrainageEditor>(Drains, kStock);
    editor->nameBox()->setText(QStringLiteral("Renamed"));
    editor->drainScroll(3).setValue(33);
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    EXPECT_EQ(editor->outcome(), Outcome::Cancelled) << "the window stays open on its record";
    EXPECT_TRUE(dialogs.shown().last().text.contains(QLatin1String("locked for the test")));
    EXPECT_TRUE(exists(Drains, kStock));
    EXPECT_FALSE(exists(Drains, QStringLiteral("Renamed")));
    EXPECT_EQ(spacingOf(kStock), 50);
    EXPECT_EQ(nameProperty, kStock);
}

// A removal the database refuses shows an error naming the removal button's handler, and the
// record, the session's record name and the outcome stay as they were.
TEST_F(RecordEditorTest, ARemovalThatFailsSaysSoAndKeepsTheWindowOnItsRecord)
{
    // The trigger is made after the editor has created the new row, so only the delete fails.
    auto editor = openNew(QStringLiteral("Short lived"));
    {
        scenariodb::Database db(path);
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Drains BEGIN "
                                           "SELECT RAISE(ABORT, 'kept for the test'); END")));
    }
    dialogs.queueAnswer(Answer::Yes);
    editor->removeNewRecord();
    EXPECT_NE(editor->outcome(), Outcome::Removed);
    EXPECT_TRUE(
        dialogs.shown().last().text.startsWith(QLatin1String("Error in cmdDelete button of frm Drains")));
    EXPECT_TRUE(exists(Drains, QStringLiteral("Short lived")));
    EXPECT_EQ(session.strRecordName, "Short lived");
}

} // namespace
} // namespace fluvo::editors::test
