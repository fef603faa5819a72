/*
 * Supplies the numbered texts of the results code. A static table of built-in English texts sits
 * behind an optional lookup that the caller installs. resultsText asks the installed lookup first
 * and uses the table when no lookup is set or the lookup returns an empty text. builtInText reads
 * only the table. setResultsTextLookup replaces the one stored lookup, which all later calls of
 * resultsText share.
 */
#include "results/ResultsText.h"

#include <map>

namespace fluvo::results {

namespace {

// The lookup is a function-local static, so it is created on first use, starts empty, and is
// shared by resultsText and setResultsTextLookup.
std::function<QString(int)>& lookupFunction()
{
    static std::function<QString(int)> lookup;
    return lookup;
}

const std::map<int, const char*>& texts()
{
    // Keys are the numbers that the layout helpers compute. For example, the daily Date heading is
    // 963 + 1 = 964, summarytext::quantity(Rainfall) is 2975 + 3 = 2978,
    // plot::kindWord(Cumulative) is 2672 + 1 = 2673, and plot::xAxisTitle(Runs) is 1270 + 1 =
    // 1271. Because std::map sorts by key, the order of the entries here does not matter. If a key
    // were repeated, only its first entry would be kept.
    static const std::map<int, const char*> table = {
        {859, "Sand"},
        {860, "Loamy Sand"},
        {861, "Sandy Loam"},
        {862, "Loam"},
        {863, "Silt Loam"},
        {864, "Sandy Clay Loam"},
        {865, "Clay Loam"},
        {866, "Silty Clay Loam"},
        {867, "Sandy Clay"},
        {868, "Silty Clay"},
        {869, "Clay"},
        {914, "Scenarios"},
        {915, "Soil Type"},
        {916, "Drainage Scenario"},
        {917, "Climate File"},
        {918, "Crop 1"},
        {919, "Irrigation Plan 1"},
        {920, "Crop 2"},
        {921, "Irrigation Plan 2"},
        {922, "Crop 3"},
        {923, "Irrigation Plan 3"},
        {964, "Date"},
        {965, "Crop"},
        {966, "Root Depth (m)"},
        {967, "Crop Cover"},
        {968, "Rainfall (mm)"},
        {969, "Interception (mm)"},
        {970, "Run Off (mm)"},
        {971, "Actual ET (mm)"},
        {972, "Irrigation (mm)"},
        {973, "Rzone Def (mm)"},
        {974, "W. T. Depth (m)"},
        {975, "Drain Flow (mm)"},
        {976, "ECe Top Soil (dS/m)"},
        {977, "ECe Rootzone (dS/m)"},
        {978, "ECe Unsat. Zone (dS/m)"},
        {979, "Water Fraction - Top Soil"},
        {980, "Water Fraction - Rootzone"},
        {981, "Water Fraction - Unsat. zone"},
        {982, "EC Top Soil (dS/m)"},
        {983, "EC Rootzone (dS/m)"},
        {984, "EC Unsat. zone (dS/m)"},
        {985, "EC Saturated zone (dS/m)"},
        {986, "EC Ground water (dS/m)"},
        {987, "EC Drain Water (dS/m)"},
        {988, "W.C. in Topsoil(mm)"},
        {989, "W.C. in Rootzone(mm)"},
        {990, "W.C. in Unsat. Zone(mm)"},
        {991, "W.C in Sat. Zone (mm)"},
        {992, "W.C. in Groundwater (mm)"},
        {999, "Deep Perc (mm)"},
        {1000, "Start Date"},
        {1001, "Finish Date"},
        {1003, "No Irrigation"},
        {1004, "No Drainage"},
        {1005, "No Salinity"},
        {1021, "Initial Soil Water Deficit"},
        {1022, "Initial Water Table Depth"},
        {1023, "Initial ECe Rootzone"},
        {1024, "Initial EC Saturated Zone"},
        {1025, "Initial EC Ground water"},
        {1271, "Model Run"},
        {1272, "Drainage Depth"},
        {1273, "Drain Spacing"},
        {1274, "Drain Diameter"},
        {2470, "Export Results to .csv File"},
        {2471, "Import Old Style .csv Results"},
        {2472, "Import New Style .csv Results"},
        {2473, "Import Results File"},
        {2474, "Export .drr File"},
        {2475, "Unforeseen error. Error Loading Results File. Results File not loaded."},
        {2476, "Unforeseen error. Error Exporting Results as .csv file. Results not Exported."},
        {2477, "Unforeseen error. Error Saving Results. Results not Saved."},
        {2484, "Calculating Summary Data...."},
        {2485, "Max"},
        {2486, "Min"},
        {2487, "Ave"},
        {2488, "Total"},
        {2490, "Summary Data ("},
        {2641, "Loading Chart Data...."},
        {2672, "Daily "},
        {2673, "Cumulative "},
        {2674, "Maximum "},
        {2675, "Minimum "},
        {2676, "Average "},
        {2677, "Max, Min, Ave "},
        {2678, "Total "},
        {2679, "Monthly "},
        {2686, " and "},
        {2688, "Crop"},
        {2689, "Root depth"},
        {2690, "Crop Cover"},
        {2691, "Rainfall"},
        {2692, "Interception"},
        {2693, "Surface Runoff"},
        {2694, "Actual ET"},
        {2695, "Irrigation"},
        {2696, "Rootzone Deficit"},
        {2697, "Water Table Depth"},
        {2698, "Drain Flow"},
        {2699, "ECe - top soil"},
        {2700, "ECe - rootzone"},
        {2701, "ECe - unsat. zone"},
        {2702, "Water Fraction - top soil"},
        {2703, "Water Fraction - rootzone"},
        {2704, "Water Fraction - unsat. zone"},
        {2705, "EC - top soil"},
        {2706, "EC - rootzone"},
        {2707, "EC - unsat. zone"},
        {2708, "EC - sat. zone"},
        {2709, "EC - groundwater"},
        {2710, "EC - drainwater"},
        {2711, "Water Content - top soil"},
        {2712, "Water Content - rootzone"},
        {2713, "Water Content - unsat. zone"},
        {2714, "Water Content - sat. zone"},
        {2715, "Water Content - groundwater"},
        {2830, "Annual Summary Data ("},
        {2831, "Monthly Summary Data ("},
        {2832, "Seasonal Summary Data ("},
        {2835, "Results File: "},
        {2807, "Crop"},
        {2970, "Annual "},
        {2971, "Monthly "},
        {2972, "Seasonal "},
        {2974, "Years"},
        {2975, "Months"},
        {2976, "Seasons"},
        {2978, " Total Rainfall"},
        {2979, " Total Irrigation"},
        {2980, " Total Surface run-off"},
        {2981, " Total Drain Flow"},
        {2982, " Water Table Depth"},
        {2983, " Rootzone Salinity"},
        {2984, " Drainwater Salinity"},
        {2988, " Relative Transpiration (Moisture)"},
        {2989, " Relative Transpiration (Salinity)"},
        {2990, " Max"},
        {2991, " Min"},
        {2994, "Crop "},
        {3002, "Plot Year"},
        {3003, "Plot Month"},
        {3004, "Plot Season"},
        {3008, " (+ Other Result Files)"},
    };
    // The table is built on the first call only and is never changed afterwards.
    return table;
}

} // namespace

QString builtInText(int number)
{
    const auto it = texts().find(number);
    // A number without an entry gives a null QString, which isEmpty() reports as empty. The texts
    // are converted as Latin-1.
    return it == texts().end() ? QString() : QString::fromLatin1(it->second);
}

QString resultsText(int number)
{
    // The if tests whether the std::function holds a target, so an empty lookup goes straight to
    // the built-in text.
    if (const auto& lookup = lookupFunction()) {
        QString t = lookup(number);
        // An empty answer from the lookup is treated like a missing one, and the built-in text is
        // used instead.
        if (!t.isEmpty())
            return t;
    }
    return builtInText(number);
}

void setResultsTextLookup(std::function<QString(int)> lookup)
{
    // Moving in an empty function clears the lookup, and resultsText falls back to the built-in
    // texts.
    lookupFunction() = std::move(lookup);
}

} // namespace fluvo::results
