// The controlled-drainage input (".cdi") and results (".crr") files: their layouts byte for
// byte, and damaged or cut short files refused with nothing changed.

#include "cd/QStringPrinter.h"

#include "cd/CD_Data.h"
#include "cd/CD_Results.h"
#include "cd/CdFiles.h"
#include "platform/core/DateSerial.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace fluvo::cd;

namespace {

int ymd(int y, int m, int d)
{
    return fluvo::platform::serialFromYmd(y, m, d);
}

// Writes the four bytes of v least significant first, so int32(1) gives 01 00 00 00. The two dates
// at the head of both file kinds are laid out this way.
QByteArray int32(std::int32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return b;
}

//! A text value as the file holds it: type 8, the length, the bytes.
QByteArray textValue(const QByteArray& text)
{
    // A two-byte type tag of 8 is followed by the length as two bytes, low byte first, so a text
    // of "0.5" becomes 08 00 03 00 and then its three characters.
    QByteArray b("\x08\x00", 2);
    b.append(static_cast<char>(text.size() & 0xFF));
    b.append(static_cast<char>(text.size() >> 8));
    return b + text;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A failed open marks the test failed but still returns what readAll gives, which is empty for
    // an unopened file.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Opening for writing truncates any existing file, so each case fully replaces what the
    // previous one left.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

//! Inputs for 1 to 3 March 2003.
CdInputs march()
{
    // These are the same March inputs as the scenario tests use, except that the third day's
    // salinity is empty here.
    return {ymd(2003, 3, 1), ymd(2003, 3, 3), {{"OPEN", "-2", "1.5"}, {"0.5", "", ""}, {"CLOSED", "10", ""}}};
}

//! The bytes of march(): the dates, then weirs, seepages and salinities of the three days.
QByteArray marchBytes()
{
    // The layout is column by column: after the two dates come all three weirs, then all three
    // seepages, then all three salinities. Empty texts still take their four header bytes.
    return int32(ymd(2003, 3, 1)) + int32(ymd(2003, 3, 3)) + textValue("OPEN") + textValue("0.5") +
           textValue("CLOSED") + textValue("-2") + textValue("") + textValue("10") + textValue("1.5") +
           textValue("") + textValue("");
}

} // namespace

TEST(CdInputsFile, LaysOutDatesThenEachColumnDayByDay)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeCdInputs(buffer, march()));
    EXPECT_EQ(buffer.data(), marchBytes());
    // Offset 16 is the second weir: 8 date bytes, plus 4 header bytes and 4 letters for "OPEN".
    EXPECT_EQ(buffer.data().mid(8 + 4 + 4, 4), QByteArray("\x08\x00\x03\x00", 4)) << "0.5 after OPEN";
    EXPECT_EQ(textValue(""), QByteArray("\x08\x00\x00\x00", 4));

    // Read back: the same texts, "OPEN" as four letters.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    CdInputs read;
    ASSERT_TRUE(readCdInputs(buffer, read));
    EXPECT_EQ(read.Start, ymd(2003, 3, 1));
    EXPECT_EQ(read.Finish, ymd(2003, 3, 3));
    // The rows compare equal only if every text, empty ones included, comes back unchanged.
    EXPECT_EQ(read.rows, march().rows);
}

TEST(CdInputsFile, AWriteReplacesALongerFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.cdi"));
    // The file first holds 5000 bytes, far more than the inputs need. The write must leave exactly
    // the new bytes with no leftover tail, and the read after it must accept the file.
    writeBytes(path, QByteArray(5000, 'x'));
    ASSERT_TRUE(writeCdInputs(path, march()));
    EXPECT_EQ(fileBytes(path), marchBytes());
    CdInputs read;
    EXPECT_TRUE(readCdInputs(path, read));
}

TEST(CdInputsFile, DamagedAndCutShortFilesAreRefusedAndChangeNothing)
{
    const QByteArray good = marchBytes();
    QByteArray wrongType = good;
    // Byte 8 is the low byte of the first value's type tag.
    wrongType[8] = 3; // a 32-bit integer where the first weir should be
    QByteArray longText = good;
    // Byte 10 is the low byte of the first weir's length. That weir then claims more characters
    // than the file holds.
    longText[10] = static_cast<char>(0x7F); // the first weir claims 127 characters
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // The cases cover cut lengths, trailing bytes, bad date pairs, a wrong type tag, an oversized
    // length, and texts that fail the input rules: a weir over 100, a seepage that is not a
    // number, and a negative salinity.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"half a date", QByteArray(3, '\0')},
        {"the dates only", good.left(8)},
        {"finish before start", int32(ymd(2003, 3, 3)) + int32(ymd(2003, 3, 1)) + good.mid(8)},
        {"a range of centuries", int32(ymd(1800, 1, 1)) + int32(ymd(2100, 1, 1)) + good.mid(8)},
        {"cut in the last value", good.left(good.size() - 1)},
        {"cut before the last value", good.left(good.size() - 4)},
        {"a byte too many", good + QByteArray(1, '\0')},
        {"a value that is not a text", wrongType},
        {"a text longer than the file", longText},
        {"a weir above 100 m",
         int32(ymd(2003, 3, 1)) + int32(ymd(2003, 3, 1)) + textValue("150") + textValue("") + textValue("")},
        {"a seepage that is no number",
         int32(ymd(2003, 3, 1)) + int32(ymd(2003, 3, 1)) + textValue("") + textValue("abc") + textValue("")},
        {"a negative salinity",
         int32(ymd(2003, 3, 1)) + int32(ymd(2003, 3, 1)) + textValue("") + textValue("") + textValue("-1")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        // The destination starts as march(), so the test can see that a refused read writes
        // nothing into it, neither rows nor Start.
        CdInputs into = march();
        const CdFileOutcome outcome = readCdInputs(buffer, into);
        EXPECT_FALSE(outcome) << c.what;
        EXPECT_FALSE(outcome.message.isEmpty()) << c.what;
        EXPECT_EQ(into.rows, march().rows) << c.what;
        EXPECT_EQ(into.Start, march().Start) << c.what;

        // Through the scenario's inputs: the ones in force stay, with their dates.
        const QString path = dir.filePath(QStringLiteral("bad.cdi"));
        writeBytes(path, c.bytes);
        CD_Data data;
        // Load_CD_Inputs reads the file named by setFileName. When it refuses, the 2010 inputs and
        // dates already in force remain readable.
        ASSERT_TRUE(data.PopulateInputs(ymd(2010, 1, 1), ymd(2010, 1, 2), {{"0.4", "", ""}, {"", "1", ""}}));
        data.setInputsAvailable(true);
        data.setFileName(path);
        EXPECT_FALSE(data.Load_CD_Inputs()) << c.what;
        EXPECT_EQ(data.Start(), ymd(2010, 1, 1)) << c.what;
        EXPECT_EQ(data.GetWeirSetting(ymd(2010, 1, 1)), QStringLiteral("0.4")) << c.what;
    }
}

TEST(CdInputsFile, AMissingFileIsRefusedAndNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.cdi"));
    CD_Data data;
    data.setFileName(path);
    // A missing file is refused without being created, and the inputs never become available.
    const CdFileOutcome outcome = data.Load_CD_Inputs();
    EXPECT_FALSE(outcome);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("does not exist")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(data.InputsAvailable());
}

TEST(CdInputsFile, NoFileIsWrittenWhenNoInputsWereDefined)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.cdi"));
    CD_Data data;
    // With nothing populated, writeInputsFile refuses, creates no file and does not take the path
    // as its file name.
    EXPECT_FALSE(data.writeInputsFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(data.FileName().isEmpty());
    // Once defined, they are written and the file becomes the inputs' file.
    ASSERT_TRUE(data.PopulateInputs(march().Start, march().Finish, march().rows));
    ASSERT_TRUE(data.writeInputsFile(path));
    // A successful write makes the path the inputs' file name.
    EXPECT_EQ(data.FileName(), path);
    EXPECT_EQ(fileBytes(path), marchBytes());
}

// ---- results file ---------------------------------------------------------------------------

namespace {

//! A results table of `days` days set up from the inputs, the engine's columns still blank.
CD_Results labelledTable(int start, int days, const CD_Data& inputs)
{
    CD_Results t;
    t.setResults_Start(start);
    t.setResults_Finish(start + days - 1);
    // SetUpArray's result is not checked here. With no crops given, only the input columns are
    // filled.
    t.SetUpArray(inputs, nullptr);
    return t;
}

} // namespace

TEST(CdResultsFile, LaysOutDatesThenEachColumnOf41ByteCellsDayByDay)
{
    QTemporaryDir dir;
    CD_Data inputs;
    ASSERT_TRUE(
        inputs.PopulateInputs(ymd(2003, 3, 1), ymd(2003, 3, 2), {{"OPEN", "-2", "1.5"}, {"0.5", "", ""}}));
    inputs.setInputsAvailable(true);
    CD_Results t = labelledTable(ymd(2003, 3, 1), 2, inputs);
    fluvo::model::CdDayResults day;
    day.CD_day = ymd(2003, 3, 2);
    // The water-table value is negative.
    day.CD_wt = -0.05f; // ponded
    t.AddDayResults(day);

    const QString drr = dir.filePath(QStringLiteral("run1.drr"));
    // Given a .drr path, the save writes the .crr file beside it and makes that its FileName.
    ASSERT_TRUE(t.Save_CD_Results(drr));
    EXPECT_EQ(t.FileName(), dir.filePath(QStringLiteral("run1.crr")));
    const QByteArray bytes = fileBytes(t.FileName());
    // 8 date bytes, then 902 bytes a day, since 22 columns of 41-byte cells give 902. Two days
    // therefore give 1812 bytes.
    ASSERT_EQ(bytes.size(), 8 + 902 * 2);
    EXPECT_EQ(bytes.left(4), int32(ymd(2003, 3, 1)));
    EXPECT_EQ(bytes.mid(4, 4), int32(ymd(2003, 3, 2)));
    // The cells are ordered column by column, so the offset is 8 + ((column - 1) * 2 + day - 1) *
    // 41 for this two-day table. Cell (2, 12) starts at 8 + 23 * 41 = 951.
    const auto cell = [&bytes](int day, int column) {
        return bytes.mid(8 + ((column - 1) * 2 + day - 1) * 41, 41);
    };
    EXPECT_EQ(cell(1, 1), QByteArray("OPEN").leftJustified(41, ' '));
    EXPECT_EQ(cell(2, 1), QByteArray("0.5").leftJustified(41, ' '));
    EXPECT_EQ(cell(1, 2), QByteArray("-2").leftJustified(41, ' '));
    EXPECT_EQ(cell(2, 2), QByteArray(41, ' '));
    EXPECT_EQ(cell(1, 3), QByteArray("1.5").leftJustified(41, ' '));
    // Day 2 was added without a crop set, and its crop column holds "--", as a fallow day does.
    EXPECT_EQ(cell(2, 4), QByteArray("--").leftJustified(41, ' '));
    EXPECT_EQ(cell(2, 12), QByteArray("-0.05").leftJustified(41, ' '));
    // Day 1 was never passed to AddDayResults, so its engine columns stay as 41 spaces.
    EXPECT_EQ(cell(1, 12), QByteArray(41, ' ')) << "a day the engine did not reach";

    // A one-day table is 910 bytes; loading gives back every cell.
    CD_Results one = labelledTable(ymd(2003, 3, 1), 1, inputs);
    ASSERT_TRUE(one.Save_CD_Results(dir.filePath(QStringLiteral("one.drr"))));
    // 910 is 8 date bytes plus one day of 902.
    EXPECT_EQ(fileBytes(one.FileName()).size(), 910);
    CD_Results back;
    back.setFileName(t.FileName());
    ASSERT_TRUE(back.Load_CD_Results());
    EXPECT_TRUE(back.ResultsAvailable());
    // The loaded table takes its day count from the file's two dates.
    EXPECT_EQ(back.days(), 2);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= kResultColumns; ++c)
            EXPECT_EQ(back.cell(r, c), t.cell(r, c)) << r << " " << c;
}

TEST(CdResultsFile, DamagedAndCutShortFilesAreRefusedAndChangeNothing)
{
    QTemporaryDir dir;
    CD_Data inputs;
    // Empty inputs leave even the input columns blank, which is enough to make a valid file.
    CD_Results t = labelledTable(ymd(2003, 3, 1), 3, inputs);
    const QString path = dir.filePath(QStringLiteral("good.drr"));
    ASSERT_TRUE(t.Save_CD_Results(path));
    const QByteArray good = fileBytes(t.FileName());
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", {}},
        {"the dates only", good.left(8)},
        {"one byte short", good.left(good.size() - 1)},
        {"a day short", good.left(good.size() - 902)},
        {"a byte too many", good + " "},
        {"finish before start", int32(ymd(2003, 3, 3)) + int32(ymd(2003, 3, 1)) + good.mid(8)},
        {"a range of centuries", int32(ymd(1700, 3, 3)) + int32(ymd(2003, 3, 1)) + good.mid(8)},
    };
    // Each case loads into a one-day 2010 table. A refusal must leave its start, its single day
    // and its unavailable state as they were.
    for (const auto& [what, bytes] : cases) {
        const QString bad = dir.filePath(QStringLiteral("bad.crr"));
        writeBytes(bad, bytes);
        CD_Results loaded = labelledTable(ymd(2010, 1, 1), 1, inputs);
        loaded.setFileName(bad);
        const CdFileOutcome outcome = loaded.Load_CD_Results();
        EXPECT_FALSE(outcome) << what;
        EXPECT_FALSE(outcome.message.isEmpty()) << what;
        EXPECT_FALSE(loaded.ResultsAvailable()) << what;
        EXPECT_EQ(loaded.Results_Start(), ymd(2010, 1, 1)) << what;
        EXPECT_EQ(loaded.days(), 1) << what;
    }
    // A missing file: refused, not created.
    CD_Results missing;
    missing.setFileName(dir.filePath(QStringLiteral("none.crr")));
    EXPECT_FALSE(missing.Load_CD_Results());
    EXPECT_FALSE(QFile::exists(missing.FileName()));
}

TEST(CdResultsFile, ItsNameReplacesTheResultsFilesSuffix)
{
    // The last suffix of the file name is replaced whatever it is and whatever its case. A dot in
    // a folder name does not count, so a name with no suffix gets ".crr" appended.
    const std::vector<std::pair<QString, QString>> cases = {
        {"/data/run1.drr", "/data/run1.crr"},
        {"/data/run1.DRR", "/data/run1.crr"},
        {"/data/wet.year/run", "/data/wet.year/run.crr"},
        {"/data/run.results", "/data/run.crr"},
        {"/data/a.b.drr", "/data/a.b.crr"},
    };
    for (const auto& [drr, crr] : cases)
        EXPECT_EQ(CD_Results::crrPathFor(drr), crr) << drr.toStdString();
}

TEST(CdResultsFile, ASaveThatCannotWriteSaysSoAndLeavesNoFile)
{
    QTemporaryDir dir;
    CD_Data inputs;
    CD_Results t = labelledTable(ymd(2003, 3, 1), 2, inputs);
    // The folder does not exist, so the .crr file cannot be opened, and the save reports why.
    const QString drr = dir.filePath(QStringLiteral("missing-folder/run.drr"));
    const CdFileOutcome outcome = t.Save_CD_Results(drr);
    EXPECT_FALSE(outcome);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing-folder/run.crr"))));
}
