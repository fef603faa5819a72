#pragma once
// The daily run: one weather data file turned line by line into reference evapotranspiration,
// written as the ".ETO" file (date, rainfall, ETo) and the ".SUM" daily summary. The window
// drives it one line at a time so that it stays responsive, and shows what each line gives.

#include "Settings.h"
#include "WeatherReader.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace fluvo::metcalc {

//! Name of a method in the run's titles and the ".ETO" header; empty for an index without one.
QString methodName(int method);

//! What the settings allow before a run starts.
struct RunCheck
{
    QString title;    //!< "ETo by <method> method"
    QString stopText; //!< non-empty: the run cannot go on
    bool askToGoOn = false;
    QString warningText; //!< shown with OK and Cancel when askToGoOn (may be empty)
};
//! The methods a run can use: 0..4, and 6 (Penman-Monteith with the wind at 10 m).
bool isRunMethod(int method);
//! Refuses a run without a method of calculation, and warns of what will be estimated.
RunCheck checkSettings(const StationParameters& station, const FormatDescription& format);

//! The nine texts of a day as the viewer and the ".SUM" file show them.
struct DayRow
{
    QStringList cells; //!< date, Tmax, Tmin, RH, sunshine, solar, wind, ETo, rainfall
    float eto = 0.0f;  //!< [mm/day]
};

//! Paths of a run's outputs: the base is the data path up to and including the first "." of the
//! file's own name (the whole path and a "." when the name has none).
struct RunPaths
{
    QString base;
    QString eto;
    QString sum;
};
RunPaths outputPaths(const QString& dataPath);
//! Why a run cannot write these outputs (empty when it can): an output would overwrite the data
//! file, or both outputs are one file.
QString outputProblem(const QString& dataPath, const QString& etoPath, const QString& sumPath);

class DailyRun
{
public:
    DailyRun(const StationParameters& station, const FormatDescription& format, CumulativeTotals& totals);
    ~DailyRun();

    //! Opens the data file and starts both outputs with their headings; false with error set
    //! otherwise, with nothing opened when the outputs would overwrite the data file.
    bool open(const QString& dataPath, const QString& etoPath, const QString& sumPath, QString* error);
    //! Reads and writes the next day. False when the data file holds no further dated line
    //! (row is then untouched) or a formula met values it cannot work with (error set).
    bool next(DayRow& row, QString* error = nullptr);
    //! Share of the data file read [%], 0..100.
    int percentRead() const;
    //! Closes all files: the outputs replace their files, unless a write failed (then both
    //! files stay as they were). False when an output could not be completed.
    bool close(QString* error = nullptr);
    int daysWritten() const { return m_days; }
    //! Days whose formula gave an ETo below 0, written as 0.
    int negativeEtoDays() const { return m_negativeEtoDays; }

private:
    static bool write(QSaveFile& file, std::string_view bytes, QString* error);
    void readDay(const Fields& fields);
    void estimates();
    bool computeEto(QString* error);
    //! The day's lines of both outputs, and its row.
    void formatDay(DayRow& row);

    StationParameters m_station;
    FormatDescription m_format;
    CumulativeTotals& m_totals;
    QFile m_data;
    char m_separator = ' ';
    // Kept from day to day, so that a day allocates nothing to be read and written.
    Fields m_fields;
    std::string m_sumLine;
    std::string m_etoLine;
    std::unique_ptr<QSaveFile> m_etoFile;
    std::unique_ptr<QSaveFile> m_sumFile;
    bool m_writeFailed = false;
    qint64 m_length = 0;
    int m_days = 0;
    int m_negativeEtoDays = 0;

    // Run-wide values.
    float m_phi = 0.0f; //!< latitude [rad]
    float m_P = 0.0f;   //!< air pressure [kPa]

    // Day values; a value no step sets on a line keeps the previous line's value.
    double m_date = 0.0;
    float m_Tmax = 0.0f, m_Tmin = 0.0f, m_Tmean = 0.0f;
    float m_ea = 0.0f;
    float m_wind = 0.0f, m_sunshine = 0.0f, m_solarRead = 0.0f, m_netRead = 0.0f, m_soilHeatRead = 0.0f;
    float m_rain = 0.0f;
    float m_Ra = 0.0f, m_N = 0.0f;
    float m_u2 = 0.0f, m_RH = 0.0f, m_Rs = 0.0f, m_nN = 0.0f;
    float m_eto = 0.0f;
};

} // namespace fluvo::metcalc
