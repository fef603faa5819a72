#pragma once
// A loaded main window with every command installed, on a session that holds the complete
// scenario of the run display's tests.

#include "results/Results.h"
#include "run/display/RunScenario.h"
#include "shell/ShellFixture.h"
#include "shell/commands/Commands.h"

#include <QFileInfo>

#include <gtest/gtest.h>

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

    //! The results file at `path`, loaded into `set` in the session's operation modes, holds the
    //! run: a year from its start.
    ::testing::AssertionResult holdsTheRun(results::Results& set, const QString& path) const
    {
        set.setFileName(QFileInfo(path).fileName());
        set.setFilePath(path);
        if (!set.LoadResultsFile({session.bIrrigationOff, session.bDrainageOff, session.bSalinityOff}))
            return ::testing::AssertionFailure() << path.toStdString() << " does not load";
        if (set.rows() != 365 || set.value(1, 1) != static_cast<float>(start))
            return ::testing::AssertionFailure()
                   << set.rows() << " days from " << set.value(1, 1) << ", not the year from " << start;
        return ::testing::AssertionSuccess();
    }

    int start = 0;
};

} // namespace fluvo::run::test
