#pragma once
// Reading one record of a weather data file: the line, its date and each parameter converted
// from the unit the format description names into the run's units. A parameter the format does
// not declare reads as the missing-value marker kMissing.

#include "Settings.h"

#include <QIODevice>
#include <QStringList>

namespace fluvo::metcalc {

//! Missing-value marker of weather values and date serials.
constexpr float kMissing = -99.0f;

//! Fields of one record, index 1 to ColumnCount (index 0 unused).
using Fields = QStringList;

namespace READFILE {
//! Fills fields (sized ColumnCount + 1) from the next data line of device; heading and comment
//! lines are skipped. Returns false, fields untouched, when only blank, heading or comment lines
//! were left.
bool ReadDataLine(QIODevice& device, QChar separator, int columnCount, Fields& fields);
} // namespace READFILE

//! Running totals of cumulative records; they carry over from one run to the next.
struct CumulativeTotals
{
    float LastSunshineTotal = 0.0f; //!< [min]
    float LastRainTotal = 0.0f;     //!< [mm]
};

namespace READMET {
//! The record's date serial (days from 30 December 1899, time of day as fraction), or -99.
double ParseDate(Fields& fields, const FormatDescription& format);
//! [C]
float ReadTemperature(const Fields& fields, const FormatDescription& format, int param);
//! Actual vapour pressure from relative humidity and the day's temperatures [kPa].
float ReadHumidity(const Fields& fields, const FormatDescription& format, float Tmax, float Tmin);
//! Sets ea [kPa] from the wet bulb when it is declared; ea is left untouched otherwise.
void ReadWetBulb(const Fields& fields, const FormatDescription& format, float dryBulb, float& ea, float P);
//! Sets ea [kPa] when vapour pressure is declared.
void ReadVapourPressure(const Fields& fields, const FormatDescription& format, float& ea);
//! Wind run [km per time step].
float ReadWindRun(const Fields& fields, const FormatDescription& format, float hours);
//! Sunshine [h].
float ReadSunshine(const Fields& fields, const FormatDescription& format, float hours,
                   CumulativeTotals& totals);
//! Radiation of parameter param (11 solar, 12 net, 15 soil heat flux) [MJ m-2 per time step].
float ReadRadiation(const Fields& fields, const FormatDescription& format, int param, float hours);
//! Sets P [kPa] when air pressure is declared.
void ReadPressure(const Fields& fields, const FormatDescription& format, float& P);
//! Rainfall [mm].
float ReadRainfall(const Fields& fields, const FormatDescription& format, CumulativeTotals& totals);
} // namespace READMET

} // namespace fluvo::metcalc
