/*
 * Checks the day-serial calendar functions against fixed anchors. It also tests how they roll over
 * out-of-range months and days, the leap-year rule, and the fixed-format date texts that do not
 * depend on the locale.
 */
#include "platform/core/DateSerial.h"

#include <gtest/gtest.h>

using namespace fluvo::platform;

TEST(DateSerial, KnownSerials)
{
    struct Case
    {
        int y, m, d, serial;
    };
    // Anchors shared with every spreadsheet of the 1900 system after February 1900.
    const Case cases[] = {
        {1899, 12, 30, 0},    {1900, 1, 1, 2},     {1900, 3, 1, 61},      {2000, 1, 1, 36526},
        {2000, 2, 29, 36585}, {2003, 1, 1, 37622}, {2020, 12, 31, 44196},
    };
    // Serial 0 is 1899-12-30, so 1900-01-01 is 2 and 1900-03-01 is 2 + 31 + 28 = 61; since only
    // real days are counted, these agree with spreadsheets from March 1900 on.
    for (const Case& c : cases) {
        EXPECT_EQ(serialFromYmd(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
        const Ymd back = ymdFromSerial(c.serial);
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.m);
        EXPECT_EQ(back.day, c.d);
    }
}

TEST(DateSerial, RollsOverAndCountsDaysOfYear)
{
    // serialFromYmd accepts out-of-range parts and rolls over: April 31 becomes May 1, month 13
    // the next January, and day 0 the previous month's last day.
    EXPECT_EQ(serialFromYmd(2003, 4, 31), serialFromYmd(2003, 5, 1));
    EXPECT_EQ(serialFromYmd(2003, 13, 1), serialFromYmd(2004, 1, 1));
    EXPECT_EQ(serialFromYmd(2004, 1, 0), serialFromYmd(2003, 12, 31));
    EXPECT_EQ(dayOfYear(serialFromYmd(2004, 12, 31)), 366);
    EXPECT_EQ(dayOfYear(serialFromYmd(2003, 12, 31)), 365);
    // 31 + 28 + 1 = 60 in a non-leap year.
    EXPECT_EQ(dayOfYear(serialFromYmd(2003, 3, 1)), 60);
    EXPECT_TRUE(isLeapYear(2000));
    // 1900 is a century year not divisible by 400, so it is not a leap year.
    EXPECT_FALSE(isLeapYear(1900));
}

TEST(DateSerial, TextsAreLocaleFree)
{
    const int s = serialFromYmd(2003, 1, 5);
    EXPECT_EQ(formatDdMmmYyyy(s), "05/Jan/2003");
    EXPECT_EQ(formatDdMmYyyy(s), "05/01/2003");
    EXPECT_EQ(parseDate("05/Jan/2003"), s);
    // Month names match without regard to case, and the day may have one digit.
    EXPECT_EQ(parseDate("5/JAN/2003"), s);
    EXPECT_EQ(parseDate("05/01/2003"), s);
    for (const char* bad :
         {"", "05-Jan-2003", "31/Feb/2003", "29/Feb/2003", "05/Jxn/2003", "05/Jan/", "a/b/c"})
        EXPECT_FALSE(parseDate(bad).has_value()) << bad;
    EXPECT_TRUE(parseDate("29/Feb/2004").has_value());
}
