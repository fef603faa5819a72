#include "localise/StringTable.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

using namespace fluvo::localise;

namespace {

//! Restores the language offset after a test that changes it.
struct LanguageGuard
{
    ~LanguageGuard() { setLanguageOffset(0); }
};

} // namespace

// Every numbered string of the reference list is in the built-in table with exactly its text
// (leading and trailing blanks count: "Day ", " dS/m", "Table of Results ").
TEST(StringTable, HoldsEveryListedStringWithItsText)
{
    QFile listed(QStringLiteral(FLUVO_LOCALISE_TEST_DATA "/listed_strings.tsv"));
    ASSERT_TRUE(listed.open(QIODevice::ReadOnly));
    const StringTable expected = StringTable::fromTsv(listed);
    ASSERT_EQ(expected.size(), 710);

    const StringTable& table = StringTable::builtIn();
    for (int number : expected.numbers()) {
        const std::optional<QString> text = table.find(number);
        ASSERT_TRUE(text.has_value()) << "string " << number << " missing";
        EXPECT_EQ(*text, *expected.find(number)) << "string " << number;
    }
}

TEST(StringTable, KnownTextsAndStringsGivenOnlyInPassing)
{
    const struct
    {
        int number;
        const char* text;
    } cases[] = {
        {401, "Version"},
        {183, "&Toolbar"},
        {1831, " dS/m"},
        {631, ";|Day Number|Amount    "},
        {273, "Full Access"},
        {2002, "Do you wish to restore default database?"},
        {2010, "Database Files (*.mdb)|*.mdb|"},
        {2672, "Daily "},
        {2686, " and "},
        {2832, "Seasonal Summary Data ("},
        {2976, "Seasons"},
        {678, "Column Delimiter"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadResString(c.number), QString::fromUtf8(c.text)) << c.number;
}

TEST(StringTable, MissingNumberGivesEmptyText)
{
    EXPECT_FALSE(StringTable::builtIn().contains(0));
    EXPECT_EQ(LoadResString(0), QString());
    EXPECT_EQ(LoadResString(4646), QString());
    EXPECT_FALSE(findNumberedString(95).has_value());
}

// String n of the language in use is entry n + intLanguage.
TEST(StringTable, NumberedStringsAreLoadedAtTheLanguageOffset)
{
    LanguageGuard guard;
    EXPECT_EQ(numberedString(401), QStringLiteral("Version"));

    setLanguageOffset(-100); // entry 301 does not exist, entry 305 does
    EXPECT_EQ(numberedString(401), QString());
    EXPECT_EQ(numberedString(405), QStringLiteral("&Cancel")); // entry 305

    setLanguageOffset(10000); // a language without strings: every message is missing
    EXPECT_FALSE(findNumberedString(401).has_value());
    EXPECT_EQ(numberedString(401), QString());

    setLanguageOffset(std::numeric_limits<int>::max()); // no overflow into a valid number
    EXPECT_FALSE(findNumberedString(401).has_value());
}

TEST(StringTable, ReadsTabSeparatedTextWithEscapes)
{
    const StringTable table = StringTable::fromTsv(QByteArrayLiteral("number\ttext\r\n"
                                                                     "5\t  blanks kept  \r\n"
                                                                     "7\tline\\none\\ttab\\\\slash\n"
                                                                     "x\tnot a number\n"
                                                                     "\tno number\n"
                                                                     "9\t\n"
                                                                     "12\ta\tb\n"));
    EXPECT_EQ(table.size(), 4);
    EXPECT_EQ(table.find(5), QStringLiteral("  blanks kept  "));
    EXPECT_EQ(table.find(7), QStringLiteral("line\none\ttab\\slash"));
    EXPECT_EQ(table.find(9), QString());
    EXPECT_TRUE(table.contains(9));
    EXPECT_EQ(table.find(12), QStringLiteral("a\tb"));
}

// Another language is added under its own offset; the built-in language stays.
TEST(StringTable, AnotherLanguageMergedAtItsOffset)
{
    LanguageGuard guard;
    StringTable second;
    second.insert(20401, QStringLiteral("Versión"));
    StringTable::mergeIntoProgramTable(second);
    setLanguageOffset(20000);
    EXPECT_EQ(numberedString(401), QStringLiteral("Versión"));
    setLanguageOffset(0);
    EXPECT_EQ(numberedString(401), QStringLiteral("Version"));
}
