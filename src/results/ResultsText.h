#pragma once
// Numbered texts that the results store writes into files, events and view data. The shell
// installs the string table's lookup (which adds the language offset); without it the
// English texts below are used.

#include <QString>

#include <functional>

namespace fluvo::results {

//! The text of string number n: the installed lookup's, or the built-in English text.
QString resultsText(int number);
//! The built-in English text of n (empty when there is none).
QString builtInText(int number);
//! Installs a lookup; an empty function restores the built-in texts. A lookup that returns an
//! empty text falls back to the built-in one.
void setResultsTextLookup(std::function<QString(int)> lookup);

//! Text of a file error when the target cannot be written.
inline QString readOnlyDeviceText()
{
    return QStringLiteral("Cannot write to a read-only device");
}

} // namespace fluvo::results
