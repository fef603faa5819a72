/*
 * Tests the climate file reader and writer against exact bytes, round trips through files, damaged
 * or cut inputs, devices that cannot report their size, and the review-table and CSV exports. A
 * file is a run of tagged texts: the magic, the first and last dates, the station name, then a
 * date, ET and rainfall text for each day. The helpers in the anonymous namespace build such bytes
 * by hand and feed them to the reader through an in-memory buffer. Each failure case also checks
 * that the Climate passed in keeps its earlier series.
 */
#include "model/io/ClimateFile.h"
#include "platform/core/DateSerial.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace fluvo::model;
using namespace fluvo::model::io;
using fluvo::platform::serialFromYmd;

namespace {

// Builds one tagged value in the layout the tests expect from the writer: a two-byte type tag of
// 8, the text's length as two little-endian bytes, then the text. "05/Jan/2003" has 11 bytes, so
// its prefix is 08 00 0B 00. Only lengths below 65536 fit the two bytes.
QByteArray tagged(const QByteArray& text)
{
    QByteArray b;
    b.append('\x08');
    b.append('\x00');
    b.append(static_cast<char>(text.size() & 0xFF));
    b.append(static_cast<char>(text.size() >> 8));
    return b + text;
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readAllOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QBuffer needs a modifiable array, so the const input is copied first, and the buffer is opened
// read-only before the reader sees it.
ClimateFileOutcome readBytes(const QByteArray& bytes, Climate& into)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readClimateFile(buffer, into);
}

// Starts on 28 February 2004 so the three days cross the leap day; the station name has spaces at
// both ends and non-ASCII bytes, to test trimming and the character conversion.
Climate threeDays()
{
    return Climate::fromValues(serialFromYmd(2004, 2, 28), {5.1f, 6.2f, 7.3f}, {0.0f, 12.5f, 1.0f},
                               " Maricopa \xC3\xA9t\xC3\xA9 ");
}

} // namespace

TEST(ClimateFile, OneDayFileByteForByte)
{
    const Climate climate = Climate::fromValues(serialFromYmd(2003, 1, 5), {2.5f}, {0.0f});
    // The smallest file: 19 bytes of magic (hence 13 hex in its prefix), two equal header dates
    // because the first and last day coincide, an empty name whose tag carries length zero, then
    // one date, ET and rainfall, with rainfall 0 written as "0.0".
    const QByteArray expected = QByteArray::fromHex("08001300") + "VorlindeClimateFile" +
                                tagged("05/Jan/2003") + tagged("05/Jan/2003") +
                                QByteArray::fromHex("08000000") + // empty station name
                                tagged("05/Jan/2003") + tagged("2.5") + tagged("0.0");
    EXPECT_EQ(climateFileBytes(climate).toHex(' '), expected.toHex(' '));

    Climate back;
    // The hand-built bytes must also read back, which checks the reader against the layout on its
    // own, apart from the writer.
    ASSERT_TRUE(readBytes(expected, back).ok);
    EXPECT_EQ(back.dayCount(), 1);
    EXPECT_EQ(back.StationName(), "");
    EXPECT_EQ(back.ET(1), "2.5");
}

TEST(ClimateFile, WriteReadWriteIsByteIdentical)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.cld");
    const QString second = dir.filePath("second.cld");
    const Climate climate = threeDays();
    ASSERT_TRUE(writeClimateFile(first, climate).ok);

    Climate back;
    bool loaded = false;
    // SetFile reads from disk and also records the path as the climate's file name.
    ASSERT_TRUE(SetFile(back, first, loaded).ok);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(back.FileName(), first.toStdString());
    EXPECT_EQ(back.StationName(), "Maricopa \xC3\xA9t\xC3\xA9"); // trimmed, é kept
    EXPECT_EQ(back.Start(), serialFromYmd(2004, 2, 28));
    // 2004 is a leap year, so three days from 28 February end on 1 March, with 29 February as the
    // second row.
    EXPECT_EQ(back.Finish(), serialFromYmd(2004, 3, 1));
    EXPECT_EQ(back.DayTable()[1].date, "29/Feb/2004");
    EXPECT_EQ(back.Rainfall(2), "12.5");
    EXPECT_EQ(back.DayTable(), climate.DayTable());

    // Writing what was read must give the first file byte for byte, so the round trip may not
    // change any value's text.
    ASSERT_TRUE(writeClimateFile(second, back).ok);
    const QByteArray bytes = readAllOf(first);
    EXPECT_EQ(bytes, readAllOf(second));
    EXPECT_TRUE(bytes.contains("Maricopa \xE9t\xE9")); // Windows-1252 in the file

    // A shorter rewrite leaves no bytes of the longer file behind.
    ASSERT_TRUE(writeClimateFile(first, Climate::fromValues(serialFromYmd(2003, 1, 5), {2.5f}, {0.0f})).ok);
    EXPECT_EQ(readAllOf(first),
              climateFileBytes(Climate::fromValues(serialFromYmd(2003, 1, 5), {2.5f}, {0.0f})));
}

TEST(ClimateFile, BadFilesAreRefusedAndChangeNothing)
{
    const QByteArray good = climateFileBytes(threeDays());
    const QByteArray header = tagged("VorlindeClimateFile");
    QByteArray wrongTag = good;
    // The last value is the tagged "1.0" of 7 bytes (4 of prefix, 3 of text), so size minus 7 is
    // the first byte of its type tag, and 5 takes the place of the 8.
    wrongTag[static_cast<qsizetype>(good.size() - 7)] = '\x05'; // the last value's tag

    // Every case must fail with message 719 and its fixed text. The magic's tagged form takes 23
    // bytes and the first date's prefix 4 more, so cutting at 30 stops inside the first date's
    // text.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"magic in another case", tagged("vorlindeclimatefile") + good.mid(header.size())},
        {"other magic", tagged("SomethingElse") + good.mid(header.size())},
        {"cut inside the header", good.left(30)},
        {"cut inside the table", good.left(good.size() / 2)},
        {"last byte missing", good.left(good.size() - 1)},
        {"last value missing", good.left(good.size() - 7)},
        {"reversed dates", header + tagged("02/Jan/2003") + tagged("01/Jan/2003") + tagged("") +
                               tagged("01/Jan/2003") + tagged("1.0") + tagged("1.0")},
        {"date that does not convert", header + tagged("31/Feb/2003") + tagged("01/Mar/2003") + tagged("")},
        // Millions of days claimed by a file of a few bytes: refused before any table is made.
        {"oversized", header + tagged("01/Jan/0100") + tagged("31/Dec/9999") + tagged("") + tagged("1.0")},
        {"value of another type", wrongTag},
    };
    for (const auto& [what, bytes] : cases) {
        Climate climate = threeDays();
        const ClimateFileOutcome outcome = readBytes(bytes, climate);
        EXPECT_FALSE(outcome.ok) << what;
        EXPECT_EQ(outcome.messageNumber, 719) << what;
        EXPECT_EQ(outcome.message.toStdString(),
                  "This is not a Fluvo compatible climate file. Please select a "
                  "different file or use the Import Utility");
        // A refused file must leave the whole earlier series in place, not part of a read, so both
        // the day count and the station name are compared.
        EXPECT_EQ(climate.dayCount(), 3) << what; // the series in memory stays
        EXPECT_EQ(climate.StationName(), threeDays().StationName());
    }
}

//! A device that cannot tell its size, as a pipe.
class PipeDevice : public QIODevice
{
public:
    // Opens itself read-only at construction, so the reader can use it at once.
    explicit PipeDevice(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }
    // Reporting itself sequential tells the reader the device has no fixed size, as a pipe, so a
    // claimed day count cannot be checked against the bytes left in advance.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        // Copies at most what remains; once the offset reaches the end, n is 0 and every further
        // read gets no bytes.
        const qint64 n = std::min(max, static_cast<qint64>(m_data.size()) - m_offset);
        std::memcpy(out, m_data.constData() + m_offset, static_cast<size_t>(n));
        m_offset += n;
        return n;
    }
    // Writes are refused with -1, as the device is only for reading.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_offset = 0;
};

TEST(ClimateFile, SequentialDevices)
{
    PipeDevice whole(climateFileBytes(threeDays()));
    Climate climate;
    // A whole file on a sequential device must read the same as from a buffer.
    ASSERT_TRUE(readClimateFile(whole, climate).ok);
    EXPECT_EQ(climate.DayTable(), threeDays().DayTable());

    // Millions of days claimed on a device that cannot tell its size: refused when it ends.
    PipeDevice pipe(tagged("VorlindeClimateFile") + tagged("01/Jan/0100") + tagged("31/Dec/9999") +
                    tagged("") + tagged("01/Jan/0100"));
    EXPECT_EQ(readClimateFile(pipe, climate).messageNumber, 719);
    // The three days from the first read stay, so the refusal changed nothing.
    EXPECT_EQ(climate.dayCount(), 3);
}

TEST(ClimateFile, BytesAfterTheTableAreIgnored)
{
    Climate climate;
    // The reader stops after the day count the header dates give, here three, so a further tagged
    // text and raw bytes after it do not cause a refusal.
    ASSERT_TRUE(readBytes(climateFileBytes(threeDays()) + tagged("extra") + "junk", climate).ok);
    EXPECT_EQ(climate.DayTable(), threeDays().DayTable());
}

TEST(ClimateFile, InputFileAndSetFileFailures)
{
    QTemporaryDir dir;
    Climate climate;
    bool validated = true;
    // With 2 as the last argument a missing file gives 2439 with no message to show; with 0 the
    // same failure asks for it to be shown. validated starts true so the test sees it cleared.
    InputFileOutcome silent = InputFile(climate, dir.filePath("missing.cld"), validated, 2);
    EXPECT_FALSE(validated);
    EXPECT_EQ(silent.messageNumber, 2439);
    EXPECT_FALSE(silent.showMessage);
    InputFileOutcome loud = InputFile(climate, dir.filePath("missing.cld"), validated, 0);
    EXPECT_TRUE(loud.showMessage);

    const QString notClimate = dir.filePath("not.cld");
    {
        QFile f(notClimate);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The magic differs from the right one only in the case of its last letter, so the
        // comparison must be case-sensitive; SetFile reports this as 719, InputFile as 2439.
        f.write(tagged("VorlindeClimateFilE"));
    }
    bool loaded = true;
    EXPECT_EQ(SetFile(climate, notClimate, loaded).messageNumber, 719);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(InputFile(climate, notClimate, validated, 1).messageNumber, 2439);

    const QString good = dir.filePath("good.cld");
    ASSERT_TRUE(writeClimateFile(good, threeDays()).ok);
    // A good file sets validated again and loads all three days.
    EXPECT_TRUE(InputFile(climate, good, validated, 2).ok);
    EXPECT_TRUE(validated);
    EXPECT_EQ(climate.dayCount(), 3);
}

TEST(ClimateFile, ExportFileFromTheReviewTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("export.cld");
    std::vector<ClimateReviewRow> rows;
    const int start = serialFromYmd(2003, 1, 1);
    // 200 days from 1 January 2003, with ET texts "1.04" to "7.04" in turn and one rainfall text,
    // on row 5, that is not a number.
    for (int i = 0; i < 200; ++i)
        rows.push_back({fluvo::platform::formatDdMmYyyy(start + i), std::to_string(1 + i % 7) + ".04",
                        i == 5 ? "missing" : "0"});

    Climate climate;
    std::vector<int> percents;
    int starts = 0, stops = 0;
    // Only starts with a true second argument are counted, so the single expected start must ask
    // for a number.
    climate.events.StartProgressBar2 = [&](const std::string&, bool number) { starts += number ? 1 : 0; };
    climate.events.PercentDone2 = [&](int p) { percents.push_back(p); };
    climate.events.StopProgressBar2 = [&] { ++stops; };
    ASSERT_TRUE(ExportFile(climate, path, "  Test station ", rows).ok);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    ASSERT_FALSE(percents.empty());
    // Reports must begin at 6 percent or more and each rise by more than 10 over the last, which
    // allows at most nine of them.
    EXPECT_GE(percents.front(), 6);
    for (size_t i = 1; i < percents.size(); ++i)
        EXPECT_GT(percents[i], percents[i - 1] + 10);

    EXPECT_EQ(climate.StationName(), "Test station");
    EXPECT_EQ(climate.DayTable()[0].date, "01/Jan/2003");
    // The review text "1.04" is written with one decimal as "1.0".
    EXPECT_EQ(climate.ET(1), "1.0");
    EXPECT_EQ(climate.Rainfall(1), "0.0");
    EXPECT_EQ(climate.Rainfall(6), "missing"); // not a number: kept for the review to show
    Climate back;
    ASSERT_TRUE(readClimateFile(path, back).ok);
    EXPECT_EQ(back.DayTable(), climate.DayTable());
    EXPECT_EQ(back.StationName(), "Test station");

    // A table that is not one row per day changes nothing: a gap, or two rows swapped.
    std::vector<ClimateReviewRow> swapped = rows;
    // Rows 3 and 4 out of order keep the count of 200 but are refused with 721.
    std::swap(swapped[3], swapped[4]);
    Climate untouchedBySwap = threeDays();
    EXPECT_EQ(ExportFile(untouchedBySwap, dir.filePath("swap.cld"), "", swapped).messageNumber, 721);
    EXPECT_EQ(untouchedBySwap.dayCount(), 3);
    rows.pop_back();
    // The last row becomes 31 December 2003, so the dates jump instead of stepping one day; no
    // file may be created for the refused table.
    rows.push_back({"31/Dec/2003", "1.0", "1.0"});
    Climate untouched = threeDays();
    EXPECT_EQ(ExportFile(untouched, dir.filePath("gap.cld"), "", rows).messageNumber, 721);
    EXPECT_EQ(untouched.dayCount(), 3);
    EXPECT_FALSE(QFile::exists(dir.filePath("gap.cld")));

    // A file that cannot be written is reported, and nothing is left behind.
    rows.pop_back();
    // The last row is back on day 199, so the table is valid and only the path can fail:
    // export.cld is a file, so nothing can be created beneath it.
    rows.push_back({fluvo::platform::formatDdMmYyyy(start + 199), "1", "1"});
    const QString blocked = dir.filePath("export.cld/inside.cld");
    EXPECT_EQ(ExportFile(climate, blocked, "", rows).messageNumber, 721);
    EXPECT_FALSE(QFile::exists(blocked));
}

TEST(ClimateFile, CsvExport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("climate.csv");
    Climate climate = threeDays();
    std::vector<int> percents;
    std::string text;
    // The caption is kept to be checked; the second argument is ignored here.
    climate.events.StartProgressBar = [&](const std::string& t, bool) { text = t; };
    climate.events.PercentDone = [&](int p) { percents.push_back(p); };
    ASSERT_TRUE(Export_CSV(climate, path).ok);
    EXPECT_EQ(text, "Export Results to .csv File");
    // Each field is quoted and each line ends with CR LF, under a header row, with the dates and
    // one-decimal texts of the day table.
    EXPECT_EQ(readAllOf(path), QByteArray("\"Date\",\"ETo\",\"Rainfall\"\r\n"
                                          "\"28/Feb/2004\",\"5.1\",\"0.0\"\r\n"
                                          "\"29/Feb/2004\",\"6.2\",\"12.5\"\r\n"
                                          "\"01/Mar/2004\",\"7.3\",\"1.0\"\r\n"));
    // One report per day as a whole percent of three days, truncated: 33, 66 and 100.
    EXPECT_EQ(percents, (std::vector<int>{33, 66, 100}));
    // A path in a folder that does not exist is reported as a failure.
    EXPECT_FALSE(Export_CSV(climate, dir.filePath("no/such/folder.csv")).ok);
}

// The review table holds the values as the imported file wrote them; the climate file gets them
// with one decimal, rounded from the decimal text itself (halves to even), not from a binary
// approximation that lies a little above or below the half.
TEST(ClimateFile, ExportFileRoundsTheDecimalTexts)
{
    // Halves go to the even digit ("1.45" to 1.4, "1.15" to 1.2), anything past the half goes up
    // ("0.251", "1.4500001"), a carry adds a digit ("9.96" to 10.0), spaces and a plus sign are
    // accepted, and a negative value that rounds to zero loses its sign.
    const std::pair<const char*, const char*> cases[] = {
        {"1.45", "1.4"},  {"2.65", "2.6"},   {"0.05", "0.0"},  {"1.15", "1.2"},      {"12.35", "12.4"},
        {"0.25", "0.2"},  {"0.251", "0.3"},  {"3.04", "3.0"},  {"9.96", "10.0"},     {"7", "7.0"},
        {" 2.5 ", "2.5"}, {"-1.25", "-1.2"}, {"-0.04", "0.0"}, {"1.4500001", "1.5"}, {"+.35", "0.4"},
    };
    QTemporaryDir dir;
    const int start = serialFromYmd(2003, 1, 1);
    std::vector<ClimateReviewRow> rows;
    for (size_t i = 0; i < std::size(cases); ++i)
        rows.push_back({fluvo::platform::formatDdMmmYyyy(start + static_cast<int>(i)), cases[i].first, "0"});
    Climate climate;
    ASSERT_TRUE(ExportFile(climate, dir.filePath("rounded.cld"), "", rows).ok);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(climate.ET(static_cast<int>(i) + 1), cases[i].second) << cases[i].first;
}

// The writer never reports success for a file that no reader would take back as the series.
TEST(ClimateFile, WriterRefusesASeriesItsHeaderDoesNotDescribe)
{
    QTemporaryDir dir;
    const int start = serialFromYmd(2003, 1, 5);
    const std::vector<ClimateDay> oneDay = {{"05/Jan/2003", "2.5", "0.0"}};
    Climate noMagic;
    // Both series have one row for 5 January 2003; the first has an empty magic in its header, the
    // second a header whose last date is a day past the series.
    noMagic.SetSeries({}, start, start, {"", "05/Jan/2003", "05/Jan/2003", ""}, oneDay);
    Climate wrongLastDate;
    wrongLastDate.SetSeries({}, start, start, {Climate::kMagic, "05/Jan/2003", "06/Jan/2003", ""}, oneDay);

    // A header without the magic still gets it: value 1 is always the magic.
    const QString written = dir.filePath("nomagic.cld");
    ASSERT_TRUE(writeClimateFile(written, noMagic).ok);
    Climate back;
    ASSERT_TRUE(readClimateFile(written, back).ok);
    EXPECT_EQ(back.DayTable(), oneDay);

    // An empty climate and a header naming two days over a one-day table must both give 721 and
    // leave no file at the path.
    const std::pair<const char*, Climate> refused[] = {{"no series", Climate{}},
                                                       {"header dates of another span", wrongLastDate}};
    for (const auto& [what, climate] : refused) {
        const QString path = dir.filePath(QString::fromLatin1(what) + ".cld");
        EXPECT_EQ(writeClimateFile(path, climate).messageNumber, 721) << what;
        EXPECT_FALSE(QFile::exists(path)) << what;
    }
}
