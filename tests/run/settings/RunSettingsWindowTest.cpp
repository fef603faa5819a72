/*
 * Tests the Initial Conditions window. On construction it derives its slider ranges and proposals
 * from the scenario's crops, drains, soil and climate dates, or restores a stored RunSettings,
 * reporting through the scripted dialogs any stored value that no longer fits. OK asks for
 * confirmation, and only a Yes writes session.RunSettings and sets input status 6, while Cancel
 * writes nothing. Other tests cover the static label helpers, the Help menu, salinity off, and the
 * modal ProfileEditor opened from the Profile button.
 */
#include "run/settings/RunSettingsWindow.h"

#include "Fixture.h"
#include "localise/Help.h"
#include "localise/StringTable.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "run/settings/ProfileEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace fluvo::run {
namespace {

using platform::Answer;

class RunSettingsWindowTest : public test::ScenarioFixture
{
protected:
    //! Opens the window, presses OK and answers the confirmation with Yes; true when it closed.
    bool confirm(RunSettingsWindow& w)
    {
        // The spy is created before the click so that the finished signal emitted on closing is
        // counted.
        QSignalSpy finished(&w, &QDialog::finished);
        dialogs.queueAnswer(Answer::Yes);
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        return finished.count() == 1 && w.result() == QDialog::Accepted;
    }
    //! Confirms the window's proposals once, so that the settings are set.
    void confirmDefaults()
    {
        // The window is destroyed when this helper returns. Clearing the record afterwards means
        // later checks see only the messages of the next window.
        RunSettingsWindow w(session);
        ASSERT_TRUE(confirm(w));
        dialogs.clear();
    }
};

TEST_F(RunSettingsWindowTest, FirstOpeningWithDrainsProposesTheirDepthAndOkStoresIt)
{
    RunSettingsWindow w(session);
    EXPECT_EQ(w.windowTitle(), "Initial Conditions");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(w.HSDepth()->minimum(), 50);
    EXPECT_EQ(w.HSDepth()->maximum(), 120);
    // Slider values are in centimetres: 90 is maize's 0.9 m root depth, deeper than wheat's 0.6 m.
    EXPECT_EQ(w.HSDepth()->value(), 90); // the deepest maximum root depth
    EXPECT_EQ(w.HSWT()->maximum(), 125); // drain depth plus half the diameter
    // The water table starts at the drains, 1.2 m, which is 120 cm. The maximum of 125 leaves 5 cm
    // above that.
    EXPECT_EQ(w.HSWT()->value(), 120);
    EXPECT_TRUE(w.optdepth(0)->isChecked());
    EXPECT_TRUE(w.optDates(0)->isChecked());
    EXPECT_FALSE(w.HSDate(0)->isEnabled());
    EXPECT_EQ(w.lblDateRange()->text(), "01/Jan/2000 - 31/Dec/2001");
    EXPECT_EQ(w.lblSumDate()->text(), "31/Dec");
    EXPECT_TRUE(w.cmdCancel()->isDefault());
    // The Profile button stays disabled while the first water-content option is chosen. A later
    // test enables it by choosing optContent(1).
    EXPECT_FALSE(w.cmdProfile()->isEnabled());

    ASSERT_TRUE(confirm(w));
    EXPECT_EQ(dialogs.texts(), QStringList{localise::numberedString(1600)});
    const model::RunSettingsRecord& rs = session.RunSettings;
    EXPECT_TRUE(rs.RunSettingsSet);
    EXPECT_EQ(session.intInputStatus[6], 1);
    EXPECT_EQ(rs.RunStartDate, start);
    EXPECT_EQ(rs.RunFinishDate, finish);
    EXPECT_TRUE(rs.AnnualSummaryOn);
    EXPECT_EQ(rs.SummaryDayOfYear, 365);
    EXPECT_FALSE(rs.SummaryAtHarvest);
    EXPECT_TRUE(rs.InitialAtFieldCapacity);
    EXPECT_FLOAT_EQ(rs.RootzoneSoilDepth, 0.9f);
    EXPECT_FLOAT_EQ(rs.InitialWaterTableDepth, 1.15f);
    EXPECT_TRUE(rs.WaterTableAtDrainDepth);
    // The deficit works out as (0.30 - 0.15) x 90 = 13.5, which is stored as 14.
    EXPECT_EQ(rs.InitialRootzoneDeficit, 14.0f); // (0.30 - 0.15) x 90 cm, rounded
}

TEST_F(RunSettingsWindowTest, WithoutDrainsTheWaterTableStartsAtFiveMetres)
{
    // Without drains and with an impermeable layer at 15 m, the water-table slider runs to 1500 cm
    // and proposes 500. Option 0, the drains, is disabled, so option 1 is chosen.
    noDrains(15.0);
    RunSettingsWindow w(session);
    EXPECT_EQ(w.HSWT()->maximum(), 1500);
    EXPECT_EQ(w.HSWT()->value(), 500);
    EXPECT_EQ(w.lblWT()->text(), "5.00");
    EXPECT_TRUE(w.optdepth(1)->isChecked());
    EXPECT_FALSE(w.optdepth(0)->isEnabled());
    EXPECT_TRUE(w.HSWT()->isEnabled());
    ASSERT_TRUE(confirm(w));
    EXPECT_FLOAT_EQ(session.RunSettings.InitialWaterTableDepth, 5.0f);
    EXPECT_FALSE(session.RunSettings.WaterTableAtDrainDepth);
}

TEST_F(RunSettingsWindowTest, PondingIsStoredNegativeAndReopensAsPonding)
{
    {
        RunSettingsWindow w(session);
        // Choosing ponding, option 2, disables both water-content options, and choosing option 1
        // enables them again.
        w.optdepth(2)->click();
        EXPECT_FALSE(w.optContent(0)->isEnabled());
        EXPECT_FALSE(w.optContent(1)->isEnabled());
        EXPECT_TRUE(w.HScrollPond()->isEnabled());
        w.optdepth(1)->click();
        EXPECT_TRUE(w.optContent(0)->isEnabled());
        w.optdepth(2)->click();
        // The pond slider counts thousandths of a metre: 250 shows "0.25" and is stored as -0.25
        // m.
        w.HScrollPond()->setValue(250);
        EXPECT_EQ(w.lblPond()->text(), "0.25");
        ASSERT_TRUE(confirm(w));
    }
    EXPECT_FLOAT_EQ(session.RunSettings.InitialWaterTableDepth, -0.25f);
    EXPECT_FALSE(session.RunSettings.WaterTableAtDrainDepth);
    dialogs.clear();
    // The negative depth reopens as ponding at 250 with no message.
    RunSettingsWindow again(session);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(again.optdepth(2)->isChecked());
    EXPECT_EQ(again.HScrollPond()->value(), 250);
    EXPECT_FALSE(again.optContent(0)->isEnabled());
}

TEST_F(RunSettingsWindowTest, StoredDatesReopenAsTheyFitTheClimateRecord)
{
    confirmDefaults();
    {
        RunSettingsWindow whole(session);
        EXPECT_TRUE(whole.optDates(0)->isChecked());
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
    session.RunSettings.RunFinishDate = finish - 1;
    {
        RunSettingsWindow shorter(session);
        EXPECT_TRUE(shorter.optDates(1)->isChecked());
        EXPECT_TRUE(shorter.HSDate(1)->isEnabled());
        // The end slider holds the day offset from the climate start, here finish - 1 - start.
        EXPECT_EQ(shorter.HSDate(1)->value(), finish - 1 - start);
        EXPECT_EQ(shorter.lblDate(1)->text(), "30/Dec/2001");
    }
    // A new climate file that no longer covers the stored period. The window is not shown yet
    // when it says so: the message stands over the window it opens from.
    session.scenario.ClimateData.setStart(platform::serialFromYmd(2001, 1, 1));
    QWidget mainWindow;
    // The stored start of 2000 now falls before the climate record. The window reports this with
    // an information message parented to mainWindow, then falls back to the whole record, with the
    // end slider at its maximum.
    RunSettingsWindow moved(session, &mainWindow);
    ASSERT_EQ(dialogs.texts(), QStringList{localise::numberedString(1632)});
    EXPECT_EQ(dialogs.shown()[0].icon, platform::Icon::Information);
    EXPECT_EQ(dialogs.shown()[0].parent, &mainWindow);
    EXPECT_TRUE(moved.optDates(0)->isChecked());
    EXPECT_EQ(moved.HSDate(1)->value(), moved.HSDate(1)->maximum());
}

TEST_F(RunSettingsWindowTest, RefusedOkAndCancelLeaveEverythingAsItWas)
{
    const model::RunSettingsRecord before = session.RunSettings;
    {
        RunSettingsWindow w(session);
        w.optDates(1)->click();
        w.HSDate(0)->setValue(10);
        // Start and end on the same offset give a period the window refuses with a warning, and it
        // stays open.
        w.HSDate(1)->setValue(10);
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), QStringList{localise::numberedString(1626)});
        EXPECT_EQ(dialogs.shown()[0].icon, platform::Icon::Warning);
        // Offsets 10 and 11 cover two days, which passes the check. The confirmation is then
        // answered No, so nothing is written.
        w.HSDate(1)->setValue(11); // two days
        dialogs.queueAnswer(Answer::No);
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        EXPECT_EQ(dialogs.texts().last(), localise::numberedString(1600));
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    EXPECT_EQ(session.RunSettings, before);
    // Input status 6 stays 0 because no OK was confirmed.
    EXPECT_EQ(session.intInputStatus[6], 0);
}

TEST_F(RunSettingsWindowTest, RestoringOutOfRangeValuesTellsTheUser)
{
    confirmDefaults();
    model::RunSettingsRecord& rs = session.RunSettings;
    // 1.2 m equals the depth slider's maximum of 120 cm, so no message is shown.
    rs.RootzoneSoilDepth = 1.2f; // the slider's maximum: fits
    {
        RunSettingsWindow fits(session);
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_EQ(fits.HSDepth()->value(), 120);
    }
    // Both 1.5 m and a deficit of 500 exceed their sliders. Each is clamped to the slider's
    // maximum and reported, in this order.
    rs.RootzoneSoilDepth = 1.5f;
    rs.InitialAtFieldCapacity = false;
    rs.InitialRootzoneDeficit = 500.0f;
    RunSettingsWindow w(session);
    EXPECT_EQ(dialogs.texts(), (QStringList{localise::numberedString(1628), localise::numberedString(1631)}));
    EXPECT_EQ(w.HSDepth()->value(), 120);
    EXPECT_EQ(w.HSDeficit()->value(), w.HSDeficit()->maximum());
    // With the root zone clamped to 120 cm, the deficit limit is int(10 x 120 x 0.15) = 180.
    EXPECT_EQ(w.HSDeficit()->maximum(), 180); // Int(10 x 120 x 0.15)
    // InitialAtFieldCapacity false reopens on the second water-content option, which also enables
    // Profile.
    EXPECT_TRUE(w.optContent(1)->isChecked());
    EXPECT_TRUE(w.cmdProfile()->isEnabled());
}

TEST_F(RunSettingsWindowTest, RestoringAfterTheDrainsOrTheSoilChanged)
{
    confirmDefaults();
    model::RunSettingsRecord& rs = session.RunSettings;
    rs.WaterTableAtDrainDepth = false;
    // 2.0 m lies below the slider's 125 cm maximum, so the value is clamped to 125 and reported,
    // and the window chooses option 1.
    rs.InitialWaterTableDepth = 2.0f; // deeper than the drains allow
    {
        RunSettingsWindow w(session);
        EXPECT_EQ(dialogs.texts(), QStringList{localise::numberedString(1630)});
        EXPECT_TRUE(w.optdepth(1)->isChecked());
        EXPECT_EQ(w.HSWT()->value(), 125);
    }
    // Drainage off: the root zone is limited by the soil profile, and string 1629 is only shown
    // while the water table is not at the drains.
    session.bDrainageOff = true;
    // With drainage off, the depth slider's maximum follows the 1.5 m soil profile, so the stored
    // 1.8 m opens at 150.
    session.scenario.ScenarioSoil.setSoilProfile(1.5);
    rs.InitialWaterTableDepth = 1.0f;
    rs.RootzoneSoilDepth = 1.8f;
    for (bool atDrains : {false, true}) {
        SCOPED_TRACE(atDrains);
        dialogs.clear();
        rs.WaterTableAtDrainDepth = atDrains;
        RunSettingsWindow w(session);
        EXPECT_EQ(w.HSDepth()->maximum(), 150);
        EXPECT_EQ(w.HSDepth()->value(), 150);
        EXPECT_EQ(dialogs.texts(), atDrains ? QStringList{} : QStringList{localise::numberedString(1629)});
        // With drainage off, the water-table slider and the second salinity slider are disabled,
        // while the first stays enabled.
        EXPECT_FALSE(w.HSWT()->isEnabled());
        EXPECT_FALSE(w.HSSalinity(1)->isEnabled());
        EXPECT_TRUE(w.HSSalinity(0)->isEnabled());
    }
}

TEST_F(RunSettingsWindowTest, SummaryDayAndSalinityLabels)
{
    EXPECT_EQ(RunSettingsWindow::summaryDayText(1), "01/Jan");
    // Day 59 shows as 28/Feb, so the labels follow a year of 365 days.
    EXPECT_EQ(RunSettingsWindow::summaryDayText(59), "28/Feb");
    EXPECT_EQ(RunSettingsWindow::summaryDayText(365), "31/Dec");
    EXPECT_EQ(RunSettingsWindow::salinityColour(0), QColor(255, 255, 255));
    EXPECT_EQ(RunSettingsWindow::salinityColour(600), QColor(255, 128, 128)); // 127.5 to the even 128
    // A large input gives pure red rather than a colour outside the range.
    EXPECT_EQ(RunSettingsWindow::salinityColour(9999), QColor(255, 0, 0));

    RunSettingsWindow w(session);
    QStringList labels;
    for (const QLabel* l : w.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Initial Water Content in unsaturated zone")))
        << labels.join("|").toStdString();
    // Salinity sliders count hundredths: 600 shows "6.00" and is stored as 6.0, and 250 on the
    // third slider is stored as 2.5.
    w.HSSalinity(0)->setValue(600);
    EXPECT_EQ(w.lblSalinityValue(0)->text(), "6.00");
    EXPECT_EQ(w.rSalt(0), QColor(255, 128, 128));
    w.HSSalinity(2)->setValue(250);
    ASSERT_TRUE(confirm(w));
    EXPECT_FLOAT_EQ(session.RunSettings.InitialECeRootzone, 6.0f);
    EXPECT_FLOAT_EQ(session.RunSettings.InitialECeGroundwater, 2.5f);
}

TEST_F(RunSettingsWindowTest, HelpMenuAsksForTheContentsAndTheSettingsTopic)
{
    // The recorder collects the help topics asked for, in order: 0 for Contents and 1070 for
    // Settings.
    localise::HelpRecorder help;
    RunSettingsWindow w(session);
    for (const char* name : {"mnuHelpContents", "mnuHelpSettings"}) {
        QAction* item = w.findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(item, nullptr);
        item->trigger();
    }
    EXPECT_EQ(help.topics(), (QList<int>{0, 1070}));
    EXPECT_EQ(w.findChild<QAction*>(QStringLiteral("mnuHelpSettings"))->text(), "&Settings");
}

TEST_F(RunSettingsWindowTest, WithSalinityOffTheTabIsAbsentAndZeroIsStored)
{
    confirmDefaults();
    session.RunSettings.InitialECeRootzone = 3.0f;
    session.bSalinityOff = true;
    // With salinity off, the stored 3.0 opens as 0 on a hidden tab, and confirming stores 0.
    RunSettingsWindow w(session);
    EXPECT_FALSE(w.tabs()->isTabVisible(2));
    EXPECT_EQ(w.HSSalinity(0)->value(), 0);
    ASSERT_TRUE(confirm(w));
    EXPECT_EQ(session.RunSettings.InitialECeRootzone, 0.0f);
}

TEST_F(RunSettingsWindowTest, ProfilesConfirmedInTheEditorSurviveCancel)
{
    // No crop in the ground on the start date.
    for (int slot = 1; slot <= 3; ++slot)
        session.scenario.ScenarioCrops.CROP(slot).setName("");
    int shownEditors = 0;
    RunSettingsWindow w(session);
    {
        // The handler runs in place of the editor's modal loop, and what it returns becomes the
        // dialog's result.
        platform::ScopedModalHandler modal([&](QDialog& d) {
            auto* shown = qobject_cast<ProfileEditor*>(&d);
            EXPECT_NE(shown, nullptr);
            if (shown == nullptr)
                return d.result();
            ProfileEditor& editor = *shown;
            ++shownEditors;
            // Fallow on 1 January: top soil and the unsaturated zone down to the water table.
            EXPECT_EQ(editor.valueLabel("lblCropValue0")->text(), "Fallow");
            EXPECT_EQ(editor.valueLabel("lblWTValue")->text(), "1.200");
            // Fallow hides the root-zone row, so row 3, the unsaturated zone, ends at the 1.2 m
            // water table.
            EXPECT_FALSE(editor.rowShown(2));
            EXPECT_EQ(editor.grid()->text(3, 1), "1.200");
            editor.setCurrentCell(1, 2);
            // One backspace on "0.300" leaves "0.30", and '5' makes "0.305", the value checked
            // after Cancel.
            QTest::keyClick(editor.grid(), Qt::Key_Backspace);
            QTest::keyClick(editor.grid(), '5');
            dialogs.queueAnswer(Answer::Yes);
            QTest::mouseClick(editor.confirmButton(), Qt::LeftButton);
            return editor.result();
        });
        // Choosing the second water-content option enables the Profile button.
        w.optContent(1)->click();
        ASSERT_TRUE(w.cmdProfile()->isEnabled());
        QTest::mouseClick(w.cmdProfile(), Qt::LeftButton);
    }
    // Cancelling the window keeps the profile the editor confirmed, but RunSettingsSet stays
    // false.
    QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
    EXPECT_EQ(shownEditors, 1);
    EXPECT_FLOAT_EQ(session.RunSettings.InitialMoistureProfile[0], 0.305f);
    EXPECT_FALSE(session.RunSettings.RunSettingsSet);
}

} // namespace
} // namespace fluvo::run
