/*
 * Tests the initial-profile editor, which is filled from a ProfileInputs and the layers
 * computeProfileLayers derives from it, then driven by simulated keys and mouse clicks. The
 * fixture's inputs() describe the scenario's loam over drains at 1.2 m, and the helpers select a
 * grid cell before typing into it or emptying it. Confirm and Cancel each ask a question through
 * the scripted dialogs, and the queued answer decides what happens next. The tests check that
 * session.RunSettings changes only after Confirm is answered Yes and every shown value is within
 * its range.
 */
#include "run/settings/ProfileEditor.h"

#include "Fixture.h"
#include "platform/ui/Grid.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace fluvo::run {
namespace {

using platform::Answer;

class ProfileEditorTest : public test::ScenarioFixture
{
protected:
    //! Drains at 1.2 m, impermeable layer at 3 m, water table 1 m, roots 0.6 m.
    ProfileInputs inputs() const
    {
        ProfileInputs in;
        // Wilting point 0.15 and saturation 0.45 bound the moisture that Confirm accepts: the
        // cases below accept 0.15 and 0.45 but refuse 0.451. Field capacity 0.30 is what a layer
        // shows when no value is stored for it.
        in.Sat = 0.45f;
        in.FC = 0.30f;
        in.PWP = 0.15f;
        // These depths become the layer bottoms in the first test: top soil 0.15, roots R 0.6,
        // water table W 1.0, drains Dd 1.2, impermeable layer P 3.0.
        in.W = 1.0f;
        in.Dd = 1.2f;
        in.P = 3.0f;
        in.R = 0.6f;
        in.cropName = "Maize";
        // The editor formats this date as "01/Jan/2000" in lblDateValue.
        in.startDate = start;
        return in;
    }

    // Always passes installed = true, so drains count as present. The drainage-off case further
    // down builds its editor itself so that it can pass false.
    std::unique_ptr<ProfileEditor> open(const ProfileInputs& in)
    {
        auto e = std::make_unique<ProfileEditor>(session);
        e->fill(in, computeProfileLayers(in, session.bDrainageOff, true));
        return e;
    }

    // setCurrentCell must come first because keys go to the current cell. Each character is sent
    // as a raw key, so the editor's own filtering decides what reaches the text.
    void type(ProfileEditor& e, int row, int column, const QString& keys)
    {
        e.setCurrentCell(row, column);
        for (QChar c : keys)
            QTest::keyClick(e.grid(), c.toLatin1());
    }

    // Eight backspaces empty any text used in these tests, such as the five characters of "0.300".
    // A longer text would keep its leading characters.
    void clear(ProfileEditor& e, int row, int column)
    {
        e.setCurrentCell(row, column);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(e.grid(), Qt::Key_Backspace);
    }
};

TEST_F(ProfileEditorTest, FillsLabelsDepthsAndStartingValues)
{
    // A zero entry counts as nothing stored, so rows 1 and 3 show field capacity while row 2 shows
    // 0.35. The five salinity values map onto rows 1 to 5 of column 3.
    session.RunSettings.InitialMoistureProfile = {0.0f, 0.35f, 0.0f};
    session.RunSettings.InitialSalinityProfile = {1.0f, 2.0f, 3.0f, 4.0f, 4.5f};
    auto e = open(inputs());
    EXPECT_EQ(e->valueLabel("lblDateValue")->text(), "01/Jan/2000");
    EXPECT_EQ(e->valueLabel("lblWTValue")->text(), "1.000");
    EXPECT_EQ(e->valueLabel("lblCropValue0")->text(), "Maize");
    EXPECT_EQ(e->valueLabel("lblCropValue1")->text(), "0.600");
    EXPECT_EQ(e->valueLabel("lblSoilValue2")->text(), "0.150");
    const char* depths[] = {"0.150", "0.600", "1.000", "1.200", "3.000"};
    // Above the water table: the stored profile, field capacity where none is stored; below it
    // saturation in grey.
    const char* moisture[] = {"0.300", "0.350", "0.300", "0.450", "0.450"};
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(e->rowShown(r));
        EXPECT_EQ(e->grid()->text(r, 1), depths[r - 1]);
        EXPECT_EQ(e->grid()->text(r, 2), moisture[r - 1]);
        // Rows 4 and 5 lie below the water table at 1.0 m, so they show saturation and are grey.
        EXPECT_EQ(e->cellGrey(r, 2), r >= 4);
        EXPECT_EQ(e->grid()->text(r, 3),
                  QString::number(session.RunSettings.InitialSalinityProfile[r - 1], 'f', 3));
    }
}

TEST_F(ProfileEditorTest, PondedWaterGreysTheTopSoilAndDrainageOffHidesTheSaturatedZones)
{
    ProfileInputs ponded = inputs();
    // A negative water table depth means ponded water. The root-zone and unsaturated rows
    // disappear, while row 4 still ends at the drains.
    ponded.W = -0.1f;
    auto e = open(ponded);
    EXPECT_FALSE(e->rowShown(2));
    EXPECT_FALSE(e->rowShown(3));
    EXPECT_TRUE(e->cellGrey(1, 2));
    EXPECT_EQ(e->grid()->text(1, 2), "0.450");
    EXPECT_EQ(e->grid()->text(4, 1), "1.200");

    session.bDrainageOff = true;
    ProfileInputs off = inputs();
    off.W = off.P = 1.5f;
    off.R = 0.9f;
    auto f = std::make_unique<ProfileEditor>(session);
    // The editor is built directly so that drains are not installed and drainage is off. The label
    // shows "--" for the water table, rows 2 and 3 end at R 0.9 and P 1.5, and both saturated rows
    // are hidden.
    f->fill(off, computeProfileLayers(off, true, false));
    EXPECT_EQ(f->valueLabel("lblWTValue")->text(), "--");
    EXPECT_EQ(f->grid()->text(2, 1), "0.900");
    EXPECT_EQ(f->grid()->text(3, 1), "1.500");
    EXPECT_FALSE(f->rowShown(4));
    EXPECT_FALSE(f->rowShown(5));
}

TEST_F(ProfileEditorTest, TypingBuildsTheCellTextKeyByKey)
{
    auto e = open(inputs());
    QSignalSpy finished(e.get(), &QDialog::finished);
    clear(*e, 1, 2);
    EXPECT_EQ(e->grid()->text(1, 2), "");
    // Keys build "0.325": the first point is kept, and the second point, the letter and the minus
    // change nothing.
    type(*e, 1, 2, "0.3.2x-5");
    EXPECT_EQ(e->grid()->text(1, 2), "0.325"); // second point, letters and minus ignored
    // Esc brings back "0.300", the text the cell had on entry, and not the emptied "" from just
    // before typing.
    QTest::keyClick(e->grid(), Qt::Key_Escape);
    EXPECT_EQ(e->grid()->text(1, 2), "0.300"); // the text the cell had when it was entered
    EXPECT_EQ(finished.count(), 0);            // Esc edits the cell; it does not close the window
    // Grey cells, the depth column and the saturated rows take no keys.
    for (auto [r, c] : {std::pair{4, 2}, std::pair{1, 1}}) {
        const QString before = e->grid()->text(r, c);
        type(*e, r, c, "7");
        EXPECT_EQ(e->grid()->text(r, c), before);
    }
}

TEST_F(ProfileEditorTest, ConfirmChecksTheRangesAndWritesTheShownLayers)
{
    struct Case
    {
        const char* moisture;
        const char* salinity;
        bool accepted;
    };
    const Case cases[] = {
        {"0.45", "5", true},    // saturation and 5 dS/m are allowed
        {"0.15", "0", true},    // the wilting point too
        {"0.451", "1", false},  // above saturation
        {"", "1", false},       // an emptied cell counts as 0
        {"0.3", "5.01", false}, // too salty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moisture + std::string(" / ") + c.salinity);
        // Both profiles are reset on each pass, so every case starts from the same stored values.
        // The snapshot lets a refused case prove that nothing at all was written.
        session.RunSettings.InitialMoistureProfile = {0.2f, 0.2f, 0.2f};
        session.RunSettings.InitialSalinityProfile = {0.0f, 0.0f, 0.0f, 0.0f, 9.0f};
        const model::RunSettingsRecord before = session.RunSettings;
        auto e = open(inputs());
        // Row 2 is layer index 1, the root zone, in both the moisture and the salinity column.
        clear(*e, 2, 2);
        type(*e, 2, 2, QLatin1String(c.moisture));
        clear(*e, 2, 3);
        type(*e, 2, 3, QLatin1String(c.salinity));
        // Layer 4 keeps its stored 9 dS/m unless it is typed over.
        clear(*e, 5, 3);
        // Once this is typed, the accepted cases show that the shown value 2 is written to index
        // 4, replacing the stored 9.
        type(*e, 5, 3, "2");
        // Clearing the record makes index 0 this case's own confirmation question.
        dialogs.clear();
        // The range check runs only after "Are you sure?" is answered Yes. A refused value
        // therefore shows a second dialog, a warning, and the editor stays open.
        dialogs.queueAnswer(Answer::Yes);
        QTest::mouseClick(e->confirmButton(), Qt::LeftButton);
        ASSERT_GE(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, "Are you sure?");
        if (c.accepted) {
            EXPECT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(e->result(), QDialog::Accepted);
            EXPECT_FLOAT_EQ(session.RunSettings.InitialMoistureProfile[1], QString(c.moisture).toFloat());
            // Layer 0 was never edited, so its stored 0.2 is written back unchanged.
            EXPECT_FLOAT_EQ(session.RunSettings.InitialMoistureProfile[0], 0.2f);
            EXPECT_FLOAT_EQ(session.RunSettings.InitialSalinityProfile[1], QString(c.salinity).toFloat());
            EXPECT_FLOAT_EQ(session.RunSettings.InitialSalinityProfile[4], 2.0f);
        } else {
            ASSERT_EQ(dialogs.shown().size(), 2);
            EXPECT_EQ(dialogs.shown()[1].icon, platform::Icon::Warning);
            EXPECT_TRUE(dialogs.shown()[1].text.startsWith("Please revise value."));
            EXPECT_EQ(session.RunSettings, before);
        }
    }
}

TEST_F(ProfileEditorTest, NoAndCancelWriteNothing)
{
    const model::RunSettingsRecord before = session.RunSettings;
    auto e = open(inputs());
    QSignalSpy finished(e.get(), &QDialog::finished);
    clear(*e, 1, 2);
    type(*e, 1, 2, "0.4");
    // No to the Confirm question keeps the editor open and writes nothing.
    dialogs.queueAnswer(Answer::No); // Confirm: not sure
    QTest::mouseClick(e->confirmButton(), Qt::LeftButton);
    // Cancel asks as well: No keeps the window open, while Yes closes it as Rejected.
    dialogs.queueAnswer(Answer::No); // Cancel: stay
    QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 0);
    dialogs.queueAnswer(Answer::Yes); // Cancel: close
    QTest::mouseClick(e->cancelButton(), Qt::LeftButton);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(e->result(), QDialog::Rejected);
    EXPECT_EQ(dialogs.texts().back(), "Are you sure (any changes will be lost)?");
    EXPECT_EQ(session.RunSettings, before);
    // The typed text stays in the grid even though the session never received it.
    EXPECT_EQ(e->grid()->text(1, 2), "0.4");
}

TEST_F(ProfileEditorTest, WithSalinityOffThereIsNoSalinityColumnAndTheProfileKeepsItsValues)
{
    session.bSalinityOff = true;
    session.RunSettings.InitialSalinityProfile = {1.0f, 1.0f, 9.0f, 1.0f, 1.0f};
    auto e = open(inputs());
    // With salinity off the grid has no salinity column, which leaves three columns.
    EXPECT_EQ(e->grid()->columns(), 3);
    dialogs.queueAnswer(Answer::Yes);
    QTest::mouseClick(e->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    // The stored 9 survives Confirm because no salinity column was shown to overwrite it.
    EXPECT_FLOAT_EQ(session.RunSettings.InitialSalinityProfile[2], 9.0f);
    // Nothing was typed, so the top soil's shown value, the 0.30 field capacity from inputs(), is
    // what Confirm writes.
    EXPECT_FLOAT_EQ(session.RunSettings.InitialMoistureProfile[0], 0.30f);
}

} // namespace
} // namespace fluvo::run
