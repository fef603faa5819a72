#include "model/CropCalendar.h"

#include "platform/core/DateSerial.h"

#include <cmath>

namespace fluvo::model {

namespace {

//! 31 December of the year before `year`.
int dayZeroOf(int year)
{
    return platform::serialFromYmd(year, 1, 1) - 1;
}

std::int16_t toInt16(int v)
{
    return static_cast<std::int16_t>(v);
}

//! (n - from) / (to - from); a stage of no length counts as complete rather than dividing 0 by 0.
double stageFraction(int n, int from, int to)
{
    if (to == from)
        return 1.0;
    return static_cast<double>(n - from) / static_cast<double>(to - from);
}

} // namespace

bool IsLeapYear(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int DayOfYear(int date)
{
    return date - dayZeroOf(platform::yearOf(date));
}

int ActualDayOfYear(int day, int date)
{
    const int year = platform::yearOf(date);
    if (IsLeapYear(year) && dayZeroOf(year) + day > platform::serialFromYmd(year, 2, 29))
        return day + 1;
    return day;
}

int AddDays365(int date, int n)
{
    int r = date + n;
    const int year = platform::yearOf(r);
    if (IsLeapYear(year)) {
        const int leapDay = platform::serialFromYmd(year, 2, 29);
        if (r > leapDay && date < leapDay)
            r += 1;
    }
    return r;
}

int NextCropIndex(int slot, int count)
{
    if (count <= 0)
        return 0;
    const int next = (slot + 1) % count;
    return next == 0 ? count : next;
}

float RootDepthOnDay(int n, float P, int N, float M)
{
    const std::int16_t n16 = toInt16(n);
    const std::int16_t N16 = toInt16(N);
    if (n16 < 0)
        return 0.0f;
    if (n16 == 0)
        return P;
    if (n16 > N16)
        return M;
    const float q = static_cast<float>(static_cast<double>(n16) / static_cast<double>(N16));
    const float bracket = static_cast<float>(0.5 * std::sin(3.03 * static_cast<double>(q) - 1.47) + 0.5);
    return P + (M - P) * bracket; // single precision, as the engine computes it
}

float CropCoverOnDay(int n, int b, int c, int d, int e, int f, int g)
{
    const float r = static_cast<float>(g / 100.0);
    const double rd = r;
    double cover = 0.0;
    if (n > f)
        cover = 0.0;
    else if (d <= n && n <= e)
        cover = rd;
    else if (e <= n && n <= f)
        cover = rd - rd * stageFraction(n, e, f);
    else if (c <= n && n <= d)
        cover = g <= 20 ? rd : (rd - 0.2) * stageFraction(n, c, d) + 0.2;
    else if (b <= n && n <= c)
        cover = 0.2 * stageFraction(n, b, c);
    return static_cast<float>(cover);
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
