// The shipped scenario opens and runs at once: Open Scenario reads its row, private copies and
// climate file into the session's scenario objects, and the engine runs them without an error
// stop. Over the whole shipped climate record its cotton is
// leached before every sowing: the drains run every year and the season's root-zone salinity
// stays below cotton's threshold. Stock rice, kept ponded, takes no more water than the weather
// supplies. On every stock soil, no day hands on runoff, water or salinity below zero.

#include "TestDatabase.h"
#include "selection/RecordingHost.h"

#include "model/engine/RunModel.h"
#include "model/engine/ScenarioAdapter.h"
#include "platform/core/DateSerial.h"
#include "results/RunOfScenario.h"
#include "results/SummaryViews.h"
#include "selection/ScenarioLoader.h"
#include "session/Session.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace fluvo;

namespace {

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

//! Keeps the days of a run.
struct KeptDays : model::ResultsSink
{
    void AddResults(const model::DayResults& day) override { days.push_back(day); }
    std::vector<model::DayResults> days;
};

//! The stock scenario opened as Open Scenario opens it.
class StockScenario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.strDatabasePath = QDir(scenariodb::test::binDir()).filePath(QStringLiteral("fluvo.mdb"));
        session.programFolder = scenariodb::test::binDir();
        host.flags = &session;
        selection::ScenarioLoader loader(session, host, [](const selection::Notice& notice) {
            ADD_FAILURE() << "told " << static_cast<int>(notice.kind) << " " << notice.detail.toStdString();
        });
        ASSERT_TRUE(loader.openScenario(QStringLiteral("Maricopa cotton")));
        ASSERT_EQ(crops().Count(), 1);
        settings = session.RunSettings;
        ASSERT_TRUE(settings.RunSettingsSet);
    }

    const model::Crops& crops() const { return session.scenario.ScenarioCrops; }
    const model::Climate& climate() const { return session.scenario.ClimateData; }

    //! Takes stock record `name` of a kind into the open scenario (crop types and plans into slot 1).
    void take(scenariodb::RecordKind kind, const QString& name)
    {
        selection::ScenarioLoader loader(session, host, [](const selection::Notice& notice) {
            ADD_FAILURE() << "told " << static_cast<int>(notice.kind) << " " << notice.detail.toStdString();
        });
        loader.setCurrentSlot(1);
        ASSERT_TRUE(loader.loadRecord(kind, name)) << name.toStdString();
    }

    model::engine::RunOutcome run(model::ResultsSink& totals, model::DayBalanceSink* balances = nullptr)
    {
        settings.RunCropAtStart = crops().GetCurrentCrop(settings.RunStartDate, settings.RunStartDate);
        model::engine::RunContext context;
        context.results = &totals;
        context.balances = balances;
        const state::ScenarioInputs& sc = session.scenario;
        return model::engine::RunModel({sc.ScenarioSoil, sc.ScenarioDrainage, crops(), climate(), settings},
                                       context, {});
    }

    state::Session session;
    selection::test::Recording<selection::ScenarioHost> host;
    model::RunSettingsRecord settings;
};

} // namespace

TEST_F(StockScenario, OpensAndRunsFromStartToFinish)
{
    const model::IrrigationPlan& plan = crops().CROP(1).IrrigationPlan();
    EXPECT_GT(plan.NumberOfPeriods(), 0);
    EXPECT_TRUE(plan.PreIrrigation()) << "the cotton is leached before it is sown";
    YearTotals totals;
    const model::engine::RunOutcome outcome = run(totals);
    ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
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
    settings.RunStartDate = climate().Start();
    settings.RunFinishDate = climate().Finish();
    ASSERT_EQ(platform::yearOf(settings.RunStartDate), 2003);
    ASSERT_EQ(platform::yearOf(settings.RunFinishDate), 2020);
    YearTotals totals;
    const model::engine::RunOutcome outcome = run(totals);
    ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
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

// The README quotes the Seasonal Summary of the stock scenario run over the whole shipped record:
// each season's largest root-zone ECe (Maximum, ECs Rootzone) "between 3.68 and 6.89 dS/m, below
// cotton's threshold of 7.7 dS/m". The run as the Run command sets it up, into a result set, and
// the seasonal table's texts as its window shows them.
TEST_F(StockScenario, TheSeasonalSummaryShowsTheRootZoneECeThatTheReadmeQuotes)
{
    settings.RunStartDate = climate().Start();
    settings.RunFinishDate = climate().Finish();
    settings.RunCropAtStart =
        crops().GetCurrentCrop(settings.RunStartDate, settings.RunStartDate, settings.RunFinishDate);
    ASSERT_EQ(settings.RunCropAtStart, 0) << "January, before the cotton is sown: no root depth at the start";
    const results::OperationModes modes{session.bIrrigationOff, session.bDrainageOff, session.bSalinityOff};
    const state::ScenarioInputs& sc = session.scenario;
    results::Results set;
    const results::HeadlessRun run = results::runHeadless(
        set, {sc.ScenarioSoil, sc.ScenarioDrainage, crops(), climate(), settings}, modes);
    ASSERT_TRUE(run.ok()) << run.failure;

    const results::SummaryTableData table = results::ShowSummary(set, results::SummaryKind::Seasonal, modes);
    ASSERT_EQ(table.rows.size(), 18u) << "a cotton season a year, 2003 to 2020";
    namespace summary = results::summary;
    ASSERT_FALSE(table.hiddenColumns[summary::EceRootzoneMax]);
    QString lowest, highest; // of the seasons' largest ECe, as shown
    for (const auto& row : table.rows) {
        const QString& largest = row[summary::EceRootzoneMax];
        std::printf("%s - %s %s: root-zone ECe %s to %s dS/m\n", qPrintable(row[summary::FirstDay]),
                    qPrintable(row[summary::LastDay]), qPrintable(row[summary::Slot]),
                    qPrintable(row[summary::EceRootzoneMin]), qPrintable(largest));
        if (lowest.isEmpty() || largest.toDouble() < lowest.toDouble())
            lowest = largest;
        if (highest.isEmpty() || largest.toDouble() > highest.toDouble())
            highest = largest;
        EXPECT_LT(largest.toDouble(), kCottonThreshold) << qPrintable(row[summary::FirstDay]);
    }
    EXPECT_EQ(lowest, QStringLiteral("3.68"));
    EXPECT_EQ(highest, QStringLiteral("6.89"));
}

// Stock rice with its plan "Ponded 20-80 mm" on the stock silty clay, over the shipped year 2003:
// the paddy stands under water from the transplanting on, and the pond evaporates from the ground
// that the canopy leaves open, beside the crop's transpiration. No day takes more than the
// reference evapotranspiration times the largest of 1, rice's Kc and its KcPond (a pond that
// evaporated at its open-water rate under a full canopy took up to twice as much, 2,769 mm in
// the year against 1,829 mm of reference evapotranspiration).
TEST_F(StockScenario, PondedRiceTakesNoMoreWaterThanTheWeatherSupplies)
{
    take(scenariodb::RecordKind::SoilTypes, QStringLiteral("Silty Clay"));
    take(scenariodb::RecordKind::CropTypes, QStringLiteral("Rice"));
    take(scenariodb::RecordKind::IrrigationPlans, QStringLiteral("Ponded 20-80 mm"));
    ASSERT_EQ(crops().Count(), 1);
    const model::CROP& rice = crops().CROP(1);
    ASSERT_EQ(rice.IrrigationPlan().Name(), "Ponded 20-80 mm");
    settings.RunStartDate = platform::serialFromYmd(2003, 1, 1);
    settings.RunFinishDate = platform::serialFromYmd(2003, 12, 31);
    KeptDays sink;
    const model::engine::RunOutcome outcome = run(sink);
    ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
    ASSERT_EQ(sink.days.size(), 365u);
    const float factor = std::max({1.0f, rice.CropCoefficient() / 100.0f, rice.KcPond()});
    int ponded = 0;
    for (const model::DayResults& day : sink.days) {
        const float reference = climate().ETValue(climate().dayIndex(day.NewDate)).value_or(0.0f);
        ponded += day.WaterTableDepth < 0.0f ? 1 : 0;
        EXPECT_LE(day.ActualET, reference * factor * (1.0f + 1e-6f))
            << platform::formatDdMmYyyy(day.NewDate) << ": reference " << reference;
    }
    EXPECT_GT(ponded, 150) << "the paddy stands under water through the season";
}

// The same paddy over three years, 2003 to 2005: the pond is one well-mixed body of water, and
// the water that sinks from it into the soil takes its share of the pond's salt. A pond of 20 mm
// or more stays within twice the salinity of the saltiest water that fills it, the irrigation
// water and the soil water that the seepage lifts into it (its evaporation concentrates it to 1.15
// times that), and the salt of a pond that dries goes into the soil with the last of its water: no
// pond of no water holds salt.
// (A pond that gave its salt to the soil only when it was used up from below held 2,063 dS/m x mm
// at the first harvest and 6,330 after the third, through every dry winter; a pond of 20 mm stood
// at about 300 dS/m.)
TEST_F(StockScenario, PondedRiceSaltSinksWithItsWaterAndNoDryPondHoldsSalt)
{
    take(scenariodb::RecordKind::SoilTypes, QStringLiteral("Silty Clay"));
    take(scenariodb::RecordKind::CropTypes, QStringLiteral("Rice"));
    take(scenariodb::RecordKind::IrrigationPlans, QStringLiteral("Ponded 20-80 mm"));
    const float water = crops().CROP(1).IrrigationPlan().WaterSalinity();
    ASSERT_GT(water, 0.0f);
    settings.RunStartDate = platform::serialFromYmd(2003, 1, 1);
    settings.RunFinishDate = platform::serialFromYmd(2005, 12, 31);
    struct Days : model::ResultsSink, model::DayBalanceSink
    {
        void AddBalance(const model::DayBalance& b) override { balances.push_back(b); }
        void AddResults(const model::DayResults& day) override { days.push_back(day); }
        std::vector<model::DayBalance> balances;
        std::vector<model::DayResults> days;
    } sink;
    const model::engine::RunOutcome outcome = run(sink, &sink);
    ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
    ASSERT_EQ(sink.days.size(), sink.balances.size());
    int deepPonds = 0;
    float saltiest = 0.0f;
    for (size_t i = 0; i < sink.days.size(); ++i) {
        const model::DayResults& day = sink.days[i];
        const float salt = sink.balances[i].pondSalt;
        const float pond = -1000.0f * day.WaterTableDepth; // [mm]
        if (pond <= 0.0f) {
            EXPECT_EQ(salt, 0.0f) << platform::formatDdMmYyyy(day.NewDate) << ": a pond of no water";
        } else if (pond >= 20.0f) {
            ++deepPonds;
            // the water that fills the pond: the irrigation's, and the soil water that rises into it
            const float fills = std::max({water, day.EC[3], day.EC[4]});
            saltiest = std::max(saltiest, salt / pond / fills);
        }
    }
    EXPECT_GT(deepPonds, 300) << "three seasons under water";
    EXPECT_LE(saltiest, 2.0f) << "the saltiest pond of 20 mm or more, in times the water that fills it";
}

// The stock scenario on each stock soil, over the whole shipped record: no day hands on runoff,
// a store's water or a salinity below zero (on the silt loam the top soil passed its whole excess
// down to the store below and ran off the rounding that was left, -7.6e-6 mm on 29 days).
TEST_F(StockScenario, NoStockSoilHandsOnAnAmountBelowZero)
{
    settings.RunStartDate = climate().Start();
    settings.RunFinishDate = climate().Finish();
    struct BelowZero : model::ResultsSink
    {
        void AddResults(const model::DayResults& day) override
        {
            bool below = !(day.SurfaceRunOff >= 0.0f) || !(day.ECd >= 0.0f);
            for (size_t i = 0; i < 5; ++i)
                below = below || !(day.stor[i] >= 0.0f) || !(day.EC[i] >= 0.0f) || !(day.ECs[i] >= 0.0f);
            if (below && days++ == 0)
                first =
                    platform::formatDdMmYyyy(day.NewDate) + ": runoff " + std::to_string(day.SurfaceRunOff);
        }
        int days = 0;
        std::string first;
    };
    for (const char* soil : {"Sand", "Loamy Sand", "Sandy Loam", "Loam", "Silt Loam", "Sandy Clay Loam",
                             "Clay Loam", "Silty Clay Loam", "Sandy Clay", "Silty Clay", "Clay"}) {
        SCOPED_TRACE(soil);
        take(scenariodb::RecordKind::SoilTypes, QString::fromLatin1(soil));
        BelowZero sink;
        const model::engine::RunOutcome outcome = run(sink);
        ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
        EXPECT_EQ(sink.days, 0) << sink.first;
    }
}

// Stock rice with "Ponded 20-80 mm" on the stock clay, over the scenario's five years: under the
// pond the top soil and the root zone below it hold no soil of their own, and every ponded day
// shows them at the salinity of the saturated soil the roots stand in, the ECe that the crop's
// salt stress reads. (On all 922 days with the water table at or above the surface they showed
// 0.00, and the summaries gave the root zone's largest ECe of each season as 0.00.)
TEST_F(StockScenario, PondedRiceShowsTheRootZoneItStandsIn)
{
    take(scenariodb::RecordKind::SoilTypes, QStringLiteral("Clay"));
    take(scenariodb::RecordKind::CropTypes, QStringLiteral("Rice"));
    take(scenariodb::RecordKind::IrrigationPlans, QStringLiteral("Ponded 20-80 mm"));
    KeptDays sink;
    const model::engine::RunOutcome outcome = run(sink);
    ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
    int ponded = 0;
    std::map<int, float> largest; // of each season, by its year
    for (const model::DayResults& day : sink.days) {
        if (day.CROP != 0)
            largest[platform::yearOf(day.NewDate)] =
                std::max(largest[platform::yearOf(day.NewDate)], day.ECs[1]);
        if (!(day.WaterTableDepth <= 0.0f))
            continue;
        ++ponded;
        SCOPED_TRACE(platform::formatDdMmYyyy(day.NewDate));
        ASSERT_GT(day.ECs[0], 0.0f);
        ASSERT_GT(day.ECs[1], 0.0f);
        EXPECT_EQ(day.ECs[0], day.ECs[3]) << "the saturated soil above the drains";
    }
    EXPECT_GT(ponded, 900);
    ASSERT_EQ(largest.size(), 5u);
    for (const auto& [year, ece] : largest)
        EXPECT_GT(ece, 1.0f) << year;
}
