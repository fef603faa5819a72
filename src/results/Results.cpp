/*
 * Holds one run's results and builds them day by day. LoadInputSummary records the run's inputs as
 * text entries, and CreateResultsArray sizes the daily table from the start and finish entries and
 * records the soil, drain and crop parameters. AddResults is called once per simulated day; it
 * writes the daily row and updates the running year, month and season summary rows, using
 * per-column rules derived from the Summable flags of the program-wide summary formats.
 * tablesProblem checks a set's tables and returns an empty text when they pass. The calls must
 * come in that order: CreateResultsArray reads the entries, and AddResults reads the summary day
 * and the finish date on its first day.
 */
#include "results/Results.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/DateSerial.h"
#include "platform/core/Rounding.h"
#include "results/ColumnFormats.h"
#include "results/NumberText.h"

#include <algorithm>
#include <cmath>

namespace fluvo::results {

Results::Results(QObject* parent) : QObject(parent) {}

Results::~Results() = default;

void Results::setTableStart(double v)
{
    // When roundedIn gives no value for v, the previous start stays.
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
    // A size that is not a whole number of rows means the daily table is damaged.
    if (n < 1 || m_daily.size() % kDailyColumnsPerRow != 0)
        return QStringLiteral("The file holds no days.");
    const auto first =
        platform::wholeIn<std::int32_t>(value(1, daily::Date), kMinSerial, kMaxSerial - (n - 1));
    if (!first || (firstDate && *first != *firstDate))
        return QStringLiteral("Day 1 is not dated as the file's first day.");
    for (std::int32_t r = 1; r <= n; ++r) {
        // Serials stay below 2^24, so every date is exact in single precision.
        if (value(r, daily::Date) != static_cast<float>(*first + r - 1))
            return QStringLiteral("Day %1 is not the day after day %2.").arg(r).arg(r - 1);
        for (int c = daily::kFirstValue; c <= daily::kCount; ++c)
            if (!std::isfinite(value(r, c)))
                return QStringLiteral("Day %1 holds a value that is not a number.").arg(r);
        // The crop column holds a slot number from 0 to kMaxSlot; AddResults treats 0 as a day
        // with no crop.
        if (!platform::finiteIn(value(r, daily::Crop), 0.0, kMaxSlot))
            return QStringLiteral("Day %1 does not name a crop slot.").arg(r);
    }
    // The seasons flag adds the slot check, which applies only to season rows.
    auto periodProblem = [](const std::vector<SummaryRow>& rows, bool seasons) {
        for (const SummaryRow& row : rows) {
            for (float v : row)
                if (!std::isfinite(v))
                    return true;
            if (!platform::wholeIn(row[summary::FirstDay], kMinSerial, kMaxSerial) ||
                !platform::wholeIn(row[summary::LastDay], kMinSerial, kMaxSerial))
                return true;
            if (seasons && !platform::finiteIn(row[summary::Slot], 0.0, kMaxSlot))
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
        if (!platform::wholeIn(info[seasoninfo::WaterTableMinDate], kMinSerial, kMaxSerial) ||
            !platform::wholeIn(info[seasoninfo::EceRootzoneMaxDate], kMinSerial, kMaxSerial))
            return QStringLiteral("A season's details hold a date out of range.");
    }
    return {};
}

bool Results::entryBool(int entry) const
{
    // A text that is neither True, False nor a number reads as false.
    return toBoolean(m_inputSummary.at(entry)).value_or(false);
}

QString Results::onString(int entry) const
{
    // Gives the opposite of the stored entry. Only the exact text "True" turns into "False"; any
    // other text, "true" and "0" included, gives "True".
    return m_inputSummary.at(entry) == QLatin1String("True") ? QStringLiteral("False")
                                                             : QStringLiteral("True");
}

std::int32_t Results::ResultsLength() const
{
    const auto start = parseDateOrSerial(m_inputSummary[entry::StartDate]);
    const auto finish = parseDateOrSerial(m_inputSummary[entry::FinishDate]);
    if (!start || !finish)
        return 0;
    // Days are counted with both ends included, so a start serial of 40000 and a finish of 40364
    // give 365 rows. The result is 0 when either entry does not parse.
    return *finish - *start + 1;
}

void Results::setTableRangeAll()
{
    m_tableStart = 1;
    // Tables show at most kTableLimit rows, and m_tableLimited records that the run has more.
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
    // A negative day count, from a finish before the start, gives an empty table. Every value
    // starts at 0.
    m_daily.assign(static_cast<size_t>(std::max(days, 0)) * kDailyColumnsPerRow, 0.0f);
}

std::int32_t Results::monthsOfRun(int start, int finish)
{
    const auto a = platform::ymdFromSerial(start);
    const auto b = platform::ymdFromSerial(finish);
    // Counts the calendar months touched, both ends included: 15 Jan 2020 to 3 Feb 2021 gives 12 +
    // 1 + 1 = 14.
    return (b.year - a.year) * 12 + (b.month - a.month) + 1;
}

void Results::LoadInputSummary(const QString& ResultsName, const RunInputs& in)
{
    // Every entry starts empty, so slots that are not named below stay empty texts.
    m_inputSummary = {};
    auto& e = m_inputSummary;
    e[entry::RunName] = ResultsName;
    e[entry::SoilName] = in.soilName.trimmed();
    e[entry::DrainageName] = in.drainageName.trimmed();
    e[entry::ClimateFile] = in.climateFileName.trimmed();
    const int named = static_cast<int>(in.crops.size());
    // Slot 4 is recorded only in the controlled-drainage variant.
    for (int slot = 1; slot <= std::min(named, in.cdVersion ? 4 : 3); ++slot) {
        e[entry::cropName(slot)] = in.crops[slot - 1].name.trimmed();
        e[entry::planName(slot)] = in.crops[slot - 1].planName.trimmed();
    }
    const auto& rs = in.runSettings;
    // Start and finish are stored as serial numbers; ResultsLength and AddResults read them back
    // with parseDateOrSerial.
    e[entry::StartDate] = QString::number(rs.RunStartDate);
    e[entry::FinishDate] = QString::number(rs.RunFinishDate);
    // The check value is derived from the two texts just written.
    e[entry::CheckValue] = headerCheckText(e[entry::StartDate], e[entry::FinishDate]);
    e[entry::IrrigationOff] = boolText(in.modes.irrigationOff);
    e[entry::DrainageOff] = boolText(in.modes.drainageOff);
    e[entry::SalinityOff] = boolText(in.modes.salinityOff);
    e[entry::InitialDeficit] =
        rs.InitialAtFieldCapacity ? QStringLiteral("0") : singleText(rs.InitialRootzoneDeficit);
    e[entry::InitialWaterTable] =
        rs.WaterTableAtDrainDepth ? singleText(in.drainDepth) : singleText(rs.InitialWaterTableDepth);
    e[entry::SummaryDay] = QString::number(rs.SummaryDayOfYear);
    // The set keeps the settings it was run with, so that saving it later writes its own.
    m_runSettings = rs;
}

void Results::CreateResultsArray(std::int32_t nMonths, const RunInputs& in)
{
    m_lastPercent = 0;
    m_displayOn = in.intDisplayOn;
    // The parameters are reset first, so with drainage switched off every drain parameter stays 0.
    m_runParameters = {};
    if (!in.modes.drainageOff) {
        // The drain depth entry holds the drain depth, and 0 where no drains are installed: it is
        // the x value of drain-depth charts, never a water-table depth.
        auto& p = m_runParameters;
        p[param::DrainDepth] = in.drainsInstalled ? in.drainDepth : 0.0f;
        p[param::DrainSpacing] = in.drainSpacing;
        p[param::DrainSize] = in.drainSize;
        p[param::DepthToImpermeable] = in.depthToImpermeable;
        // True is stored as -1, not 1.
        p[param::DrainsInstalled] = in.drainsInstalled ? -1.0f : 0.0f;
    }
    m_runParameters[param::Saturation] = in.saturation;
    m_runParameters[param::FieldCapacity] = in.fieldCapacity;
    m_runParameters[param::Pwp] = in.pwp;
    m_runParameters[param::SoilProfile] = in.soilProfile;
    m_runParameters[param::Unused] = 0.0f;
    const int count = static_cast<int>(in.crops.size());
    // Crop parameters are kept for up to four slots, one more than LoadInputSummary names outside
    // the controlled-drainage variant.
    for (int slot = 1; slot <= std::min(count, 4); ++slot) {
        const auto& c = in.crops[slot - 1];
        m_runParameters[param::ofSlot(param::MaxRootDepth, slot)] = c.MaxRootDepth;
        m_runParameters[param::ofSlot(param::ToleranceThreshold, slot)] = c.ToleranceThreshold;
        m_runParameters[param::ofSlot(param::ToleranceSlope, slot)] = c.ToleranceSlope;
        m_runParameters[param::ofSlot(param::PFraction, slot)] = c.PFraction;
        m_runParameters[param::ofSlot(param::Ky, slot)] = c.Ky;
    }
    lngMonths = nMonths;
    // Sized from the start and finish entries of LoadInputSummary. The month table is pre-sized to
    // nMonths rows, and AddResults grows it when more months close.
    resizeDaily(ResultsLength());
    lngYears = 0;
    m_years.clear();
    m_months.assign(static_cast<size_t>(std::max(nMonths, 0)), SummaryRow{});
    lngSeasons = 0;
    m_seasons.clear();
    m_seasonInfo.clear();
    // Changes the program-wide format table: the three ECe columns highlight from the first crop's
    // tolerance threshold until InitialiseTables resets them.
    if (count >= 1) {
        for (int store = 0; store < 3; ++store)
            DailyColumnFormats(daily::ece(store)).HighlightThreshold = in.crops[0].ToleranceThreshold;
    }
}

// ---- daily accumulation ----

void Results::buildColumnRules()
{
    // Columns 3..15 walked with a cursor on the seven inputs: a summable column takes the next
    // input as a total, any other the next input as a maximum/minimum pair (and the walk skips
    // the minimum column); summable columns met after the inputs are the relative yields.
    m_rules = {};
    // The walk assumes that the summary columns' Summable flags come in the order of the seven
    // inputs in AddResults. A yield rule's index, 2 to 4, picks the weighted Tmax sum that is
    // compared with sum 1.
    int input = 0;
    int yield = 2;
    for (int g = summary::kFirstValue; g <= summary::kCount; ++g) {
        const bool summable = SummaryColumnFormats(g).Summable;
        if (summable && input < kSummaryInputs) {
            m_rules[g] = {ColumnRule::kTotal, input++};
        } else if (!summable && input < kSummaryInputs) {
            m_rules[g] = {ColumnRule::kPair, input++};
            // Skips the minimum column, which the pair writes as g + 1.
            ++g;
        } else if (summable && yield <= 4) {
            m_rules[g] = {ColumnRule::kYield, yield++};
        }
    }
}

void Results::openRow(SummaryRow& row, Period period, const SummaryInputs& in)
{
    const auto& sums = m_tmaxSums[period];
    for (int g = summary::kFirstValue; g <= summary::kCount; ++g) {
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
            // Relative yield in percent is 100 times the weighted sum over the plain Tmax sum. It
            // is 100 while no Tmax has been summed, as in a row opened on a fallow day.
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
    for (int g = summary::kFirstValue; g <= summary::kCount; ++g) {
        const auto& rule = m_rules[g];
        const float v =
            rule.kind == ColumnRule::kTotal || rule.kind == ColumnRule::kPair ? in.values[rule.input] : 0.0f;
        switch (rule.kind) {
        case ColumnRule::kTotal:
            row[g] += v;
            break;
        case ColumnRule::kPair:
            // A pair starts with maximum and minimum equal to the first value, so each value can
            // raise the maximum or lower the minimum but not both. A strict comparison means the
            // season details keep the first day an extreme was reached.
            if (v > row[g]) {
                row[g] = v;
                if (season && g == summary::EceRootzoneMax)
                    m_seasonRowInfo[seasoninfo::EceRootzoneMaxDate] = static_cast<float>(day.NewDate);
                if (season && g == summary::EcDrainMax)
                    m_seasonRowInfo[seasoninfo::EcDrainMaxDate] = static_cast<float>(day.NewDate);
            } else if (v < row[g + 1]) {
                row[g + 1] = v;
                if (season && g + 1 == summary::WaterTableMin)
                    m_seasonRowInfo[seasoninfo::WaterTableMinDate] = static_cast<float>(day.NewDate);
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
    m_seasonRow[summary::LastDay] = static_cast<float>(lastDay);
    m_seasonRowInfo[seasoninfo::EceRootzoneLast] = ecsRootzone;
    m_seasonRowInfo[seasoninfo::WaterTableLast] = waterTable;
    m_seasonRowInfo[seasoninfo::EcDrainLast] = ecDrain;
    ++m_seasonCount;
    ++lngSeasons;
    // Copies of the open row and its details are appended. m_seasonStored stops step 6 from
    // storing the same season a second time.
    m_seasons.push_back(m_seasonRow);
    m_seasonInfo.push_back(m_seasonRowInfo);
    m_seasonStored = true;
    m_seasonOpen = false;
}

void Results::AddResults(const model::DayResults& day)
{
    // 1. The daily row.
    ++m_intDay;
    // A day beyond the table's size is refused and reported through m_runProblem, and none of the
    // summaries take it in.
    if (m_intDay > rows()) {
        m_runProblem = QStringLiteral("AddResults: a day beyond the run's daily table");
        return;
    }
    const std::int32_t d = m_intDay;
    cell(d, daily::Date) = static_cast<float>(day.NewDate);
    cell(d, daily::Crop) = static_cast<float>(day.CROP);
    cell(d, daily::RootDepth) = day.RootDepth;
    cell(d, daily::CropCover) = day.CropCover;
    cell(d, daily::Rainfall) = day.Rainfall;
    cell(d, daily::Interception) = day.Interception;
    cell(d, daily::RunOff) = day.SurfaceRunOff;
    cell(d, daily::ActualET) = day.ActualET;
    cell(d, daily::Irrigation) = day.Irrigation;
    cell(d, daily::Deficit) = day.Deficit;
    cell(d, daily::WaterTableDepth) = day.WaterTableDepth;
    cell(d, daily::DrainFlow) = day.DrainFlow;
    for (int k = 0; k < 3; ++k) {
        cell(d, daily::ece(k)) = day.ECs[k];
        cell(d, daily::theta(k)) = day.theta[k];
    }
    for (int k = 0; k < 5; ++k) {
        cell(d, daily::ec(k)) = day.EC[k];
        cell(d, daily::stor(k)) = day.stor[k];
    }
    cell(d, daily::EcDrainWater) = day.ECd;
    // 2. The drain-depth run parameter keeps the drain depth (it is never overwritten by the
    //    water-table depth).

    if (d == 1) {
        // Fixed once, on the first day: the month and day of serial S + 2 become the calendar day
        // on which each summary year opens. A value that does not round into 0..366 is taken as 0.
        const int S = platform::roundedIn(val(m_inputSummary[entry::SummaryDay]), 0, 366).value_or(0);
        const auto open = platform::ymdFromSerial(S + 2);
        m_summaryOpenMonth = open.month;
        m_summaryOpenDay = open.day;
        const QString& finish = m_inputSummary[entry::FinishDate];
        // An unreadable finish entry gives 0, and lastDay compares each day's date with this
        // value.
        m_finishDate = parseDateOrSerial(finish).value_or(0);
    }
    buildColumnRules();

    // The seven inputs, in the order in which buildColumnRules hands them to columns.
    const SummaryInputs in{{day.Rainfall, day.Irrigation, day.SurfaceRunOff, day.DrainFlow,
                            day.WaterTableDepth, day.ECs[1], day.ECd}};
    // Tmax unweighted and weighted by water stress, by salinity and by both; their running sums
    // per period give the relative yields.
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

    // A year's or a month's row opens on its first day and takes in each later one.
    auto openOrAccumulate = [&](SummaryRow& row, Period p, bool opens) {
        if (opens) {
            row = {};
            row[summary::FirstDay] = static_cast<float>(day.NewDate);
            // A row opened on a fallow day starts its sums at 0.
            setSums(p, crop);
            row[summary::LastDay] = 0.0f;
            openRow(row, p, in);
        } else {
            // Fallow days add nothing to the sums, so a row's yields are unchanged by them.
            if (crop)
                addSums(p);
            accumulateRow(row, p, in, day);
        }
    };

    // 3. Year. A summary year opens on the day after the summary day and closes on the day
    //    before the next one opens, so that every day (29 February included) lies in one year.
    openOrAccumulate(m_yearRow, kYear,
                     d == 1 || (today.month == m_summaryOpenMonth && today.day == m_summaryOpenDay));
    // The closing test looks at tomorrow. A year is stored on the day before the next opening day
    // or on the finish date: if years open on 1 April, one closes on 31 March.
    if (lastDay || (tomorrow.month == m_summaryOpenMonth && tomorrow.day == m_summaryOpenDay)) {
        m_yearRow[summary::LastDay] = static_cast<float>(day.NewDate);
        ++m_yearCount;
        ++lngYears;
        m_years.push_back(m_yearRow);
    }

    // 4. Month.
    openOrAccumulate(m_monthRow, kMonth, d == 1 || yesterday.month != today.month);
    if (lastDay || tomorrow.month != today.month) {
        m_monthRow[summary::LastDay] = static_cast<float>(day.NewDate);
        ++m_monthCount;
        // Grows the month table when the run closes more months than nMonths allowed for.
        if (m_monthCount > static_cast<std::int32_t>(m_months.size())) {
            m_months.resize(static_cast<size_t>(m_monthCount));
            lngMonths = m_monthCount;
        }
        m_months[static_cast<size_t>(m_monthCount - 1)] = m_monthRow;
    }

    // 5. Season.
    auto openSeason = [&] {
        // The season's maximum and minimum dates start at the opening day, and the first-day
        // details hold the opening day's values.
        m_seasonStored = false;
        m_seasonOpen = true;
        m_seasonRow = {};
        m_seasonRowInfo = {};
        m_seasonRowInfo[seasoninfo::EceRootzoneFirst] = day.ECs[1];
        m_seasonRowInfo[seasoninfo::WaterTableFirst] = day.WaterTableDepth;
        m_seasonRowInfo[seasoninfo::EcDrainFirst] = day.ECd;
        m_seasonRow[summary::FirstDay] = static_cast<float>(day.NewDate);
        m_seasonRow[summary::LastDay] = 0.0f;
        m_seasonRow[summary::Slot] = static_cast<float>(day.CROP);
        setSums(kSeason, true);
        openRow(m_seasonRow, kSeason, in);
        m_seasonRowInfo[seasoninfo::WaterTableMinDate] = m_seasonRowInfo[seasoninfo::EceRootzoneMaxDate] =
            m_seasonRowInfo[seasoninfo::EcDrainMaxDate] = static_cast<float>(day.NewDate);
    };
    auto closeOnPreviousDay = [&] {
        // The closing values come from yesterday's daily row: its root-zone ECe, water-table depth
        // and drain-water EC.
        closeSeason(day.NewDate - 1, value(d - 1, daily::EceRootzone), value(d - 1, daily::WaterTableDepth),
                    value(d - 1, daily::EcDrainWater));
    };
    if (d == 1) {
        if (crop)
            openSeason();
    } else {
        // Yesterday's slot and root depth are read from the row the previous call wrote.
        const float p = value(d - 1, daily::Crop);
        const float r = value(d - 1, daily::RootDepth);
        // A season continues while the same slot stays in the ground with roots that are not
        // shrinking, and through fallow days. A drop in root depth on the same slot starts a new
        // season, for example roots of 0.5 m followed by 0.1 m.
        const bool continues = (static_cast<float>(day.CROP) == p && day.RootDepth >= r) || !crop;
        if (continues) {
            // Fallow after a crop closes the season on the previous day. Crop after crop and
            // fallow after fallow accumulate, but only into a season that is still open.
            if (p == 0.0f || crop) {
                if (m_seasonOpen) {
                    addSums(kSeason);
                    accumulateRow(m_seasonRow, kSeason, in, day);
                }
            } else {
                closeOnPreviousDay();
            }
        } else {
            // A new or replanted crop. The previous season closes on yesterday unless yesterday
            // was fallow, in which case it is already closed.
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
        // In display mode 2 only the percentage is reported; in any other mode the pacer, if one
        // is set, shows the day.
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
    // The 64-bit product keeps day * 100 from overflowing. Only a rise is emitted: with 365 rows,
    // day 4 emits 1, and day 5, still at 1, emits nothing.
    const auto pct = static_cast<std::int32_t>(static_cast<std::int64_t>(m_intDay) * 100 / n);
    if (pct > m_lastPercent) {
        m_lastPercent = pct;
        emit PercentDone(pct);
    }
}

} // namespace fluvo::results
