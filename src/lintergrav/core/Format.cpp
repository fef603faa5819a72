/*
 * Formats numbers as fixed-decimal and shortest float texts and reads such texts back; text that
 * is not a number gives 0 with ok set to false.
 */
#include "Format.h"

#include "platform/core/Rounding.h"

#include <charconv>
#include <cmath>

namespace lintergrav::core {

QString fixed(double value, int decimals, int minIntDigits)
{
    const double rounded = fluvo::platform::roundHalfEven(value, decimals);
    QString text = QString::number(std::fabs(rounded), 'f', decimals);
    const int point =
        decimals > 0 ? static_cast<int>(text.indexOf(QLatin1Char('.'))) : static_cast<int>(text.size());
    if (point < minIntDigits)
        text.prepend(QString(minIntDigits - point, QLatin1Char('0')));
    // The sign is added after the zero padding. So fixed(-3.5, 0, 2) rounds to -4, pads "4" to
    // "04" and gives "-04". A value that rounds to -0.0 is not below zero and shows no sign.
    if (rounded < 0.0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString shortestFloat(float value)
{
    char buffer[64];
    // Plain decimals: a whole number is written in full (40180, never 4.018e+04).
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

double toNumber(const QString& text, bool* ok)
{
    const QString trimmed = text.trimmed();
    bool converted = false;
    double value = trimmed.toDouble(&converted);
    if (ok)
        *ok = converted;
    return converted ? value : 0.0;
}

} // namespace lintergrav::core
