#pragma once
// The suite's grid: a table view over its own model, addressed the way the windows think of
// it: rows and columns counted from 0 including the fixed (heading) rows and columns.
//
//   Grid grid;
//   grid.setDimensions(366, 5, 1, 1);        // one heading row, one heading column
//   grid.setText(0, 1, "ETo (mm)");          // a heading cell
//   grid.setText(1, 1, "4.2");
//   grid.setCellBackground(1, 1, Qt::red);
//
// The fixed (heading) rows are drawn together as the view's column header, so they stay in view
// while the rows scroll; a heading row may join neighbouring cells of equal text into one
// (mergeEqualCells), as group titles over their columns. Fixed column 0 is drawn as the row
// header; further fixed columns are drawn in the heading colour and do not take edits. For very
// large tables a window may hand the grid a cell provider instead of texts, so nothing is copied
// per cell.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QTableView>

#include <functional>
#include <utility>
#include <vector>

namespace fluvo::platform {

//! Contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);
//! Black or white, whichever reads better on `background`. A coloured grid cell without a text
//! colour of its own is written in it.
QColor readableTextOn(const QColor& background);

class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using CellProvider = std::function<QString(int row, int column)>;

    explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setDimensions(int rows, int columns, int fixedRows, int fixedColumns);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }

    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    void setCellProvider(CellProvider provider);
    void setCellBackground(int row, int column, const QColor& colour);
    QColor cellBackground(int row, int column) const;
    void setCellForeground(int row, int column, const QColor& colour);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setCellAlignment(int row, int column, Qt::Alignment alignment);
    void setEditable(bool editable) { m_editable = editable; }
    void clearColours();
    //! Tells the view that every cell may have changed (after a provider's data changed).
    void refresh();

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    //! A cell was edited in the view (grid coordinates).
    void cellEdited(int row, int column);

private:
    int key(int row, int column) const { return row * m_columns + column; }
    bool headerRow() const { return m_fixedRows > 0; }
    bool headerColumn() const { return m_fixedColumns > 0; }
    //! Every fixed row is part of the column header.
    int viewRowOffset() const { return m_fixedRows; }
    int viewColumnOffset() const { return headerColumn() ? 1 : 0; }

    int m_rows = 0;
    int m_columns = 0;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    bool m_editable = false;
    std::vector<QString> m_texts;
    CellProvider m_provider;
    QHash<int, QColor> m_backgrounds;
    QHash<int, QColor> m_foregrounds;
    QHash<int, Qt::Alignment> m_cellAlignments;
    QHash<int, Qt::Alignment> m_columnAlignments;
};

class Grid;

//! The column header of a grid: one band per fixed row, each band's cells joined where the row
//! merges equal neighbours. A grid with a single heading row and no merges is drawn as Qt draws
//! any header.
class GridHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit GridHeader(Grid& grid);
    QSize sizeHint() const override;
    //! The cells of heading row `row` as drawn: first and last logical section of each, over the
    //! sections shown (a merged cell spans hidden sections between its ends).
    std::vector<std::pair<int, int>> headingCells(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawsBands() const;
    Grid& m_grid;
};

class Grid : public QTableView
{
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    GridModel& model() { return m_model; }
    const GridModel& model() const { return m_model; }

    void setDimensions(int rows, int columns, int fixedRows = 1, int fixedColumns = 1);
    int rows() const { return m_model.rows(); }
    int columns() const { return m_model.columns(); }
    QString text(int row, int column) const { return m_model.text(row, column); }
    void setText(int row, int column, const QString& text) { m_model.setText(row, column, text); }
    void setCellBackground(int row, int column, const QColor& c)
    {
        m_model.setCellBackground(row, column, c);
    }
    QColor cellBackground(int row, int column) const { return m_model.cellBackground(row, column); }
    void setCellForeground(int row, int column, const QColor& c)
    {
        m_model.setCellForeground(row, column, c);
    }
    void setColumnAlignment(int column, Qt::Alignment a) { m_model.setColumnAlignment(column, a); }
    //! Width of a grid column in pixels (column 0 with a heading column is the row header).
    void setGridColumnWidth(int column, int width);
    //! Hides or shows body row `row` (grid coordinates; heading rows stay).
    void setGridRowHidden(int row, bool hidden);
    //! Joins cells of a row that hold the same text into one: in a heading row, titles over
    //! groups of columns; in a body row, spans of the view. A heading row keeps its merging
    //! through later changes of the grid's size.
    void mergeEqualCells(int row);
    bool mergesCells(int row) const;
    //! Height of heading row `row` in pixels (0: one line of the header's font).
    void setHeadingRowHeight(int row, int height);
    int headingRowHeight(int row) const;
    //! How much room a column is given beside a heading's text.
    enum class HeadingRoom
    {
        Spare, //!< the text with room to spare around it
        Least  //!< no more than the header needs to draw the text whole
    };
    //! Widens the columns under each heading cell until its text fits on one line.
    void widenColumnsToHeadings(HeadingRoom room = HeadingRoom::Spare);
    //! The least width of heading cells that shows `text` whole, as the header draws it [px].
    int headingWidth(const QString& text) const;
    //! The least width of a column that shows `text` whole in its cells, as the view draws them
    //! (with the grid line) [px].
    int cellWidth(const QString& text) const;
    //! Widens each column shown until its body texts fit; it reads every cell, so it is meant
    //! for grids of a few rows.
    void widenColumnsToTexts();
    GridHeader& heading() const { return *m_header; }

    //! The selected block as tab-separated lines (for the clipboard), heading cells excluded.
    QString selectionAsTabText() const;
    //! Selected block in grid coordinates; false when nothing is selected.
    bool selectedBlock(int* top, int* left, int* bottom, int* right) const;
    void selectBlock(int top, int left, int bottom, int right);

    int gridRow(const QModelIndex& index) const;
    int gridColumn(const QModelIndex& index) const;

signals:
    void cellEdited(int row, int column);

protected:
    //! A cell whose text is drawn cut short shows the whole text as its tooltip.
    bool viewportEvent(QEvent* event) override;

private:
    GridModel m_model;
    GridHeader* m_header = nullptr;
    std::vector<bool> m_mergedHeadingRows;
    std::vector<int> m_headingRowHeights;
};

} // namespace fluvo::platform
