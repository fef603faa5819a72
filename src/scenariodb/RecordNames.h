#pragma once
// Record names and the private names of the records that a saved scenario keeps.
//
// A name that a user gives has at most 20 characters, is not blank and holds no apostrophe; it is
// stored trimmed and is unique within its kind without regard to case (plans: within the plans
// of one crop type). A name of more than 20 characters is always a private copy's name:
//
//   private name = ScenarioRecordPrefix(scenario) + base name
//   ScenarioRecordPrefix("Delta") = 15 blanks + "Delta" + "_"       (21 characters)
//   baseName("               Delta_Clay loam") = "Clay loam"
//   owningScenario("               Delta_Clay loam") = "Delta"

#include <QString>
#include <QStringList>

namespace fluvo::scenariodb {

//! Longest name a user may give [characters].
constexpr int MaxRecordNameLength = 20;
//! Length of a scenario record prefix: the name right-aligned in 20 characters and "_".
constexpr int ScenarioRecordPrefixLength = 21;

enum class NameProblem
{
    None,
    Blank,      //!< empty or blanks only
    TooLong,    //!< more than 20 characters after trimming
    Apostrophe, //!< contains "'"
    Characters, //!< holds a control character or one that the files' code page cannot store
    Duplicate,  //!< equals an existing name, ignoring case and surrounding blanks
};

//! Tests a name that a user typed against the rules, in the order blank, length, apostrophe,
//! characters, duplicate. existingNames are the names of the kind's record list (for plans: those of the
//! crop type).
NameProblem checkRecordName(const QString& typed, const QStringList& existingNames);

//! Why a name cannot be stored as it is (empty when it can): it holds a control character (a line
//! break, a tab) or a character that the files' single-byte code page (Windows-1252) cannot
//! hold, which would come back as "?".
QString nameCharacterProblem(const QString& name);

//! True when name equals one of names, ignoring case and leading and trailing blanks.
bool containsName(const QStringList& names, const QString& name);

//! The scenario name right-aligned in 20 characters, then "_".
QString scenarioRecordPrefix(const QString& scenarioName);
//! The name of a scenario's private copy of a record.
QString privateName(const QString& scenarioName, const QString& baseName);
//! A name of more than 20 characters is a private copy's.
inline bool isPrivateName(const QString& name)
{
    return name.size() > MaxRecordNameLength;
}
//! The name itself for a base record; what follows the first 21 characters of a private name.
QString baseName(const QString& name);
//! The first 20 characters of a private name, trimmed; empty for a base record's name.
QString owningScenario(const QString& name);

//! Whether a record list shows the record stored under storedName: every base record, and of
//! the private copies only the one that the current scenario's object carries (currentName).
bool listsRecord(const QString& storedName, const QString& currentName);

} // namespace fluvo::scenariodb
