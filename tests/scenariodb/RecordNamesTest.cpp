// Record names: the rules for names that users give, and the private names of scenario copies.

#include "scenariodb/RecordNames.h"

#include <gtest/gtest.h>

using namespace fluvo::scenariodb;

TEST(RecordNames, NamesUsersGiveFollowTheRules)
{
    const QStringList existing = {QStringLiteral("Loam"), QStringLiteral("  Clay loam "),
                                  QStringLiteral("               Delta_Sand")};
    struct Case
    {
        const char* typed;
        NameProblem problem;
    };
    const Case cases[] = {
        {"Sandy Loam", NameProblem::None},
        {"  Silt  ", NameProblem::None},
        {"12345678901234567890", NameProblem::None},     // exactly 20 characters
        {"  12345678901234567890  ", NameProblem::None}, // 20 after trimming
        {"123456789012345678901", NameProblem::TooLong}, // 21 characters
        {"", NameProblem::Blank},
        {"     ", NameProblem::Blank},
        {"O'Brien", NameProblem::Apostrophe},
        {"'", NameProblem::Apostrophe},
        {"loam", NameProblem::Duplicate},
        {" LOAM ", NameProblem::Duplicate},
        {"clay LOAM", NameProblem::Duplicate},
        {"Delta_Sand", NameProblem::Duplicate}, // a private copy's list entry is its trimmed name
        {"Loam 2", NameProblem::None},
        {"Cr\xe8" "me br\xfb" "l\xe9" "e", NameProblem::None}, // Western European letters are stored as typed
        {"Row\n2", NameProblem::Characters},          // a line break would split a CSV line
        {"Tab\tname", NameProblem::Characters},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkRecordName(QString::fromLatin1(c.typed), existing), c.problem)
            << "'" << c.typed << "'";
    // Characters the files' single-byte code page cannot store once came back as "?".
    EXPECT_EQ(checkRecordName(QStringLiteral("\u0394elta"), existing), NameProblem::Characters);
    EXPECT_TRUE(nameCharacterProblem(QStringLiteral("\u6C34 field")).contains(QStringLiteral("\u6C34")));
    EXPECT_TRUE(nameCharacterProblem(QStringLiteral("\u20AC 5 plan")).isEmpty()); // the euro sign is in it
    // Letter case is folded the same way for every letter, not only A to Z.
    EXPECT_EQ(checkRecordName(QStringLiteral("\u00e9chalote"), {QStringLiteral("\u00c9chalote")}),
              NameProblem::Duplicate);
}

TEST(RecordNames, PrivateNamesCarryTheScenarioRightAlignedInTwentyCharacters)
{
    const QString delta = privateName(QStringLiteral("Delta"), QStringLiteral("Clay loam"));
    EXPECT_EQ(delta, QString(15, QLatin1Char(' ')) + QStringLiteral("Delta_Clay loam"));
    EXPECT_EQ(scenarioRecordPrefix(QStringLiteral("Delta")).size(), 21);
    EXPECT_TRUE(isPrivateName(delta));
    EXPECT_EQ(baseName(delta), QStringLiteral("Clay loam"));
    EXPECT_EQ(owningScenario(delta), QStringLiteral("Delta"));
    EXPECT_EQ(delta.trimmed(), QStringLiteral("Delta_Clay loam"));

    // The worked example: Wet year and Loam make 25 characters.
    const QString wet = privateName(QStringLiteral("Wet year"), QStringLiteral("Loam"));
    EXPECT_EQ(wet.size(), 25);
    EXPECT_EQ(wet.left(12), QString(12, QLatin1Char(' ')));
    EXPECT_EQ(baseName(wet), QStringLiteral("Loam"));
    EXPECT_EQ(owningScenario(wet), QStringLiteral("Wet year"));

    // A scenario name of 20 characters: no leading blank, still a private name by its length.
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const QString full = privateName(twenty, QStringLiteral("S"));
    EXPECT_EQ(full, twenty + QStringLiteral("_S"));
    EXPECT_TRUE(isPrivateName(full));
    EXPECT_EQ(baseName(full), QStringLiteral("S"));
    EXPECT_EQ(owningScenario(full), twenty);

    // Lists show base records and, of the copies, the one the current scenario carries.
    EXPECT_TRUE(listsRecord(QStringLiteral("Clay loam"), QString()));
    EXPECT_TRUE(listsRecord(delta, delta));
    EXPECT_FALSE(listsRecord(delta, wet));
    EXPECT_FALSE(listsRecord(delta, QString()));

    // Base records: 20 characters or fewer.
    EXPECT_FALSE(isPrivateName(twenty));
    EXPECT_EQ(baseName(twenty), twenty);
    EXPECT_EQ(owningScenario(twenty), QString());
}
