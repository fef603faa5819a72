#include "scenariodb/SaveScenario.h"

namespace fluvo::scenariodb {

QStringList scenarioRowsNamed(Database& db, const QString& name)
{
    QStringList found;
    const QString wanted = name.trimmed().toLower();
    Recordset rs(db, QStringLiteral("InputFiles"));
    if (!rs.isValid())
        return found;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString stored = rs.text(QStringLiteral("Name"));
        if (stored.trimmed().toLower() == wanted)
            found << stored;
    }
    return found;
}

} // namespace fluvo::scenariodb
