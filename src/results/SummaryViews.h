#pragma once
// The data of the summary views of one result set, as plain texts that the windows only show:
// the four statistics columns of the summary-data window, the annual, monthly and seasonal
// summary table, the season information, and the highlight rule of the results table.

#include "results/ResultsLayout.h"

#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace fluvo::results {

class Results;
struct OperationModes;

//! One column of the summary-data grid: rows 0 (the set's FileName) and 1 ("Max", "Min", "Ave",
//! "Total"), rows 2..29 the statistic of daily column 2..29.
struct SummaryGridColumn
{
    int slot = 0;        //!< the set's slot (the column's data value)
    bool hidden = false; //!< width 0: the statistics of another set's range
    std::array<QString, daily::kCount + 1> cells;
};

//! The summary-data window's grid, title and View menu.
struct SummaryData
{
    std::vector<SummaryGridColumn> columns; //!< grid columns 1, 2, ...
    std::int32_t firstDate = 0;
    std::int32_t lastDate = 0;
    QString title;                //!< "Summary Data (dd/mmm/yyyy - dd/mmm/yyyy)"
    bool viewMenuVisible = false; //!< other sets cover the range
    //! View menu entries (index = slot, caption = FileName) of the sets that cover the range.
    std::vector<std::pair<int, QString>> viewEntries;
};

//! Results.SummaryGrid: the four statistics columns of a set. Selection 0 whole run, 1 the
//! table's range, 2 the days StartDate .. StartDate + Length - 1; slot is the set's slot.
std::array<SummaryGridColumn, 4> SummaryGrid(Results& set, int Selection, int slot,
                                             std::int32_t StartDate = 0, std::int32_t Length = 0);

//! The summary table window of a set (ShowSummary).
struct SummaryTableData
{
    QString caption;       //!< "Annual Summary Data (01/Jan/1990 - 31/Dec/1992) - (name)"
    QString title;         //!< "Results File: name"
    QString plotPeriod;    //!< "Plot Year" ...
    QString plotPeriodAll; //!< ... " (+ Other Result Files)"
    //! Period rows: cells 0..15 (0 the season's crop name, 1 and 2 the dates, 3..15 the values).
    std::vector<std::array<QString, summary::kCount + 1>> rows;
    std::array<bool, summary::kCount + 1>
        hiddenColumns{}; //!< width 0 (column 0 for years and months, mode columns)
    std::int32_t lngFiles = 0;
    std::int32_t nResults = 0;
};
SummaryTableData ShowSummary(const Results& set, SummaryKind SummaryType, const OperationModes& current,
                             std::int32_t nFiles = 0, std::int32_t nResults = 0);

//! The season information window (ShowSeasonInfo) of season s (1..lngSeasons).
struct SeasonInfoData
{
    bool valid = false; //!< false for a season number beyond lngSeasons
    QString fileName, crop, plantingDate, harvestDate;
    bool waterTableTab = true;
    QString wtAtPlanting, wtAtHarvest, wtShallowest, wtShallowestDate, maxRootDepth;
    bool salinityTab = true;
    QString eceAtPlanting, eceAtHarvest, eceHighest, eceHighestDate;
};
SeasonInfoData ShowSeasonInfo(const Results& set, std::int32_t SeasonNumber, const OperationModes& current);

//! Crop name of a crop slot as the set recorded it ("--" for none).
QString cropNameOfSlot(const Results& set, int slot);

//! Text of a results table cell: grid column 0 the date ("dd/mmm/yyyy"), 1 the crop ("--" when
//! fallow, else the slot's crop type name), 2..28 daily column g + 1 in its number format; with
//! cumulative, running totals from the run's first day for summable columns and "--" for the
//! others (the set's whole-run statistics must be computed).
QString tableCellText(const Results& set, std::int32_t row, int gridColumn, bool cumulative = false);

//! The highlight threshold of daily column 10, 11 or 13..15 for row `row`, as the results table
//! tests it: the day's easily available moisture (root depth x (field capacity - wilting point) x
//! p x 1000, p of the day's crop) for the deficit; root depth + the stored threshold for the
//! water table; the salinity tolerance of the day's crop (or of the last earlier crop, slot 1
//! before any) for ECe. Other columns: their stored threshold.
float highlightThreshold(const Results& set, int column, std::int32_t row);
//! The salinity tolerance threshold of crop slot 1..4 as the set recorded it [dS/m]; slot 1's
//! for any other slot.
float salinityTolerance(const Results& set, int slot);
//! Writes a salinity threshold into the shared formats of daily columns 13 to 15 (ECe).
void setSalinityThresholds(float threshold);
//! The runs of consecutive rows first..last whose values pass the column's highlight rule.
std::vector<std::pair<std::int32_t, std::int32_t>> highlightRuns(const Results& set, int column,
                                                                 std::int32_t first, std::int32_t last);

} // namespace fluvo::results
