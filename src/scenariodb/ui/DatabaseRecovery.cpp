/*
 * Leads the user through a database that cannot be used. DatabaseError asks whether to locate a
 * file by hand. LocateDatabase keeps offering a file dialog, and CheckDatabase clears the path of
 * any file it refuses. restoreOrRetry offers to copy back the default database, and retryOrQuit
 * ends in retrying or quitting. Every answer except Quit returns UsePath, and the path may be
 * empty. openDatabaseAtStartup repeats the opening attempt and falls back to the default path when
 * the path is empty. selectDatabase is the separate dialog for changing the active database.
 */
#include "scenariodb/ui/DatabaseRecovery.h"

#include "platform/core/DriveType.h"

#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace fluvo::scenariodb {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// When the path equals this value, DatabaseError returns UsePath at once and shows no dialog.
const QString MakeFunctionEqualOne = QStringLiteral("MakeFunctionEqualOne");
const char* const CdVersionMessage = "This Fluvo database is not compatible with the CD Version of Fluvo!";

// Without a text provider, the English text is used as it stands.
QString lookUp(const TextProvider& texts, int number, const char* english)
{
    const QString fallback = QString::fromUtf8(english);
    return texts ? texts(number, fallback) : fallback;
}

//! "Description (*.mdb)|*.mdb|" (a filter of the original dialogs) as a Qt filter.
QString qtFilter(const QString& filter)
{
    // Pieces are read in pairs of description and pattern. "Data|*.mdb" becomes "Data (*.mdb)",
    // while a description that already holds "(" is kept as it is, and a trailing empty piece is
    // ignored.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        result << (parts[i].contains(QLatin1Char('('))
                       ? parts[i]
                       : parts[i] + QStringLiteral(" (") + parts[i + 1] + ')');
    }
    // A filter with no complete pair is passed through unchanged.
    return result.isEmpty() ? filter : result.join(QStringLiteral(";;"));
}

} // namespace

DatabaseRecovery::DatabaseRecovery(QString programFolder, bool cdVersion, TextProvider texts, QWidget* parent)
    : m_programFolder(std::move(programFolder)), m_cdVersion(cdVersion), m_texts(std::move(texts)),
      m_parent(parent)
{}

QString DatabaseRecovery::text(int number, const char* english) const
{
    return lookUp(m_texts, number, english);
}

DatabaseRecovery::Outcome DatabaseRecovery::DatabaseError(QString& path, int errorNumber, const QString& reason)
{
    if (path == MakeFunctionEqualOne)
        return Outcome::UsePath;
    auto& d = platform::dialogs();
    QString question = text(2000, "Error locating database! Locate database manually? - Error raised (") +
                       QString::number(errorNumber) + QLatin1Char(')');
    if (!reason.isEmpty())
        question += QStringLiteral("\n\n") + reason;
    if (d.message(m_parent, question, text(2001, "Error locating database!"), Icon::Warning, Buttons::YesNo,
                  Answer::Yes) == Answer::Yes)
        return LocateDatabase(path);
    // Answering No to locating a file moves on to the offer to restore the default database.
    return restoreOrRetry(path);
}

DatabaseRecovery::Outcome DatabaseRecovery::restoreOrRetry(QString& path)
{
    auto& d = platform::dialogs();
    if (d.message(m_parent, text(2002, "Do you wish to restore default database?"),
                  text(2003, "Restore default database"), Icon::Question, Buttons::YesNo,
                  Answer::Yes) == Answer::Yes) {
        bool restored = false;
        const Outcome outcome = RestoreDefaultDatabase(path, &restored);
        // A restore that failed comes back as UsePath with restored still false, so the code falls
        // through to the retry question instead of returning.
        if (outcome == Outcome::Quit || restored)
            return outcome;
        // The copy failed and was reported: the user may still retry or quit.
    }
    return retryOrQuit();
}

DatabaseRecovery::Outcome DatabaseRecovery::retryOrQuit()
{
    auto& d = platform::dialogs();
    if (d.message(m_parent,
                  text(2004,
                       "Unable to proceed with Fluvo program. Do you wish to retry locating a Fluvo database "
                       "or cancel program operation?"),
                  text(2005, "Database Error!"), Icon::Question, Buttons::RetryCancel,
                  Answer::Retry) == Answer::Retry)
        return Outcome::UsePath;
    d.message(m_parent,
              text(2008, "Program will now close - please contact supplier for further help if required"),
              text(2009, "Program shutdown"), Icon::Critical, Buttons::Ok, Answer::Ok);
    return Outcome::Quit;
}

DatabaseRecovery::Outcome DatabaseRecovery::LocateDatabase(QString& path)
{
    auto& d = platform::dialogs();
    for (;;) {
        platform::FileRequest request;
        request.caption = text(2006, "Locate existing Fluvo database");
        // The start file is a full path: a folder beside it would be put in front of it again.
        request.fileName = fileInFolder(dataFolder(), DatabaseFileName);
        request.filter = qtFilter(text(2010, "Database Files (*.mdb)|*.mdb|"));
        request.overwritePrompt = false;
        const QString chosen = d.openFileName(m_parent, request);
        // Cancelling the file dialog leads to the offer to restore the default database.
        if (chosen.isEmpty())
            break;
        path = chosen;
        CheckDatabase(path);
        // A refused file has had its path cleared, so the file dialog opens again.
        if (!path.isEmpty())
            return Outcome::UsePath;
    }
    return restoreOrRetry(path);
}

void DatabaseRecovery::CheckDatabase(QString& path)
{
    auto& d = platform::dialogs();
    const auto refuse = [&] {
        d.message(m_parent, text(2007, "Selected database is not a valid Fluvo database"),
                  text(2005, "Database Error!"), Icon::Information, Buttons::Ok, Answer::Ok);
        path.clear();
    };
    // The test is run without the controlled-drainage requirement, because that case gets its own
    // message below.
    const CheckResult check = checkDatabase(path, false);
    if (check.failure == CheckFailure::FileMissing || check.failure == CheckFailure::CannotOpen) {
        refuse();
        return;
    }
    if (!check.ok())
        refuse();
    // Whatever the table test found, the column count of InputFiles is read next: a file without
    // that table is refused a second time, and one of 30 columns or fewer cannot serve the
    // controlled-drainage variant.
    if (check.layout.inputFilesColumns == 0) {
        refuse();
        return;
    }
    // Under the controlled-drainage variant, a file that is otherwise accepted is still refused
    // when InputFiles has 30 columns or fewer.
    if (m_cdVersion && !check.layout.hasSlot4()) {
        d.message(m_parent, QString::fromUtf8(CdVersionMessage), QString(), Icon::Warning, Buttons::Ok,
                  Answer::Ok);
        path.clear();
    }
}

DatabaseRecovery::Outcome DatabaseRecovery::RestoreDefaultDatabase(QString& path, bool* restored)
{
    if (restored)
        *restored = false;
    auto& d = platform::dialogs();
    const RestoreResult result = restoreDefaultDatabase(m_programFolder, m_dataFolder);
    switch (result.status) {
    case RestoreResult::Status::PristineMissing: {
        // A program in a drive's root folder shows a warning, elsewhere a stop sign.
        const bool rootFolder = m_programFolder.endsWith(QLatin1Char('/')) || m_programFolder.endsWith('\\');
        d.message(m_parent, text(2012, "Default database has been moved or deleted. Unable to proceed!"),
                  QString(), rootFolder ? Icon::Warning : Icon::Critical, Buttons::Ok, Answer::Ok);
        return Outcome::Quit;
    }
    case RestoreResult::Status::CopyFailed:
        d.message(m_parent,
                  QStringLiteral("The default database could not be restored to %1: %2")
                      .arg(result.path, result.error),
                  text(2003, "Restore default database"), Icon::Warning, Buttons::Ok, Answer::Ok);
        // The failure has been reported to the user, and the caller reads the restored flag to
        // tell this case from a success.
        return Outcome::UsePath;
    case RestoreResult::Status::Restored:
        break;
    }
    // The restored copy becomes the path the caller opens next.
    path = result.path;
    if (restored)
        *restored = true;
    return Outcome::UsePath;
}

std::optional<QString> selectDatabase(QWidget* parent, const QString& currentPath, bool scenarioHasInput,
                                      bool cdVersion, const TextProvider& texts)
{
    auto& d = platform::dialogs();
    // The request is refused before any file dialog is shown.
    if (scenarioHasInput) {
        d.message(parent, QStringLiteral("Please clear all input data before changing the active database."),
                  QString(), Icon::Warning, Buttons::Ok, Answer::Ok);
        return std::nullopt;
    }
    for (;;) {
        platform::FileRequest request;
        request.caption = QStringLiteral("Select active database");
        request.fileName = currentPath;
        request.filter = qtFilter(QStringLiteral("mdb Files (*.mdb)|*.mdb"));
        request.overwritePrompt = false;
        const QString chosen = d.openFileName(parent, request);
        if (chosen.isEmpty())
            return std::nullopt;
        // A CD-ROM drive is rejected before the file is tested at all.
        if (isCdRomDrive(chosen)) {
            d.message(parent, lookUp(texts, 2456, "This is a CD-Rom Drive. Please select a different drive"),
                      lookUp(texts, 2457, "Error selecting drive!"), Icon::Warning, Buttons::Ok, Answer::Ok);
            continue;
        }
        const CheckResult check = checkDatabase(chosen, false);
        if (!check.ok()) {
            d.message(parent, lookUp(texts, 2007, "Selected database is not a valid Fluvo database"),
                      lookUp(texts, 2005, "Database Error!"), Icon::Information, Buttons::Ok, Answer::Ok);
            continue;
        }
        // Each refusal shows the file dialog again; only cancelling it returns nothing.
        if (cdVersion && !check.layout.hasSlot4()) {
            d.message(parent, QString::fromUtf8(CdVersionMessage), QString(), Icon::Warning, Buttons::Ok,
                      Answer::Ok);
            continue;
        }
        return chosen;
    }
}

StartupOutcome openDatabaseAtStartup(QString& strDatabasePath, const QString& programFolder, bool cdVersion,
                                     const TextProvider& texts, QWidget* parent)
{
    // The same recovery object serves every attempt in the loop below.
    DatabaseRecovery recovery(programFolder, cdVersion, texts, parent);
    for (;;) {
        StartupOutcome outcome;
        // Each time round, the current strDatabasePath is tried again, including a path chosen or
        // restored on the previous round.
        outcome.database = openAtStartup(strDatabasePath, cdVersion);
        if (outcome.database.ok)
            return outcome;
        QString path;
        if (recovery.DatabaseError(path, outcome.database.errorNumber, outcome.database.errorText) ==
            DatabaseRecovery::Outcome::Quit) {
            outcome.quit = true;
            return outcome;
        }
        // An empty path, left by Retry or by a failed restore, means the next attempt uses the
        // default database path.
        strDatabasePath = path.isEmpty() ? defaultDatabasePath(programFolder) : path;
    }
}

bool isCdRomDrive(const QString& path)
{
    return platform::ModTools::isCdRomTarget(path);
}

} // namespace fluvo::scenariodb
