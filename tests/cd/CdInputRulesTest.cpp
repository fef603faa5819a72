// What the grid lets into the three input columns, typed key by key or pasted.

#include "cd/QStringPrinter.h"

#include "cd/CdInputRules.h"

#include <gtest/gtest.h>

using namespace fluvo::cd;

namespace {

//! The cell's text after typing keys one by one into a cell that held `text`.
QString typed(int column, QString text, const QString& keys)
{
    // Each key goes to typeKey with the previous result, as keystrokes in a grid cell would.
    for (QChar k : keys)
        text = typeKey(column, text, k);
    return text;
}

} // namespace

TEST(CdInputRules, TypedKeysKeepEachColumnsLimits)
{
    struct Case
    {
        int column;
        const char* before;
        const char* keys;
        const char* after;
    };
    // A weir number stops at 100 with one point only. "c" and "O" become CLOSED and OPEN, and once
    // a cell holds a word, digits are refused, as are letters or signs after a number. In the
    // seepage column, "+" drops a minus and "-" adds one only once; -1000 is allowed but -10000 is
    // not, and letters are ignored. Salinity stops at 1000 and ignores "-".
    const std::vector<Case> cases = {
        {kWeir, "", "100", "100"},         {kWeir, "100", "0", "100"}, // 1000 m is refused
        {kWeir, "100", ".", "100."},                                   // "100." reads 100
        {kWeir, "100.", "5", "100."},                                  // 100.5 is refused
        {kWeir, "0.", "55", "0.55"},       {kWeir, "1.5", ".", "1.5"}, // one point only
        {kWeir, "", "c", "CLOSED"},        {kWeir, "", "O", "OPEN"},
        {kWeir, "CLOSED", "5.", "CLOSED"}, {kWeir, "0.5", "c-+", "0.5"},
        {kSeepage, "", "-5", "-5"},        {kSeepage, "-5", "+", "5"},
        {kSeepage, "5", "-", "-5"},        {kSeepage, "-5", "-", "-5"},
        {kSeepage, "-100", "0", "-1000"},  {kSeepage, "-1000", "0", "-1000"},
        {kSeepage, "999", ".5", "999.5"},  {kSeepage, "", "co", ""},
        {kSalinity, "", "1000", "1000"},   {kSalinity, "1000", "1", "1000"},
        {kSalinity, "", "-4", "4"},        {kSalinity, "", "o", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed(c.column, QString::fromLatin1(c.before), QString::fromLatin1(c.keys)),
                  QString::fromLatin1(c.after))
            << "column " << c.column << " \"" << c.before << "\" + " << c.keys;
}

TEST(CdInputRules, BackspaceTakesTheLastCharacterOrTheWholeWord)
{
    // A word is cleared whole, a number loses its last character, a lone minus leaves an empty
    // cell, and an empty cell stays empty.
    EXPECT_EQ(backspace(kWeir, QStringLiteral("CLOSED")), QString());
    EXPECT_EQ(backspace(kWeir, QStringLiteral("OPEN")), QString());
    EXPECT_EQ(backspace(kWeir, QStringLiteral("0.55")), QStringLiteral("0.5"));
    EXPECT_EQ(backspace(kSeepage, QStringLiteral("-")), QString());
    EXPECT_EQ(backspace(kSalinity, QString()), QString());
}

TEST(CdInputRules, PastedTextsObeyTheTypedLimitsAndAreEmptiedOtherwise)
{
    struct Case
    {
        int column;
        const char* pasted;
        const char* kept;
    };
    // Words match regardless of case and surrounding spaces. Out-of-range or non-numeric text
    // gives an empty cell. Kept numbers are normalised: "2.50" becomes "2.5", "1E-1" becomes
    // "0.1", "+3" becomes "3", "-0" becomes "0", and "0.123456789" is rounded to seven significant
    // digits.
    const std::vector<Case> cases = {
        {kWeir, "open", "OPEN"},
        {kWeir, " Closed ", "CLOSED"},
        {kWeir, "150", ""},
        {kWeir, "100", "100"},
        {kWeir, "-2.5", ""}, // never its magnitude
        {kWeir, "2.50", "2.5"},
        {kWeir, "abc", ""},
        {kWeir, "1,5", ""},
        {kWeir, "1E-1", "0.1"},
        {kSeepage, "-5000", ""},
        {kSeepage, "5000", ""},
        {kSeepage, "-999.25", "-999.25"},
        {kSeepage, "+3", "3"},
        {kSeepage, "0.123456789", "0.1234568"},
        {kSeepage, "-0", "0"},
        {kSalinity, "-4", ""},
        {kSalinity, "4.000", "4"},
        {kSalinity, "1000.5", ""},
        {kSalinity, "", ""},
    };
    for (const Case& c : cases) {
        const QString kept = checkPasted(c.column, QString::fromLatin1(c.pasted));
        EXPECT_EQ(kept, QString::fromLatin1(c.kept)) << "column " << c.column << " \"" << c.pasted << "\"";
        // Whatever checkPasted keeps, even an empty result, passes isValidInput, so a paste cannot
        // store a text that typing could not produce.
        EXPECT_TRUE(isValidInput(c.column, kept)) << "what is kept may be stored: " << c.pasted;
    }
}

TEST(CdInputRules, StoredTextsAreCheckedAgainstTheSameLimits)
{
    // Partial texts a typist passes through, such as "100." and a lone "-", are accepted.
    // Lower-case words and a doubled minus are not.
    EXPECT_TRUE(isValidInput(kWeir, QStringLiteral("OPEN")));
    EXPECT_TRUE(isValidInput(kWeir, QStringLiteral("100.")));
    EXPECT_FALSE(isValidInput(kWeir, QStringLiteral("open")));
    EXPECT_FALSE(isValidInput(kWeir, QStringLiteral("100.5")));
    EXPECT_TRUE(isValidInput(kSeepage, QStringLiteral("-")));
    EXPECT_FALSE(isValidInput(kSeepage, QStringLiteral("--1")));
    EXPECT_FALSE(isValidInput(kSalinity, QStringLiteral("OPEN")));
    // leadingValue reads the numeric start of a text and gives 0 when there is none: "-.5x" gives
    // -0.5 and "OPEN" gives 0.
    EXPECT_DOUBLE_EQ(leadingValue(QStringLiteral("100.")), 100.0);
    EXPECT_DOUBLE_EQ(leadingValue(QStringLiteral("-.5x")), -0.5);
    EXPECT_DOUBLE_EQ(leadingValue(QStringLiteral("OPEN")), 0.0);
}
