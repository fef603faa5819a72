// The recovery chain for a database that cannot be used, the Select Database command and the
// start-up loop, every question answered by script.

#include "scenariodb/ui/DatabaseRecovery.h"
#include "TestDatabase.h"
#include "platform/ui/Dialogs.h"
#include "scenariodb/Database.h"
#include "scenariodb/DatabaseLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace fluvo;
using namespace fluvo::scenariodb;
using namespace fluvo::scenariodb::test;
using platform::Answer;
using platform::Icon;
using Outcome = DatabaseRecovery::Outcome;

namespace {

const QString LocateQuestion =
    QStringLiteral("Error locating database! Locate database manually? - Error raised (");
const QString RestoreQuestion = QStringLiteral("Do you wish to restore default database?");
const QString RetryQuestion =
    QStringLiteral("Unable to proceed with Fluvo program. Do you wish to retry locating a "
                   "Fluvo database or cancel program operation?");
const QString NotValid = QStringLiteral("Selected database is not a valid Fluvo database");
const QString Closing =
    QStringLiteral("Program will now close - please contact supplier for further help if required");

//! The file an open-file dialog starts on: the request's file name, in its folder when one is given.
QString startFile(const platform::FileRequest& request)
{
    const QString start = request.directory.isEmpty()
                              ? request.fileName
                              : request.directory + QLatin1Char('/') + request.fileName;
    return QFileInfo(start).absoluteFilePath();
}

//! A program folder with the pristine copy (and, when asked, a database and more files).
struct ProgramFolder
{
    ProgramFolder() { buildDatabase(dir.filePath(QStringLiteral("fluvo_2.mdb")), false); }
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST(DatabaseRecovery, LocatingAValidFileHandsItBackAfterRefusingAnInvalidOne)
{
    ProgramFolder folder;
    TempDatabase valid;
    const QString invalid = folder.file(QStringLiteral("notes.mdb"));
    writeFile(invalid, "not a database");
    // The scripted dialogs answer each message box and each open-file request from its own queue,
    // in order. The queues start with locate Yes, then a file that is not a database, then a valid
    // one, so the chain has to refuse the first file and ask again.
    platform::ScopedScriptedDialogs d;
    d.queueAnswer(Answer::Yes);
    d.queueFileName(invalid);
    d.queueFileName(valid.path);

    DatabaseRecovery recovery(folder.dir.path());
    QString path;
    // DatabaseError takes the path by reference and writes the file it settles on into it. UsePath
    // tells the caller to open that path, and Quit tells it to stop.
    EXPECT_EQ(recovery.DatabaseError(path, 3024), Outcome::UsePath);
    EXPECT_EQ(path, valid.path);
    // texts() holds only message-box texts, so the two open-file dialogs do not appear in it. The
    // invalid file adds one NotValid box, and the valid file is taken without any message.
    EXPECT_EQ(d.texts(), (QStringList{LocateQuestion + QStringLiteral("3024)"), NotValid}));
    EXPECT_EQ(d.shown().at(0).title, QStringLiteral("Error locating database!"));
    EXPECT_EQ(d.shown().at(1).icon, Icon::Information);
    ASSERT_EQ(d.fileRequests().size(), 2);
    EXPECT_EQ(d.fileRequests().at(0).caption, QStringLiteral("Locate existing Fluvo database"));
    // The first request starts on fluvo.mdb in the program folder even though no such file exists
    // there. The paths are compared as std::string so that a failure prints both of them.
    EXPECT_EQ(startFile(d.fileRequests().at(0)).toStdString(),
              folder.file(QStringLiteral("fluvo.mdb")).toStdString());
    // allAnswersUsed and unexpected() together check that the chain asked exactly what the script
    // answered, no more and no fewer questions.
    EXPECT_TRUE(d.allAnswersUsed());
    EXPECT_EQ(d.unexpected(), 0);
}

// fluvo.mdb and fluvo0.mdb are both taken, so the restore moves on to the next free name in the
// sequence fluvo.mdb, fluvo0.mdb, fluvo1.mdb. Answering No to locate skips the file dialog
// entirely.
TEST(DatabaseRecovery, RestoringWritesThePristineCopyUnderTheFirstFreeName)
{
    ProgramFolder folder;
    writeFile(folder.file(QStringLiteral("fluvo.mdb")), "broken");
    writeFile(folder.file(QStringLiteral("fluvo0.mdb")), "broken too");
    platform::ScopedScriptedDialogs d;
    d.queueAnswer(Answer::No);  // locate?
    d.queueAnswer(Answer::Yes); // restore?

    DatabaseRecovery recovery(folder.dir.path());
    QString path;
    EXPECT_EQ(recovery.DatabaseError(path, 3343), Outcome::UsePath);
    EXPECT_EQ(path, folder.file(QStringLiteral("fluvo1.mdb")));
    EXPECT_TRUE(checkDatabase(path).ok());
    // Nothing that existed was changed, and the pristine copy stays pristine.
    QFile old(folder.file(QStringLiteral("fluvo.mdb")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("broken"));
    // The copy is read from fluvo_2.mdb, and that source must still pass the check after the
    // restore.
    EXPECT_TRUE(checkDatabase(folder.file(QStringLiteral("fluvo_2.mdb"))).ok());
    // A successful restore adds no message of its own after the restore question.
    EXPECT_EQ(d.texts(), (QStringList{LocateQuestion + QStringLiteral("3343)"), RestoreQuestion}));
}

TEST(DatabaseRecovery, RestoringIntoAnEmptyFolderWritesFluvoMdbAndTheCaseOfExistingNamesDoesNotMatter)
{
    ProgramFolder folder;
    // A folder that holds only fluvo_2.mdb has fluvo.mdb free, so that name is taken first.
    EXPECT_EQ(restoreDefaultDatabase(folder.dir.path()).path, folder.file(QStringLiteral("fluvo.mdb")));
    ProgramFolder other;
    writeFile(other.file(QStringLiteral("Fluvo.mdb")), "taken");
    // The trailing '/' must not lead to a doubled separator. Fluvo.mdb counts as taking fluvo.mdb
    // whatever the case of its letters, so the restore falls through to fluvo0.mdb.
    const RestoreResult r = restoreDefaultDatabase(other.dir.path() + QLatin1Char('/'));
    EXPECT_EQ(r.status, RestoreResult::Status::Restored);
    EXPECT_EQ(r.path, other.file(QStringLiteral("fluvo0.mdb"))) << "no doubled separator, Fluvo.mdb is taken";
}

TEST(DatabaseRecovery, WithADataFolderTheUsersDatabasesAreLookedForAndRestoredThere)
{
    // The pristine copy holds the stock scenario, whose climate file comes along with a restore.
    ProgramFolder folder;
    // This replaces the pristine copy with one built with true: the stock scenario whose climate
    // file, Maricopa.cld beside it, a restore must carry along.
    QFile::remove(folder.file(QStringLiteral("fluvo_2.mdb")));
    buildDatabase(folder.file(QStringLiteral("fluvo_2.mdb")), true);
    writeFile(folder.file(QStringLiteral("Maricopa.cld")), "climate");
    QTemporaryDir data;
    // A file that is not a database occupies fluvo.mdb in the data folder, so the restore there
    // has to pick fluvo0.mdb.
    writeFile(data.filePath(QStringLiteral("fluvo.mdb")), "broken");
    platform::ScopedScriptedDialogs d;
    d.queueAnswer(Answer::Yes); // locate?
    d.queueFileName(QString()); // cancelled
    d.queueAnswer(Answer::Yes); // restore?

    DatabaseRecovery recovery(folder.dir.path());
    // With a data folder set, both the locate dialog's start file and the restore target move from
    // the program folder into the data folder.
    recovery.setDataFolder(data.path());
    QString path;
    EXPECT_EQ(recovery.DatabaseError(path, 3343), Outcome::UsePath);
    ASSERT_EQ(d.fileRequests().size(), 1);
    EXPECT_EQ(startFile(d.fileRequests().at(0)), data.filePath(QStringLiteral("fluvo.mdb")));
    EXPECT_EQ(path, data.filePath(QStringLiteral("fluvo0.mdb")));
    EXPECT_TRUE(checkDatabase(path).ok());
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("Maricopa.cld"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("fluvo.mdb"))))
        << "nothing written beside the program";
}

TEST(DatabaseRecovery, RetryHandsBackAnEmptyPathAndCancelEndsTheProgram)
{
    ProgramFolder folder;
    // One recovery object serves all four blocks. Each block has its own scripted dialogs, so the
    // script of one block cannot leak into the next.
    DatabaseRecovery recovery(folder.dir.path());
    {
        platform::ScopedScriptedDialogs d;
        // The answers are locate No, restore No, then Retry at the retry question.
        d.queueAnswer(Answer::No);
        d.queueAnswer(Answer::No);
        d.queueAnswer(Answer::Retry);
        QString path;
        EXPECT_EQ(recovery.DatabaseError(path, 3024), Outcome::UsePath);
        // Retry returns UsePath with an empty path. In the start-up test, openDatabaseAtStartup
        // then retries with the default path.
        EXPECT_TRUE(path.isEmpty());
        EXPECT_EQ(d.shown().at(2).text, RetryQuestion);
        EXPECT_EQ(d.shown().at(2).buttons, platform::Buttons::RetryCancel);
    }
    {
        platform::ScopedScriptedDialogs d;
        d.queueAnswer(Answer::No);
        d.queueAnswer(Answer::No);
        d.queueAnswer(Answer::Cancel);
        QString path;
        // Cancel at the retry question ends the chain: a critical Program shutdown box follows,
        // and the outcome is Quit.
        EXPECT_EQ(recovery.DatabaseError(path, 3024), Outcome::Quit);
        EXPECT_EQ(d.texts().last(), Closing);
        EXPECT_EQ(d.shown().last().title, QStringLiteral("Program shutdown"));
        EXPECT_EQ(d.shown().last().icon, Icon::Critical);
    }
    {
        // Cancel in the locate dialog leads to the restore question, then retry or quit.
        platform::ScopedScriptedDialogs d;
        d.queueAnswer(Answer::Yes);
        // An empty file name stands for a cancelled locate dialog. The chain goes on to the
        // restore question, not back to the dialog.
        d.queueFileName(QString());
        d.queueAnswer(Answer::No);
        d.queueAnswer(Answer::Cancel);
        QString path;
        EXPECT_EQ(recovery.DatabaseError(path, 3024), Outcome::Quit);
        EXPECT_EQ(d.texts(), (QStringList{LocateQuestion + QStringLiteral("3024)"), RestoreQuestion,
                                          RetryQuestion, Closing}));
    }
    {
        platform::ScopedScriptedDialogs d;
        // Error number 0 returns UsePath without showing any dialog.
        QString path = QStringLiteral("MakeFunctionEqualOne");
        EXPECT_EQ(recovery.DatabaseError(path, 0), Outcome::UsePath);
        EXPECT_TRUE(d.shown().isEmpty());
    }
}

TEST(DatabaseRecovery, AMissingPristineCopyEndsTheProgramAndAFailedCopyIsReported)
{
    // This folder has no fluvo_2.mdb. Answering Yes to restore therefore ends with a critical
    // message and Quit, without asking the retry question.
    QTemporaryDir empty;
    {
        platform::ScopedScriptedDialogs d;
        d.queueAnswer(Answer::No);
        d.queueAnswer(Answer::Yes);
        DatabaseRecovery recovery(empty.path());
        QString path;
        EXPECT_EQ(recovery.DatabaseError(path, 3024), Outcome::Quit);
        EXPECT_EQ(d.texts().last(),
                  QStringLiteral("Default database has been moved or deleted. Unable to proceed!"));
        EXPECT_EQ(d.shown().last().icon, Icon::Critical);
    }
    {
        // fluvo.mdb is a link into a folder that does not exist: the copy cannot be written.
        ProgramFolder folder;
        // QFile::link(target, link) makes fluvo.mdb a link whose target folder does not exist, so
        // writing the restored copy through it fails.
        ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("missing/folder/x.mdb")),
                                folder.file(QStringLiteral("fluvo.mdb"))));
        platform::ScopedScriptedDialogs d;
        d.queueAnswer(Answer::No);
        d.queueAnswer(Answer::Yes);
        d.queueAnswer(Answer::Retry);
        DatabaseRecovery recovery(folder.dir.path());
        QString path;
        EXPECT_EQ(recovery.DatabaseError(path, 3024), Outcome::UsePath);
        EXPECT_TRUE(path.isEmpty()) << "a failed copy is not handed back as a database";
        // The four texts are: locate, restore, the failure report, and then the retry question.
        // Retry again hands back an empty path.
        ASSERT_EQ(d.texts().size(), 4);
        EXPECT_TRUE(d.texts().at(2).startsWith(QStringLiteral("The default database could not be restored")));
        EXPECT_EQ(d.texts().at(3), RetryQuestion);
    }
}

TEST(DatabaseRecovery, TheCheckRefusesFilesForTheControlledDrainageVariantWithItsOwnMessage)
{
    TempDatabase old;
    // Dropping these eleven columns from InputFiles gives the older layout. The second constructor
    // argument selects the CD variant.
    for (const char* c :
         {"SoilMC0XXX", "SoilMC1XXX", "SoilMC2XXX", "SoilSal0XXX", "SoilSal1XXX", "SoilSal2XXX",
          "SoilSal3XXX", "SoilSal4XXX", "CDDataFileXXX", "IPlan4XXX", "Crop4XXX"})
        dropColumn(old.path, QStringLiteral("InputFiles"), QString::fromLatin1(c));
    platform::ScopedScriptedDialogs d;
    QString path = old.path;
    // Without the CD variant the old layout is accepted: the path is left as it was and no message
    // is shown.
    DatabaseRecovery(QString(), false).CheckDatabase(path);
    EXPECT_EQ(path, old.path);
    DatabaseRecovery(QString(), true).CheckDatabase(path);
    EXPECT_TRUE(path.isEmpty());
    // Only one text appears, because the conventional check beforehand showed nothing.
    EXPECT_EQ(d.texts(), QStringList{QStringLiteral(
                             "This Fluvo database is not compatible with the CD Version of Fluvo!")});
    EXPECT_EQ(d.shown().at(0).icon, Icon::Warning);
}

TEST(DatabaseRecovery, TheCheckReadsTheColumnCountOfInputFilesWhateverTheTableTestFound)
{
    const QString cdMessage =
        QStringLiteral("This Fluvo database is not compatible with the CD Version of Fluvo!");
    struct Case
    {
        const char* what;
        QStringList statements; // applied to a fresh database
        bool cdVersion;
        QStringList messages;
    };
    QStringList oldInputFiles;
    // This list drops ten columns, keeping Crop4XXX. Against the 40 columns the start-up test
    // reads from a fresh InputFiles, that leaves 30.
    for (const char* c : {"SoilMC0XXX", "SoilMC1XXX", "SoilMC2XXX", "SoilSal0XXX", "SoilSal1XXX",
                          "SoilSal2XXX", "SoilSal3XXX", "SoilSal4XXX", "CDDataFileXXX", "IPlan4XXX"})
        oldInputFiles << QStringLiteral("ALTER TABLE InputFiles DROP COLUMN %1").arg(QLatin1String(c));
    const QList<Case> cases = {
        {"a fifteenth table", {"CREATE TABLE Extra (x INTEGER)"}, false, {NotValid}},
        {"no InputFiles: the failed count refuses it again",
         {"DROP TABLE InputFiles"},
         false,
         {NotValid, NotValid}},
        {"Drains of 12 columns and InputFiles of 30, CD variant",
         QStringList{"ALTER TABLE Drains DROP COLUMN InstalledXXX"} + oldInputFiles,
         true,
         {NotValid, cdMessage}},
        {"InputFiles of 30 columns, CD variant", oldInputFiles, true, {cdMessage}},
        {"InputFiles of 30 columns, conventional variant", oldInputFiles, false, {}},
    };
    // Each case begins from a fresh database and applies its statements through Database.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDatabase t;
        {
            // The Database lives in its own block so that it is closed before CheckDatabase opens
            // the same file.
            fluvo::scenariodb::Database db(t.path);
            for (const QString& s : c.statements)
                ASSERT_TRUE(db.exec(s)) << db.errorText().toStdString();
        }
        platform::ScopedScriptedDialogs d;
        QString path = t.path;
        DatabaseRecovery(QString(), c.cdVersion).CheckDatabase(path);
        // The texts are joined with '|' so that both the order and the number of messages are
        // compared in one assertion.
        EXPECT_EQ(d.texts().join(QLatin1Char('|')).toStdString(),
                  c.messages.join(QLatin1Char('|')).toStdString());
        // CheckDatabase clears the path exactly when it showed a message, and leaves it as it was
        // otherwise.
        EXPECT_EQ(path.isEmpty(), !c.messages.isEmpty());
    }
    // A file that does not open at all is refused once.
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.mdb"));
    writeFile(text, "not a database");
    platform::ScopedScriptedDialogs d;
    QString path = text;
    // A file that does not open is refused once, with NotValid only: the CD message never comes,
    // even with the CD variant selected.
    DatabaseRecovery(QString(), true).CheckDatabase(path);
    EXPECT_EQ(d.texts(), QStringList{NotValid});
    EXPECT_TRUE(path.isEmpty());
}

TEST(DatabaseRecovery, NumberedTextsComeFromTheShellsProvider)
{
    ProgramFolder folder;
    platform::ScopedScriptedDialogs d;
    d.queueAnswer(Answer::No);
    d.queueAnswer(Answer::No);
    d.queueAnswer(Answer::Retry);
    DatabaseRecovery recovery(folder.dir.path(), false,
                              [](int number, const QString&) { return QStringLiteral("#%1").arg(number); });
    QString path;
    recovery.DatabaseError(path, 7);
    // "#20007)" is text 2000 followed by error number 7 and ")". After it come the restore
    // question (2002) and the retry question (2004). The locate box's title is 2001.
    EXPECT_EQ(d.texts(), (QStringList{"#20007)", "#2002", "#2004"}));
    EXPECT_EQ(d.shown().at(0).title, QStringLiteral("#2001"));
}

TEST(SelectDatabase, RefusesWhileInputsAreChosenAndTestsTheChosenFile)
{
    TempDatabase valid;
    QTemporaryDir dir;
    const QString invalid = dir.filePath(QStringLiteral("other.mdb"));
    writeFile(invalid, "not a database");
    {
        platform::ScopedScriptedDialogs d;
        // The third argument set to true means input data is already chosen. selectDatabase then
        // refuses with a message and opens no file dialog.
        EXPECT_FALSE(selectDatabase(nullptr, valid.path, true).has_value());
        EXPECT_EQ(d.texts(), QStringList{QStringLiteral(
                                 "Please clear all input data before changing the active database.")});
        EXPECT_TRUE(d.fileRequests().isEmpty());
    }
    {
        platform::ScopedScriptedDialogs d;
        d.queueFileName(invalid);
        d.queueFileName(valid.path);
        // The current path is the dialog's start file. An invalid choice shows NotValid and asks
        // again, and the first valid choice is returned.
        const auto chosen = selectDatabase(nullptr, QStringLiteral("/somewhere/fluvo.mdb"), false);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(*chosen, valid.path);
        EXPECT_EQ(d.texts(), QStringList{NotValid});
        EXPECT_EQ(d.fileRequests().at(0).caption, QStringLiteral("Select active database"));
        EXPECT_EQ(startFile(d.fileRequests().at(0)).toStdString(), "/somewhere/fluvo.mdb");
        EXPECT_EQ(d.fileRequests().at(0).filter, QStringLiteral("mdb Files (*.mdb)"));
    }
    {
        platform::ScopedScriptedDialogs d;
        // A cancelled dialog returns nullopt and shows no message.
        d.queueFileName(QString());
        EXPECT_FALSE(selectDatabase(nullptr, valid.path, false).has_value());
        EXPECT_TRUE(d.texts().isEmpty());
    }
}

TEST(StartupDatabase, TheDefaultDatabaseIsFoundWhateverTheCaseOfItsName)
{
    QTemporaryDir dir;
    buildDatabase(dir.filePath(QStringLiteral("Fluvo.mdb")), true);
    EXPECT_EQ(defaultDatabasePath(dir.path()), dir.filePath(QStringLiteral("Fluvo.mdb")));
    EXPECT_EQ(databasePathFromPreference(QString(), dir.path()), dir.filePath(QStringLiteral("Fluvo.mdb")));
    // The preference spells the name FLUVO.MDB, but the path returned carries the file's real
    // spelling, Fluvo.mdb.
    EXPECT_EQ(databasePathFromPreference(dir.filePath(QStringLiteral("FLUVO.MDB")), dir.path()),
              dir.filePath(QStringLiteral("Fluvo.mdb")));
    // A relative stored file name resolves against the database's folder. An absolute stored name,
    // as on the next call, comes back unchanged.
    EXPECT_EQ(resolveStoredPath(dir.filePath(QStringLiteral("Fluvo.mdb")), QStringLiteral("Maricopa.cld")),
              dir.filePath(QStringLiteral("Maricopa.cld")));
    EXPECT_EQ(resolveStoredPath(QStringLiteral("/a/fluvo.mdb"), QStringLiteral("/data/x.cld")),
              QStringLiteral("/data/x.cld"));

    const StartupDatabase s = openAtStartup(defaultDatabasePath(dir.path()));
    ASSERT_TRUE(s.ok) << s.errorText.toStdString();
    EXPECT_EQ(s.layout.inputFilesColumns, 40);
    EXPECT_EQ(s.importSettings.Deliminator, 1);
}

TEST(StartupDatabase, AFailedStartRunsTheChainAndRetriesWithTheDefaultPath)
{
    ProgramFolder folder;
    buildDatabase(folder.file(QStringLiteral("fluvo.mdb")), true);
    platform::ScopedScriptedDialogs d;
    d.queueAnswer(Answer::No);
    d.queueAnswer(Answer::No);
    d.queueAnswer(Answer::Retry);
    QString strDatabasePath = folder.file(QStringLiteral("moved/away.mdb"));
    // The chain runs with locate No, restore No, then Retry. The retry opens the default fluvo.mdb
    // and writes its path back into strDatabasePath.
    const StartupOutcome outcome = openDatabaseAtStartup(strDatabasePath, folder.dir.path());
    EXPECT_FALSE(outcome.quit);
    EXPECT_TRUE(outcome.database.ok);
    EXPECT_EQ(strDatabasePath, folder.file(QStringLiteral("fluvo.mdb")));
    // The locate question carries the error number and ")", then a blank line and the open error
    // naming the missing file.
    EXPECT_EQ(d.texts().at(0), LocateQuestion + QStringLiteral("3024)\n\nCould not find file '%1'.")
                                                    .arg(folder.file(QStringLiteral("moved/away.mdb"))));

    // A database without its import settings fails at start-up as well.
    ProgramFolder bare;
    buildDatabase(bare.file(QStringLiteral("fluvo.mdb")), false);
    EXPECT_FALSE(openAtStartup(bare.file(QStringLiteral("fluvo.mdb"))).ok);
    // No answers are queued here; as the comment says, the scripted dialogs then answer No, No,
    // Cancel, so the start-up ends with quit.
    platform::ScopedScriptedDialogs quit; // no answers: No, No, Cancel
    QString path = bare.file(QStringLiteral("fluvo.mdb"));
    EXPECT_TRUE(openDatabaseAtStartup(path, bare.dir.path()).quit);
}

TEST(StartupDatabase, TheShippedDatabaseOpensAndAnOldLayoutKeepsTheControlledDrainageVariantOff)
{
    // The shipped database is opened with the CD variant set to true, and its layout must not be
    // refused for it.
    const StartupDatabase shipped = openAtStartup(QDir(binDir()).filePath(QStringLiteral("fluvo.mdb")), true);
    ASSERT_TRUE(shipped.ok) << shipped.errorText.toStdString();
    EXPECT_FALSE(shipped.cdVersionRefused);

    TempDatabase old(true);
    for (const char* c :
         {"SoilMC0XXX", "SoilMC1XXX", "SoilMC2XXX", "SoilSal0XXX", "SoilSal1XXX", "SoilSal2XXX",
          "SoilSal3XXX", "SoilSal4XXX", "CDDataFileXXX", "IPlan4XXX", "Crop4XXX"})
        dropColumn(old.path, QStringLiteral("InputFiles"), QString::fromLatin1(c));
    // An old layout still opens at start-up. It only sets cdVersionRefused instead of failing.
    const StartupDatabase s = openAtStartup(old.path, true);
    EXPECT_TRUE(s.ok);
    EXPECT_TRUE(s.cdVersionRefused);
}
