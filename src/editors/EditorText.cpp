/*
 * Builds texts shared by the editors: a missing-record sentence from numbered strings, a
 * write-failure message, a locale short date with an optional time, and a day label on a calendar
 * of 365-day years.
 */
#include "editors/EditorText.h"

#include "localise/StringTable.h"

#include <QLocale>

namespace fluvo::editors {

QString missingRecordText(scenariodb::RecordKind kind, const QString& name)
{
    // Any kind not listed in the switch keeps this string.
    int kindString = 916; // "Drainage Scenario"
    switch (kind) {
    case scenariodb::RecordKind::SoilTypes:
        kindString = 915;
        break;
    case scenariodb::RecordKind::CropTypes:
        kindString = 935;
        break;
    case scenariodb::RecordKind::IrrigationPlans:
        kindString = 936;
        break;
    default:
        break;
    }
    // Kind string, a space, the name, then string 932 appended directly with no separator.
    return localise::numberedString(kindString) + QLatin1Char(' ') + name + localise::numberedString(932);
}

QString writeFailedText(const QString& reason)
{
    return QStringLiteral("The record could not be written to the scenario database; nothing was "
                          "changed.\n") +
           reason;
}

QString generalDate(const QDateTime& dateTime)
{
    const QString date = QLocale().toString(dateTime.date(), QLocale::ShortFormat);
    // Only exactly midnight drops the time; 00:00:01 still shows it.
    if (dateTime.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
}

QString dayMonthText(int daysAfterFirstJanuary)
{
    // Wraps any int into 0..364, negatives included: -1 gives 364 (31/Dec), and 400 gives 35
    // (05/Feb).
    const int day = ((daysAfterFirstJanuary % 365) + 365) % 365;
    // 1900 has 365 days: its calendar is the one of every year counted here.
    const QDate date = QDate(1900, 1, 1).addDays(day);
    return QStringLiteral("%1/%2")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLocale().monthName(date.month(), QLocale::ShortFormat));
}

} // namespace fluvo::editors
