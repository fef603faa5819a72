#include "results/Results.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/DateSerial.h"
#include "platform/core/Rounding.h"
#include "results/ColumnFormats.h"
#include "results/NumberText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fluvo::results {

Results::Results(QObject* parent) : QObject(parent) {}

Results::~Results() = default;

void Results::setTableStart(double v)
{
    m_tableStart = platform::roundedIn<std::int32_t>(v).value_or(m_tableStart);
}

void Results::setTableFinish(double v)
{
    m_tableFinish = platform::roundedIn<std::int32_t>(v).value_or(m_tableFinish);
}

QString Results::tablesProblem(std::optional<std::int32_t> firstDate) const
{
    using platform::kMaxSerial;
    using platform::kMinSerial;
    const std::int32_t n = rows();
    if (n < 1 || m_daily.size() % kDailyColumnsPerRow != 0)
        return QStringLiteral("The file holds no days.");
    const auto first = platform::wholeIn<std::int32_t>(value(1, 1), kMinSerial, kMaxSerial - (n - 1));
    if (!first || (firstDate && *first != *firstDate))
        return QStringLiteral("Day 1 is not dated as the file's first day.");
    for (std::int32_t r = 1; r <= n; ++r) {
        // Serials stay below 2^24, so every date is exact in single precision.
        if (value(r, 1) != static_cast<float>(*first + r - 1))
            return QStringLiteral("Day %1 is not the day after day %2.").arg(r).arg(r - 1);
        for (int c = 2; c <= static_cast<int>(kDailyColumnsPerRow); ++c)
            if (!std::isfinite(value(r, c)))
                return QStringLiteral("Day %1 holds a value that is not a number.").arg(r);
        if (!platform::finiteIn(value(r, 2), 0.0, kMaxSlot))
            return QStringLiteral("Day %1 does not name a crop slot.").arg(r);
    }
    auto periodProblem = [](const std::vector<SummaryRow>& rows, bool seasons) {
        for (const SummaryRow& row : rows) {
            for (float v : row)
                if (!std::isfinite(v))
                    return true;
            if (!platform::wholeIn(row[1], kMinSerial, kMaxSerial) ||
                !platform::wholeIn(row[2], kMinSerial, kMaxSerial))
                return true;
            if (seasons && !platform::finiteIn(row[0], 0.0, kMaxSlot))
                return true;
        }
        return false;
    };
    if (periodProblem(m_years, false) || periodProblem(m_months, false) || periodProblem(m_seasons, true))
        return QStringLiteral("A summary row holds a value that is not a number, or a date out of range.");
    for (const SeasonInfoRow& info : m_seasonInfo) {
        for (float v : info)
            if (!std::isfinite(v))
                return QStringLiteral("A season's details hold a value that is not a number.");
        if (!platform::wholeIn(info[3], kMinSerial, kMaxSerial) ||
            !platform::wholeIn(info[4], kMinSerial, kMaxSerial))
            return QStringLiteral("A season's details hold a date out of range.");
    }
    return {};
}

bool Results::entryBool(int entry) const
{
    return toBoolean(m_inputSummary.at(entry)).value_or(false);
}

QString Results::onString(int entry) const
{
    return m_inputSummary.at(entry) == QLatin1String("True") ? QStringLiteral("False")
                                                             : QStringLiteral("True");
}

std::int32_t Results::ResultsLength() const
{
    const auto start = parseDateOrSerial(m_inputSummary[11]);
    const auto finish = parseDateOrSerial(m_inputSummary[12]);
    if (!start || !finish)
        return 0;
    return *finish - *start + 1;
}

void Results::setTableRangeAll()
{
    m_tableStart = 1;
    if (rows() > kTableLimit) {
        m_tableFinish = kTableLimit;
        m_tableLimited = true;
    } else {
        m_tableFinish = rows();
        m_tableLimited = false;
    }
}

void Results::resizeDaily(std::int32_t days)
{
    m_daily.assign(static_cast<size_t>(std::max(days, 0)) * kDailyColumnsPerRow, 0.0f);
}

std::int32_t Results::monthsOfRun(int start, int finish)
{
    const auto a = platform::ymdFromSerial(start);
    const auto b = platform::ymdFromSerial(finish);
    return (b.year - a.year) * 12 + (b.month - a.month) + 1;
}

void Results::LoadInputSummary(const QString& ResultsName, const RunInputs& in)
{
    m_inputSummary = {};
    m_inputSummary[1] = ResultsName;
    m_inputSummary[2] = in.soilName.trimmed();
    m_inputSummary[3] = in.drainageName.trimmed();
    m_inputSummary[4] = in.climateFileName.trimmed();
    for (int slot = 1; slot <= 3; ++slot) {
        if (slot <= static_cast<int>(in.crops.size())) {
            m_inputSummary[3 + 2 * slot] = in.crops[slot - 1].name.trimmed();
            m_inputSummary[4 + 2 * slot] = in.crops[slot - 1].planName.trimmed();
        }
    }
    const auto& rs = in.runSettings;
    m_inputSummary[11] = QString::number(rs.RunStartDate);
    m_inputSummary[12] = QString::number(rs.RunFinishDate);
    m_inputSummary[13] = headerCheckText(m_inputSummary[11], m_inputSummary[12]);
    m_inputSummary[14] = boolText(in.modes.irrigationOff);
    m_inputSummary[15] = boolText(in.modes.drainageOff);
    m_inputSummary[16] = boolText(in.modes.salinityOff);
    m_inputSummary[17] =
        rs.InitialAtFieldCapacity ? QStringLiteral("0") : singleText(rs.InitialRootzoneDeficit);
    m_inputSummary[18] =
        rs.WaterTableAtDrainDepth ? singleText(in.drainDepth) : singleText(rs.InitialWaterTableDepth);
    m_inputSummary[19] = QString::number(rs.SummaryDayOfYear);
    if (in.cdVersion && in.crops.size() >= 4) {
        m_inputSummary[20] = in.crops[3].name.trimmed();
        m_inputSummary[21] = in.crops[3].planName.trimmed();
    }
    // The set keeps the settings it was run with, so that saving it later writes its own.
    m_runSettings = rs;
}

void Results::CreateResultsArray(std::int32_t nMonths, const RunInputs& in)
{
    m_lastPercent = 0;
    m_displayOn = in.intDisplayOn;
    m_runParameters = {};
    if (!in.modes.drainageOff) {
        // The drain depth entry holds the drain depth, and 0 where no drains are installed: it is
        // the x value of drain-depth charts, never a water-table depth.
        m_runParameters[0] = in.drainsInstalled ? in.drainDepth : 0.0f;
        m_runParameters[1] = in.drainSpacing;
        m_runParameters[2] = in.drainSize;
        m_runParameters[3] = in.depthToImpermeable;
        m_runParameters[18] = in.drainsInstalled ? -1.0f : 0.0f;
    }
    m_runParameters[4] = in.saturation;
    m_runParameters[5] = in.fieldCapacity;
    m_runParameters[6] = in.pwp;
    m_runParameters[7] = in.soilProfile;
    m_runParameters[11] = 0.0f;
    const int count = static_cast<int>(in.crops.size());
    for (int slot = 1; slot <= std::min(count, 3); ++slot) {
        const auto& c = in.crops[slot - 1];
        m_runParameters[7 + slot] = c.MaxRootDepth;
        m_runParameters[11 + slot] = c.ToleranceThreshold;
        m_runParameters[14 + slot] = c.ToleranceSlope;
        m_runParameters[18 + slot] = c.PFraction;
        m_runParameters[21 + slot] = c.Ky;
    }
    if (count >= 4) {
        const auto& c = in.crops[3];
        m_runParameters[25] = c.MaxRootDepth;
        m_runParameters[26] = c.ToleranceThreshold;
        m_runParameters[27] = c.ToleranceSlope;
        m_runParameters[28] = c.PFraction;
        m_runParameters[29] = c.Ky;
    }
    lngMonths = nMonths;
    resizeDaily(ResultsLength());
    lngYears = 0;
    m_years.clear();
    m_months.assign(static_cast<size_t>(std::max(nMonths, 0)), SummaryRow{});
    lngSeasons = 0;
    m_seasons.clear();
    m_seasonInfo.clear();
    if (count >= 1) {
        for (int c = 13; c <= 15; ++c)
            DailyColumnFormats(c).HighlightThreshold = in.crops[0].ToleranceThreshold;
    }
}

// ---- daily accumulation ----

void Results::buildColumnRules()
{
    // Columns 3..15 walked with a cursor on the seven inputs: a summable column takes the next
    // input as a total, any other the next input as a maximum/minimum pair (and the walk skips
    // the minimum column); summable columns met after the inputs are the relative yields.
    m_rules = {};
    int input = 0;
    int yield = 2;
    for (int g = 3; g <= 15; ++g) {
        const bool summable = SummaryColumnFormats(g).Summable;
        if (summable && input < 7) {
            m_rules[g] = {ColumnRule::kTotal, input++};
        } else if (!summable && input < 7) {
            m_rules[g] = {ColumnRule::kPair, input++};
            ++g;
        } else if (summable && yield <= 4) {
            m_rules[g] = {ColumnRule::kYield, yield++};
        }
    }
}

void Results::openRow(SummaryRow& row, Period period, const SummaryInputs& in)
{
    const auto& sums = m_tmaxSums[period];
    for (int g = 3; g <= 15; ++g) {
        const auto& rule = m_rules[g];
        switch (rule.kind) {
        case ColumnRule::kTotal:
            row[g] = in.values[rule.input];
            break;
        case ColumnRule::kPair:
            row[g] = in.values[rule.input];
            row[g + 1] = in.values[rule.input];
            break;
        case ColumnRule::kYield:
            row[g] = sums[1] == 0.0f ? 100.0f : 100.0f * sums[rule.input] / sums[1];
            break;
        case ColumnRule::kNone:
            break;
        }
    }
}

void Results::accumulateRow(SummaryRow& row, Period period, const SummaryInputs& in,
                            const model::DayResults& day)
{
    const auto& sums = m_tmaxSums[period];
    const bool season = period == kSeason;
    for (int g = 3; g <= 15; ++g) {
        const auto& rule = m_rules[g];
        const float v =
            rule.kind == ColumnRule::kTotal || rule.kind == ColumnRule::kPair ? in.values[rule.input] : 0.0f;
        switch (rule.kind) {
        case ColumnRule::kTotal:
            row[g] += v;
            break;
        case ColumnRule::kPair:
            if (v > row[g]) {
                row[g] = v;
                if (season && g == 9)
                    m_seasonRowInfo[4] = static_cast<float>(day.NewDate);
                if (season && g == 11)
                    m_seasonRowInfo[5] = static_cast<float>(day.NewDate);
            } else if (v < row[g + 1]) {
                row[g + 1] = v;
                if (season && g + 1 == 8)
                    m_seasonRowInfo[3] = static_cast<float>(day.NewDate);
            }
            break;
        case ColumnRule::kYield:
            row[g] = sums[1] == 0.0f ? 100.0f : 100.0f * sums[rule.input] / sums[1];
            break;
        case ColumnRule::kNone:
            break;
        }
    }
}

void Results::closeSeason(std::int32_t lastDay, float ecsRootzone, float waterTable, float ecDrain)
{
    m_seasonRow[2] = static_cast<float>(lastDay);
    m_seasonRowInfo[2] = ecsRootzone;
    m_seasonRowInfo[7] = waterTable;
    m_seasonRowInfo[9] = ecDrain;
    ++m_seasonCount;
    ++lngSeasons;
    m_seasons.push_back(m_seasonRow);
    m_seasonInfo.push_back(m_seasonRowInfo);
    m_seasonStored = true;
    m_seasonOpen = false;
}

void Results::AddResults(const model::DayResults& day)
{
    // 1. The daily row.
    ++m_intDay;
    if (m_intDay > rows())
        throw std::out_of_range("AddResults: a day beyond the run's daily table");
    const std::int32_t d = m_intDay;
    {
        float* r = &cell(d, 1);
        r[0] = static_cast<float>(day.NewDate);
        r[1] = static_cast<float>(day.CROP);
        r[2] = day.RootDepth;
        r[3] = day.CropCover;
        r[4] = day.Rainfall;
        r[5] = day.Interception;
        r[6] = day.SurfaceRunOff;
        r[7] = day.ActualET;
        r[8] = day.Irrigation;
        r[9] = day.Deficit;
        r[10] = day.WaterTableDepth;
        r[11] = day.DrainFlow;
        for (int k = 0; k < 3; ++k) {
            r[12 + k] = day.ECs[k];
            r[15 + k] = day.theta[k];
        }
        for (int k = 0; k < 5; ++k) {
            r[18 + k] = day.EC[k];
            r[24 + k] = day.stor[k];
        }
        r[23] = day.ECd;
    }
    // 2. The drain-depth run parameter keeps the drain depth (it is never overwritten by the
    //    water-table depth).

    if (d == 1) {
        const int S = static_cast<int>(val(m_inputSummary[19]));
        const auto open = platform::ymdFromSerial(S + 2);
        m_summaryOpenMonth = open.month;
        m_summaryOpenDay = open.day;
        m_finishDate =
            parseDateOrSerial(m_inputSummary[12]).value_or(static_cast<int>(val(m_inputSummary[12])));
    }
    buildColumnRules();

    const SummaryInputs in{{day.Rainfall, day.Irrigation, day.SurfaceRunOff, day.DrainFlow,
                            day.WaterTableDepth, day.ECs[1], day.ECd}};
    const float p1 = day.Tmax;
    const float p2 = day.Tmax * day.mcStress;
    const float p3 = day.Tmax * day.SalPercent;
    const float p4 = day.Tmax * day.mcStress * day.SalPercent;
    const bool crop = day.CROP != 0;
    const auto today = platform::ymdFromSerial(day.NewDate);
    const auto tomorrow = platform::ymdFromSerial(day.NewDate + 1);
    const auto yesterday = platform::ymdFromSerial(day.NewDate - 1);
    const bool lastDay = day.NewDate == m_finishDate;

    auto setSums = [&](Period p, bool withCrop) {
        m_tmaxSums[p][1] = withCrop ? p1 : 0.0f;
        m_tmaxSums[p][2] = withCrop ? p2 : 0.0f;
        m_tmaxSums[p][3] = withCrop ? p3 : 0.0f;
        m_tmaxSums[p][4] = withCrop ? p4 : 0.0f;
    };
    auto addSums = [&](Period p) {
        m_tmaxSums[p][1] += p1;
        m_tmaxSums[p][2] += p2;
        m_tmaxSums[p][3] += p3;
        m_tmaxSums[p][4] += p4;
    };

    // 3. Year. A summary year opens on the day after the summary day and closes on the day
    //    before the next one opens, so that every day (29 February included) lies in one year.
    const bool yearOpens = d == 1 || (today.month == m_summaryOpenMonth && today.day == m_summaryOpenDay);
    if (yearOpens) {
        m_yearRow = {};
        m_yearRow[1] = static_cast<float>(day.NewDate);
        setSums(kYear, crop);
        m_yearRow[2] = 0.0f;
        openRow(m_yearRow, kYear, in);
    } else {
        if (crop)
            addSums(kYear);
        accumulateRow(m_yearRow, kYear, in, day);
    }
    if (lastDay || (tomorrow.month == m_summaryOpenMonth && tomorrow.day == m_summaryOpenDay)) {
        m_yearRow[2] = static_cast<float>(day.NewDate);
        ++m_yearCount;
        ++lngYears;
        m_years.push_back(m_yearRow);
    }

    // 4. Month.
    if (d == 1 || yesterday.month != today.month) {
        m_monthRow = {};
        m_monthRow[1] = static_cast<float>(day.NewDate);
        setSums(kMonth, crop);
        m_monthRow[2] = 0.0f;
        openRow(m_monthRow, kMonth, in);
    } else {
        if (crop)
            addSums(kMonth);
        accumulateRow(m_monthRow, kMonth, in, day);
    }
    if (lastDay || tomorrow.month != today.month) {
        m_monthRow[2] = static_cast<float>(day.NewDate);
        ++m_monthCount;
        if (m_monthCount > static_cast<std::int32_t>(m_months.size())) {
            m_months.resize(static_cast<size_t>(m_monthCount));
            lngMonths = m_monthCount;
        }
        m_months[static_cast<size_t>(m_monthCount - 1)] = m_monthRow;
    }

    // 5. Season.
    auto openSeason = [&] {
        m_seasonStored = false;
        m_seasonOpen = true;
        m_seasonRow = {};
        m_seasonRowInfo = {};
        m_seasonRowInfo[1] = day.ECs[1];
        m_seasonRowInfo[6] = day.WaterTableDepth;
        m_seasonRowInfo[8] = day.ECd;
        m_seasonRow[1] = static_cast<float>(day.NewDate);
        m_seasonRow[2] = 0.0f;
        m_seasonRow[0] = static_cast<float>(day.CROP);
        setSums(kSeason, true);
        openRow(m_seasonRow, kSeason, in);
        m_seasonRowInfo[3] = m_seasonRowInfo[4] = m_seasonRowInfo[5] = static_cast<float>(day.NewDate);
    };
    auto closeOnPreviousDay = [&] {
        closeSeason(day.NewDate - 1, value(d - 1, 14), value(d - 1, 11), value(d - 1, 24));
    };
    if (d == 1) {
        if (crop)
            openSeason();
    } else {
        const float p = value(d - 1, 2);
        const float r = value(d - 1, 3);
        const bool continues = (static_cast<float>(day.CROP) == p && day.RootDepth >= r) || !crop;
        if (continues) {
            if (p == 0.0f || crop) {
                if (m_seasonOpen) {
                    addSums(kSeason);
                    accumulateRow(m_seasonRow, kSeason, in, day);
                }
            } else {
                closeOnPreviousDay();
            }
        } else {
            if (p != 0.0f && m_seasonOpen)
                closeOnPreviousDay();
            openSeason();
        }
    }

    // 6. End of the run: a season still open closes on the finish date. A run in which no
    //    crop was ever in the ground stores no season.
    if (m_seasonOpen && !m_seasonStored && lastDay)
        closeSeason(day.NewDate, day.ECs[1], day.WaterTableDepth, day.ECd);

    // 7. Display or progress.
    if (m_displayOn != 2) {
        if (m_pacer)
            m_pacer->showDay(*this, day, d);
    } else {
        reportProgress();
    }
}

void Results::reportProgress()
{
    const std::int32_t n = rows();
    if (n <= 0)
        return;
    const auto pct = static_cast<std::int32_t>(static_cast<std::int64_t>(m_intDay) * 100 / n);
    if (pct > m_lastPercent) {
        m_lastPercent = pct;
        emit PercentDone(pct);
    }
}

} // namespace fluvo::results
