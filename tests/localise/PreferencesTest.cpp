/*
 * Checks how Preferences loads program settings from a Settings store and saves them back, each
 * test on a store of its own in a temporary folder. load gives a default for each missing or
 * unconvertible text and completes the results and database paths against a program folder. save
 * writes every value as text, or only the database path and view flags when told the window was
 * minimised. intViewPreferences packs three visibility flags into decimal digits, read by the
 * three visible accessors and built by viewPreferencesFrom, and mainGeometryPixels converts the
 * stored window place to pixels.
 */
#include "localise/Preferences.h"

#include "platform/ui/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fluvo::localise;
using fluvo::platform::Settings;

namespace {

// Has no trailing separator, so the defaults show load adding one: "/opt/fluvo/" for results, with
// the database file inside it.
const QString kProgramFolder = QStringLiteral("/opt/fluvo");

//! A settings store of its own in a temporary folder.
class PreferencesTest : public ::testing::Test
{
protected:
    // The store folder is set before any Settings is made, so each test starts on an empty store;
    // the assert stops the test if the folder could not be made.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        Settings::setStoreFolder(m_folder.path());
    }

    // A new Settings on the preferences application for each call, so a test can write through one
    // and read through another.
    Settings store() const { return Settings(QString::fromLatin1(kPreferencesApplication)); }

    // Deleted with its contents when the fixture ends, after every test.
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(PreferencesTest, DefaultsOnAnEmptyStore)
{
    const Preferences p = Preferences::load(store(), kProgramFolder);
    EXPECT_EQ(p.intCalcSpeed, 0);
    EXPECT_EQ(p.intDisplayOn, 0);
    EXPECT_EQ(p.mainLeft, 1000.0f);
    EXPECT_EQ(p.mainTop, 1000.0f);
    EXPECT_EQ(p.mainWidth, 8000.0f);
    EXPECT_EQ(p.mainHeight, 6500.0f);
    EXPECT_EQ(p.intLanguage, 0);
    EXPECT_EQ(p.strResultsPath, QStringLiteral("/opt/fluvo/"));
    EXPECT_EQ(p.strPassword, QString());
    EXPECT_TRUE(p.bTableOnLoading);
    EXPECT_EQ(p.strDatabasePath, QStringLiteral("/opt/fluvo/Fluvo.mdb"));
    EXPECT_EQ(p.intViewPreferences, 111);
    EXPECT_EQ(p.intUserLevel, 1);
    EXPECT_FALSE(p.bSalinityOff);
    EXPECT_FALSE(p.bDrainageOff);
    EXPECT_FALSE(p.bIrrigationOff);
    EXPECT_EQ(p.lResultsViewPrefs, 0x1FFFFFFF);
    EXPECT_TRUE(p.toolbarVisible());
    EXPECT_TRUE(p.statusBarVisible());
    EXPECT_TRUE(p.statusGridVisible());
    // mainGeometryPixels divides each stored value by the given 15: 1000/15 for left and top,
    // 8000/15 = 533.3 for width and 6500/15 for height.
    EXPECT_EQ(p.mainGeometryPixels(15.0), QRect(67, 67, 533, 433)); // 66.67 and 433.3 rounded

    // A program folder that already ends in a separator gets the file name alone.
    EXPECT_EQ(Preferences::load(store(), QStringLiteral("/")).strDatabasePath, QStringLiteral("/fluvo.mdb"));
}

TEST_F(PreferencesTest, WriteReadRoundTripAsText)
{
    Preferences written;
    written.intCalcSpeed = 7;
    written.intDisplayOn = 2;
    written.mainLeft = 1234.5f;
    written.mainTop = 0.0f;
    written.mainWidth = 9000.0f;
    written.mainHeight = 7000.25f;
    written.intLanguage = 5000;
    // A path with a comma and blanks, to show it comes back unchanged.
    written.strResultsPath = QStringLiteral("/home/user/runs, 2024/");
    written.strPassword = QStringLiteral("Secret Word");
    written.bTableOnLoading = false;
    written.strDatabasePath = QStringLiteral("/data/my.mdb");
    written.intViewPreferences = 101;
    written.intUserLevel = 3;
    written.bSalinityOff = true;
    written.bDrainageOff = true;
    written.bIrrigationOff = false;
    written.lResultsViewPrefs = 0x15;
    {
        Settings s = store();
        // false: not minimised, so every value is written, including the results view flags.
        written.save(s, false);
    }

    Settings s = store();
    // Every value is stored as text, Booleans as "True" and "False".
    EXPECT_EQ(s.value(QStringLiteral("SalinityOff")).toString(), QStringLiteral("True"));
    EXPECT_EQ(s.value(QStringLiteral("IrrigationOff")).toString(), QStringLiteral("False"));
    EXPECT_EQ(s.value(QStringLiteral("MainLeft")).toString(), QStringLiteral("1234.5"));
    // 0x15 is stored as the decimal text "21".
    EXPECT_EQ(s.value(QStringLiteral("ResultsViewPrefs1")).toString(), QStringLiteral("21"));

    const Preferences read = Preferences::load(s, kProgramFolder);
    EXPECT_EQ(read.intCalcSpeed, 7);
    EXPECT_EQ(read.intDisplayOn, 2);
    EXPECT_EQ(read.mainLeft, 1234.5f);
    EXPECT_EQ(read.mainTop, 0.0f);
    EXPECT_EQ(read.mainWidth, 9000.0f);
    EXPECT_EQ(read.mainHeight, 7000.25f);
    EXPECT_EQ(read.intLanguage, 5000);
    EXPECT_EQ(read.strResultsPath, written.strResultsPath);
    EXPECT_EQ(read.strPassword, QStringLiteral("Secret Word"));
    EXPECT_FALSE(read.bTableOnLoading);
    EXPECT_EQ(read.strDatabasePath, QStringLiteral("/data/my.mdb"));
    EXPECT_EQ(read.intViewPreferences, 101);
    EXPECT_EQ(read.intUserLevel, 3);
    EXPECT_TRUE(read.bSalinityOff);
    EXPECT_TRUE(read.bDrainageOff);
    EXPECT_FALSE(read.bIrrigationOff);
    // Written but never read back: every start shows all 29 daily items.
    EXPECT_EQ(read.lResultsViewPrefs, 0x1FFFFFFF);
}

// A stored position or size that no screen holds: read as a single, it is no pixel count.
TEST_F(PreferencesTest, AWindowPlaceBeyondAnyScreenIsNoPixelCount)
{
    {
        Settings s = store();
        // 3e38 still fits a single, so it loads as written, but as a pixel position it is beyond
        // any screen; "nan" does not convert and gives the default.
        s.setValue(QStringLiteral("MainLeft"), QStringLiteral("3e38"));
        s.setValue(QStringLiteral("MainTop"), QStringLiteral("-3e38"));
        s.setValue(QStringLiteral("MainWidth"), QStringLiteral("nan"));
        s.sync();
    }
    const Preferences p = Preferences::load(store(), kProgramFolder);
    EXPECT_EQ(p.mainLeft, 3e38f);
    EXPECT_EQ(p.mainWidth, 8000.0f); // not a number: the default
    const QRect r = p.mainGeometryPixels(15.0);
    EXPECT_EQ(r.x(), 0);
    EXPECT_EQ(r.y(), 0);
}

TEST_F(PreferencesTest, PathsAreCompletedWhenRead)
{
    // A results path gains a trailing "/" and an empty one becomes "/". A database path is kept
    // when it ends in the lower-case file name of the first case; otherwise "/" and the default
    // file name are appended, even after an existing "/".
    const struct
    {
        const char* resultsPath;
        const char* databasePath;
        const char* completedResults;
        const char* completedDatabase;
    } cases[] = {
        {"/runs", "/data/fluvo.mdb", "/runs/", "/data/fluvo.mdb"},
        {"/runs/", "/data/FLUVO.MDB", "/runs/", "/data/FLUVO.MDB/Fluvo.mdb"}, // letter case counts
        {"", "/data", "/", "/data/Fluvo.mdb"},
        {"/runs/", "/data/", "/runs/", "/data//Fluvo.mdb"}, // the program folder decides the separator
    };
    for (const auto& c : cases) {
        // Every case writes the same two keys into the same store, replacing the previous case's
        // values.
        Settings s = store();
        s.setValue(QStringLiteral("ResultsPath"), QString::fromUtf8(c.resultsPath));
        s.setValue(QStringLiteral("DatabasePath"), QString::fromUtf8(c.databasePath));
        const Preferences p = Preferences::load(s, kProgramFolder);
        EXPECT_EQ(p.strResultsPath, QString::fromUtf8(c.completedResults)) << c.resultsPath;
        EXPECT_EQ(p.strDatabasePath, QString::fromUtf8(c.completedDatabase)) << c.databasePath;
    }
}

TEST_F(PreferencesTest, ClosingWhileMinimisedWritesOnlyDatabaseAndView)
{
    Preferences p = Preferences::load(store(), kProgramFolder);
    p.intCalcSpeed = 9;
    p.mainLeft = 50.0f;
    p.strPassword = QStringLiteral("pw");
    // Toolbar off, status bar and grid on: 0 + 10 + 100 = 110.
    p.intViewPreferences = Preferences::viewPreferencesFrom(false, true, true);
    Settings s = store();
    // true: minimised, so only DatabasePath and ViewPreferences reach the store and the values
    // changed above are not written.
    p.save(s, true);

    EXPECT_FALSE(s.contains(QStringLiteral("CalcSpeed")));
    EXPECT_FALSE(s.contains(QStringLiteral("MainLeft")));
    EXPECT_FALSE(s.contains(QStringLiteral("Password")));
    EXPECT_FALSE(s.contains(QStringLiteral("ResultsViewPrefs1")));
    EXPECT_EQ(s.value(QStringLiteral("DatabasePath")).toString(), QStringLiteral("/opt/fluvo/Fluvo.mdb"));
    EXPECT_EQ(s.value(QStringLiteral("ViewPreferences")).toString(), QStringLiteral("110"));

    // The toolbar hidden at close stays hidden at the next start.
    const Preferences next = Preferences::load(s, kProgramFolder);
    EXPECT_FALSE(next.toolbarVisible());
    EXPECT_TRUE(next.statusBarVisible());
    EXPECT_TRUE(next.statusGridVisible());
}

// With digits of 0 and 1, the units digit shows the toolbar, the tens the status bar and the
// hundreds the status grid: 101 hides only the status bar.
TEST(Preferences, ViewPreferencesShowAndHide)
{
    const struct
    {
        int stored;
        bool toolbar, statusBar, grid;
    } cases[] =
        {
            {111, true, true, true},  {110, false, true, true}, {11, true, true, false},
            {101, true, false, true}, {0, false, false, false}, {1111, true, true, true},
            {2, true, true, false}, // not made of 0 and 1: the tests on v modulo 10, 100 and 1000 decide
        };
    for (const auto& c : cases) {
        Preferences p;
        p.intViewPreferences = c.stored;
        EXPECT_EQ(p.toolbarVisible(), c.toolbar) << c.stored;
        EXPECT_EQ(p.statusBarVisible(), c.statusBar) << c.stored;
        EXPECT_EQ(p.statusGridVisible(), c.grid) << c.stored;
    }
    // The arguments are toolbar, status bar and grid, each adding 1, 10 or 100 when true.
    EXPECT_EQ(Preferences::viewPreferencesFrom(true, true, true), 111);
    EXPECT_EQ(Preferences::viewPreferencesFrom(true, true, false), 11);
    EXPECT_EQ(Preferences::viewPreferencesFrom(false, false, false), 0);
}

// A stored text that does not convert to its type gives the key's default.
TEST_F(PreferencesTest, UnreadableTextsGiveDefaults)
{
    Settings s = store();
    s.setValue(QStringLiteral("CalcSpeed"), QStringLiteral("fast"));
    s.setValue(QStringLiteral("DisplayOn"), QStringLiteral("40000")); // beyond an Integer
    s.setValue(QStringLiteral("MainWidth"), QStringLiteral("wide"));
    s.setValue(QStringLiteral("TableOnLoading"), QStringLiteral("perhaps"));
    s.setValue(QStringLiteral("UserLevel"), QStringLiteral("2.5")); // rounds half to even
    s.setValue(QStringLiteral("DrainageOff"), QStringLiteral("true"));
    s.setValue(QStringLiteral("ViewPreferences"), QStringLiteral(""));
    const Preferences p = Preferences::load(s, kProgramFolder);
    EXPECT_EQ(p.intCalcSpeed, 0);
    EXPECT_EQ(p.intDisplayOn, 0);
    EXPECT_EQ(p.mainWidth, 8000.0f);
    EXPECT_TRUE(p.bTableOnLoading);
    EXPECT_EQ(p.intUserLevel, 2);
    // Read as true even though save writes "True".
    EXPECT_TRUE(p.bDrainageOff);
    EXPECT_EQ(p.intViewPreferences, 111);
}

// A password set or cleared is in the store at once, before the program ends.
TEST_F(PreferencesTest, PasswordWrittenAtOnce)
{
    {
        Settings s = store();
        // The block ends this Settings before load reads through a new one, so the password must
        // already be in the store; an empty password then reads back as empty.
        Preferences::savePassword(s, QStringLiteral("abc"));
    }
    EXPECT_EQ(Preferences::load(store(), kProgramFolder).strPassword, QStringLiteral("abc"));
    {
        Settings s = store();
        Preferences::savePassword(s, QString());
    }
    EXPECT_EQ(Preferences::load(store(), kProgramFolder).strPassword, QString());
}
