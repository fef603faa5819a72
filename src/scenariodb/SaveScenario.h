#pragma once
// Saving the current scenario as a row of InputFiles: the pieces that need no window.

#include "scenariodb/Database.h"

#include <QString>
#include <QStringList>

namespace fluvo::scenariodb {

//! The stored Names of the InputFiles rows that a save under name replaces: those equal to it
//! without regard to case and to leading and trailing blanks, in table order.
QStringList scenarioRowsNamed(Database& db, const QString& name);

} // namespace fluvo::scenariodb
