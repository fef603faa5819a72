#pragma once
// The input-status grid `MsFlexGridStatus` of the main window: 11 rows by 2 columns, row 0 and
// column 0 fixed; column 1 shows each input's status in its status colour.

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

#include <array>

namespace fluvo::shell {

//! Status colours of the grid's texts.
namespace StatusColour {
inline const QColor Red{192, 0, 0};       //!< missing or conflicting input (192, &HC0)
inline const QColor Green{0, 128, 0};     //!< input set (&H8000)
inline const QColor Black{0, 0, 0};       //!< optional input not used
inline const QColor Faded{150, 150, 150}; //!< the run parameters before they are due (menu-background grey)
} // namespace StatusColour

class InputStatusModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kRows = 11;
    static constexpr int kColumns = 2;

    explicit InputStatusModel(QObject* parent = nullptr);

    QString text(int row, int column) const { return cell(row, column).text; }
    QColor colour(int row, int column) const { return cell(row, column).colour; }
    bool bold(int row, int column) const { return cell(row, column).bold; }
    void setText(int row, int column, const QString& text);
    void setColour(int row, int column, const QColor& colour);
    void setBold(int row, int column, bool bold);
    //! Text and colour together.
    void setStatus(int row, const QString& text, const QColor& colour);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Cell
    {
        QString text;
        QColor colour = StatusColour::Black;
        bool bold = false;
    };
    const Cell& cell(int row, int column) const { return m_cells.at(row * kColumns + column); }
    Cell& cell(int row, int column) { return m_cells.at(row * kColumns + column); }
    void changed(int row, int column);

    std::array<Cell, kRows * kColumns> m_cells;
};

//! The view: fixed cells drawn as headings, hidden rows have no height, no scroll bars; its
//! height follows the rows shown.
class InputStatusGrid : public QTableView
{
    Q_OBJECT
public:
    explicit InputStatusGrid(QWidget* parent = nullptr);

    InputStatusModel& statusModel() { return m_model; }
    const InputStatusModel& statusModel() const { return m_model; }

    //! Height 0 hides a row; any other height shows it.
    void setRowShown(int row, bool shown);
    bool rowShown(int row) const { return !isRowHidden(row); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    //! A click on a cell, by its row.
    void rowClicked(int row);

private:
    InputStatusModel m_model;
};

} // namespace fluvo::shell
