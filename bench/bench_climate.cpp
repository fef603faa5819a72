// Reading and writing a climate file of 30 years (10 958 days, 1 January 2003 to 31 December
// 2032): opening a scenario and saving an imported series must feel instant.

#include "model/io/ClimateFile.h"
#include "platform/core/DateSerial.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using fluvo::model::Climate;

// These are the 30 years from 2003, eight of them leap years: 30 × 365 + 8 = 10958.
constexpr int kDays = 10958;

Climate thirtyYears()
{
    std::vector<float> et(kDays);
    std::vector<float> rain(kDays);
    for (int i = 0; i < kDays; ++i) {
        // A plain seasonal cycle with a shower every ninth day.
        et[static_cast<size_t>(i)] =
            4.5f + 3.5f * static_cast<float>(std::sin(i * 2.0 * 3.14159265 / 365.25));
        // Every ninth day gets i % 23 of rain. Day 9 gets 9 and day 27 gets 4, while day 0 gets 0
        // although it is a shower day.
        rain[static_cast<size_t>(i)] = i % 9 == 0 ? static_cast<float>(i % 23) : 0.0f;
    }
    return Climate::fromValues(fluvo::platform::serialFromYmd(2003, 1, 1), et, rain, "Benchmark station");
}

void BM_ClimateFileRead30Years(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("thirty.cld");
    // The file is written once, outside the timed loop, so only reads are measured; a failed write
    // skips the benchmark.
    if (!fluvo::model::io::writeClimateFile(path, thirtyYears()).ok) {
        state.SkipWithError("cannot write the climate file");
        return;
    }
    for (auto _ : state) {
        // A fresh Climate in each pass, so every read starts empty.
        Climate climate;
        const auto outcome = fluvo::model::io::readClimateFile(path, climate);
        // The day count catches a read that reports success but stops short of 10958 days.
        if (!outcome.ok || climate.dayCount() != kDays) {
            state.SkipWithError("the climate file did not read");
            return;
        }
        benchmark::DoNotOptimize(climate);
    }
}
BENCHMARK(BM_ClimateFileRead30Years)->Unit(benchmark::kMillisecond);

void BM_ClimateFileWrite30Years(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("thirty.cld");
    // The series is built once, and each pass rewrites the same path with it.
    const Climate climate = thirtyYears();
    for (auto _ : state) {
        if (!fluvo::model::io::writeClimateFile(path, climate).ok) {
            state.SkipWithError("cannot write the climate file");
            return;
        }
    }
}
BENCHMARK(BM_ClimateFileWrite30Years)->Unit(benchmark::kMillisecond);

} // namespace
