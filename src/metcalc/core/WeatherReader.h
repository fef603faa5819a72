#pragma once
// Reading one record of a weather data file: the line, its date and each parameter converted
// from the unit the format description names into the run's units. A parameter the format does
// not declare reads as the missing-value marker kMissing.

#include "Settings.h"

#include <QIODevice>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fluvo::metcalc {

//! Missing-value marker of weather values and date serials.
constexpr float kMissing = -99.0f;

//! Fields of one record, index 1 to ColumnCount (index 0 unused), as the line's bytes
//! (Windows-1252). The fields hold the line and every text they were given in one buffer that
//! keeps its room from line to line, so reading a record allocates nothing once the first is read.
class Fields
{
public:
    Fields() = default;
    //! Fields of the given texts, index 0 first.
    Fields(std::initializer_list<std::string_view> texts);

    //! Field i; empty beyond the last field.
    std::string_view operator[](int i) const
    {
        if (i < 0 || i >= size())
            return {};
        const Span& span = m_spans[static_cast<size_t>(i)];
        return std::string_view(m_text).substr(span.start, span.length);
    }
    int size() const { return static_cast<int>(m_spans.size()); }

    //! Makes fields 0 to count - 1, all empty, and forgets the texts held.
    void clear(int count);
    //! The texts held: a reader puts its line here and cuts it into fields with setSpan.
    std::string& text() { return m_text; }
    //! Field i shows characters start .. start + length - 1 of the texts held.
    void setSpan(int i, size_t start, size_t length);
    //! Holds text (which must not be one of these fields) and makes field i show it.
    void set(int i, std::string_view text);
    //! Field i with fill put before it up to width characters.
    void padLeft(int i, int width, char fill);

private:
    struct Span
    {
        size_t start = 0;
        size_t length = 0;
    };
    std::string m_text;
    std::vector<Span> m_spans;
};

namespace READFILE {
//! Fills fields 1 to columnCount from the next data line of device, empty where the line ends
//! early; heading and comment lines are skipped. Returns false, the fields empty, when only
//! blank, heading or comment lines were left.
bool ReadDataLine(QIODevice& device, char separator, int columnCount, Fields& fields);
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
