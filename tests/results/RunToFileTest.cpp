// A headless run of a scenario through the engine into a result set, saved and loaded again.

#include "SyntheticRun.h"

#include "TestField.h"
#include "engine/EngineFixture.h"

#include "model/Climate.h"
#include "model/Crops.h"
#include "model/Drainage.h"
#include "model/Soil.h"
#include "results/RunOfScenario.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace fluvo;
using namespace fluvo::results;
namespace et = fluvo::model::engine::test;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(RunToFile, ThreeYearsOfCottonOnMaricopaSurviveTheFile)
{
    const auto scenario = et::CottonOnMaricopa(3);
    // The same run with the engine tests' balance checks on every day.
    et::BalanceSink reference(scenario, model::engine::Switches{});
    model::engine::RunContext context;
    context.results = &reference;
    context.balances = &reference;
    const model::engine::RunOutcome outcome = model::engine::RunModel(scenario, context, {});
    ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
    ASSERT_EQ(reference.failures, 0);

    Results run;
    const RunInputs in = runInputsFrom(scenario, {}, QStringLiteral("Loam"), QStringLiteral("Drains 1.5 m"),
                                       QStringLiteral("maricopa.cld"));
    ASSERT_TRUE(runHeadless(run, scenario, in).ok());
    ASSERT_EQ(run.rows(), static_cast<int>(reference.days.size()));
    ASSERT_EQ(run.rows(), 1096);
    for (int r = 1; r <= run.rows(); ++r) {
        const auto& d = reference.days[static_cast<size_t>(r - 1)];
        ASSERT_EQ(run.value(r, 1), static_cast<float>(d.NewDate));
        ASSERT_EQ(run.value(r, 2), static_cast<float>(d.CROP));
        ASSERT_EQ(run.value(r, 8), d.ActualET);
        ASSERT_EQ(run.value(r, 11), d.WaterTableDepth);
        ASSERT_EQ(run.value(r, 24), d.ECd);
        ASSERT_EQ(run.value(r, 29), d.stor[4]);
    }
    EXPECT_EQ(run.lngYears, 3);
    EXPECT_EQ(run.lngMonths, 36);
    EXPECT_EQ(run.lngSeasons, 3); // one cotton season a year
    EXPECT_EQ(run.InputSummary(5), "Cotton");
    EXPECT_EQ(run.RunParameter(0), 1.5f);
    EXPECT_EQ(run.RunParameter(8), 1.2f);
    EXPECT_EQ(run.lngLastPercent(), 100);

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("cotton.drr"));
    run.LoadName(first);
    ASSERT_TRUE(run.SaveResultsFile(dir.path(), first));
    Results loaded;
    loaded.setFileName(QStringLiteral("cotton.drr"));
    loaded.setFilePath(first);
    ASSERT_TRUE(loaded.LoadResultsFile(OperationModes{}));
    EXPECT_EQ(loaded.DailyResults(), run.DailyResults());
    EXPECT_EQ(loaded.SeasonSummaries(), run.SeasonSummaries());
    loaded.LoadName(first);
    const QString second = dir.filePath(QStringLiteral("again.drr"));
    ASSERT_TRUE(loaded.SaveResultsFile(dir.path(), second));
    EXPECT_EQ(fileBytes(second), fileBytes(first));
}

TEST(RunToFile, ScenarioObjectsRunWithoutDisplay)
{
    const model::Soil soil = model::test::loamSoil();
    const model::Drainage drainage = model::test::drainsAt15();
    model::Crops crops;
    model::test::setCotton(crops.AddCrop(1));
    const int start = test::ymd(2003, 1, 1);
    const int days = 730;
    const model::Climate climate = model::test::constantClimate(start, days);
    const model::RunSettingsRecord settings = model::test::runSettings(start, start + days - 1);
    const model::engine::ScenarioObjects objects{soil, drainage, crops, climate, settings};

    Results run;
    const auto outcome = runHeadless(run, objects, {true, false, false});
    ASSERT_TRUE(outcome.ok()) << outcome.failure;
    EXPECT_EQ(run.rows(), days);
    EXPECT_EQ(run.value(days, 1), static_cast<float>(start + days - 1));
    EXPECT_EQ(run.InputSummary(2), "Loam");
    EXPECT_EQ(run.InputSummary(3), "Drains 1.5 m");
    EXPECT_EQ(run.InputSummary(5), "Cotton");
    EXPECT_EQ(run.InputSummary(14), "True");
    EXPECT_EQ(run.lngYears, 2);
    EXPECT_EQ(run.lngSeasons, 2);
    for (int r = 1; r <= run.rows(); ++r)
        ASSERT_EQ(run.value(r, 9), 0.0f) << r; // irrigation off
}
