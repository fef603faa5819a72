// The daily run over a real record and its outputs, and the climate file read back by the
// field water balance program's own reader.

#include "metcalc/core/DailyRun.h"
#include "metcalc/core/Exports.h"
#include "metcalc/core/FieldText.h"

#include "platform/core/DateSerial.h"

#include "model/io/ClimateFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fluvo::metcalc;

namespace {

const QString kMaricopa = QStringLiteral(FLUVO_TEST_DATA_DIR "/weather/azmet_maricopa_daily_2003-2020.txt");
const QString kSample = QStringLiteral(METCALC_SAMPLE_DIR);
//! Our last reviewed outputs of whole runs.
const QString kReference = QStringLiteral(FLUVO_TEST_DATA_DIR "/metcalc");

//! The AZMET layout: Year-DOY Srad Tmax Tmin Vapr Tdew RHmax RHmin Wndsp Rain ETref MorP.
FormatDescription maricopaFormat()
{
    FormatDescription f;
    f.FieldSeparator = QLatin1Char(' ');
    f.ColumnCount = 12;
    auto declare = [&f](int param, int unit, int column) {
        f.ParamPresent[static_cast<size_t>(param)] = 1;
        f.ParamUnit[static_cast<size_t>(param)] = static_cast<std::int16_t>(unit);
        f.ParamColumn[static_cast<size_t>(param)] = static_cast<std::int16_t>(column);
    };
    declare(PDate, 8, 1);
    declare(PSolarRadiation, 0, 2);
    declare(PTmax, 0, 3);
    declare(PTmin, 0, 4);
    declare(PWind, 3, 9);
    declare(PRainfall, 0, 10);
    return f;
}

StationParameters maricopaStation(int method)
{
    StationParameters s;
    s.name = QStringLiteral("AZMET Maricopa");
    s.latitude = 33.069f;
    s.altitude = 361.0f;
    s.anemometerHeight = 3.0f;
    s.method = static_cast<std::int16_t>(method);
    return s;
}

//! The station and format files of the sample shipped beside the program.
void readSampleSettings(StationParameters& station, FormatDescription& format)
{
    ASSERT_TRUE(ReadStationFile(kSample + QStringLiteral("/STATION.PAR"), station).ok);
    ASSERT_TRUE(ReadFormatFile(kSample + QStringLiteral("/DEFAULT.FMT"), format).ok);
}

//! Writes bytes to a file of the folder; its path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) << name.toStdString();
    return f.fileName();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Outputs
{
    QByteArray eto;
    QByteArray sum;
    int days = 0;
};

Outputs runOver(const QString& dataPath, const StationParameters& station, const FormatDescription& format)
{
    QTemporaryDir dir;
    CumulativeTotals totals;
    DailyRun run(station, format, totals);
    const QString eto = dir.filePath(QStringLiteral("run.ETO"));
    const QString sum = dir.filePath(QStringLiteral("run.SUM"));
    QString error;
    EXPECT_TRUE(run.open(dataPath, eto, sum, &error)) << error.toStdString();
    DayRow row;
    while (run.next(row, &error)) {
    }
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(run.close(&error)) << error.toStdString();
    return {readAll(eto), readAll(sum), run.daysWritten()};
}

//! Empty when equal; otherwise the first line that differs, numbered from 1, in both versions.
std::string firstDifference(const QByteArray& got, const QByteArray& expected)
{
    if (got == expected)
        return {};
    const QList<QByteArray> a = got.split('\n');
    const QList<QByteArray> b = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i), y = b.value(i);
        if (x != y || i >= a.size() || i >= b.size())
            return "line " + std::to_string(i + 1) + ": \"" + x.toStdString() + "\", reviewed \"" +
                   y.toStdString() + "\"";
    }
    return "same lines, different bytes";
}

std::string sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

} // namespace

TEST(MetcalcRun, ChecksBeforeARun)
{
    FormatDescription f;
    f.ParamPresent[PTmean] = 1;
    EXPECT_EQ(checkSettings(maricopaStation(0), f).stopText,
              QStringLiteral("Maximum and Minimum temperature are required."));
    EXPECT_EQ(checkSettings(maricopaStation(0), f).title, QStringLiteral("ETo by Hargreaves method"));
    f.ParamPresent[PTmean] = 0;
    EXPECT_EQ(checkSettings(maricopaStation(1), f).stopText, QStringLiteral("Insufficient temperature data"));
    f.ParamPresent[PTmean] = 1;
    f.ParamPresent[PRelHumidity] = 1;
    const RunCheck c = checkSettings(maricopaStation(1), f);
    EXPECT_TRUE(c.askToGoOn);
    EXPECT_EQ(c.warningText,
              QStringLiteral("\nInsufficient wind data. Wind speed will be estimated.\nInsufficient "
                             "sunshine or radiation data. Radiation will be estimated."));
    // Every method above 0 asks, also with nothing to warn about.
    const RunCheck all = checkSettings(maricopaStation(2), maricopaFormat());
    EXPECT_TRUE(all.askToGoOn);
    EXPECT_EQ(all.warningText, QStringLiteral("Insufficient humidity data. Humidity will be estimated."));
    // Outputs take the suffix of the file's own name only; a dot in a folder name is no suffix.
    EXPECT_EQ(outputPaths(QStringLiteral("/a.b/data")).eto, QStringLiteral("/a.b/data.ETO"));
    EXPECT_EQ(outputPaths(QStringLiteral("/a.b/data.txt")).sum, QStringLiteral("/a.b/data.SUM"));
    EXPECT_EQ(outputPaths(QStringLiteral("data")).sum, QStringLiteral("data.SUM"));
}

// A year of Maricopa through the Penman-Monteith run: the AZMET file carries the ASCE
// standardized short-crop ETo (ETref) worked from fuller humidity data; the yearly total here,
// with the humidity estimated from Tmin, must land within 10 % of it.
TEST(MetcalcRun, MaricopaYearAgainstPublishedReferenceEt)
{
    QTemporaryDir dir;
    CumulativeTotals totals;
    DailyRun run(maricopaStation(1), maricopaFormat(), totals);
    const QString eto = dir.filePath(QStringLiteral("m.ETO"));
    const QString sum = dir.filePath(QStringLiteral("m.SUM"));
    QString error;
    ASSERT_TRUE(run.open(kMaricopa, eto, sum, &error)) << error.toStdString();
    DayRows rows;
    DayRow row;
    double total = 0.0;
    while (rows.size() < 365 && run.next(row)) {
        rows << row.cells;
        total += row.eto;
    }
    EXPECT_GT(run.percentRead(), 0);
    EXPECT_LE(run.percentRead(), 100);
    ASSERT_TRUE(run.close(&error));
    ASSERT_EQ(rows.size(), 365);
    EXPECT_EQ(rows.first()[0], QStringLiteral("01/01/2003"));
    EXPECT_EQ(rows.last()[0], QStringLiteral("31/12/2003"));
    // Day 1: Tmax 17.50, Tmin -0.50, Srad 12.48, wind 1.00 m/s at 3 m, rain 0.
    EXPECT_EQ(rows.first().mid(1, 2), (QStringList{"17.5", "-0.5"}));
    EXPECT_EQ(rows.first()[5], QStringLiteral("12.5"));
    EXPECT_EQ(rows.first()[8], QStringLiteral("0.0"));
    // Sum of the 2003 ETref column of the file: 1 869.66 mm.
    EXPECT_NEAR(total, 1869.66, 187.0);
    const QByteArray etoText = readAll(eto);
    EXPECT_TRUE(etoText.startsWith("AZMET Maricopa by Penman-Monteith method\r\n01/01/2003\t00.0\t"));
    EXPECT_EQ(etoText.count("\r\n"), 366);
    const QByteArray sumText = readAll(sum);
    EXPECT_TRUE(sumText.startsWith("Date\tTmax \xb0"
                                   "C\tTmin \xb0"
                                   "C\tRH %\tSunshine h\tsolar MJ/m2\twind km\tETo mm\tRainfall mm\r\n"));

    // The climate file, byte for byte in its header, and read back by the water balance reader.
    const QByteArray bytes = climateFileBytes(rows, QStringLiteral("AZMET Maricopa"));
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x08\x00\x13\x00VorlindeClimateFile\x08\x00\x0b\x00"
                                            "01/Jan/2003",
                                            34)));
    const QString cld = dir.filePath(QStringLiteral("m.cld"));
    ASSERT_TRUE(writeClimateFile(cld, rows, QStringLiteral("AZMET Maricopa"), &error)) << error.toStdString();
    fluvo::model::Climate climate;
    const auto outcome = fluvo::model::io::readClimateFile(cld, climate);
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(climate.DayTable().size(), 365u);
    EXPECT_EQ(climate.DayTable()[100].et, rows[100][7].toStdString());
    EXPECT_EQ(climate.DayTable()[100].rainfall, rows[100][8].toStdString());
    EXPECT_EQ(QString::fromStdString(climate.FileHeader()[3]), QStringLiteral("AZMET Maricopa"));
}

TEST(MetcalcRun, HargreavesAndMissingValues)
{
    QTemporaryDir dir;
    const QString data = writeFile(dir, QStringLiteral("h.dat"),
                                   "Day Tmax Tmin\r\n1 30 15\r\nno date here\r\n2 30 15\r\n\r\n");
    FormatDescription f;
    f.ColumnCount = 3;
    f.ParamPresent[PDate] = 1;
    f.ParamUnit[PDate] = 5; // days after 1 January 1991
    f.ParamColumn[PDate] = 1;
    f.ParamPresent[PTmax] = 1;
    f.ParamColumn[PTmax] = 2;
    f.ParamPresent[PTmin] = 1;
    f.ParamColumn[PTmin] = 3;
    CumulativeTotals totals;
    StationParameters s = maricopaStation(0);
    DailyRun run(s, f, totals);
    ASSERT_TRUE(run.open(data, dir.filePath("h.ETO"), dir.filePath("h.SUM"), nullptr));
    DayRows rows;
    DayRow row;
    while (run.next(row))
        rows << row.cells;
    run.close();
    // The line without a date is skipped; rainfall not declared is -99.0; Hargreaves leaves
    // RH, sunshine, solar and wind at 0.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], QStringLiteral("02/01/1991"));
    EXPECT_EQ(rows[0].mid(3, 4), (QStringList{"0.0", "0.00", "0.0", "0.0"}));
    EXPECT_EQ(rows[0][8], QStringLiteral("-99.0"));
    EXPECT_TRUE(readAll(dir.filePath("h.ETO")).contains("\t-99.0\t"));
    // Penman-Monteith on the same lines estimates what is missing: wind 2 m/s = 172.8 km/day,
    // ea = e0(Tmin) so RH = 100 x 1.7062 / ((4.2458 + 1.7062) / 2) = 57.3 %, Rs from the range.
    s.method = 1;
    DailyRun estimated(s, f, totals);
    ASSERT_TRUE(estimated.open(data, dir.filePath("e.ETO"), dir.filePath("e.SUM"), nullptr));
    ASSERT_TRUE(estimated.next(row));
    estimated.close();
    EXPECT_EQ(row.cells[6], QStringLiteral("172.8"));
    EXPECT_EQ(row.cells[3], QStringLiteral("57.3"));
    EXPECT_NE(row.cells[5], QStringLiteral("0.0"));
    EXPECT_TRUE(readAll(dir.filePath("e.ETO"))
                    .contains("02/01/1991\t-99.0\t0" + fixedText(row.eto, 1).toLatin1() + "\r\n"));

    // Days with a gap cannot form a climate file.
    EXPECT_FALSE(climateFileProblem(DayRows{rows[0], rows[0]}).isEmpty());
    EXPECT_FALSE(climateFileProblem({}).isEmpty());
    EXPECT_TRUE(climateFileProblem(rows).isEmpty());
    // The text export.
    const QByteArray text = textExportBytes(rows);
    EXPECT_TRUE(text.startsWith("Date,Tmax,Tmin,RH,Sun,Solar,Wind,ETo,Rain\r\n,\xb0"
                                "C,\xb0"
                                "C,%,h/d,MJ/m\xb2/d,km/d,mm/d,mm/d\r\n02/01/1991,30.0,15.0,"));
}

// An anemometer height of 0 (kept as read from the station file) puts the wind profile's
// logarithm out of range: the formulas give no number. The run stops with a message instead
// of writing a day without a number.
TEST(MetcalcRun, FormulaWithoutANumberStopsTheRun)
{
    QTemporaryDir dir;
    const QString data = writeFile(dir, QStringLiteral("p.dat"), "21 12 03 -20 -30 3\r\n");
    FormatDescription f;
    f.ColumnCount = 6;
    auto declare = [&f](int param, int column) {
        f.ParamPresent[static_cast<size_t>(param)] = 1;
        f.ParamColumn[static_cast<size_t>(param)] = static_cast<std::int16_t>(column);
    };
    declare(PDate, 1);
    declare(PTmax, 4);
    declare(PTmin, 5);
    declare(PWind, 6);
    StationParameters s = maricopaStation(1);
    s.anemometerHeight = 0.0f;
    CumulativeTotals totals;
    DailyRun run(s, f, totals);
    ASSERT_TRUE(run.open(data, dir.filePath("p.ETO"), dir.filePath("p.SUM"), nullptr));
    DayRow row;
    QString error;
    EXPECT_FALSE(run.next(row, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("ETo cannot be computed for 21/12/2003")))
        << error.toStdString();
}

TEST(MetcalcRun, WindowHelpers)
{
    EXPECT_EQ(DateToText(fluvo::platform::serialFromYmd(2003, 7, 5)), QStringLiteral("05 07 2003"));
    EXPECT_EQ(FixedWidthText(3.14159, 7, 2), QStringLiteral("3.14   "));
    EXPECT_EQ(FixedWidthText(12.6, 4, 0), QStringLiteral("13  "));
    const float values[] = {2.0f, -1.0f, 5.0f, 100.0f};
    const ArrayStats stats = ArrayStatistics(3, values);
    EXPECT_FLOAT_EQ(stats.largest, 5.0f);
    EXPECT_FLOAT_EQ(stats.smallest, -1.0f);
    EXPECT_FLOAT_EQ(stats.total, 6.0f);
    EXPECT_FLOAT_EQ(stats.mean, 2.0f);
}

// The sample shipped beside the program: 40 years of De Bilt through its own station and format
// files, every column the run needs declared. Reviewed output of this record: 612.7 mm a year,
// 114 days whose formula gives less than 0. KNMI's Makkink reference evaporation of the same days
// (EV24, from radiation and temperature alone) averages 567.6 mm a year.
TEST(MetcalcRun, ShippedDeBiltSample)
{
    StationParameters station;
    FormatDescription format;
    readSampleSettings(station, format);
    const RunCheck check = checkSettings(station, format);
    EXPECT_TRUE(check.stopText.isEmpty());
    EXPECT_TRUE(check.warningText.isEmpty()) << check.warningText.toStdString();
    EXPECT_EQ(check.title, QStringLiteral("ETo by Penman-Monteith method"));

    QTemporaryDir dir;
    CumulativeTotals totals;
    DailyRun run(station, format, totals);
    const QString eto = dir.filePath(QStringLiteral("d.ETO"));
    ASSERT_TRUE(run.open(kSample + QStringLiteral("/DEBILT.DAT"), eto, dir.filePath(QStringLiteral("d.SUM")),
                         nullptr));
    DayRows rows;
    DayRow row;
    double total = 0.0;
    while (run.next(row)) {
        rows << row.cells;
        total += row.eto;
        ASSERT_GE(row.eto, 0.0f) << row.cells[0].toStdString();
    }
    run.close();
    ASSERT_EQ(rows.size(), 14610);
    EXPECT_EQ(rows.first()[0], QStringLiteral("01/01/1980"));
    EXPECT_EQ(rows.last()[0], QStringLiteral("31/12/2019"));
    EXPECT_TRUE(climateFileProblem(rows).isEmpty());
    EXPECT_EQ(run.negativeEtoDays(), 114);
    EXPECT_NEAR(total / 40.0, 612.73, 0.05);
    EXPECT_FALSE(readAll(eto).contains("\t-0"));
}

// The smallest day that showed a negative ETo in every output: De Bilt, 10 December 1981, frost
// under a clear sky at 98 % humidity (Tmax 1.6, Tmin -4.4 C, wind 1.5 m/s at 10 m, global
// radiation 3.12 MJ m-2): Rn = -0.887 MJ m-2 and Penman-Monteith gives -0.087 mm, which the
// outputs showed as -0.1. ETo is written as 0 and the day counted.
TEST(MetcalcRun, EtoBelowZeroIsWrittenAsZeroAndCounted)
{
    QTemporaryDir dir;
    const QString data =
        writeFile(dir, QStringLiteral("frost.dat"), "10/12/1981,1.6,-4.4,98,1.5,3.12,1.6\r\n");
    StationParameters station;
    FormatDescription format;
    readSampleSettings(station, format);
    CumulativeTotals totals;
    DailyRun run(station, format, totals);
    ASSERT_TRUE(run.open(data, dir.filePath("f.ETO"), dir.filePath("f.SUM"), nullptr));
    DayRow row;
    ASSERT_TRUE(run.next(row));
    EXPECT_FALSE(run.next(row));
    run.close();
    EXPECT_EQ(run.negativeEtoDays(), 1);
    EXPECT_FLOAT_EQ(row.eto, 0.0f);
    EXPECT_EQ(row.cells[7], QStringLiteral("0.0"));
    EXPECT_TRUE(readAll(dir.filePath("f.ETO")).endsWith("10/12/1981\t01.6\t00.0\r\n"));
    EXPECT_TRUE(readAll(dir.filePath("f.SUM")).contains("\t0.0\t1.6\r\n"));
    EXPECT_TRUE(textExportBytes({row.cells}).endsWith(",0.0,1.6\r\n"));
    EXPECT_TRUE(climateFileBytes({row.cells}, station.name)
                    .contains(QByteArray("\x08\x00\x03\x00"
                                         "0.0",
                                         7)));
}

TEST(MetcalcRun, ARunNeverWritesOverItsOwnData)
{
    // A weather file named x.SUM: its ".SUM" output would be the file itself. Refused before
    // anything is opened, and the file keeps every byte; the same for an ".ETO" data file.
    QTemporaryDir dir;
    const QByteArray record = readAll(kMaricopa);
    for (const char* name : {"x.SUM", "x.ETO"}) {
        const QString data = dir.filePath(QLatin1String(name));
        QFile f(data);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(record);
        f.close();
        const RunPaths paths = outputPaths(data);
        EXPECT_FALSE(outputProblem(data, paths.eto, paths.sum).isEmpty()) << name;
        CumulativeTotals totals;
        DailyRun run(maricopaStation(1), maricopaFormat(), totals);
        QString error;
        EXPECT_FALSE(run.open(data, paths.eto, paths.sum, &error)) << name;
        EXPECT_TRUE(error.contains(QStringLiteral("would be overwritten"))) << error.toStdString();
        run.close();
        EXPECT_EQ(readAll(data), record) << name;
    }
    EXPECT_TRUE(outputProblem(dir.filePath("x.txt"), dir.filePath("x.ETO"), dir.filePath("x.SUM")).isEmpty());
}

TEST(MetcalcRun, OutputsReplaceTheOldOnesOnlyWhenTheRunCloses)
{
    // Until the run closes, the previous outputs stay whole (a run killed half-way leaves them).
    QTemporaryDir dir;
    const QString eto = dir.filePath(QStringLiteral("m.ETO"));
    const QString sum = dir.filePath(QStringLiteral("m.SUM"));
    for (const QString& path : {eto, sum}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous run\r\n");
    }
    CumulativeTotals totals;
    DailyRun run(maricopaStation(1), maricopaFormat(), totals);
    QString error;
    ASSERT_TRUE(run.open(kMaricopa, eto, sum, &error)) << error.toStdString();
    DayRow row;
    for (int d = 0; d < 10; ++d)
        ASSERT_TRUE(run.next(row, &error)) << error.toStdString();
    EXPECT_EQ(readAll(eto), QByteArray("previous run\r\n"));
    EXPECT_EQ(readAll(sum), QByteArray("previous run\r\n"));
    ASSERT_TRUE(run.close(&error)) << error.toStdString();
    EXPECT_EQ(readAll(eto).count("\r\n"), 11);
    EXPECT_EQ(readAll(sum).count("\r\n"), 11);
}

TEST(MetcalcRun, ARunNeedsAMethod)
{
    // Method -1 (a station saved with no method chosen) and 5 compute nothing: refused before any
    // file is opened, where they once wrote ETo 0.0 for every day and reported success.
    QTemporaryDir dir;
    for (int method : {-1, 5, 7}) {
        const RunCheck check = checkSettings(maricopaStation(method), maricopaFormat());
        EXPECT_FALSE(check.stopText.isEmpty()) << method;
        CumulativeTotals totals;
        DailyRun run(maricopaStation(method), maricopaFormat(), totals);
        QString error;
        EXPECT_FALSE(run.open(kMaricopa, dir.filePath("m.ETO"), dir.filePath("m.SUM"), &error)) << method;
        EXPECT_EQ(error, check.stopText);
        run.close();
        EXPECT_FALSE(QFile::exists(dir.filePath("m.ETO")));
        EXPECT_FALSE(QFile::exists(dir.filePath("m.SUM")));
    }
    for (int method : {0, 1, 2, 3, 4, 6})
        EXPECT_TRUE(isRunMethod(method)) << method;
}

TEST(MetcalcRun, AClimateFileHoldsWholeDaysOnly)
{
    // Time-stamped records (an hourly file) give rows with a time of day: Fluvo's reader refuses
    // such dates, so the export refuses them and names the first.
    const QStringList day = {
        QStringLiteral("01/01/2003 01:00:00"), "20.0", "5.0", "50.0", "8.00", "15.0", "100.0", "0.2", "0.0"};
    const QString problem = climateFileProblem(DayRows{day});
    EXPECT_TRUE(problem.contains(QStringLiteral("01/01/2003 01:00:00"))) << problem.toStdString();
    // Whole days are written as Fluvo writes them, and read back by Fluvo's reader.
    QStringList a = day, b = day;
    a[0] = QStringLiteral("31/12/2003");
    b[0] = QStringLiteral("01/01/2004");
    const QByteArray bytes = climateFileBytes(DayRows{a, b}, QStringLiteral("S"));
    EXPECT_TRUE(bytes.contains("31/Dec/2003"));
    EXPECT_FALSE(bytes.contains("31/12/2003"));
    QBuffer buffer;
    buffer.setData(bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    fluvo::model::Climate climate;
    ASSERT_TRUE(fluvo::model::io::readClimateFile(buffer, climate).ok);
    EXPECT_EQ(climate.dayCount(), 2);
    // A day missing between two rows is named.
    b[0] = QStringLiteral("03/01/2004");
    EXPECT_TRUE(climateFileProblem(DayRows{a, b}).contains(QStringLiteral("03/01/2004")));
}

// Whole runs against our last reviewed outputs, byte for byte: 40 years of De Bilt through the
// shipped sample (both files kept in full, so that a drift shows its first line), and every
// method over the De Bilt and Maricopa records (SHA-256 of both files).
TEST(MetcalcRunOutput, FortyYearsOfDeBiltAsReviewed)
{
    StationParameters station;
    FormatDescription format;
    readSampleSettings(station, format);
    const Outputs out = runOver(kSample + QStringLiteral("/DEBILT.DAT"), station, format);
    EXPECT_EQ(out.days, 14610);
    EXPECT_EQ(firstDifference(out.eto, readAll(kReference + QStringLiteral("/DEBILT.ETO"))), "");
    EXPECT_EQ(firstDifference(out.sum, readAll(kReference + QStringLiteral("/DEBILT.SUM"))), "");
}

TEST(MetcalcRunOutput, EveryMethodAsReviewed)
{
    // The Maricopa record: "YYYY-JJJ" dates, blank-separated columns, wind in m/s at 3 m; its
    // vapour pressure column is "NaN" on every day, which reads 0.
    FormatDescription maricopa = maricopaFormat();
    maricopa.ParamPresent[PVapourPressure] = 1;
    maricopa.ParamColumn[PVapourPressure] = 5;

    StationParameters deBiltStation;
    FormatDescription deBilt;
    readSampleSettings(deBiltStation, deBilt);

    struct Case
    {
        const char* record;
        int method;
        const char* eto; // SHA-256 of the reviewed outputs
        const char* sum;
    } cases[] = {
        {"De Bilt", 0, "7a76b4dcaa6e9b4e0ddc5e826652d3bafdbd34a1cb467d1c5734ef78dfaa1c99",
         "7d16ffd98131463ba6d87c75dc034da0108291ba5e74fa0bbe7e5db2e1d515bb"},
        {"De Bilt", 1, "3ccb7cdf110ce925173e55047a8dbf466358570d0ef866b4360f5c234d0be533",
         "0f4804f7adbee609fee2544fd8d0d230f6da90d0cb0fc4debfe50f7f3aac3428"},
        {"De Bilt", 2, "57f42e0dd452eac383be7d83e4f178a8826eb289e5287f5b904d08b2ff6a218a",
         "7a7d0285ae36d1afabb5b4adc2524ce64e9e03dc0b748427794c39c54a86510f"},
        {"De Bilt", 3, "72ad64c6cacf0ff3f39376402592a9d4705d962ab338cd58ef4cbc5e835e5d34",
         "ad588078a5546ffcc7a17c41d13e6cc88863e7533d84609eaa38c2e16c9ca0ed"},
        {"De Bilt", 4, "c44ccbf5a5a59a29962841abb146541b8563d1e9df8eea42e3b40d9a4ee3afe4",
         "a4ffaa30c51d52c390acf7edbbc9c7151519e5f6bf1ea07276abde920d35d63a"},
        {"De Bilt", 6, "27e65de8a7001e90c2ab277bcf1a6d0db416fc90ea977567f8e88932f1dd0021",
         "4c1603e4379b5596870e7ba954490f58f7f29ef214dd1b56515c3415d19bc5c3"},
        {"Maricopa", 0, "98c1c4c90142ecc1e78a4c8dcc323723f96ee8157f2aec1ee820e6d2135473d7",
         "bd8775e3f57fe9b8f34878e3b27e90df33dd0730f8a19b37a0461f1b637737d4"},
        {"Maricopa", 1, "fc808a4c457bb11995d6420180709903eff9d91d93aaab78acfc3e91d0025bda",
         "270a31743310111393fcc802933cd5dd1e341814f09b4ef65b130176b19ec564"},
        {"Maricopa", 2, "959b595fabbbc7a54d195d9c3ec4d89dfa0d33314ba13f18aac9df76ca5ac2bf",
         "c3dff964abb126349028a30a830e9ab26580a5bf17a61eb86f1339aeb44501f0"},
        {"Maricopa", 3, "0349cccc7ba36e53e484bee8739f4ca8bd0c15ac3df419ada5a3a651e3672294",
         "3cf3b410530ece458179088525d8641e35bc8fdc02543123819295388dae34a1"},
        {"Maricopa", 4, "fa2685e90c31937a4be86f84e654ad7a4f103a2487ab433ea0c2fc129b1ca17c",
         "0e62a2e2ed2a8b095e4750c3a5d03d7356f03e68877c5f1f30fa1742af693cb0"},
        {"Maricopa", 6, "a68a0d30f64a7885220ef3f46155092e6a414832a3c3ef88da7428755bdef938",
         "e5a6eef6edcbf4c0f8c1ecfe580182f356cbf6aebb6e61b5bb93832bfc0f5507"},
    };
    for (const Case& c : cases) {
        const bool isDeBilt = std::string(c.record) == "De Bilt";
        StationParameters station = isDeBilt ? deBiltStation : maricopaStation(c.method);
        station.method = static_cast<std::int16_t>(c.method);
        const Outputs out = runOver(isDeBilt ? kSample + QStringLiteral("/DEBILT.DAT") : kMaricopa, station,
                                    isDeBilt ? deBilt : maricopa);
        EXPECT_EQ(out.days, isDeBilt ? 14610 : 6575) << c.record << " " << c.method;
        EXPECT_EQ(sha256(out.eto), c.eto) << c.record << " " << c.method;
        EXPECT_EQ(sha256(out.sum), c.sum) << c.record << " " << c.method;
    }
}
