#include "TablesFixture.h"

#include "results/ColumnFormats.h"
#include "results/NumberText.h"
#include "results/SummaryViews.h"
#include "views/charts/ChartWindow.h"
#include "views/tables/DisplaySettingsWindow.h"
#include "views/tables/ResultsTableWindow.h"
#include "views/tables/TableDatesWindow.h"

#include <QAction>
#include <QCalendarWidget>
#include <QChart>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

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
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("--"));   // fallow in January
    EXPECT_EQ(grid.text(100, 1), set->InputSummary(5)); // 10 Apr: crop slot 1
    EXPECT_EQ(grid.text(100, 4), results::tableCellText(*set, 100, 4));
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
    EXPECT_EQ(grid.text(30, 5), results::tableCellText(*set, 40, 5));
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

TEST_F(TableFixture, CumulativeViewShowsRunningTotalsFromTheRunsFirstDay)
{
    set->setTableStart(31);
    set->setTableFinish(60);
    table->LoadResults();
    table->toggleCumulative();
    EXPECT_EQ(table->ResType(), 1);
    platform::Grid& grid = table->grid();
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("--"));
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("--")); // root depth is no amount
    EXPECT_EQ(grid.text(1, 4), results::tableCellText(*set, 31, 4, true));
    EXPECT_NE(grid.text(1, 4), results::tableCellText(*set, 31, 4, false));
    EXPECT_TRUE(table->title().startsWith(numberedString(2673)));
    table->toggleCumulative();
    EXPECT_EQ(table->ResType(), 0);
    EXPECT_EQ(grid.text(1, 4), results::tableCellText(*set, 31, 4, false));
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

TEST_F(TableFixture, SummaryDataFromTheTableWaitsUntilTheSummaryWindowCloses)
{
    shell::installChartCommands(*window, session);
    bool closedOne = false;
    QTimer::singleShot(0, [&closedOne] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("fluvo::views::SummaryDataWindow")) {
                closedOne = true;
                w->close();
            }
    });
    QTimer::singleShot(3000, [this] { coll().setFreezeCallingForm(false); }); // never hang
    table->summaryData(1);
    EXPECT_TRUE(closedOne);
    EXPECT_FALSE(coll().FreezeCallingForm());
    EXPECT_TRUE(table->isEnabled());
}

TEST_F(TableFixture, PlottingAColumnOfTheCumulativeViewDrawsCumulativeValues)
{
    shell::installChartCommands(*window, session);
    set->setTableStart(31);
    set->setTableFinish(60);
    table->LoadResults();
    table->toggleCumulative();
    QString title;
    QTimer poll; // the chart shows once its data are filled: close it then
    QObject::connect(&poll, &QTimer::timeout, [&title, &poll] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* chart = qobject_cast<ChartWindow*>(w); chart != nullptr && chart->isVisible()) {
                title = chart->chart()->title();
                poll.stop();
                chart->closeChart();
            }
        }
    });
    poll.start(10);
    QTimer::singleShot(3000, [this] { coll().setFreezeCallingForm(false); }); // never hang
    table->plotColumn(0, 4);                                                  // rainfall
    EXPECT_TRUE(title.startsWith(numberedString(2673))) << title.toStdString();
}

} // namespace fluvo::views::test
