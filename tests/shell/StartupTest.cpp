// Start-up with its command line and database recovery, shut-down with the preferences, help,
// splash and about.
#include "shell/Startup.h"

#include "ShellFixture.h"
#include "localise/Help.h"
#include "localise/StringTable.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/AboutWindow.h"
#include "shell/MainWindow.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"
#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <deque>

namespace fluvo::shell::test {
namespace {

using platform::Answer;

// The text the tests expect whenever a help request finds no help. Both the small-screen warning's
// Help button and the Help commands are checked against it.
const QString kNoHelp =
    QStringLiteral("Unable to display Help contents. There is no help associated with this project");

//! A database whose checks and recovery answers the test decides.
class FakeDatabase : public StartupDatabase
{
public:
    // Each call logs the path and the controlled-drainage flag it was asked with, so tests can
    // check which paths were tried and in what order. A path passes only if it is listed in good.
    // Every result carries the same error number, and its CD incompatibility is whatever
    // narrowInputFiles holds at that moment.
    DatabaseCheck check(const QString& path, bool cdVersion) override
    {
        checked << path;
        cdAsked << cdVersion;
        DatabaseCheck r;
        r.ok = good.contains(path);
        r.errorNumber = 3024;
        r.cdIncompatible = narrowInputFiles;
        return r;
    }
    // Counts every call, then hands back the queued answers in order. When the queue is empty it
    // returns nullopt, and with nothing good to check startFluvo then returns no window after a
    // single recovery.
    std::optional<QString> recover(QWidget*, const DatabaseCheck&) override
    {
        ++recoveries;
        if (answers.empty())
            return std::nullopt;
        // The answer is copied before pop_front, because front() refers to the element that
        // pop_front destroys.
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }

    // The paths that pass the check. StartupTest's SetUp adds the default database here, and some
    // tests replace or clear the list.
    QStringList good;
    bool narrowInputFiles = false;
    // One entry is consumed per recovery. An empty QString asks for a retry, a path names a
    // located database, and nullopt or an empty queue ends the program.
    std::deque<std::optional<QString>> answers;
    // Grows together with cdAsked, one entry per check, so the two lists stay the same length.
    QStringList checked;
    QList<bool> cdAsked;
    int recoveries = 0;
};

// Runs startFluvo with the fixture's session, this fake database and the fixture's settings store.
// Several starts within one test share the same session object.
class StartupTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Lets a start with an empty command line pass the first check without any recovery.
        database.good << defaultDatabase();
    }
    // Uses a capital F. The retry in the recovery test is expected to go to "fluvo.mdb", which on
    // a case-sensitive file system is a different path from this one.
    QString defaultDatabase() const { return dir.filePath(QStringLiteral("Fluvo.mdb")); }
    // Only commandLine is overwritten before each start, so any other session values set earlier
    // in the test carry over. The show argument decides whether the window is shown.
    std::unique_ptr<MainWindow> start(const QString& commandLine, bool show = false)
    {
        session.commandLine = commandLine;
        return startFluvo(session, database, *store, show);
    }
    // Looks up a menu or command item by its name and reports whether that item is visible.
    bool visible(MainWindow& w, const char* item) { return w.item(QLatin1String(item))->isVisible(); }

    FakeDatabase database;
};

TEST_F(StartupTest, CommandLineIsComparedWhole)
{
    // Joins the arguments that follow the program name with single spaces, so {"fluvo", "_CD",
    // "x"} gives "_CD x".
    EXPECT_EQ(wholeCommandLine({"fluvo", "_CD"}), QStringLiteral("_CD"));
    EXPECT_EQ(wholeCommandLine({"fluvo", "_CD", "x"}), QStringLiteral("_CD x"));
    struct Case
    {
        const char* line;
        bool cd;
        bool debug;
    };
    // Matching is exact and case-sensitive. "_cd" and "_CD " (with a trailing space) match neither
    // switch, and an empty line matches neither.
    for (const Case& c :
         {Case{"_CD", true, false}, Case{"_cd", false, false}, Case{"_CD ", false, false},
          Case{"_DEBUG", false, true}, Case{"_debug", false, false}, Case{"", false, false}}) {
        EXPECT_EQ(isCdCommandLine(QLatin1String(c.line)), c.cd) << c.line;
        EXPECT_EQ(isDebugCommandLine(QLatin1String(c.line)), c.debug) << c.line;
    }
}

TEST_F(StartupTest, DebugShowsTheTwoHiddenCommands)
{
    // _DEBUG reveals mnuCDVersion and Debug but leaves the controlled-drainage variant off until
    // the switch is used.
    auto w = start(QStringLiteral("_DEBUG"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(visible(*w, "mnuCDVersion"));
    EXPECT_TRUE(visible(*w, "Debug"));
    EXPECT_FALSE(session.pbCDVersion);
    // The switch turns the variant on and off.
    w->runCommand(QStringLiteral("mnuCDVersion"));
    EXPECT_TRUE(session.pbCDVersion);
    EXPECT_TRUE(w->item(QStringLiteral("mnuCDVersion"))->isChecked());
    EXPECT_TRUE(visible(*w, "mnuCD"));
    // A second run of the same command turns the variant off again and hides mnuCD.
    w->runCommand(QStringLiteral("mnuCDVersion"));
    EXPECT_FALSE(visible(*w, "mnuCD"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(StartupTest, ControlledDrainageVariantOrItsFallBack)
{
    {
        // The first of three starts in this test: a plain _CD start, which shows only its
        // announcement and adds a fourth crop slot.
        auto w = start(QStringLiteral("_CD"));
        ASSERT_TRUE(w);
        EXPECT_EQ(dialogs.texts(),
                  QStringList{"This is the controlled drainage version of Fluvo (Development Version)"});
        EXPECT_TRUE(session.pbCDVersion);
        EXPECT_TRUE(visible(*w, "mnuCD"));
        EXPECT_TRUE(visible(*w, "mnuEditCropFourthCrop"));
        EXPECT_FALSE(visible(*w, "mnuCDVersion"));
        EXPECT_TRUE(session.scenario.hasCrop(4));
    }
    dialogs.clear();
    // With this flag set, every check reports the database as CD-incompatible. The start then
    // shows a second message, leaves the variant off and adds no fourth crop.
    database.narrowInputFiles = true;
    {
        auto w = start(QStringLiteral("_CD"));
        ASSERT_EQ(dialogs.texts().size(), 2);
        EXPECT_TRUE(
            dialogs.texts()[1].startsWith(QStringLiteral("Currently selected database is not compatible")));
        EXPECT_FALSE(session.pbCDVersion);
        EXPECT_FALSE(visible(*w, "mnuCD"));
        EXPECT_FALSE(session.scenario.hasCrop(4));
    }
    dialogs.clear();
    database.narrowInputFiles = false;
    // A stored SalinityOff of "True" conflicts with the variant. The second message names that
    // configuration, and the program is reset to the normal version.
    store->setValue(QStringLiteral("SalinityOff"), QStringLiteral("True"));
    {
        auto w = start(QStringLiteral("_CD"));
        ASSERT_EQ(dialogs.texts().size(), 2);
        EXPECT_TRUE(dialogs.texts()[1].startsWith(
            QStringLiteral("Fluvo is currently configured to operate without")));
        EXPECT_TRUE(dialogs.texts()[1].contains(QStringLiteral("version is not appropriate. Program reset")));
        EXPECT_FALSE(session.pbCDVersion);
        EXPECT_FALSE(visible(*w, "mnuCD"));
    }
}

TEST_F(StartupTest, RecoveryStartsAfreshOnTheDatabaseHandedBack)
{
    const QString stored = dir.filePath(QStringLiteral("gone.mdb"));
    const QString located = dir.filePath(QStringLiteral("located.mdb"));
    store->setValue(QStringLiteral("DatabasePath"), stored);
    database.good = QStringList{located};
    // First the user retries (the default database, which fails too), then locates one.
    database.answers = {QString(), located};
    auto w = start(QString());
    ASSERT_TRUE(w);
    // A retry goes to the default database of the program folder, "fluvo.mdb".
    EXPECT_EQ(database.checked, (QStringList{stored, dir.filePath(QStringLiteral("fluvo.mdb")), located}));
    EXPECT_EQ(session.strDatabasePath, located);
    w->close();
    // Closing writes the preferences, so DatabasePath now holds the database that recovery handed
    // back.
    EXPECT_EQ(store->value(QStringLiteral("DatabasePath")).toString(), located);
}

TEST_F(StartupTest, EndingTheProgramFromTheRecoveryShowsNoWindowAndSavesNothing)
{
    // With nothing good and no answers queued, the first recovery returns nullopt. startFluvo
    // returns no window, and close never runs to save preferences.
    database.good.clear();
    auto w = start(QString());
    EXPECT_FALSE(w);
    EXPECT_EQ(database.recoveries, 1);
    EXPECT_FALSE(store->contains(QStringLiteral("ViewPreferences")));
}

TEST_F(StartupTest, ARecoveryThatNeverSucceedsEnds)
{
    database.good.clear();
    // 1000 retries are queued. Since each retry would fail, the start must give up on its own
    // before using them all.
    for (int i = 0; i < 1000; ++i)
        database.answers.push_back(QString());
    EXPECT_FALSE(start(QString()));
    EXPECT_LT(database.recoveries, 1000);
}

TEST_F(StartupTest, PreferencesWrittenAtCloseAreReadAtTheNextStart)
{
    {
        auto w = start(QString());
        ASSERT_TRUE(w);
        EXPECT_EQ(session.intUserLevel, 1);
        EXPECT_EQ(session.strDatabasePath, defaultDatabase());
        // Toggling the toolbar turns the last digit of ViewPreferences to 0: "110" here against
        // "111" in ExitAsksFirst.
        w->toggleToolbar();
        session.intUserLevel = 2;
        session.intDisplayOn = 2;
        session.bSalinityOff = true;
        session.intCalcSpeed = 17;
        session.bTableOnLoading = false;
        session.lResultsViewPrefs = 5;
        w->close();
    }
    EXPECT_EQ(store->value(QStringLiteral("ViewPreferences")).toString(), QStringLiteral("110"));

    // A fresh session, so every value asserted below can only come from the settings store written
    // at close.
    state::Session next;
    next.programFolder = dir.path();
    next.commandLine.clear();
    auto w = startFluvo(next, database, *store, false);
    ASSERT_TRUE(w);
    EXPECT_EQ(next.intUserLevel, 2);
    EXPECT_EQ(next.intDisplayOn, 2);
    EXPECT_TRUE(next.bSalinityOff);
    EXPECT_EQ(next.intCalcSpeed, 17);
    EXPECT_FALSE(next.bTableOnLoading);
    EXPECT_EQ(next.lResultsViewPrefs, 0x1FFFFFFF); // never read back
    EXPECT_TRUE(w->toolBar()->isHidden());
    EXPECT_FALSE(w->item(QStringLiteral("mnuOptionsToolbar"))->isChecked());
}

TEST_F(StartupTest, ExitAsksFirst)
{
    auto w = start(QString(), true);
    ASSERT_TRUE(w);
    // Answering No keeps the window visible and writes no preferences. Answering Yes hides the
    // window and saves them. The same question is asked both times.
    dialogs.queueAnswer(Answer::No);
    w->runCommand(QStringLiteral("mnuFileExit"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(store->contains(QStringLiteral("ViewPreferences")));
    dialogs.queueAnswer(Answer::Yes);
    w->runCommand(QStringLiteral("mnuFileExit"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure (any settings will be lost)?",
                                            "Are you sure (any settings will be lost)?"}));
    EXPECT_EQ(store->value(QStringLiteral("ViewPreferences")).toString(), QStringLiteral("111"));
}

//! Records the windows shown while it lives, by class name.
class ShownWindows : public QObject
{
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    // Installed on qApp, so it sees events for every object while it lives. It records only Show
    // events of top-level windows and returns false, so each event is still delivered.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            names << QString::fromLatin1(watched->metaObject()->className());
        return false;
    }
    QStringList names;
};

// Start-up waits on nothing: the splash shows at once and the main window as soon as it has
// loaded, so that the window is up, the splash gone, when the start returns.
TEST_F(StartupTest, StartsToAShownWindowWithoutWaiting)
{
    // Has to exist before the start so that the splash's Show is caught.
    ShownWindows shown;
    auto w = start(QString(), true);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // Exactly two windows are shown, splash first, with nothing shown in between.
    EXPECT_EQ(shown.names, (QStringList{QStringLiteral("fluvo::shell::SplashWindow"),
                                        QStringLiteral("fluvo::shell::MainWindow")}));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<SplashWindow*>(window) != nullptr && window->isVisible());
    EXPECT_EQ(session.intInputStatus, (std::array<int, 7>{0, 0, 0, 0, 1, 1, 0}));
}

TEST_F(StartupTest, LanguageOffsetWithoutStringsLeavesTheNumbers)
{
    // No strings exist at this offset, so translated items show their string numbers ("107",
    // "3428"), while mnuFile and the title keep their fixed text.
    store->setValue(QStringLiteral("Language"), QStringLiteral("20000"));
    auto w = start(QString());
    // The reset sits before ASSERT_TRUE, so a failing assertion, which returns from the test,
    // still restores the offset.
    localise::setLanguageOffset(0); // the offset is program-wide; later tests run in language 0
    ASSERT_TRUE(w);
    EXPECT_EQ(session.intLanguage, 20000);
    EXPECT_EQ(w->item(QStringLiteral("mnuFileExit"))->text(), QStringLiteral("107"));
    EXPECT_EQ(w->item(QStringLiteral("mnuFile"))->text(), QStringLiteral("Scenarios"));
    EXPECT_EQ(w->button(QStringLiteral("Help"))->toolTip(), QStringLiteral("3428"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Fluvo"));
}

TEST_F(StartupTest, OpensTheShippedDatabase)
{
    // FLUVO_BIN_DIR is a string-literal macro from the build, joined here to the file name by
    // literal concatenation.
    const QString shipped = QStringLiteral(FLUVO_BIN_DIR "/fluvo.mdb");
    if (!QFile::exists(shipped))
        GTEST_SKIP() << "the shipped database is not built";
    ASSERT_TRUE(QFile::copy(shipped, dir.filePath(QStringLiteral("fluvo.mdb"))));
    // The preference names "Fluvo.mdb"; the file is "fluvo.mdb".
    const auto program = programDatabase(session);
    session.commandLine = QStringLiteral("_CD");
    auto w = startFluvo(session, *program, *store, false);
    ASSERT_TRUE(w);
    EXPECT_EQ(session.strDatabasePath, dir.filePath(QStringLiteral("fluvo.mdb")));
    // Only the CD announcement appears: no recovery and no incompatibility message.
    EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(session.pbCDVersion); // the shipped database carries the fourth crop slot
}

TEST_F(StartupTest, TheUserWorksOnACopyOfTheShippedDatabaseAndSavesResultsInTheirDocuments)
{
    const QString shipped = QStringLiteral(FLUVO_BIN_DIR "/fluvo.mdb");
    if (!QFile::exists(shipped))
        GTEST_SKIP() << "the shipped database is not built";
    ASSERT_TRUE(QFile::copy(shipped, dir.filePath(QStringLiteral("fluvo.mdb"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FLUVO_BIN_DIR "/Maricopa.cld"),
                            dir.filePath(QStringLiteral("Maricopa.cld"))));
    QTemporaryDir home;
    session.dataFolder = QDir(home.path()).filePath(QStringLiteral("Fluvo"));
    const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    session.documentsFolder = documents;
    // Where the user's copy is expected: the data folder under the temporary home.
    const QString mine = QDir(session.dataFolder).filePath(QStringLiteral("fluvo.mdb"));
    const auto program = programDatabase(session);
    {
        // First start: no preference yet, which names the program folder's database.
        auto w = startFluvo(session, *program, *store, false);
        ASSERT_TRUE(w);
        // The first start copies the shipped database, together with Maricopa.cld, into the data
        // folder and works on that copy.
        EXPECT_EQ(session.strDatabasePath, mine);
        EXPECT_TRUE(QFile::exists(QDir(session.dataFolder).filePath(QStringLiteral("Maricopa.cld"))));
        // Results are offered in the user's documents, not beside the program.
        EXPECT_EQ(session.strResultsPath, documents + QLatin1Char('/'));
        w->close(); // the paths are stored as preferences
    }
    // The user's copy is kept from now on, whatever the shipped one becomes.
    {
        // Scoped so the connection closes before the next start opens the same file.
        scenariodb::Database db(mine);
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Soils SET Comments = 'mine' WHERE Name = 'Clay'")));
    }
    // Cleared so the second start has to take the path from the stored preference.
    session.strDatabasePath.clear();
    // A results folder the user chose is kept.
    store->setValue(QStringLiteral("ResultsPath"), home.path() + QLatin1Char('/'));
    auto again = startFluvo(session, *program, *store, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(session.strDatabasePath, mine);
    EXPECT_EQ(session.strResultsPath, home.path() + QLatin1Char('/'));
    // Read back after the second start. Finding "mine" shows that start did not copy the shipped
    // database over the user's one.
    scenariodb::Database db(mine, scenariodb::Database::Mode::ReadOnly);
    scenariodb::Recordset clay = scenariodb::findSoil(db, QStringLiteral("Clay"));
    clay.moveFirst();
    EXPECT_EQ(clay.text(QStringLiteral("Comments")), QStringLiteral("mine"));
}

TEST_F(StartupTest, AFirstStartWhoseCopyIntoTheDataFolderFailsToldTheCopysErrorAndFolder)
{
    const QString shipped = QStringLiteral(FLUVO_BIN_DIR "/fluvo.mdb");
    if (!QFile::exists(shipped))
        GTEST_SKIP() << "the shipped database is not built";
    ASSERT_TRUE(QFile::copy(shipped, dir.filePath(QStringLiteral("fluvo.mdb"))));
    QTemporaryDir home;
    struct Case
    {
        const char* what;
        QString dataFolder;
        int number;
        QString reason;
    };
    // A folder that cannot be made: its parent is a file.
    const QString file = QDir(home.path()).filePath(QStringLiteral("a file"));
    // Creates a plain file, so a folder inside it cannot be created.
    QFile(file).open(QIODevice::WriteOnly);
    // A folder that takes no new files (a user who may write anywhere does not get this far).
    const QString readOnly = QDir(home.path()).filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // Removes write permission. The probe below checks whether the current user is still able to
    // write there anyway.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    const bool readOnlyRefuses =
        !QFile(QDir(readOnly).filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    const QList<Case> cases = {
        {"cannot be made", QDir(file).filePath(QStringLiteral("Fluvo")), 76,
         QStringLiteral("the folder could not be made.")},
        {"cannot be written", readOnly, 70, QStringLiteral("the folder cannot be written.")},
    };
    for (const Case& c : cases) {
        // The "cannot be written" case is skipped when the probe could write despite the
        // permissions.
        if (c.number == 70 && !readOnlyRefuses)
            continue;
        dialogs.clear();
        session.strDatabasePath.clear();
        session.dataFolder = c.dataFolder;
        const auto program = programDatabase(session);
        // No to every question: the program ends.
        EXPECT_FALSE(startFluvo(session, *program, *store, false)) << c.what;
        ASSERT_FALSE(dialogs.shown().isEmpty()) << c.what;
        // The error number, the native-separator source path, the folder and the reason all appear
        // in the first question.
        const QString expected =
            QStringLiteral("Error locating database! Locate database manually? - Error raised (%1)\n\n"
                           "The database '%2' could not be copied into the folder '%3': %4")
                .arg(c.number)
                .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("fluvo.mdb"))),
                     QDir::toNativeSeparators(c.dataFolder), c.reason);
        EXPECT_EQ(dialogs.shown()[0].text.toStdString(), expected.toStdString()) << c.what;
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Error locating database!")) << c.what;
        EXPECT_EQ(
            dialogs.texts().last(),
            QStringLiteral("Program will now close - please contact supplier for further help if required"))
            << c.what << ": the steps that follow are the same";
    }
    // Restores write permission so QTemporaryDir can delete the folder.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(StartupTest, SmallScreenIsWarnedAbout)
{
    MainWindow w(session);
    // 800 by 600 passes. A width of 799 warns even with a height of 1200, and 640 by 480 warns as
    // well, so only the width is asserted to trigger the warning.
    w.CheckScreenResolution(QSize(800, 600));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    w.CheckScreenResolution(QSize(799, 1200));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(
        dialogs.texts().first().startsWith(QStringLiteral("The program has been designed for screen")));
    EXPECT_EQ(session.intScreenWidth, 799);
    // Its Help button opens the warning's help topic, which tells that there is no help file.
    EXPECT_EQ(dialogs.shown().at(0).buttons, platform::Buttons::OkHelp);
    EXPECT_EQ(dialogs.shown().at(0).icon, platform::Icon::Warning);
    dialogs.clear();
    // Answering Help opens help topic 4001, and the no-help message follows as a second text.
    dialogs.queueAnswer(platform::Answer::Help);
    localise::HelpRecorder help;
    w.CheckScreenResolution(QSize(640, 480));
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.texts().last(), kNoHelp);
    EXPECT_EQ(help.topics(), QList<int>{4001});
}

TEST_F(StartupTest, HelpSaysThereIsNone)
{
    auto w = start(QString());
    for (const char* key : {"Help"})
        w->toolbarButtonClicked(QLatin1String(key));
    w->runCommand(QStringLiteral("mnuHelpSearch"));
    EXPECT_EQ(dialogs.texts(), (QStringList{kNoHelp, kNoHelp}));
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Fluvo"));
    EXPECT_EQ(dialogs.shown().first().icon, platform::Icon::None);
}

TEST_F(StartupTest, AboutIsModalOverTheMainWindow)
{
    auto w = start(QString());
    ASSERT_TRUE(w);
    QStringList shown;
    // Takes each modal dialog as it opens, checks that its parent is the main window and accepts
    // it at once, so no modal loop blocks the test.
    platform::ScopedModalHandler modal([&](QDialog& d) {
        shown << d.objectName();
        EXPECT_EQ(d.parentWidget(), w.get());
        d.accept();
        return d.result();
    });
    w->runCommand(QStringLiteral("mnuHelpAbout"));
    EXPECT_EQ(shown, QStringList{"frmAbout"});
}

TEST_F(StartupTest, SplashAndAboutShowTheVersion)
{
    SplashWindow splash;
    EXPECT_EQ(splash.productLabel()->text(), QStringLiteral("Fluvo"));
    EXPECT_EQ(splash.versionLabel()->text(), QStringLiteral("Version ") + programVersion());
    // The version string contains exactly two dots, that is, three parts.
    EXPECT_EQ(programVersion().count(QLatin1Char('.')), 2);

    AboutWindow about;
    // About Fluvo speaks of Fluvo, not of the evapotranspiration program.
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Fluvo"));
    EXPECT_EQ(about.versionLabel()->text(), QStringLiteral("Fluvo Version ") + programVersion());
    EXPECT_EQ(about.titleLabel()->text(), QStringLiteral("Fluvo"));
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().contains(QStringLiteral("Metcalc"))) << label->text().toStdString();
        EXPECT_FALSE(label->text().contains(QStringLiteral("ET calculator"))) << label->text().toStdString();
    }
    about.show();
    // Escape closes the window.
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
} // namespace fluvo::shell::test
