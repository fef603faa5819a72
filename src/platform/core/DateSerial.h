#pragma once
// Whole-day date serial numbers as stored in every file and database of the suite:
// serial 2 is 1 January 1900 (serial 0 is 30 December 1899), one per day, no gaps.

#include <optional>
#include <string>

namespace fluvo::platform {

struct Ymd
{
    int year = 1899;
    int month = 12; //!< 1..12
    int day = 30;   //!< 1..31
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

//! Serial of a calendar day. Days beyond the month roll over (31 April is 1 May), as does month 13.
int serialFromYmd(int year, int month, int day);
Ymd ymdFromSerial(int serial);
inline int yearOf(int serial)
{
    return ymdFromSerial(serial).year;
}
inline int monthOf(int serial)
{
    return ymdFromSerial(serial).month;
}
inline int dayOf(int serial)
{
    return ymdFromSerial(serial).day;
}
//! Day of the year, 1 January = 1.
int dayOfYear(int serial);

//! English month abbreviation "Jan" .. "Dec" (month 1..12).
const char* monthAbbreviation(int month);

//! "dd/mmm/yyyy", e.g. "05/Jan/2003": English month names whatever the locale.
std::string formatDdMmmYyyy(int serial);
//! "dd/mm/yyyy", e.g. "05/01/2003".
std::string formatDdMmYyyy(int serial);

//! Reads "dd/mmm/yyyy" (month abbreviation in any letter case) or "dd/mm/yyyy"; nothing else.
std::optional<int> parseDate(const std::string& text);

//! First and last serials that a four-digit year can name (1 Jan 100 .. 31 Dec 9999).
constexpr int kMinSerial = -657434;
constexpr int kMaxSerial = 2958465;

} // namespace fluvo::platform
