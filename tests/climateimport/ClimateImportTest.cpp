// Reading delimited climate files into the review table: dates, gaps, limits, the tab-delimited
// conversion, the ways an import is abandoned, and the review operations on the table.

#include "climateimport/ClimateImport.h"

#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fluvo;
using climateimport::CellMark;
using platform::Answer;

namespace {

// Folder of sample climate files, set by the build through FLUVO_CLIMATEIMPORT_DATA;
// debilt_1988_comma.csv and maricopa_2003_tab.txt are read from it, and missing.csv must not exist
// there for the last test.
const QString kData = QStringLiteral(FLUVO_CLIMATEIMPORT_DATA);

// The layout of debilt_1988_comma.csv.
scenariodb::ClimateImportSettings commaSettings()
{
    // Column numbers count from 1. Deliminator 1 is the comma layout and 2 the tab layout, as
    // tabSettings shows. StartRow 2 skips the file's single heading line.
    scenariodb::ClimateImportSettings s;
    s.DateOneColumn = true;
    s.DateColumn1 = 1;
    s.RainfallColumn = 2;
    s.ETColumn = 3;
    s.NumberOfColumns = 4;
    s.StartRow = 2;
    s.Deliminator = 1;
    // With these limits the negative rainfall and the empty ETo in the De Bilt file fall outside
    // and get flagged; the other days pass.
    s.ETMin = 0.0;
    s.ETMax = 15.0;
    s.RainfallMax = 250.0;
    return s;
}

// The layout of maricopa_2003_tab.txt: day, month, year, Srad, ETref, Rain.
scenariodb::ClimateImportSettings tabSettings()
{
    // Built on the comma settings so the limits and StartRow stay the same; only the date layout,
    // the value columns and the delimiter change.
    scenariodb::ClimateImportSettings s = commaSettings();
    s.DateOneColumn = false;
    s.DateColumn1 = 1;
    s.DateColumn2 = 2;
    s.DateColumn3 = 3;
    s.ETColumn = 5;
    s.RainfallColumn = 6;
    s.NumberOfColumns = 6;
    s.Deliminator = 2;
    return s;
}

// The cases reuse one file name. QFile's WriteOnly truncates, so each write leaves only the new
// bytes. A failed open only records a test failure, and the path is returned anyway.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Lists the import's temporary files in the system temporary folder; comparing the list before and
// after an import shows that none was left behind.
QStringList tempFilesLeft()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("Fluvo_Temp_file*")}, QDir::Files);
}

} // namespace

TEST(ClimateImport, CommaFileWithGapAndFlaggedValues)
{
    platform::ScopedScriptedDialogs dialogs;
    // The scripted answers are used in the order the questions come: first the gap question, then
    // the limits question.
    dialogs.queueAnswer(Answer::Yes); // 780: fill the two missing days
    dialogs.queueAnswer(Answer::Yes); // 778: go on after the first value outside the limits
    model::Climate climate;
    int started = 0;
    int stopped = 0;
    // The import must open the progress display exactly once, with this text and a true flag, and
    // close it exactly once.
    climate.events.StartProgressBar = [&](const std::string& text, bool n) {
        ++started;
        EXPECT_EQ(text, "Loading....<Esc> to Abort");
        EXPECT_TRUE(n);
    };
    climate.events.StopProgressBar = [&] { ++stopped; };

    const auto table = climateimport::ImportFile(climate, kData + "/debilt_1988_comma.csv", commaSettings());
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("There is a significant section of missing data"));
    EXPECT_TRUE(dialogs.texts()[1].startsWith("A value outside the range specified"));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);

    // Rows count from 1. The file lacks 5 and 6 January; both days are filled in with "0" in each
    // column, so the added count is 2 days × 2 columns = 4.
    ASSERT_EQ(table->rowCount(), 20);
    EXPECT_EQ(table->row(1).date, "01/Jan/1988");
    EXPECT_EQ(table->row(1).rainfall, "8.1");
    EXPECT_EQ(table->row(1).et, "0.1");
    for (int r : {5, 6}) {
        // arg(r, 2, 10, '0') pads the day to two digits: r = 5 gives "05/Jan/1988".
        EXPECT_EQ(table->row(r).date, QString("%1/Jan/1988").arg(r, 2, 10, QChar('0')));
        EXPECT_EQ(table->row(r).et, "0");
        EXPECT_EQ(table->row(r).etMark, CellMark::Added);
        EXPECT_EQ(table->row(r).rainfallMark, CellMark::Added);
    }
    EXPECT_EQ(table->row(7).date, "07/Jan/1988");
    EXPECT_EQ(table->row(20).date, "20/Jan/1988");
    EXPECT_EQ(table->AddedValueCount, 4);
    EXPECT_EQ(climate.AddedValueCount, 4);
    // A negative rainfall and an empty ETo are flagged, each keeping its text.
    EXPECT_EQ(table->LimitErrorCount, 2);
    EXPECT_EQ(climate.LimitErrorCount, 2);
    EXPECT_EQ(table->row(10).rainfall, "-0.1");
    EXPECT_EQ(table->row(10).rainfallMark, CellMark::Limit);
    EXPECT_EQ(table->row(15).et, "");
    EXPECT_EQ(table->row(15).etMark, CellMark::Limit);
    // Flags are listed in row order. Column 1 is ETo and column 2 rainfall, so row 10's flag is
    // the rainfall and row 15's the ETo.
    ASSERT_EQ(table->FlaggedCells.size(), 2u);
    EXPECT_EQ(table->FlaggedCells[0].row, 10);
    EXPECT_EQ(table->FlaggedCells[0].column, 2);
    EXPECT_EQ(table->FlaggedCells[1].row, 15);
    EXPECT_EQ(table->FlaggedCells[1].column, 1);
    // The current series is not touched by an import.
    EXPECT_TRUE(climate.isEmpty());
}

TEST(ClimateImport, TabFileWithSeparateDateColumnsAndExtraFields)
{
    platform::ScopedScriptedDialogs dialogs;
    const QStringList before = tempFilesLeft();
    model::Climate climate;
    const auto table = climateimport::ImportFile(climate, kData + "/maricopa_2003_tab.txt", tabSettings());
    ASSERT_TRUE(table.has_value());
    // No gap and no value outside the limits, so no question is asked at all.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_EQ(table->rowCount(), 10);
    EXPECT_EQ(table->row(1).date, "01/Jan/2003");
    EXPECT_EQ(table->row(1).et, "1.45");
    EXPECT_EQ(table->row(8).et, "1.51");
    EXPECT_EQ(table->row(8).rainfall, "11.00"); // the field beyond the sixth column is dropped
    EXPECT_EQ(table->LimitErrorCount, 0);
    EXPECT_TRUE(table->FlaggedCells.empty());
    // The temporary file lies in the temporary folder and is gone afterwards; none in the current one.
    EXPECT_EQ(tempFilesLeft(), before);
    EXPECT_FALSE(QFile::exists(QStringLiteral("Fluvo_Temp_file")));
}

TEST(ClimateImport, DateRulesAndAbandonedImports)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        int startRow;
        std::vector<Answer> answers;
        QString lastMessage; //!< empty: the import ends with a table
        // Rows of the table the import ends with; 0 when it ends without one.
        int rows;
    };
    const QByteArray head = "h1\nh2\n";
    // 01/01/2001 to 15/05/2002 is 365 + 134 = 499 days, which fills to 500 rows; one day more,
    // 16/05/2002, ends the import with a date error. One data line alone does not make a table.
    const std::vector<Case> cases = {
        {"one data line", head + "01/01/2001,1.0,2.0,x\n", 3, {}, "File Import Aborted!", 0},
        {"two days", head + "01/01/2001,1.0,2.0,x\n02/01/2001,1.0,2.0,x\n", 3, {}, {}, 2},
        {"499 days apart fill", head + "01/01/2001,1,1,x\n15/05/2002,1,1,x\n", 3, {Answer::Yes}, {}, 500},
        {"500 days apart",
         head + "01/01/2001,1,1,x\n16/05/2002,1,1,x\n",
         3,
         {},
         "File Import Aborted. The file cannot be imported due to errors in the date format at line 4",
         0},
        {"first line undated",
         head + "Jan 1,1,1,x\n02/01/2001,1,1,x\n",
         3,
         {},
         "File Import Aborted. Valid data could not be found at line 3.",
         0},
        {"second line undated",
         head + "01/01/2001,1,1,x\nxx,1,1,x\n03/01/2001,1,1,x\n",
         3,
         {},
         "File Import Aborted. The file cannot be imported due to errors in the date format at line 4",
         0},
        {"gap refused",
         head + "01/01/2001,1,1,x\n04/01/2001,1,1,x\n",
         3,
         {Answer::No},
         "File Import Aborted!",
         0},
        {"earlier date skipped",
         head + "01/01/2001,1,1,x\n02/01/2001,1,1,x\n01/01/2001,9,9,x\n03/01/2001,1,1,x\n",
         3,
         {Answer::Yes},
         {},
         3},
        {"earlier date refused",
         head + "01/01/2001,1,1,x\n02/01/2001,1,1,x\n01/01/2001,9,9,x\n",
         3,
         {Answer::No},
         "File Import Aborted!",
         0},
        {"limits refused",
         head + "01/01/2001,99,1,x\n02/01/2001,1,1,x\n",
         3,
         {Answer::No},
         "A value outside the range specified has been encountered. Do you wish to continue to import the "
         "file?",
         0},
        {"iso and compact dates",
         head + "2001-01-01,1,1,x\n20010102,1,1,x\n03.01.2001,1,1,x\n",
         3,
         {},
         {},
         3},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedScriptedDialogs dialogs;
        for (Answer a : c.answers)
            dialogs.queueAnswer(a);
        auto settings = commaSettings();
        settings.StartRow = c.startRow;
        settings.RainfallColumn = 3;
        settings.ETColumn = 2;
        model::Climate climate;
        const auto table = climateimport::ImportFile(climate, writeFile(dir, "f.csv", c.text), settings);
        // A table is expected when the case expects no closing message, or when it still keeps
        // rows.
        EXPECT_EQ(table.has_value(), c.lastMessage.isEmpty() || c.rows > 0);
        if (!c.lastMessage.isEmpty()) {
            ASSERT_FALSE(dialogs.texts().isEmpty());
            EXPECT_EQ(dialogs.texts().last(), c.lastMessage);
        }
        if (table) {
            EXPECT_EQ(table->rowCount(), c.rows);
        }
        EXPECT_EQ(dialogs.unexpected(), 0);
    }
}

TEST(ClimateImport, TwoDigitYearsAndLimitEnds)
{
    QTemporaryDir dir;
    // Day, month and year in columns 1 to 3 with ETo in 5 and rainfall in 6, but comma-separated
    // and with no heading line.
    auto settings = tabSettings();
    settings.Deliminator = 1;
    settings.StartRow = 1;
    settings.ETMax = 14.7;
    struct Case
    {
        QByteArray text;
        QString first;
        QString last;
    };
    // Two-digit years of 51 and above go to the 1900s and 50 and below to the 2000s: 99 becomes
    // 1999, 00 becomes 2000, 50 becomes 2050. Month names are read regardless of case.
    const std::vector<Case> cases = {
        {"31,12,99,x,14.7,0\n1,1,00,x,1,0\n", "31/Dec/1999", "01/Jan/2000"},
        {"1,1,51,x,1,0\n2,1,51,x,1,0\n", "01/Jan/1951", "02/Jan/1951"},
        {"1,1,50,x,1,0\n2,1,50,x,1,0\n", "01/Jan/2050", "02/Jan/2050"},
        {"1,Jan,2003,x,1,0\n2,JAN,2003,x,1,0\n", "01/Jan/2003", "02/Jan/2003"},
    };
    for (const Case& c : cases) {
        platform::ScopedScriptedDialogs dialogs;
        model::Climate climate;
        const auto table = climateimport::ImportFile(climate, writeFile(dir, "y.csv", c.text), settings);
        ASSERT_TRUE(table.has_value()) << c.text.toStdString();
        EXPECT_EQ(table->row(1).date, c.first);
        EXPECT_EQ(table->row(2).date, c.last);
        // An ETo equal to the upper limit (in single precision) and a rainfall of 0 pass.
        EXPECT_EQ(table->LimitErrorCount, 0) << c.text.toStdString();
    }
}

TEST(ClimateImport, ReviewOperationsOnTheTable)
{
    climateimport::ImportTable table;
    for (int r = 1; r <= 12; ++r)
        table.rows.push_back({QString("%1/Jan/2001").arg(r, 2, 10, QChar('0')), "1.0", "1.0"});
    // With no flags, NextError returns nothing and leaves col as it was.
    int col = 7;
    EXPECT_FALSE(table.NextError(1, col).has_value());
    EXPECT_EQ(col, 7);

    // Each entry is {column, row}: {2, 3} is row 3's rainfall, which matches the marks set below.
    table.FlaggedCells = {{2, 3}, {1, 9}, {2, 9}};
    table.row(3).rainfallMark = CellMark::Limit;
    table.row(9).etMark = CellMark::Limit;
    table.row(9).rainfallMark = CellMark::Limit;
    table.row(11).etMark = CellMark::Added;
    table.row(11).rainfallMark = CellMark::Added;
    // NextError searches from the given row, returns the first row with a pending flag and sets
    // col to that flag's column.
    EXPECT_EQ(table.NextError(1, col), 3);
    EXPECT_EQ(col, 2);
    table.CorrectErrors(7); // the first pending entry at or after row 7: row 9's ETo
    EXPECT_EQ(table.NextError(1, col), 3);
    // Row 9's ETo is corrected, but its rainfall entry (column 2) is still pending, so a search
    // from row 4 stops at 9.
    EXPECT_EQ(table.NextError(4, col), 9);
    EXPECT_EQ(col, 2);

    // Replacing only the red values leaves the blue ones and stops at the last red row.
    climateimport::ReviewCounts counts{3, 2};
    std::vector<int> visited;
    // The two flags choose red and blue cells; the ETo and rainfall replacements follow. The
    // callback is called for each row visited and returns whether to go on; the result is the last
    // row handled.
    const int last = climateimport::resolveValues(table, counts, true, false, 2.5f, 0.25f, [&](int r) {
        visited.push_back(r);
        return true;
    });
    EXPECT_EQ(last, 9);
    EXPECT_EQ(visited.back(), 9);
    EXPECT_EQ(counts.LimitErrors, 0);
    EXPECT_EQ(counts.AddErrors, 2);
    EXPECT_EQ(table.row(3).rainfall, "0.2"); // 0.25 to one decimal, half to even
    EXPECT_EQ(table.row(9).et, "2.5");
    EXPECT_EQ(table.row(9).etMark, CellMark::Resolved);
    EXPECT_EQ(table.row(11).etMark, CellMark::Added);
    EXPECT_EQ(table.FlaggedCells.size(), 3u); // the import's list keeps its entries

    // A stop before a row leaves that row unchanged.
    climateimport::ReviewCounts more{0, 2};
    // The callback refuses row 11, so the walk ends at row 10 and row 11's blue cells and the blue
    // count stay as they were.
    EXPECT_EQ(
        climateimport::resolveValues(table, more, false, true, 1.0f, 1.0f, [](int r) { return r < 11; }), 10);
    EXPECT_EQ(table.row(11).etMark, CellMark::Added);
    EXPECT_EQ(more.AddErrors, 2);
}

TEST(ClimateImport, RowCapKeepsThirtyYears)
{
    QTemporaryDir dir;
    QByteArray text = "heading\n";
    // Five lines more than the cap. The table keeps exactly kMaxImportRows rows and says so once.
    for (int d = 0; d < climateimport::kMaxImportRows + 5; ++d)
        text += QByteArray::fromStdString(platform::formatDdMmYyyy(36526 + d)) + ",0.0,1.0,x\n";
    platform::ScopedScriptedDialogs dialogs;
    model::Climate climate;
    const auto table = climateimport::ImportFile(climate, writeFile(dir, "long.csv", text), commaSettings());
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->rowCount(), climateimport::kMaxImportRows);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith("Only 30 years of data can be imported"));
}

TEST(ClimateImport, StopRequestAbandonsAndIsCleared)
{
    platform::ScopedScriptedDialogs dialogs;
    model::Climate climate;
    // A stop requested before the import begins abandons it. The flag is reset to false so the
    // next import can run, and the progress display is still closed once.
    climate.bStopLoad = true;
    int stopped = 0;
    climate.events.StopProgressBar = [&] { ++stopped; };
    const auto table = climateimport::ImportFile(climate, kData + "/debilt_1988_comma.csv", commaSettings());
    EXPECT_FALSE(table.has_value());
    EXPECT_EQ(dialogs.texts(), QStringList{"File Import Aborted!"});
    EXPECT_FALSE(climate.bStopLoad);
    EXPECT_EQ(stopped, 1);
    // A file that cannot be opened ends the same way, with a message.
    EXPECT_FALSE(climateimport::ImportFile(climate, kData + "/missing.csv", commaSettings()).has_value());
    EXPECT_EQ(dialogs.texts().last(), "File Import Aborted!");
}
