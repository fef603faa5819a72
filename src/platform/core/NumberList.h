#pragma once
// Lists of small numbers kept in one text field, three characters per number ("005010").

#include <string>
#include <string_view>
#include <vector>

namespace fluvo::platform {

//! Reads the leading decimal number of a text as a lenient parser does: blanks are skipped,
//! reading stops at the first character that cannot belong to a number, no number reads 0.
double leadingNumber(std::string_view text);

//! Item k (from 0) of a list: characters 3k .. 3k+2 read as a number and rounded half to even;
//! an item beyond the end of the text reads 0. An item beyond every list value ("9e9") reads as
//! the nearest end of the int range; readers refuse such lists first (numberListWithin).
int numberListItem(std::string_view list, int k);
//! Every item of the list rounds to a whole number within lo..hi.
bool numberListWithin(std::string_view list, int lo, int hi);
//! Number of whole items in a list (the remainder of a shorter last item is dropped).
inline int numberListCount(std::string_view list)
{
    return static_cast<int>(list.size() / 3);
}
//! The whole list.
std::vector<int> readNumberList(std::string_view list);

//! One item written zero-padded to three digits: 5 -> "005". Values are kept within 0..999.
std::string formatNumberListItem(int value);
std::string formatNumberList(const std::vector<int>& values);

} // namespace fluvo::platform
