/*
 * Builds the start-up column tables and answers which daily columns a run's switched-off processes
 * leave out. initialTables fills a fresh ResultTables from one fmt call per column or column
 * range. resultTables holds the one program-wide copy, which is created from those values on its
 * first call. InitialiseTables overwrites that copy with them again, which undoes any highlight
 * settings changed meanwhile. modeMask turns the three switches into ModeBits, dailyColumnExcluded
 * tests a column's ModeMask against them, and modeColumnMask gathers the allowed daily columns
 * into one bit mask.
 */
#include "results/ColumnFormats.h"

namespace fluvo::results {

namespace {

// Arguments follow the field order of ResultColumnFormat. Every column starts with its highlight
// off, whatever colour, direction and threshold it is given.
ResultColumnFormat fmt(std::int32_t series, const char* number, bool summable, bool inverted, int group,
                       bool plottable, int mode, std::uint32_t colour, int direction, float threshold,
                       const char* unit)
{
    ResultColumnFormat f;
    f.SeriesType = series;
    f.NumberFormat = QString::fromLatin1(number);
    f.Summable = summable;
    f.Inverted = inverted;
    f.AxisGroup = group;
    f.Plottable = plottable;
    f.ModeMask = mode;
    f.HighlightOn = false;
    f.HighlightColour = colour;
    f.HighlightDirection = direction;
    f.HighlightThreshold = threshold;
    f.Unit = QString::fromLatin1(unit);
    return f;
}

// Short names for the boolean arguments, so that each fmt call stays on one line.
constexpr bool Y = true;
constexpr bool N = false;

} // namespace

ResultTables initialTables()
{
    ResultTables t;
    t.SoilTextureTable = {{
        {0.437, 0.115, 0.033, 0.69},
        {0.437, 0.168, 0.055, 0.51},
        {0.453, 0.245, 0.095, 0.37},
        {0.463, 0.279, 0.117, 0.23},
        {0.501, 0.324, 0.133, 0.17},
        {0.398, 0.241, 0.148, 0.17},
        {0.464, 0.321, 0.197, 0.11},
        {0.471, 0.35, 0.208, 0.09},
        {0.43, 0.311, 0.239, 0.09},
        {0.479, 0.371, 0.25, 0.08},
        {0.475, 0.368, 0.272, 0.06},
    }};

    // The mode argument is a sum of ModeBits. For example, 12 puts a column under both drainage
    // and salinity (4 + 8), so switching off either process leaves it out, while 0 keeps the
    // column under every mode.
    auto& d = t.DailyColumnFormats;
    using namespace daily;
    d[Crop] = fmt(1, "0", N, N, 11, N, 1, 0x8000, 1, 0.0f, "");
    d[RootDepth] = fmt(6, "#,##0.00", N, Y, 1, Y, 0, 0, 0, 0.0f, " (m)");
    d[CropCover] = fmt(6, "0.00", N, N, 10, Y, 0, 0, 0, 0.0f, "");
    d[Rainfall] = fmt(1, "#,##0.0", Y, N, 6, Y, 0, 0, 0, 0.0f, " (mm)");
    d[Interception] = fmt(1, "#,##0.0", Y, N, 8, Y, 0, 0, 0, 0.0f, " (mm)");
    d[RunOff] = fmt(1, "#,##0.0", Y, N, 8, Y, 0, 0, 0, 0.0f, " (mm)");
    d[ActualET] = fmt(1, "#,##0.0", Y, N, 7, Y, 0, 0, 0, 0.0f, " (mm)");
    d[Irrigation] = fmt(1, "#,##0.0", Y, N, 6, Y, 2, 0, 0, 0.0f, " (mm)");
    d[Deficit] = fmt(6, "#,##0.0", N, Y, 9, Y, 0, 0x800000, 1, 0.0f, " (mm)");
    d[WaterTableDepth] = fmt(6, "#,##0.00", N, Y, 1, Y, 4, 0x800000, -1, 0.2f, " (m)");
    d[DrainFlow] = fmt(1, "#,##0.0", Y, N, 8, Y, 0, 0, 0, 0.0f, " (mm)");
    // Each range shares one format and relies on its columns being numbered consecutively in
    // daily::Column.
    for (int c = EceTopSoil; c <= EceUnsatZone; ++c)
        d[c] = fmt(6, "#,##0.00", N, N, 4, Y, 8, 255, 1, 3.0f, " (dS/m)");
    for (int c = ThetaTopSoil; c <= ThetaUnsatZone; ++c)
        d[c] = fmt(6, "#,##0.000", N, N, 2, Y, 0, 0, 0, 0.0f, "");
    for (int c = EcTopSoil; c <= EcUnsatZone; ++c)
        d[c] = fmt(6, "#,##0.00", N, N, 4, Y, 8, 255, 1, 3.0f, " (dS/m)");
    for (int c = EcSatZone; c <= EcDrainWater; ++c)
        d[c] = fmt(6, "#,##0.00", N, N, 4, Y, 12, 255, 1, 3.0f, " (dS/m)");
    for (int c = StorTopSoil; c <= StorUnsatZone; ++c)
        d[c] = fmt(6, "#,##0.0", N, N, 13, Y, 0, 0, 0, 0.0f, " (mm)");
    for (int c = StorSatZone; c <= StorGroundwater; ++c)
        d[c] = fmt(6, "#,##0.0", N, N, 13, Y, 4, 0, 0, 0.0f, " (mm)");

    // Only the summary columns set here get formats; the others keep default records with Summable
    // false, which buildColumnRules in Results reads.
    auto& s = t.SummaryColumnFormats;
    s[summary::Rainfall] = fmt(6, "#,##0.0", Y, N, 6, Y, 0, 0, 0, 0.0f, " (mm)");
    s[summary::Irrigation] = fmt(6, "#,##0.0", Y, N, 6, Y, 2, 0, 0, 0.0f, " (mm)");
    s[summary::RunOff] = fmt(6, "#,##0.0", Y, N, 8, Y, 0, 0, 0, 0.0f, " (mm)");
    s[summary::DrainFlow] = fmt(6, "#,##0.0", Y, N, 8, Y, 0, 0, 0, 0.0f, " (mm)");
    for (int c : {summary::WaterTableMax, summary::WaterTableMin})
        s[c] = fmt(6, "#,##0.00", N, Y, 1, Y, 4, 0x800000, -1, 0.2f, " (m)");
    for (int c : {summary::EceRootzoneMax, summary::EceRootzoneMin})
        s[c] = fmt(6, "#,##0.00", N, N, 4, Y, 8, 255, 1, 3.0f, " (dS/m)");
    for (int c : {summary::EcDrainMax, summary::EcDrainMin})
        s[c] = fmt(6, "#,##0.00", N, N, 3, Y, 12, 255, 1, 3.0f, " (dS/m)");
    for (int c : {summary::YieldWater, summary::YieldSalinity})
        s[c] = fmt(6, "#,##0.0", Y, N, 10, Y, 8, 0, 0, 0.0f, " (%)");
    s[summary::YieldBoth] = fmt(6, "#,##0.0", Y, N, 10, Y, 0, 0, 0, 0.0f, " (%)");
    t.bSoilAdvancedOptions = false;
    return t;
}

ResultTables& resultTables()
{
    // Initialised on the first call only; every later call returns the same object.
    static ResultTables tables = initialTables();
    return tables;
}

void InitialiseTables()
{
    // Overwrites the program-wide copy, so thresholds set during a run (CreateResultsArray sets
    // the ECe thresholds) return to their start-up values.
    resultTables() = initialTables();
}

int modeMask(bool irrigationOff, bool drainageOff, bool salinityOff)
{
    return (irrigationOff ? kModeIrrigation : 0) | (drainageOff ? kModeDrainage : 0) |
           (salinityOff ? kModeSalinity : 0);
}

std::uint32_t modeColumnMask(bool irrigationOff, bool drainageOff, bool salinityOff)
{
    const int off = modeMask(irrigationOff, drainageOff, salinityOff);
    // The date bit is set outright. The crop column is never excluded either, because its ModeMask
    // is kModeCrop and modeMask never sets that bit.
    std::uint32_t mask = 1u << daily::item(daily::Date);
    for (int c = daily::kFirstValue; c <= daily::kCount; ++c)
        if (!dailyColumnExcluded(c, off))
            mask |= 1u << daily::item(c);
    return mask;
}

bool dailyColumnExcluded(int column, int mask)
{
    // Example: salinity off gives mask 8, so a column with ModeMask 8 or 12 is excluded and one
    // with 0 or 4 is not.
    return (DailyColumnFormats(column).ModeMask & mask) != 0;
}

} // namespace fluvo::results
