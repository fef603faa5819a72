/*
 * Holds a daily climate series (file name, first and last day serials, four header texts and one
 * ETo/rainfall text row per day), read through 1-based day indexes. SetSeries and fromValues both
 * demand exactly one row per day. The free functions turn numbers and number texts into the
 * one-decimal texts the rows hold, and back into floats.
 */
#include "model/Climate.h"

#include "model/FieldConversion.h"
#include "platform/core/DateSerial.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace fluvo::model {

void Climate::setStart(double v)
{
    m_start = toInt32Field(v);
}
void Climate::setFinish(double v)
{
    m_finish = toInt32Field(v);
}

std::string Climate::ET(int index) const
{
    // Days are 1-based; an index outside 1 to dayCount gives kNotApplicableText, not an exception.
    if (index < 1 || index > dayCount())
        return kNotApplicableText;
    return m_table[static_cast<size_t>(index - 1)].et;
}

std::string Climate::Rainfall(int index) const
{
    if (index < 1 || index > dayCount())
        return kNotApplicableText;
    return m_table[static_cast<size_t>(index - 1)].rainfall;
}

std::optional<float> Climate::ETValue(int index) const
{
    if (index < 1 || index > dayCount())
        return std::nullopt;
    // A row whose text is not a finite number gives no value.
    return parseClimateValue(m_table[static_cast<size_t>(index - 1)].et);
}

std::optional<float> Climate::RainfallValue(int index) const
{
    if (index < 1 || index > dayCount())
        return std::nullopt;
    return parseClimateValue(m_table[static_cast<size_t>(index - 1)].rainfall);
}

void Climate::SetSeries(const std::string& fileName, std::int32_t start, std::int32_t finish,
                        const std::array<std::string, 4>& header, std::vector<ClimateDay> table)
{
    // The span is computed in 64 bits, so a wide start-to-finish range cannot overflow. Start 10
    // and finish 12 need exactly 3 rows. The check comes before any assignment, so a throw leaves
    // the series unchanged.
    if (finish < start ||
        static_cast<std::int64_t>(finish) - start + 1 != static_cast<std::int64_t>(table.size()))
        throw std::invalid_argument("The day table must hold one row per day from start to finish");
    m_fileName = fileName;
    m_start = start;
    m_finish = finish;
    m_header = header;
    m_table = std::move(table);
}

void Climate::clearSeries()
{
    m_fileName.clear();
    m_start = 0;
    m_finish = 0;
    m_header = {};
    m_table.clear();
}

Climate Climate::fromValues(std::int32_t start, const std::vector<float>& et, const std::vector<float>& rain,
                            const std::string& station)
{
    if (et.empty() || et.size() != rain.size())
        throw std::invalid_argument("ETo and rainfall need one value per day");
    const auto days = static_cast<std::int32_t>(et.size());
    std::vector<ClimateDay> table(et.size());
    for (size_t i = 0; i < et.size(); ++i) {
        // Row i is dated day start + i.
        table[i].date = platform::formatDdMmmYyyy(start + static_cast<std::int32_t>(i));
        table[i].et = formatClimateValue(et[i]);
        table[i].rainfall = formatClimateValue(rain[i]);
    }
    const std::int32_t finish = start + days - 1;
    Climate climate;
    // The header holds kMagic, the first and last dates as text, and the station name with its
    // outer spaces removed.
    climate.SetSeries(
        {}, start, finish,
        {kMagic, platform::formatDdMmmYyyy(start), platform::formatDdMmmYyyy(finish), trimBlanks(station)},
        std::move(table));
    return climate;
}

std::string formatClimateValue(double value)
{
    // NaN and infinities are written as "0.0".
    if (!std::isfinite(value))
        return "0.0";
    // Rounds to tenths in the current rounding mode: 12.34 gives 123.4, then 123, written as
    // "12.3".
    const double tenths = std::nearbyint(value * 10.0);
    if (std::fabs(tenths) >= 1e17) {
        // Too many tenths for a 64-bit count; such a number has no fraction left to round.
        char digits[400];
        const auto [end, ec] =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1);
        return ec == std::errc() ? std::string(digits, end) : std::string("0.0");
    }
    // -0.04 rounds to -0 tenths, which does not test as below zero, so it is written as "0.0" with
    // no minus sign.
    const bool negative = tenths < 0.0;
    const double magnitude = std::fabs(tenths);
    const auto whole = static_cast<long long>(magnitude / 10.0);
    const auto last = static_cast<int>(magnitude - static_cast<double>(whole) * 10.0);
    std::string text = negative ? "-" : "";
    text += std::to_string(whole);
    text += '.';
    text += static_cast<char>('0' + last);
    return text;
}

namespace {

//! The number of a climate value text in double precision ('.' as decimal point, blanks around
//! and a leading '+' ignored); none when the text is not a finite number.
std::optional<double> parseClimateNumber(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t'))
        ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t'))
        --last;
    // std::from_chars does not take a leading '+', so it is skipped here.
    if (first < last && text[first] == '+')
        ++first;
    if (first == last)
        return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data() + first, text.data() + last, value);
    // The whole trimmed text must be used; an out-of-range text such as "1e400", or "inf", gives
    // no value.
    if (ec != std::errc() || end != text.data() + last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<float> parseClimateValue(const std::string& text)
{
    const auto value = parseClimateNumber(text);
    if (!value)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<std::string> formatClimateText(const std::string& text)
{
    const auto value = parseClimateNumber(text);
    if (!value)
        return std::nullopt;
    // Beyond any day value: no decimal digits worth rounding by hand.
    if (std::fabs(*value) >= 1e15)
        return formatClimateValue(*value);
    // The shortest decimal form that reads back as the same number holds the text's own digits.
    char digits[64];
    const auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, std::fabs(*value), std::chars_format::fixed);
    if (ec != std::errc())
        return formatClimateValue(*value);
    const std::string_view fixed(digits, static_cast<size_t>(end - digits));
    const size_t point = fixed.find('.');
    const std::string_view whole = fixed.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : fixed.substr(point + 1);
    // Whole digits times ten plus the first decimal; below 1e15 this fits in a long long.
    long long tenths = 0;
    for (char c : whole)
        tenths = tenths * 10 + (c - '0');
    tenths = tenths * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
    if (fraction.size() > 1) {
        const std::string_view rest = fraction.substr(1);
        // Ties go to the even tenth, on the digits: "2.25" stays at 22 tenths, giving "2.2", while
        // "2.35" goes up to "2.4".
        const bool aboveHalf =
            rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
        const bool half = rest[0] == '5' && !aboveHalf;
        if (aboveHalf || (half && tenths % 2 != 0))
            ++tenths;
    }
    // A value that rounds to 0 tenths, such as -0.04, is written without a minus sign.
    std::string out = *value < 0.0 && tenths != 0 ? "-" : "";
    out += std::to_string(tenths / 10);
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
    return out;
}

std::string trimBlanks(const std::string& text)
{
    // Only spaces are trimmed, not tabs; an all-blank text gives an empty string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace fluvo::model
