/*
 * Turns one result set's stored daily rows, period summaries and statistics into the plain texts
 * of its summary windows. SummaryGrid picks or computes a statistics block (whole run, table
 * range, or a day range found by its start date) and formats max, min, average and total for each
 * daily column. ShowSummary and ShowSeasonInfo format the period and season rows. tableCellText
 * formats single table cells. The highlight functions compute each row's threshold and the runs of
 * passing rows, reading the shared DailyColumnFormats that setSalinityThresholds writes.
 * Cumulative cells need the set's whole-run statistics computed first.
 */
#include "results/SummaryViews.h"

#include "results/ColumnFormats.h"
#include "results/NumberText.h"
#include "results/Results.h"
#include "results/ResultsText.h"

#include <algorithm>

namespace fluvo::results {

QString cropNameOfSlot(const Results& set, int slot)
{
    // Only slots 1 to 4 name a crop; 0 (fallow) and any other number give "--".
    if (slot >= 1 && slot <= 4)
        return set.InputSummary(entry::cropName(slot));
    return QStringLiteral("--");
}

// Columns 0 to 3 get max, min, average and total in that order. Every column keeps its file name
// and label rows, even when no statistics can be found.
std::array<SummaryGridColumn, 4> SummaryGrid(Results& set, int Selection, int slot, std::int32_t StartDate,
                                             std::int32_t Length)
{
    std::array<SummaryGridColumn, 4> out;
    for (int k = 0; k < 4; ++k) {
        out[k].slot = slot;
        // Range statistics belong to another set's range, so their columns are built but shown at
        // width 0.
        out[k].hidden = Selection == 2;
        out[k].cells[0] = set.FileName();
        out[k].cells[1] = resultsText(2485 + k);
    }
    ColumnStatistics temporary;
    const ColumnStatistics* stats = nullptr;
    // The whole-run and table-range statistics are cached in the set and computed only while
    // empty. This is why the set is taken non-const.
    if (Selection == 0) {
        if (set.statisticsAll().empty())
            set.CalculateAllSummaryData();
        stats = &set.statisticsAll();
    } else if (Selection == 1) {
        if (set.statisticsTable().empty())
            set.CalculateTableSummaryData();
        stats = &set.statisticsTable();
    } else if (Selection == 2) {
        std::int32_t p = 0;
        // A linear search for the first row whose date equals StartDate, compared as float. If no
        // row matches, p stays 0 and no statistics are made.
        for (std::int32_t r = 1; r <= set.rows(); ++r) {
            if (set.value(r, daily::Date) == static_cast<float>(StartDate)) {
                p = r;
                break;
            }
        }
        if (p > 0 && Length > 0) {
            // The rows p to p + Length - 1 inclusive: a start at row 10 with Length 5 covers rows
            // 10 to 14.
            temporary = set.CalculateSummaryData(p, p + Length - 1, false);
            stats = &temporary;
        }
    }
    // With no statistics, or empty ones, the value cells stay empty texts.
    if (!stats || stats->empty())
        return out;
    for (int c = daily::kFirstValue; c <= daily::kCount; ++c) {
        const QString& format = DailyColumnFormats(c).NumberFormat;
        out[0].cells[c] = formatNumber(stats->sngMax[c], format);
        out[1].cells[c] = formatNumber(stats->sngMin[c], format);
        out[2].cells[c] = formatNumber(stats->sngAve[c], format);
        // The total is the running sum over all the statistics' days. Columns that may not be
        // summed show "--".
        out[3].cells[c] = DailyColumnFormats(c).Summable ? formatNumber(stats->cum(c, stats->days), format)
                                                         : QStringLiteral("--");
    }
    return out;
}

// Row texts come from the set's stored period rows. Columns tied to a switched-off mode are hidden
// through the mode mask. nFiles and nResults are only copied through.
SummaryTableData ShowSummary(const Results& set, SummaryKind SummaryType, const OperationModes& current,
                             std::int32_t nFiles, std::int32_t nResults)
{
    SummaryTableData t;
    const int m = modeMask(current.irrigationOff, current.drainageOff, current.salinityOff);
    t.plotPeriod = resultsText(summarytext::plotItem(SummaryType));
    t.plotPeriodAll = t.plotPeriod + resultsText(3008);
    t.title = resultsText(2835) + set.FileName();
    // The dates close the parenthesis that the caption's text opens.
    t.caption = resultsText(summarytext::tableCaption(SummaryType)) +
                dateText(set.ResultsStartDate()) + QStringLiteral(" - ") +
                dateText(set.ResultsFinishDate()) + QLatin1Char(')');
    t.lngFiles = nFiles;
    t.nResults = nResults;
    // The caption thus ends "(start - finish) - (name)".
    t.caption += QStringLiteral(" - (") + set.FileName() + QStringLiteral(")");
    const std::vector<SummaryRow>& rows = set.summaries(SummaryType);
    // Capped at the shorter of the recorded period count and the stored rows, so no row beyond the
    // vector is read.
    const std::int32_t count =
        std::min<std::int32_t>(set.periods(SummaryType), static_cast<std::int32_t>(rows.size()));
    for (std::int32_t i = 0; i < count; ++i) {
        const auto& row = rows[static_cast<size_t>(i)];
        std::array<QString, summary::kCount + 1> cells;
        const int first = serialOfCell(row[summary::FirstDay]);
        const int last = serialOfCell(row[summary::LastDay]);
        // Monthly rows show month and year only; annual and seasonal rows show full dates.
        if (SummaryType == SummaryKind::Monthly) {
            cells[summary::FirstDay] = monthYearText(first);
            cells[summary::LastDay] = monthYearText(last);
        } else {
            cells[summary::FirstDay] = dateText(first);
            cells[summary::LastDay] = dateText(last);
        }
        // Only seasonal rows name a crop; for the other kinds, column Slot stays empty and is
        // hidden below.
        if (SummaryType == SummaryKind::Seasonal)
            cells[summary::Slot] = cropNameOfSlot(set, Results::slotOfCell(row[summary::Slot]));
        for (int c = summary::kFirstValue; c <= summary::kCount; ++c)
            cells[c] = formatNumber(row[c], SummaryColumnFormats(c).NumberFormat);
        t.rows.push_back(cells);
    }
    t.hiddenColumns[summary::Slot] = SummaryType != SummaryKind::Seasonal;
    for (int c = summary::kFirstValue; c <= summary::kCount; ++c)
        t.hiddenColumns[c] = (SummaryColumnFormats(c).ModeMask & m) != 0;
    return t;
}

// SeasonNumber is 1-based. It must be within both lngSeasons and the stored summaries; otherwise
// the default data with valid false comes back. Row and info come from the same index.
SeasonInfoData ShowSeasonInfo(const Results& set, std::int32_t SeasonNumber, const OperationModes& current)
{
    SeasonInfoData d;
    const std::int32_t s = SeasonNumber;
    if (s < 1 || s > set.lngSeasons || s > static_cast<std::int32_t>(set.SeasonSummaries().size()))
        return d;
    d.valid = true;
    const auto& row = set.SeasonSummaries()[static_cast<size_t>(s - 1)];
    const auto& info = set.SeasonInfo()[static_cast<size_t>(s - 1)];
    const int slot = Results::slotOfCell(row[summary::Slot]);
    d.fileName = set.FileName();
    d.crop = cropNameOfSlot(set, slot);
    d.plantingDate = dateText(serialOfCell(row[summary::FirstDay]));
    d.harvestDate = dateText(serialOfCell(row[summary::LastDay]));
    const QString f = QStringLiteral("0.00");
    // The water table and salinity tabs are filled only for modes that are on. Their texts stay
    // empty otherwise.
    d.waterTableTab = !current.drainageOff;
    if (d.waterTableTab) {
        d.wtAtPlanting = formatNumber(info[seasoninfo::WaterTableFirst], f);
        d.wtAtHarvest = formatNumber(info[seasoninfo::WaterTableLast], f);
        d.wtShallowest = formatNumber(row[summary::WaterTableMin], f);
        d.wtShallowestDate = dateText(serialOfCell(info[seasoninfo::WaterTableMinDate]));
        const int root = param::ofSlot(param::MaxRootDepth, slot);
        // A slot without its own parameter (a negative index) shows 0.00 as maximum root depth.
        d.maxRootDepth = formatNumber(root >= 0 ? set.RunParameter(root) : 0.0f, f);
    }
    d.salinityTab = !current.salinityOff;
    if (d.salinityTab) {
        d.eceAtPlanting = formatNumber(info[seasoninfo::EceRootzoneFirst], f);
        d.eceAtHarvest = formatNumber(info[seasoninfo::EceRootzoneLast], f);
        d.eceHighest = formatNumber(row[summary::EceRootzoneMax], f);
        d.eceHighestDate = dateText(serialOfCell(info[seasoninfo::EceRootzoneMaxDate]));
    }
    return d;
}

QString tableCellText(const Results& set, std::int32_t row, int gridColumn, bool cumulative)
{
    // The grid column is mapped to a daily column first. A row outside 1..rows or a column outside
    // Date..kCount gives an empty text.
    const int column = daily::columnOfItem(gridColumn);
    if (row < 1 || row > set.rows() || column < daily::Date || column > daily::kCount)
        return {};
    if (column == daily::Date)
        return dateText(set.dateAt(row));
    const auto& format = DailyColumnFormats(column);
    if (cumulative) {
        const auto& all = set.statisticsAll();
        // Running totals come from the whole-run statistics. A row beyond the days they counted,
        // or a column that may not be summed, shows "--".
        if (!format.Summable || all.days < row)
            return QStringLiteral("--");
        return formatNumber(all.cum(column, row), format.NumberFormat);
    }
    if (column == daily::Crop) {
        const int slot = set.slotAt(row);
        // Slot 0 is a fallow day.
        return slot == 0 ? QStringLiteral("--") : cropNameOfSlot(set, slot);
    }
    return formatNumber(set.value(row, column), format.NumberFormat);
}

namespace {

float pFractionOfSlot(const Results& set, int slot)
{
    // A slot without a p parameter gives 0, which makes the deficit threshold 0.
    const int index = param::ofSlot(param::PFraction, slot);
    return index >= 0 ? set.RunParameter(index) : 0.0f;
}

bool isEce(int column)
{
    // The three ECe stores are consecutive daily columns.
    return column >= daily::ece(0) && column <= daily::ece(2);
}

} // namespace

float salinityTolerance(const Results& set, int slot)
{
    const int index = param::ofSlot(param::ToleranceThreshold, slot);
    // Slots without their own parameter fall back to slot 1's threshold.
    return set.RunParameter(index >= 0 ? index : param::ToleranceThreshold1);
}

void setSalinityThresholds(float threshold)
{
    // The formats are shared, so the value holds for every set that reads these columns
    // afterwards.
    for (int store = 0; store < 3; ++store)
        DailyColumnFormats(daily::ece(store)).HighlightThreshold = threshold;
}

float highlightThreshold(const Results& set, int column, std::int32_t row)
{
    const auto& format = DailyColumnFormats(column);
    const float root = set.value(row, daily::RootDepth);
    const int slot = set.slotAt(row);
    // Example: root 0.5, field capacity 0.30, wilting point 0.10 and p 0.5 give 0.5 × 0.20 × 0.5 ×
    // 1000 = 50.
    if (column == daily::Deficit)
        return root * (set.RunParameter(param::FieldCapacity) - set.RunParameter(param::Pwp)) *
               pFractionOfSlot(set, slot) * 1000.0f;
    if (column == daily::WaterTableDepth)
        return root + format.HighlightThreshold;
    if (isEce(column)) {
        // Walks back from the row to the nearest day with a crop, so fallow days keep the last
        // crop's tolerance.
        for (std::int32_t r = row; r >= 1; --r) {
            const int s = set.slotAt(r);
            if (s != 0)
                return salinityTolerance(set, s);
        }
        return set.RunParameter(param::ToleranceThreshold1);
    }
    return format.HighlightThreshold;
}

std::vector<std::pair<std::int32_t, std::int32_t>> highlightRuns(const Results& set, int column,
                                                                 std::int32_t first, std::int32_t last)
{
    // Runs are inclusive (start, end) row pairs. Rows are 1-based, so runStart 0 means that no run
    // is open.
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    const auto& format = DailyColumnFormats(column);
    if (!format.HighlightOn || (format.HighlightDirection != 1 && format.HighlightDirection != -1))
        return runs;
    std::int32_t runStart = 0;
    // For ECe the tolerance is looked up once for the range's start and then updated only on crop
    // days. This avoids the backward walk that highlightThreshold does for every row.
    float ece = isEce(column) ? highlightThreshold(set, column, std::max(first, 1)) : 0.0f;
    for (std::int32_t r = first; r <= last; ++r) {
        float threshold = 0.0f;
        if (isEce(column)) {
            const int s = set.slotAt(r);
            if (s != 0)
                ece = salinityTolerance(set, s);
            threshold = ece;
        } else {
            threshold = highlightThreshold(set, column, r);
        }
        const float v = set.value(r, column);
        bool pass = format.HighlightDirection == 1 ? v > threshold : v < threshold;
        // For the crop column, upward highlighting marks every day with a crop, whatever the
        // threshold.
        if (column == daily::Crop && format.HighlightDirection == 1)
            pass = v != 0.0f; // crop growth period: every crop day
        if (pass && runStart == 0)
            runStart = r;
        if (!pass && runStart != 0) {
            runs.emplace_back(runStart, r - 1);
            runStart = 0;
        }
    }
    // A run still open at the range's end closes on last. For example, passing rows 3 to 5 and 8
    // in 1..9 give (3,5) and (8,8).
    if (runStart != 0)
        runs.emplace_back(runStart, last);
    return runs;
}

} // namespace fluvo::results
