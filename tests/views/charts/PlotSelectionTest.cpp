/*
 * Tests the plot selection window against sets loaded into the charts fixture's session: which
 * date range and result sets it opens with, which columns each series list offers, how summary
 * kinds cycle per x axis, and what Plot and closing do. Each test loads synthetic sets and opens
 * the window through ChartViews::openPlotSelection, so the set loaded last decides the opening
 * range. The helpers choose and offers find a series list's entry by the column number stored as
 * its item data. Messages go to the fixture's scripted dialogs, which record them in
 * dialogs.shown() rather than waiting for a click.
 */
#include "ChartsFixture.h"

#include "results/ColumnFormats.h"
#include "shell/WindowWatch.h"
#include "views/charts/ChartWindow.h"
#include "views/charts/PlotSelectionWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace fluvo::views;
using namespace fluvo::views::test;
using fluvo::results::DailyColumnFormats;

namespace {

void choose(PlotSelectionWindow& w, int k, int column)
{
    QComboBox* list = w.seriesList(k);
    const int at = list->findData(column);
    // A failed ASSERT here returns only from this helper, so the calling test carries on after the
    // failure is reported.
    ASSERT_GE(at, 0) << "column " << column << " not offered to series " << k + 1;
    list->setCurrentIndex(at);
    // setCurrentIndex does not emit activated in Qt, so the signal is raised by hand to run the
    // window's handler as a user's pick would.
    emit list->activated(at);
}

bool offers(const PlotSelectionWindow& w, int k, int column)
{
    return w.seriesList(k)->findData(column) >= 0;
}

} // namespace

class PlotSelectionTest : public ChartsFixture
{
};

TEST_F(PlotSelectionTest, OpensAtTheNewestTableAndTicksTheSetsThatCoverIt)
{
    load(QStringLiteral("short"), ymd(1990, 1, 1), ymd(1990, 6, 30));
    load(QStringLiteral("long"), ymd(1990, 1, 1), ymd(1991, 12, 31));
    PlotSelectionWindow* w = views.openPlotSelection();
    shoot(*w, "plot_selection");
    EXPECT_EQ(w->dateLabel(0)->text(), "01/Jan/1990");
    EXPECT_EQ(w->dateLabel(1)->text(), "31/Dec/1991");
    EXPECT_EQ(w->intervalList()->currentText(), "Monthly");
    EXPECT_TRUE(w->plotBox(0)->isChecked());
    EXPECT_EQ(w->plotBox(0)->text(), "Plot");
    // The short set ends on 30 Jun 1990, before the 31 Dec 1991 finish, so its box stays unticked
    // and disabled.
    EXPECT_FALSE(w->plotBox(1)->isEnabled()); // the short set does not cover the range
    EXPECT_EQ(w->plotBox(1)->text(), "No Plot");
    EXPECT_FALSE(w->plotButton()->isEnabled());
    EXPECT_FALSE(w->seriesList(1)->isEnabled());

    // a range that both cover ticks both
    w->setFinish(ymd(1990, 6, 30));
    // Called after setFinish so the plot boxes are re-checked against the new finish; once it is
    // 30 Jun 1990, both sets cover the range.
    w->CheckPlotDates();
    EXPECT_TRUE(w->plotBox(1)->isChecked());
    EXPECT_EQ(w->plotBox(1)->text(), "Plot");
}

TEST_F(PlotSelectionTest, SeriesListsKeepToTwoAxisGroupsAndNeverRepeatAColumn)
{
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    PlotSelectionWindow* w = views.openPlotSelection();
    EXPECT_FALSE(offers(*w, 0, 2)); // the crop is never offered
    choose(*w, 0, 5);               // rainfall
    EXPECT_TRUE(w->plotButton()->isEnabled());
    EXPECT_TRUE(w->seriesList(1)->isEnabled());
    EXPECT_FALSE(offers(*w, 1, 5));
    choose(*w, 1, 11); // water table: a second group
    ASSERT_NE(DailyColumnFormats(5).AxisGroup, DailyColumnFormats(11).AxisGroup);
    // Every column from 3 to 29 still offered to series 3 must share an axis group with series 1
    // (column 5) or series 2 (column 11).
    for (int c = 3; c <= 29; ++c) {
        const int g = DailyColumnFormats(c).AxisGroup;
        if (offers(*w, 2, c)) {
            EXPECT_TRUE(g == DailyColumnFormats(5).AxisGroup || g == DailyColumnFormats(11).AxisGroup) << c;
        }
    }
    // Remove series 2 with series 3 set: series 3 moves up
    choose(*w, 2, 9); // irrigation
    // The series lists are kept packed: removing series 2 moves column 9 from series 3 up to
    // series 2 and leaves series 3 at 0, the unset value.
    QTest::mouseClick(w->removeButton(1), Qt::LeftButton);
    EXPECT_EQ(w->seriesColumn(1), 9);
    EXPECT_EQ(w->seriesColumn(2), 0);
    EXPECT_FALSE(w->removeButton(2)->isEnabled());

    // cumulative values drop the columns that cannot be summed and move the rest up
    choose(*w, 2, 11);
    // With series 5, 9 and 11 set, cumulative values drop 11 and keep 5 and 9 in order.
    w->valuesOption(1)->click();
    EXPECT_EQ(w->seriesColumn(0), 5);
    EXPECT_EQ(w->seriesColumn(1), 9);
    EXPECT_EQ(w->seriesColumn(2), 0);
    EXPECT_FALSE(offers(*w, 2, 11));
    // Going back to plain values offers column 11 again but does not put it back into series 3.
    w->valuesOption(0)->click();
    EXPECT_TRUE(offers(*w, 2, 11));
    EXPECT_EQ(w->seriesColumn(2), 0);
}

TEST_F(PlotSelectionTest, SummaryKindsCycleByAxisAndPlotFillsTheChart)
{
    load(QStringLiteral("older"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    load(QStringLiteral("newer"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    PlotSelectionWindow* w = views.openPlotSelection();
    choose(*w, 0, 5);
    w->xAxisOption(1)->click(); // Simulation Run
    EXPECT_FALSE(w->kindButton(0)->isHidden());
    std::vector<int> kinds;
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(w->kindButton(0), Qt::LeftButton);
        kinds.push_back(w->seriesKind(0));
    }
    // Five clicks starting from the default kind give 3, 4, 5, 6 and then wrap back to 2.
    EXPECT_EQ(kinds, (std::vector<int>{3, 4, 5, 6, 2}));
    w->xAxisOption(2)->click(); // Drainage Depth: Max-Min-Ave skipped
    // On this axis the second series list is disabled even though series 1 is set.
    EXPECT_FALSE(w->seriesList(1)->isEnabled());
    kinds.clear();
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(w->kindButton(0), Qt::LeftButton);
        kinds.push_back(w->seriesKind(0));
    }
    EXPECT_EQ(kinds, (std::vector<int>{3, 4, 6, 2}));

    // Drain Spacing needs two sets
    w->xAxisOption(3)->click();
    // With only one set ticked, Plot shows a message and creates no chart.
    w->plotBox(1)->setChecked(false);
    QTest::mouseClick(w->plotButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().text,
              "At least two sets of results need to be selected for this type of graph to be displayed!");
    EXPECT_EQ(views.defaultChart(), nullptr);

    // a daily chart of both sets
    w->xAxisOption(0)->click();
    w->plotBox(1)->setChecked(true);
    QTest::mouseClick(w->plotButton(), Qt::LeftButton);
    ASSERT_NE(views.defaultChart(), nullptr);
    EXPECT_TRUE(views.defaultChart()->isVisible());
    EXPECT_EQ(views.defaultChart()->seriesCount(), 2)
        << views.defaultChart()->chartData().title.toStdString() << " " << w->xAxisOption(0)->isChecked();
    EXPECT_FALSE(views.defaultChart()->okButton(1)->isHidden());

    // closing the window releases the main window's wait
    session.LoadedResults->setFreezeCallingForm(true);
    w->close();
    EXPECT_FALSE(session.LoadedResults->FreezeCallingForm());
}

TEST_F(PlotSelectionTest, DateWindowRefusesAFinishNotAfterTheStart)
{
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    PlotSelectionWindow* w = views.openPlotSelection();
    // The range's offsets and limits let the date window be built directly, without going through
    // the selection window's own button.
    const auto range = session.LoadedResults->GetPlotRange();
    PlotDateWindow dates(*w, range.lAdjust, range.startValue, range.finishValue, range.maxValue);
    shoot(dates, "plot_dates");
    EXPECT_EQ(dates.slider(0)->value(), dates.slider(0)->minimum());
    EXPECT_EQ(dates.slider(1)->value(), dates.slider(1)->maximum());
    EXPECT_EQ(dates.dateLabel(0)->text(), "01/Jan/1990");
    dates.slider(0)->triggerAction(QScrollBar::SliderPageStepAdd);
    EXPECT_EQ(dates.dateLabel(0)->text(), "31/Jan/1990");
    // A finish equal to the start is refused, and the window's Start stays at 1 Jan 1990.
    dates.slider(1)->setValue(dates.slider(0)->value());
    dates.accept();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().text, "The finish date should be after the start date!");
    EXPECT_EQ(w->Start(), ymd(1990, 1, 1));
    // One slider unit past the start moves the finish from 31 Jan to 1 Feb.
    dates.slider(1)->setValue(dates.slider(0)->value() + 1);
    dates.accept();
    EXPECT_EQ(w->Start(), ymd(1990, 1, 31));
    EXPECT_EQ(w->Finish(), ymd(1990, 2, 1));
    // After an accepted change this flag is expected to be false.
    EXPECT_FALSE(dates.bUpdatePlotDates);
}

TEST_F(PlotSelectionTest, PlotCommandWaitsUntilTheSelectionWindowCloses)
{
    load(QStringLiteral("run"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    EXPECT_EQ(ChartViews::of(&mainWindow), &views); // how the results windows find the charts
    mainWindow.show();
    bool disabledWhileWaiting = false;
    fluvo::test::WindowWatch watch; // closes the selection window from inside the command's wait
    // The callback runs while plotCommand is still waiting; it records whether the main window was
    // disabled at that moment and then closes the selection window so the wait can end.
    watch.onWindow(QStringLiteral("frmSelectPlotData"), [&](QWidget& w) {
        disabledWhileWaiting = !mainWindow.isEnabled() && views.plotSelection() == &w;
        w.close();
        return true;
    });
    // Returns only after the selection window has closed, so the checks below see the state after
    // the wait.
    views.plotCommand();
    EXPECT_TRUE(disabledWhileWaiting);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(session.LoadedResults->FreezeCallingForm());
}

TEST_F(PlotSelectionTest, OperationModesShapeTheAxesAndTheSeriesOffered)
{
    load(QStringLiteral("older"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    load(QStringLiteral("newer"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    // Both switches are set before the window opens, so x axis options 2 to 4 open disabled.
    session.bDrainageOff = true;
    session.bIrrigationOff = true;
    PlotSelectionWindow* w = views.openPlotSelection();
    for (int i = 2; i <= 4; ++i)
        EXPECT_FALSE(w->xAxisOption(i)->isEnabled()) << i;
    const int at = w->seriesList(0)->findData(12);
    EXPECT_EQ(at >= 0 ? w->seriesList(0)->itemText(at) : QString(),
              (DailyColumnFormats(12).ModeMask & 6) == 0 ? QString("Deep Percolation") : QString());
    for (int c = 3; c <= 29; ++c)
        if (DailyColumnFormats(c).ModeMask & 6) {
            EXPECT_FALSE(offers(*w, 0, c)) << c;
        }
    w->close();

    // a single set keeps the design axes whatever the drainage switch
    session.LoadedResults->removeAndClose(2);
    w = views.openPlotSelection();
    EXPECT_TRUE(w->xAxisOption(3)->isEnabled());
}
