#pragma once
// The data behind the charts of loaded result sets: a whole two-dimensional table of values
// (row 0 the series labels, one column of row labels or x values), the titles, the two value
// axes with their unit groups, and per series its type, visibility and axis. The chart window
// only hands this to its chart.
//
// Date chart: rows 1..days (or months) from the chart's start, column 1 the date ("dd/mmm/yyyy"
// or "mmm/yyyy"), series in columns 2 onward. Statistics and summary charts: rows 1..sets (or
// periods), column 0 the row label or x value, series in columns 1 onward.

#include "results/ResultsLayout.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace fluvo::results {

class Results;

struct ChartData
{
    //! grid[row][column]; cells that nothing fills stay invalid (empty).
    std::vector<std::vector<QVariant>> grid;
    int firstSeriesColumn = 2; //!< 2 for date charts, 1 for the others
    int seriesCount = 0;
    QString title;
    QString xAxisTitle;
    QString axis1Title;
    QString axis2Title;
    int axis1Group = 0;
    int axis2Group = 0;
    //! Series a .. b - 1 are drawn on the second axis (a = 0: none; b = 0: to the last series).
    int secondAxisFrom = 0;
    int secondAxisTo = 0;
    //! Per series number 1..seriesCount (index 0 unused): chart type (1 bars, 6 lines), shown.
    std::vector<int> seriesType;
    std::vector<bool> seriesShown;
    //! Series menu entries of hidden series (series number, caption).
    std::vector<std::pair<int, QString>> seriesMenu;
    bool hasHiddenSeries = false;
    bool xyScatter = false;      //!< drain axes: XY scatter with markers
    bool lineChart = false;      //!< summary charts: a line chart
    int labelEvery = 0;          //!< date charts: a category label every n rows
    int cmdOKIndex = 0;          //!< the one OK button that the chart window shows
    bool plottingNotice = false; //!< a set began after the chart's start ("Plotting...")

    bool onSecondAxis(int series) const
    {
        return secondAxisFrom != 0 && series >= secondAxisFrom &&
               (secondAxisTo == 0 || series < secondAxisTo);
    }
    int rows() const { return static_cast<int>(grid.size()); }
};

//! Results.GetPlotResults: fills grid column intColPos with daily column nColumn of the set
//! (nDaily plot::Daily or plot::Cumulative; Interval "Daily" or "Monthly"). False, and nothing
//! written, when the set does not overlap Start..Finish.
bool GetPlotResults(Results& set, ChartData& chart, std::int32_t Start, std::int32_t Finish, int nColumn,
                    int nDaily, int intColPos, const QString& Interval);
//! Results.GetPlotSummaryResults: row RowNumb of a statistics chart (ResTypes[k-1] is the kind
//! of the k-th chosen column).
void GetPlotSummaryResults(const Results& set, ChartData& chart, const std::vector<std::int32_t>& ResTypes,
                           int RowNumb, std::int32_t Start, std::int32_t Finish, std::int32_t nCols,
                           std::int32_t XAxisValue);
//! Results.SummaryPlot: the set's series of a summary chart from column lngSeries on.
void SummaryPlot(const Results& set, ChartData& chart, std::int32_t& lngSeries, SummaryKind SummaryType,
                 std::int32_t bitColumns);

} // namespace fluvo::results
