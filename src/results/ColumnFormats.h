#pragma once
// The program-wide column tables of result sets: the format record of every daily column
// (2..29) and every summary column (3..15), and the soil texture guideline table. They are
// filled once by InitialiseTables; only the highlight fields change while the program runs.

#include "results/ResultsLayout.h"

#include <QString>

#include <array>
#include <cstdint>

namespace fluvo::results {

//! Chart series type codes of the chart control.
enum SeriesTypeCode : std::int32_t
{
    kSeriesBar = 1,
    kSeriesLine = 6,
};

//! Operation-mode bits of a column's ModeMask and of a set's mode mask.
enum ModeBits : int
{
    kModeCrop = 1,
    kModeIrrigation = 2,
    kModeDrainage = 4,
    kModeSalinity = 8,
};

struct ResultColumnFormat
{
    std::int32_t SeriesType = 0;       //!< 1 bars, 6 lines
    QString NumberFormat;              //!< "0", "0.00", "#,##0.0" ...
    bool Summable = false;             //!< a daily amount that is summed
    bool Inverted = false;             //!< a depth: statistics swap maximum and minimum
    int AxisGroup = 0;                 //!< unit group of the column
    bool Plottable = false;            //!< may be chosen as a chart series
    int ModeMask = 0;                  //!< sum of ModeBits the column belongs to
    bool HighlightOn = false;          //!< cells are highlighted in results tables
    std::uint32_t HighlightColour = 0; //!< &H00BBGGRR
    int HighlightDirection = 0;        //!< 1 above the threshold, -1 below it
    float HighlightThreshold = 0.0f;   //!< in the column's unit
    QString Unit;                      //!< heading suffix with its leading blank, " (mm)"
};

constexpr int kSoilTextures = 11;

struct ResultTables
{
    //! Index daily::Column 2..29; entries 0 and 1 stay empty.
    std::array<ResultColumnFormat, daily::kCount + 1> DailyColumnFormats{};
    //! Index summary::Column 2..15; entries 0..2 stay empty.
    std::array<ResultColumnFormat, summary::kCount + 1> SummaryColumnFormats{};
    //! Rows 0..10 (texture classes, names strings 859 + row); columns saturation, field
    //! capacity, wilting point [fraction] and Tau [-].
    std::array<std::array<double, 4>, kSoilTextures> SoilTextureTable{};
    //! The soil editor's advanced options stay hidden.
    bool bSoilAdvancedOptions = false;
};

//! The program-wide tables (filled with the start-up values on first use).
ResultTables& resultTables();
inline ResultColumnFormat& DailyColumnFormats(int column)
{
    return resultTables().DailyColumnFormats.at(column);
}
inline ResultColumnFormat& SummaryColumnFormats(int column)
{
    return resultTables().SummaryColumnFormats.at(column);
}

//! Fills the tables with their start-up values (ModResults.InitialiseTables).
void InitialiseTables();
//! The start-up values, without touching the program-wide tables.
ResultTables initialTables();

//! Mode mask of switched-off processes: 2 irrigation, +4 drainage, +8 salinity.
int modeMask(bool irrigationOff, bool drainageOff, bool salinityOff);
//! 29-bit mask, bit daily::item(c) for daily column c, of the columns that a set's modes allow
//! (the date and the crop always).
std::uint32_t modeColumnMask(bool irrigationOff, bool drainageOff, bool salinityOff);
//! True when daily column c (2..29) is left out under the mode mask.
bool dailyColumnExcluded(int column, int mask);

} // namespace fluvo::results
