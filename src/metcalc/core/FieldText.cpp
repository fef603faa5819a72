/*
 * Parses numbers from raw data-file bytes and formats numbers and dates into a caller's
 * std::string, so a line buffer can be reused. leadingNumber scans a number's extent while
 * skipping blanks inside it, copies the kept characters into a stack buffer and converts them with
 * std::from_chars. appendFixed turns a rounded, scaled integer into digits and places the decimal
 * point itself. appendDate writes the day and, when present, the time of day. The QString
 * functions wrap these, FixedWidthText pads fixedText, and ArrayStatistics summarises a float
 * array.
 */
#include "FieldText.h"

#include "platform/core/DateSerial.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace fluvo::metcalc {

namespace {

//! Characters a number may have anywhere between its own.
bool isSkipped(char c)
{
    // These four characters are ignored inside a number, so "1 2.5" reads as 12.5.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

//! Appends value zero-padded to width digits (more when it needs more).
void appendPadded(std::string& out, int value, int width)
{
    char digits[16];
    // An int needs at most 11 characters including its sign, so 16 is enough.
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<int>(end - digits);
    // Only non-negative values are padded: (7, 2) gives "07", while (-7, 2) gives "-7".
    if (value >= 0 && length < width)
        out.append(static_cast<size_t>(width - length), '0');
    out.append(digits, end);
}

} // namespace

double leadingNumber(std::string_view text)
{
    // The longest prefix of the form [sign] digits [. digits] [E [sign] digits], blanks skipped.
    const size_t size = text.size();
    size_t i = 0;
    auto skip = [&] {
        while (i < size && isSkipped(text[i]))
            ++i;
    };
    auto digits = [&] {
        size_t count = 0;
        // Blanks are skipped before each digit test and after each digit, so they may sit between
        // digits. Only the digits are counted.
        for (skip(); i < size && isDigit(text[i]); skip()) {
            ++i;
            ++count;
        }
        return count;
    };
    skip();
    if (i < size && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissaDigits = digits();
    if (i < size && text[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    // Text with no digit before or after the point, such as "", "-" or ".", reads as 0.
    if (mantissaDigits == 0)
        return 0.0;
    // end marks the end of the mantissa. An exponent moves end only when at least one digit
    // follows it, so "2E" and "2E+" both read as 2.
    size_t end = i;
    if (i < size && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        skip();
        if (i < size && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() > 0)
            end = i;
    }
    // The number's own characters, on the stack unless it is longer than any value a record holds.
    char small[64];
    std::string large;
    char* number = small;
    // end counts raw characters, including skipped blanks, and the compacted length never exceeds
    // it. Sixty-four stack bytes are therefore enough whenever end is 64 or less.
    if (end > sizeof small) {
        large.resize(end);
        number = large.data();
    }
    size_t length = 0;
    for (size_t k = 0; k < end; ++k) {
        if (!isSkipped(text[k]))
            number[length++] = text[k];
    }
    // std::from_chars takes a leading '-' but not a '+', so a plus sign is stepped over.
    const char* first = number[0] == '+' ? number + 1 : number;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, number + length, value);
    // The conversion must use every compacted character and give a finite value. An out-of-range
    // exponent such as "1E999" yields an error, so it reads as 0.
    return ec == std::errc() && ptr == number + length && std::isfinite(value) ? value : 0.0;
}

double leadingNumber(const QString& text)
{
    // Characters beyond Latin-1 become '?', which no number holds.
    const QByteArray bytes = text.toLatin1();
    return leadingNumber(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void appendFixed(std::string& out, double value, int decimals, int minIntegerDigits)
{
    // NaN and infinities are written as the text "-99.9".
    if (!std::isfinite(value)) {
        out += "-99.9";
        return;
    }
    static constexpr double kScales[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    // Scales for 0 to 4 decimals come from the table; any other count uses pow.
    const double scale = decimals >= 0 && decimals < 5 ? kScales[decimals] : std::pow(10.0, decimals);
    // In the default rounding mode, nearbyint rounds halves to even: 0.125 with 2 decimals scales
    // to 12.5, rounds to 12 and gives "0.12".
    const double scaled = std::nearbyint(value * scale);
    const double magnitude = std::fabs(scaled);
    char digits[400];
    char* end = digits;
    // Magnitudes below 1e19 fit in uint64_t, so they are written as exact integers.
    if (magnitude < 1e19)
        end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(magnitude)).ptr;
    else if (std::isfinite(magnitude))
        end = std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, 0).ptr;
    else
        end = std::copy_n("inf", 3, digits); // a value beyond double's range once scaled
    const auto length = static_cast<int>(end - digits);
    // Example: 0.05 with 2 decimals scales to 5 (length 1), width becomes 3, the digits pad to
    // "005" and the point goes before position 1, giving "0.05".
    const int width = std::max(length, decimals + minIntegerDigits);
    // A value that rounds to zero gives -0.0, which is not below zero, so -0.004 with 2 decimals
    // is written "0.00".
    if (scaled < 0.0)
        out += '-';
    // The digits zero-padded to width, the point before the last `decimals` of them.
    const int point = decimals > 0 ? width - decimals : -1;
    for (int k = 0; k < width; ++k) {
        if (k == point)
            out += '.';
        // Positions before the first real digit are filled with '0'.
        const int from = k - (width - length);
        out += from >= 0 ? digits[from] : '0';
    }
}

QString fixedText(double value, int decimals, int minIntegerDigits)
{
    std::string out;
    appendFixed(out, value, decimals, minIntegerDigits);
    // The built text is plain ASCII, so a Latin-1 read keeps every character.
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

void appendDate(std::string& out, double dateSerial)
{
    // floor keeps the fraction non-negative, so the fraction is always the time of day within the
    // floored day.
    const double dayPart = std::floor(dateSerial);
    const auto ymd = platform::ymdFromSerial(static_cast<int>(dayPart));
    appendPadded(out, ymd.day, 2);
    out += '/';
    appendPadded(out, ymd.month, 2);
    out += '/';
    appendPadded(out, ymd.year, 4);
    // Seconds are rounded. A fraction of 0.5 gives 43200, written " 12:00:00". A fraction that
    // rounds to 86400 writes no time and keeps the floored date.
    const long seconds = std::lround((dateSerial - dayPart) * 86400.0);
    if (seconds > 0 && seconds < 86400) {
        out += ' ';
        appendPadded(out, static_cast<int>(seconds / 3600), 2);
        out += ':';
        appendPadded(out, static_cast<int>((seconds / 60) % 60), 2);
        out += ':';
        appendPadded(out, static_cast<int>(seconds % 60), 2);
    }
}

QString dateText(double dateSerial)
{
    std::string out;
    appendDate(out, dateSerial);
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString DateToText(double dateSerial)
{
    // The fraction of the serial is dropped, so no time of day is written.
    const auto ymd = platform::ymdFromSerial(static_cast<int>(std::floor(dateSerial)));
    return QStringLiteral("%1 %2 %3")
        .arg(ymd.day, 2, 10, QLatin1Char('0'))
        .arg(ymd.month, 2, 10, QLatin1Char('0'))
        .arg(ymd.year, 4, 10, QLatin1Char('0'));
}

QString FixedWidthText(double value, int width, int decimals)
{
    // A decimals of 0 or less gives a whole number. Text longer than width is not shortened.
    QString text = fixedText(value, decimals > 0 ? decimals : 0, 1);
    while (text.size() < width)
        text += QLatin1Char(' ');
    return text;
}

ArrayStats ArrayStatistics(int count, const float* values)
{
    // The starting largest and smallest come from ArrayStats's defaults. With count 0 those come
    // back unchanged, together with a total and mean of 0.
    ArrayStats stats;
    // The sum is kept in a double and converted to float only at the end.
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
