// A run starts from what the run settings window and the profile editor show: a moisture that
// was never defined starts at field capacity, and a ponded water table kept from a time with
// drainage on does not saturate a profile once drainage is off.

#include "RunFixture.h"

#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "results/Results.h"
#include "results/ResultsLayout.h"
#include "run/settings/ProfileEditor.h"
#include "run/settings/RunSettingsWindow.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace fluvo::run::test {
namespace {

using platform::Answer;
namespace daily = results::daily;

class InitialStateTest : public RunFixture
{
protected:
    //! Analysis > Settings: `step` on the window (and on the profile editor it opens), then OK.
    void settings(const std::function<void(RunSettingsWindow&)>& step,
                  const std::function<void(ProfileEditor&)>& profile = {})
    {
        platform::ScopedModalHandler modal([&](QDialog& d) {
            if (auto* editor = qobject_cast<ProfileEditor*>(&d)) {
                profile(*editor);
                dialogs.queueAnswer(Answer::Yes);
                QTest::mouseClick(editor->confirmButton(), Qt::LeftButton);
                return editor->result();
            }
            auto& w = dynamic_cast<RunSettingsWindow&>(d);
            step(w);
            dialogs.queueAnswer(Answer::Yes);
            QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
            return w.result();
        });
        window->runCommand(QStringLiteral("mnuAnalysisSettings"));
        ASSERT_TRUE(session.RunSettings.RunSettingsSet);
    }

    //! Run, without the display, into a results file, loaded back into `set`.
    void runInto(results::Results& set)
    {
        session.intDisplayOn = 2;
        const QString path = dir.filePath(QStringLiteral("start.drr"));
        dialogs.queueFileName(path);
        run();
        ASSERT_FALSE(session.bRunError) << dialogs.texts().join('\n').toStdString();
        ASSERT_TRUE(holdsTheRun(set, path));
    }
};

//! Types `text` over the whole text of a cell of the profile editor.
void type(ProfileEditor& editor, int row, int column, const char* text)
{
    editor.setCurrentCell(row, column);
    for (int i = editor.grid()->text(row, column).size(); i > 0; --i)
        QTest::keyClick(editor.grid(), Qt::Key_Backspace);
    QTest::keyClicks(editor.grid(), QLatin1String(text));
}

// A session whose profile was never confirmed (a fresh one, or a scenario saved from "Field
// Capacity") holds a moisture of 0: the editor shows it as field capacity, and the run starts
// there, not from oven-dry soil.
TEST_F(InitialStateTest, AnUndefinedMoistureProfileStartsAtFieldCapacity)
{
    session.RunSettings.InitialMoistureProfile = {};
    settings([](RunSettingsWindow& w) { w.optContent(1)->click(); });
    ASSERT_FALSE(session.RunSettings.InitialAtFieldCapacity);
    results::Results set;
    runInto(set);
    // Loam: wilting point 0.15, field capacity 0.30; the first day evaporates a few millimetres
    // from the top soil.
    EXPECT_NEAR(set.value(1, daily::ThetaTopSoil), 0.28f, 0.01f);
    EXPECT_NEAR(set.value(1, daily::ThetaUnsatZone), 0.30f, 0.001f);
    EXPECT_EQ(session.RunSettings.InitialMoistureProfile, (std::array<float, 3>{}))
        << "the settings keep what they hold";
}

// Ponding stored while drainage was on, then drainage switched off: the window shows the water
// table greyed and keeps a depth of 0; the run starts from the profile the user confirmed, with
// its salinity, not saturated at the Salinity tab's values.
TEST_F(InitialStateTest, WithoutDrainageAStoredPondingLeavesTheConfirmedProfile)
{
    session.RunSettings.InitialWaterTableDepth = -0.1f;
    session.RunSettings.InitialMoistureProfile = {};
    session.RunSettings.InitialSalinityProfile = {};
    session.bDrainageOff = true;
    settings(
        [](RunSettingsWindow& w) {
            EXPECT_TRUE(w.optdepth(2)->isChecked());
            EXPECT_FALSE(w.optdepth(2)->isEnabled());
            w.optContent(1)->click();
            QTest::mouseClick(w.cmdProfile(), Qt::LeftButton);
        },
        [](ProfileEditor& editor) {
            // Fallow on 1 January: the top soil and the unsaturated zone down to the profile's bottom.
            for (int row : {1, 3}) {
                ASSERT_TRUE(editor.rowShown(row)) << row;
                type(editor, row, 2, "0.2");
                type(editor, row, 3, "1");
            }
        });
    const model::RunSettingsRecord& rs = session.RunSettings;
    ASSERT_FLOAT_EQ(rs.InitialWaterTableDepth, 0.0f);
    ASSERT_FLOAT_EQ(rs.InitialMoistureProfile[2], 0.2f);
    ASSERT_FLOAT_EQ(rs.InitialECeRootzone, 2.0f);
    results::Results set;
    runInto(set);
    EXPECT_NEAR(set.value(1, daily::ThetaUnsatZone), 0.2f, 0.005f) << "not saturated (0.45)";
    EXPECT_NEAR(set.value(1, daily::EceUnsatZone), 1.0f, 0.05f) << "the profile's, not the Salinity tab's 2";
}

} // namespace
} // namespace fluvo::run::test
