// Whole runs against our last reviewed outputs, byte for byte: 40 years of De Bilt through the
// shipped sample (both files kept in full, so that a drift shows its first line), and every
// method over the De Bilt and Maricopa records (SHA-256 of both files).

#include "metcalc/core/DailyRun.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fluvo::metcalc;

namespace {

// Each path is built from a directory macro set at build time; kReference holds the reviewed De
// Bilt outputs that the first test compares with.
const QString kSample = QStringLiteral(METCALC_SAMPLE_DIR);
const QString kReference = QStringLiteral(FLUVO_TEST_DATA_DIR "/metcalc");
const QString kMaricopa = QStringLiteral(FLUVO_TEST_DATA_DIR "/weather/azmet_maricopa_daily_2003-2020.txt");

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

// Writes both outputs into a temporary folder and calls next() until it returns false. An empty
// error then means the record ended; a set error means the run stopped on a day. The folder is
// removed when this function returns, so the files are read before that.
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
    // The body is empty because each call to next() reads one day and writes it to both outputs.
    while (run.next(row, &error)) {
    }
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(run.close(&error)) << error.toStdString();
    // Both files are read only after close(), because the run replaces earlier outputs only when
    // it closes.
    return {readAll(eto), readAll(sum), run.daysWritten()};
}

//! Empty when equal; otherwise the first line that differs, numbered from 1, in both versions.
std::string firstDifference(const QByteArray& got, const QByteArray& expected)
{
    if (got == expected)
        return {};
    // The split is on '\n' only, so a "\r" stays at the end of each line and a line-ending change
    // shows up as a differing line.
    const QList<QByteArray> a = got.split('\n');
    const QList<QByteArray> b = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i), y = b.value(i);
        // Past the end of one list, value(i) gives an empty array. The size checks still report
        // the extra line when the two lists differ only by a trailing empty line, for example
        // "a\n" against "a".
        if (x != y || i >= a.size() || i >= b.size())
            return "line " + std::to_string(i + 1) + ": \"" + x.toStdString() + "\", reviewed \"" +
                   y.toStdString() + "\"";
    }
    return "same lines, different bytes";
}

// Lowercase hex, the same form as the hashes written in the cases below.
std::string sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

void readSampleSettings(StationParameters& station, FormatDescription& format)
{
    ASSERT_TRUE(ReadStationFile(kSample + QStringLiteral("/STATION.PAR"), station).ok);
    ASSERT_TRUE(ReadFormatFile(kSample + QStringLiteral("/DEFAULT.FMT"), format).ok);
}

} // namespace

TEST(MetcalcRunOutput, FortyYearsOfDeBiltAsReviewed)
{
    StationParameters station;
    FormatDescription format;
    readSampleSettings(station, format);
    const Outputs out = runOver(kSample + QStringLiteral("/DEBILT.DAT"), station, format);
    // 1980 to 2019 is 40 × 365 days plus 10 leap days, 1980 to 2016 in steps of four: 14610.
    EXPECT_EQ(out.days, 14610);
    // Comparing whole files yields the first differing line, so a drift can be read straight from
    // the failure message.
    EXPECT_EQ(firstDifference(out.eto, readAll(kReference + QStringLiteral("/DEBILT.ETO"))), "");
    EXPECT_EQ(firstDifference(out.sum, readAll(kReference + QStringLiteral("/DEBILT.SUM"))), "");
}

TEST(MetcalcRunOutput, EveryMethodAsReviewed)
{
    // The Maricopa record: "YYYY-JJJ" dates, blank-separated columns, wind in m/s at 3 m.
    FormatDescription maricopa;
    maricopa.FieldSeparator = QLatin1Char(' ');
    maricopa.ColumnCount = 12;
    // Column numbers count from 1. Unit 8 reads "YYYY-JJJ" dates and unit 3 reads wind in m/s.
    auto declare = [&maricopa](int param, int unit, int column) {
        maricopa.ParamPresent[static_cast<size_t>(param)] = 1;
        maricopa.ParamUnit[static_cast<size_t>(param)] = static_cast<std::int16_t>(unit);
        maricopa.ParamColumn[static_cast<size_t>(param)] = static_cast<std::int16_t>(column);
    };
    declare(PDate, 8, 1);
    declare(PSolarRadiation, 0, 2);
    declare(PTmax, 0, 3);
    declare(PTmin, 0, 4);
    declare(PVapourPressure, 0, 5); // "NaN" on every day: reads 0
    declare(PWind, 3, 9);
    declare(PRainfall, 0, 10);
    // The Maricopa record has no station file, so these parameters are set here. Fields that are
    // not set keep their defaults, and the method is set in each case.
    StationParameters maricopaStation;
    maricopaStation.name = QStringLiteral("AZMET Maricopa");
    maricopaStation.latitude = 33.069f;
    maricopaStation.altitude = 361.0f;
    maricopaStation.anemometerHeight = 3.0f;

    StationParameters deBiltStation;
    FormatDescription deBilt;
    // De Bilt uses the station and format files of the shipped sample, as in the first test.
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
        // A copy is taken for each case, so the method set on it never carries over to the next
        // case.
        StationParameters station = isDeBilt ? deBiltStation : maricopaStation;
        station.method = static_cast<std::int16_t>(c.method);
        const Outputs out = runOver(isDeBilt ? kSample + QStringLiteral("/DEBILT.DAT") : kMaricopa, station,
                                    isDeBilt ? deBilt : maricopa);
        // 2003 to 2020 is 18 × 365 days plus 5 leap days: 6575.
        EXPECT_EQ(out.days, isDeBilt ? 14610 : 6575) << c.record << " " << c.method;
        // A hash mismatch says only that some byte of the file changed, not where. The first
        // test's line comparison shows where, but for De Bilt only.
        EXPECT_EQ(sha256(out.eto), c.eto) << c.record << " " << c.method;
        EXPECT_EQ(sha256(out.sum), c.sum) << c.record << " " << c.method;
    }
}
