#pragma once
// Numbers and dates as the data files hold them and as the outputs write them.

#include <QString>

namespace fluvo::metcalc {

//! The number that text begins with, blanks, tabs and line feeds ignored anywhere; 0 when it
//! begins with no number.
double leadingNumber(const QString& text);

//! value with decimals places, rounded half to even, at least minIntegerDigits digits before the
//! point ("0.0" is (v, 1, 1), "00.0" is (v, 1, 2)).
QString fixedText(double value, int decimals, int minIntegerDigits = 1);

//! A day's date text: "dd/MM/yyyy", followed by " hh:mm:ss" when the time of day is not midnight.
QString dateText(double dateSerial);

} // namespace fluvo::metcalc
