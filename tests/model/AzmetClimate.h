#pragma once
// A Climate made from the real daily reference ET and rainfall of AZMET station 06, Maricopa,
// Arizona (tests/data/weather), for runs on real weather. The 18-year record (2003-2020) is
// repeated year by year to any length: a day takes the value of the same day of the year in
// the record year that the repetition maps it to (day 366 of a record year without one takes
// day 365).

#include "model/Climate.h"
#include "platform/core/DateSerial.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fluvo::model::testdata {

inline std::string azmetPath()
{
    return FLUVO_TEST_DATA_DIR "/weather/azmet_maricopa_daily_2003-2020.txt";
}

struct AzmetDay
{
    float et = 0.0f;   //!< ETref [mm/day]
    float rain = 0.0f; //!< [mm/day]
};

//! The record by year and day of the year. Throws std::runtime_error when the file is missing or
//! a day line does not read.
inline std::map<int, std::map<int, AzmetDay>> readAzmet(const std::string& path = azmetPath())
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::map<int, std::map<int, AzmetDay>> days;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (!inTable) {
            inTable = line.rfind("Year-DOY", 0) == 0;
            continue;
        }
        if (line.empty())
            continue;
        std::istringstream fields(line);
        std::string date, srad, tmax, tmin, vapr, tdew, rhmax, rhmin, wind, rain, et;
        fields >> date >> srad >> tmax >> tmin >> vapr >> tdew >> rhmax >> rhmin >> wind >> rain >> et;
        if (!fields || date.size() != 8 || date[4] != '-')
            throw std::runtime_error("unreadable day line: " + line);
        days[std::stoi(date.substr(0, 4))][std::stoi(date.substr(5))] = {std::stof(et), std::stof(rain)};
    }
    if (days.empty())
        throw std::runtime_error("no days in " + path);
    return days;
}

//! The record's values for `dayCount` days from `start` [date serial], as they stand. The
//! record's first year is mapped to the start's year.
inline void azmetSeries(const std::map<int, std::map<int, AzmetDay>>& record, int start, int dayCount,
                        std::vector<float>& et, std::vector<float>& rain)
{
    const int firstYear = record.begin()->first;
    const int years = static_cast<int>(record.size());
    const int startYear = platform::yearOf(start);
    et.resize(static_cast<size_t>(dayCount));
    rain.resize(static_cast<size_t>(dayCount));
    for (int i = 0; i < dayCount; ++i) {
        const int date = start + i;
        const int offset = ((platform::yearOf(date) - startYear) % years + years) % years;
        const auto& year = record.at(firstYear + offset);
        auto day = year.find(platform::dayOfYear(date));
        if (day == year.end())
            day = std::prev(year.end());
        et[static_cast<size_t>(i)] = day->second.et;
        rain[static_cast<size_t>(i)] = day->second.rain;
    }
}

//! A series of `dayCount` days from `start` [date serial], formatted as the climate file writer
//! formats it.
inline Climate azmetClimate(int start, int dayCount, const std::string& path = azmetPath())
{
    std::vector<float> et;
    std::vector<float> rain;
    azmetSeries(readAzmet(path), start, dayCount, et, rain);
    return Climate::fromValues(start, et, rain, "AZMET 06 Maricopa, Arizona");
}

//! The record as it is: 1 January 2003 to 31 December 2020 (6 575 days).
inline Climate azmetClimate()
{
    const int start = platform::serialFromYmd(2003, 1, 1);
    return azmetClimate(start, platform::serialFromYmd(2020, 12, 31) - start + 1);
}

} // namespace fluvo::model::testdata
