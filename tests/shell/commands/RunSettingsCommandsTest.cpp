// The main window's run settings command: refused on incomplete inputs; OK marks the settings
// complete in the input-status grid and enables Run.

#include "shell/ShellFixture.h"

#include "platform/core/DateSerial.h"
#include "platform/ui/Modal.h"
#include "run/settings/RunSettingsWindow.h"
#include "shell/InputStatusGrid.h"
#include "shell/commands/Commands.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace fluvo::shell::test {
namespace {

using platform::Answer;

class RunSettingsCommandTest : public ShellFixture
{
protected:
    //! The main window with the run settings command, on a scenario with drains and one year of
    //! climate (set after the window's load, which starts an empty scenario).
    MainWindow& open()
    {
        MainWindow& w = load();
        installRunSettingsCommands(w, session);
        auto& sc = session.scenario;
        sc.ScenarioSoil.setFieldCapacity(0.3);
        sc.ScenarioSoil.setPWP(0.1);
        sc.ScenarioDrainage.setInstalled(true);
        sc.ScenarioDrainage.setDepth(1.0);
        sc.ScenarioDrainage.setSize(0.1);
        sc.ClimateData.setStart(platform::serialFromYmd(2003, 1, 5));
        sc.ClimateData.setFinish(platform::serialFromYmd(2003, 12, 31));
        return w;
    }
};

TEST_F(RunSettingsCommandTest, IncompleteInputsOpenNoWindow)
{
    MainWindow& w = open();
    int windows = 0;
    platform::ScopedModalHandler modal([&](QDialog&) { return ++windows, 0; });
    w.runCommand(QStringLiteral("mnuAnalysisSettings"));
    EXPECT_EQ(windows, 0);
    ASSERT_EQ(dialogs.texts(),
              QStringList{
                  "There is incomplete input data. Please complete inputs prior to reviewing run settings"});
    EXPECT_EQ(dialogs.shown()[0].icon, platform::Icon::None);
}

TEST_F(RunSettingsCommandTest, OkMarksTheRunSettingsCompleteInTheGrid)
{
    MainWindow& w = open();
    session.intInputStatus = {1, 1, 1, 1, 1, 1, 0};
    platform::ScopedModalHandler modal([&](QDialog& d) {
        auto& settings = dynamic_cast<run::RunSettingsWindow&>(d);
        dialogs.queueAnswer(Answer::Yes);
        QTest::mouseClick(settings.cmdOK(), Qt::LeftButton);
        return d.result();
    });
    w.runCommand(QStringLiteral("mnuAnalysisSettings"));
    const InputStatusModel& grid = w.statusGrid()->statusModel();
    EXPECT_EQ(grid.text(10, 1), "05/Jan/2003 - 31/Dec/2003");
    EXPECT_EQ(grid.colour(10, 1), StatusColour::Green);
    EXPECT_EQ(grid.colour(0, 0), StatusColour::Green);
    EXPECT_EQ(session.intInputStatus[6], 1);
    EXPECT_TRUE(w.button(QStringLiteral("Analysis_Run"))->isEnabled());
    EXPECT_TRUE(w.item(QStringLiteral("mnuAnalysisRun"))->isEnabled());
}

} // namespace
} // namespace fluvo::shell::test
