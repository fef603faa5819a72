// The record selection's Define New, Edit, Plot Crop Development and double click, worked through
// the window's own buttons.

#include "SelectionFixture.h"

#include "editors/CropDevelopmentPlot.h"
#include "editors/CroppingSequence.h"
#include "editors/RecordEditor.h"
#include "editors/SoilEditor.h"
#include "irrigation/IrrigationEditor.h"
#include "irrigation/PeriodSchedule.h"
#include "platform/ui/Modal.h"
#include "scenariodb/Queries.h"

#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace fluvo::selection::test {
namespace {

using platform::Answer;
using Editor = editors::RecordEditor;

class EditorCommandsTest : public SelectionFixture
{
protected:
    //! Opens the selection of a kind; `work` plays the user in each editor it opens.
    std::unique_ptr<SelectionWindow> selection(scenariodb::RecordKind kind)
    {
        // Both fields are set on the session before the window is constructed from it; slot 1 is
        // the crop slot used by crop-bound kinds such as plans.
        session.intRecordKind = kind;
        session.intCropNumber = 1;
        return std::make_unique<SelectionWindow>(session, host);
    }
    void onEditor(std::function<void(Editor&)> work)
    {
        m_handler.reset(); // the handler it replaced comes back first
        // Called for each modal dialog: it counts the dialog, notes the session's record name
        // while the editor is up, lets work play the user, and returns the result the editor's own
        // buttons left on it.
        m_handler = std::make_unique<platform::ScopedModalHandler>([this, work](QDialog& d) {
            ++editorsShown;
            auto* editor = qobject_cast<Editor*>(&d);
            // A dialog that is not a RecordEditor fails the test and is handed back with its
            // result unchanged.
            EXPECT_NE(editor, nullptr) << d.objectName().toStdString();
            if (editor != nullptr) {
                // Taken here because the session's record name is empty again once the editor
                // closes, as the tests check.
                seenRecordName = session.strRecordName;
                work(*editor);
            }
            return d.result();
        });
    }
    RecordingHost host;
    int editorsShown = 0;
    QString seenRecordName;
    // Stays installed until the next onEditor call or the end of the test, so one handler serves
    // every editor a test opens.
    std::unique_ptr<platform::ScopedModalHandler> m_handler;
};

TEST_F(EditorCommandsTest, DefineNewRefusesBadNamesThenRemoveNewRecordGivesBackTheRecordHeldBefore)
{
    session.scenario.setSoilName(QStringLiteral("Sand"));
    auto w = selection(scenariodb::RecordKind::SoilTypes);
    // Sand is held by the scenario, so the window opens with it chosen; Remove in the editor later
    // has to bring it back.
    ASSERT_EQ(w->chosenName(), "Sand");
    onEditor([this](Editor& e) {
        EXPECT_TRUE(e.isNewRecord());
        // The new name is already the scenario's soil while the editor is open.
        EXPECT_EQ(session.scenario.soilName(), "A name of twenty-one");
        dialogs.queueAnswer(Answer::Yes);
        e.removeButton()->click();
    });
    // Help first; then 21 characters, a name in use, an apostrophe, and 20 characters.
    dialogs.queueInputHelp();
    // Each refused name asks again with the same prompt, which is why the prompt recurs between
    // the refusals in the expected texts.
    dialogs.queueInput(QStringLiteral("A name of twenty-one!"));
    dialogs.queueInput(QStringLiteral(" loam "));
    dialogs.queueInput(QStringLiteral("O'Neil field"));
    // Exactly 20 characters: "A", "name", "of" and "twenty-one" are 17 letters and hyphen plus
    // three spaces; it is the first name that opens the editor.
    dialogs.queueInput(QStringLiteral("A name of twenty-one"));
    w->defineNewButton()->click();
    EXPECT_EQ(editorsShown, 1);
    // Each refusal follows the name it refused, and the list ends with the editor's delete
    // question, answered Yes inside the handler.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Please enter a name for this soil type",
                           "Unable to display Help contents. There is no help associated with this project",
                           "Name must be less than 20 characters", "Please enter a name for this soil type",
                           "Name already used. Please enter a different name",
                           "Please enter a name for this soil type",
                           "Name must not include the apostrophe, ', character",
                           "Please enter a name for this soil type",
                           "Are you sure you wish to delete this record (this "
                           "is an unrecoverable action)?"}));
    EXPECT_TRUE(dialogs.shown().at(0).help);
    // The help message carries the selection window's title, while the length refusal is titled
    // Invalid Name.
    EXPECT_EQ(dialogs.shown().at(1).title, w->windowTitle());
    EXPECT_EQ(dialogs.shown().at(2).title, "Invalid Name");
    EXPECT_EQ(session.scenario.soilName(), "Sand") << "the record held before comes back";
    EXPECT_EQ(w->chosenName(), "Sand");
    EXPECT_TRUE(session.strRecordName.isEmpty());

    // Cancelling the name, or blanks only, opens nothing.
    dialogs.queueInput(std::nullopt);
    // A cancelled prompt and a name of blanks both return before any editor, so the count stays at
    // the one editor from above.
    w->defineNewButton()->click();
    dialogs.queueInput(QStringLiteral("   "));
    w->defineNewButton()->click();
    EXPECT_EQ(editorsShown, 1);
}

TEST_F(EditorCommandsTest, DefineNewRefusesNamesTheFilesCannotStore)
{
    // A Greek letter would be stored as "?", a line break would split the results' CSV lines.
    auto w = selection(scenariodb::RecordKind::SoilTypes);
    dialogs.queueInput(QStringLiteral("\u0394elta field"));
    dialogs.queueInput(QStringLiteral("Row\n2"));
    dialogs.queueInput(std::nullopt);
    w->defineNewButton()->click();
    EXPECT_EQ(editorsShown, 0);
    const QStringList texts = dialogs.texts();
    // Three inputs, two refused and the third cancelled, give five texts: prompt, refusal, prompt,
    // refusal, prompt.
    ASSERT_EQ(texts.size(), 5);
    // The refusal of the Greek name quotes the offending character itself.
    EXPECT_TRUE(texts[1].contains(QStringLiteral("\u0394"))) << texts[1].toStdString();
    EXPECT_EQ(texts[3],
              QStringLiteral("A name cannot hold a line break, a tab or another control character."));
    EXPECT_EQ(dialogs.shown().at(1).title, "Invalid Name");
}

TEST_F(EditorCommandsTest, DefineNewAndConfirmUnderAnotherNameChoosesThatName)
{
    auto w = selection(scenariodb::RecordKind::DrainageScenarios);
    dialogs.queueInput(QStringLiteral("Drains 1.5 x 40"));
    onEditor([this](Editor& e) {
        // The name is changed in the editor, so the selection has to follow the confirmed name and
        // not the one typed at the prompt.
        e.nameBox()->setText(QStringLiteral("Drains at 40 m"));
        dialogs.queueAnswer(Answer::Yes);
        e.confirmButton()->click();
    });
    w->defineNewButton()->click();
    EXPECT_EQ(w->chosenName(), "Drains at 40 m");
    EXPECT_EQ(session.scenario.drainageScenario(), "Drains at 40 m");
    // Edit is enabled because the new record is now the chosen one.
    EXPECT_TRUE(w->editButton()->isEnabled());
}

TEST_F(EditorCommandsTest, EditOpensTheChosenRecordAndDoubleClickDoesTheSame)
{
    auto w = selection(scenariodb::RecordKind::CropTypes);
    // With no record chosen the Edit button is disabled.
    EXPECT_FALSE(w->editButton()->isEnabled()) << "nothing chosen: nothing to edit";
    w->choose(QStringLiteral("Maize"));
    onEditor([this](Editor& e) {
        // The editor's name box shows the record name the session carried when it opened.
        EXPECT_EQ(e.nameBox()->text(), seenRecordName);
        e.cancelButton()->click();
    });
    w->editButton()->click();
    EXPECT_EQ(editorsShown, 1);
    EXPECT_EQ(seenRecordName, "Maize");
    EXPECT_TRUE(session.strRecordName.isEmpty());
    EXPECT_EQ(w->chosenName(), "Maize");

    QTreeWidgetItem* row = w->summaryList()->findItems(QStringLiteral("Wheat"), Qt::MatchExactly).first();
    // Emitting the signal stands in for a double click on the Wheat row; it must open a second
    // editor, this time for Wheat.
    emit w->summaryList()->itemDoubleClicked(row, 0);
    EXPECT_EQ(editorsShown, 2);
    EXPECT_EQ(seenRecordName, "Wheat");
}

// The message naming the values brought into range comes once the editor is on the screen, over
// it, and not beforehand over the selection.
TEST_F(EditorCommandsTest, EditNamesTheValuesBroughtIntoRangeOverTheShownEditor)
{
    const auto kind = scenariodb::RecordKind::DrainageScenarios;
    {
        scenariodb::Database db(databasePath());
        // Table and key column come from the kind, and the record name is bound as a parameter;
        // the connection closes at the end of the block, before the window opens.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE %1 SET Spacing = 3e9 WHERE %2 = ?")
                                .arg(scenariodb::tableOf(kind), scenariodb::keyColumnOf(kind)),
                            {QStringLiteral("Pipe 1.8m x 50m")}))
            << db.errorText().toStdString();
    }
    auto w = selection(kind);
    w->choose(QStringLiteral("Pipe 1.8m x 50m"));
    const Editor* shownEditor = nullptr;
    onEditor([this, &shownEditor](Editor& e) {
        // Nothing may have been shown yet when the editor is handed over, so the out-of-range note
        // cannot have appeared over the selection.
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        e.show(); // as the modal loop shows it
        shownEditor = &e;
        e.cancelButton()->click();
    });
    w->editButton()->click();
    ASSERT_NE(shownEditor, nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1);
    const auto& message = dialogs.shown().first();
    EXPECT_TRUE(message.text.startsWith(
        QStringLiteral("The drainage scenario \"Pipe 1.8m x 50m\" holds a value outside its range")))
        << message.text.toStdString();
    // The single message is parented to that editor, and the editor was visible when it came.
    EXPECT_EQ(message.parent, shownEditor);
    EXPECT_TRUE(message.parentVisible);
}

TEST_F(EditorCommandsTest, EditOnTheListedCopyOpensItByItsFullName)
{
    session.strScenarioName = QStringLiteral("Maricopa cotton");
    // The stored name has five leading spaces; the list and the chosen name show it trimmed.
    session.scenario.setSoilName(QStringLiteral("     Maricopa cotton_Sandy Loam"));
    auto w = selection(scenariodb::RecordKind::SoilTypes);
    ASSERT_EQ(w->chosenName(), "Maricopa cotton_Sandy Loam");
    onEditor([](Editor& e) {
        EXPECT_TRUE(e.isPrivateCopy());
        e.cancelButton()->click();
    });
    w->editButton()->click();
    // The editor receives the stored name, spaces included, not the listed text.
    EXPECT_EQ(seenRecordName, "     Maricopa cotton_Sandy Loam");
}

TEST_F(EditorCommandsTest, CancelOnAnotherRecordGivesTheChoiceBackToTheScenariosCopyOnly)
{
    // A plain record held: the record looked at stays chosen.
    session.scenario.setSoilName(QStringLiteral("Sand"));
    auto w = selection(scenariodb::RecordKind::SoilTypes);
    w->choose(QStringLiteral("Loam"));
    // This handler stays installed for the second half, so the later Edit is cancelled too and the
    // test ends with two editors shown.
    onEditor([](Editor& e) { e.cancelButton()->click(); });
    w->editButton()->click();
    EXPECT_EQ(w->chosenName(), "Loam");

    // The scenario's copy held: it is chosen and listed again, and Close keeps it.
    const QString copy = QStringLiteral("     Maricopa cotton_Sandy Loam");
    session.strScenarioName = QStringLiteral("Maricopa cotton");
    session.scenario.setSoilName(copy);
    // Replacing w destroys the first window before the second is built on the changed session.
    w = selection(scenariodb::RecordKind::SoilTypes);
    w->choose(QStringLiteral("Loam"));
    w->editButton()->click();
    EXPECT_EQ(seenRecordName, "Loam");
    // After Cancel the scenario's copy is chosen again in place of Loam, and it is back in the
    // list.
    EXPECT_EQ(w->chosenName(), copy.trimmed());
    EXPECT_NE(w->recordList()->findText(copy.trimmed()), -1);
    w->okButton()->click();
    // OK stores the copy's full name, leading spaces included.
    EXPECT_EQ(session.scenario.soilName(), copy);
    EXPECT_EQ(editorsShown, 2);
}

TEST_F(EditorCommandsTest, CancelOnAnotherPlanGivesTheChoiceBackToTheScenariosCopy)
{
    const QString copy = QStringLiteral("     Maricopa cotton_Pre-plant leaching");
    session.strScenarioName = QStringLiteral("Maricopa cotton");
    // Slot 1 gets a crop under the copy naming, with a planting date and harvest duration, before
    // the plan selection opens for that slot.
    model::CROP& cotton = session.scenario.ScenarioCrops.CROP(1);
    cotton.setName("     Maricopa cotton_Cotton");
    cotton.setPlantingDate(91);
    cotton.setHarvestDuration(195);
    session.scenario.setPlanName(1, copy);
    auto w = selection(scenariodb::RecordKind::IrrigationPlans);
    ASSERT_EQ(w->chosenName(), copy.trimmed());
    // Another plan is looked at and its editor cancelled; as with soils, the choice goes back to
    // the scenario's copy.
    w->choose(QStringLiteral("Every 10 days 75 mm"));
    onEditor([](Editor& e) { e.cancelButton()->click(); });
    w->editButton()->click();
    EXPECT_EQ(seenRecordName, "Every 10 days 75 mm");
    EXPECT_EQ(w->chosenName(), copy.trimmed());
    w->okButton()->click();
    EXPECT_EQ(session.scenario.planName(1), copy);
}

TEST_F(EditorCommandsTest, PlansComeBackChosenAndTheSlotChangesOnlyWhenTheUserChoosesOne)
{
    model::CROP& cotton = session.scenario.ScenarioCrops.CROP(1);
    cotton.setName("Cotton");
    cotton.setPlantingDate(91);
    cotton.setHarvestDuration(195);
    session.scenario.setPlanName(1, QStringLiteral("Every 10 days 75 mm"));
    auto w = selection(scenariodb::RecordKind::IrrigationPlans);
    // Define New must be available for a slot that holds a crop.
    ASSERT_TRUE(w->defineNewButton()->isEnabled());

    // Define New: a plan without irrigation, confirmed.
    dialogs.queueInput(QStringLiteral("Dry season"));
    // Yes is queued ahead of the editor for a question raised once Confirm is clicked.
    dialogs.queueAnswer(Answer::Yes);
    onEditor([](Editor& e) {
        auto& plan = dynamic_cast<irrigation::IrrigationEditor&>(e);
        // The first period's timing is set to the list entry whose item data is 5, found with
        // findData.
        plan.periods().chooseTiming(0, plan.periods().timingList(0)->findData(5));
        e.confirmButton()->click();
    });
    w->defineNewButton()->click();
    EXPECT_EQ(w->chosenName(), "Dry season");
    // The new plan is chosen in the list, but the slot keeps its plan until the user picks one and
    // presses OK.
    EXPECT_EQ(session.scenario.planName(1), "Every 10 days 75 mm");
    EXPECT_TRUE(session.strRecordName.isEmpty());

    // Edit: renamed, and chosen under its new name.
    dialogs.queueAnswer(Answer::Yes);
    onEditor([](Editor& e) {
        e.nameBox()->setText(QStringLiteral("Fallow"));
        e.confirmButton()->click();
    });
    w->editButton()->click();
    EXPECT_EQ(seenRecordName, "Dry season");
    EXPECT_EQ(w->chosenName(), "Fallow");
    EXPECT_EQ(session.scenario.planName(1), "Every 10 days 75 mm");

    // A new plan removed again: the list chooses the slot's plan once more.
    dialogs.queueInput(QStringLiteral("Not wanted"));
    dialogs.queueAnswer(Answer::Yes);
    // The queued Yes answers the delete question that Remove raises.
    onEditor([](Editor& e) { e.removeButton()->click(); });
    w->defineNewButton()->click();
    // With the new plan gone, the choice falls back to the plan the slot holds.
    EXPECT_EQ(w->chosenName(), "Every 10 days 75 mm");
    EXPECT_EQ(w->recordList()->findText(QStringLiteral("Not wanted")), -1);

    // The user's choice.
    w->choose(QStringLiteral("Fallow"));
    w->okButton()->click();
    EXPECT_EQ(session.scenario.planName(1), "Fallow");
    // Three editors: Define New, Edit, and the Define New that was removed.
    EXPECT_EQ(editorsShown, 3);
}

TEST_F(EditorCommandsTest, PlotCropDevelopmentDrawsTheStoredRecord)
{
    {
        scenariodb::Database db(databasePath());
        // Depths the plot must read from the stored row; the column names are used as they stand.
        ASSERT_TRUE(db.exec(QStringLiteral(
            "UPDATE Crops SET PlantingDepthXXX = 0.05, MaxRootDepthXXX = 1.25 WHERE Name = 'Maize'")));
    }
    auto w = selection(scenariodb::RecordKind::CropTypes);
    w->choose(QStringLiteral("Maize"));
    // isVisibleTo judges visibility relative to w, which itself is never shown.
    ASSERT_TRUE(w->plotCropButton()->isVisibleTo(w.get()));
    int plots = 0;
    // A local handler; onEditor is not called in this test.
    platform::ScopedModalHandler handler([&plots](QDialog& d) {
        auto* plot = qobject_cast<editors::CropDevelopmentWindow*>(&d);
        EXPECT_NE(plot, nullptr);
        if (plot != nullptr) {
            ++plots;
            // Chart 1's first series is the root line, drawn as negative depth: it starts at minus
            // the planting depth and ends at minus the maximum root depth.
            auto* roots = qobject_cast<QLineSeries*>(plot->chart(1)->series().first());
            EXPECT_DOUBLE_EQ(roots->at(0).y(), -0.05);
            EXPECT_DOUBLE_EQ(roots->at(roots->count() - 1).y(), -1.25);
            // 151 points cover day 0 through day 150 inclusive.
            EXPECT_EQ(roots->count(), 151); // harvest on day 150
        }
        return 0;
    });
    w->plotCropButton()->click();
    EXPECT_EQ(plots, 1);
}

} // namespace
} // namespace fluvo::selection::test
