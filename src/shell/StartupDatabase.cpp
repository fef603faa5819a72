#include "shell/Session.h"
#include "shell/Startup.h"
#include "shell/localise/StringTable.h"

#include "platform/ui/Dialogs.h"

#include <QFileInfo>

#ifdef FLUVO_HAVE_SCENARIODB
#include "scenariodb/DatabaseLocation.h"
#include "scenariodb/ui/DatabaseRecovery.h"
#endif

namespace fluvo::shell {
namespace {

#ifdef FLUVO_HAVE_SCENARIODB
QString text(int number, const QString& english)
{
    const std::optional<QString> found = findNumberedString(number);
    return found ? *found : english;
}

bool scenarioHasInput(const Session& s)
{
    const ScenarioInputs& sc = s.scenario;
    if (!sc.soilName().isEmpty() || !sc.drainageScenario().isEmpty() || !sc.climateFileName().isEmpty())
        return true;
    for (int slot = 1; slot <= 4; ++slot)
        if (sc.hasCrop(slot) && !sc.cropName(slot).isEmpty())
            return true;
    return false;
}
#endif

class ProgramDatabase : public StartupDatabase
{
public:
    explicit ProgramDatabase(const Session& session) : m_session(session) {}

    DatabaseCheck check(const QString& path, bool cdVersion) override
    {
        DatabaseCheck result;
#ifdef FLUVO_HAVE_SCENARIODB
        // The file is found whatever the letter case of its name ("Fluvo.mdb" names "fluvo.mdb").
        result.path = scenariodb::findFileIgnoringCase(path);
        const scenariodb::StartupDatabase opened = scenariodb::openAtStartup(result.path, cdVersion);
        result.ok = opened.ok;
        result.errorNumber = opened.errorNumber;
        result.errorText = opened.errorText;
        result.cdIncompatible = opened.cdVersionRefused;
#else
        Q_UNUSED(cdVersion);
        result.path = path;
        result.ok = QFileInfo(path).isFile();
        result.errorNumber = 3024; // file not found
#endif
        return result;
    }

    std::optional<QString> recover(QWidget* parent, const DatabaseCheck& failure) override
    {
#ifdef FLUVO_HAVE_SCENARIODB
        scenariodb::DatabaseRecovery recovery(m_session.programFolder, m_session.pbCDVersion, text, parent);
        QString path;
        if (recovery.DatabaseError(path, failure.errorNumber) == scenariodb::DatabaseRecovery::Outcome::Quit)
            return std::nullopt;
        return path;
#else
        platform::Dialogs& d = platform::dialogs();
        const QString question =
            QStringLiteral("Error locating database! Locate database manually? - Error raised (") +
            QString::number(failure.errorNumber) + QStringLiteral(")");
        if (d.message(parent, question, QStringLiteral("Database Error!"), platform::Icon::Critical,
                      platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes)
            return std::nullopt;
        platform::FileRequest request;
        request.caption = QStringLiteral("Locate database");
        request.directory = m_session.programFolder;
        request.filter = QStringLiteral("mdb Files (*.mdb)");
        return d.openFileName(parent, request);
#endif
    }

private:
    const Session& m_session;
};

} // namespace

std::unique_ptr<StartupDatabase> programDatabase(const Session& session)
{
    return std::make_unique<ProgramDatabase>(session);
}

std::optional<QString> selectDatabase(QWidget* parent, const Session& session)
{
#ifdef FLUVO_HAVE_SCENARIODB
    return scenariodb::selectDatabase(parent, session.strDatabasePath, scenarioHasInput(session),
                                      session.pbCDVersion, text);
#else
    Q_UNUSED(parent);
    Q_UNUSED(session);
    return std::nullopt;
#endif
}

} // namespace fluvo::shell
