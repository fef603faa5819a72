#pragma once
// Numbers and dates as the data files hold them and as the outputs write them.

#include <QString>

#include <string>
#include <string_view>

namespace fluvo::metcalc {

//! The number that text begins with, blanks, tabs and line feeds ignored anywhere; 0 when it
//! begins with no number. Reads a file's bytes as they are, without a copy on the heap.
double leadingNumber(std::string_view text);
double leadingNumber(const QString& text);

//! value with decimals places, rounded half to even, at least minIntegerDigits digits before the
//! point ("0.0" is (v, 1, 1), "00.0" is (v, 1, 2)).
QString fixedText(double value, int decimals, int minIntegerDigits = 1);
//! fixedText's characters appended to out (a buffer kept from line to line).
void appendFixed(std::string& out, double value, int decimals, int minIntegerDigits = 1);

//! A day's date text: "dd/MM/yyyy", followed by " hh:mm:ss" when the time of day is not midnight.
QString dateText(double dateSerial);
void appendDate(std::string& out, double dateSerial);

//! Day, month and four-digit year separated by single blanks ("05 07 2003").
QString DateToText(double dateSerial);

//! value in a field of width characters with decimals places (none when 0 or less), padded
//! with blanks on the right to the width.
QString FixedWidthText(double value, int width, int decimals);

struct ArrayStats
{
    float largest = -99999.9f;
    float smallest = 99999.9f;
    float mean = 0.0f;
    float total = 0.0f;
};
//! Largest, smallest, mean and total of the first count values.
ArrayStats ArrayStatistics(int count, const float* values);

} // namespace fluvo::metcalc
