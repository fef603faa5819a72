// The shipped scenario opens and runs at once: its row, private copies and climate file are read
// into the model's objects by the program's own loaders, the way a saved scenario is opened, and
// the engine runs it without an error stop. Over the whole shipped climate record its cotton is
// leached before every sowing: the drains run every year and the season's root-zone salinity
// stays below cotton's threshold.

#include "TestDatabase.h"
#include "model/Climate.h"
#include "model/Crops.h"
#include "model/Drainage.h"
#include "model/RunSettingsRecord.h"
#include "model/Soil.h"
#include "model/engine/ScenarioAdapter.h"
#include "model/io/ClimateFile.h"
#include "platform/core/DateSerial.h"
#include "scenariodb/Database.h"
#include "scenariodb/DatabaseLocation.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordLoaders.h"
#include "scenariodb/RecordNames.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace fluvo;
using namespace fluvo::scenariodb;

namespace {

Recordset current(Recordset rs)
{
    rs.moveFirst();
    return rs;
}

//! Cotton's salinity threshold, the ECe above which its yield declines [dS/m] (FAO-29 Rev. 1,
//! Ayers and Westcot 1985, Table 4).
constexpr double kCottonThreshold = 7.7;

struct YearTotals : model::ResultsSink
{
    void AddResults(const model::DayResults& day) override
    {
        ++days;
        const int year = platform::yearOf(day.NewDate);
        irrigation[year] += day.Irrigation;
        drainFlow[year] += day.DrainFlow;
        rainfall[year] += day.Rainfall;
        if (day.CROP != 0) {
            seasonECe[year] += day.ECs[1];
            ++seasonDays[year];
        }
        shallowestWaterTable = std::min(shallowestWaterTable, day.WaterTableDepth);
    }
    int days = 0;
    std::map<int, double> irrigation, drainFlow, rainfall, seasonECe;
    std::map<int, int> seasonDays;
    float shallowestWaterTable = 99.0f; //!< [m]
};

//! The stock scenario as Open Scenario loads it.
class StockScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = QDir(test::binDir()).filePath(QStringLiteral("fluvo.mdb"));
        Database db(path, Database::Mode::ReadOnly);
        ASSERT_TRUE(db.isOpen());
        const Recordset row = current(findScenario(db, QStringLiteral("Maricopa cotton")));
        ASSERT_FALSE(row.eof());
        const QString scenario = row.text("Name");
        loadSoilRow(current(findSoil(db, privateName(scenario, row.text("Soil")))), soil);
        loadDrainageRow(current(findDrainage(db, privateName(scenario, row.text("Drainage")))), drainage);
        for (int slot = 1; slot <= 3; ++slot) {
            model::CROP& crop = crops.AddCrop(slot);
            const QString cropName = row.text(QStringLiteral("Crop%1").arg(slot));
            if (cropName.isEmpty())
                continue;
            loadCropRow(current(findCrop(db, privateName(scenario, cropName))), crop);
            const QString plan = row.text(QStringLiteral("IPlan%1").arg(slot));
            loadPlanRow(current(findPlan(db, privateName(scenario, plan), cropName)), crop.IrrigationPlan(),
                        cropName, false);
        }
        ASSERT_EQ(crops.Count(), 1);
        const auto read = model::io::readClimateFile(resolveStoredPath(path, row.text("Climate")), climate);
        ASSERT_TRUE(read.ok) << read.detail.toStdString();
        loadRunSettingsRow(row, settings);
        ASSERT_TRUE(settings.RunSettingsSet);
    }

    model::engine::RunOutcome run(YearTotals& totals)
    {
        settings.RunCropAtStart = crops.GetCurrentCrop(settings.RunStartDate, settings.RunStartDate);
        model::engine::RunContext context;
        context.results = &totals;
        return model::engine::RunModel({soil, drainage, crops, climate, settings}, context, true, true, true);
    }

    QString path;
    model::Soil soil;
    model::Drainage drainage;
    model::Crops crops;
    model::Climate climate;
    model::RunSettingsRecord settings;
};

} // namespace

TEST_F(StockScenario, OpensAndRunsFromStartToFinish)
{
    const model::IrrigationPlan& plan = crops.CROP(1).IrrigationPlan();
    EXPECT_GT(plan.NumberOfPeriods(), 0);
    EXPECT_TRUE(plan.PreIrrigation()) << "the cotton is leached before it is sown";
    YearTotals totals;
    const model::engine::RunOutcome outcome = run(totals);
    ASSERT_FALSE(outcome.bRunError) << outcome.message;
    EXPECT_EQ(settings.RunCropAtStart, 0) << "the run starts in January, before the cotton is sown";
    EXPECT_EQ(totals.days, settings.RunFinishDate - settings.RunStartDate + 1);
    for (int year = 2010; year <= 2014; ++year) {
        SCOPED_TRACE(year);
        // Cotton in the desert needs roughly a metre of water a season; Maricopa gives under 250 mm.
        EXPECT_GT(totals.irrigation[year], 500.0);
        EXPECT_LT(totals.irrigation[year], 2500.0);
        EXPECT_LT(totals.rainfall[year], 300.0);
        EXPECT_GT(totals.drainFlow[year], 0.0);
    }
}

// The whole shipped record, 18 years: every year the drains carry leaching water away, the mean
// root-zone ECe of every cotton season stays below the threshold, and no water ever stands on the
// field.
TEST_F(StockScenario, LeachesEveryYearOfTheClimateRecord)
{
    settings.RunStartDate = climate.Start();
    settings.RunFinishDate = climate.Finish();
    ASSERT_EQ(platform::yearOf(settings.RunStartDate), 2003);
    ASSERT_EQ(platform::yearOf(settings.RunFinishDate), 2020);
    YearTotals totals;
    const model::engine::RunOutcome outcome = run(totals);
    ASSERT_FALSE(outcome.bRunError) << outcome.message;
    for (int year = 2003; year <= 2020; ++year) {
        SCOPED_TRACE(year);
        const double ece = totals.seasonECe[year] / std::max(1, totals.seasonDays[year]);
        std::printf("%d: irrigation %6.0f mm, drain flow %5.0f mm, season root-zone ECe %.2f dS/m\n", year,
                    totals.irrigation[year], totals.drainFlow[year], ece);
        EXPECT_GT(totals.seasonDays[year], 150);
        EXPECT_GT(totals.drainFlow[year], 100.0);
        EXPECT_LT(ece, kCottonThreshold);
    }
    EXPECT_GT(totals.shallowestWaterTable, 0.0f) << "no ponding";
}
