#include "NumberText.h"

#include "platform/core/DateSerial.h"

#include <algorithm>
#include <cmath>

namespace fluvo::metcalc {

double leadingNumber(const QString& text)
{
    // All blanks are removed up front, so "- 1 2" is scanned as "-12".
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            compact += c;
    }
    // The longest prefix of the form [sign] digits [. digits] [E [sign] digits].
    qsizetype i = 0;
    const qsizetype n = compact.size();
    // QChar::isDigit also accepts non-ASCII digits; the below-128 test keeps only '0' to '9'.
    auto digitAt = [&](qsizetype k) { return k < n && compact[k].isDigit() && compact[k].unicode() < 128; };
    if (i < n && (compact[i] == QLatin1Char('+') || compact[i] == QLatin1Char('-')))
        ++i;
    const qsizetype mantissaStart = i;
    while (digitAt(i))
        ++i;
    if (i < n && compact[i] == QLatin1Char('.')) {
        ++i;
        while (digitAt(i))
            ++i;
    }
    // No digit on either side of the point ("", "+", "." or "-.") means no number, so the result
    // is 0.
    if (i == mantissaStart || (i == mantissaStart + 1 && compact[mantissaStart] == QLatin1Char('.')))
        return 0.0;
    qsizetype end = i;
    if (i < n && (compact[i] == QLatin1Char('E') || compact[i] == QLatin1Char('e'))) {
        qsizetype k = i + 1;
        if (k < n && (compact[k] == QLatin1Char('+') || compact[k] == QLatin1Char('-')))
            ++k;
        // The exponent is taken only when a digit follows the E and its sign; "3e-" reads as 3.
        if (digitAt(k)) {
            while (digitAt(k))
                ++k;
            end = k;
        }
    }
    bool ok = false;
    const double value = compact.left(end).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString fixedText(double value, int decimals, int minIntegerDigits)
{
    if (!std::isfinite(value))
        return QStringLiteral("-99.9");
    // pow is used for every decimals count; there is no table here.
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::nearbyint(value * scale);
    const bool negative = scaled < 0.0;
    // The 'f' format with 0 places writes the whole magnitude without an exponent. Example: 0.05
    // with 2 decimals gives "5", which is padded to "005" and split into "0.05".
    QString digits = QString::number(std::fabs(scaled), 'f', 0);
    while (digits.size() < decimals + minIntegerDigits)
        digits.prepend(QLatin1Char('0'));
    QString out = decimals > 0
                      ? digits.left(digits.size() - decimals) + QLatin1Char('.') + digits.right(decimals)
                      : digits;
    // The minus sign depends on the rounded value, so -0.001 with 2 decimals gives "0.00".
    return negative ? QLatin1Char('-') + out : out;
}

QString dateText(double dateSerial)
{
    const double dayPart = std::floor(dateSerial);
    const auto ymd = platform::ymdFromSerial(static_cast<int>(dayPart));
    QString out = QStringLiteral("%1/%2/%3")
                      .arg(ymd.day, 2, 10, QLatin1Char('0'))
                      .arg(ymd.month, 2, 10, QLatin1Char('0'))
                      .arg(ymd.year, 4, 10, QLatin1Char('0'));
    // A fraction that rounds to a whole day (86400 seconds) or to zero adds no time part.
    const long seconds = std::lround((dateSerial - dayPart) * 86400.0);
    if (seconds > 0 && seconds < 86400)
        out += QStringLiteral(" %1:%2:%3")
                   .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                   .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                   .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return out;
}

QString DateToText(double dateSerial)
{
    const auto ymd = platform::ymdFromSerial(static_cast<int>(std::floor(dateSerial)));
    return QStringLiteral("%1 %2 %3")
        .arg(ymd.day, 2, 10, QLatin1Char('0'))
        .arg(ymd.month, 2, 10, QLatin1Char('0'))
        .arg(ymd.year, 4, 10, QLatin1Char('0'));
}

QString FixedWidthText(double value, int width, int decimals)
{
    // A text longer than width is kept whole; only shorter texts are padded.
    QString text = fixedText(value, decimals > 0 ? decimals : 0, 1);
    while (text.size() < width)
        text += QLatin1Char(' ');
    return text;
}

ArrayStats ArrayStatistics(int count, const float* values)
{
    ArrayStats stats;
    // The sum is kept in a double. With count 0 the starting extremes from ArrayStats are returned
    // and the mean is 0.
    double total = 0.0;
    for (int i = 0; i < count; ++i) {
        stats.largest = std::max(stats.largest, values[i]);
        stats.smallest = std::min(stats.smallest, values[i]);
        total += values[i];
    }
    stats.total = static_cast<float>(total);
    stats.mean = count > 0 ? static_cast<float>(total / count) : 0.0f;
    return stats;
}

} // namespace fluvo::metcalc
