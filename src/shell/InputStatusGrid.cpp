/*
 * Implements a fixed 11-by-2 table model over a flat array of cells, and the table view that shows
 * it. Each setter changes one cell and emits dataChanged for just that cell, so the view repaints
 * it. data turns each cell into display, colour, font and background roles, drawing row 0 and
 * column 0 as headings. The view hides its headers and scroll bars and sizes itself to the rows
 * currently shown.
 */
#include "shell/InputStatusGrid.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QStyledItemDelegate>

namespace fluvo::shell {

InputStatusModel::InputStatusModel(QObject* parent) : QAbstractTableModel(parent) {}

// Signals a single-cell range, so views repaint only that cell.
void InputStatusModel::changed(int row, int column)
{
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

void InputStatusModel::setText(int row, int column, const QString& text)
{
    cell(row, column).text = text;
    changed(row, column);
}

void InputStatusModel::setColour(int row, int column, const QColor& colour)
{
    cell(row, column).colour = colour;
    changed(row, column);
}

void InputStatusModel::setBold(int row, int column, bool bold)
{
    cell(row, column).bold = bold;
    changed(row, column);
}

// Writes column 1 only, the status column, and emits one change for both values.
void InputStatusModel::setStatus(int row, const QString& text, const QColor& colour)
{
    Cell& c = cell(row, 1);
    c.text = text;
    c.colour = colour;
    changed(row, 1);
}

// A table model has no child items, so a valid parent gives zero rows.
int InputStatusModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kRows;
}

int InputStatusModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant InputStatusModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Cell& c = cell(index.row(), index.column());
    // Fixed cells are row 0 and column 0, drawn on the button background like headings.
    const bool fixed = index.row() == 0 || index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return c.text;
    case Qt::ForegroundRole:
        // Row titles are headings; the status cells and the overall cell carry the status colour.
        if (index.column() == 0 && index.row() != 0)
            return QApplication::palette().color(QPalette::ButtonText);
        // Every other cell, including the corner at row 0, column 0, uses its stored colour. A
        // colour stored on a row title below row 0 is therefore never shown.
        return c.colour;
    case Qt::BackgroundRole:
        if (fixed)
            return QApplication::palette().color(QPalette::Button);
        return {};
    case Qt::FontRole: {
        QFont f = QApplication::font();
        // Row 0 and cells marked bold get a bold font one point larger than the application font.
        if (c.bold || index.row() == 0) {
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() + 1.0);
        }
        return f;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

Qt::ItemFlags InputStatusModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are enabled but neither selectable nor editable, so clicks still reach the view
    // without highlighting a cell.
    return Qt::ItemIsEnabled;
}

namespace {
// Heights in pixels: the heading row is taller than the ten status rows, and sizeHint sums these
// heights.
constexpr int kRowHeight = 26;
constexpr int kHeaderRowHeight = 34;
constexpr int kTitleColumnWidth = 190;
} // namespace

InputStatusGrid::InputStatusGrid(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("MsFlexGridStatus"));
    setModel(&m_model);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    setCursor(Qt::PointingHandCursor);
    // Fixed section sizes keep the row heights set below; the hidden vertical header still holds
    // them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int r = 0; r < InputStatusModel::kRows; ++r)
        setRowHeight(r, r == 0 ? kHeaderRowHeight : kRowHeight);
    setColumnWidth(0, kTitleColumnWidth);
    horizontalHeader()->setStretchLastSection(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Forwards each click as a row number, which is all the main window uses to pick a command.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) { emit rowClicked(i.row()); });
}

void InputStatusGrid::setRowShown(int row, bool shown)
{
    setRowHidden(row, !shown);
    // updateGeometry makes the parent layout ask sizeHint again, so the grid shrinks or grows with
    // the rows shown.
    updateGeometry();
}

QSize InputStatusGrid::sizeHint() const
{
    // Height is the frame plus each visible row. With all rows shown that is 34 + 10 × 26 = 294
    // pixels plus the frame, and hiding the three plan rows takes off 78. Width is the title
    // column plus 360.
    int h = 2 * frameWidth();
    for (int r = 0; r < InputStatusModel::kRows; ++r)
        if (!isRowHidden(r))
            h += rowHeight(r);
    return {kTitleColumnWidth + 360 + 2 * frameWidth(), h};
}

QSize InputStatusGrid::minimumSizeHint() const
{
    // The minimum width is 350 pixels, but the height never drops below sizeHint's, so rows are
    // not squeezed.
    return {kTitleColumnWidth + 160, sizeHint().height()};
}

} // namespace fluvo::shell
