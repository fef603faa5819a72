#include "scenariodb/RecordNames.h"

namespace fluvo::scenariodb {

bool containsName(const QStringList& names, const QString& name)
{
    const QString wanted = name.trimmed();
    for (const QString& n : names) {
        if (n.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

NameProblem checkRecordName(const QString& typed, const QStringList& existingNames)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return NameProblem::Blank;
    if (name.size() > MaxRecordNameLength)
        return NameProblem::TooLong;
    if (name.contains(QLatin1Char('\'')))
        return NameProblem::Apostrophe;
    if (containsName(existingNames, name))
        return NameProblem::Duplicate;
    return NameProblem::None;
}

QString scenarioRecordPrefix(const QString& scenarioName)
{
    return QStringLiteral("%1_").arg(scenarioName, MaxRecordNameLength);
}

QString privateName(const QString& scenarioName, const QString& baseName)
{
    return scenarioRecordPrefix(scenarioName) + baseName;
}

QString baseName(const QString& name)
{
    return isPrivateName(name) ? name.mid(ScenarioRecordPrefixLength) : name;
}

QString owningScenario(const QString& name)
{
    return isPrivateName(name) ? name.left(MaxRecordNameLength).trimmed() : QString();
}

bool listsRecord(const QString& storedName, const QString& currentName)
{
    return !isPrivateName(storedName) || storedName == currentName;
}

} // namespace fluvo::scenariodb
