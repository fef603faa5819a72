#pragma once
// A loaded main window with the Results commands installed, scripted dialogs, and results files
// written by the results store itself from made-up runs.

#include "SyntheticRun.h"

#include "localise/StringTable.h"
#include "results/Results.h"
#include "results/ResultsColl.h"
#include "shell/ShellFixture.h"
#include "shell/commands/Commands.h"
#include "views/tables/ResultsListWindow.h"
#include "views/tables/ResultsViews.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fluvo::views::test {

using results::test::ymd;

class TablesFixture : public shell::test::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        session.strResultsPath = dir.path() + QLatin1Char('/');
        ShellFixture::load();
        shell::installResultsCommands(*window, session);
    }

    void TearDown() override
    {
        window.reset();
        ResultsViews::instance().reset();
    }

    //! A results file of a made-up run from start to finish.
    QString makeDrr(const QString& name, int start, int finish, results::OperationModes modes = {})
    {
        results::Results set;
        results::test::runRotation(set, start, finish, 365, modes);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(set.SaveResultsFile(dir.path() + QLatin1Char('/'), path));
        return path;
    }

    void load(const QString& path)
    {
        dialogs.queueFileName(path);
        window->runCommand(QStringLiteral("mnuResultsImport"));
    }

    results::ResultsColl& coll() { return *session.LoadedResults; }

    //! Runs act on the results list once it is shown modally; closes it after a while if act
    //! left it open, so that no test waits on it.
    static void onModalList(std::function<void(ResultsListWindow&)> act)
    {
        QTimer::singleShot(0, [act] {
            QElapsedTimer clock;
            clock.start();
            while (qobject_cast<ResultsListWindow*>(QApplication::activeModalWidget()) == nullptr &&
                   clock.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            auto* list = qobject_cast<ResultsListWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(list, nullptr);
            act(*list);
            if (list->isVisible())
                list->done(QDialog::Rejected);
        });
    }
};

} // namespace fluvo::views::test
