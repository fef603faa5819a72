// The controlled-drainage variant over 30 years (10958 days): the grid window's input mode opened
// on the run's dates, and the daily results table filled day by day, saved and loaded.

#include "cd/CD_Data.h"
#include "cd/CD_Results.h"
#include "cd/ui/CdGridWindow.h"
#include "platform/core/DateSerial.h"
#include "session/Session.h"

#include "BenchApplication.h"
#include "TestField.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

using fluvo::platform::serialFromYmd;

// Both are date serials. The run spans kFinish - kStart + 1 = 10958 days, and prepare, filledTable
// and the grid window all use this one range.
const int kStart = serialFromYmd(1990, 1, 1);
const int kFinish = serialFromYmd(2019, 12, 31);

//! A session with a crop each spring, a climate record over the run and a weir set each day.
void prepare(fluvo::state::Session& session)
{
    fluvo::model::CROP& crop = session.scenario.ScenarioCrops.CROP(1);
    fluvo::model::test::setCotton(crop); // the test field's cotton
    crop.CalculateDailyCropGrowth();
    const int days = kFinish - kStart + 1;
    session.scenario.ClimateData =
        fluvo::model::Climate::fromValues(kStart, std::vector<float>(static_cast<size_t>(days), 4.2f),
                                          std::vector<float>(static_cast<size_t>(days), 0.0f));
    // Every day gets the same three texts, in the order weir setting, lateral seepage and
    // irrigation salinity. PopulateInputs refuses the rows unless there are exactly `days` of them
    // and each text passes the input rules.
    std::vector<fluvo::cd::CdInputRow> rows(static_cast<size_t>(days), {"0.8", "1.5", "2"});
    session.ScenarioCDData->PopulateInputs(kStart, kFinish, rows);
    // PopulateInputs leaves the available flag alone; without setting it, every day's input reads
    // as "", and SetUpArray would copy empty texts.
    session.ScenarioCDData->setInputsAvailable(true);
}

fluvo::cd::CD_Results filledTable(const fluvo::state::Session& session)
{
    fluvo::cd::CD_Results table;
    // Start and Finish must be set before SetUpArray, which sizes the table from them and copies
    // each day's inputs from the session.
    table.setResults_Start(kStart);
    table.setResults_Finish(kFinish);
    table.SetUpArray(*session.ScenarioCDData, &session.scenario.ScenarioCrops);
    fluvo::model::CdDayResults day;
    day.CD_crop = 1;
    for (int d = kStart; d <= kFinish; ++d) {
        day.CD_day = d;
        // The water table depth cycles with the date from 1.00 to 1.99, so cells differ from day
        // to day; d % 100 = 37 gives 1.37.
        day.CD_wt = 1.0f + static_cast<float>(d % 100) / 100.0f;
        table.AddDayResults(day);
    }
    return table;
}

} // namespace

static void BM_CdInputWindow30Years(benchmark::State& state)
{
    fluvo::bench::application();
    fluvo::state::Session session;
    prepare(session);
    for (auto _ : state) {
        // The window is built and destroyed in each pass, so building it on the run's dates is
        // what is timed.
        fluvo::cd::ui::CdGridWindow window(session, kStart, kFinish);
        benchmark::DoNotOptimize(window.rows());
    }
}
BENCHMARK(BM_CdInputWindow30Years)->Unit(benchmark::kMillisecond);

static void BM_CdResultsFillSaveLoad30Years(benchmark::State& state)
{
    fluvo::state::Session session;
    prepare(session);
    QTemporaryDir dir;
    // Save_CD_Results writes to this name with its suffix changed to "crr", that is thirty.crr,
    // and keeps that path as the table's FileName.
    const QString drr = dir.filePath(QStringLiteral("thirty.drr"));
    for (auto _ : state) {
        fluvo::cd::CD_Results table = filledTable(session);
        if (!table.Save_CD_Results(drr))
            state.SkipWithError("save failed");
        fluvo::cd::CD_Results loaded;
        // The fresh table takes the saved table's ".crr" path, so the load reads the file just
        // written.
        loaded.setFileName(table.FileName());
        if (!loaded.Load_CD_Results())
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_CdResultsFillSaveLoad30Years)->Unit(benchmark::kMillisecond);
