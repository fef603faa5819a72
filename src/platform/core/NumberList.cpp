/*
 * Reads and writes the three-character number lists. Every reader runs leadingNumber on one
 * three-character slice and rounds with roundedIn, so a value beyond the int range is caught
 * rather than converted.
 */
#include "platform/core/NumberList.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/Rounding.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>

namespace fluvo::platform {

double leadingNumber(std::string_view text)
{
    // Blanks anywhere are ignored, as in "1 2" = 12.
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t')
            compact.push_back(c);
    size_t i = 0;
    std::string digits;
    // Only one sign is read, and only at the front: "-3.5x" reads -3.5, while a sign alone has no
    // digit and reads 0.
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
        digits.push_back(compact[i++]);
    bool seenDigit = false, seenPoint = false;
    for (; i < compact.size(); ++i) {
        const char c = compact[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            seenDigit = true;
            digits.push_back(c);
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            digits.push_back(c);
        } else {
            break;
        }
    }
    // "", "." and "-" end here and read as 0.
    if (!seenDigit)
        return 0.0;
    // Optional exponent.
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-'))
            exponent.push_back(compact[j++]);
        const size_t start = j;
        while (j < compact.size() && std::isdigit(static_cast<unsigned char>(compact[j])))
            exponent.push_back(compact[j++]);
        // An "e" without digits is not part of the number: "5e" reads 5, while "2e3" reads 2000.
        if (j > start)
            digits += exponent;
    }
    // from_chars reads "." as the decimal point whatever the program's locale.
    const char* first = digits.c_str();
    // from_chars does not accept a leading '+'.
    if (*first == '+')
        ++first;
    double value = 0.0;
    // When the text fails to parse or is out of the double range, from_chars leaves value
    // unchanged, so such text reads 0.
    std::from_chars(first, digits.c_str() + digits.size(), value);
    return value;
}

int numberListItem(std::string_view list, int k)
{
    if (k < 0)
        return 0;
    const size_t start = static_cast<size_t>(k) * 3;
    if (start >= list.size())
        return 0;
    // For "005010" and k = 1 the slice is "010", which reads 10; a last slice may be shorter than
    // three characters.
    const double v = leadingNumber(list.substr(start, 3));
    if (const auto item = roundedIn<int>(v))
        return *item;
    return v < 0.0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

bool numberListWithin(std::string_view list, int lo, int hi)
{
    for (int k = 0; k < numberListCount(list); ++k) {
        // Items are read as numberListItem reads them, but a single value that is out of lo..hi or
        // not finite fails the whole list.
        if (!roundedIn(leadingNumber(list.substr(static_cast<size_t>(k) * 3, 3)), lo, hi))
            return false;
    }
    return true;
}

std::vector<int> readNumberList(std::string_view list)
{
    std::vector<int> values(static_cast<size_t>(numberListCount(list)));
    for (size_t k = 0; k < values.size(); ++k)
        values[k] = numberListItem(list, static_cast<int>(k));
    return values;
}

std::string formatNumberListItem(int value)
{
    char buffer[16];
    // Clamping keeps every item three digits wide: -4 becomes "000" and 1234 becomes "999".
    std::snprintf(buffer, sizeof buffer, "%03d", std::clamp(value, 0, 999));
    return buffer;
}

std::string formatNumberList(const std::vector<int>& values)
{
    std::string list;
    list.reserve(values.size() * 3);
    for (int v : values)
        list += formatNumberListItem(v);
    return list;
}

} // namespace fluvo::platform
