/*
 * Reads a weather data file one data line at a time and turns the line's fields into values in the
 * run's units. ReadDataLine skips blank, heading and comment lines, loads the chosen line into the
 * Fields buffer and cuts it into spans at the separator. ParseDate and the READMET readers then
 * take the column that the FormatDescription's ParamColumn gives each parameter, and convert from
 * the layout or unit that ParamUnit gives it. ParseDate may pad a date field, which appends to the
 * same buffer, so it takes the fields by non-const reference. The sunshine and rainfall readers
 * keep cumulative records in CumulativeTotals between calls, so records must be read in file
 * order.
 */
#include "WeatherReader.h"

#include "EtFunctions.h"
#include "FieldText.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/DateSerial.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace fluvo::metcalc {

namespace {

// Returns text from its first non-blank character on, or an empty view when it is all blanks; only
// spaces count here, not tabs.
std::string_view stripLeadingBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// A data line starts with '+' after any blanks, or its very first character lies in 45..57, the
// ASCII codes of '-', '.', '/' and the digits; anything else is a heading or comment. ReadDataLine
// strips leading blanks before calling this, so both tests then look at the same character.
bool isDataLine(std::string_view line)
{
    if (stripLeadingBlanks(line).starts_with('+'))
        return true;
    if (line.empty())
        return false;
    const auto c = static_cast<unsigned char>(line[0]);
    return c >= 45 && c <= 57;
}

//! Nothing but blanks, line feeds, carriage returns or quotes: a line with no content.
bool isBlankLine(std::string_view line)
{
    return line.find_first_not_of(" \n\r\"\t") == std::string_view::npos;
}

//! Puts the next line of device, up to and with its line feed, into line.
void readLine(QIODevice& device, std::string& line)
{
    line.clear();
    char chunk[1024];
    for (;;) {
        // QIODevice::readLine stores at most sizeof chunk - 1 bytes and returns their count, or 0
        // or -1 when nothing more comes. A full chunk without a line feed means the line goes on,
        // so the loop reads again. A shorter chunk ends the line, which also covers a last line
        // with no line feed.
        const qint64 n = device.readLine(chunk, sizeof chunk);
        if (n <= 0)
            return;
        line.append(chunk, static_cast<size_t>(n));
        if (chunk[n - 1] == '\n' || n < static_cast<qint64>(sizeof chunk) - 1)
            return;
    }
}

//! Characters pos .. pos + n - 1 of text, as many of them as there are.
std::string_view mid(std::string_view text, size_t pos, size_t n = std::string_view::npos)
{
    return pos >= text.size() ? std::string_view() : text.substr(pos, n);
}

//! A date part read from a field; a value beyond any date part reads as kNoDatePart, which every
//! check of the parts refuses.
constexpr int kNoDatePart = -1000000;

// Rounds to the nearest int when the value lies within ±1000000, else gives kNoDatePart, so a huge
// number never becomes an overflowing int.
int roundedInt(double value)
{
    return platform::roundedIn(value, kNoDatePart, -kNoDatePart).value_or(kNoDatePart);
}

// Takes the number at the start of text through leadingNumber and rounds it as above.
int roundedInt(std::string_view text)
{
    return roundedInt(leadingNumber(text));
}

//! The date `days` after base, or nothing when it lies outside the dates a serial holds.
std::optional<platform::Ymd> daysAfter(int base, double days)
{
    // std::trunc drops any fraction of a day before base is added, so 1.9 days counts as 1; the
    // sum must lie between kMinSerial and kMaxSerial.
    const auto serial =
        platform::truncatedIn(std::trunc(days) + base, platform::kMinSerial, platform::kMaxSerial);
    if (!serial)
        return std::nullopt;
    return platform::ymdFromSerial(*serial);
}

// Reads the number at the start of the column the format gives param; a column beyond the line's
// fields reads through an empty view.
float fieldValue(const Fields& fields, const FormatDescription& format, int param)
{
    return static_cast<float>(leadingNumber(fields[format.ParamColumn[static_cast<size_t>(param)]]));
}

// The unit code the format gives param. Most readers take 0 and any code they do not list as the
// run's own unit; ReadPressure divides for every code but 0.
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

} // namespace

// Field i shows the i-th text of the list, each copied into the one buffer.
Fields::Fields(std::initializer_list<std::string_view> texts)
{
    clear(static_cast<int>(texts.size()));
    int i = 0;
    for (const std::string_view text : texts)
        set(i++, text);
}

// A negative count gives no fields; every span is reset to empty.
void Fields::clear(int count)
{
    m_text.clear();
    m_spans.assign(static_cast<size_t>(std::max(count, 0)), Span{});
}

// An index outside 0..size() - 1 is ignored. The span is not checked against the buffer, so the
// caller must keep start within the held texts, or operator[]'s substr throws std::out_of_range.
void Fields::setSpan(int i, size_t start, size_t length)
{
    if (i >= 0 && i < size())
        m_spans[static_cast<size_t>(i)] = {start, length};
}

void Fields::set(int i, std::string_view text)
{
    // Spans store offsets rather than pointers, so appending keeps every earlier field valid even
    // when the buffer moves.
    const size_t start = m_text.size();
    m_text.append(text);
    setSpan(i, start, text.size());
}

void Fields::padLeft(int i, int width, char fill)
{
    if (i < 0 || i >= size())
        return;
    const Span old = m_spans[static_cast<size_t>(i)];
    // pad is the number of fill characters that bring the field up to width; a field already that
    // wide, or a width of 0 or less, leaves it as it is. Example: '10307' with width 6 gives pad 1
    // and the field '010307'.
    const size_t pad = width > 0 && static_cast<size_t>(width) > old.length ? width - old.length : 0;
    if (pad == 0)
        return;
    // The padded text goes after the texts held; the old one stays where it is.
    const size_t start = m_text.size();
    m_text.resize(start + pad + old.length, fill);
    // The copy is taken after resize, because resize may move the buffer and data() must be read
    // afresh.
    std::copy_n(m_text.data() + old.start, old.length, m_text.data() + start + pad);
    m_spans[static_cast<size_t>(i)] = {start, pad + old.length};
}

namespace READFILE {

bool ReadDataLine(QIODevice& device, char separator, int columnCount, Fields& fields)
{
    // Field 0 stays unused, hence columnCount + 1 spans; clearing also empties the buffer the line
    // is read into.
    fields.clear(columnCount + 1);
    std::string& line = fields.text();
    for (;;) {
        bool found = false;
        while (!device.atEnd()) {
            readLine(device, line);
            // Trailing line feeds and carriage returns are trimmed, so CRLF and LF files give the
            // same fields.
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            if (!isBlankLine(line)) {
                found = true;
                break;
            }
        }
        if (!found) {
            line.clear();
            return false;
        }
        // Leading blanks are removed from the buffer itself, because the spans set below are
        // offsets into it.
        line.erase(0, line.size() - stripLeadingBlanks(line).size());
        // Quotes are removed anywhere in the line, so a quoted field reads as its bare text.
        std::erase(line, '"');
        if (isDataLine(line))
            break;
        // A heading or comment as the last line is no record: taking it would give a day built
        // from "99" fields in some date layouts.
        if (device.atEnd()) {
            line.clear();
            return false;
        }
    }
    // After isDataLine, a first byte of 44 or less can only be '+'. Such a line is not cut into
    // columns; it gets "99" in field 1, and in field 2 when the format has one.
    if (!line.empty() && static_cast<unsigned char>(line[0]) <= 44) {
        fields.set(1, "99");
        if (columnCount >= 2)
            fields.set(2, "99");
        return true;
    }
    size_t pos = 0;
    // Each field starts after its leading spaces and ends before the next separator; the last
    // field found takes the rest of the line. Example with ',' and 3 columns: '12, 5.1,7' gives
    // '12', '5.1' and '7', while '12,5' leaves field 3 empty.
    for (int i = 1; i <= columnCount; ++i) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        const size_t at = line.find(separator, pos);
        if (at == std::string::npos) {
            fields.setSpan(i, pos, line.size() - pos);
            break;
        }
        fields.setSpan(i, pos, at - pos);
        pos = at + 1;
    }
    return true;
}

} // namespace READFILE

namespace READMET {

double ParseDate(Fields& fields, const FormatDescription& format)
{
    // The date's column, or field 1 when the format names none the line has; fields 1 to 3 count
    // as there (empty) also for a line of fewer columns.
    const int column = format.ParamColumn[0];
    const int index = column >= 0 && column < std::max(fields.size(), 4) ? column : 1;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    // The format's date unit picks the layout. Cases 0, 6, 7 and 8 read fixed fields from field 1
    // on; the others read the date column index.
    switch (unitOf(format, PDate)) {
    case 0: // DD MM YY
        day = roundedInt(fields[1]);
        month = roundedInt(fields[2]);
        year = roundedInt(fields[3]);
        break;
    case 1: { // DDMMYY
        // Padding restores a dropped leading zero: '10307' becomes '010307', which reads as day 1,
        // month 3, year 7.
        fields.padLeft(index, 6, '0');
        const std::string_view field = fields[index];
        day = roundedInt(mid(field, 0, 2));
        month = roundedInt(mid(field, 2, 2));
        year = roundedInt(mid(field, 4, 2));
        break;
    }
    case 2: { // DD/MM/YY(YY)
        // Padding keeps a short day from shifting the year: '1/03/07' becomes '01/03/07'. The year
        // is everything from character 6 on, so '15/03/2007' gives 2007 and '15/03/07' gives 7;
        // day and month are read between the slashes.
        fields.padLeft(index, 8, '0');
        const std::string_view field = fields[index];
        year = roundedInt(mid(field, 6));
        const size_t slash = field.find('/');
        if (slash != std::string_view::npos) {
            day = roundedInt(field.substr(0, slash));
            const std::string_view after = field.substr(slash + 1);
            month = roundedInt(after.substr(0, after.find('/')));
        }
        break;
    }
    case 3: { // DD.MM.YY
        fields.padLeft(index, 8, '0');
        const std::string_view field = fields[index];
        year = roundedInt(mid(field, 6));
        month = roundedInt(mid(field, 3, 2));
        day = roundedInt(mid(field, 0, 2));
        break;
    }
    case 4: { // day number in 1900
        // The base is 31 December 1899, so day number 1 is 1 January 1900.
        const auto ymd = daysAfter(platform::serialFromYmd(1899, 12, 31), leadingNumber(fields[index]));
        if (!ymd)
            return kMissing;
        year = 1900;
        month = ymd->month;
        day = ymd->day;
        break;
    }
    case 5: { // days after 1 January 1991
        // Day 0 is 1 January 1991 itself, and day 31 is 1 February 1991.
        const auto ymd = daysAfter(platform::serialFromYmd(1991, 1, 1), leadingNumber(fields[index]));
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
        // A monthly record is dated on the 15th.
        day = 15;
        break;
    case 7: { // DD/MM HH:MM:SS
        // Example '15/03 12:30:45' gives day 15, month 3, hour 12, minute 30 and second 45. No
        // year is read, so year 0 becomes 2000 below.
        const std::string_view text = fields[1];
        const size_t slash = text.find('/');
        day = roundedInt(slash == std::string_view::npos ? text : text.substr(0, slash));
        if (slash != std::string_view::npos)
            month = roundedInt(mid(text, slash + 1, 2));
        const size_t colon = text.find(':');
        if (colon != std::string_view::npos && colon >= 2) {
            hour = roundedInt(mid(text, colon - 2, 2));
            minute = roundedInt(mid(text, colon + 1, 2));
            const size_t colon2 = text.find(':', colon + 1);
            if (colon2 != std::string_view::npos)
                second = leadingNumber(mid(text, colon2 + 1, 2));
        }
        break;
    }
    case 8: { // YYYY.JJJ: year and day of the year
        // The year and the day of the year, joined by "." or "-" (2003.001, 2003-001).
        const std::string_view text = fields[1];
        size_t dot = text.find('.');
        if (dot == std::string_view::npos)
            dot = text.find('-', 1);
        if (dot == std::string_view::npos)
            return kMissing;
        const int y = roundedInt(text.substr(0, dot));
        const int j = roundedInt(text.substr(dot + 1));
        // This case returns its serial at once, with no time of day and no two-digit year window:
        // 2003.032 gives the serial of 1 January 2003 plus 31, which is 1 February 2003.
        if (y < 100 || y > 9999 || j < 1 || j > 366)
            return kMissing;
        return platform::serialFromYmd(y, 1, 1) + (j - 1);
    }
    case 9: { // MMDDYY
        // A field of 5 or 7 characters has lost the month's leading zero: '30107' pads to '030107'
        // (3 January 2007), and '3012007' pads to '03012007', whose year is '2007'.
        if (fields[index].size() == 5 || fields[index].size() == 7)
            fields.padLeft(index, static_cast<int>(fields[index].size()) + 1, '0');
        const std::string_view field = fields[index];
        year = roundedInt(mid(field, 4));
        month = roundedInt(mid(field, 0, 2));
        day = roundedInt(mid(field, 2, 2));
        break;
    }
    default:
        break;
    }
    // A day of 0 means no date, whether it was read as 0 or no layout set it.
    if (day == 0)
        return kMissing;
    // Two-digit years: 0..50 become 2000..2050, and 51..100 become 1951..2000.
    if (year >= 0 && year <= 50)
        year += 2000;
    else if (year >= 51 && year <= 100)
        year += 1900;
    // kNoDatePart fails each of these bounds. Months within ±1200 and days within ±40000 pass on
    // to dateSerial, which carries them over.
    if (year < 100 || year > 9999 || month < -1200 || month > 1200 || std::abs(day) > 40000)
        return kMissing;
    // Seconds are rounded to whole ones. Example: 12:30:45 adds 45045 / 86400 ≈ 0.521 of a day.
    return dateSerial(year, month, day) + (hour * 3600.0 + minute * 60.0 + std::nearbyint(second)) / 86400.0;
}

float ReadTemperature(const Fields& fields, const FormatDescription& format, int param)
{
    if (!format.present(param))
        return kMissing;
    const float x = fieldValue(fields, format, param);
    // Unit 1 converts from Fahrenheit: 50 gives (50 - 32) / 1.8 = 10.
    return unitOf(format, param) == 1 ? static_cast<float>((x - 32.0) / 1.8) : x;
}

float ReadHumidity(const Fields& fields, const FormatDescription& format, float Tmax, float Tmin)
{
    if (!format.present(PRelHumidity))
        return kMissing;
    float rh = fieldValue(fields, format, PRelHumidity);
    // Unit 1 holds a fraction, so 0.65 becomes 65 %. Values above 100 are capped; values below 0
    // pass as they are.
    if (unitOf(format, PRelHumidity) == 1)
        rh *= 100.0f;
    if (rh > 100.0f)
        rh = 100.0f;
    // es is the mean of the saturation vapour pressures at Tmax and Tmin, so callers pass the
    // day's temperatures in °C as ReadTemperature gives them.
    const float es = (ETFUNCS::SatVapourPressure(Tmax) + ETFUNCS::SatVapourPressure(Tmin)) / 2.0f;
    return es * rh / 100.0f;
}

void ReadWetBulb(const Fields& fields, const FormatDescription& format, float dryBulb, float& ea, float P)
{
    if (!format.present(PWetBulb))
        return;
    // This goes through ReadTemperature, so a Fahrenheit unit on the wet bulb is converted too. P
    // is used as passed, so ReadPressure must run first for this record's pressure to count.
    const float wet = ReadTemperature(fields, format, PWetBulb);
    ea = static_cast<float>(ETFUNCS::VapourPressureFromWetBulb(wet, dryBulb, P));
}

void ReadVapourPressure(const Fields& fields, const FormatDescription& format, float& ea)
{
    if (!format.present(PVapourPressure))
        return;
    const float x = fieldValue(fields, format, PVapourPressure);
    // Unit 1 multiplies by 0.1, so 23 becomes 2.3.
    ea = unitOf(format, PVapourPressure) == 1 ? x * 0.1f : x;
}

float ReadWindRun(const Fields& fields, const FormatDescription& format, float hours)
{
    if (!format.present(PWind))
        return kMissing;
    const double x = fieldValue(fields, format, PWind);
    // Cases 3 and 4 scale a speed by the step's hours, and 3.6 turns m/s into km/h: 2 at unit 3
    // over 24 hours gives 2 × 24 × 3.6 = 172.8. Case 4 first multiplies by 0.515. Cases 5 and 6
    // multiply by 24 whatever hours is.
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
    // Case 1 scales by the step's hours. Case 2 is a running total in minutes: with 300 stored and
    // 780 read, it gives (780 - 300) / 60 = 8 hours and stores 780.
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
    // Cases 1 and 4 scale a rate by the step's hours: 200 at unit 1 over 24 hours gives 200 × 3600
    // × 24 / 1000000 = 17.28.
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
    // Code 0 is taken as it stands; every other code divides by 10, so 1013 becomes 101.3.
    P = unitOf(format, PAirPressure) == 0 ? x : x / 10.0f;
}

float ReadRainfall(const Fields& fields, const FormatDescription& format, CumulativeTotals& totals)
{
    if (!format.present(PRainfall))
        return kMissing;
    const float x = fieldValue(fields, format, PRainfall);
    // Case 1 multiplies by 25.4. Case 4 is a running total: 12.5 read after 10.0 gives 2.5 and
    // stores 12.5, and a total lower than the one stored gives a negative amount.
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
