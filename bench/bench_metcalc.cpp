// Metcalc's daily run over the shipped 40-year De Bilt record (14 610 days): reading the data
// file, Penman-Monteith for every day and both outputs (".ETO" and ".SUM") written and closed.
// A user opening a long record must see the run end at once.

#include "metcalc/core/DailyRun.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace fluvo::metcalc;

namespace {

const QString kSample = QStringLiteral(METCALC_SAMPLE_DIR);

void BM_MetcalcDailyRun40Years(benchmark::State& state)
{
    StationParameters station;
    FormatDescription format;
    if (!ReadStationFile(kSample + QStringLiteral("/STATION.PAR"), station).ok ||
        !ReadFormatFile(kSample + QStringLiteral("/DEFAULT.FMT"), format).ok) {
        state.SkipWithError("the sample's settings did not read");
        return;
    }
    QTemporaryDir dir;
    const QString eto = dir.filePath(QStringLiteral("DEBILT.ETO"));
    const QString sum = dir.filePath(QStringLiteral("DEBILT.SUM"));
    for (auto _ : state) {
        CumulativeTotals totals;
        DailyRun run(station, format, totals);
        QString error;
        if (!run.open(kSample + QStringLiteral("/DEBILT.DAT"), eto, sum, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        DayRow row;
        while (run.next(row, &error))
            benchmark::DoNotOptimize(row);
        if (!run.close(&error) || !error.isEmpty() || run.daysWritten() != 14610) {
            state.SkipWithError("the run did not write 14 610 days");
            return;
        }
    }
}
BENCHMARK(BM_MetcalcDailyRun40Years)->Unit(benchmark::kMillisecond);

} // namespace
