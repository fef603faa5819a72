/*
 * Implements start-up's database interface over the scenario database library. check finds the
 * file whatever the letter case of its name, opens it once through the library and copies the
 * library's answer into a DatabaseCheck. recover runs the library's recovery windows and turns
 * their Quit into no value. The recovery and Select Database windows take their texts from the
 * numbered string table, falling back to English, and Select Database is also told whether the
 * session's scenario already names any input.
 */
#include "localise/StringTable.h"
#include "session/Session.h"
#include "shell/Startup.h"

#include "platform/ui/Dialogs.h"

#include "scenariodb/DatabaseLocation.h"
#include "scenariodb/ui/DatabaseRecovery.h"

namespace fluvo::shell {
namespace {

// The table's string for number, or the English text given when the table has none; passed to the
// recovery and selection windows as their source of texts.
QString text(int number, const QString& english)
{
    const std::optional<QString> found = localise::findNumberedString(number);
    return found ? *found : english;
}

// True as soon as the scenario names a soil, a drainage scenario or a climate file, or any of crop
// slots 1 to 4 holds a crop with a name; e.g. only slot 3 with a named crop gives true.
bool scenarioHasInput(const state::Session& s)
{
    const state::ScenarioInputs& sc = s.scenario;
    if (!sc.soilName().isEmpty() || !sc.drainageScenario().isEmpty() || !sc.climateFileName().isEmpty())
        return true;
    for (int slot = 1; slot <= 4; ++slot)
        if (sc.hasCrop(slot) && !sc.cropName(slot).isEmpty())
            return true;
    return false;
}

class ProgramDatabase : public StartupDatabase
{
public:
    explicit ProgramDatabase(const state::Session& session) : m_session(session) {}

    DatabaseCheck check(const QString& path, bool cdVersion) override
    {
        DatabaseCheck result;
        // The file is found whatever the letter case of its name ("Fluvo.mdb" names "fluvo.mdb").
        result.path = scenariodb::findFileIgnoringCase(path);
        const scenariodb::StartupDatabase opened = scenariodb::openAtStartup(result.path, cdVersion);
        result.ok = opened.ok;
        result.errorNumber = opened.errorNumber;
        result.errorText = opened.errorText;
        result.cdIncompatible = opened.cdVersionRefused;
        result.importSettings = opened.importSettings;
        return result;
    }

    std::optional<QString> recover(QWidget* parent, const DatabaseCheck& failure) override
    {
        scenariodb::DatabaseRecovery recovery(m_session.programFolder, m_session.pbCDVersion, text, parent);
        recovery.setDataFolder(m_session.dataFolder);
        QString path;
        // On any outcome but Quit, path is handed back as DatabaseError left it; the caller reads
        // an empty path as "use the default database".
        if (recovery.DatabaseError(path, failure.errorNumber, failure.errorText) ==
            scenariodb::DatabaseRecovery::Outcome::Quit)
            return std::nullopt;
        return path;
    }

private:
    // Kept by reference, so the session must outlive this object; each recover reads the program
    // folder, data folder and controlled-drainage flag as they are at that moment.
    const state::Session& m_session;
};

} // namespace

std::unique_ptr<StartupDatabase> programDatabase(const state::Session& session)
{
    return std::make_unique<ProgramDatabase>(session);
}

std::optional<QString> selectDatabase(QWidget* parent, const state::Session& session)
{
    return scenariodb::selectDatabase(parent, session.strDatabasePath, scenarioHasInput(session),
                                      session.pbCDVersion, text);
}

} // namespace fluvo::shell
