#include "model/CropCalendar.h"

#include "model/engine/Processes.h"
#include "platform/core/DateSerial.h"

namespace fluvo::model {

namespace {

//! 31 December of the year before `year`.
int dayZeroOf(int year)
{
    return platform::serialFromYmd(year, 1, 1) - 1;
}

} // namespace

// The run's own calendar is the engine's; the crop slots, the growth table and the Run command
// count with the very same functions so that the two can never drift apart.

bool IsLeapYear(int year)
{
    return engine::IsLeapYear(year);
}

int DayOfYear(int date)
{
    return engine::DayOfYear(date);
}

int ActualDayOfYear(int day, int date)
{
    return engine::ActualDayOfYear(day, date);
}

int AddDays365(int date, int n)
{
    return engine::AddDays365(date, n);
}

int NextCropIndex(int slot, int count)
{
    return engine::NextCropIndex(slot, count);
}

float RootDepthOnDay(int n, float P, int N, float M)
{
    return engine::RootDepthOnDay(n, P, N, M);
}

float CropCoverOnDay(int n, int b, int c, int d, int e, int f, int g)
{
    return engine::CropCoverOnDay(n, b, c, d, e, f, g);
}

int PlantingDateInYear(int plantingDay, int year)
{
    const int zero = dayZeroOf(year);
    return zero + ActualDayOfYear(plantingDay, zero + 1);
}

int SeasonStartDate(int plantingDay, int date)
{
    const int year = platform::yearOf(date);
    return PlantingDateInYear(plantingDay, plantingDay > DayOfYear(date) ? year - 1 : year);
}

int SeasonEndDate(int plantingDate, int harvestDuration)
{
    return AddDays365(plantingDate, harvestDuration > 1 ? harvestDuration - 1 : 0);
}

} // namespace fluvo::model
