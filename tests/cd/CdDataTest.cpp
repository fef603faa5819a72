// The scenario's controlled-drainage inputs: the daily accessors, a change of dates that fails
// half-way, the results tables kept in step with the loaded result sets, and the results table's
// day row as the engine hands it over.

#include "cd/QStringPrinter.h"

#include "cd/CD_Data.h"
#include "cd/CD_Results.h"
#include "model/Crops.h"
#include "platform/core/DateSerial.h"
#include "results/ResultsColl.h"
#include "session/Session.h"

#include <gtest/gtest.h>

using namespace fluvo::cd;

namespace {

int ymd(int y, int m, int d)
{
    return fluvo::platform::serialFromYmd(y, m, d);
}

//! Inputs for 1 to 3 March 2003, available.
void defineMarch(CD_Data& data)
{
    // Three rows for three days, one row for each day from start to finish inclusive. Each row
    // holds the weir, the seepage and the salinity in that order, so row 1 reads back as "OPEN",
    // "-2" and "1.5".
    ASSERT_TRUE(data.PopulateInputs(ymd(2003, 3, 1), ymd(2003, 3, 3),
                                    {{"OPEN", "-2", "1.5"}, {"0.5", "", ""}, {"CLOSED", "10", "3"}}));
    // The daily accessors answer only while this flag is set, as the first test shows when it
    // clears the flag.
    data.setInputsAvailable(true);
}

} // namespace

TEST(CdData, DaysOutsideTheInputsOrWithoutAvailableInputsGetNothing)
{
    CD_Data data;
    defineMarch(data);
    // A day maps to a row by its distance from Start, so Start itself reads row 1 and Finish (3
    // March) reads row 3.
    EXPECT_EQ(data.GetWeirSetting(ymd(2003, 3, 1)), QStringLiteral("OPEN")) << "Start is row 1";
    EXPECT_EQ(data.GetLateralSeepage(ymd(2003, 3, 1)), QStringLiteral("-2"));
    EXPECT_EQ(data.GetIrrigationSalinity(ymd(2003, 3, 3)), QStringLiteral("3")) << "Finish is row N";
    EXPECT_EQ(data.GetWeirSetting(ymd(2003, 3, 3)), QStringLiteral("CLOSED"));
    // The day just before Start and the day just after Finish both fall outside the rows. All
    // three accessors give an empty string for them, not the nearest row.
    for (int d : {ymd(2003, 2, 28), ymd(2003, 3, 4)}) {
        EXPECT_EQ(data.GetWeirSetting(d), QString());
        EXPECT_EQ(data.GetLateralSeepage(d), QString());
        EXPECT_EQ(data.GetIrrigationSalinity(d), QString());
    }
    // Additional irrigation is not among the three columns given to PopulateInputs. Even for 2
    // March, a day inside the range, it reads back empty.
    EXPECT_EQ(data.GetAdditionalIrrigation(ymd(2003, 3, 2)), QString());
    // With the flag cleared, days that gave values above now read empty, so the flag decides the
    // answer and not the stored rows.
    data.setInputsAvailable(false);
    EXPECT_EQ(data.GetWeirSetting(ymd(2003, 3, 2)), QString());
    EXPECT_EQ(data.GetLateralSeepage(ymd(2003, 3, 1)), QString());
}

TEST(CdData, AFailedChangeOfDatesKeepsTheOldDatesAndInputsTogether)
{
    // Each case pairs a change of dates with rows that PopulateInputs must refuse, and `what`
    // names the case in failure messages.
    struct Case
    {
        const char* what;
        int start;
        int finish;
        std::vector<CdInputRow> rows;
    };
    // The reasons for refusal: the row count must equal the days from start to finish inclusive (5
    // days against 1 row, 1 day against 2 rows), finish may not come before start, and each weir
    // must pass the grid's input rule, which rejects "-3".
    const std::vector<Case> cases = {
        {"fewer rows than days", ymd(2004, 1, 1), ymd(2004, 1, 5), {{"OPEN", "", ""}}},
        {"more rows than days", ymd(2004, 1, 1), ymd(2004, 1, 1), {{"", "", ""}, {"", "", ""}}},
        {"finish before start", ymd(2004, 1, 2), ymd(2004, 1, 1), {}},
        {"a weir the grid never lets in", ymd(2004, 1, 1), ymd(2004, 1, 1), {{"-3", "", ""}}},
    };
    // Each case starts from a fresh CD_Data holding the March inputs, so one refused change cannot
    // leak into the next case.
    for (const Case& c : cases) {
        CD_Data data;
        defineMarch(data);
        QString report;
        // The optional report pointer receives the text explaining the refusal.
        EXPECT_FALSE(data.PopulateInputs(c.start, c.finish, c.rows, &report)) << c.what;
        EXPECT_TRUE(report.startsWith(QStringLiteral("Error report: "))) << c.what;
        // Dates and rows are checked together. A refusal leaves Start, Finish and all three rows
        // as they were, so 2 March still reads "0.5".
        EXPECT_EQ(data.Start(), ymd(2003, 3, 1)) << c.what;
        EXPECT_EQ(data.Finish(), ymd(2003, 3, 3)) << c.what;
        ASSERT_EQ(data.InputsArray().size(), 3u) << c.what;
        EXPECT_EQ(data.GetWeirSetting(ymd(2003, 3, 2)), QStringLiteral("0.5")) << c.what;
    }
    // A change that works takes dates and inputs at once.
    CD_Data data;
    defineMarch(data);
    // Two days with two rows is accepted.
    ASSERT_TRUE(data.PopulateInputs(ymd(2004, 1, 1), ymd(2004, 1, 2), {{"1", "", ""}, {"2", "", ""}}));
    EXPECT_EQ(data.GetWeirSetting(ymd(2004, 1, 2)), QStringLiteral("2"));
    // After the accepted change, the old March days lie outside the new range and read empty.
    EXPECT_EQ(data.GetWeirSetting(ymd(2003, 3, 1)), QString());
}

TEST(CdData, ClearingTheInputsKeepsTheLoadedResultSetsTables)
{
    CD_Data data;
    defineMarch(data);
    data.setFileName(QStringLiteral("/data/run.cdi"));
    data.pbSEW30 = true;
    data.AddResults(1).setFileName(QStringLiteral("/data/a.crr"));
    // clearInputs resets the input side: the rows, the available flag, the file name and pbSEW30.
    // The results table added at slot 1 stays in place and is still counted.
    data.clearInputs();
    EXPECT_FALSE(data.hasInputs());
    EXPECT_FALSE(data.InputsAvailable());
    EXPECT_TRUE(data.FileName().isEmpty());
    EXPECT_FALSE(data.pbSEW30);
    ASSERT_NE(data.Results(1), nullptr);
    EXPECT_EQ(data.Count(), 1);
}

TEST(CdData, LeapYears)
{
    // CD_Data::leap follows the Gregorian rule: every fourth year is a leap year except century
    // years not divisible by 400, so 2000 is one and 1900 is not.
    EXPECT_TRUE(CD_Data::leap(2000));
    EXPECT_TRUE(CD_Data::leap(2004));
    EXPECT_FALSE(CD_Data::leap(1900));
    EXPECT_FALSE(CD_Data::leap(2001));
}

TEST(CdData, TheResultsTablesFollowTheLoadedResultSetsSlotForSlot)
{
    fluvo::state::Session session;
    // With pbCDVersion set, each set loaded into LoadedResults gets a CD_Results table at the same
    // slot in ScenarioCDData.
    session.pbCDVersion = true;
    fluvo::results::ResultsColl& coll = *session.LoadedResults;
    CD_Data& cd = *session.ScenarioCDData;
    // makeRoomAndAdd puts the new set in slot 1, and the helper then names slot 1's table after
    // that set. Each table's name therefore shows which set it arrived with.
    const auto load = [&](const QString& name) {
        coll.makeRoomAndAdd(false).setFileName(name);
        cd.Results(1)->setFileName(name + QStringLiteral(".crr"));
    };
    load(QStringLiteral("a"));
    load(QStringLiteral("b"));
    ASSERT_NE(cd.Results(2), nullptr);
    EXPECT_EQ(cd.Results(2)->FileName(), QStringLiteral("a.crr")) << "the first set's table moved to 2";
    EXPECT_EQ(cd.Results(1)->FileName(), QStringLiteral("b.crr"));
    // The slots now hold c, b and a, with their tables c.crr, b.crr and a.crr.
    load(QStringLiteral("c"));
    // Removing slot 1 of three: the others move down with their tables.
    coll.removeAndClose(1, false);
    // After c is removed, b and a move to slots 1 and 2. No table is left behind at slot 3.
    EXPECT_EQ(coll.results(1).FileName(), QStringLiteral("b"));
    EXPECT_EQ(cd.Results(1)->FileName(), QStringLiteral("b.crr"));
    EXPECT_EQ(cd.Results(2)->FileName(), QStringLiteral("a.crr"));
    EXPECT_EQ(cd.Results(3), nullptr);
    // A set loaded outside the variant has no table, and leaves none where it moves.
    session.pbCDVersion = false;
    // With pbCDVersion cleared, d takes slot 1 without a table, yet the existing tables still
    // shift up with their sets: b.crr goes to slot 2 and a.crr to slot 3.
    coll.makeRoomAndAdd(false).setFileName(QStringLiteral("d"));
    EXPECT_EQ(cd.Results(1), nullptr);
    EXPECT_EQ(cd.Results(2)->FileName(), QStringLiteral("b.crr"));
    // Removing b at slot 2 drops its table and moves a.crr from 3 to 2, while slot 1 stays without
    // a table. Count counts tables, not sets, so it gives 1.
    coll.removeAndClose(2, false);
    EXPECT_EQ(cd.Results(1), nullptr);
    EXPECT_EQ(cd.Results(2)->FileName(), QStringLiteral("a.crr"));
    EXPECT_EQ(cd.Count(), 1);
    // The collection's own calls: a held slot keeps its table, a missing one moves nothing.
    CD_Results& held = cd.AddResults(2);
    EXPECT_EQ(held.FileName(), QStringLiteral("a.crr"));
    // A swap between slots that have no tables reports false and creates nothing.
    EXPECT_FALSE(cd.SwapResults(4, 5));
    EXPECT_EQ(cd.Results(4), nullptr);
}

TEST(CdResults, TheEnginesDayFillsItsRowInTheTablesFormats)
{
    fluvo::model::Crops crops;
    // The name is given with surrounding spaces, and the table's crop column shows it trimmed as
    // "Cotton".
    crops.AddCrop(1).setName("  Cotton ");
    CD_Data inputs;
    defineMarch(inputs);
    CD_Results t;
    // The table runs from 28 February to 2 March, starting a day before the inputs. Row 1 is 28
    // February, row 2 is 1 March and row 3 is 2 March.
    t.setResults_Start(ymd(2003, 2, 28));
    t.setResults_Finish(ymd(2003, 3, 2));
    ASSERT_TRUE(t.SetUpArray(inputs, &crops));
    // Columns 1 to 3 hold the inputs as they were when the run began; a day before them none.
    EXPECT_EQ(t.cellText(1, 1), QString());
    EXPECT_EQ(t.cellText(2, 1), QStringLiteral("OPEN"));
    EXPECT_EQ(t.cellText(2, 2), QStringLiteral("-2"));
    EXPECT_EQ(t.cellText(3, 1), QStringLiteral("0.5"));
    // cell returns the whole fixed-width cell, kCellLength long, while cellText gives just the
    // text it holds.
    EXPECT_EQ(t.cell(2, 1).size(), kCellLength);

    fluvo::model::CdDayResults day;
    day.CD_day = ymd(2003, 3, 1);
    day.CD_crop = 1;
    day.CD_root = 0.456f;
    day.CD_eto = 6.125f;
    day.CD_etc = 3.0f;
    day.CD_Kss = 1.0f;
    day.CD_Ksw1 = 0.8764f;
    day.CD_Ksw2 = 0.0f;
    day.CD_irrig = 12.6f;
    day.CD_wt = -0.05f;
    day.CD_dw = 1.234f;
    day.CD_dws = 3.1f;
    day.CD_theta = {0.31f, 0.325f, 0.4f, 0.46f, 0.46f};
    day.CD_ECe = {1.0f, 2.5f, 3.456f, 4.0f, 5.0f};
    t.AddDayResults(day);
    // Worked formats: root 0.456 shows as "0.46", eto 6.125 as "6.12" and etc 3.0 as "3.00".
    // Irrigation 12.6 rounds to "13". Only the first three of the five theta values appear, times
    // 100 with two decimals, so 0.325 gives "32.50". All five ECe values appear with two decimals,
    // so 3.456 gives "3.46".
    const QStringList expected = {"OPEN",  "-2",    "1.5",  "Cotton", "0.46", "6.12", "3.00",  "0.0",
                                  "87.6",  "100.0", "13",   "-0.05",  "1.23", "3.10", "31.00", "32.50",
                                  "40.00", "1.00",  "2.50", "3.46",   "4.00", "5.00"};
    // Every column from 1 to kResultColumns is compared, including the three input columns copied
    // in at setup.
    for (int c = 1; c <= kResultColumns; ++c)
        EXPECT_EQ(t.cellText(2, c), expected.at(c - 1)) << "column " << c;

    // A fallow day: "--" and no root depth, the rest filled as on any day.
    day.CD_day = ymd(2003, 3, 2);
    // A crop number of 0 marks the fallow day.
    day.CD_crop = 0;
    t.AddDayResults(day);
    EXPECT_EQ(t.cellText(3, 4), QStringLiteral("--"));
    EXPECT_EQ(t.cellText(3, 5), QString());
    EXPECT_EQ(t.cellText(3, 6), QStringLiteral("6.12"));
    // A day outside the table is passed over.
    day.CD_day = ymd(2003, 3, 3);
    // 3 March is past the table's Finish. The day is ignored and the table keeps its three rows.
    t.AddDayResults(day);
    EXPECT_EQ(t.days(), 3);
}
