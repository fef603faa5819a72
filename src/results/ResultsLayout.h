#pragma once
// The numbering of a result set's tables: the 29 columns of the daily table, the 15 columns of
// the summary rows, the 9 details of a season, the 21 description texts (InputSummary) and the 30
// run parameters. The numbers are those the results file, the text export, the column tables and
// the numbered headings use (daily column c is headed by string 963 + c): they never change, and
// every reader of a set names its cells by them.

#include "platform/core/KindString.h"

namespace fluvo::results {

//! Columns of the daily table, 1..29 (DailyResults, DailyColumnFormats).
namespace daily {
enum Column : int
{
    Date = 1,        //!< [date serial]
    Crop,            //!< crop slot in the ground, 0 for none
    RootDepth,       //!< [m]
    CropCover,       //!< [fraction]
    Rainfall,        //!< [mm]
    Interception,    //!< [mm]
    RunOff,          //!< [mm]
    ActualET,        //!< [mm]
    Irrigation,      //!< [mm]
    Deficit,         //!< root-zone water deficit [mm]
    WaterTableDepth, //!< below the surface, negative when ponded [m]
    DrainFlow,       //!< [mm]; deep percolation with drainage off
    EceTopSoil,      //!< saturated-paste salinity of the top soil [dS/m]
    EceRootzone,     //!< ... of the root zone [dS/m]
    EceUnsatZone,    //!< ... of the unsaturated zone [dS/m]
    ThetaTopSoil,    //!< water fraction of the top soil [fraction]
    ThetaRootzone,   //!< ... of the root zone [fraction]
    ThetaUnsatZone,  //!< ... of the unsaturated zone [fraction]
    EcTopSoil,       //!< salinity of the soil water of the top soil [dS/m]
    EcRootzone,      //!< ... of the root zone [dS/m]
    EcUnsatZone,     //!< ... of the unsaturated zone [dS/m]
    EcSatZone,       //!< ... of the saturated zone [dS/m]
    EcGroundwater,   //!< ... of the groundwater [dS/m]
    EcDrainWater,    //!< salinity of the drain water [dS/m]
    StorTopSoil,     //!< water content of the top soil [mm]
    StorRootzone,    //!< ... of the root zone [mm]
    StorUnsatZone,   //!< ... of the unsaturated zone [mm]
    StorSatZone,     //!< ... of the saturated zone [mm]
    StorGroundwater, //!< ... of the groundwater [mm]
};
constexpr int kCount = 29;
//! The first column with a format record and a statistic (the date has neither).
constexpr int kFirstValue = Crop;
//! Numbered string of the heading of column c is kHeadingBase + c ("Date" 964 .. 992).
constexpr int kHeadingBase = 963;
//! Numbered string of the name of column c as a chart series is kSeriesNameBase + c ("Crop" 2688
//! .. 2715).
constexpr int kSeriesNameBase = 2686;
//! The results tables, the run display's rows and the column masks count the daily columns from
//! 0: item i is column i + 1 (item 0 the date).
constexpr int item(int column)
{
    return column - Date;
}
constexpr int columnOfItem(int i)
{
    return i + Date;
}
//! A mask of every item, bit i for item i.
constexpr int kAllItems = (1 << kCount) - 1;
//! Columns of the five soil stores, store 0 the top soil .. 4 the groundwater: the ECe and the
//! water fraction are kept for stores 0..2 only.
constexpr int ece(int store)
{
    return EceTopSoil + store;
}
constexpr int theta(int store)
{
    return ThetaTopSoil + store;
}
constexpr int ec(int store)
{
    return EcTopSoil + store;
}
constexpr int stor(int store)
{
    return StorTopSoil + store;
}
//! The salinity columns that results tables highlight against a crop's tolerance.
constexpr int kSalinityColumns[] = {EceTopSoil,  EceRootzone, EceUnsatZone,  EcTopSoil,   EcRootzone,
                                    EcUnsatZone, EcSatZone,   EcGroundwater, EcDrainWater};
} // namespace daily

//! Columns of a year, month or season summary row, 1..15; column 0 of a season row holds its
//! crop slot (SummaryColumnFormats 3..15).
namespace summary {
enum Column : int
{
    Slot = 0,       //!< season rows only: the season's crop slot
    FirstDay,       //!< [date serial]
    LastDay,        //!< [date serial]; 0 while the period is open
    Rainfall,       //!< total [mm]
    Irrigation,     //!< total [mm]
    RunOff,         //!< total [mm]
    DrainFlow,      //!< total [mm]
    WaterTableMax,  //!< deepest water table [m]
    WaterTableMin,  //!< shallowest water table [m]
    EceRootzoneMax, //!< highest root-zone ECe [dS/m]
    EceRootzoneMin, //!< lowest root-zone ECe [dS/m]
    EcDrainMax,     //!< highest drain-water EC [dS/m]
    EcDrainMin,     //!< lowest drain-water EC [dS/m]
    YieldWater,     //!< relative yield for water stress [%]
    YieldSalinity,  //!< relative yield for salinity [%]
    YieldBoth,      //!< relative yield for both [%]
};
constexpr int kCount = 15;
//! The first column with a format record (the dates have none).
constexpr int kFirstValue = Rainfall;
} // namespace summary

//! The nine details of a season (SeasonInfo), 1..9.
namespace seasoninfo {
enum Entry : int
{
    EceRootzoneFirst = 1, //!< root-zone ECe on the season's first day [dS/m]
    EceRootzoneLast,      //!< ... on its last day [dS/m]
    WaterTableMinDate,    //!< the day the shallowest water table was last reached [date serial]
    EceRootzoneMaxDate,   //!< the day the highest root-zone ECe was last reached [date serial]
    EcDrainMaxDate,       //!< the day the highest drain-water EC was last reached [date serial]
    WaterTableFirst,      //!< water-table depth on the first day [m]
    WaterTableLast,       //!< ... on the last day [m]
    EcDrainFirst,         //!< drain-water EC on the first day [dS/m]
    EcDrainLast,          //!< ... on the last day [dS/m]
};
constexpr int kCount = 9;
} // namespace seasoninfo

//! The description texts of a set (InputSummary), 1..21: the first block of a results file.
namespace entry {
enum InputSummaryEntry : int
{
    RunName = 1,       //!< the run's name, then the results file's path or title
    SoilName,          //!< ScenarioSoil.Name
    DrainageName,      //!< ScenarioDrainage.Scenario
    ClimateFile,       //!< ClimateData.FileName
    Crop1Name,         //!< crop type of slot 1; slots 2 and 3 follow in pairs
    Plan1Name,         //!< its irrigation plan
    Crop2Name,         //!<
    Plan2Name,         //!<
    Crop3Name,         //!<
    Plan3Name,         //!<
    StartDate,         //!< [date serial] as text
    FinishDate,        //!< [date serial] as text
    CheckValue,        //!< the header check: finish² × (start + 2)
    IrrigationOff,     //!< "True" or "False"
    DrainageOff,       //!< "True" or "False"
    SalinityOff,       //!< "True" or "False"
    InitialDeficit,    //!< initial root-zone deficit [mm]
    InitialWaterTable, //!< initial water-table depth [m]
    SummaryDay,        //!< the day of the year that ends a summary year
    Crop4Name,         //!< crop type of slot 4 (controlled-drainage variant), else ""
    Plan4Name,         //!< its irrigation plan
};
constexpr int kCount = 21;
//! The entry of crop slot 1..4's crop type name; its plan's name is the next entry.
constexpr int cropName(int slot)
{
    return slot == 4 ? Crop4Name : Crop1Name + 2 * (slot - 1);
}
constexpr int planName(int slot)
{
    return cropName(slot) + 1;
}
} // namespace entry

//! The run parameters of a set (RunParameters), 0..29.
namespace param {
enum RunParameter : int
{
    DrainDepth = 0,           //!< [m]; 0 with drainage off or no drains installed
    DrainSpacing = 1,         //!< [m]
    DrainSize = 2,            //!< drain pipe diameter [m]
    DepthToImpermeable = 3,   //!< [m]
    Saturation = 4,           //!< [fraction]
    FieldCapacity = 5,        //!< [fraction]
    Pwp = 6,                  //!< wilting point [fraction]
    SoilProfile = 7,          //!< soil profile depth [m]
    MaxRootDepth1 = 8,        //!< [m] of crop slots 1..3 at 8..10
    Unused = 11,              //!< always 0
    ToleranceThreshold1 = 12, //!< [dS/m] of slots 1..3 at 12..14
    ToleranceSlope1 = 15,     //!< [%/(dS/m)] of slots 1..3 at 15..17
    DrainsInstalled = 18,     //!< -1 True, 0 False
    PFraction1 = 19,          //!< of slots 1..3 at 19..21
    Ky1 = 22,                 //!< of slots 1..3 at 22..24
    MaxRootDepth4 = 25,       //!< slot 4 (controlled-drainage variant)
    ToleranceThreshold4 = 26,
    ToleranceSlope4 = 27,
    PFraction4 = 28,
    Ky4 = 29,
};
constexpr int kCount = 30;

//! The crop values kept per crop slot.
enum CropValue : int
{
    MaxRootDepth,
    ToleranceThreshold,
    ToleranceSlope,
    PFraction,
    Ky,
};
//! Index of a crop value of slot 1..4; -1 for any other slot.
constexpr int ofSlot(CropValue value, int slot)
{
    constexpr int firstOfSlots123[] = {MaxRootDepth1, ToleranceThreshold1, ToleranceSlope1, PFraction1, Ky1};
    if (slot >= 1 && slot <= 3)
        return firstOfSlots123[value] + slot - 1;
    if (slot == 4)
        return static_cast<int>(MaxRootDepth4) + static_cast<int>(value);
    return -1;
}
} // namespace param

//! The period of a summary table or chart (`SummaryType`, `intSummaryType`): its rows are the
//! set's year, month or season summaries. The number is also the offset of the kind's texts.
enum class SummaryKind : int
{
    Annual = 0,
    Monthly = 1,
    Seasonal = 2,
};
constexpr SummaryKind kSummaryKinds[] = {SummaryKind::Annual, SummaryKind::Monthly, SummaryKind::Seasonal};

//! Numbered strings of a summary kind: the list's button ("Annual Summaries" ..), the table's
//! caption ("Annual Summary Data (" ..), its Plot item ("Plot Year" ..), and a summary chart's
//! title word ("Annual " ..) and x axis ("Years" ..).
namespace summarytext {
using KindString = platform::KindString<SummaryKind>;
inline constexpr KindString button{2500};
inline constexpr KindString tableCaption{2830};
inline constexpr KindString plotItem{3002};
inline constexpr KindString chartTitle{2970};
inline constexpr KindString chartAxis{2974};
//! The quantity of summary column c in a chart's title and axis (" Total Rainfall" 2978 ..).
constexpr int quantity(int column)
{
    return 2975 + column;
}
} // namespace summarytext

//! Charts of daily columns (PlotData).
namespace plot {
//! What a series shows of a daily column (`rType`, one per chosen column): a date chart its
//! daily values or their running total, a statistics chart one statistic of each set.
enum ValueKind : int
{
    Daily = 0,
    Cumulative = 1,
    Maximum = 2,
    Minimum = 3,
    Average = 4,
    MaxMinAve = 5, //!< three series: the maximum, the minimum and the average
    Total = 6,
};
//! The x axis of a chart (`XAxisValue`): the dates, or the sets of a statistics chart by their
//! names or by a drain value of their runs (an XY scatter).
enum XAxis : int
{
    Dates = 0,
    Runs = 1,
    DrainDepth = 2, //!< run parameter DrainDepth; spacing and diameter follow it
    DrainSpacing = 3,
    DrainDiameter = 4,
};
constexpr bool drainAxis(int axis)
{
    return axis >= DrainDepth && axis <= DrainDiameter;
}
//! Numbered string of the x axis title of a statistics chart ("Model Run" 1271, "Drainage Depth" ..).
constexpr int xAxisTitle(int axis)
{
    return 1270 + axis;
}
//! Numbered string of a value kind's word, which starts series names and titles ("Daily " 2672,
//! "Cumulative ", "Maximum " .. "Total " 2678).
constexpr int kindWord(int kind)
{
    return 2672 + kind;
}
//! The word of a date chart of daily values by month ("Monthly ").
constexpr int kMonthlyWord = 2679;
//! The bit of daily column c in a chart's column mask (`nColumns`): bit 0 is the first value
//! column, the crop.
constexpr int columnBit(int column)
{
    return 1 << (column - daily::kFirstValue);
}
} // namespace plot

static_assert(daily::StorGroundwater == daily::kCount && daily::EcDrainWater == 24);
static_assert(summary::YieldBoth == summary::kCount && seasoninfo::EcDrainLast == seasoninfo::kCount);
static_assert(entry::Plan4Name == entry::kCount && entry::planName(3) == entry::Plan3Name);
static_assert(param::Ky4 == param::kCount - 1 && param::ofSlot(param::Ky, 3) == 24);

} // namespace fluvo::results
