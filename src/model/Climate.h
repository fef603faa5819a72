#pragma once
// Daily series of reference evapotranspiration (ETo) and rainfall, both [mm/day], for every day
// from Start to Finish, with the name of the climate file it came from.
//
// Values are kept exactly as the file holds them: texts ("dd/mmm/yyyy" dates, one-decimal
// numbers), converted by the caller when used. The series is replaced whole (SetSeries); the
// climate file itself is read and written by fluvo_model_io (model/io/ClimateFile.h).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fluvo::model {

//! One row of the day table: the date, ETo [mm/day] and rainfall [mm/day], as texts.
struct ClimateDay
{
    std::string date;
    std::string et;
    std::string rainfall;
    bool operator==(const ClimateDay&) const = default;
};

//! Progress of the long operations of a Climate; unset callbacks are skipped.
struct ClimateEvents
{
    std::function<void(int Percent)> PercentDone;
    std::function<void(const std::string& Text, bool nNumber)> StartProgressBar;
    std::function<void()> StopProgressBar;
    std::function<void(int Percent)> PercentDone2;
    std::function<void(const std::string& Text, bool nNumber)> StartProgressBar2;
    std::function<void()> StopProgressBar2;
};

class Climate
{
public:
    //! The text of a day index outside the series.
    static constexpr const char* kNotApplicableText = "N/A";
    //! The first header value of every climate file.
    static constexpr const char* kMagic = "VorlindeClimateFile";

    //! Stop request for a running import.
    bool bStopLoad = false;
    //! Import counters.
    std::int32_t LimitErrorCount = 0;
    std::int32_t AddedValueCount = 0;
    //! Listeners of the progress events.
    ClimateEvents events;

    void StopImport(bool value) { bStopLoad = value; }

    //! First day of the series [date serial].
    std::int32_t Start() const { return m_start; }
    void setStart(double v);
    //! Last day of the series [date serial].
    std::int32_t Finish() const { return m_finish; }
    void setFinish(double v);
    //! Full path of the climate file (UTF-8); empty in a new object.
    const std::string& FileName() const { return m_fileName; }
    void setFileName(const std::string& v) { m_fileName = v; }
    //! Header value 4 as stored: the station name or description.
    const std::string& StationName() const { return m_header[3]; }
    //! The four header values: magic, first date, last date, station.
    const std::array<std::string, 4>& FileHeader() const { return m_header; }
    //! Rows 1..N as indices 0..N-1, row r the day Start + r - 1.
    const std::vector<ClimateDay>& DayTable() const { return m_table; }
    //! Number of days in the table (0 when there is no table).
    int dayCount() const { return static_cast<int>(m_table.size()); }
    bool isEmpty() const { return m_table.empty(); }

    //! The day's ETo text for day index (date - Start + 1), or "N/A" outside 1..N.
    std::string ET(int index) const;
    //! The day's rainfall text for day index (date - Start + 1), or "N/A" outside 1..N.
    std::string Rainfall(int index) const;
    //! The day's ETo [mm/day] read as a single-precision number; none outside 1..N or when the
    //! text holds no number.
    std::optional<float> ETValue(int index) const;
    //! The day's rainfall [mm/day]; as ETValue.
    std::optional<float> RainfallValue(int index) const;
    //! Day index of a date: date - Start + 1.
    int dayIndex(int date) const { return date - m_start + 1; }
    //! ETo text of a date [date serial], or "N/A" outside the series.
    std::string ETOnDate(int date) const { return ET(dayIndex(date)); }
    //! Rainfall text of a date [date serial], or "N/A" outside the series.
    std::string RainfallOnDate(int date) const { return Rainfall(dayIndex(date)); }

    //! Replaces the whole series at once. The header's dates are taken as given; the table must
    //! hold finish - start + 1 rows (throws std::invalid_argument otherwise).
    void SetSeries(const std::string& fileName, std::int32_t start, std::int32_t finish,
                   const std::array<std::string, 4>& header, std::vector<ClimateDay> table);
    //! Empties the series (file name, start, finish, header and table).
    void clearSeries();

    //! A series from numbers, as the climate file writer formats it: dates "dd/mmm/yyyy",
    //! values with one decimal, station name trimmed. et and rain must have the same length > 0.
    static Climate fromValues(std::int32_t start, const std::vector<float>& et,
                              const std::vector<float>& rain, const std::string& station = {});

private:
    std::string m_fileName;
    std::int32_t m_start = 0;
    std::int32_t m_finish = 0;
    std::array<std::string, 4> m_header;
    std::vector<ClimateDay> m_table;
};

//! A climate value as a text with exactly one decimal and '.' as decimal point ("0.0"), halves
//! of the last digit to even.
std::string formatClimateValue(double value);
//! A climate value text (as parseClimateValue reads it) with exactly one decimal, rounded from its
//! decimal digits with halves to even ("1.45" gives "1.4", "1.15" gives "1.2"); none when the
//! text is not a number.
std::optional<std::string> formatClimateText(const std::string& text);
//! Reads a climate value text ('.' as decimal point, blanks around ignored); none when the text
//! is not a number.
std::optional<float> parseClimateValue(const std::string& text);
//! Trims leading and trailing blanks.
std::string trimBlanks(const std::string& text);

} // namespace fluvo::model
