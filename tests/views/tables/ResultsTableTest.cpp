#include "TablesFixture.h"

#include "results/ColumnFormats.h"
#include "results/SummaryViews.h"
#include "views/tables/DisplaySettingsWindow.h"
#include "views/tables/ResultsTableWindow.h"
#include "views/tables/TableDatesWindow.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

namespace fluvo::views::test {

using localise::numberedString;
using results::DailyColumnFormats;

class TableFixture : public TablesFixture
{
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        saved = results::resultTables();
        start = ymd(1990, 1, 1);
        finish = ymd(1991, 12, 31);
        load(makeDrr(QStringLiteral("two.drr"), start, finish));
        ASSERT_EQ(coll().Count(), 1);
        set = &coll().results(1);
        table = ResultsViews::instance().table(*set);
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override
    {
        results::resultTables() = saved;
        TablesFixture::TearDown();
    }

    results::ResultTables saved;
    int start = 0;
    int finish = 0;
    results::Results* set = nullptr;
    ResultsTableWindow* table = nullptr;
};

TEST_F(TableFixture, TheTableShowsTheChosenDaysAndOkMovesItsRows)
{
    platform::Grid& grid = table->grid();
    ASSERT_EQ(grid.rows(), finish - start + 2);
    EXPECT_EQ(grid.text(0, 2), numberedString(966));
    EXPECT_EQ(grid.text(1, 0), QStringLiteral("01/Jan/1990"));
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("--"));       // fallow in January
    EXPECT_EQ(grid.text(100, 1), QStringLiteral("Crop 1")); // 10 Apr: crop slot 1
    EXPECT_EQ(grid.text(100, 4), QStringLiteral("3.0"));    // rainfall, one decimal
    EXPECT_EQ(table->title(), numberedString(2489) + QStringLiteral("two.drr (01/Jan/1990 - 31/Dec/1991)"));

    table->GetResultsRange();
    TableDatesWindow* dates = table->datesWindow();
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->Min(), start);
    EXPECT_EQ(dates->Max(), finish);

    // A start after the finish is refused and the calendar goes back; dates outside the set too.
    dates->pickDate(1, ymd(1990, 2, 9));
    dates->pickDate(0, ymd(1990, 3, 1));
    EXPECT_EQ(dialogs.shown().last().text, numberedString(1159));
    EXPECT_EQ(dialogs.shown().last().title, numberedString(1162));
    EXPECT_EQ(serialOfDate(dates->calendar(0)->selectedDate()), start);
    dates->pickDate(0, start - 1);
    EXPECT_EQ(dialogs.shown().last().text, numberedString(1160));
    dates->pickDate(0, ymd(1990, 1, 11));
    EXPECT_EQ(dates->tableDateText(0), QStringLiteral("11/Jan/1990"));
    EXPECT_TRUE(dates->okButton()->isEnabled());
    dates->accept();
    EXPECT_EQ(set->TableStart(), 11);
    EXPECT_EQ(set->TableFinish(), 40);
    ASSERT_EQ(grid.rows(), 31);
    EXPECT_EQ(grid.text(1, 0), QStringLiteral("11/Jan/1990"));
    EXPECT_EQ(grid.text(30, 0), QStringLiteral("09/Feb/1990"));
    EXPECT_EQ(grid.text(30, 5), QStringLiteral("0.1"));
    EXPECT_TRUE(table->isEnabled());

    // Cancel leaves the rows; OK with equal dates says "error" and changes nothing.
    table->GetResultsRange();
    dates = table->datesWindow();
    dates->pickDate(0, ymd(1990, 2, 1));
    dates->cancel();
    EXPECT_EQ(set->TableStart(), 11);
    table->GetResultsRange();
    dates = table->datesWindow();
    dates->pickDate(0, ymd(1990, 2, 9));
    dates->accept();
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("error"));
    EXPECT_EQ(set->TableStart(), 11);
    dates->cancel();
}

// Change Date Range returns at once: the table stands greyed, its grid unpainted, until either
// button of the dates window answers.
TEST_F(TableFixture, ChangeDateRangeGreysTheTableUntilTheDatesWindowAnswers)
{
    QAction* changeDates = nullptr;
    for (QAction* a : table->findChildren<QAction*>())
        if (a->text() == numberedString(1122))
            changeDates = a;
    ASSERT_NE(changeDates, nullptr);
    for (const bool ok : {false, true}) {
        changeDates->trigger();
        TableDatesWindow* dates = table->datesWindow();
        ASSERT_NE(dates, nullptr);
        EXPECT_TRUE(dates->isVisible());
        EXPECT_FALSE(table->isEnabled());
        EXPECT_FALSE(table->grid().updatesEnabled());
        if (ok) {
            dates->pickDate(0, ymd(1990, 1, 11));
            dates->okButton()->click();
        } else {
            dates->cancel();
        }
        EXPECT_TRUE(table->isEnabled()) << ok;
        EXPECT_TRUE(table->grid().updatesEnabled()) << ok;
    }
    EXPECT_EQ(set->TableStart(), 11);
    EXPECT_EQ(table->grid().text(1, 0), QStringLiteral("11/Jan/1990"));
}

TEST_F(TableFixture, CumulativeViewShowsRunningTotalsFromTheRunsFirstDay)
{
    set->setTableStart(31);
    set->setTableFinish(60);
    table->LoadResults();
    table->toggleCumulative();
    EXPECT_EQ(table->ResType(), 1);
    platform::Grid& grid = table->grid();
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("--"));
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("--"));    // root depth is no amount
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("135.0")); // the rain of 1 to 31 January
    EXPECT_TRUE(table->title().startsWith(numberedString(2673)));
    table->toggleCumulative();
    EXPECT_EQ(table->ResType(), 0);
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("4.5")); // 31 January's own
    // The year's total, with its thousands separator.
    set->setTableStart(365);
    set->setTableFinish(365);
    table->LoadResults();
    table->toggleCumulative();
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("1,639.5"));
}

TEST_F(TableFixture, ColumnChoiceKeepsTheColumnsTheModesExclude)
{
    table->toggleViewColumn(4);
    EXPECT_TRUE(table->grid().isColumnHidden(3));
    EXPECT_FALSE(table->viewItem(4)->isChecked());
    table->toggleViewColumn(4);
    EXPECT_FALSE(table->grid().isColumnHidden(3));
    table->hideColumns(1, 3); // the crop column stays
    EXPECT_FALSE(table->grid().isColumnHidden(0));
    EXPECT_TRUE(table->grid().isColumnHidden(1));
    EXPECT_TRUE(table->grid().isColumnHidden(2));
    table->LoadResults(); // a fill shows every column the modes allow
    EXPECT_FALSE(table->grid().isColumnHidden(1));
    bool daily = false, monthly = false;
    EXPECT_FALSE(table->popupOffers(1, &daily, &monthly));
    EXPECT_TRUE(table->popupOffers(4, &daily, &monthly));
    EXPECT_TRUE(daily && monthly);
}

TEST_F(TableFixture, DisplaySettingsColourTheCropDaysOfOpenTables)
{
    platform::Grid& grid = table->grid();
    const int april10 = ymd(1990, 4, 10) - start + 1;
    EXPECT_FALSE(grid.cellBackground(april10, 1).isValid());

    DisplaySettingsWindow settings(session);
    EXPECT_EQ(settings.lblWT()->text(), QStringLiteral("0.20"));
    settings.chkCrops()->setChecked(true);
    dialogs.queueAnswer(platform::Answer::Yes);
    settings.confirm();
    EXPECT_EQ(dialogs.shown().last().text, numberedString(2108) + numberedString(2109));
    EXPECT_TRUE(DailyColumnFormats(2).HighlightOn);
    EXPECT_EQ(grid.cellBackground(april10, 1), QColor(0, 0x80, 0));
    // the crop name reads in white on the dark green
    EXPECT_EQ(grid.model().index(april10 - 1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(grid.cellBackground(1, 1).isValid()); // fallow

    DisplaySettingsWindow off(session);
    off.chkCrops()->setChecked(false);
    dialogs.queueAnswer(platform::Answer::Yes);
    off.confirm();
    EXPECT_FALSE(grid.cellBackground(april10, 1).isValid());

    // Nothing changed: no question.
    const auto shown = dialogs.shown().size();
    DisplaySettingsWindow same(session);
    same.confirm();
    EXPECT_EQ(dialogs.shown().size(), shown);
}

} // namespace fluvo::views::test

namespace fluvo::views::test {

// The fill reports its progress once per percent, and leaves in the shared column formats the
// salinity thresholds of the table's last day; the water-table threshold stays the user's.
TEST_F(TableFixture, TheDailyFillReportsItsPercentageAndWritesTheRowThresholdsBack)
{
    QSignalSpy percent(set, &results::Results::PercentDone);
    DailyColumnFormats(11).HighlightThreshold = 0.35f;
    // ends on 15 Aug 1990: crop slot 2 in the ground
    set->setTableStart(1);
    set->setTableFinish(ymd(1990, 8, 15) - start + 1);
    table->LoadResults();
    QList<int> values; // the fill's, up to its 100 (the table's statistics report after it)
    for (const QList<QVariant>& args : percent)
        if (values.isEmpty() || values.last() != 100)
            values << args.at(0).toInt();
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.size(), 100);
    EXPECT_EQ(values.last(), 100);
    for (int i = 1; i < values.size(); ++i)
        EXPECT_GE(values[i], values[i - 1] + 1);
    for (int c = 13; c <= 15; ++c)
        EXPECT_FLOAT_EQ(DailyColumnFormats(c).HighlightThreshold, set->RunParameter(13)) << c;
    EXPECT_FLOAT_EQ(DailyColumnFormats(11).HighlightThreshold, 0.35f);

    // a fallow day after crop 1 keeps crop 1's threshold; a table of one day reports 100 once
    set->setTableStart(ymd(1990, 3, 1) - start + 1);
    set->setTableFinish(ymd(1990, 3, 1) - start + 1);
    percent.clear();
    table->LoadResults();
    ASSERT_EQ(percent.size(), 1);
    EXPECT_EQ(percent.first().at(0).toInt(), 100);
    EXPECT_FLOAT_EQ(DailyColumnFormats(13).HighlightThreshold, set->RunParameter(12));
    set->setTableStart(ymd(1991, 1, 10) - start + 1);
    set->setTableFinish(ymd(1991, 1, 20) - start + 1);
    table->LoadResults();
    EXPECT_FLOAT_EQ(DailyColumnFormats(13).HighlightThreshold, set->RunParameter(12));
    set->setTableStart(ymd(1990, 7, 1) - start + 1);
    set->setTableFinish(ymd(1990, 12, 1) - start + 1);
    table->LoadResults();
    EXPECT_FLOAT_EQ(DailyColumnFormats(13).HighlightThreshold, set->RunParameter(13));
}

// A table shows at most 11000 days: Select All Results is offered for 11000 days, not for more.
TEST_F(TablesFixture, SelectAllResultsIsDisabledAboveElevenThousandDays)
{
    const int first = ymd(1960, 1, 1);
    for (const int days : {11000, 11001}) {
        load(makeDrr(QStringLiteral("long%1.drr").arg(days), first, first + days - 1));
        results::Results& set = coll().results(1);
        ResultsTableWindow* table = ResultsViews::instance().table(set);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->grid().rows(), 11000 + 1) << days;
        EXPECT_EQ(table->selectAllItem()->isEnabled(), days <= 11000) << days;
        table->selectAllResults(); // refused for the longer set however it is reached
        EXPECT_LE(set.TableFinish(), 11000) << days;
    }
}

// The crop column is as wide as the longest crop name, so that "Maricopa cotton" reads in full.
TEST_F(TablesFixture, TheCropColumnFitsItsCropNames)
{
    results::Results run;
    auto in = results::test::syntheticInputs(ymd(1990, 1, 1), ymd(1990, 12, 31));
    in.crops[1].name = QStringLiteral("Maricopa cotton (Upland, long season)");
    results::test::runSynthetic(run, in, [](int date, int) { return results::test::twoCropRotation(date); });
    const QString path = dir.filePath(QStringLiteral("maricopa.drr"));
    ASSERT_TRUE(run.SaveResultsFile(dir.path() + QLatin1Char('/'), path));
    load(path);
    ResultsTableWindow* table = ResultsViews::instance().table(coll().results(1));
    ASSERT_NE(table, nullptr);
    const QFontMetrics metrics = table->grid().fontMetrics();
    EXPECT_GT(table->grid().columnWidth(0), metrics.horizontalAdvance(in.crops[1].name));
}

} // namespace fluvo::views::test
