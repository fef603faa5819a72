#pragma once
// A loaded main window with the Results commands installed, scripted dialogs, and results files
// written by the results store itself from made-up runs.

#include "SyntheticRun.h"

#include "localise/StringTable.h"
#include "platform/ui/Modal.h"
#include "results/Results.h"
#include "results/ResultsColl.h"
#include "shell/ShellFixture.h"
#include "shell/commands/Commands.h"
#include "views/tables/ResultsListWindow.h"
#include "views/tables/ResultsViews.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fluvo::views::test {

using results::test::ymd;

class ResultsCommandsFixture : public shell::test::ShellFixture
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
        const QString path = results::test::saveRotation(dir.path(), name, start, finish, modes);
        EXPECT_FALSE(path.isEmpty()) << name.toStdString();
        return path;
    }

    void load(const QString& path)
    {
        dialogs.queueFileName(path);
        window->runCommand(QStringLiteral("mnuResultsImport"));
    }

    results::ResultsColl& coll() { return *session.LoadedResults; }

    //! Works the results list with act when a command shows it modally, for as long as the
    //! handler lives; a list that act leaves open is cancelled.
    [[nodiscard]] static platform::ScopedModalHandler onModalList(std::function<void(ResultsListWindow&)> act)
    {
        return platform::ScopedModalHandler([act = std::move(act)](QDialog& d) {
            auto* list = qobject_cast<ResultsListWindow*>(&d);
            EXPECT_NE(list, nullptr) << d.metaObject()->className();
            if (list != nullptr) {
                list->show();
                act(*list);
                if (list->isVisible())
                    list->done(QDialog::Rejected);
            }
            return d.result();
        });
    }
};

} // namespace fluvo::views::test
