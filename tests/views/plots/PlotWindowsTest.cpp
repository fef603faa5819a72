// The small chart windows that other windows fill and show.

#include "views/plots/PlotWindows.h"

#include <gtest/gtest.h>

#include <QChartView>
#include <QPushButton>
#include <QTest>

using namespace fluvo::views;

// The input plot lives in its own block, so it is destroyed before any crop window is built.
TEST(PlotWindows, TheInputPlotClosesOnEscapeOnlyAndTheCropPlotsOnEnterOrEscape)
{
    {
        InputPlotWindow w;
        EXPECT_EQ(w.objectName(), "frmInputPlot");
        EXPECT_EQ(w.windowTitle(), "Climate Data");
        EXPECT_EQ(w.okButton()->text(), "&OK");
        EXPECT_EQ(w.chartView()->chart(), w.chart());
        w.show();
        // Return must leave the window open, so OK is not the default button; only Escape closes
        // it.
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible()) << "OK is the window's cancel button, not its default";
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
    // an opener names its own caption
    EXPECT_EQ(InputPlotWindow(nullptr, 889).windowTitle(), "Proposed Irrigation Schedule");
    // A fresh crop window is built for each key, because the first key closes the window and the
    // second would then test nothing.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        Crop2PlotsWindow w;
        EXPECT_EQ(w.objectName(), "frmCrop2Plots");
        EXPECT_EQ(w.windowTitle(), "Crop Development");
        EXPECT_NE(w.chart(0), w.chart(1));
        EXPECT_EQ(w.chartView(1)->chart(), w.chart(1));
        w.show();
        QTest::keyClick(&w, key);
        EXPECT_FALSE(w.isVisible()) << key;
    }
}
