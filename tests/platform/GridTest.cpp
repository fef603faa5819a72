#include "platform/ui/Grid.h"

#include <QFontMetrics>
#include <QStringList>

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
    grid.setDimensions(4, 4, 1, 2); // a second fixed column takes no edits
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

// Every heading row belongs to the column header, so the headings stay in view while the body
// scrolls; the body's rows start below the last of them.
TEST(Grid, AllHeadingRowsFormTheColumnHeader)
{
    Grid grid;
    grid.setDimensions(5, 4, 2, 0);
    grid.setText(1, 2, "Rainfall");
    grid.setText(2, 2, "12.5");
    grid.model().setEditable(true);
    EXPECT_EQ(grid.model().rowCount(), 3);
    EXPECT_EQ(grid.model().index(0, 2).data().toString(), "12.5");
    EXPECT_TRUE(grid.model().flags(grid.model().index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid.gridRow(grid.model().index(0, 2)), 2);
    grid.selectBlock(2, 2, 2, 2);
    EXPECT_EQ(grid.selectionAsTabText(), "12.5\r\n");
    EXPECT_EQ(grid.heading().sizeHint().height(), grid.headingRowHeight(0) + grid.headingRowHeight(1));
    grid.setHeadingRowHeight(1, 40);
    EXPECT_EQ(grid.heading().sizeHint().height(), grid.headingRowHeight(0) + 40);
}

// Merged heading cells: equal neighbours of a merging row are one cell over the columns shown;
// a row that does not merge keeps one cell per column.
TEST(Grid, HeadingRowsJoinEqualNeighbours)
{
    Grid grid;
    grid.setDimensions(3, 6, 2, 0);
    const QStringList top = {"Date", "Date", "Total (mm)", "Total (mm)", "Total (mm)", "Maximum"};
    const QStringList below = {"From", "To", "Rainfall", "Irrigation", "Run-off", "W.T. Depth (m)"};
    for (int c = 0; c < 6; ++c) {
        grid.setText(0, c, top[c]);
        grid.setText(1, c, below[c]);
    }
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(grid.heading().headingCells(0).size(), 6u); // not merged yet
    grid.mergeEqualCells(0);
    EXPECT_TRUE(grid.mergesCells(0));
    EXPECT_FALSE(grid.mergesCells(1));
    EXPECT_EQ(grid.heading().headingCells(0), (Cells{{0, 1}, {2, 4}, {5, 5}}));
    EXPECT_EQ(grid.heading().headingCells(1).size(), 6u);
    grid.setColumnHidden(3, true); // the irrigation total with irrigation switched off
    EXPECT_EQ(grid.heading().headingCells(0), (Cells{{0, 1}, {2, 4}, {5, 5}}));
    grid.setColumnHidden(4, true);
    EXPECT_EQ(grid.heading().headingCells(0), (Cells{{0, 1}, {2, 2}, {5, 5}}));
    grid.setDimensions(4, 6, 2, 0); // a new size keeps the merging
    EXPECT_TRUE(grid.mergesCells(0));
}

// Columns narrower than their heading grow until the heading reads in full on one line; a
// merged heading shares the growth among its columns.
TEST(Grid, ColumnsWidenToTheirHeadings)
{
    Grid grid;
    grid.setDimensions(3, 4, 2, 0);
    for (int c = 1; c < 4; ++c)
        grid.setText(0, c, "Relative Transpiration (%)");
    grid.setText(0, 0, "Crop");
    grid.setText(1, 0, "Maricopa cotton");
    grid.setText(1, 1, "Moisture");
    grid.mergeEqualCells(0);
    grid.mergeEqualCells(1);
    for (int c = 0; c < 4; ++c)
        grid.setColumnWidth(c, 20);
    grid.widenColumnsToHeadings();
    const QFontMetrics metrics = grid.heading().fontMetrics();
    EXPECT_GT(grid.columnWidth(0), metrics.horizontalAdvance("Maricopa cotton"));
    EXPECT_GT(grid.columnWidth(1), metrics.horizontalAdvance("Moisture"));
    EXPECT_GT(grid.columnWidth(1) + grid.columnWidth(2) + grid.columnWidth(3),
              metrics.horizontalAdvance("Relative Transpiration (%)"));
    EXPECT_EQ(grid.columnWidth(2), grid.columnWidth(3));

    // body texts: a column grows to its longest, a wide one keeps its width
    grid.setText(2, 2, "Maricopa cotton_Sandy Loam");
    grid.setColumnWidth(3, 400);
    grid.widenColumnsToTexts();
    EXPECT_GT(grid.columnWidth(2), grid.fontMetrics().horizontalAdvance("Maricopa cotton_Sandy Loam"));
    EXPECT_EQ(grid.columnWidth(3), 400);
}

// Text on a coloured cell stands out: the results table's dark green, navy and red highlights.
TEST(Grid, ColouredCellsKeepTheirTextReadable)
{
    Grid grid;
    grid.setDimensions(3, 4, 1, 1);
    const struct
    {
        QColor background;
        QColor text;
    } cases[] = {
        {QColor(0, 128, 0), Qt::white},
        {QColor(0, 0, 128), Qt::white},
        {QColor(255, 0, 0), Qt::black},
        {QColor(255, 255, 192), Qt::black},
    };
    for (const auto& c : cases) {
        grid.setCellBackground(1, 1, c.background);
        const QColor text = grid.model().index(0, 0).data(Qt::ForegroundRole).value<QColor>();
        EXPECT_EQ(text, c.text) << c.background.name().toStdString();
        EXPECT_GE(contrastRatio(text, c.background), 4.5) << c.background.name().toStdString();
    }
    EXPECT_FALSE(grid.model().index(1, 1).data(Qt::ForegroundRole).isValid()); // no colour: the view's
    grid.setCellForeground(1, 1, Qt::blue); // a colour of the cell's own wins
    EXPECT_EQ(grid.model().index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
}

// Thirty years of days through a provider cost only the cells in view: the grid never walks its
// rows, however many, so it fills at once.
TEST(Grid, ThirtyYearsThroughAProviderAreInstant)
{
    Grid grid;
    int asked = 0;
    grid.model().setCellProvider([&asked](int r, int c) {
        ++asked;
        return QString::number(r * 100 + c);
    });
    grid.setDimensions(10959, 30, 1, 1);
    grid.resize(800, 600);
    grid.show();
    grid.scrollToBottom();
    grid.repaint();
    EXPECT_EQ(grid.model().index(10957, 28).data().toString(), QString::number(10958 * 100 + 29));
    EXPECT_GT(asked, 0);
    EXPECT_LT(asked, 10959) << "fewer cells than rows";
}
