/*
 * Tests the helpers for lists of three-character zero-padded integers, for rounding halves to even
 * or to a count of significant digits, for reading the number at the start of a text whatever the
 * C locale, and for turning doubles into integers only within a range. Conversions out of range or
 * of NaN and infinity yield nothing that tests true.
 */
#include "platform/core/CheckedNumber.h"
#include "platform/core/NumberList.h"
#include "platform/core/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include <clocale>

using namespace fluvo::platform;

TEST(NumberList, ReadsItemsLeniently)
{
    // Read as three-character items "005", "010", " 7 ", "12x" and "   ": 15 characters give 5
    // items.
    const std::string list = "005010 7 12x   ";
    EXPECT_EQ(numberListCount(list), 5);
    EXPECT_EQ(numberListItem(list, 0), 5);
    EXPECT_EQ(numberListItem(list, 1), 10);
    EXPECT_EQ(numberListItem(list, 2), 7);  // blanks ignored
    EXPECT_EQ(numberListItem(list, 3), 12); // stops at the letter
    EXPECT_EQ(numberListItem(list, 4), 0);  // blanks only
    EXPECT_EQ(numberListItem(list, 5), 0);  // beyond the end
    EXPECT_EQ(numberListItem("05", 0), 5);  // a short last item still reads
}

TEST(NumberList, WritesZeroPaddedItems)
{
    EXPECT_EQ(formatNumberListItem(5), "005");
    EXPECT_EQ(formatNumberListItem(0), "000");
    EXPECT_EQ(formatNumberList({1, 20, 300}), "001020300");
    EXPECT_EQ(readNumberList(formatNumberList({1, 20, 300})), (std::vector<int>{1, 20, 300}));
}

TEST(Rounding, HalvesGoToEven)
{
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(3.5), 4.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(roundedIn(0.5), 0);
    EXPECT_EQ(roundedIn(1.5), 2);
    // 0.125 is exact in binary, so this is a true half and goes down to the even 0.12.
    EXPECT_DOUBLE_EQ(roundHalfEven(0.125, 2), 0.12);
}

TEST(Rounding, SignificantDigitsAsARecordKeepsThem)
{
    // The sum of two floats taken as doubles differs from 4.97f in late digits; at 7 significant
    // digits both are expected equal.
    EXPECT_EQ(roundSignificant(double(4.82f) + double(0.30f) / 2.0, 7), roundSignificant(4.97f, 7));
    EXPECT_DOUBLE_EQ(roundSignificant(1234567.8, 7), 1234568.0);
    EXPECT_DOUBLE_EQ(roundSignificant(0.000123456789, 3), 0.000123);
    EXPECT_DOUBLE_EQ(roundSignificant(-98765.4, 2), -99000.0);
    EXPECT_EQ(roundSignificant(0.0, 7), 0.0);
    EXPECT_TRUE(std::isnan(roundSignificant(std::nan(""), 7)));
}

TEST(LeadingNumber, ReadsLikeALenientParser)
{
    EXPECT_DOUBLE_EQ(leadingNumber("  12.5abc"), 12.5);
    EXPECT_DOUBLE_EQ(leadingNumber("-3"), -3.0);
    EXPECT_DOUBLE_EQ(leadingNumber("abc"), 0.0);
    // A blank inside the number is skipped, so the digits join.
    EXPECT_DOUBLE_EQ(leadingNumber("1 2"), 12.0);
    EXPECT_DOUBLE_EQ(leadingNumber("1e3x"), 1000.0);
    EXPECT_DOUBLE_EQ(leadingNumber("+2.5"), 2.5);
}

TEST(LeadingNumber, IgnoresTheProgramsLocale)
{
    // A decimal-comma locale must not change how stored texts read.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Either decimal-comma locale will do; the restore below still runs when the expectation
    // fails, since EXPECT does not stop the test.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_DOUBLE_EQ(leadingNumber("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(CheckedNumber, ValuesFromFilesBecomeIntegersOnlyWithinRange)
{
    // Converting a value beyond the integer is undefined: the helpers refuse it instead.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(roundedIn(2.5, 0, 10), 2);
    EXPECT_EQ(roundedIn(-0.4, 0, 10), 0);
    EXPECT_FALSE(roundedIn(1e9, 0, 70000));
    EXPECT_FALSE(roundedIn(3e9));
    EXPECT_FALSE(roundedIn(nan));
    EXPECT_FALSE(roundedIn(-inf));
    // 32767.5 rounds to 32768, one past the int16 maximum, so only the first fits.
    EXPECT_EQ(roundedIn<std::int16_t>(32767.4), std::int16_t{32767});
    EXPECT_FALSE(roundedIn<std::int16_t>(32767.5));
    EXPECT_EQ(truncatedIn(-2.9, -5, 5), -2);
    EXPECT_FALSE(truncatedIn(1e300));
    // 9.3e18 lies past 2^63 − 1 (about 9.22e18); -9.2e18 fits and is exact as a double.
    EXPECT_FALSE(truncatedIn<std::int64_t>(9.3e18));
    EXPECT_EQ(truncatedIn<std::int64_t>(-9.2e18), std::int64_t{-9200000000000000000});
    EXPECT_EQ(wholeIn(7.0, 0, 10), 7);
    EXPECT_FALSE(wholeIn(7.5, 0, 10));
    EXPECT_TRUE(finiteIn(1.0, 0.0, 1.0));
    EXPECT_FALSE(finiteIn(nan, 0.0, 1.0));
}

TEST(NumberList, AThreeCharacterItemBeyondAnyIntIsNoUndefinedConversion)
{
    // "9e9" fits three characters and reads 9 000 000 000.
    EXPECT_EQ(numberListItem("0059e9", 1), std::numeric_limits<int>::max());
    // Items 005, 010 and 999 all lie within 0..999; "9e9" and "-99" do not.
    EXPECT_TRUE(numberListWithin("005010999", 0, 999));
    EXPECT_FALSE(numberListWithin("0059e9", 0, 999));
    EXPECT_FALSE(numberListWithin("005-99", 0, 999));
}
