/*
 * Checks names that users type and builds and splits the private names of scenario copies.
 * checkRecordName applies its rules in turn and relies on nameCharacterProblem and containsName
 * for the last two. The other functions work from the fixed 20-character field of the prefix, so a
 * private name's length alone identifies it.
 */
#include "scenariodb/RecordNames.h"

#include "platform/core/TextCodec.h"

namespace fluvo::scenariodb {

QString nameCharacterProblem(const QString& name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("A name cannot hold a line break, a tab or another control character.");
    }
    // A whole-name round trip through the code page finds any loss; only then is each character
    // tested alone to list the ones that change.
    if (platform::fromWindows1252(platform::toWindows1252(name)) != name) {
        QString outside;
        for (const QChar c : name) {
            if (platform::fromWindows1252(platform::toWindows1252(QString(c))) != QString(c))
                outside += c;
        }
        return QStringLiteral("The name holds characters that the program's files cannot store (%1). Use the "
                              "letters, digits and signs of Western European languages.")
            .arg(outside);
    }
    return {};
}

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
    // The length is counted after trimming, so surrounding blanks never make a name too long.
    if (name.size() > MaxRecordNameLength)
        return NameProblem::TooLong;
    if (name.contains(QLatin1Char('\'')))
        return NameProblem::Apostrophe;
    if (!nameCharacterProblem(name).isEmpty())
        return NameProblem::Characters;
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
    // Trimming removes the left padding that scenarioRecordPrefix added.
    return isPrivateName(name) ? name.left(MaxRecordNameLength).trimmed() : QString();
}

bool listsRecord(const QString& storedName, const QString& currentName)
{
    // Unlike containsName, this comparison is exact: case and blanks must match.
    return !isPrivateName(storedName) || storedName == currentName;
}

} // namespace fluvo::scenariodb
