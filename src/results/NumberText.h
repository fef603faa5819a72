#pragma once
// Numbers, Booleans and dates as the results store writes them into texts and reads them back.
// Everything here is independent of the user's locale: a point is the decimal separator.

#include <QString>

#include <optional>

namespace fluvo::results {

//! Shortest decimal text of a single-precision value with at most 7 significant digits
//! ("0.1", "25", "1.234568E+07"); whole numbers have no decimal point.
QString singleText(float value);
//! Shortest decimal text of a double with at most 15 significant digits; whole numbers
//! below 1E15 are written out in full without point or exponent.
QString doubleText(double value);
inline QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

//! A text converted to a Boolean: "True"/"False" in any letter case, or a number (true unless
//! 0); nothing for any other text.
std::optional<bool> toBoolean(const QString& text);
//! The leading number of a text, 0 when there is none (blanks before it are skipped).
double val(const QString& text);
//! The whole text as a number (blanks around it allowed); nothing when it is not one.
std::optional<double> parseNumber(const QString& text);
//! A date given as a day serial number or as a date text ("dd/mmm/yyyy", "dd/mm/yyyy",
//! "dd-mmm-yy" ...; two-digit years 30..99 are 1930..1999, 00..29 are 2000..2029).
std::optional<int> parseDateOrSerial(const QString& text);
//! A date text only (no serial numbers).
std::optional<int> parseDateText(const QString& text);

//! A value in a column's number format: "0", "0.00", "#,##0.0" ... (grouping with ",").
//! Rounds half to even on the last shown decimal; a value that is not finite gives "nan", "inf"
//! or "-inf", as the text form writes it.
QString formatNumber(double value, const QString& format);

//! "dd/mmm/yyyy", "mmm/yyyy" and "yyyy" of a day serial.
QString dateText(int serial);
QString monthYearText(int serial);
QString yearText(int serial);

//! The header check value of a results file: Val(finish)^2 * (Val(start) + 2) as text.
QString headerCheckText(const QString& startEntry, const QString& finishEntry);

} // namespace fluvo::results
