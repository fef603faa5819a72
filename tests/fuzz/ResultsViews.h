#pragma once
// Every view of a loaded result set, as the windows ask for them: statistics, the summary data
// grid, the annual, monthly and seasonal tables, season information, table cells and highlights,
// date, statistics and summary charts, and the set written back as a results file and as CSV.

#include "results/ResultsColl.h"

#include <QBuffer>

#include <cmath>
#include <cstdint>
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

//! pick chooses the charts drawn (any number; the input's own bytes give it).
inline void exerciseViews(results::ResultsColl& coll, results::Results& set,
                          const results::OperationModes& modes, std::uint32_t pick)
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
    for (SummaryKind type : kSummaryKinds) {
        std::int32_t n = 0;
        coll.comparableSets(1, type, n);
        ShowSummary(set, type, modes);
        const int column = 3 + static_cast<int>(pick % 13);
        coll.PlotSummaryData(type, column, 1, 1, 1 << column, 1, type == SummaryKind::Annual);
    }
    for (std::int32_t s = 0; s <= std::min<std::int32_t>(set.lngSeasons, 4) + 1; ++s)
        ShowSeasonInfo(set, s, modes);
    for (std::int32_t row : {1, set.rows() / 2, set.rows()}) {
        for (int column = 0; column < 29; ++column)
            tableCellText(set, row, column, pick % 2 == 1);
    }
    for (int column : {2, 10, 11, 13, 14, 15}) {
        highlightThreshold(set, column, 1);
        highlightRuns(set, column, 1, std::min<std::int32_t>(set.rows(), Results::kTableLimit));
    }
    for (int kind = 1; kind <= 6; ++kind)
        set.GetColumnStatistic(kind, start, finish, 2 + kind);
    // A date chart and a statistics chart of columns that the input picks (each input draws a
    // few charts, the corpus all of them): daily or monthly, values or running totals.
    const int first = 2 + static_cast<int>(pick % 28);
    const std::int32_t columns = (1 << (first - 2)) | (first < 29 ? 1 << (first - 1) : 0);
    {
        std::int32_t series = 2;
        coll.PlotData({static_cast<std::int32_t>(pick / 28 % 2)}, start, finish, series, columns, 1, 0, 0, 0,
                      0, false, QString::fromLatin1(pick / 56 % 2 ? "Monthly" : "Daily"));
    }
    {
        const std::int32_t kind = 2 + static_cast<std::int32_t>(pick / 112 % 5);
        const std::int32_t xAxis = static_cast<std::int32_t>(pick / 560 % 4);
        const int params = (first < 29 ? 2 : 1) * (kind == 5 ? 3 : 1);
        std::int32_t series = params;
        coll.PlotData({kind, kind}, start, finish, series, columns, 1, 0, xAxis, 1, params);
    }
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    set.writeResultsFile(file);
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    set.writeResultsCSV(csv);
}

} // namespace fluvo::fuzz
