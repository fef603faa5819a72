#pragma once
// Number texts as Lintergrav's grids and files show them. Halves round to the even neighbour.

#include <QString>

namespace lintergrav::core {

//! value with a fixed number of decimals and at least minIntDigits digits before the point
//! ("000.0000" is fixed(v, 4, 3); "Fixed" is fixed(v, 2, 1); "#00" is fixed(v, 0, 2)).
QString fixed(double value, int decimals, int minIntDigits = 1);
//! The shortest plain decimal that reads back as the same single-precision number (0.001f gives
//! "0.001", 100000.0f "100000"); never an exponent.
QString shortestFloat(float value);
//! Reads a number as the files write it (decimal point); ok is false for anything else.
double toNumber(const QString& text, bool* ok = nullptr);

} // namespace lintergrav::core
