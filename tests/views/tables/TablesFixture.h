#pragma once
// The results tables on a session of their own, with scripted dialogs, a settings store in a
// temporary folder, and results files written by the results store itself from made-up runs and
// loaded back as the program loads them.

#include "SyntheticRun.h"

#include "localise/StringTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"
#include "results/Results.h"
#include "results/ResultsColl.h"
#include "session/Session.h"
#include "views/tables/ResultsTableWindow.h"
#include "views/tables/ResultsViews.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fluvo::views::test {

using results::test::ymd;

class TablesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::Settings::setStoreFolder(dir.path());
        session.programFolder = dir.path();
        session.strResultsPath = dir.path() + QLatin1Char('/');
        ResultsViews::instance().watch(coll());
    }

    void TearDown() override { ResultsViews::instance().reset(); }

    //! A results file of a made-up run from start to finish.
    QString makeDrr(const QString& name, int start, int finish, results::OperationModes modes = {})
    {
        const QString path = results::test::saveRotation(dir.path(), name, start, finish, modes);
        EXPECT_FALSE(path.isEmpty()) << name.toStdString();
        return path;
    }

    //! Loads a results file into slot 1 with its table window, hidden, as a loaded file has it.
    void load(const QString& path)
    {
        results::Results& set = coll().makeRoomAndAdd(true);
        set.setFileName(QFileInfo(path).fileName());
        set.setFilePath(path);
        ASSERT_TRUE(set.LoadResultsFile({session.bIrrigationOff, session.bDrainageOff, session.bSalinityOff}))
            << path.toStdString();
        ResultsViews::instance().LoadNotShow(session, set, 1);
        set.CalculateAllSummaryData();
    }

    results::ResultsColl& coll() { return *session.LoadedResults; }

    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;
    state::Session session;
};

} // namespace fluvo::views::test
