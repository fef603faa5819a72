// The results CSV export and the imports of the export, the earlier new-style, old-style CSV
// and ".bal" layouts.

#include "SyntheticRun.h"

#include "results/ColumnFormats.h"
#include "results/CsvFields.h"
#include "results/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace fluvo::results;
using namespace fluvo::results::test;

namespace {

// Fixture folder built from the FLUVO_TEST_DATA_DIR macro. It ends in a slash because the
// importers take the file name and the folder separately.
const QString kFixtures = QStringLiteral(FLUVO_TEST_DATA_DIR "/results/");

// A failed open is recorded as a test failure but the read still runs, so the lines come back
// empty instead of the test stopping.
QStringList fileLines(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return splitLines(f.readAll());
}

// The raw bytes, used for the line-ending checks and for the byte-for-byte comparison of two
// exports.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Runs each test once per parameter 0..7; each of the parameter's three bits sets one of the three
// mode flags, so every on/off combination is covered.
class ModeCombination : public ::testing::TestWithParam<int>
{
protected:
    // A fresh temporary folder for each test, deleted with the fixture.
    QTemporaryDir dir;
    OperationModes modes() const
    {
        return {(GetParam() & 1) != 0, (GetParam() & 2) != 0, (GetParam() & 4) != 0};
    }
    QString folder() const { return dir.path() + QLatin1Char('/'); }
};

} // namespace

TEST_P(ModeCombination, ExportLayout)
{
    const auto m = modes();
    Results set;
    runRotation(set, ymd(2001, 1, 1), ymd(2001, 12, 31), 365, m);
    QSignalSpy percent(&set, &Results::PercentDone);
    ASSERT_TRUE(set.ExportResultsCSV(QStringLiteral("out.csv"), folder()));
    const QByteArray bytes = fileBytes(folder() + "out.csv");
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts of CR LF and LF mean that no line ends with a bare LF.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n")); // every line ends CR LF
    const QStringList lines = fileLines(folder() + "out.csv");
    // Seven heading lines, then one line for each day of 2001.
    ASSERT_EQ(lines.size(), 7 + 365);
    // The two heading lines lose one field with drainage off and three with irrigation off, giving
    // 15, 14, 12 or 11.
    const int headings = 15 - (m.drainageOff ? 1 : 0) - (m.irrigationOff ? 3 : 0);
    EXPECT_EQ(splitCsvLine(lines[0]).size(), headings);
    EXPECT_EQ(splitCsvLine(lines[1]).size(), headings);
    EXPECT_EQ(splitCsvLine(lines[0]).first(), "Scenarios");
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_EQ(splitCsvLine(lines[3]).size(), m.salinityOff ? 2 : 5);
    EXPECT_EQ(splitCsvLine(lines[4]).size(), m.salinityOff ? 2 : 5);
    EXPECT_TRUE(lines[5].isEmpty());
    // 28 value columns follow Date. Irrigation off drops one, drainage off five, and salinity off
    // nine, or six once drainage is off; with all three off that is 28 - 1 - 5 - 6 = 16 columns
    // plus Date.
    int columns = 28 - (m.irrigationOff ? 1 : 0);
    if (m.drainageOff)
        columns -= 5; // 11, 22..24, 28 (29 stays as " ")
    if (m.salinityOff)
        columns -= m.drainageOff ? 6 : 9;
    const QStringList heads = splitCsvLine(lines[6]);
    ASSERT_EQ(heads.size(), columns + 1);
    EXPECT_EQ(heads.first(), "Date");
    EXPECT_EQ(heads.last(), m.drainageOff ? " " : "W.C. in Groundwater (mm)");
    EXPECT_EQ(heads.contains("Irrigation (mm)"), !m.irrigationOff);
    EXPECT_EQ(heads.contains("ECe Rootzone (dS/m)"), !m.salinityOff);
    EXPECT_EQ(heads.contains("W. T. Depth (m)"), !m.drainageOff);
    const QStringList day1 = splitCsvLine(lines[7]);
    ASSERT_EQ(day1.size(), columns + 1);
    EXPECT_EQ(day1.first(), QString::number(ymd(2001, 1, 1)));
    // With drainage off, the last column's cells are written as a quoted space, matching its
    // heading.
    EXPECT_EQ(lines[7].endsWith(QLatin1String("\" \"")), m.drainageOff);
    // at most one progress event per ten percent, ending at 100
    EXPECT_EQ(percent.count(), 10);
    EXPECT_EQ(percent.last().at(0).toInt(), 100);
}

TEST_P(ModeCombination, ExportImportRoundTrip)
{
    const auto m = modes();
    Results set;
    // A 51-day run: 10 days of February 2000 (a leap year), 31 of March and 10 of April.
    runRotation(set, ymd(2000, 2, 20), ymd(2000, 4, 10), 365, m);
    set.setFileName(QStringLiteral("roundtrip"));
    set.LoadName(QStringLiteral("roundtrip"));
    ASSERT_TRUE(set.ExportResultsCSV(QStringLiteral("a.csv"), folder()));

    Results back;
    back.setFileName(QStringLiteral("roundtrip"));
    // The file name is set first because summary entry 1 of an imported set takes it, as the
    // fixture tests show.
    ResultsFileOutcome imported = back.ImportResultsCSV(QStringLiteral("a.csv"), folder());
    ASSERT_TRUE(imported) << imported.message;
    EXPECT_EQ(back.rows(), set.rows());
    EXPECT_EQ(back.modes(), m);
    EXPECT_EQ(back.InputSummary(13), set.InputSummary(13));
    for (int e : {1, 2, 4, 5, 7, 9, 11, 12, 14, 15, 16, 17, 18})
        EXPECT_EQ(back.InputSummary(e), set.InputSummary(e)) << e;
    // Entry 3 is empty exactly when drainage is off, and entry 6 exactly when irrigation is off.
    EXPECT_EQ(back.InputSummary(3).isEmpty(), m.drainageOff);
    EXPECT_EQ(back.InputSummary(6).isEmpty(), m.irrigationOff);
    const int mask = modeMask(m.irrigationOff, m.drainageOff, m.salinityOff);
    for (int r = 1; r <= set.rows(); ++r) {
        for (int c = 1; c <= 29; ++c) {
            // Columns that a mode leaves out of the file come back as 0; the date column 1 is
            // always compared, whatever dailyColumnExcluded says.
            if (dailyColumnExcluded(c, mask) && c > 1)
                EXPECT_EQ(back.value(r, c), 0.0f);
            else
                EXPECT_FLOAT_EQ(back.value(r, c), set.value(r, c)) << r << " " << c;
        }
    }
    // The CSV carries no seasonal or year summaries, so the imported set has none and its table
    // runs to the last row.
    EXPECT_FALSE(back.SeasonalAvailable);
    EXPECT_EQ(back.lngYears, 0);
    EXPECT_EQ(back.TableFinish(), back.rows());
    // Exported again, the imported set gives the same file.
    ASSERT_TRUE(back.ExportResultsCSV(QStringLiteral("b.csv"), folder()));
    // The second export matches the first byte for byte, so the import keeps everything the export
    // writes.
    EXPECT_EQ(fileBytes(folder() + "b.csv"), fileBytes(folder() + "a.csv"));
    // The old-style import hands the file to the new-style import.
    Results viaOld;
    viaOld.setFileName(QStringLiteral("roundtrip"));
    imported = viaOld.ImportOldResultsCSV(QStringLiteral("a.csv"), folder());
    ASSERT_TRUE(imported) << imported.message;
    // The old-style import reaches the same daily values as the new-style one.
    EXPECT_EQ(viaOld.DailyResults(), back.DailyResults());
}

// Parameters 0 to 7, one for each mode combination.
INSTANTIATE_TEST_SUITE_P(AllModes, ModeCombination, ::testing::Range(0, 8));

TEST(NewStyleImport, BlankLinesBeforeTheHeadingReadAsNewStyle)
{
    // Both importers must agree on the first field, or they would hand such a file to each
    // other for ever.
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    Results set;
    runRotation(set, ymd(2000, 2, 20), ymd(2000, 3, 10));
    set.setFileName(QStringLiteral("blank"));
    ASSERT_TRUE(set.ExportResultsCSV(QStringLiteral("plain.csv"), folder));
    const QByteArray exported = fileBytes(folder + "plain.csv");
    // Each of these prefixes is put ahead of the exported file: a bare CR LF, spaces before two
    // line ends, and a lone LF.
    for (const char* before : {"\r\n", "  \r\n\r\n", "\n"}) {
        QFile f(folder + "blank.csv");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(before) + exported);
        f.close();
        Results viaNew;
        Results viaOld;
        viaNew.setFileName(QStringLiteral("blank"));
        viaOld.setFileName(QStringLiteral("blank"));
        ResultsFileOutcome imported = viaNew.ImportResultsCSV(QStringLiteral("blank.csv"), folder);
        ASSERT_TRUE(imported) << imported.message;
        imported = viaOld.ImportOldResultsCSV(QStringLiteral("blank.csv"), folder);
        ASSERT_TRUE(imported) << imported.message;
        // (numbers are written with at most 7 significant digits)
        ASSERT_EQ(viaNew.rows(), set.rows());
        // Both importers must produce identical arrays, not just close ones.
        EXPECT_EQ(viaOld.DailyResults(), viaNew.DailyResults());
        for (size_t i = 0; i < set.DailyResults().size(); ++i)
            EXPECT_FLOAT_EQ(viaNew.DailyResults()[i], set.DailyResults()[i]) << i;
        // The text entry 2 also comes through the leading blank lines.
        EXPECT_EQ(viaNew.InputSummary(2), set.InputSummary(2));
    }
}

TEST(OldLayouts, OldStyleCsvFixture)
{
    Results set;
    set.setFileName(QStringLiteral("old"));
    // The fixture holds three days, 30 Jan to 1 Feb 1990.
    ResultsFileOutcome imported = set.ImportOldResultsCSV(QStringLiteral("old_style.csv"), kFixtures);
    ASSERT_TRUE(imported) << imported.message;
    ASSERT_EQ(set.rows(), 3);
    EXPECT_EQ(set.value(1, 1), static_cast<float>(ymd(1990, 1, 30)));
    EXPECT_EQ(set.value(3, 1), static_cast<float>(ymd(1990, 2, 1)));
    EXPECT_EQ(set.value(2, 9), 40.0f);
    EXPECT_FLOAT_EQ(set.value(3, 5), 11.0f);
    EXPECT_EQ(set.value(3, 29), 500.0f);
    // Entry 1 takes the file name set before the import, and the first and last dates become
    // entries 11 and 12 as day/month-name/year text.
    EXPECT_EQ(set.InputSummary(1), "old");
    EXPECT_EQ(set.InputSummary(11), "30/Jan/1990");
    EXPECT_EQ(set.InputSummary(12), "01/Feb/1990");
    // ResultsLength equals the row count, 3.
    EXPECT_EQ(set.ResultsLength(), 3);
    EXPECT_FALSE(set.IrrigationOff());
    EXPECT_EQ(set.InputSummary(14), "False"); // carried, never empty
    EXPECT_TRUE(set.InputSummary(2).isEmpty());
    EXPECT_FALSE(set.SeasonalAvailable);
}

TEST(OldLayouts, BalFixture)
{
    Results set;
    set.setFileName(QStringLiteral("bal"));
    // The .bal fixture holds two days, 27 and 28 Feb 1990.
    ResultsFileOutcome imported = set.ImportOldResultsBAL(QStringLiteral("old_style.bal"), kFixtures);
    ASSERT_TRUE(imported) << imported.message;
    ASSERT_EQ(set.rows(), 2);
    EXPECT_EQ(set.value(1, 1), static_cast<float>(ymd(1990, 2, 27)));
    EXPECT_EQ(set.value(2, 1), static_cast<float>(ymd(1990, 2, 28)));
    EXPECT_EQ(set.value(1, 2), 2.0f);
    EXPECT_FLOAT_EQ(set.value(2, 3), 0.46f);
    EXPECT_FLOAT_EQ(set.value(2, 5), 12.5f);
    EXPECT_FLOAT_EQ(set.value(1, 10), 33.5f);
    EXPECT_FLOAT_EQ(set.value(1, 29), 50.5f);
    EXPECT_EQ(set.InputSummary(11), "27/Feb/1990");
    EXPECT_EQ(set.InputSummary(16), "False");
}

TEST(OldLayouts, EarlierNewStyleCsvFixture)
{
    Results set;
    set.setFileName(QStringLiteral("earlier"));
    // The earlier new-style layout goes through the same ImportResultsCSV as the current export
    // and still yields its text entries, here "Loam" and "Wheat".
    ResultsFileOutcome imported = set.ImportResultsCSV(QStringLiteral("earlier_new_style.csv"), kFixtures);
    ASSERT_TRUE(imported) << imported.message;
    ASSERT_EQ(set.rows(), 2);
    EXPECT_EQ(set.InputSummary(2), "Loam");
    EXPECT_EQ(set.InputSummary(5), "Wheat");
    EXPECT_EQ(set.InputSummary(1), "earlier");
    EXPECT_EQ(set.value(1, 1), static_cast<float>(ymd(1995, 6, 1)));
    EXPECT_EQ(set.value(2, 29), 29.5f);
    EXPECT_EQ(set.InputSummary(15), "False");
}

TEST(OldLayouts, ADamagedFileIsAFailure)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QFile f(folder + "bad.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Every "40" in the fixture becomes "4x0"; the import must fail and give a message.
    f.write(fileBytes(kFixtures + "old_style.csv").replace("40", "4x0"));
    f.close();
    Results set;
    ResultsFileOutcome imported = set.ImportOldResultsCSV(QStringLiteral("bad.csv"), folder);
    EXPECT_FALSE(imported);
    EXPECT_FALSE(imported.message.isEmpty());
    // A file that isn't there fails too.
    imported = set.ImportOldResultsBAL(QStringLiteral("missing.bal"), folder);
    EXPECT_FALSE(imported);
}

// Dates a serial cannot hold: years beyond four digits are no dates, so the length of a run
// from year 0 to year 5880000 (more days than an int counts) is never worked out.
TEST(OldLayouts, DatesBeyondFourDigitYearsAreRefused)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QFile f(folder + "years.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 21 commas plus one more put the start date "1/1/000" in field 22 and the finish
    // "1/1/5880000" in field 23, counting from 0.
    f.write(QByteArray("Scenarios") + QByteArray(21, ',') + ",1/1/000,1/1/5880000");
    f.close();
    Results set;
    const ResultsFileOutcome imported = set.ImportResultsCSV(QStringLiteral("years.csv"), folder);
    EXPECT_FALSE(imported);
    EXPECT_EQ(imported.message, "The start and finish dates are not valid.");
    // The dates are refused before any length is set, so ResultsLength stays 0.
    EXPECT_EQ(set.ResultsLength(), 0);
    EXPECT_EQ(parseDateText(QStringLiteral("1/1/5880000")), std::nullopt);
    EXPECT_EQ(parseDateText(QStringLiteral("31/12/10000")), std::nullopt);
    EXPECT_EQ(parseDateText(QStringLiteral("1/1/000")), std::nullopt);
    // 31/12/9999 is the last date accepted and maps to kMaxSerial; year 10000 and the three-digit
    // year 000 are refused.
    EXPECT_EQ(parseDateText(QStringLiteral("31/12/9999")), fluvo::platform::kMaxSerial);
    // A serial is a whole number a date can have; "nan" and "inf" are none.
    for (const char* text : {"nan", "inf", "-inf", "1e300", "2958466", "40180.5"})
        EXPECT_EQ(parseDateOrSerial(QString::fromLatin1(text)), std::nullopt) << text;
    EXPECT_EQ(parseDateOrSerial(QStringLiteral("2958465")), fluvo::platform::kMaxSerial);
}

// A day whose number ends in zeros is written as the day number, never as "4.018E+04".
TEST(ResultsExport, DayNumbersAreWrittenInFull)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    Results set;
    // Serials are given directly: days 40180 and 40181, two rows.
    runRotation(set, 40180, 40181, 365, {});
    ASSERT_TRUE(set.ExportResultsCSV(QStringLiteral("day.csv"), folder));
    const QStringList lines = fileLines(folder + "day.csv");
    ASSERT_EQ(lines.size(), 7 + 2);
    // Each day's first field is its serial in full; 40180 must not turn into "4.018E+04".
    EXPECT_EQ(splitCsvLine(lines[7]).first(), "40180");
    EXPECT_EQ(splitCsvLine(lines[8]).first(), "40181");
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QLatin1String("E+0")));
}

TEST(NumberTexts, ShortestSingleAndFormats)
{
    // singleText writes a float in its shortest form of up to seven significant digits.
    EXPECT_EQ(singleText(0.1f), "0.1");
    EXPECT_EQ(singleText(25.0f), "25");
    EXPECT_EQ(singleText(-1.25f), "-1.25");
    // At 1E+07 and above, and for small values such as 0.00001, it switches to E notation with a
    // two-digit exponent.
    EXPECT_EQ(singleText(12345678.0f), "1.234568E+07");
    EXPECT_EQ(singleText(1.0f / 3.0f), "0.3333333");
    // Whole numbers below 1E+07 are written in full, whatever their trailing zeros.
    EXPECT_EQ(singleText(40180.0f), "40180");
    EXPECT_EQ(singleText(-2500.0f), "-2500");
    EXPECT_EQ(singleText(1200000.0f), "1200000");
    EXPECT_EQ(singleText(40180.5f), "40180.5");
    EXPECT_EQ(singleText(0.00001f), "1E-05");
    // formatNumber applies a pattern: "#,##0.00" groups thousands and rounds to two places, so
    // 1234.567 becomes "1,234.57".
    EXPECT_EQ(formatNumber(1234.567, QStringLiteral("#,##0.00")), "1,234.57");
    EXPECT_EQ(formatNumber(0.125, QStringLiteral("0.00")), "0.12"); // half to even
    // -0.001 rounds to zero and is written without a sign.
    EXPECT_EQ(formatNumber(-0.001, QStringLiteral("#,##0.0")), "0.0");
    EXPECT_EQ(formatNumber(2.0, QStringLiteral("0")), "2");
    // A value that is not a number (a damaged file) shows as such, with no decimals glued on.
    for (const char* format : {"0", "#,##0.00"}) {
        EXPECT_EQ(formatNumber(std::nan(""), QString::fromLatin1(format)), "nan");
        EXPECT_EQ(formatNumber(HUGE_VAL, QString::fromLatin1(format)), "inf");
        EXPECT_EQ(formatNumber(-HUGE_VAL, QString::fromLatin1(format)), "-inf");
    }
    // Dates are read day first, so "01/02/2010" is 1 Feb 2010, and the two-digit year 90 reads as
    // 1990.
    EXPECT_EQ(parseDateText(QStringLiteral("01-Jan-90")), ymd(1990, 1, 1));
    EXPECT_EQ(parseDateText(QStringLiteral("01/02/2010")), ymd(2010, 2, 1));
    // toBoolean accepts "true" and "0"; empty text gives no value.
    EXPECT_EQ(toBoolean(QStringLiteral("true")), true);
    EXPECT_EQ(toBoolean(QStringLiteral("0")), false);
    EXPECT_EQ(toBoolean(QString()), std::nullopt);
}

TEST(ResultsCsv, ANameWithALineBreakComesBackFromTheExport)
{
    // A description text holding a line break once split the export's description line in two,
    // and the import could not read the file back.
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    Results set;
    runRotation(set, ymd(2000, 1, 1), ymd(2000, 1, 5));
    set.setFileName(QStringLiteral("broken"));
    // Entry 2 is given a CR LF inside its text; the import must bring back that exact text, line
    // break included, and all five rows.
    set.setInputSummary(2, QStringLiteral("Clay\r\nloam"));
    ASSERT_TRUE(set.ExportResultsCSV(QStringLiteral("b.csv"), folder));
    Results back;
    back.setFileName(QStringLiteral("broken"));
    ResultsFileOutcome imported = back.ImportResultsCSV(QStringLiteral("b.csv"), folder);
    ASSERT_TRUE(imported) << imported.message.toStdString();
    EXPECT_EQ(back.InputSummary(2), QStringLiteral("Clay\r\nloam"));
    EXPECT_EQ(back.rows(), 5);
    EXPECT_EQ(back.value(5, 1), set.value(5, 1));
}
