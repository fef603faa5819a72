#pragma once
// SQL scripts of the build (the schema and the stock records) run into a database file.

#include <QString>
#include <QStringList>

namespace fluvo::scenariodb {

class Database;

//! The statements of a script: split at semicolons outside quotes, "--" comments dropped,
//! empty statements left out.
QStringList splitStatements(const QString& script);

//! Runs every statement of the script in one transaction; false (error set) at the first failure.
bool runScript(Database& db, const QString& script, QString* error = nullptr);

} // namespace fluvo::scenariodb
