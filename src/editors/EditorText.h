#pragma once
// Texts that the record selection and the editors share.

#include "scenariodb/Queries.h"

#include <QDateTime>
#include <QString>

namespace fluvo::editors {

//! "<kind> <name> has been deleted from the database!" (title string 933 "Missing Record").
QString missingRecordText(scenariodb::RecordKind kind, const QString& name);
//! A write to the scenario database that failed and was undone, with the reason.
QString writeFailedText(const QString& reason);
//! A date and time as the record lists and the "Last Edited:" labels show it: the short date,
//! then the time unless it is midnight.
QString generalDate(const QDateTime& dateTime);

//! "dd/mmm" of a day on a calendar of 365-day years, counted from 0 = 1 January (month
//! abbreviations of the user's language): 0 gives 01/Jan, 364 gives 31/Dec, 365 01/Jan again.
QString dayMonthText(int daysAfterFirstJanuary);

} // namespace fluvo::editors
