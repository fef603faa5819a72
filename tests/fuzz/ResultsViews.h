#pragma once
// Every view of a loaded result set, as the windows ask for them: statistics, the summary data
// grid, the annual, monthly and seasonal tables, season information, table cells and highlights,
// date, statistics and summary charts, and the set written back as a results file and as CSV.

#include "results/ResultsColl.h"

#include <QBuffer>

#include <cmath>
#include <cstdlib>

namespace fluvo::fuzz {

//! A loaded set holds one day a row from its first date: anything else is a reader's fault.
inline void checkDailyDates(const results::Results& set)
{
    for (std::int32_t row = 1; row <= set.rows(); ++row) {
        const float date = set.value(row, 1);
        if (!std::isfinite(date) || date != set.value(1, 1) + static_cast<float>(row - 1))
            std::abort();
    }
}

inline void exerciseViews(results::ResultsColl& coll, results::Results& set,
                          const results::OperationModes& modes)
{
    using namespace fluvo::results;
    checkDailyDates(set);
    set.CalculateAllSummaryData();
    set.CalculateTableSummaryData();
    const auto [start, finish] = coll.LoadPlotInputScreen();
    const std::int32_t length = finish - start + 1;
    for (int selection = 0; selection < 3; ++selection)
        SummaryGrid(set, selection, 1, start + length / 3, length / 2);
    coll.LoadSummaryData(0, 1);
    coll.LoadSummaryData(1, 1);
    coll.GetPlotRange();
    for (int type = 0; type < 3; ++type) {
        std::int32_t n = 0;
        coll.comparableSets(1, type, n);
        ShowSummary(set, type, modes);
        for (int column = 3; column <= 15; column += 4)
            coll.PlotSummaryData(type, column, 1, 1, 1 << column, 1, type == 0);
    }
    for (std::int32_t s = 0; s <= std::min<std::int32_t>(set.lngSeasons, 4) + 1; ++s)
        ShowSeasonInfo(set, s, modes);
    for (std::int32_t row : {1, set.rows() / 2, set.rows()}) {
        for (int column = 0; column < 29; ++column) {
            tableCellText(set, row, column, false);
            tableCellText(set, row, column, true);
        }
    }
    for (int column : {2, 10, 11, 13, 14, 15}) {
        highlightThreshold(set, column, 1);
        highlightRuns(set, column, 1, std::min<std::int32_t>(set.rows(), Results::kTableLimit));
    }
    for (int kind = 1; kind <= 6; ++kind)
        set.GetColumnStatistic(kind, start, finish, 2 + kind);
    // Date charts of every column, daily and monthly, values and running totals.
    for (int first = 2; first <= 29; first += 3) {
        const std::int32_t columns = (1 << (first - 2)) | (first < 29 ? 1 << (first - 1) : 0);
        for (int daily = 0; daily < 2; ++daily) {
            for (const char* interval : {"Daily", "Monthly"}) {
                std::int32_t series = 2;
                coll.PlotData({daily}, start, finish, series, columns, 1, 0, 0, 0, 0, false,
                              QString::fromLatin1(interval));
            }
        }
    }
    // Statistics charts: each kind against sets, dates and the drain axes.
    for (std::int32_t kind = 2; kind <= 6; ++kind) {
        for (std::int32_t xAxis = 0; xAxis <= 3; ++xAxis) {
            std::int32_t series = 2;
            coll.PlotData({kind}, start, finish, series, (1 << 3) | (1 << 10), 1, 0, xAxis, 1, xAxis);
        }
    }
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    set.writeResultsFile(file);
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    set.writeResultsCSV(csv);
}

} // namespace fluvo::fuzz
