// The crop development plot: its day tables against values worked by hand, and the cases where
// the cover rule meets its edges.

#include "editors/CropDevelopmentPlot.h"

#include <QChart>
#include <QLineSeries>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QValueAxis>

#include <gtest/gtest.h>

namespace fluvo::editors::test {
namespace {

TEST(CropDevelopmentTables, WorkedExample)
{
    const CropDevelopmentTables t = cropDevelopmentTables({10, 120, 40, 5, 20, 50, 90, 120, 80});
    ASSERT_EQ(t.cover.size(), 121u);
    for (int day = 0; day <= 5; ++day)
        EXPECT_DOUBLE_EQ(t.cover[static_cast<std::size_t>(day)], 0.0) << day;
    EXPECT_NEAR(t.cover[6], 1.333333, 1e-6);
    EXPECT_DOUBLE_EQ(t.cover[20], 20.0);
    EXPECT_DOUBLE_EQ(t.cover[21], 22.0);
    for (int day = 50; day <= 90; ++day)
        EXPECT_DOUBLE_EQ(t.cover[static_cast<std::size_t>(day)], 80.0) << day;
    EXPECT_NEAR(t.cover[91], 77.333333, 1e-6);
    EXPECT_DOUBLE_EQ(t.cover[120], 0.0);
    EXPECT_DOUBLE_EQ(t.rootDepth[0], -0.1);
    EXPECT_NEAR(t.rootDepth[20], -0.65, 1e-12);
    for (int day = 40; day <= 120; ++day)
        EXPECT_DOUBLE_EQ(t.rootDepth[static_cast<std::size_t>(day)], -1.2) << day;
    EXPECT_EQ(t.labelSpacing, 25);
}

TEST(CropDevelopmentTables, Edges)
{
    // Roots at their maximum from day 0.
    EXPECT_DOUBLE_EQ(cropDevelopmentTables({10, 120, 0, 5, 20, 50, 90, 120, 80}).rootDepth[0], -1.2);
    // A harvest on day 0: one day, D = 1.
    const CropDevelopmentTables single = cropDevelopmentTables({10, 120, 0, 0, 0, 0, 0, 0, 80});
    EXPECT_EQ(single.cover.size(), 1u);
    EXPECT_EQ(single.labelSpacing, 1);
    // Maturity on the harvest day: full cover to the end.
    EXPECT_DOUBLE_EQ(cropDevelopmentTables({10, 120, 40, 5, 20, 50, 120, 120, 80}).cover[120], 80.0);
    // Full cover on the 20 % day: a step from 20 % to the maximum, no division by zero.
    const CropDevelopmentTables step = cropDevelopmentTables({10, 120, 40, 5, 20, 20, 90, 120, 80});
    EXPECT_DOUBLE_EQ(step.cover[19], 20.0 * 14 / 15);
    EXPECT_DOUBLE_EQ(step.cover[20], 80.0);
    // A maximum cover below 20 %: a line from 0 on day C20 to X on day F, never below 0 nor above X.
    const CropDevelopmentTables low = cropDevelopmentTables({10, 120, 40, 5, 20, 50, 90, 120, 15});
    EXPECT_DOUBLE_EQ(low.cover[10], 0.0);
    EXPECT_DOUBLE_EQ(low.cover[35], 7.5);
    EXPECT_DOUBLE_EQ(low.cover[50], 15.0);
    const CropDevelopmentTables lowStep = cropDevelopmentTables({10, 120, 40, 5, 20, 20, 90, 120, 15});
    EXPECT_DOUBLE_EQ(lowStep.cover[19], 0.0);
    EXPECT_DOUBLE_EQ(lowStep.cover[20], 15.0);
    for (const CropDevelopmentTables* t : {&low, &lowStep, &step}) {
        for (double c : t->cover) {
            EXPECT_GE(c, 0.0);
            EXPECT_LE(c, 80.0);
        }
    }
}

TEST(CropDevelopmentWindow, ChartsHoldTheTables)
{
    CropDevelopmentWindow w({10, 120, 40, 5, 20, 50, 90, 120, 80});
    EXPECT_EQ(w.windowTitle(), "Crop Development");
    EXPECT_EQ(w.chart(0)->title(), "Crop Cover and Root Development");
    auto* cover = qobject_cast<QLineSeries*>(w.chart(0)->series().first());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->count(), 121);
    EXPECT_DOUBLE_EQ(cover->at(21).y(), 22.0);
    auto* percent = qobject_cast<QValueAxis*>(w.chart(0)->axes(Qt::Vertical).first());
    EXPECT_DOUBLE_EQ(percent->max(), 120.0);
    EXPECT_EQ(percent->tickCount(), 7);
    auto* days = qobject_cast<QValueAxis*>(w.chart(1)->axes(Qt::Horizontal).first());
    EXPECT_DOUBLE_EQ(days->tickInterval(), 25.0);
    EXPECT_EQ(days->titleText(), "Crop Growth Cycle");
}

// Each chart's plot is tall enough for the whole title of its vertical axis ("Root Depth (m)"
// was cut to "Root Depth ...").
TEST(CropDevelopmentWindow, EachVerticalAxisTitleShowsWhole)
{
    CropDevelopmentWindow w({10, 120, 40, 5, 20, 50, 90, 120, 80});
    w.show();
    for (int i = 0; i < 2; ++i) {
        QChart* chart = w.chart(i);
        chart->layout()->activate();
        const QAbstractAxis* axis = chart->axes(Qt::Vertical).first();
        const int title = QFontMetrics(axis->titleFont()).horizontalAdvance(axis->titleText());
        EXPECT_GE(chart->plotArea().height(), title) << axis->titleText().toStdString();
    }
}

} // namespace
} // namespace fluvo::editors::test
