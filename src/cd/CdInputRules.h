#pragma once
// What the three daily controlled-drainage inputs may hold, as the grid window lets them in and
// as the input file must hold them:
//
//   column  input                        texts
//   1       weir (outlet) setting [m]    "", "OPEN", "CLOSED", a plain number 0 .. 100
//   2       lateral seepage [mm]         "", a plain number -1000 .. 1000 (a lone "-" reads 0)
//   3       irrigation salinity [dS/m]   "", a plain number 0 .. 1000
//
// A plain number is digits with at most one "." as decimal point (a leading "-" in column 2);
// the decimal point is "." whatever the user's number settings, so files and runs read alike.
// Typing and pasting obey the same limits: a pasted text that breaks them is emptied.

#include <QChar>
#include <QString>

namespace fluvo::cd {

enum InputColumn
{
    kWeir = 1,
    kSeepage = 2,
    kSalinity = 3,
};

//! The largest weir depth [m], and the largest magnitude of seepage [mm] and salinity [dS/m].
inline constexpr double kMaxWeirDepth = 100.0;
inline constexpr double kMaxSeepage = 1000.0;
inline constexpr double kMaxSalinity = 1000.0;

//! The number read from the start of a text as far as it reads as a plain decimal number with
//! "." as decimal point (blanks and one sign allowed in front); 0 when there is none.
double leadingValue(const QString& text);

//! The cell's text after a typed key (a digit, ".", "-", "+", "c", "o"); the text unchanged when
//! the column does not take the key there.
QString typeKey(int column, const QString& text, QChar key);
//! The cell's text after Backspace: the last character goes; "OPEN" and "CLOSED" go whole.
QString backspace(int column, const QString& text);
//! A pasted text as the cell keeps it: "open" and "closed" in upper case, a number that keeps
//! the column's limits as a plain number (7 significant digits at most, "2.50" -> "2.5"),
//! anything else empty.
QString checkPasted(int column, const QString& text);
//! True when a cell of the column may hold the text (the input file is checked with it).
bool isValidInput(int column, const QString& text);

//! The column's name in messages: "weir setting", "lateral seepage", "irrigation water salinity".
QString inputName(int column);

} // namespace fluvo::cd
