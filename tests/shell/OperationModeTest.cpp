// The operation-mode window, its questions and the password windows.
#include "ShellFixture.h"

#include "platform/ui/Modal.h"
#include "shell/InputStatus.h"
#include "shell/InputStatusGrid.h"
#include "shell/OperationMode.h"

#include "results/ResultsColl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

namespace fluvo::shell::test {
namespace {

using platform::Answer;

class OperationModeTest : public ShellFixture
{
protected:
    // Every test in this fixture starts from a loaded main window.
    void SetUp() override
    {
        ShellFixture::SetUp();
        load();
    }
    results::ResultsColl& results() { return *session.LoadedResults; }
    //! A set loaded under the current switches, or made without irrigation.
    void addSet(const char* name, bool irrigationOff = false)
    {
        results::Results& set = results().makeRoomAndAdd();
        set.setFileName(QLatin1String(name));
        set.setFilePath(QStringLiteral("/r/") + QLatin1String(name));
        set.setInputSummary(14, irrigationOff ? QStringLiteral("True") : QStringLiteral("False"));
        set.setInputSummary(15, QStringLiteral("False"));
        set.setInputSummary(16, QStringLiteral("False"));
    }
    // Works like loadCrop in InputStatusTest, but always with a successful load.
    void chooseCrop(int slot, const char* crop, const char* plan)
    {
        session.scenario.setCropName(slot, QLatin1String(crop));
        session.scenario.setPlanName(slot, QLatin1String(plan));
        session.intCropNumber = slot;
        ModTools::UpdateInputStatus(*window, scenariodb::RecordKind::CropTypes, true);
        session.intCropNumber = 0;
    }
    void chooseDrainage(const char* name)
    {
        session.scenario.setDrainageScenario(QLatin1String(name));
        ModTools::UpdateInputStatus(*window, scenariodb::RecordKind::DrainageScenarios, true);
    }
    InputStatusModel& grid() { return window->statusGrid()->statusModel(); }
};

TEST_F(OperationModeTest, WindowShowsTheCurrentModes)
{
    // The user level list is zero-based, so level 2 selects index 1, "Normal Access". An analysis
    // option is checked while its part is on, which is why salinity (option 3) is unchecked here.
    session.intUserLevel = 2;
    session.intDisplayOn = 1;
    session.bSalinityOff = true;
    OperationModeWindow w(*window);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Operation Mode"));
    ASSERT_EQ(w.userLevelList()->count(), 3);
    EXPECT_EQ(w.userLevelList()->itemText(2), QStringLiteral("Restricted Access"));
    EXPECT_EQ(w.userLevelList()->currentText(), QStringLiteral("Normal Access"));
    EXPECT_TRUE(w.analysisOption(1)->isChecked());
    EXPECT_TRUE(w.analysisOption(2)->isChecked());
    EXPECT_FALSE(w.analysisOption(3)->isChecked());
    EXPECT_TRUE(w.displayOption(1)->isChecked());
    EXPECT_TRUE(w.tablesBox()->isChecked());
    EXPECT_FALSE(w.clearButton()->isEnabled()); // no password
    EXPECT_TRUE(w.cancelButton()->isDefault());
    EXPECT_EQ(w.okButton()->text(), QStringLiteral("&OK"));
}

TEST_F(OperationModeTest, NoToTheIrrigationQuestionChangesNothing)
{
    // Slot 2 names a plan, which is what raises the irrigation question; slot 1 without a plan
    // would not.
    chooseCrop(1, "Cotton", "");
    chooseCrop(2, "Wheat", "Sprinkler");
    OperationModeWindow w(*window);
    w.analysisOption(1)->setChecked(false);
    w.displayOption(2)->setChecked(true);
    w.userLevelList()->setCurrentIndex(2);
    // No to the question cancels the whole OK: the display and user level changes are left
    // unapplied and the window stays open.
    dialogs.queueAnswer(Answer::No);
    w.ok();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(
        dialogs.texts().first().startsWith(QStringLiteral("Are you sure you wish to exclude irrigation")));
    EXPECT_FALSE(session.bIrrigationOff);
    EXPECT_EQ(session.scenario.planName(2), QStringLiteral("Sprinkler"));
    EXPECT_EQ(session.intDisplayOn, 0);
    EXPECT_EQ(session.intUserLevel, 1);
    EXPECT_NE(w.result(), QDialog::Accepted);

    // Yes applies every change at once. User level index 2 becomes level 3, named plans are
    // cleared, irrigation rows and commands are hidden, and the window is accepted.
    dialogs.queueAnswer(Answer::Yes);
    w.ok();
    EXPECT_TRUE(session.bIrrigationOff);
    EXPECT_TRUE(session.scenario.planName(2).isEmpty());
    EXPECT_EQ(session.intDisplayOn, 2);
    EXPECT_EQ(session.intUserLevel, 3);
    for (int r : {5, 7, 9})
        EXPECT_FALSE(window->statusGrid()->rowShown(r));
    EXPECT_FALSE(window->button(QStringLiteral("Irrigation2"))->isVisible());
    EXPECT_FALSE(window->item(QStringLiteral("mnuEditIrrigation"))->isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(OperationModeTest, DifferingResultSetsAreRemovedOnlyAfterYes)
{
    addSet("old.drr", true); // made without irrigation
    addSet("a.drr");
    addSet("b.drr");
    window->EnableResultsCommands(true);
    {
        OperationModeWindow w(*window);
        // Sets whose saved switches differ from the new ones must be removed first. Answering No
        // keeps all three sets and drops the remaining changes too.
        w.analysisOption(3)->setChecked(false); // salinity off: every set differs
        w.displayOption(1)->setChecked(true);
        dialogs.queueAnswer(Answer::No);
        w.ok();
        EXPECT_EQ(results().Count(), 3);
        EXPECT_FALSE(session.bSalinityOff);
        EXPECT_EQ(session.intDisplayOn, 0);
    }
    {
        OperationModeWindow w(*window);
        // Only old.drr was saved with irrigation off, so Yes removes a.drr and b.drr. Results are
        // indexed from 1. With no plans named, no irrigation question follows.
        w.analysisOption(1)->setChecked(false); // irrigation off: only old.drr complies
        dialogs.queueAnswer(Answer::Yes);
        w.ok();
        ASSERT_EQ(results().Count(), 1);
        EXPECT_EQ(results().results(1).FileName(), QStringLiteral("old.drr"));
        EXPECT_EQ(dialogs.shown().size(), 2); // string 299 each time, no irrigation question
        EXPECT_TRUE(session.bIrrigationOff);
    }
    // Through the menu command: the last set goes, and the results commands with it.
    platform::ScopedModalHandler modal([](QDialog& d) {
        auto& w = static_cast<OperationModeWindow&>(d);
        w.analysisOption(1)->setChecked(true);
        w.ok();
        return d.result();
    });
    dialogs.queueAnswer(Answer::Yes);
    window->runCommand(QStringLiteral("mnuOptionsOperationMode"));
    EXPECT_EQ(results().Count(), 0);
    // With no sets left, the results commands are disabled as part of the same OK.
    EXPECT_FALSE(window->item(QStringLiteral("mnuResultsRemove"))->isEnabled());
    EXPECT_FALSE(session.bIrrigationOff);
}

TEST_F(OperationModeTest, NoToALaterQuestionKeepsTheResultSetsToo)
{
    // Yes to removing the sets, then No to dropping the plans: the sets stay loaded.
    addSet("a.drr");
    chooseCrop(1, "Cotton", "Furrow");
    OperationModeWindow w(*window);
    w.analysisOption(1)->setChecked(false);
    w.displayOption(1)->setChecked(true);
    // The first answer agrees to remove the set and the second refuses to drop the plans. The
    // refusal cancels everything, so the set stays loaded.
    dialogs.queueAnswer(Answer::Yes);
    dialogs.queueAnswer(Answer::No);
    w.ok();
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(results().Count(), 1);
    EXPECT_FALSE(session.bIrrigationOff);
    EXPECT_EQ(session.scenario.planName(1), QStringLiteral("Furrow"));
    EXPECT_EQ(session.intDisplayOn, 0);
    EXPECT_TRUE(w.statusPanel()->text().isEmpty());
}

TEST_F(OperationModeTest, TableOptionCannotChangeWhileSetsAreLoaded)
{
    addSet("a.drr");
    OperationModeWindow w(*window);
    // The tables option cannot change while any set is loaded. The box is put back, and the
    // display choice made alongside it is not applied.
    w.tablesBox()->setChecked(false);
    w.displayOption(2)->setChecked(true);
    w.ok();
    EXPECT_EQ(dialogs.texts(), QStringList{"Please remove all loaded results before changing this option"});
    EXPECT_TRUE(w.tablesBox()->isChecked());
    EXPECT_TRUE(session.bTableOnLoading);
    EXPECT_EQ(session.intDisplayOn, 0);
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(OperationModeTest, NoUserLevelChosenIsRefused)
{
    OperationModeWindow w(*window);
    w.userLevelList()->setCurrentIndex(-1);
    w.ok();
    EXPECT_EQ(dialogs.texts(), QStringList{"Please select a user level"});
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(OperationModeTest, DrainageOffAndOnAgain)
{
    // Turning drainage off with a scenario chosen asks first; No leaves both the switch and the
    // scenario unchanged.
    chooseDrainage("Pipes");
    {
        OperationModeWindow w(*window);
        w.analysisOption(2)->setChecked(false);
        dialogs.queueAnswer(Answer::No);
        w.ok();
        EXPECT_FALSE(session.bDrainageOff);
        EXPECT_EQ(session.scenario.drainageScenario(), QStringLiteral("Pipes"));
        dialogs.queueAnswer(Answer::Yes);
        w.ok();
        // Yes clears the scenario, and switched-off drainage counts as complete, so flag 1 becomes
        // 1.
        EXPECT_TRUE(session.bDrainageOff);
        EXPECT_TRUE(session.scenario.drainageScenario().isEmpty());
        EXPECT_EQ(session.intInputStatus[1], 1);
        EXPECT_FALSE(window->statusGrid()->rowShown(2));
    }
    {
        OperationModeWindow w(*window);
        w.analysisOption(2)->setChecked(true);
        // Turning drainage back on asks nothing. It shows the row as a missing input, clears flag
        // 1, resets the run settings flag 6 and disables Run.
        w.ok();
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_FALSE(session.bDrainageOff);
        EXPECT_TRUE(window->statusGrid()->rowShown(2));
        EXPECT_EQ(grid().text(2, 1), QStringLiteral("Not Specified"));
        EXPECT_EQ(grid().colour(2, 1), StatusColour::Red);
        EXPECT_EQ(session.intInputStatus[1], 0);
        EXPECT_EQ(session.intInputStatus[6], 0);
        EXPECT_FALSE(window->button(QStringLiteral("Analysis_Run"))->isEnabled());
    }
}

TEST_F(OperationModeTest, IrrigationAndDrainageOffTogetherWithoutPlansAskNothing)
{
    chooseCrop(1, "Cotton", "");
    chooseDrainage("Pipes");
    OperationModeWindow w(*window);
    w.analysisOption(1)->setChecked(false);
    w.analysisOption(2)->setChecked(false);
    // No plan is named and no set is loaded, so no question is asked, though the drainage scenario
    // is still cleared.
    w.ok();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(session.bIrrigationOff);
    EXPECT_TRUE(session.bDrainageOff);
    EXPECT_TRUE(session.scenario.drainageScenario().isEmpty());

    // Irrigation back on: "No Irrigation" where a crop is chosen, "Not Used" elsewhere.
    OperationModeWindow again(*window);
    // Irrigation back on rebuilds the irrigation rows: "No Irrigation" in green beside a chosen
    // crop, and "Not Used" where no crop is chosen.
    again.analysisOption(1)->setChecked(true);
    again.ok();
    EXPECT_FALSE(session.bIrrigationOff);
    for (int r : {5, 7, 9})
        EXPECT_TRUE(window->statusGrid()->rowShown(r));
    EXPECT_EQ(grid().text(5, 1), QStringLiteral("No Irrigation"));
    EXPECT_EQ(grid().colour(5, 1), StatusColour::Green);
    EXPECT_EQ(grid().text(7, 1), QStringLiteral("Not Used"));
    EXPECT_TRUE(window->item(QStringLiteral("mnuEditIrrigation"))->isVisible());
}

TEST_F(OperationModeTest, ControlledDrainageVariantKeepsEveryPartOn)
{
    session.pbCDVersion = true;
    OperationModeWindow w(*window);
    // In the controlled drainage variant the analysis options cannot be changed by the user.
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(w.analysisOption(i)->isEnabled());
    // Unchecking salinity by code is still refused with a message, and bSalinityOff keeps its
    // value.
    w.analysisOption(3)->setChecked(false);
    w.ok();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(
        dialogs.texts().first().contains(QStringLiteral("not appropriate for the Controlled Drainage")));
    EXPECT_FALSE(session.bSalinityOff);
}

TEST_F(OperationModeTest, PasswordGuardsTheWindow)
{
    session.strPassword = QStringLiteral("Secret");
    QStringList opened;
    // Answers each modal dialog the menu command opens, in order: first the password window, then
    // the operation mode window.
    platform::ScopedModalHandler modal([&](QDialog& d) {
        opened << d.objectName();
        if (auto* p = qobject_cast<PasswordWindow*>(&d)) {
            EXPECT_FALSE(p->okButton()->isEnabled());
            // The password is case sensitive, so "secret" fails against "Secret". The failure
            // clears the box, which disables OK again, and the correct entry then succeeds.
            QTest::keyClicks(p->passwordBox(), QStringLiteral("secret"));
            EXPECT_TRUE(p->okButton()->isEnabled());
            QTest::mouseClick(p->okButton(), Qt::LeftButton);
            EXPECT_TRUE(p->passwordBox()->text().isEmpty());
            EXPECT_FALSE(p->okButton()->isEnabled());
            p->passwordBox()->setText(QStringLiteral("Secret"));
            QTest::mouseClick(p->okButton(), Qt::LeftButton);
            return p->result();
        }
        auto& w = static_cast<OperationModeWindow&>(d);
        // With a password set, Clear is enabled in the operation mode window.
        EXPECT_TRUE(w.clearButton()->isEnabled());
        w.reject();
        return d.result();
    });
    window->runCommand(QStringLiteral("mnuOptionsOperationMode"));
    EXPECT_EQ(opened, (QStringList{"frmPassword", "frmOperationMode"}));
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Password Incorrect! Please try again (Password is Case Sensitive)"});
    EXPECT_EQ(dialogs.shown().first().buttons, platform::Buttons::OkCancel);
}

TEST_F(OperationModeTest, PasswordBoxesShowStars)
{
    // Both password windows must mask their entry with '*'.
    PasswordWindow password(*window);
    SetPasswordWindow setPassword(*window);
    for (QLineEdit* box : {password.passwordBox(), setPassword.passwordBox()})
        EXPECT_EQ(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), int('*'));
}

TEST_F(OperationModeTest, IrrigationModeOnKeepsNamedPlans)
{
    // A saved scenario opened with irrigation on while it is on already: its plans stay shown.
    chooseCrop(1, "Cotton", "Furrow");
    chooseCrop(2, "Wheat", "");
    session.intInputStatus[4] = 1;
    modOperationMode::SetIrrigationMode(*window, true);
    EXPECT_EQ(grid().text(5, 1), QStringLiteral("Furrow"));
    EXPECT_EQ(grid().text(7, 1), QStringLiteral("No Irrigation"));
    EXPECT_EQ(grid().text(9, 1), QStringLiteral("Not Used"));
    EXPECT_EQ(session.scenario.planName(1), QStringLiteral("Furrow"));
}

TEST_F(OperationModeTest, SetAndClearPasswordAreStoredAtOnce)
{
    OperationModeWindow w(*window);
    int round = 0;
    // Each opening of the set-password window takes two entries. The label switches between the
    // first entry and the retype prompt.
    platform::ScopedModalHandler modal([&](QDialog& d) {
        auto& p = static_cast<SetPasswordWindow&>(d);
        EXPECT_FALSE(p.retyping()); // every opening starts at the first entry
        EXPECT_EQ(p.label()->text(), QStringLiteral("Please enter new Password"));
        p.passwordBox()->setText(QStringLiteral("Abc"));
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
        EXPECT_EQ(p.label()->text(), QStringLiteral("Please re-type Password"));
        // Round 0 retypes with a different case, which counts as a mismatch. The window returns to
        // the first entry and the test rejects it, so no password is stored.
        p.passwordBox()->setText(round == 0 ? QStringLiteral("abc") : QStringLiteral("Abc"));
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
        if (round++ == 0) {
            EXPECT_FALSE(p.retyping());
            EXPECT_EQ(p.label()->text(), QStringLiteral("Please enter new Password"));
            p.reject();
        }
        return d.result();
    });
    QTest::mouseClick(w.passwordButton(), Qt::LeftButton);
    EXPECT_TRUE(session.strPassword.isEmpty());
    EXPECT_FALSE(w.clearButton()->isEnabled());
    QTest::mouseClick(w.passwordButton(), Qt::LeftButton);
    // Round 1 matches, and the password goes into the session and, at once, into the settings
    // under the program title.
    EXPECT_EQ(session.strPassword, QStringLiteral("Abc"));
    EXPECT_TRUE(w.clearButton()->isEnabled());
    EXPECT_EQ(dialogs.texts(), (QStringList{"The two entered passwords did not match. Please re-set Password",
                                            "Password set!"}));
    EXPECT_EQ(platform::Settings(state::kProgramTitle).value(QStringLiteral("Password")).toString(),
              QStringLiteral("Abc"));

    // Clearing empties both the session and the stored setting and disables Clear again.
    QTest::mouseClick(w.clearButton(), Qt::LeftButton);
    EXPECT_TRUE(session.strPassword.isEmpty());
    EXPECT_FALSE(w.clearButton()->isEnabled());
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Password cleared!"));
    EXPECT_EQ(platform::Settings(state::kProgramTitle).value(QStringLiteral("Password")).toString(),
              QString());
}

} // namespace
} // namespace fluvo::shell::test
