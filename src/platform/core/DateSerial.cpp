/*
 * Converts between calendar dates and the suite's day serials, writes serials as text and parses
 * text back. Both conversions count days from the Unix epoch: daysFromCivil and civilFromDays are
 * inverses, and kSerialZero, the count for 30 December 1899, is subtracted or added to move
 * between that count and a serial. parseDate checks every field strictly before it calls
 * serialFromYmd, so it never relies on that function's rollover.
 */
#include "platform/core/DateSerial.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace fluvo::platform {
namespace {

// Days from 1 March of year 0 (proleptic Gregorian) to the given civil date.
long daysFromCivil(long y, unsigned m, unsigned d)
{
    // Years are counted from March so that the leap day falls at the end of a year, which places
    // January and February in the year before: for 15 February 2000, y becomes 1999.
    y -= m <= 2;
    // An era is 400 years of 146097 days (400 × 365 + 97 leap days); subtracting 399 first makes
    // the division round down for negative years.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

Ymd civilFromDays(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so mp 10 and 11 are January and February, and the line below
    // raises the year by one for them.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Ymd{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Unix-epoch day of serial 0 (30 December 1899).
const long kSerialZero = daysFromCivil(1899, 12, 30);

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
} // namespace

bool isLeapYear(int year)
{
    // 1900 is divisible by 100 but not by 400, so it is not a leap year; 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[(month - 1) % 12];
}

int serialFromYmd(int year, int month, int day)
{
    // Normalise the month first, then let the day roll over.
    int m0 = month - 1;
    // This is floor division of the zero-based month: month 13 gives m0 12, which moves on one
    // year to January, and month 0 gives m0 -1, which moves back one year to December.
    year += m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
    m0 = ((m0 % 12) + 12) % 12;
    // The result is the serial of the month's first day plus day - 1, so a day beyond the month
    // runs on: 1 January 1900 is serial 2, and day 32 of that month is 1 February.
    return static_cast<int>(daysFromCivil(year, static_cast<unsigned>(m0 + 1), 1) - kSerialZero) + day - 1;
}

Ymd ymdFromSerial(int serial)
{
    return civilFromDays(kSerialZero + serial);
}

int dayOfYear(int serial)
{
    return serial - serialFromYmd(yearOf(serial), 1, 1) + 1;
}

const char* monthAbbreviation(int month)
{
    return month >= 1 && month <= 12 ? kMonths[static_cast<size_t>(month - 1)] : "";
}

std::string formatDdMmmYyyy(int serial)
{
    const Ymd d = ymdFromSerial(serial);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%s/%04d", d.day, monthAbbreviation(d.month), d.year);
    return buffer;
}

std::string formatDdMmYyyy(int serial)
{
    const Ymd d = ymdFromSerial(serial);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", d.day, d.month, d.year);
    return buffer;
}

std::optional<int> parseDate(const std::string& text)
{
    const auto first = text.find('/');
    const auto second = first == std::string::npos ? std::string::npos : text.find('/', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    auto number = [](const std::string& s) -> std::optional<int> {
        // An empty field is refused, and at most four digits are read, so v is never above 9999
        // and cannot overflow.
        if (s.empty() || s.size() > 4)
            return std::nullopt;
        int v = 0;
        for (char c : s) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    const auto day = number(text.substr(0, first));
    const std::string monthText = text.substr(first + 1, second - first - 1);
    const auto year = number(text.substr(second + 1));
    // The year must be 100 or more, which together with the four-digit limit keeps it within
    // kMinSerial..kMaxSerial.
    if (!day || !year || *year < 100)
        return std::nullopt;
    int month = 0;
    // A numeric month is tried first; only a field of exactly three characters is compared with
    // the abbreviations, ignoring letter case, so "05/JAN/2003" reads as 5 January 2003.
    if (auto m = number(monthText)) {
        month = *m;
    } else if (monthText.size() == 3) {
        for (int i = 0; i < 12; ++i) {
            const char* name = kMonths[static_cast<size_t>(i)];
            bool same = true;
            for (int k = 0; k < 3; ++k)
                same = same && std::tolower(static_cast<unsigned char>(monthText[static_cast<size_t>(k)])) ==
                                   std::tolower(static_cast<unsigned char>(name[k]));
            if (same)
                month = i + 1;
        }
    }
    // The day is checked against its own month, so nothing rolls over: "29/Feb/1900" and
    // "31/04/2003" are refused.
    if (month < 1 || month > 12 || *day < 1 || *day > daysInMonth(*year, month))
        return std::nullopt;
    return serialFromYmd(*year, month, *day);
}

} // namespace fluvo::platform
