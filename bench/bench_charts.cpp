// Five loaded result sets of 30 and of 100 years drawn in one date chart of the chart window: the
// daily water table depth of each set as a line, the window filled, laid out and painted offscreen
// (its picture grabbed). The chart's data is made once; each pass fills the window again.

#include "BenchApplication.h"
#include "SyntheticRun.h"

#include "results/ChartData.h"
#include "results/ResultsColl.h"
#include "results/ResultsLayout.h"
#include "session/Session.h"
#include "views/charts/ChartWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

namespace {

using namespace fluvo;
using results::test::ymd;

constexpr int kSets = 5;

void chartFiveSets(benchmark::State& state, int years)
{
    bench::application();
    state::Session session;
    const int start = ymd(1950, 1, 1);
    const int finish = ymd(1950 + years - 1, 12, 31);
    for (int s = 1; s <= kSets; ++s) {
        results::Results& set = session.LoadedResults->makeRoomAndAdd();
        auto in = results::test::syntheticInputs(start, finish);
        in.drainDepth = 1.0f + 0.2f * static_cast<float>(s);
        results::test::runSynthetic(set, in,
                                    [](int date, int) { return results::test::twoCropRotation(date); });
        set.setFileName(QStringLiteral("set%1").arg(s));
        set.setTableStart(1);
        set.setTableFinish(set.rows());
    }
    std::int32_t series = kSets;
    const results::ChartData data = session.LoadedResults->PlotData(
        {0}, start, finish, series, 1 << (results::daily::WaterTableDepth - 2), (1 << kSets) - 1, 0, 0, 1);
    if (data.seriesCount != kSets) {
        state.SkipWithError("the chart does not hold five series");
        return;
    }
    views::ChartWindow window(session.LoadedResults.get());
    window.resize(1000, 700);
    for (auto _ : state) {
        window.setChartData(data);
        window.show();
        QApplication::processEvents();
        const QPixmap picture = window.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
        state.PauseTiming();
        window.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["days"] = static_cast<double>(data.rows() - 1);
}

void BM_ChartFiveSets30Years(benchmark::State& state)
{
    chartFiveSets(state, 30);
}
BENCHMARK(BM_ChartFiveSets30Years)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartFiveSets100Years(benchmark::State& state)
{
    chartFiveSets(state, 100);
}
BENCHMARK(BM_ChartFiveSets100Years)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
