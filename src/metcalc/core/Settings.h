#pragma once
// The two settings files of a run.
//
// "STATION.PAR" (text, CR LF, one value a line):
//   1 station name (whole line)   2 latitude [deg], south negative   3 altitude [m]
//   4 anemometer height [m]       5 synoptic hour                    6 method index
//   7 Angstrom a  8 Angstrom b  (0.25, 0.5 when the file ends before them)
//   9 Hargreaves a  10 Hargreaves b  (0.0023, 0 when the file ends before them)
//
// "DEFAULT.FMT" (text, CR LF, integers):
//   1 separator code (0 space, 1 comma, 2 tab)   2 time step [min]   3 number of columns
//   4..19 one line per parameter 0..15: present flag, unit index, column
//   20 one-file-per-day flag
//
// Both are read in free format: after the name line, numbers separated by line ends, blanks or
// commas, so only their order matters.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace fluvo::metcalc {

//! Weather parameters of a data line, by their index in the format description.
enum Param : int
{
    PDate = 0,
    PTime = 1,
    PTmax = 2,
    PTmin = 3,
    PTmean = 4,
    PRelHumidity = 5,
    PDryBulb = 6,
    PWetBulb = 7,
    PVapourPressure = 8,
    PWind = 9,
    PSunshine = 10,
    PSolarRadiation = 11,
    PNetRadiation = 12,
    PAirPressure = 13,
    PRainfall = 14,
    PSoilHeatFlux = 15,
};
constexpr int kParamCount = 16;
//! The most columns a data line has, and the highest unit index of a parameter.
constexpr std::int16_t kMaxColumns = 40;
constexpr std::int16_t kMaxUnit = 9;

//! Layout of a weather data file.
struct FormatDescription
{
    QChar FieldSeparator = QLatin1Char(' ');
    float TimeStepHours = 1.0f; //!< [h]
    std::int16_t ColumnCount = 1;
    std::int16_t OneFilePerDay = 0;
    std::array<std::int16_t, kParamCount> ParamPresent{};
    std::array<std::int16_t, kParamCount> ParamUnit{};
    std::array<std::int16_t, kParamCount> ParamColumn{};

    bool present(int param) const { return ParamPresent[static_cast<size_t>(param)] != 0; }
};

struct StationParameters
{
    QString name;
    float latitude = 0.0f;         //!< [deg], south negative
    float altitude = 0.0f;         //!< [m]
    float anemometerHeight = 2.0f; //!< [m]
    std::int16_t synopticHour = 9;
    std::int16_t method = 1;
    float angstromA = 0.25f;
    float angstromB = 0.5f;
    float HargreavesA = 0.0023f;
    float HargreavesB = 0.0f;
};

//! Outcome of reading a settings file; message says what was wrong when ok is false.
struct ReadOutcome
{
    bool ok = false;
    QString message;
};

//! Reads a format file over format: values the file does not reach keep their previous value.
ReadOutcome ReadFormatFile(const QString& path, FormatDescription& format);
ReadOutcome ReadFormatText(const QByteArray& text, FormatDescription& format);
QByteArray formatFileText(const FormatDescription& format, int separatorCode, int timeStepMinutes);
bool writeFormatFile(const QString& path, const FormatDescription& format, int separatorCode,
                     int timeStepMinutes, QString* error = nullptr);

ReadOutcome ReadStationFile(const QString& path, StationParameters& station);
ReadOutcome ReadStationText(const QByteArray& text, StationParameters& station);
QByteArray stationFileText(const StationParameters& station);
bool writeStationFile(const QString& path, const StationParameters& station, QString* error = nullptr);

//! A file in folder whose name matches name regardless of letter case; empty when there is none.
QString findFileNoCase(const QString& folder, const QString& name);

} // namespace fluvo::metcalc
