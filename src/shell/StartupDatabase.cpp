#include "shell/Session.h"
#include "shell/Startup.h"

#include "platform/ui/Dialogs.h"

#include <QFileInfo>

#ifdef FLUVO_HAVE_SCENARIODB
#include "scenariodb/DatabaseLocation.h"
#endif

namespace fluvo::shell {
namespace {

class ProgramDatabase : public StartupDatabase
{
public:
    explicit ProgramDatabase(const Session& session) : m_session(session) {}

    DatabaseCheck check(const QString& path, bool cdVersion) override
    {
        DatabaseCheck result;
#ifdef FLUVO_HAVE_SCENARIODB
        const scenariodb::StartupDatabase opened = scenariodb::openAtStartup(path, cdVersion);
        result.ok = opened.ok;
        result.errorNumber = opened.errorNumber;
        result.errorText = opened.errorText;
        result.cdIncompatible = opened.cdVersionRefused;
#else
        Q_UNUSED(cdVersion);
        result.ok = QFileInfo(path).isFile();
        result.errorNumber = 3024; // file not found
#endif
        return result;
    }

    std::optional<QString> recover(QWidget* parent, const DatabaseCheck& failure) override
    {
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
    }

private:
    const Session& m_session;
};

} // namespace

std::unique_ptr<StartupDatabase> programDatabase(const Session& session)
{
    return std::make_unique<ProgramDatabase>(session);
}

} // namespace fluvo::shell
