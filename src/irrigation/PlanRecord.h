#pragma once
// How the irrigation plan editor keeps a plan's schedule in its row of table Irrigation, and the
// table behind the plot of the proposed cumulative irrigation.
//
// Lists are texts of three characters per number ("000": 7 is "007"), one item per period or
// per event. A period plan always writes its 12 periods:
//
//   PlansXXX   "0", timing code, amount code per period: "011" fixed interval + fixed amount,
//              "050" no irrigation (whatever amount is chosen), "000" no rule (or a timing
//              without an amount)
//   TimingsXXX the timing parameter of each period, AmountsXXX its amount parameter,
//   DatesXXX   its finish day
//
// The periods in use are those counted in the editor, and beyond them any period with rules of its
// own (rules chosen on the tab shown after the periods in use, without Add), as a stored plan is
// read back. An incomplete last period in use (no timing, or a timing other than "No Irrigation"
// without an amount) is dropped from the count, once; the schedule's length is the finish day of
// the last period kept. A grid plan writes one item per event of its day and amount; an empty cell
// is "000", so that every event keeps its three characters.

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fluvo::irrigation {

constexpr int kPeriods = 12;
//! Timing code of "No Irrigation".
constexpr int kNoIrrigation = 5;
//! Most events a grid holds.
constexpr int kMaxEvents = 731;

//! One period as its controls hold it.
struct PeriodSetting
{
    int timing = 0;      //!< code of the chosen timing rule, 0 for none chosen
    int amount = 0;      //!< code of the chosen amount rule, 0 for none chosen
    int timingValue = 0; //!< timing parameter [days, mm or % of TAM]
    int amountValue = 0; //!< amount parameter [mm or % of TAM]
    int finishDay = 0;   //!< [day number]
    //! A timing rule, and an amount rule unless the timing is "No Irrigation".
    bool complete() const { return timing != 0 && (timing == kNoIrrigation || amount != 0); }
};
using PeriodSettings = std::array<PeriodSetting, kPeriods>;

//! The group of PlansXXX that a period writes.
std::string periodGroup(const PeriodSetting& period);

//! The schedule columns of a period plan.
struct PeriodColumns
{
    int count = 0;    //!< NumberOfApplications: periods in use after dropping an incomplete last one
    int duration = 0; //!< IrrigationDurationXXX: finish day of the last period kept [days]
    std::string dates, amounts, plans, timings;
};
PeriodColumns encodePeriods(const PeriodSettings& periods, int periodCount);
//! The periods a plan holds: the `periodCount` in use, or up to the last period with rules of its
//! own where that lies beyond them, counted as a stored plan is read back.
int periodsHeld(const PeriodSettings& periods, int periodCount);

//! The periods stored in a row, and how many are in use (the highest period with a timing code,
//! 1 when none has one).
struct StoredPeriods
{
    PeriodSettings periods;
    int inUse = 1;
};
StoredPeriods decodePeriods(const std::string& plans, const std::string& timings, const std::string& dates,
                            const std::string& amounts);

//! Day and amount cells of the grid's events, in column order, as their texts.
using EventCells = std::vector<std::pair<QString, QString>>;
//! DatesXXX and AmountsXXX of a grid plan.
std::pair<std::string, std::string> encodeGrid(const EventCells& events);

//! The number a cell's text holds: a decimal number, empty reads 0.
int cellNumber(const QString& text);

//! One point of the cumulative irrigation plot.
struct CumulativePoint
{
    int x = 0;    //!< -32 to 0 before planting, d + 1 for season day d
    double y = 0; //!< [mm]
};
//! The plot's D + 33 points for a season of D days: 0 from day -32, the pre-irrigation amount
//! from its day on (when there is one), then day by day the total of every event on that day.
//! Events outside days 1 to D are left out; events may come in any order.
std::vector<CumulativePoint> cumulativeIrrigation(int seasonDays,
                                                  std::optional<std::pair<int, double>> preIrrigation,
                                                  const std::vector<std::pair<int, double>>& events);

} // namespace fluvo::irrigation
