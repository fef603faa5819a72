#include "WeatherReader.h"

#include "EtFunctions.h"
#include "NumberText.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/DateSerial.h"
#include "platform/core/TextCodec.h"

#include <QDate>

#include <cmath>
#include <optional>

namespace fluvo::metcalc {

namespace {

QString stripLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

bool isDataLine(const QString& line)
{
    const QString trimmed = stripLeadingBlanks(line);
    if (trimmed.startsWith(QLatin1Char('+')))
        return true;
    if (line.isEmpty())
        return false;
    const ushort c = line[0].unicode();
    return c >= 45 && c <= 57;
}

//! Nothing but blanks, line feeds, carriage returns or quotes: a line with no content.
bool isBlankLine(const QString& line)
{
    for (const QChar c : line) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\n') && c != QLatin1Char('\r') &&
            c != QLatin1Char('"') && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

//! A date part read from a field; a value beyond any date part reads as kNoDatePart, which every
//! check of the parts refuses.
constexpr int kNoDatePart = -1000000;

int roundedInt(double value)
{
    return platform::roundedIn(value, kNoDatePart, -kNoDatePart).value_or(kNoDatePart);
}

//! The date `days` after base, or nothing when it lies outside the dates a serial holds.
std::optional<platform::Ymd> daysAfter(int base, double days)
{
    const auto serial =
        platform::truncatedIn(std::trunc(days) + base, platform::kMinSerial, platform::kMaxSerial);
    if (!serial)
        return std::nullopt;
    return platform::ymdFromSerial(*serial);
}

int roundedInt(const QString& text)
{
    return roundedInt(leadingNumber(text));
}

const QString& fieldAt(const Fields& fields, int column)
{
    static const QString empty;
    return column >= 0 && column < fields.size() ? fields[column] : empty;
}

float fieldValue(const Fields& fields, const FormatDescription& format, int param)
{
    return static_cast<float>(leadingNumber(fieldAt(fields, format.ParamColumn[static_cast<size_t>(param)])));
}

int unitOf(const FormatDescription& format, int param)
{
    return format.ParamUnit[static_cast<size_t>(param)];
}

//! Serial of (year, month, day) with months and days beyond their range carried over.
double dateSerial(int year, int month, int day)
{
    const int monthIndex = year * 12 + (month - 1);
    const int y = static_cast<int>(std::floor(monthIndex / 12.0));
    const int m = monthIndex - y * 12 + 1;
    return platform::serialFromYmd(y, m, 1) + (day - 1);
}

QString padLeft(const QString& text, int width)
{
    return text.size() < width ? QString(width - text.size(), QLatin1Char('0')) + text : text;
}

} // namespace

namespace READFILE {

bool ReadDataLine(QIODevice& device, QChar separator, int columnCount, Fields& fields)
{
    QString line;
    for (;;) {
        line.clear();
        bool found = false;
        while (!device.atEnd()) {
            QByteArray raw = device.readLine();
            while (raw.endsWith('\n') || raw.endsWith('\r'))
                raw.chop(1);
            line = platform::fromWindows1252(raw);
            if (!isBlankLine(line)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
        line = stripLeadingBlanks(line);
        while (line.startsWith(QLatin1Char('\n')))
            line = stripLeadingBlanks(line.mid(1));
        line.remove(QLatin1Char('"'));
        if (isDataLine(line))
            break;
        // A heading or comment as the last line is no record: taking it would give a day built
        // from "99" fields in some date layouts.
        if (device.atEnd())
            return false;
    }
    while (fields.size() < columnCount + 1)
        fields << QString();
    if (!line.isEmpty() && line[0].unicode() <= 44) {
        fields[1] = QStringLiteral("99");
        if (columnCount >= 2)
            fields[2] = QStringLiteral("99");
        return true;
    }
    QString rest = line;
    for (int i = 1; i <= columnCount; ++i) {
        rest = stripLeadingBlanks(rest);
        const qsizetype at = rest.indexOf(separator);
        if (at < 0) {
            fields[i] = rest;
            break;
        }
        fields[i] = rest.left(at);
        rest = rest.mid(at + 1);
    }
    return true;
}

} // namespace READFILE

namespace READMET {

double ParseDate(Fields& fields, const FormatDescription& format)
{
    while (fields.size() < 4)
        fields << QString();
    const int column = format.ParamColumn[0];
    QString& field = column >= 0 && column < fields.size() ? fields[column] : fields[1];
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    switch (unitOf(format, PDate)) {
    case 0: // DD MM YY
        day = roundedInt(fields[1]);
        month = roundedInt(fields[2]);
        year = roundedInt(fields[3]);
        break;
    case 1: // DDMMYY
        field = padLeft(field, 6);
        day = roundedInt(field.mid(0, 2));
        month = roundedInt(field.mid(2, 2));
        year = roundedInt(field.mid(4, 2));
        break;
    case 2: { // DD/MM/YY(YY)
        field = padLeft(field, 8);
        year = roundedInt(field.mid(6));
        const QStringList parts = field.split(QLatin1Char('/'));
        if (parts.size() >= 2) {
            day = roundedInt(parts[0]);
            month = roundedInt(parts[1]);
        }
        break;
    }
    case 3: // DD.MM.YY
        field = padLeft(field, 8);
        year = roundedInt(field.mid(6));
        month = roundedInt(field.mid(3, 2));
        day = roundedInt(field.mid(0, 2));
        break;
    case 4: { // day number in 1900
        const auto ymd = daysAfter(platform::serialFromYmd(1899, 12, 31), leadingNumber(field));
        if (!ymd)
            return kMissing;
        year = 1900;
        month = ymd->month;
        day = ymd->day;
        break;
    }
    case 5: { // days after 1 January 1991
        const auto ymd = daysAfter(platform::serialFromYmd(1991, 1, 1), leadingNumber(field));
        if (!ymd)
            return kMissing;
        year = ymd->year;
        month = ymd->month;
        day = ymd->day;
        break;
    }
    case 6: // YY MM
        year = roundedInt(fields[1]);
        month = roundedInt(fields[2]);
        day = 15;
        break;
    case 7: { // DD/MM HH:MM:SS
        const QString& text = fields[1];
        const qsizetype slash = text.indexOf(QLatin1Char('/'));
        day = roundedInt(slash < 0 ? text : text.left(slash));
        if (slash >= 0)
            month = roundedInt(text.mid(slash + 1, 2));
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        if (colon >= 2) {
            hour = roundedInt(text.mid(colon - 2, 2));
            minute = roundedInt(text.mid(colon + 1, 2));
            const qsizetype colon2 = text.indexOf(QLatin1Char(':'), colon + 1);
            if (colon2 >= 0)
                second = leadingNumber(text.mid(colon2 + 1, 2));
        }
        break;
    }
    case 8: { // YYYY.JJJ: year and day of the year
        // The year and the day of the year, joined by "." or "-" (2003.001, 2003-001).
        const QString& text = fields[1];
        qsizetype dot = text.indexOf(QLatin1Char('.'));
        if (dot < 0)
            dot = text.indexOf(QLatin1Char('-'), 1);
        if (dot < 0)
            return kMissing;
        const int y = roundedInt(text.left(dot));
        const int j = roundedInt(text.mid(dot + 1));
        if (y < 100 || y > 9999 || j < 1 || j > 366)
            return kMissing;
        return platform::serialFromYmd(y, 1, 1) + (j - 1);
    }
    case 9: // MMDDYY
        if (field.size() == 5 || field.size() == 7)
            field.prepend(QLatin1Char('0'));
        year = roundedInt(field.mid(4));
        month = roundedInt(field.mid(0, 2));
        day = roundedInt(field.mid(2, 2));
        break;
    default:
        break;
    }
    if (day == 0)
        return kMissing;
    if (year >= 0 && year <= 50)
        year += 2000;
    else if (year >= 51 && year <= 100)
        year += 1900;
    if (year < 100 || year > 9999 || month < -1200 || month > 1200 || std::abs(day) > 40000)
        return kMissing;
    return dateSerial(year, month, day) + (hour * 3600.0 + minute * 60.0 + std::nearbyint(second)) / 86400.0;
}

float ReadTemperature(const Fields& fields, const FormatDescription& format, int param)
{
    if (!format.present(param))
        return kMissing;
    const float x = fieldValue(fields, format, param);
    return unitOf(format, param) == 1 ? static_cast<float>((x - 32.0) / 1.8) : x;
}

float ReadHumidity(const Fields& fields, const FormatDescription& format, float Tmax, float Tmin)
{
    if (!format.present(PRelHumidity))
        return kMissing;
    float rh = fieldValue(fields, format, PRelHumidity);
    if (unitOf(format, PRelHumidity) == 1)
        rh *= 100.0f;
    if (rh > 100.0f)
        rh = 100.0f;
    const float es = (ETFUNCS::SatVapourPressure(Tmax) + ETFUNCS::SatVapourPressure(Tmin)) / 2.0f;
    return es * rh / 100.0f;
}

void ReadWetBulb(const Fields& fields, const FormatDescription& format, float dryBulb, float& ea, float P)
{
    if (!format.present(PWetBulb))
        return;
    const float wet = ReadTemperature(fields, format, PWetBulb);
    ea = static_cast<float>(ETFUNCS::VapourPressureFromWetBulb(wet, dryBulb, P));
}

void ReadVapourPressure(const Fields& fields, const FormatDescription& format, float& ea)
{
    if (!format.present(PVapourPressure))
        return;
    const float x = fieldValue(fields, format, PVapourPressure);
    ea = unitOf(format, PVapourPressure) == 1 ? x * 0.1f : x;
}

float ReadWindRun(const Fields& fields, const FormatDescription& format, float hours)
{
    if (!format.present(PWind))
        return kMissing;
    const double x = fieldValue(fields, format, PWind);
    switch (unitOf(format, PWind)) {
    case 1:
        return static_cast<float>(x / 1000.0);
    case 2:
        return static_cast<float>(x * 1.609344);
    case 3:
        return static_cast<float>(x * hours * 3.6);
    case 4:
        return static_cast<float>(x * 0.515 * hours * 3.6);
    case 5:
        return static_cast<float>(x * 1.609344 * 24.0);
    case 6:
        return static_cast<float>(x * 24.0);
    default:
        return static_cast<float>(x);
    }
}

float ReadSunshine(const Fields& fields, const FormatDescription& format, float hours,
                   CumulativeTotals& totals)
{
    if (!format.present(PSunshine))
        return kMissing;
    const float x = fieldValue(fields, format, PSunshine);
    switch (unitOf(format, PSunshine)) {
    case 1:
        return x * hours;
    case 2: {
        const float sunshine = static_cast<float>((x - totals.LastSunshineTotal) / 60.0);
        totals.LastSunshineTotal = x;
        return sunshine;
    }
    default:
        return x;
    }
}

float ReadRadiation(const Fields& fields, const FormatDescription& format, int param, float hours)
{
    if (!format.present(param))
        return kMissing;
    const double x = fieldValue(fields, format, param);
    switch (unitOf(format, param)) {
    case 1:
        return static_cast<float>(x * 3600.0 * hours / 1000000.0);
    case 2:
        return static_cast<float>(x * 0.864);
    case 3:
        return static_cast<float>(x * 0.041868);
    case 4:
        return static_cast<float>(x * 3600.0 * hours / 1000.0);
    case 5:
        return static_cast<float>(x * 3.6);
    case 6:
        return static_cast<float>(x / 1000.0);
    default:
        return static_cast<float>(x);
    }
}

void ReadPressure(const Fields& fields, const FormatDescription& format, float& P)
{
    if (!format.present(PAirPressure))
        return;
    const float x = fieldValue(fields, format, PAirPressure);
    P = unitOf(format, PAirPressure) == 0 ? x : x / 10.0f;
}

float ReadRainfall(const Fields& fields, const FormatDescription& format, CumulativeTotals& totals)
{
    if (!format.present(PRainfall))
        return kMissing;
    const float x = fieldValue(fields, format, PRainfall);
    switch (unitOf(format, PRainfall)) {
    case 1:
        return static_cast<float>(x * 25.4);
    case 2:
        return x / 10.0f;
    case 3:
        return x / 5.0f;
    case 4: {
        const float rain = x - totals.LastRainTotal;
        totals.LastRainTotal = x;
        return rain;
    }
    default:
        return x;
    }
}

} // namespace READMET

} // namespace fluvo::metcalc
