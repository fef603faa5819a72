#pragma once
// A session with made-up result sets loaded, for the chart and summary windows.

#include "SyntheticRun.h"
#include "platform/ui/Dialogs.h"
#include "results/ResultsColl.h"
#include "session/Session.h"
#include "views/charts/ChartViews.h"

#include <QWidget>

#include <cstdlib>
#include <gtest/gtest.h>

namespace fluvo::views::test {

using results::test::ymd;

constexpr int bit(int dailyColumn)
{
    return 1 << (dailyColumn - 2);
}

class ChartsFixture : public ::testing::Test
{
protected:
    results::Results& load(const QString& name, int start, int finish, float drainDepth = 1.8f)
    {
        auto in = results::test::syntheticInputs(start, finish);
        in.drainDepth = drainDepth;
        return load(name, in);
    }
    //! A made-up run of the given scenario values (crops 1 and 2 in turn).
    results::Results& load(const QString& name, const results::RunInputs& in)
    {
        results::Results& set = session.LoadedResults->makeRoomAndAdd();
        results::test::runSynthetic(set, in,
                                    [](int date, int) { return results::test::twoCropRotation(date); });
        set.setFileName(name);
        set.setTableStart(1);
        set.setTableFinish(set.rows());
        set.CalculateAllSummaryData();
        return set;
    }
    //! With FLUVO_VCHARTS_SHOTS set, the window is saved as a picture there for a look.
    static void shoot(QWidget& w, const char* name)
    {
        if (const char* dir = std::getenv("FLUVO_VCHARTS_SHOTS"))
            w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) +
                          QStringLiteral(".png"));
    }

    platform::ScopedScriptedDialogs dialogs;
    state::Session session;
    QWidget mainWindow;
    ChartViews views{session, &mainWindow};
};

} // namespace fluvo::views::test
