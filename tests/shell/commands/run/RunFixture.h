#pragma once
// A loaded main window with every command installed, on a session that holds the complete
// scenario of the run display's tests.

#include "run/display/RunScenario.h"
#include "shell/ShellFixture.h"
#include "shell/commands/Commands.h"

namespace fluvo::run::test {

class RunFixture : public shell::test::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        load();
        shell::installCommands(*window, session); // every command, as the program has them
        start = fillRunScenario(session, dir.path());
    }

    void run() { window->runCommand(QStringLiteral("mnuAnalysisRun")); }

    int start = 0;
};

} // namespace fluvo::run::test
