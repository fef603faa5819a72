// Settings files, data lines, dates and unit conversions of the weather data reader.

#include "metcalc/core/FieldText.h"
#include "metcalc/core/Settings.h"
#include "metcalc/core/WeatherReader.h"

#include "platform/core/DateSerial.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace fluvo::metcalc;
using fluvo::platform::serialFromYmd;

namespace {

//! Fields 1 to columns of the first data line of text.
QStringList splitLine(const QByteArray& text, char separator, int columns, bool* got = nullptr)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Fields fields;
    const bool ok = READFILE::ReadDataLine(buffer, separator, columns, fields);
    if (got)
        *got = ok;
    QStringList texts;
    for (int i = 1; i <= columns; ++i)
        texts << QString::fromLatin1(fields[i].data(), static_cast<qsizetype>(fields[i].size()));
    return texts;
}

FormatDescription dateFormat(int unit, int column = 1)
{
    FormatDescription f;
    f.ColumnCount = 3;
    f.ParamPresent[0] = 1;
    f.ParamUnit[0] = static_cast<std::int16_t>(unit);
    f.ParamColumn[0] = static_cast<std::int16_t>(column);
    return f;
}

} // namespace

TEST(MetcalcReading, HeadingsQuotesAndSeparators)
{
    // Heading lines are skipped up to the first line that starts like a number.
    QStringList f = splitLine("Station De Bilt\n# STN,DATE\n\n  12,\"3\",,4.5\n", ',', 4);
    EXPECT_EQ(f, (QStringList{"12", "3", "", "4.5"}));
    // Runs of blanks are one separator; text beyond the last field is ignored.
    f = splitLine("2003-001  12.48   17.50  -0.50 extra\n", ' ', 3);
    EXPECT_EQ(f, (QStringList{"2003-001", "12.48", "17.50"}));
    // A line beginning with "+" gives fields 1 and 2 = "99" and nothing else.
    f = splitLine("+12 3 4\n", ' ', 3);
    EXPECT_EQ(f, (QStringList{"99", "99", ""}));
    // A line longer than any read at once is read whole.
    const QByteArray wide(3000, '7');
    f = splitLine("1," + wide + ",2.5\r\n3,4,5\r\n", ',', 3);
    EXPECT_EQ(f, (QStringList{"1", QString::fromLatin1(wide), "2.5"}));
    // Only blank lines left: nothing is read.
    bool got = true;
    splitLine("\n  \n\n", ' ', 3, &got);
    EXPECT_FALSE(got);
    // Nor when only a comment is left.
    got = true;
    splitLine("Year Tmax\n\n# end of record\n", ' ', 3, &got);
    EXPECT_FALSE(got);
}

TEST(MetcalcReading, LeadingNumberAndFixedTexts)
{
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral(" 1 2.5x")), 12.5);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("-99")), -99.0);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("NaN")), 0.0);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("1e3mm")), 1000.0);
    EXPECT_EQ(fixedText(-99.0, 1, 2), QStringLiteral("-99.0"));
    EXPECT_EQ(fixedText(5.25, 1, 2), QStringLiteral("05.2")); // half to even
    EXPECT_EQ(fixedText(0.04, 1, 1), QStringLiteral("0.0"));
    EXPECT_EQ(fixedText(172.8, 1, 1), QStringLiteral("172.8"));
    EXPECT_EQ(dateText(serialFromYmd(1995, 3, 1) + 0.5), QStringLiteral("01/03/1995 12:00:00"));
}

TEST(MetcalcReading, DateLayouts)
{
    struct Case
    {
        int unit;
        const char* fields[3]; // fields 1..3
        double expected;
    } cases[] = {
        {0, {"29", "2", "95"}, double(serialFromYmd(1995, 3, 1))},
        {1, {"10395", "", ""}, double(serialFromYmd(1995, 3, 1))},
        {2, {"01/03/1995", "", ""}, double(serialFromYmd(1995, 3, 1))},
        {3, {"01.03.95", "", ""}, double(serialFromYmd(1995, 3, 1))},
        {4, {"32", "", ""}, double(serialFromYmd(1900, 2, 1))},
        {5, {"0", "", ""}, double(serialFromYmd(1991, 1, 1))},
        {6, {"50", "7", ""}, double(serialFromYmd(2050, 7, 15))},
        {6, {"51", "7", ""}, double(serialFromYmd(1951, 7, 15))},
        {7, {"05/06 12:30:00", "", ""}, serialFromYmd(2000, 6, 5) + 0.5208333333},
        {8, {"2003-032", "", ""}, double(serialFromYmd(2003, 2, 1))},
        {8, {"33.0690000", "", ""}, -99.0},
        {9, {"10395", "", ""}, double(serialFromYmd(1995, 1, 3))},
        {0, {"", "3", "95"}, -99.0},
        {12, {"1", "1", "1"}, -99.0},
    };
    for (const auto& c : cases) {
        Fields fields{"", c.fields[0], c.fields[1], c.fields[2]};
        EXPECT_NEAR(READMET::ParseDate(fields, dateFormat(c.unit)), c.expected, 1e-6)
            << c.unit << " " << c.fields[0] << "," << c.fields[1] << "," << c.fields[2];
    }
}

TEST(MetcalcReading, UnitConversionsAndCumulativeRecords)
{
    FormatDescription f;
    f.ColumnCount = 3;
    auto declare = [&f](int param, int unit, int column) {
        f.ParamPresent[static_cast<size_t>(param)] = 1;
        f.ParamUnit[static_cast<size_t>(param)] = static_cast<std::int16_t>(unit);
        f.ParamColumn[static_cast<size_t>(param)] = static_cast<std::int16_t>(column);
    };
    const Fields fields{"", "-99", "1.05", "10"};
    declare(PTmax, 1, 1);
    EXPECT_NEAR(READMET::ReadTemperature(fields, f, PTmax), -72.78f, 0.005f); // no longer missing
    EXPECT_EQ(READMET::ReadTemperature(fields, f, PTmin), kMissing);
    declare(PRelHumidity, 1, 2); // a fraction of 1.05 is held to 100 %
    const float es = (2.3396f + 2.3396f) / 2.0f;
    EXPECT_NEAR(READMET::ReadHumidity(fields, f, 20.0f, 20.0f), es, 0.001f);
    declare(PWind, 3, 3); // 10 m/s for 24 h = 864 km
    EXPECT_NEAR(READMET::ReadWindRun(fields, f, 24.0f), 864.0f, 0.01f);
    declare(PSolarRadiation, 1, 3); // 10 W/m2 for a day = 0.864 MJ/m2
    EXPECT_NEAR(READMET::ReadRadiation(fields, f, PSolarRadiation, 24.0f), 0.864f, 1e-5f);
    // Cumulative rainfall 10, 12.5, 12.5 gives 10, 2.5 and 0 mm.
    declare(PRainfall, 4, 1);
    CumulativeTotals totals;
    float got[3];
    int i = 0;
    for (const char* reading : {"10", "12.5", "12.5"})
        got[i++] = READMET::ReadRainfall(Fields{"", reading}, f, totals);
    EXPECT_FLOAT_EQ(got[0], 10.0f);
    EXPECT_FLOAT_EQ(got[1], 2.5f);
    EXPECT_FLOAT_EQ(got[2], 0.0f);
}

TEST(MetcalcSettings, StationFileDefaultsAndShortFiles)
{
    StationParameters s;
    // Six lines: the Angstrom and Hargreaves defaults.
    ASSERT_TRUE(ReadStationText("Maricopa, AZ\r\n33.07\r\n361\r\n3\r\n9\r\n1\r\n", s).ok);
    EXPECT_EQ(s.name, QStringLiteral("Maricopa, AZ"));
    EXPECT_FLOAT_EQ(s.latitude, 33.07f);
    EXPECT_FLOAT_EQ(s.angstromA, 0.25f);
    EXPECT_FLOAT_EQ(s.angstromB, 0.5f);
    EXPECT_FLOAT_EQ(s.HargreavesA, 0.0023f);
    // Eight lines: its own Angstrom constants, Hargreaves defaults.
    ASSERT_TRUE(ReadStationText("X\r\n-12.5 0 2, 9 0\r\n0.2\r\n0.6\r\n", s).ok);
    EXPECT_FLOAT_EQ(s.latitude, -12.5f);
    EXPECT_FLOAT_EQ(s.angstromB, 0.6f);
    EXPECT_FLOAT_EQ(s.HargreavesB, 0.0f);
    // Fewer than five numbers is refused and leaves the parameters as they were.
    EXPECT_FALSE(ReadStationText("Y\r\n1\r\n2\r\n", s).ok);
    EXPECT_EQ(s.name, QStringLiteral("X"));
    // What is written reads back the same.
    StationParameters back;
    s.HargreavesA = 0.0023f;
    ASSERT_TRUE(ReadStationText(stationFileText(s), back).ok);
    EXPECT_EQ(stationFileText(back), stationFileText(s));
    EXPECT_TRUE(stationFileText(s).contains("\r\n0.0023\r\n"));
    // Numbers are written in full, as typed: never with an exponent.
    s.altitude = 12345678.0f;
    s.HargreavesA = 0.00001f;
    EXPECT_TRUE(stationFileText(s).contains("\r\n12345678\r\n")) << stationFileText(s).toStdString();
    EXPECT_TRUE(stationFileText(s).contains("\r\n0.00001\r\n"));
}

TEST(MetcalcSettings, FormatFileShortAndOddValues)
{
    FormatDescription f;
    f.OneFilePerDay = 1;
    f.FieldSeparator = QLatin1Char('\t');
    QByteArray text = "3\r\n1440\r\n4\r\n";
    for (int i = 0; i < 16; ++i)
        text += i == 0 ? "1 8 1\r\n" : (i == 14 ? "1 0 4\r\n" : "0 0 1\r\n");
    ASSERT_TRUE(ReadFormatText(text, f).ok); // nineteen lines: keeps the one-file-per-day flag
    EXPECT_EQ(f.OneFilePerDay, 1);
    EXPECT_EQ(f.FieldSeparator, QLatin1Char('\t')); // code 3 leaves the separator
    EXPECT_FLOAT_EQ(f.TimeStepHours, 24.0f);
    EXPECT_EQ(f.ColumnCount, 4);
    EXPECT_TRUE(f.present(PRainfall));
    // Round trip through the writer.
    FormatDescription back;
    ASSERT_TRUE(ReadFormatText(formatFileText(f, 2, 1440), back).ok);
    EXPECT_EQ(back.ParamColumn, f.ParamColumn);
    EXPECT_EQ(back.ParamPresent, f.ParamPresent);
    // Fewer than three numbers, or a declared column beyond the line, is refused.
    EXPECT_FALSE(ReadFormatText("1\r\n60\r\n", f).ok);
    EXPECT_FALSE(ReadFormatText("1 60 2 1 0 1 0 0 1 1 0 5", f).ok);
}
