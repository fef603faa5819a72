/*
 * Implements the shared calendar arithmetic over date serials from the platform's date functions.
 * The 365-day year is mapped onto real dates by ActualDayOfYear and AddDays365.
 * PlantingDateInYear, SeasonStartDate and SeasonEndDate are built on those two. RootDepthOnDay and
 * CropCoverOnDay give the growth curves by day after planting.
 */
#include "model/CropCalendar.h"

#include "platform/core/DateSerial.h"

#include <cmath>

namespace fluvo::model {

namespace pf = fluvo::platform;

namespace {

//! 31 December of the year before `year`.
int dayZeroOf(int year)
{
    return platform::serialFromYmd(year, 1, 1) - 1;
}

} // namespace

bool IsLeapYear(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int DayOfYear(int date)
{
    return pf::dayOfYear(date);
}

int ActualDayOfYear(int day, int date)
{
    const int year = pf::yearOf(date);
    if (!IsLeapYear(year))
        return day;
    // After February of a leap year the 365-day calendar is one day behind.
    const int d = pf::serialFromYmd(year - 1, 12, 31) + day;
    const pf::Ymd ymd = pf::ymdFromSerial(d);
    return (ymd.year > year || ymd.month > 2) ? day + 1 : day;
}

int AddDays365(int date, int n)
{
    // For 1 February 2024 plus 40 days, r is 12 March; leap year, after February, start before 29
    // February, so the result is 13 March.
    int r = date + n;
    const pf::Ymd y = pf::ymdFromSerial(r);
    if (IsLeapYear(y.year) && y.month > 2 && date < pf::serialFromYmd(y.year, 2, 29))
        ++r;
    return r;
}

int NextCropIndex(int slot, int count)
{
    if (count <= 0)
        return 0;
    // Slots run 1..count: with 3 slots, slot 2 gives 3 and slot 3 gives 1.
    const int next = (slot + 1) % count;
    return next == 0 ? count : next;
}

float RootDepthOnDay(int day, float P, int maxDay, float M)
{
    // Day counts are 16-bit numbers.
    const int n = static_cast<std::int16_t>(day);
    const int N = static_cast<std::int16_t>(maxDay);
    if (n < 0)
        return 0.0f;
    if (n == 0)
        return P;
    // The division happens only for 1 <= n <= N, so N is positive there. At n = N the sine is near
    // 1, giving nearly M.
    if (n <= N) {
        const float q = static_cast<float>(static_cast<double>(n) / N);
        const float bracket = static_cast<float>(0.5 * std::sin(3.03 * q - 1.47) + 0.5);
        return P + (M - P) * bracket;
    }
    return M;
}

namespace {
// A stage of no length gives no slope; the tests before it already chose the stage's value.
double quotient(double num, double den)
{
    return den == 0.0 ? 0.0 : num / den;
}
} // namespace

float CropCoverOnDay(int n, int b, int c, int d, int e, int f, int g)
{
    const float r = static_cast<float>(g) / 100.0f /* [%] to a fraction */;
    if (n > f)
        return 0.0f;
    // The full-cover plateau is tested before the decline, so on day e the full value wins.
    if (d <= n && n <= e)
        return r;
    if (e <= n && n <= f)
        return static_cast<float>(r - r * quotient(n - e, f - e));
    if (c <= n && n <= d) {
        if (g <= 20)
            return r;
        return static_cast<float>((static_cast<double>(r) - 0.2) * quotient(n - c, d - c) + 0.2);
    }
    if (b <= n && n <= c)
        return static_cast<float>(0.2 * quotient(n - b, c - b));
    return 0.0f;
}

int PlantingDateInYear(int plantingDay, int year)
{
    const int zero = dayZeroOf(year);
    return zero + ActualDayOfYear(plantingDay, zero + 1);
}

int SeasonStartDate(int plantingDay, int date)
{
    const int year = platform::yearOf(date);
    // For planting day 300 and a date on day 100 of 2023, the season began in 2022.
    return PlantingDateInYear(plantingDay, plantingDay > DayOfYear(date) ? year - 1 : year);
}

int SeasonEndDate(int plantingDate, int harvestDuration)
{
    return AddDays365(plantingDate, harvestDuration > 1 ? harvestDuration - 1 : 0);
}

} // namespace fluvo::model
