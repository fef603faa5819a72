// The collection of loaded result sets: slots, moves, removals and the summary window's data.

#include "SyntheticRun.h"

#include "results/ResultsColl.h"

#include <gtest/gtest.h>

using namespace fluvo::results;
using namespace fluvo::results::test;

namespace {

//! Loads a made-up set as the loading command does: everything moves up, the new set is slot 1.
Results& load(ResultsColl& coll, const QString& name, int start, int finish)
{
    // makeRoomAndAdd moves every loaded set up one slot and gives the new one slot 1. The name is
    // set both before and after runRotation, and Count() counts only named sets.
    Results& set = coll.makeRoomAndAdd();
    set.setFileName(name);
    runRotation(set, start, finish);
    set.setFileName(name);
    set.CalculateAllSummaryData();
    return set;
}

// File names in slot order from 1 to Count(), which the tests compare as whole lists.
std::vector<QString> names(ResultsColl& coll)
{
    std::vector<QString> out;
    for (int s = 1; s <= coll.Count(); ++s)
        out.push_back(coll.results(s).FileName());
    return out;
}

} // namespace

TEST(ResultsColl, LoadingMovesEverySetUpOneSlot)
{
    ResultsColl coll;
    for (const char* n : {"a", "b", "c"})
        load(coll, QString::fromLatin1(n), ymd(2000, 1, 1), ymd(2000, 1, 31));
    // After three loads the last is in slot 1 and the first in slot 3, and each set's Tag() equals
    // its slot.
    EXPECT_EQ(names(coll), (std::vector<QString>{"c", "b", "a"}));
    EXPECT_EQ(coll.results(3).Tag(), 3);
    load(coll, QStringLiteral("d"), ymd(2000, 1, 1), ymd(2000, 1, 31));
    EXPECT_EQ(names(coll), (std::vector<QString>{"d", "c", "b", "a"}));
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(coll.results(s).Tag(), s);
}

TEST(ResultsColl, RemovingMovesTheSetsAboveDown)
{
    ResultsColl coll;
    std::vector<Results*> removed;
    QObject::connect(&coll, &ResultsColl::resultsRemoved, [&](Results* r) { removed.push_back(r); });
    for (const char* n : {"a", "b", "c", "d"})
        load(coll, QString::fromLatin1(n), ymd(2000, 1, 1), ymd(2000, 1, 31));
    Results* second = &coll.results(2);
    // Removing slot 2 sends resultsRemoved with that set's pointer and moves slots 3 and 4 down
    // one with renumbered tags, leaving slot 4 empty.
    coll.removeAndClose(2);
    EXPECT_EQ(removed, std::vector<Results*>{second});
    EXPECT_EQ(names(coll), (std::vector<QString>{"d", "b", "a"}));
    EXPECT_EQ(coll.Count(), 3);
    EXPECT_FALSE(coll.hasSlot(4));
    EXPECT_EQ(coll.results(3).Tag(), 3);
    coll.removeAndClose(3);
    coll.removeAndClose(1);
    EXPECT_EQ(names(coll), (std::vector<QString>{"b"}));
}

TEST(ResultsColl, SlotRulesAndCount)
{
    ResultsColl coll;
    // AddResults fills a chosen slot, but Count() ignores the set until it has a FileName.
    Results& unnamed = coll.AddResults(1);
    EXPECT_EQ(coll.Count(), 0); // no FileName yet: not a loaded set
    unnamed.setFileName(QStringLiteral("x"));
    EXPECT_EQ(coll.Count(), 1);
    // A filled slot can't be added to again, an empty slot can't be read, and a swap involving an
    // empty slot 3 fails.
    EXPECT_THROW(coll.AddResults(1), std::invalid_argument);
    EXPECT_THROW(coll.results(2), std::out_of_range);
    EXPECT_THROW(coll.SwapResults(3, 2), std::out_of_range);
    coll.AddResults(2).setFileName(QStringLiteral("y"));
    // Swapping between two filled slots is refused. Slot 5 is empty, so slot 2's set moves there;
    // with false its tag isn't updated, and slot 2 is left empty for ResultsRemove.
    EXPECT_THROW(coll.SwapResults(1, 2), std::invalid_argument);
    coll.SwapResults(5, 2, false);
    EXPECT_EQ(coll.results(5).Tag(), 0); // tags follow only when tables are built on loading
    EXPECT_THROW(coll.ResultsRemove(2), std::out_of_range);
    EXPECT_FALSE(coll.FreezeCallingForm());
    coll.setFreezeCallingForm(true);
    EXPECT_TRUE(coll.FreezeCallingForm());
}

TEST(ResultsColl, SummaryDataOfSetsThatCoverTheRange)
{
    ResultsColl coll;
    load(coll, QStringLiteral("late"), ymd(2000, 1, 2), ymd(2000, 12, 31)); // starts a day late
    load(coll, QStringLiteral("wide"), ymd(1999, 1, 1), ymd(2001, 12, 31)); // covers the year
    load(coll, QStringLiteral("year"), ymd(2000, 1, 1), ymd(2000, 12, 31)); // slot 1, chosen

    // Slot 1's whole run, 1 Jan to 31 Dec 2000, sets the range: the wide set covers it and joins
    // as hidden, and the late set, a day short, is left out. Two sets at four columns each give 8.
    const auto whole = coll.LoadSummaryData(0, 1);
    EXPECT_EQ(whole.firstDate, ymd(2000, 1, 1));
    EXPECT_EQ(whole.lastDate, ymd(2000, 12, 31));
    EXPECT_EQ(whole.title, "Summary Data (01/Jan/2000 - 31/Dec/2000)");
    ASSERT_EQ(whole.columns.size(), 8u);
    EXPECT_EQ(whole.columns[0].cells[0], "year");
    EXPECT_EQ(whole.columns[4].cells[0], "wide");
    EXPECT_TRUE(whole.columns[4].hidden);
    EXPECT_TRUE(whole.viewMenuVisible);
    ASSERT_EQ(whole.viewEntries.size(), 1u);
    // The view menu lists the hidden set by its slot, 2.
    EXPECT_EQ(whole.viewEntries[0].first, 2);
    // The other set's statistics cover the chosen range only.
    const float wideRain = coll.results(2).GetColumnStatistic(1, ymd(2000, 1, 1), ymd(2000, 12, 31), 5);
    // Pinning the statistic makes the "1,645.5" cell a check of the number's text rather than of
    // the run.
    ASSERT_FLOAT_EQ(wideRain, 1645.5f);
    EXPECT_EQ(whole.columns[7].cells[5], "1,645.5");

    // The table range of the chosen set: the late set now covers it too.
    Results& chosen = coll.results(1);
    // Table rows 10 to 40 of a set starting 1 Jan are 10 Jan to 9 Feb 2000. The late set, from 2
    // Jan, covers that range, so three sets give 12 columns.
    chosen.setTableStart(10);
    chosen.setTableFinish(40);
    chosen.CalculateTableSummaryData();
    const auto table = coll.LoadSummaryData(1, 1);
    EXPECT_EQ(table.firstDate, ymd(2000, 1, 10));
    EXPECT_EQ(table.columns.size(), 12u);

    ResultsColl single;
    load(single, QStringLiteral("only"), ymd(2000, 1, 1), ymd(2000, 1, 31));
    // One set alone leaves nothing to show or hide, so the view menu stays hidden.
    EXPECT_FALSE(single.LoadSummaryData(0, 1).viewMenuVisible);
}

TEST(ResultsColl, ComparableSetsAndPlotRange)
{
    ResultsColl coll;
    load(coll, QStringLiteral("other start"), ymd(1999, 12, 31), ymd(2002, 12, 31));
    load(coll, QStringLiteral("two years"), ymd(2000, 1, 1), ymd(2001, 12, 31));
    load(coll, QStringLiteral("same"), ymd(2000, 1, 1), ymd(2002, 12, 31));
    load(coll, QStringLiteral("chosen"), ymd(2000, 1, 1), ymd(2002, 12, 31));
    // slots: 1 chosen, 2 same, 3 two years, 4 other start
    std::int32_t n = 0;
    // Against slot 1, only slot 2 shares both its start and its finish; the call returns 2 and
    // sets n to 1.
    EXPECT_EQ(coll.comparableSets(1, SummaryKind::Annual, n), 2);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(coll.comparableSets(1, SummaryKind::Seasonal, n),
              2); // two seasons against three: not comparable
    EXPECT_EQ(coll.comparableSets(3, SummaryKind::Monthly, n), 0);
    coll.results(1).setTableStart(10);
    coll.results(1).setTableFinish(20);
    // The plot input range is slot 1's table range, rows 10 and 20, that is 10 and 20 Jan 2000.
    EXPECT_EQ(coll.LoadPlotInputScreen(), std::make_pair(ymd(2000, 1, 10), ymd(2000, 1, 20)));
    const auto range = coll.GetPlotRange();
    // lAdjust is the earliest start of any set (31 Dec 1999) and latestFinish the latest finish.
    // The range values are dates less lAdjust and 32767, so 10 Jan 2000, ten days after lAdjust,
    // gives startValue 10 - 32767 = -32757.
    EXPECT_EQ(range.lAdjust, ymd(1999, 12, 31));
    EXPECT_EQ(range.latestFinish, ymd(2002, 12, 31));
    EXPECT_EQ(range.startValue + range.lAdjust + 32767, ymd(2000, 1, 10));
    EXPECT_EQ(range.maxValue + range.lAdjust + 32767, ymd(2002, 12, 31));
}
