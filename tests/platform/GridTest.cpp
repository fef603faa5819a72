#include "platform/ui/Grid.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace fluvo::platform;

TEST(Grid, HeadingsMapToTheViewHeaders)
{
    Grid grid;
    grid.setDimensions(4, 3, 1, 1);
    grid.setText(0, 1, "ETo");
    grid.setText(2, 0, "02/Jan/2003");
    grid.setText(2, 1, "4.2");
    EXPECT_EQ(grid.model().rowCount(), 3);
    EXPECT_EQ(grid.model().columnCount(), 2);
    EXPECT_EQ(grid.model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "ETo");
    EXPECT_EQ(grid.model().headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "02/Jan/2003");
    EXPECT_EQ(grid.model().index(1, 0).data().toString(), "4.2");
}

TEST(Grid, SelectionAsTabTextAndColours)
{
    Grid grid;
    grid.setDimensions(3, 3, 1, 1);
    grid.setText(1, 1, "a");
    grid.setText(1, 2, "b");
    grid.setText(2, 1, "c");
    grid.setText(2, 2, "d");
    grid.selectBlock(1, 1, 2, 2);
    EXPECT_EQ(grid.selectionAsTabText(), "a\tb\r\nc\td\r\n");
    grid.setCellBackground(2, 2, Qt::red);
    EXPECT_EQ(grid.model().index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(grid.cellBackground(2, 2), QColor(Qt::red));
}

TEST(Grid, EditsOnlyBodyCellsAndReportsThem)
{
    Grid grid;
    grid.setDimensions(3, 3, 2, 1); // a second fixed row takes no edits
    grid.model().setEditable(true);
    int editedRow = -1, editedColumn = -1;
    QObject::connect(&grid, &Grid::cellEdited, [&](int r, int c) { editedRow = r, editedColumn = c; });
    EXPECT_FALSE(grid.model().flags(grid.model().index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(grid.model().flags(grid.model().index(1, 1)) & Qt::ItemIsEditable);
    grid.model().setData(grid.model().index(1, 1), "7", Qt::EditRole);
    EXPECT_EQ(grid.text(2, 2), "7");
    EXPECT_EQ(editedRow, 2);
    EXPECT_EQ(editedColumn, 2);
}

TEST(Grid, ThirtyYearsThroughAProviderAreInstant)
{
    Grid grid;
    grid.model().setCellProvider([](int r, int c) { return QString::number(r * 100 + c); });
    QElapsedTimer timer;
    timer.start();
    grid.setDimensions(10959, 30, 1, 1);
    grid.resize(800, 600);
    grid.scrollToBottom();
    EXPECT_EQ(grid.model().index(10957, 28).data().toString(), QString::number(10958 * 100 + 29));
    EXPECT_LT(timer.elapsed(), 500);
}
