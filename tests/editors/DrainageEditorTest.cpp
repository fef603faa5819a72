// The drainage scenario editor's checks, its comparison with the run settings, its value labels
// and its check boxes.

#include "EditorFixture.h"

#include "editors/DrainageEditor.h"
#include "editors/ValueSlider.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace fluvo::editors::test {
namespace {

//! Makes the window the active one, as a click on it would, once the window system has said so;
//! no clock: a window that never becomes active is ended by the test's time limit.
void activate(QWidget& window)
{
    window.activateWindow();
    // Waits for events rather than spinning, so the loop only wakes when the window system reports
    // something.
    while (!window.isActiveWindow())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

using platform::Answer;
using scenariodb::RecordKind;

class DrainageEditorTest : public EditorFixture
{
protected:
    std::unique_ptr<DrainageEditor> openNew()
    {
        // For a new record, open leaves the record name empty and the editor takes its name from
        // nameProperty.
        nameProperty = QStringLiteral("Test drains");
        return open<DrainageEditor>(RecordKind::DrainageScenarios, {});
    }
};

TEST_F(DrainageEditorTest, ChecksInTheirOrder)
{
    const struct
    {
        bool installed;
        int depth, diameter, impermeable;
        const char* name;
        const char* message; // nullptr: accepted
    } cases[] = {
        {true, 150, 10, 156, "Test drains", nullptr}, // 150 + 1 + 5 = 156 is not above 156
        {true, 150, 10, 155, "Test drains",
         "The drain depth plus half the drain diameter exceeds the depth to the impermeable layer. Please "
         "adjust the values to proceed."},
        {false, 500, 100, 100, "Test drains", nullptr}, // no drains, no depth check
        {true, 150, 10, 155, "  ",
         "The drain depth plus half the drain diameter exceeds the depth to the impermeable layer. Please "
         "adjust the values to proceed."},
        {true, 150, 10, 156, "  ", "Please enter a name for this scenario!"},
        {true, 150, 10, 156, "Tom's drains", "Scenario name must not include the apostrophe, ' , character"},
    };
    // The fourth case fails both the depth check and the name check, so it shows that with drains
    // installed the depth check is reported first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = openNew();
        // drainScroll 0, 1 and 2 hold the drain depth, the drain diameter and the depth to the
        // impermeable layer.
        editor->installedBox()->setChecked(c.installed);
        editor->drainScroll(0).setValue(c.depth);
        editor->drainScroll(1).setValue(c.diameter);
        editor->drainScroll(2).setValue(c.impermeable);
        editor->nameBox()->setText(QLatin1String(c.name));
        dialogs.clear();
        dialogs.queueAnswer(Answer::Yes);
        editor->confirm();
        if (c.message == nullptr) {
            EXPECT_EQ(editor->outcome(), RecordEditor::Outcome::Confirmed);
            // An accepted record shows a single dialog. A refused one shows two, and the last is
            // the refusal.
            EXPECT_EQ(dialogs.texts().size(), 1);
        } else {
            ASSERT_EQ(dialogs.texts().size(), 2);
            EXPECT_EQ(dialogs.texts().last(), QLatin1String(c.message));
            EXPECT_EQ(editor->outcome(), RecordEditor::Outcome::Cancelled);
        }
        // Each case starts from a fresh record.
        scenariodb::Database db(path);
        // Deleting the written row frees the name for the next case's new record.
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM Drains WHERE Scenario = 'Test drains'")));
    }
}

TEST_F(DrainageEditorTest, RunSettingsThatNoLongerFitAreReportedAndTheRecordIsStillWritten)
{
    // Marks the run settings as set, with a root zone depth of 1.2, and sets input status entry 6
    // to 1.
    session.RunSettings.RunSettingsSet = true;
    session.RunSettings.RootzoneSoilDepth = 1.2f;
    session.intInputStatus[6] = 1;
    auto editor = openNew();
    editor->drainScroll(0).setValue(100); // drains at 1.00 m, above the root zone's 1.20 m
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    EXPECT_EQ(editor->outcome(), RecordEditor::Outcome::Confirmed);
    EXPECT_TRUE(dialogs.texts().contains(
        "The values specified in the initial Run Settings are incompatible with the details provided. Please "
        "revise the initial Run Settings before proceeding!"));
    // The record is still confirmed, but status entry 6 drops to 0 and the host is told that the
    // settings are incompatible.
    EXPECT_EQ(session.intInputStatus[6], 0);
    EXPECT_TRUE(host.calls.contains("settings incompatible"));

    // Without drains the impermeable layer is the depth that counts.
    session.intInputStatus[6] = 1;
    host.calls.clear();
    auto other = open<DrainageEditor>(RecordKind::DrainageScenarios, QStringLiteral("Test drains"));
    other->installedBox()->setChecked(false);
    // Without drains, an impermeable layer at 1000 is the only depth checked, and it clears the
    // root zone. Nothing is reported and the status stays 1.
    other->drainScroll(2).setValue(1000);
    dialogs.queueAnswer(Answer::Yes);
    other->confirm();
    EXPECT_EQ(session.intInputStatus[6], 1);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(DrainageEditorTest, BoxesEnableTheirRowsAndRatesAreKeptWhenUnticked)
{
    {
        scenariodb::Database db(path);
        // Stores tubewells as -1, which the editor reads as ticked, with a rate of 2.5; a seepage
        // rate of 0; and a drain depth of 0.5.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Drains SET TubewellsXXX = -1, TubewellsRateXXX = 2.5, "
                                           "SeepageRateXXX = 0, Depth = 0.5 WHERE Scenario = 'No drains'")));
    }
    auto editor = open<DrainageEditor>(RecordKind::DrainageScenarios, QStringLiteral("No drains"));
    EXPECT_FALSE(editor->installedBox()->isChecked());
    EXPECT_FALSE(editor->drainScroll(0).scrollBar()->isEnabled());
    EXPECT_TRUE(editor->drainScroll(2).scrollBar()->isEnabled()) << "the impermeable layer stays";
    // The drain depth slider is greyed but still shows the stored 0.5 as "0.50".
    EXPECT_EQ(editor->drainScroll(0).valueLabel()->text(), "0.50");
    EXPECT_TRUE(editor->seepageScroll(1).scrollBar()->isEnabled());
    EXPECT_EQ(editor->seepageScroll(1).valueLabel()->text(), "2.50");
    EXPECT_EQ(editor->seepageScroll(0).valueLabel()->text(), "0.00");
    EXPECT_FALSE(editor->seepageScroll(0).scrollBar()->isEnabled());

    editor->seepageBox(1)->setChecked(false);
    EXPECT_FALSE(editor->seepageScroll(1).scrollBar()->isEnabled());
    session.intUserLevel = 1;
    // The editor still holds the loaded name, so saving as new writes nothing.
    editor->saveAsNew(); // the name is taken: refused
    editor->nameBox()->setText(QStringLiteral("Wells off"));
    editor->saveAsNew();
    scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
    scenariodb::Recordset row = find(db, RecordKind::DrainageScenarios, QStringLiteral("Wells off"));
    // Unticking clears only the flag; the rate 2.5 is written as it stood.
    EXPECT_FALSE(row.boolean(QStringLiteral("TubewellsXXX")));
    EXPECT_DOUBLE_EQ(row.number(QStringLiteral("TubewellsRateXXX")), 2.5);
}

TEST_F(DrainageEditorTest, AClickOnAValueOrItsCaptionGivesTheKeysToItsScrollBar)
{
    auto editor = open<DrainageEditor>(RecordKind::DrainageScenarios, QStringLiteral("Pipe 1.8m + seepage"));
    // Shown and made active, so mouse clicks and keyboard focus behave as they would for a user.
    editor->show();
    activate(*editor);
    ValueSlider& spacing = editor->drainScroll(3);
    ASSERT_TRUE(spacing.scrollBar()->isEnabled());
    const QString name = editor->nameBox()->text();
    // Clicking either the value label or the caption moves focus from the name box to the scroll
    // bar.
    for (QLabel* label : {spacing.valueLabel(), spacing.caption()}) {
        SCOPED_TRACE(label->objectName().toStdString());
        editor->nameBox()->setFocus();
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_TRUE(spacing.scrollBar()->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("40"));
        EXPECT_EQ(editor->nameBox()->text(), name) << "typed digits reach no other field";
        const int before = spacing.value();
        // Right arrow raises the scroll bar by one step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(spacing.value(), before + 1);
    }
    // A greyed value keeps the keys where they were.
    editor->installedBox()->setChecked(false);
    editor->nameBox()->setFocus();
    // With drains unticked, the depth slider is greyed, and a click on its value leaves focus on
    // the name box.
    QTest::mouseClick(editor->drainScroll(0).valueLabel(), Qt::LeftButton);
    EXPECT_TRUE(editor->nameBox()->hasFocus());
}

TEST_F(DrainageEditorTest, TheControlledDrainageVariantShowsSeepageWithoutChangingIt)
{
    session.pbCDVersion = true;
    auto editor = open<DrainageEditor>(RecordKind::DrainageScenarios, QStringLiteral("Pipe 1.8m + seepage"));
    // The variant greys the seepage frame, while its first box keeps the ticked state loaded from
    // the record.
    EXPECT_FALSE(editor->seepageFrame()->isEnabled());
    EXPECT_TRUE(editor->seepageBox(0)->isChecked());
}

} // namespace
} // namespace fluvo::editors::test
