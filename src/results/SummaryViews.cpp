#include "results/SummaryViews.h"

#include "results/ColumnFormats.h"
#include "results/NumberText.h"
#include "results/Results.h"
#include "results/ResultsText.h"

#include <algorithm>

namespace fluvo::results {

QString cropNameOfSlot(const Results& set, int slot)
{
    if (slot >= 1 && slot <= 3)
        return set.InputSummary(2 * slot + 3);
    if (slot == 4)
        return set.InputSummary(20);
    return QStringLiteral("--");
}

std::array<SummaryGridColumn, 4> SummaryGrid(Results& set, int Selection, int slot, std::int32_t StartDate,
                                             std::int32_t Length)
{
    std::array<SummaryGridColumn, 4> out;
    for (int k = 0; k < 4; ++k) {
        out[k].slot = slot;
        out[k].hidden = Selection == 2;
        out[k].cells[0] = set.FileName();
        out[k].cells[1] = resultsText(2485 + k);
    }
    ColumnStatistics temporary;
    const ColumnStatistics* stats = nullptr;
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
        for (std::int32_t r = 1; r <= set.rows(); ++r) {
            if (set.value(r, 1) == static_cast<float>(StartDate)) {
                p = r;
                break;
            }
        }
        if (p > 0 && Length > 0) {
            temporary = set.CalculateSummaryData(p, p + Length - 1, false);
            stats = &temporary;
        }
    }
    if (!stats || stats->empty())
        return out;
    for (int c = 2; c <= 29; ++c) {
        const QString& format = DailyColumnFormats(c).NumberFormat;
        out[0].cells[c] = formatNumber(stats->sngMax[c], format);
        out[1].cells[c] = formatNumber(stats->sngMin[c], format);
        out[2].cells[c] = formatNumber(stats->sngAve[c], format);
        out[3].cells[c] = DailyColumnFormats(c).Summable ? formatNumber(stats->cum(c, stats->days), format)
                                                         : QStringLiteral("--");
    }
    return out;
}

SummaryTableData ShowSummary(const Results& set, int SummaryType, const OperationModes& current,
                             std::int32_t nFiles, std::int32_t nResults)
{
    SummaryTableData t;
    const int m = modeMask(current.irrigationOff, current.drainageOff, current.salinityOff);
    t.plotPeriod = resultsText(3002 + SummaryType);
    t.plotPeriodAll = t.plotPeriod + resultsText(3008);
    t.title = resultsText(2835) + set.FileName();
    // The dates close the parenthesis that the caption's text opens.
    t.caption = resultsText(2830 + SummaryType) + dateText(static_cast<int>(set.ResultsStartDate())) +
                QStringLiteral(" - ") + dateText(static_cast<int>(set.ResultsFinishDate())) +
                QLatin1Char(')');
    t.lngFiles = nFiles;
    t.nResults = nResults;
    t.caption += QStringLiteral(" - (") + set.FileName() + QStringLiteral(")");
    const std::vector<SummaryRow>* rows = &set.YearSummaries();
    std::int32_t count = set.lngYears;
    if (SummaryType == 1) {
        rows = &set.MonthSummaries();
        count = set.lngMonths;
    } else if (SummaryType == 2) {
        rows = &set.SeasonSummaries();
        count = set.lngSeasons;
    }
    count = std::min<std::int32_t>(count, static_cast<std::int32_t>(rows->size()));
    for (std::int32_t i = 0; i < count; ++i) {
        const auto& row = (*rows)[static_cast<size_t>(i)];
        std::array<QString, 16> cells;
        const int first = static_cast<int>(row[1]);
        const int last = static_cast<int>(row[2]);
        if (SummaryType == 1) {
            cells[1] = monthYearText(first);
            cells[2] = monthYearText(last);
        } else {
            cells[1] = dateText(first);
            cells[2] = dateText(last);
        }
        if (SummaryType == 2)
            cells[0] = cropNameOfSlot(set, static_cast<int>(row[0]));
        for (int c = 3; c <= 15; ++c)
            cells[c] = formatNumber(row[c], SummaryColumnFormats(c).NumberFormat);
        t.rows.push_back(cells);
    }
    t.hiddenColumns[0] = SummaryType != 2;
    for (int c = 3; c <= 15; ++c)
        t.hiddenColumns[c] = (SummaryColumnFormats(c).ModeMask & m) != 0;
    return t;
}

SeasonInfoData ShowSeasonInfo(const Results& set, std::int32_t SeasonNumber, const OperationModes& current)
{
    SeasonInfoData d;
    const std::int32_t s = SeasonNumber;
    if (s < 1 || s > set.lngSeasons || s > static_cast<std::int32_t>(set.SeasonSummaries().size()))
        return d;
    d.valid = true;
    const auto& row = set.SeasonSummaries()[static_cast<size_t>(s - 1)];
    const auto& info = set.SeasonInfo()[static_cast<size_t>(s - 1)];
    const int slot = static_cast<int>(row[0]);
    d.fileName = set.FileName();
    d.crop = cropNameOfSlot(set, slot);
    d.plantingDate = dateText(static_cast<int>(row[1]));
    d.harvestDate = dateText(static_cast<int>(row[2]));
    const QString f = QStringLiteral("0.00");
    d.waterTableTab = !current.drainageOff;
    if (d.waterTableTab) {
        d.wtAtPlanting = formatNumber(info[6], f);
        d.wtAtHarvest = formatNumber(info[7], f);
        d.wtShallowest = formatNumber(row[8], f);
        d.wtShallowestDate = dateText(static_cast<int>(info[3]));
        const float root = slot >= 1 && slot <= 3 ? set.RunParameter(7 + slot)
                           : slot == 4            ? set.RunParameter(25)
                                                  : 0.0f;
        d.maxRootDepth = formatNumber(root, f);
    }
    d.salinityTab = !current.salinityOff;
    if (d.salinityTab) {
        d.eceAtPlanting = formatNumber(info[1], f);
        d.eceAtHarvest = formatNumber(info[2], f);
        d.eceHighest = formatNumber(row[9], f);
        d.eceHighestDate = dateText(static_cast<int>(info[4]));
    }
    return d;
}

QString tableCellText(const Results& set, std::int32_t row, int gridColumn, bool cumulative)
{
    if (row < 1 || row > set.rows() || gridColumn < 0 || gridColumn > 28)
        return {};
    if (gridColumn == 0)
        return dateText(static_cast<int>(set.value(row, 1)));
    const int column = gridColumn + 1;
    const auto& format = DailyColumnFormats(column);
    if (cumulative) {
        const auto& all = set.statisticsAll();
        if (!format.Summable || all.days < row)
            return QStringLiteral("--");
        return formatNumber(all.cum(column, row), format.NumberFormat);
    }
    if (gridColumn == 1) {
        const int slot = static_cast<int>(set.value(row, 2));
        return slot == 0 ? QStringLiteral("--") : cropNameOfSlot(set, slot);
    }
    return formatNumber(set.value(row, column), format.NumberFormat);
}

namespace {

float pFractionOfSlot(const Results& set, int slot)
{
    if (slot >= 1 && slot <= 3)
        return set.RunParameter(18 + slot);
    if (slot == 4)
        return set.RunParameter(28);
    return 0.0f;
}

} // namespace

float salinityTolerance(const Results& set, int slot)
{
    if (slot >= 1 && slot <= 3)
        return set.RunParameter(11 + slot);
    if (slot == 4)
        return set.RunParameter(26);
    return set.RunParameter(12);
}

void setSalinityThresholds(float threshold)
{
    for (int c = 13; c <= 15; ++c)
        DailyColumnFormats(c).HighlightThreshold = threshold;
}

float highlightThreshold(const Results& set, int column, std::int32_t row)
{
    const auto& format = DailyColumnFormats(column);
    const float root = set.value(row, 3);
    const int slot = static_cast<int>(set.value(row, 2));
    if (column == 10)
        return root * (set.RunParameter(5) - set.RunParameter(6)) * pFractionOfSlot(set, slot) * 1000.0f;
    if (column == 11)
        return root + format.HighlightThreshold;
    if (column >= 13 && column <= 15) {
        for (std::int32_t r = row; r >= 1; --r) {
            const int s = static_cast<int>(set.value(r, 2));
            if (s != 0)
                return salinityTolerance(set, s);
        }
        return set.RunParameter(12);
    }
    return format.HighlightThreshold;
}

std::vector<std::pair<std::int32_t, std::int32_t>> highlightRuns(const Results& set, int column,
                                                                 std::int32_t first, std::int32_t last)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    const auto& format = DailyColumnFormats(column);
    if (!format.HighlightOn || (format.HighlightDirection != 1 && format.HighlightDirection != -1))
        return runs;
    std::int32_t runStart = 0;
    float ece = column >= 13 && column <= 15 ? highlightThreshold(set, column, std::max(first, 1)) : 0.0f;
    for (std::int32_t r = first; r <= last; ++r) {
        float threshold = 0.0f;
        if (column >= 13 && column <= 15) {
            const int s = static_cast<int>(set.value(r, 2));
            if (s != 0)
                ece = salinityTolerance(set, s);
            threshold = ece;
        } else {
            threshold = highlightThreshold(set, column, r);
        }
        const float v = set.value(r, column);
        bool pass = format.HighlightDirection == 1 ? v > threshold : v < threshold;
        if (column == 2 && format.HighlightDirection == 1)
            pass = v != 0.0f; // crop growth period: every crop day
        if (pass && runStart == 0)
            runStart = r;
        if (!pass && runStart != 0) {
            runs.emplace_back(runStart, r - 1);
            runStart = 0;
        }
    }
    if (runStart != 0)
        runs.emplace_back(runStart, last);
    return runs;
}

} // namespace fluvo::results
