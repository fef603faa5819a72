/*
 * Rules for the three daily input columns. typeKey and backspace edit a cell key by key,
 * checkPasted normalises pasted text, and isValidInput is the final check that files also pass.
 * Numbers are read through leadingValue, which takes only digits and one "." so the decimal point
 * does not depend on locale. Each column's limit comes from limitOf.
 */
#include "cd/CdInputRules.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace fluvo::cd {

namespace {

bool isOpenOrClosed(const QString& text)
{
    // A prefix test, so any text starting with OPEN or CLOSED counts.
    return text.startsWith(QLatin1String("OPEN")) || text.startsWith(QLatin1String("CLOSED"));
}

double limitOf(int column)
{
    // Any column other than weir and seepage gets the salinity limit.
    switch (column) {
    case kWeir:
        return kMaxWeirDepth;
    case kSeepage:
        return kMaxSeepage;
    default:
        return kMaxSalinity;
    }
}

//! A whole text that reads as a number (sign, decimals and an exponent allowed), as pasted from
//! a spreadsheet; nothing otherwise.
std::optional<double> pastedNumber(const QString& text)
{
    // Accepts "1.", ".5" and "2e3", and rejects "1,5", blanks inside the number and text after it.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // isfinite refuses a matching text whose value is not finite, such as "1e400".
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

//! A value as a plain decimal text of at most 7 significant digits, no exponent.
QString plainText(double v)
{
    // Rounding through float keeps about 7 significant digits, so a pasted 0.1 prints as "0.1"
    // rather than 0.100000001490116.
    const double single = static_cast<double>(static_cast<float>(v));
    const QString shortest = QString::number(single, 'g', 7);
    if (!shortest.contains(QLatin1Char('e')) && !shortest.contains(QLatin1Char('E')))
        return shortest == QLatin1String("-0") ? QStringLiteral("0") : shortest;
    // When 'g' chose an exponent, the value is rewritten with 12 decimals and its trailing zeros
    // are cut; "1e-05" becomes "0.000010000000" and then "0.00001". A value below 1e-12 ends as
    // "0".
    QString fixed = QString::number(shortest.toDouble(), 'f', 12);
    while (fixed.endsWith(QLatin1Char('0')))
        fixed.chop(1);
    if (fixed.endsWith(QLatin1Char('.')))
        fixed.chop(1);
    return fixed == QLatin1String("-0") ? QStringLiteral("0") : fixed;
}

} // namespace

double leadingValue(const QString& text)
{
    int i = 0;
    // Only blanks and tabs are skipped in front of the number.
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    QString sign;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        if (text.at(i) == QLatin1Char('-'))
            sign = QStringLiteral("-");
        ++i;
    }
    QString whole;
    QString fraction;
    bool point = false;
    // Reading stops at the first character that is neither a digit nor the first "."; "12.5abc"
    // gives 12.5, "1.2.3" gives 1.2, and "-" gives 0.
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            (point ? fraction : whole) += c;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return 0.0;
    const QString number = sign + (whole.isEmpty() ? QStringLiteral("0") : whole) +
                           (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    return number.toDouble();
}

QString typeKey(int column, const QString& text, QChar key)
{
    const QString appended = text + key;
    const double limit = limitOf(column);
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9')) {
        // Digits cannot be appended to OPEN or CLOSED.
        if (column == kWeir && isOpenOrClosed(text))
            return text;
        const double v = leadingValue(appended);
        // Seepage may be negative, so its magnitude is tested; the other columns take no typed
        // sign and test only the upper bound. In the weir column "10" plus 0 gives 100, which
        // fits, while "100" plus 0 gives 1000, which is refused.
        const bool fits = column == kSeepage ? std::fabs(v) <= limit : v <= limit;
        return fits ? appended : text;
    }
    if (key == QLatin1Char('.')) {
        // A second decimal point is refused, as is one after OPEN or CLOSED.
        if (text.contains(QLatin1Char('.')) || (column == kWeir && isOpenOrClosed(text)))
            return text;
        return leadingValue(appended) <= limit ? appended : text;
    }
    // In an empty weir cell, c or o fills in the whole word.
    if (column == kWeir && text.isEmpty()) {
        if (key == QLatin1Char('c') || key == QLatin1Char('C'))
            return QStringLiteral("CLOSED");
        if (key == QLatin1Char('o') || key == QLatin1Char('O'))
            return QStringLiteral("OPEN");
    }
    if (column == kSeepage) {
        // "-" puts a sign in front of a seepage that has none and leaves a negative one as it is;
        // "+" removes the sign. The magnitude does not change, so no limit test is needed.
        if (key == QLatin1Char('-')) {
            if (text.isEmpty())
                return QStringLiteral("-");
            if (!text.startsWith(QLatin1Char('-')))
                return QLatin1Char('-') + text;
        } else if (key == QLatin1Char('+') && text.startsWith(QLatin1Char('-'))) {
            return text.mid(1);
        }
    }
    return text;
}

QString backspace(int column, const QString& text)
{
    // OPEN and CLOSED are deleted whole in the weir column; in any other column the text comes
    // back unchanged.
    if (text == QLatin1String("OPEN") || text == QLatin1String("CLOSED"))
        return column == kWeir ? QString() : text;
    return text.isEmpty() ? text : text.left(text.size() - 1);
}

QString checkPasted(int column, const QString& text)
{
    const QString t = text.trimmed();
    if (column == kWeir) {
        // The weir words match whatever their case and are stored in upper case.
        const QString upper = t.toUpper();
        if (upper == QLatin1String("OPEN") || upper == QLatin1String("CLOSED"))
            return upper;
    }
    const std::optional<double> v = pastedNumber(t);
    if (!v)
        return {};
    const double limit = limitOf(column);
    // Seepage allows negatives up to its limit in magnitude, while the other columns need a value
    // from 0 up, so a pasted "-5" empties a salinity cell.
    const bool fits = column == kSeepage ? std::fabs(*v) <= limit : (*v >= 0.0 && *v <= limit);
    return fits ? plainText(*v) : QString();
}

bool isValidInput(int column, const QString& text)
{
    static const QRegularExpression unsignedNumber(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    static const QRegularExpression signedNumber(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    // Empty text is accepted before the column is looked at.
    if (text.isEmpty())
        return true;
    switch (column) {
    case kWeir:
        if (text == QLatin1String("OPEN") || text == QLatin1String("CLOSED"))
            return true;
        return unsignedNumber.match(text).hasMatch() && leadingValue(text) <= kMaxWeirDepth;
    case kSeepage:
        return signedNumber.match(text).hasMatch() && std::fabs(leadingValue(text)) <= kMaxSeepage;
    case kSalinity:
        return unsignedNumber.match(text).hasMatch() && leadingValue(text) <= kMaxSalinity;
    // A non-empty text in any column outside 1..3 is refused.
    default:
        return false;
    }
}

QString inputName(int column)
{
    switch (column) {
    case kWeir:
        return QStringLiteral("weir setting");
    case kSeepage:
        return QStringLiteral("lateral seepage");
    default:
        return QStringLiteral("irrigation water salinity");
    }
}

} // namespace fluvo::cd
