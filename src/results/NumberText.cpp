/*
 * Converts numbers, Booleans and dates to and from the texts of results files, using std::to_chars
 * and std::from_chars, which ignore the locale. Writing searches for the fewest significant digits
 * that read back to the same value, then writes exponent forms out in full where the number is of
 * moderate size. Reading accepts a number only when it fills the whole text, and a date either as
 * a serial number or in several day-month-year layouts. formatNumber applies a column's
 * NumberFormat, and headerCheckText gives the check entry that LoadInputSummary derives from the
 * start and finish entries.
 */
#include "results/NumberText.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/DateSerial.h"
#include "platform/core/NumberList.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace fluvo::results {

namespace {

//! General format with p significant digits, exponent written as VB does ("E+07", "E-05").
std::string generalText(double value, int precision)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    std::string s(buf, r.ptr);
    // to_chars writes the exponent with its sign and at least two digits, so only the letter
    // changes: "1.5e+07" becomes "1.5E+07".
    const auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mantissa = s.substr(0, e);
        std::string exponent = s.substr(e + 1); // "+07", "-05"
        s = mantissa + "E" + exponent;
    }
    return s;
}

} // namespace

QString singleText(float value)
{
    if (value == 0.0f)
        return QStringLiteral("0");
    std::string best;
    int digits = 7;
    // Tries 1 to 7 digits and keeps the first text that reads back as the same float. If none
    // does, the 7-digit text stays and digits stays 7.
    for (int p = 1; p <= 7; ++p) {
        best = generalText(value, p);
        float back = 0.0f;
        std::from_chars(best.data(), best.data() + best.size(), back, std::chars_format::general);
        // The exponent form uses "E"; from_chars reads it too.
        if (back == value) {
            digits = p;
            break;
        }
    }
    // Below 1E+07 the shortest digits are written out in full, so that a day number reads
    // "40180" and not "4.018E+04"; only larger numbers and small fractions keep the exponent.
    const double magnitude = std::fabs(static_cast<double>(value));
    // Example 40180: at 4 digits it round-trips as "4.018E+04", the exponent is 4, and max(0, 4 -
    // 1 - 4) = 0 decimals gives "40180". Texts already in fixed form skip this step.
    if (best.find('E') != std::string::npos && magnitude >= 1e-4 && magnitude < 1e7) {
        const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        const int decimals = std::max(0, digits - 1 - exponent);
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                     std::chars_format::fixed, decimals);
        best.assign(buf, r.ptr);
    }
    return QString::fromStdString(best);
}

QString doubleText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    // Whole values skip the digit search, because fixed notation with no decimals writes them
    // exactly below 1E15; 1E+14 is written as 100000000000000.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0);
        return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
    }
    std::string best;
    // Keeps the first of 1 to 15 digits that reads back exactly; 0.1 stops at 1 digit. A double
    // that needs more digits keeps its 15-digit text, which then does not read back to the same
    // value.
    for (int p = 1; p <= 15; ++p) {
        best = generalText(value, p);
        double back = 0.0;
        std::from_chars(best.data(), best.data() + best.size(), back, std::chars_format::general);
        if (back == value)
            break;
    }
    return QString::fromStdString(best);
}

std::optional<bool> toBoolean(const QString& text)
{
    const QString t = text.trimmed();
    // Letter case is ignored, so "TRUE" and "false" count. Any other text is read as a number,
    // where "0" is false and "-1" or "2.5" are true.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto n = parseNumber(t))
        return *n != 0.0;
    return std::nullopt;
}

double val(const QString& text)
{
    return platform::leadingNumber(text.toStdString());
}

std::optional<double> parseNumber(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    if (s.empty())
        return std::nullopt;
    const char* first = s.data();
    // from_chars rejects a leading plus sign, so the sign is stepped over here.
    if (*first == '+')
        ++first;
    double v = 0.0;
    const auto r = std::from_chars(first, s.data() + s.size(), v, std::chars_format::general);
    // The whole trimmed text must be used: "12abc" gives nothing rather than 12.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<int> parseDateText(const QString& text)
{
    const QString t = text.trimmed();
    if (const auto d = platform::parseDate(t.toStdString()))
        return d;
    // Day, month (number or English abbreviation) and year separated by '/', '-', '.' or blanks.
    const QStringList parts = t.split(QRegularExpression(QStringLiteral("[/\\-. ]+")), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    bool okDay = false;
    bool okYear = false;
    const int day = parts[0].toInt(&okDay);
    int year = parts[2].toInt(&okYear);
    if (!okDay || !okYear)
        return std::nullopt;
    bool okMonth = false;
    int month = parts[1].toInt(&okMonth);
    if (!okMonth) {
        month = 0;
        for (int m = 1; m <= 12; ++m)
            if (parts[1].left(3).compare(QLatin1String(platform::monthAbbreviation(m)),
                                         Qt::CaseInsensitive) == 0)
                month = m;
    }
    // The two-digit rule goes by the length of the text, so "99" becomes 1999 but "0099" stays 99
    // and is rejected below.
    if (parts[2].size() <= 2)
        year += year < 30 ? 2000 : 1900;
    // Four-digit years only, as a day serial holds them.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > platform::daysInMonth(year, month))
        return std::nullopt;
    return platform::serialFromYmd(year, month, day);
}

std::optional<int> parseDateOrSerial(const QString& text)
{
    // A text that reads as a number is taken only as a serial. It is never tried as a date text,
    // not even when the serial is out of range.
    if (const auto n = parseNumber(text))
        return platform::wholeIn(*n, platform::kMinSerial, platform::kMaxSerial);
    return parseDateText(text);
}

QString formatNumber(double value, const QString& format)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0.0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    const int point = format.indexOf(QLatin1Char('.'));
    // The decimals are the characters after the point, so "#,##0.00" gives 2. Grouping is on when
    // a comma appears anywhere in the format.
    const int decimals = point < 0 ? 0 : static_cast<int>(format.size()) - point - 1;
    const bool grouping = format.contains(QLatin1Char(','));
    const double scale = std::pow(10.0, decimals);
    // nearbyint in the default rounding mode breaks ties to even. Rounding the absolute value and
    // adding the sign afterwards makes -0.004 in "0.00" read "0.00", not "-0.00".
    double scaled = std::nearbyint(std::fabs(value) * scale);
    const bool negative = value < 0.0 && scaled != 0.0;
    // Whole part and decimals from the scaled integer, so that no digit is lost to rounding twice.
    const double whole = std::floor(scaled / scale);
    // Example 1234.567 in "#,##0.0": scaled is 12346, whole 1234 and frac 6, which is written
    // "1,234.6".
    const double frac = scaled - whole * scale;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
    QString wholeText = QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
    if (grouping) {
        // A comma goes before every third digit counted from the right: "1234567" becomes
        // "1,234,567".
        for (int i = static_cast<int>(wholeText.size()) - 3; i > 0; i -= 3)
            wholeText.insert(i, QLatin1Char(','));
    }
    QString out = negative ? QStringLiteral("-") + wholeText : wholeText;
    if (decimals > 0) {
        r = std::to_chars(buf, buf + sizeof buf, frac, std::chars_format::fixed, 0);
        QString fracText = QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
        // Padding restores the leading zeros of the decimals: frac 5 with 2 decimals becomes "05".
        out += QLatin1Char('.') + fracText.rightJustified(decimals, QLatin1Char('0'));
    }
    return out;
}

QString dateText(int serial)
{
    return QString::fromStdString(platform::formatDdMmmYyyy(serial));
}

QString monthYearText(int serial)
{
    const auto ymd = platform::ymdFromSerial(serial);
    // The year is padded to four digits with leading zeros.
    return QStringLiteral("%1/%2")
        .arg(QLatin1String(platform::monthAbbreviation(ymd.month)))
        .arg(ymd.year, 4, 10, QLatin1Char('0'));
}

QString yearText(int serial)
{
    return QStringLiteral("%1").arg(platform::yearOf(serial), 4, 10, QLatin1Char('0'));
}

QString headerCheckText(const QString& startEntry, const QString& finishEntry)
{
    const double finish = val(finishEntry);
    const double start = val(startEntry);
    // Example: start "2" and finish "3" give 3 * 3 * (2 + 2) = 36, written "36".
    return doubleText(finish * finish * (start + 2.0));
}

} // namespace fluvo::results
