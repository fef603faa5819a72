#pragma once
// Day numbers of a plan: day d of a crop planted on day of the year P is the date serial P + d,
// shown "dd/mmm" (day 1 is the planting day itself; serial 2 is 1 January).

#include "editors/EditorText.h"

#include <QString>

namespace fluvo::irrigation {

//! "dd/mmm" of the date serial P + d: seasonDate(29, 45) is "14/Mar".
inline QString seasonDate(int plantingDate, int day)
{
    return editors::dayMonthText(plantingDate + day - 2);
}

} // namespace fluvo::irrigation
