/*
 * Fills the ChartData table for the collection's date charts, statistics charts and summary
 * charts. PlotData sizes the grid and writes the date or month labels. It then calls
 * GetPlotResults once per chosen daily column and per loaded set to fill one series column, and
 * registers each series that call produced. For statistics charts it calls GetPlotSummaryResults
 * once per shown set, one row each. PlotSummaryData sizes a grid from one set's period count and
 * lets SummaryPlot append each chosen set's series, passing the next free column from call to
 * call. TitleBuilder collects axis titles, unit groups and the chart title as columns are added.
 */
#include "results/ChartData.h"

#include "platform/core/DateSerial.h"
#include "results/ColumnFormats.h"
#include "results/NumberText.h"
#include "results/Results.h"
#include "results/ResultsColl.h"
#include "results/ResultsText.h"

#include <algorithm>
#include <bit>

namespace fluvo::results {

namespace {

// Writes outside the grid are dropped rather than growing it, so the grid's initial size bounds
// every series and must be set before filling.
void setCell(ChartData& chart, int row, int column, const QVariant& v)
{
    if (row < 0 || row >= chart.rows())
        return;
    auto& r = chart.grid[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(r.size()))
        return;
    r[static_cast<size_t>(column)] = v;
}

void sizeGrid(ChartData& chart, int rows, int columns)
{
    // Replaces any previous contents; every cell starts as an invalid QVariant, the empty cell of
    // the chart.
    chart.grid.assign(static_cast<size_t>(rows), std::vector<QVariant>(static_cast<size_t>(columns)));
}

int monthIndex(int serial, int y0, int m0)
{
    const auto ymd = platform::ymdFromSerial(serial);
    // A 1-based month count from y0/m0; e.g. y0 2020, m0 11 and a date in February 2021 give 1*12
    // + 2 - 11 + 1 = 4 (Nov 1, Dec 2, Jan 3, Feb 4).
    return (ymd.year - y0) * 12 + ymd.month - m0 + 1;
}

//! Builds the axis titles, axis groups and chart title words column by column.
class TitleBuilder
{
public:
    explicit TitleBuilder(ChartData& chart) : m_chart(chart) {}
    QString words;

    //! The k-th chosen column (k from 1) with its kind word; firstSeries is the number its first
    //! series will take.
    void add(int column, const QString& kindWord, int firstSeries)
    {
        // m_k counts the calls; only the first three columns shape the titles, and later ones
        // change nothing.
        ++m_k;
        const auto& f = DailyColumnFormats(column);
        const QString name = resultsText(daily::kSeriesNameBase + column);
        const QString unit = f.Unit;
        // Removes the trailing unit so another name can go before one shared unit; with a unit
        // "mm", "Rain mm" becomes "Rain, Runoff mm".
        auto cutUnit = [&unit](QString& title) {
            title.chop(std::min<qsizetype>(unit.size(), title.size()));
        };
        if (m_k == 1) {
            m_chart.axis1Title = kindWord + name + unit;
            m_chart.axis1Group = f.AxisGroup;
            words += name;
        } else if (m_k == 2) {
            // A second column in axis 1's unit group shares that axis; any other group opens axis
            // 2, starting at this column's first series.
            if (f.AxisGroup == m_chart.axis1Group) {
                cutUnit(m_chart.axis1Title);
                m_chart.axis1Title += QStringLiteral(", ") + name + unit;
            } else {
                m_chart.axis2Title = kindWord + name + unit;
                m_chart.axis2Group = f.AxisGroup;
                m_chart.secondAxisFrom = firstSeries;
            }
            // The second name is held back because its separator, a comma or text 2686, depends on
            // whether a third column follows.
            m_pending = name;
        } else if (m_k == 3) {
            if (f.AxisGroup == m_chart.axis1Group) {
                cutUnit(m_chart.axis1Title);
                m_chart.axis1Title += QStringLiteral(", ") + name + unit;
                // A third column back on axis 1 after the second went to axis 2 ends the
                // second-axis range just before its own series, as onSecondAxis treats
                // secondAxisTo as exclusive.
                if (m_chart.secondAxisFrom != 0)
                    m_chart.secondAxisTo = firstSeries;
            } else if (m_chart.secondAxisFrom != 0) {
                // Once axis 2 exists, a third column outside axis 1's group joins it.
                cutUnit(m_chart.axis2Title);
                m_chart.axis2Title += QStringLiteral(", ") + name + unit;
            } else {
                m_chart.axis2Title = kindWord + name + unit;
                m_chart.axis2Group = f.AxisGroup;
                m_chart.secondAxisFrom = firstSeries;
            }
            // The leading comma tells title() that the list already carries its separators.
            m_pending = QStringLiteral(", ") + m_pending + resultsText(2686) + name;
        }
    }

    QString title(std::int32_t start, std::int32_t finish) const
    {
        QString t = words;
        // With two columns m_pending has no leading comma and gets text 2686 in front; with three
        // it is used as built.
        if (!m_pending.isEmpty())
            t += m_pending.startsWith(QLatin1Char(',')) ? m_pending : resultsText(2686) + m_pending;
        return t + QStringLiteral(" ") + dateText(start) + QStringLiteral(" - ") + dateText(finish);
    }

private:
    ChartData& m_chart;
    int m_k = 0;
    QString m_pending;
};

} // namespace

bool GetPlotResults(Results& set, ChartData& chart, std::int32_t Start, std::int32_t Finish, int nColumn,
                    int nDaily, int intColPos, const QString& Interval)
{
    // Set rows are treated as consecutive days from row 1: row r holds date first + r - 1, which
    // all the index arithmetic below relies on.
    const std::int32_t last = set.rows();
    if (last < 1)
        return false;
    const std::int32_t first = set.dateAt(1);
    const std::int32_t lastDate = set.dateAt(last);
    std::int32_t fillFrom = Start; // first chart date filled
    std::int32_t fillTo = Finish;  // last chart date filled
    // The set starts outside the chart's range, so it is filled from Start if it overlaps at all;
    // a lastDate of 0 counts as no end date and does not shorten the fill.
    if (first < Start || first > Finish) {
        if ((lastDate != 0 && lastDate < Start) || first > Finish)
            return false;
        if (lastDate != 0 && lastDate < Finish)
            fillTo = lastDate;
    } else {
        // The set starts within the range, so filling begins at its first date, and any later
        // start than Start raises plottingNotice.
        fillFrom = first;
        if (fillFrom != Start)
            chart.plottingNotice = true;
        if (lastDate < Finish && lastDate != 0)
            fillTo = lastDate;
    }
    // A run in progress is filled only as far as its table reaches.
    fillTo = std::min(fillTo, first + last - 1);
    // Dates out of order (a damaged file) leave nothing to fill.
    if (fillTo < fillFrom)
        return false;
    const auto& format = DailyColumnFormats(nColumn);
    const float sign = format.Inverted ? -1.0f : 1.0f;
    setCell(chart, 0, intColPos,
            resultsText(daily::kSeriesNameBase + nColumn) + QStringLiteral(" - ") + set.FileName());
    // Cumulative values come from the all-period statistics, recalculated whenever their day count
    // no longer matches the set's rows.
    if (nDaily == plot::Cumulative && set.statisticsAll().days != last)
        set.CalculateAllSummaryData();
    if (Interval == QLatin1String("Daily")) {
        for (std::int32_t t = fillFrom; t <= fillTo; ++t) {
            // row is the chart row (1 at Start), setRow the set's row for date t; e.g. Start 100,
            // first 95, t 100 give row 1 and setRow 6.
            const std::int32_t row = t - Start + 1;
            const std::int32_t setRow = t - first + 1;
            const float v = nDaily == plot::Cumulative ? set.statisticsAll().cum(nColumn, setRow)
                                                       : set.value(setRow, nColumn);
            // Values of Inverted columns are written negated.
            setCell(chart, row, intColPos, static_cast<double>(sign * v));
        }
        return true;
    }
    const auto s = platform::ymdFromSerial(Start);
    // Month buckets are indexed by monthIndex from Start's month, so bucket m lands in chart row
    // m; since fillFrom is never before Start, bucket 0 stays unused.
    const int months = monthIndex(fillTo, s.year, s.month);
    std::vector<float> sums(static_cast<size_t>(months + 1), 0.0f);
    std::vector<int> counts(static_cast<size_t>(months + 1), 0);
    for (std::int32_t t = fillFrom; t <= fillTo; ++t) {
        const int m = monthIndex(t, s.year, s.month);
        sums[static_cast<size_t>(m)] += set.value(t - first + 1, nColumn);
        ++counts[static_cast<size_t>(m)];
    }
    float running = 0.0f;
    for (int m = 1; m <= months; ++m) {
        // Months with no filled days are skipped, leaving their cells empty rather than 0.
        if (counts[static_cast<size_t>(m)] == 0)
            continue;
        float v = sums[static_cast<size_t>(m)];
        // Cumulative writes the running total of monthly sums, non-summable columns the month's
        // mean, summable ones its total; e.g. 30 days of 2.0 give 2.0 as a mean and 60 as a total,
        // and cumulative adds 60 to the earlier months.
        if (nDaily == plot::Cumulative) {
            running += v;
            v = running;
        } else if (!format.Summable) {
            v /= static_cast<float>(counts[static_cast<size_t>(m)]);
        }
        setCell(chart, m, intColPos, static_cast<double>(sign * v));
    }
    return true;
}

void GetPlotSummaryResults(const Results& set, ChartData& chart, const std::vector<std::int32_t>& ResTypes,
                           int RowNumb, std::int32_t Start, std::int32_t Finish, std::int32_t nCols,
                           std::int32_t XAxisValue)
{
    // Column 0 gets the row label: the file name on a runs axis, or on a drain axis the run
    // parameter offset from param::DrainDepth as XAxisValue is from plot::DrainDepth; other axes
    // leave it empty.
    if (XAxisValue == plot::Runs)
        setCell(chart, RowNumb, 0, set.FileName());
    else if (plot::drainAxis(XAxisValue))
        setCell(chart, RowNumb, 0,
                static_cast<double>(set.RunParameter(param::DrainDepth + XAxisValue - plot::DrainDepth)));
    int column = 1;
    size_t i = 0;
    // ResTypes is indexed by a chosen column's position among the chosen ones, not by its number,
    // and plot::Daily stands in when it runs short.
    for (int c = daily::kFirstValue; c <= daily::kCount; ++c) {
        if (!(nCols & plot::columnBit(c)))
            continue;
        const int kind = i < ResTypes.size() ? ResTypes[i] : plot::Daily;
        ++i;
        // MaxMinAve spreads one chosen column over three chart columns, so chart columns can
        // outnumber chosen columns.
        if (kind == plot::MaxMinAve) {
            for (int k : {plot::Maximum, plot::Minimum, plot::Average})
                setCell(chart, RowNumb, column++,
                        static_cast<double>(set.GetColumnStatistic(k, Start, Finish, c)));
        } else {
            setCell(chart, RowNumb, column++,
                    static_cast<double>(set.GetColumnStatistic(kind, Start, Finish, c)));
        }
    }
}

void SummaryPlot(const Results& set, ChartData& chart, std::int32_t& lngSeries, SummaryKind SummaryType,
                 std::int32_t bitColumns)
{
    const std::vector<SummaryRow>* rows = &set.summaries(SummaryType);
    // Only periods present both in the period count and in the stored rows are plotted.
    const std::int32_t count =
        std::min<std::int32_t>(set.periods(SummaryType), static_cast<std::int32_t>(rows->size()));
    // lngSeries 0 marks the first set: it writes the row labels into column 0 once and starts
    // series at column 1, and later sets reuse those labels.
    if (lngSeries == 0) {
        for (std::int32_t i = 1; i <= count; ++i) {
            const auto& row = (*rows)[static_cast<size_t>(i - 1)];
            QString label;
            // Annual rows are labelled by first and last year, monthly rows by month and year, any
            // other kind by text 2994 and the row's slot.
            if (SummaryType == SummaryKind::Annual)
                label = yearText(serialOfCell(row[summary::FirstDay])) + QStringLiteral(" - ") +
                        yearText(serialOfCell(row[summary::LastDay]));
            else if (SummaryType == SummaryKind::Monthly)
                label = monthYearText(serialOfCell(row[summary::FirstDay]));
            else
                label = resultsText(2994) + QString::number(Results::slotOfCell(row[summary::Slot]));
            setCell(chart, i, 0, label);
        }
        lngSeries = 1;
    }
    for (int j = summary::kFirstValue; j <= summary::kCount; ++j) {
        if (!(bitColumns & (1 << j)))
            continue;
        // A summable column gives one series per set, headed by the file name.
        if (SummaryColumnFormats(j).Summable) {
            setCell(chart, 0, lngSeries, set.FileName());
            for (std::int32_t i = 1; i <= count; ++i)
                setCell(chart, i, lngSeries, static_cast<double>((*rows)[static_cast<size_t>(i - 1)][j]));
            ++lngSeries;
        } else {
            // A pair: the maximum in column j, the minimum in the next.
            const bool hasNext = j + 1 <= summary::kCount;
            // Both halves of the pair take the sign from column j + 1's Inverted flag; with no
            // next column the second series is written as 0.
            const float sign = hasNext && SummaryColumnFormats(j + 1).Inverted ? -1.0f : 1.0f;
            setCell(chart, 0, lngSeries, set.FileName() + resultsText(2990));
            setCell(chart, 0, lngSeries + 1, set.FileName() + resultsText(2991));
            for (std::int32_t i = 1; i <= count; ++i) {
                const auto& row = (*rows)[static_cast<size_t>(i - 1)];
                setCell(chart, i, lngSeries, static_cast<double>(sign * row[j]));
                setCell(chart, i, lngSeries + 1, static_cast<double>(sign * (hasNext ? row[j + 1] : 0.0f)));
            }
            // lngSeries ends one past the last column written; e.g. starting at 1, one summable
            // column and one pair leave it at 4.
            lngSeries += 2;
        }
    }
}

// ---- the collection's chart members ----

ChartData ResultsColl::PlotData(const std::vector<std::int32_t>& rType, std::int32_t Start,
                                std::int32_t Finish, std::int32_t& SeriesNumber, std::int32_t nColumns,
                                int nResultsShow, int nResultsHide, std::int32_t XAxisValue, int cmdOKIndex,
                                int Params, bool bUseResultsObj, const QString& Interval, Results* currentRun)
{
    ChartData chart;
    chart.cmdOKIndex = cmdOKIndex;
    // The first kind decides between date charts (Daily or Cumulative) and statistics charts.
    const int r1 = rType.empty() ? 0 : rType[0];
    const int count = Count();
    TitleBuilder titles(chart);
    // Index 0 is a placeholder so that series numbers index these vectors directly.
    chart.seriesType.assign(1, 0);
    chart.seriesShown.assign(1, false);
    auto addSeries = [&chart](int type, bool shown) {
        ++chart.seriesCount;
        chart.seriesType.push_back(type);
        chart.seriesShown.push_back(shown);
    };

    if (r1 == plot::Daily || r1 == plot::Cumulative) {
        chart.firstSeriesColumn = 2;
        chart.xAxisTitle = resultsText(daily::kHeadingBase + daily::Date);
        const bool daily = Interval == QLatin1String("Daily");
        // A chart never holds more days than the loaded sets (and the run) span together.
        std::int32_t span = 0;
        // E.g. lAdjust 100 and latestFinish 464 give a span of 365, so Start 100 with Finish 1000
        // is cut to 464; the 64-bit sum keeps Start + span from overflowing.
        if (const PlotRange range = GetPlotRange(); range.latestFinish != 0 || range.lAdjust != 0)
            span = range.latestFinish - range.lAdjust + 1;
        if (currentRun)
            span = std::max(span, currentRun->rows());
        Finish = static_cast<std::int32_t>(std::min<std::int64_t>(Finish, std::int64_t{Start} + span - 1));
        int rows = std::max(Finish - Start + 1, 0);
        // The caller's bound sizes the grid; it is widened when the chosen sets and columns could
        // give more series, so that no series is ever written outside the table.
        const int possible = (count + 1) * std::popcount(static_cast<std::uint32_t>(nColumns));
        // E.g. 3 sets and 2 chosen columns give (3 + 1) * 2 = 8 possible series; series n goes in
        // column n + 1, so +2 keeps the last one inside the grid.
        const int width = std::max(SeriesNumber, possible) + 2;
        if (daily) {
            sizeGrid(chart, rows + 1, width);
            for (int r = 1; r <= rows; ++r)
                setCell(chart, r, 1, dateText(Start + r - 1));
            titles.words = resultsText(plot::kindWord(r1));
        } else {
            const auto s = platform::ymdFromSerial(Start);
            const auto f = platform::ymdFromSerial(Finish);
            // Calendar months inclusive; e.g. Nov 2020 to Feb 2021 give (2 - 11 + 1) + 12 * 1 = 4.
            rows = std::max((f.month - s.month + 1) + 12 * (f.year - s.year), 0);
            sizeGrid(chart, rows + 1, width);
            for (int r = 1; r <= rows; ++r)
                setCell(chart, r, 1, monthYearText(platform::serialFromYmd(s.year, s.month + r - 1, 1)));
        }
        const QString kindWord =
            resultsText((!daily && r1 == plot::Daily) ? plot::kMonthlyWord : plot::kindWord(r1));
        for (int c = daily::kFirstValue; c <= daily::kCount; ++c) {
            if (!(nColumns & plot::columnBit(c)))
                continue;
            const int type = DailyColumnFormats(c).SeriesType;
            titles.add(c, kindWord, chart.seriesCount + 1);
            for (int s = 1; s <= count; ++s) {
                // Set s is chosen by bit s - 1; if both masks hold it, the shown mask wins.
                const int bit = 1 << (s - 1);
                if (!hasSlot(s))
                    continue;
                Results& set = results(s);
                if (nResultsShow & bit) {
                    // The series goes in the column after the last series, and addSeries counts it
                    // only if GetPlotResults wrote it, so a set that does not overlap leaves no
                    // gap.
                    if (GetPlotResults(set, chart, Start, Finish, c, r1, chart.seriesCount + 2, Interval))
                        addSeries(type, true);
                } else if (nResultsHide & bit) {
                    if (GetPlotResults(set, chart, Start, Finish, c, r1, chart.seriesCount + 2, Interval)) {
                        addSeries(type, false);
                        // Hidden series are still filled, but marked not shown and listed in the
                        // series menu by number and caption.
                        chart.seriesMenu.emplace_back(chart.seriesCount,
                                                      resultsText(daily::kSeriesNameBase + c) +
                                                          QStringLiteral(" - ") + set.FileName());
                        chart.hasHiddenSeries = true;
                    }
                }
            }
            // The current run is plotted daily into column 2 only when no loaded set gave a series
            // for any column so far.
            if (bUseResultsObj && chart.seriesCount == 0 && currentRun) {
                if (GetPlotResults(*currentRun, chart, Start, Finish, c, r1, 2, QStringLiteral("Daily")))
                    addSeries(type, true);
            }
        }
        chart.title = titles.title(Start, Finish);
        // Trims every row to the columns actually used: labels, dates and seriesCount series.
        for (auto& row : chart.grid)
            row.resize(static_cast<size_t>(chart.seriesCount + 2));
        // E.g. 365 rows give a label every 92nd row; it is never below 1.
        chart.labelEvery = rows / 4 + 1;
    } else {
        chart.firstSeriesColumn = 1;
        chart.xAxisTitle = resultsText(plot::xAxisTitle(XAxisValue));
        // One row per set after the header row, with Params value columns after the label column.
        const int sets = Params > 0 ? SeriesNumber / Params : 0;
        sizeGrid(chart, sets + 1, Params + 1);
        int row = 0;
        for (int s = 1; s <= count; ++s) {
            // row advances only for shown, loaded sets, so the filled rows stay contiguous.
            if ((nResultsShow & (1 << (s - 1))) && hasSlot(s))
                GetPlotSummaryResults(results(s), chart, rType, ++row, Start, Finish, nColumns, XAxisValue);
        }
        // Headers follow the same column order and MaxMinAve expansion as GetPlotSummaryResults,
        // so header k matches value column k.
        size_t k = 0;
        for (int c = daily::kFirstValue; c <= daily::kCount; ++c) {
            if (!(nColumns & plot::columnBit(c)))
                continue;
            const int kind = k < rType.size() ? rType[k] : plot::Daily;
            ++k;
            titles.add(c, resultsText(plot::kindWord(kind)), chart.seriesCount + 1);
            const QString name = resultsText(daily::kSeriesNameBase + c);
            if (kind == plot::MaxMinAve) {
                for (int t : {plot::Maximum, plot::Minimum, plot::Average}) {
                    addSeries(kSeriesBar, true);
                    setCell(chart, 0, chart.seriesCount, resultsText(plot::kindWord(t)) + name);
                }
            } else {
                addSeries(kSeriesBar, true);
                setCell(chart, 0, chart.seriesCount, resultsText(plot::kindWord(kind)) + name);
            }
        }
        chart.title = titles.title(Start, Finish);
        // A drain axis gives an XY scatter, whose corner cell carries the first axis title.
        chart.xyScatter = plot::drainAxis(XAxisValue);
        if (chart.xyScatter)
            setCell(chart, 0, 0, chart.axis1Title);
    }
    // SeriesNumber is in and out: the caller's width bound on entry, the series actually produced
    // on return.
    SeriesNumber = chart.seriesCount;
    emit StartProgressBar(resultsText(2641), false);
    emit StopProgressBar();
    return chart;
}

ChartData ResultsColl::PlotSummaryData(SummaryKind SummaryType, std::int32_t ResultCol, int intSeries,
                                       std::int32_t bitResults, std::int32_t bitColumns,
                                       std::int32_t FileNumber, bool AnnTable)
{
    Q_UNUSED(AnnTable);
    ChartData chart;
    chart.firstSeriesColumn = 1;
    chart.lineChart = true;
    chart.cmdOKIndex = 2;
    m_summaryChartOpen = true;
    int periods = 0;
    // The row count comes from FileNumber's set alone, and setCell drops any periods beyond it; a
    // missing FileNumber leaves only the header row.
    if (hasSlot(FileNumber))
        periods = results(FileNumber).periods(SummaryType);
    sizeGrid(chart, periods + 1, intSeries + 1);
    // next starts at 0 so the first plotted set writes the row labels; it ends one past the last
    // series column, hence seriesCount = next - 1.
    std::int32_t next = 0;
    for (int s = 1; s <= Count(); ++s)
        if ((bitResults & (1 << (s - 1))) && hasSlot(s))
            SummaryPlot(results(s), chart, next, SummaryType, bitColumns);
    chart.seriesCount = std::max(0, static_cast<int>(next) - 1);
    chart.seriesType.assign(static_cast<size_t>(chart.seriesCount + 1), kSeriesLine);
    chart.seriesShown.assign(static_cast<size_t>(chart.seriesCount + 1), true);
    QString unit;
    // The axis unit is taken from the lowest-numbered chosen summary column.
    for (int j = summary::kFirstValue; j <= summary::kCount; ++j) {
        if (bitColumns & (1 << j)) {
            unit = SummaryColumnFormats(j).Unit;
            break;
        }
    }
    if (ResultCol > 14) {
        chart.title = resultsText(summarytext::chartTitle(SummaryType)) +
                      QStringLiteral(" Relative Transpiration (Moisture and Salinity)");
        chart.axis1Title = QStringLiteral("Relative Transpiration (Moisture & Salinity) ") + unit;
    } else {
        chart.title =
            resultsText(summarytext::chartTitle(SummaryType)) + resultsText(summarytext::quantity(ResultCol));
        chart.axis1Title = resultsText(summarytext::quantity(ResultCol)) + unit;
    }
    chart.xAxisTitle = resultsText(summarytext::chartAxis(SummaryType));
    emit StopProgressBar();
    return chart;
}

} // namespace fluvo::results
