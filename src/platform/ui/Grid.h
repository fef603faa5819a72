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
// Fixed row 0 and fixed column 0 are drawn as the view's headers; further fixed rows are drawn
// in the heading colour and do not take edits. For very large tables a window may hand the grid
// a cell provider instead of texts, so nothing is copied per cell.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QTableView>

#include <functional>
#include <vector>

namespace fluvo::platform {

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
    int viewRowOffset() const { return headerRow() ? 1 : 0; }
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
    //! Joins cells of a row that hold the same text into one (heading rows spanning columns).
    void mergeEqualCells(int row);

    //! The selected block as tab-separated lines (for the clipboard), heading cells excluded.
    QString selectionAsTabText() const;
    //! Selected block in grid coordinates; false when nothing is selected.
    bool selectedBlock(int* top, int* left, int* bottom, int* right) const;
    void selectBlock(int top, int left, int bottom, int right);

    int gridRow(const QModelIndex& index) const;
    int gridColumn(const QModelIndex& index) const;

signals:
    void cellEdited(int row, int column);

private:
    GridModel m_model;
};

} // namespace fluvo::platform
