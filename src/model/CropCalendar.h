#pragma once
// The one crop calendar of the model. The engine, the crop slots (which crop is in the ground on
// a date) and the growth table all count planting dates, harvest days and days after planting
// with these functions, so that a run's start-of-run crop and root depth always match what the
// engine itself computes for that day.
//
// Dates are whole-day serials (serial 2 = 1 January 1900). A planting day of the year is a day of
// a 365-day year: in a leap year days 1..60 fall on 1 January..29 February and days from 61 on
// one day later (day 61 on 2 March), so a crop keeps its calendar date in every year.

#include <cstdint>

namespace fluvo::model {

//! True when year Mod 400 = 0, or year Mod 4 = 0 and year Mod 100 <> 0.
bool IsLeapYear(int year);

//! Day of the year of a date, 1 for 1 January.
int DayOfYear(int date);

//! Day `day` of a 365-day year as the day of the year in the year of `date`: day + 1 when that
//! year is a leap year and 31 December of the year before + day lies after February.
int ActualDayOfYear(int day, int date);

//! date + n, one day more when the year of the result is a leap year, the result lies after
//! February and `date` lies before 29 February of that year.
int AddDays365(int date, int n);

//! The slot after `slot` in a rotation of `count` slots: (slot + 1) Mod count, or count for 0.
int NextCropIndex(int slot, int count);

//! Root depth n days after planting [m]: 0 before planting, P on the planting day, the sine
//! curve up to day N and M from then on. P planting depth [m], N day of maximum root depth,
//! M maximum root depth [m]. n and N are 16-bit day counts.
float RootDepthOnDay(int n, float P, int N, float M);

//! Cover fraction n days after planting [fraction]; b emergence, c 20 % cover, d full cover,
//! e maturity and f harvest day (days after planting), g maximum cover [%].
float CropCoverOnDay(int n, int b, int c, int d, int e, int f, int g);

//! Date on which planting day `plantingDay` (of a 365-day year) falls in `year`:
//! 31 December of the year before + ActualDayOfYear. The engine plants on this date.
int PlantingDateInYear(int plantingDay, int year);

//! Planting date of the season that a run starting on `date` takes for a crop already in the
//! ground: in the year of `date`, or in the year before when plantingDay > DayOfYear(date).
int SeasonStartDate(int plantingDay, int date);

//! Last day in the ground of a crop planted on `plantingDate` whose season lasts
//! `harvestDuration` days (planting day = day 1): AddDays365(plantingDate, harvestDuration - 1).
//! A season of less than one day is taken as one day, so a harvest always follows.
int SeasonEndDate(int plantingDate, int harvestDuration);

} // namespace fluvo::model
