// Metcalc's station and format readers and a daily run over a weather file, with the outputs
// that a run's table is exported to. The input holds the three files, separated by lines "~~".

#include "FuzzSupport.h"

#include "metcalc/core/DailyRun.h"
#include "metcalc/core/Exports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fluvo::metcalc;
    const auto files = fluvo::fuzz::parts(fluvo::fuzz::input(data, size), 3);
    StationParameters station;
    FormatDescription format;
    if (!ReadStationText(files[0], station).ok || !ReadFormatText(files[1], format).ok)
        return 0;
    stationFileText(station);
    formatFileText(format, 0, 1440);
    const RunCheck check = checkSettings(station, format);
    if (!check.stopText.isEmpty())
        return 0;
    const QString dataPath = fluvo::fuzz::scratchFile(QStringLiteral("weather.txt"), files[2]);
    const RunPaths paths = outputPaths(dataPath);
    CumulativeTotals totals;
    DailyRun run(station, format, totals);
    if (!run.open(dataPath, paths.eto, paths.sum, nullptr))
        return 0;
    DayRows rows;
    DayRow row;
    while (rows.size() < 400 && run.next(row)) {
        rows << row.cells;
        run.percentRead();
    }
    run.close();
    textExportBytes(rows);
    if (climateFileProblem(rows).isEmpty())
        climateFileBytes(rows, station.name);
    gridTextBytes(rows);
    return 0;
}
