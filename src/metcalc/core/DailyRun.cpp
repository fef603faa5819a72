/*
 * Runs a daily evapotranspiration calculation over a delimited weather file, writing a summary
 * (".SUM") file and an ".ETO" file. checkSettings and outputPaths prepare a run before it starts.
 * A DailyRun is then opened, next is called until it returns false, and close commits or discards
 * both outputs. For each data line, next parses the date, readDay reads the weather fields,
 * estimates fills in humidity, wind and radiation, computeEto applies the station's method, and
 * formatDay builds both output lines, which are then written. Any failed write sets m_writeFailed,
 * after which close discards both outputs.
 */
#include "DailyRun.h"

#include "EtFunctions.h"
#include "FieldText.h"

#include "platform/core/TextCodec.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace fluvo::metcalc {

// Indexes 0 to 4 have names. Any other value, 6 included, gives an empty text.
QString methodName(int method)
{
    switch (method) {
    case 0:
        return QStringLiteral("Hargreaves");
    case 1:
        return QStringLiteral("Penman-Monteith");
    case 2:
        return QStringLiteral("FAO modified Penman");
    case 3:
        return QStringLiteral("Penman");
    case 4:
        return QStringLiteral("Penman open water");
    default:
        return {};
    }
}

bool isRunMethod(int method)
{
    // Method 5 is refused and method 6 is accepted.
    return (method >= 0 && method <= 4) || method == 6;
}

RunCheck checkSettings(const StationParameters& station, const FormatDescription& f)
{
    // The checks run in order and stop at the first stop text. For every method above 0, askToGoOn
    // is set even when no warning was collected.
    RunCheck check;
    check.title = QStringLiteral("ETo by ") + methodName(station.method) + QStringLiteral(" method");
    if (!isRunMethod(station.method)) {
        check.title = QStringLiteral("ETo");
        check.stopText = QStringLiteral("The station file names no method of calculation. Choose one in the "
                                        "station settings and save them.");
        return check;
    }
    // Maximum and minimum are needed together; for methods other than 0, a mean alone also passes.
    const bool maxMin = f.present(PTmax) && f.present(PTmin);
    if (!maxMin && !f.present(PTmean)) {
        check.stopText = QStringLiteral("Insufficient temperature data");
        return check;
    }
    if (station.method == 0 && !maxMin) {
        check.stopText = QStringLiteral("Maximum and Minimum temperature are required.");
        return check;
    }
    if (station.method > 0) {
        QString text;
        if (!((f.present(PWetBulb) && f.present(PDryBulb)) || f.present(PVapourPressure) ||
              f.present(PRelHumidity)))
            text = QStringLiteral("Insufficient humidity data. Humidity will be estimated.");
        if (!f.present(PWind))
            text += QStringLiteral("\nInsufficient wind data. Wind speed will be estimated.");
        if (!f.present(PNetRadiation) && !f.present(PSolarRadiation) && !f.present(PSunshine))
            text += QStringLiteral("\nInsufficient sunshine or radiation data. Radiation will be estimated.");
        check.askToGoOn = true;
        check.warningText = text;
    }
    return check;
}

// For example, "/met/v1.2/rain.dat" gives "/met/v1.2/rain." plus "ETO" or "SUM". "/met/rain" gives
// "/met/rain.". The first dot of the name counts, so "a.b.c" gives "a.".
RunPaths outputPaths(const QString& dataPath)
{
    // Only the file's own name counts: a dot in a folder name is no suffix.
    const qsizetype nameStart = dataPath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = dataPath.indexOf(QLatin1Char('.'), nameStart);
    RunPaths paths;
    paths.base = dot < 0 ? dataPath + QLatin1Char('.') : dataPath.left(dot + 1);
    paths.eto = paths.base + QStringLiteral("ETO");
    paths.sum = paths.base + QStringLiteral("SUM");
    return paths;
}

namespace {

// When both files exist, their canonical paths are compared, with links resolved. Otherwise the
// cleaned absolute paths are compared as text.
bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo x(a);
    const QFileInfo y(b);
    if (x.exists() && y.exists())
        return x.canonicalFilePath() == y.canonicalFilePath();
    return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
}

} // namespace

// For example, a data file "st.ETO" gets "st.ETO" as its ETO output, so a message is returned. An
// empty text means the paths can be used.
QString outputProblem(const QString& dataPath, const QString& etoPath, const QString& sumPath)
{
    for (const QString& output : {etoPath, sumPath}) {
        if (sameFile(output, dataPath))
            return QStringLiteral("The data file %1 would be overwritten by the run's output. Give the data "
                                  "file another extension.")
                .arg(QDir::toNativeSeparators(dataPath));
    }
    if (sameFile(etoPath, sumPath))
        return QStringLiteral("The run's two outputs would be one file: %1.").arg(etoPath);
    return {};
}

DailyRun::DailyRun(const StationParameters& station, const FormatDescription& format,
                   CumulativeTotals& totals)
    : m_station(station), m_format(format), m_totals(totals)
{
    // The records are daily whatever time step the format file names.
    m_format.TimeStepHours = 24.0f;
    // Handed to ReadDataLine for every line; the separator must be a single Latin-1 character.
    m_separator = m_format.FieldSeparator.toLatin1();
}

DailyRun::~DailyRun()
{
    close();
}

// Checks, in order: the output paths, the method, the data file, then both outputs, then both
// headings. Only after all of these does it set the latitude in radians and the pressure. On
// failure it returns false with the text in error.
bool DailyRun::open(const QString& dataPath, const QString& etoPath, const QString& sumPath, QString* error)
{
    auto fail = [this, error](const QString& text) {
        m_writeFailed = true; // nothing of an unopened run replaces a file
        if (error)
            *error = text;
        return false;
    };
    if (const QString problem = outputProblem(dataPath, etoPath, sumPath); !problem.isEmpty())
        return fail(problem);
    if (!isRunMethod(m_station.method))
        return fail(checkSettings(m_station, m_format).stopText);
    m_data.setFileName(dataPath);
    if (!m_data.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Unable to read ") + dataPath);
    // The byte length that percentRead divides by.
    m_length = m_data.size();
    // The outputs are written beside their files and take their place only when the run closes:
    // a run that fails or is killed leaves the previous outputs whole.
    m_sumFile = std::make_unique<QSaveFile>(sumPath);
    if (!m_sumFile->open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Unable to write ") + sumPath);
    m_etoFile = std::make_unique<QSaveFile>(etoPath);
    if (!m_etoFile->open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Unable to write ") + etoPath);
    const QByteArray etoHeading =
        platform::toWindows1252(m_station.name + QStringLiteral(" by ") + methodName(m_station.method) +
                                QStringLiteral(" method\r\n"));
    // The summary heading is fixed bytes. The ETO heading is the station name and method in
    // Windows-1252. Both end in CRLF, as every data line does.
    if (!write(*m_sumFile,
               "Date\tTmax \xb0"
               "C\tTmin \xb0"
               "C\tRH %\tSunshine h\tsolar MJ/m2\twind km\tETo mm\tRainfall mm\r\n",
               error) ||
        !write(*m_etoFile, std::string_view(etoHeading.constData(), static_cast<size_t>(etoHeading.size())),
               error))
        return fail(error ? *error : QString());
    m_phi = ETFUNCS::DegToRad(m_station.latitude);
    // The station altitude's pressure is the starting value that ReadPressure is given each day.
    m_P = ETFUNCS::AtmosphericPressure(m_station.altitude);
    return true;
}

void DailyRun::readDay(const Fields& fields)
{
    using namespace READMET;
    m_Tmax = ReadTemperature(fields, m_format, PTmax);
    m_Tmin = ReadTemperature(fields, m_format, PTmin);
    m_Tmean = ReadTemperature(fields, m_format, PTmean);
    // A missing mean is taken from the maximum and minimum. If either of those is missing, both
    // take the mean. For example, Tmax 30, Tmin missing and Tmean 22 give Tmax = Tmin = 22.
    if (m_Tmean <= kMissing)
        m_Tmean = (m_Tmax + m_Tmin) / 2.0f;
    if (m_Tmax <= kMissing || m_Tmin <= kMissing) {
        m_Tmax = m_Tmean;
        m_Tmin = m_Tmean;
    }
    ReadPressure(fields, m_format, m_P);
    // The humidity read here is passed on to ReadWetBulb and ReadVapourPressure, so this order has
    // to stay.
    m_ea = ReadHumidity(fields, m_format, m_Tmax, m_Tmin);
    // Without a dry bulb column, the mean temperature stands in for it.
    const float dryBulb = m_format.present(PDryBulb) ? ReadTemperature(fields, m_format, PDryBulb) : m_Tmean;
    ReadWetBulb(fields, m_format, dryBulb, m_ea, m_P);
    ReadVapourPressure(fields, m_format, m_ea);
    const float hours = m_format.TimeStepHours;
    m_wind = ReadWindRun(fields, m_format, hours);
    // The sunshine and rainfall readers also receive the caller's cumulative totals.
    m_sunshine = ReadSunshine(fields, m_format, hours, m_totals);
    m_solarRead = ReadRadiation(fields, m_format, PSolarRadiation, hours);
    m_netRead = ReadRadiation(fields, m_format, PNetRadiation, hours);
    m_rain = ReadRainfall(fields, m_format, m_totals);
    m_soilHeatRead = ReadRadiation(fields, m_format, PSoilHeatFlux, hours);
}

void DailyRun::estimates()
{
    using namespace ETFUNCS;
    const float a = m_station.angstromA;
    const float b = m_station.angstromB;
    // A wind reading at or below -98 gets a fixed 172.8. Any other reading is converted from the
    // anemometer height to 2 m.
    m_u2 = m_wind <= -98.0f ? 172.8f : WindAtHeight(m_wind, m_station.anemometerHeight, 2.0f);
    if (m_ea <= kMissing)
        m_ea = SatVapourPressure(m_Tmin);
    // The mean of the saturation pressures at Tmax and Tmin is the reference, clamped to 0 to 100.
    // For example, ea equal to es(Tmin) gives less than 100 whenever Tmax is above Tmin.
    m_RH = 100.0f * m_ea / ((SatVapourPressure(m_Tmax) + SatVapourPressure(m_Tmin)) / 2.0f);
    m_RH = std::clamp(m_RH, 0.0f, 100.0f);
    // With net radiation declared, m_Rs and m_nN are not set here and keep earlier values.
    if (m_format.present(PNetRadiation))
        return;
    // Solar radiation is preferred, then sunshine, then the temperature range.
    if (m_format.present(PSolarRadiation)) {
        m_Rs = m_solarRead;
    } else if (m_format.present(PSunshine)) {
        m_nN = m_sunshine / m_N;
        m_Rs = AngstromRadiation(m_nN, m_Ra, a, b);
    } else {
        m_Rs = RadiationFromTempRange(m_Ra, m_Tmax, m_Tmin);
    }
    // Without a sunshine column, the sunshine fraction is worked back from the radiation.
    m_nN = m_format.present(PSunshine) ? m_sunshine / m_N : SunshineFraction(m_Rs, m_Ra, a, b);
}

bool DailyRun::computeEto(QString* error)
{
    using namespace ETFUNCS;
    const float Rso = ClearSkyRadiation(m_station.angstromA, m_station.angstromB, m_Ra);
    const bool netDeclared = m_format.present(PNetRadiation);
    // Soil heat flux is subtracted only by methods 1 and 6.
    const float G = m_format.present(PSoilHeatFlux) ? m_soilHeatRead : 0.0f;
    // A method with no case keeps the previous day's value; open refuses such methods before any
    // day is read.
    float eto = m_eto;
    switch (m_station.method) {
    case 0:
        eto = READMET::Hargreaves(m_Ra, m_Tmax, m_Tmin, m_station.HargreavesA, m_station.HargreavesB);
        break;
    case 1:
    case 6: {
        const float Rn = netDeclared ? m_netRead : NetRadiation(m_Rs, Rso, m_ea, m_Tmax, m_Tmin, 0.23f);
        eto = m_station.method == 1 ? PenmanMonteith(m_P, m_Tmax, m_Tmin, m_ea, m_u2, Rn - G)
                                    : PenmanMonteith10m(m_P, m_Tmax, m_Tmin, m_ea, m_u2, Rn - G);
        break;
    }
    case 2: {
        // Methods 2 and 3 take radiation divided by kMjPerMm; methods 1, 4 and 6 take it as read.
        const float Rn = netDeclared ? static_cast<float>(m_netRead / kMjPerMm)
                                     : NetRadiationFAO24(m_Rs, m_nN, m_ea, m_Tmax, m_Tmin);
        eto = FAOModifiedPenman(m_P, m_Tmax, m_Tmin, m_ea, m_u2, static_cast<float>(m_Rs / kMjPerMm), Rn);
        break;
    }
    case 3: {
        const float Rn = netDeclared ? static_cast<float>(m_netRead / kMjPerMm)
                                     : NetRadiationPenman(m_Rs, m_nN, m_ea, m_Tmax, m_Tmin);
        eto = Penman(m_P, m_Tmax, m_Tmin, m_ea, m_u2, Rn);
        break;
    }
    case 4: {
        const float Rn = netDeclared ? m_netRead : NetRadiation(m_Rs, Rso, m_ea, m_Tmax, m_Tmin, 0.05f);
        eto = PenmanOpenWater(m_P, m_Tmax, m_Tmin, m_ea, m_u2, Rn);
        break;
    }
    default:
        break;
    }
    const bool numbers = std::isfinite(eto) && std::isfinite(m_u2) && std::isfinite(m_Rs) &&
                         std::isfinite(m_nN) && std::isfinite(m_ea) && std::isfinite(m_RH) &&
                         std::isfinite(m_Ra);
    if (!numbers) {
        // An anemometer below the zero-plane height, a zero Angstrom b, a Ra of 0: the formulas
        // give no number (the calm-wind floor of Penman-Monteith would even hide it), and the run
        // stops rather than write such a day.
        if (error)
            *error =
                QStringLiteral("ETo cannot be computed for %1: check the station parameters and the data.")
                    .arg(dateText(m_date));
        return false;
    }
    // Reference evapotranspiration is not negative: a day whose formula gives less (dew or hoar
    // frost on a cold, humid day under a clear sky) is written as 0 in every output, and counted.
    if (eto < 0.0f) {
        eto = 0.0f;
        ++m_negativeEtoDays;
    }
    m_eto = eto;
    return true;
}

// The ".SUM" line is built in a member buffer. Its cells are split off before the CRLF is added,
// which gives nine cells. Sunshine hours are nN × N; for example, nN 0.5 and N 12 give "6.00". A
// negative nN or Rs writes "-9.99" or "-99.9" instead.
void DailyRun::formatDay(DayRow& row)
{
    // The ".SUM" line: the nine texts of the day, separated by tabs.
    std::string& sum = m_sumLine;
    sum.clear();
    appendDate(sum, m_date);
    const size_t dateLength = sum.size();
    for (const float value : {m_Tmax, m_Tmin, m_RH}) {
        sum += '\t';
        appendFixed(sum, value, 1);
    }
    sum += '\t';
    if (m_nN < 0.0f)
        sum += "-9.99";
    else
        appendFixed(sum, static_cast<double>(m_nN) * m_N, 2);
    sum += '\t';
    if (m_Rs < 0.0f)
        sum += "-99.9";
    else
        appendFixed(sum, m_Rs, 1);
    for (const float value : {m_u2, m_eto, m_rain}) {
        sum += '\t';
        appendFixed(sum, value, 1);
    }
    row.eto = m_eto;
    row.cells.clear();
    row.cells.reserve(9);
    // Each tab ends a cell, and the end of the text ends the last cell. After the ninth cell,
    // start is past the size and the loop stops.
    for (size_t start = 0; start <= sum.size();) {
        const size_t tab = std::min(sum.find('\t', start), sum.size());
        row.cells << QString::fromLatin1(sum.data() + start, static_cast<qsizetype>(tab - start));
        start = tab + 1;
    }
    sum += "\r\n";
    // The ".ETO" line: date, rainfall and ETo.
    std::string& eto = m_etoLine;
    // The date is copied from the ".SUM" line, so both files show the same date text.
    eto.assign(sum, 0, dateLength);
    eto += '\t';
    appendFixed(eto, m_rain, 1, 2);
    eto += '\t';
    appendFixed(eto, m_eto, 1, 2);
    eto += "\r\n";
}

bool DailyRun::next(DayRow& row, QString* error)
{
    for (;;) {
        if (!READFILE::ReadDataLine(m_data, m_separator, m_format.ColumnCount, m_fields))
            return false;
        const double date = READMET::ParseDate(m_fields, m_format);
        if (date < 0.0) {
            // A heading at the end or a line without a readable date: no day to write.
            if (m_data.atEnd())
                return false;
            continue;
        }
        m_date = date;
        readDay(m_fields);
        const int J = ETFUNCS::DayOfYear(m_date);
        const auto extra = ETFUNCS::ExtraterrestrialRadiation(J, m_phi);
        m_Ra = extra.Ra;
        m_N = extra.N;
        // Hargreaves (method 0) uses only Ra and the temperatures, so no estimates are needed for
        // it.
        if (m_station.method >= 1 && m_station.method <= 6)
            estimates();
        if (!computeEto(error))
            return false;
        DayRow made;
        formatDay(made);
        // The run stops at the first write that fails (a full disk), and says so.
        if (!write(*m_sumFile, m_sumLine, error) || !write(*m_etoFile, m_etoLine, error)) {
            m_writeFailed = true;
            return false;
        }
        // The caller's row is replaced only after both writes succeed, so after a failure it still
        // holds the last written day.
        row = std::move(made);
        ++m_days;
        return true;
    }
}

int DailyRun::percentRead() const
{
    // An empty data file reports 100 rather than dividing by zero.
    if (m_length <= 0)
        return 100;
    // The position is rounded down to 128-byte blocks. For example, position 1000 of 2000 gives 7
    // blocks, which is 896 bytes or 44.8 %, reported as 45.
    const qint64 blocks = m_data.pos() / 128;
    const double p =
        std::nearbyint(static_cast<double>(blocks * 128) / static_cast<double>(m_length) * 100.0);
    return static_cast<int>(std::min(p, 100.0));
}

bool DailyRun::write(QSaveFile& file, std::string_view bytes, QString* error)
{
    // A short write counts as a failure. The message includes the file's error string.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()))
        return true;
    if (error)
        *error =
            QStringLiteral("Unable to write ") + file.fileName() + QStringLiteral(": ") + file.errorString();
    return false;
}

bool DailyRun::close(QString* error)
{
    bool ok = true;
    for (auto* file : {m_sumFile.get(), m_etoFile.get()}) {
        if (!file || !file->isOpen())
            continue;
        // After a failed write neither output replaces its file.
        if (m_writeFailed) {
            file->cancelWriting();
            file->commit();
            ok = false;
        } else if (!file->commit()) {
            ok = false;
            if (error)
                *error = QStringLiteral("Unable to write ") + file->fileName();
        }
    }
    m_sumFile.reset();
    m_etoFile.reset();
    if (m_data.isOpen())
        m_data.close();
    return ok;
}

} // namespace fluvo::metcalc
