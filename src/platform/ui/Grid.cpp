/*
 * Keeps a table of texts whose first rows and columns are headings, works out colours and sizes
 * for it, and shows it in a table view. GridModel holds the whole grid, fixed cells included, in
 * grid coordinates, and gives Qt only the cells past the view offsets, adding the offsets back on
 * every lookup. GridHeader draws the heading rows as stacked bands, in which neighbouring sections
 * with equal text can merge into one cell. Grid is the view that ties the model and header
 * together, maps between view and grid coordinates, and sizes columns to their texts. Call
 * setDimensions first, because it resets the model and spans; merging and widening read the texts,
 * so they come after the texts are set.
 */
#include "platform/ui/Grid.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace fluvo::platform {

namespace {

//! Room around a cell's text: the margins the view and the header draw [px].
constexpr int kCellPadding = 16;

//! Relative luminance of a colour, 0 black to 1 white, as contrast ratios weigh it.
double luminance(const QColor& colour)
{
    // Each channel in 0..1 is linearised first: small values are scaled straight down, the rest
    // undo the gamma curve; the next line then weighs green most and blue least.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

// The lighter luminance over the darker, each plus 0.05, so the order of a and b does not matter;
// the ratio runs from 1 for equal colours to 21 for black against white ((1 + 0.05) / (0 + 0.05)).
double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor& background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // A tie goes to black. On white, black scores 21 and white 1, so the text is black; on black
    // the result is the reverse.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

// Resets the whole model: negative sizes become 0 and the fixed counts stay within the new size,
// so 5 fixed rows in a 3-row grid become 3.
void GridModel::setDimensions(int rows, int columns, int fixedRows, int fixedColumns)
{
    beginResetModel();
    m_rows = std::max(0, rows);
    m_columns = std::max(0, columns);
    m_fixedRows = std::clamp(fixedRows, 0, m_rows);
    m_fixedColumns = std::clamp(fixedColumns, 0, m_columns);
    // With a provider the store stays empty and texts come from it; otherwise every cell starts
    // empty and old texts are lost.
    if (!m_provider)
        m_texts.assign(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns), QString());
    // Colours and per-cell alignments are dropped with the old shape; column alignments are kept.
    m_backgrounds.clear();
    m_foregrounds.clear();
    m_cellAlignments.clear();
    endResetModel();
}

QString GridModel::text(int row, int column) const
{
    // A cell out of range reads as empty; a provider, when set, answers for every cell in range,
    // fixed cells included.
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return {};
    if (m_provider)
        return m_provider(row, column);
    return m_texts[static_cast<size_t>(key(row, column))];
}

void GridModel::setText(int row, int column, const QString& text)
{
    // Ignored out of range, and while a provider supplies the texts, since there is no store then.
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns || m_provider)
        return;
    m_texts[static_cast<size_t>(key(row, column))] = text;
    // The signal depends on where the cell shows: a heading row in the column header, column 0
    // with a header column in the row header, any other cell as a view cell; a heading cell left
    // of the view's first column emits nothing.
    if (row < m_fixedRows) {
        if (column >= viewColumnOffset())
            emit headerDataChanged(Qt::Horizontal, column - viewColumnOffset(), column - viewColumnOffset());
    } else if (headerColumn() && column == 0) {
        emit headerDataChanged(Qt::Vertical, row - viewRowOffset(), row - viewRowOffset());
    } else {
        const QModelIndex i = index(row - viewRowOffset(), column - viewColumnOffset());
        emit dataChanged(i, i);
    }
}

// Switching the provider resets the model and drops stored texts either way: setting one empties
// the store, and removing one leaves every cell empty.
void GridModel::setCellProvider(CellProvider provider)
{
    beginResetModel();
    m_provider = std::move(provider);
    if (m_provider)
        m_texts.clear();
    else
        m_texts.assign(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns), QString());
    endResetModel();
}

void GridModel::setCellBackground(int row, int column, const QColor& colour)
{
    // An invalid colour removes the cell's own background, so data() falls back to its default.
    if (colour.isValid())
        m_backgrounds.insert(key(row, column), colour);
    else
        m_backgrounds.remove(key(row, column));
    // A heading cell has no view index, so nothing is emitted for it, but its colour is still
    // stored.
    const QModelIndex i = index(row - viewRowOffset(), column - viewColumnOffset());
    if (i.isValid())
        emit dataChanged(i, i, {Qt::BackgroundRole});
}

QColor GridModel::cellBackground(int row, int column) const
{
    return m_backgrounds.value(key(row, column));
}

void GridModel::setCellForeground(int row, int column, const QColor& colour)
{
    m_foregrounds.insert(key(row, column), colour);
    const QModelIndex i = index(row - viewRowOffset(), column - viewColumnOffset());
    if (i.isValid())
        emit dataChanged(i, i, {Qt::ForegroundRole});
}

// Alignments emit no change signal; a view sees them only when it next asks for data, for example
// after refresh().
void GridModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_columnAlignments.insert(column, alignment);
}

void GridModel::setCellAlignment(int row, int column, Qt::Alignment alignment)
{
    m_cellAlignments.insert(key(row, column), alignment);
}

// refresh() repaints every cell and header, since any of them may have lost a colour.
void GridModel::clearColours()
{
    m_backgrounds.clear();
    m_foregrounds.clear();
    refresh();
}

void GridModel::refresh()
{
    // An empty view has no valid corner index, so only the header signals go out, with the range 0
    // to 0.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // The view's rows are the grid's rows past the view offset; columns follow the same rule.
    return parent.isValid() ? 0 : m_rows - viewRowOffset();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns - viewColumnOffset();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // View coordinates become grid coordinates before any lookup, so every per-cell map is keyed
    // in grid terms.
    const int row = index.row() + viewRowOffset();
    const int column = index.column() + viewColumnOffset();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(row, column);
    case Qt::BackgroundRole: {
        const auto it = m_backgrounds.constFind(key(row, column));
        if (it != m_backgrounds.constEnd())
            return *it;
        // A fixed cell without its own colour gets the palette's button colour, so a fixed column
        // that shows as a view cell looks like a heading.
        if (row < m_fixedRows || column < m_fixedColumns)
            return QPalette().color(QPalette::Button);
        return {};
    }
    case Qt::ForegroundRole: {
        const auto it = m_foregrounds.constFind(key(row, column));
        if (it != m_foregrounds.constEnd())
            return *it;
        // A coloured cell keeps its text readable: black or white, whichever stands out more.
        const auto background = m_backgrounds.constFind(key(row, column));
        // Only a background set on the cell chooses the text colour; fixed cells on the button
        // colour keep the style's default text colour.
        return background != m_backgrounds.constEnd() ? QVariant(readableTextOn(*background)) : QVariant();
    }
    case Qt::TextAlignmentRole: {
        // Alignment comes from the cell first, then its column, else it is right-aligned and
        // vertically centred.
        const auto cell = m_cellAlignments.constFind(key(row, column));
        if (cell != m_cellAlignments.constEnd())
            return QVariant::fromValue(*cell);
        const auto col = m_columnAlignments.constFind(column);
        if (col != m_columnAlignments.constEnd())
            return QVariant::fromValue(*col);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only edits of stored text are accepted; with a provider the view cannot write.
    if (role != Qt::EditRole || !index.isValid() || m_provider)
        return false;
    const int row = index.row() + viewRowOffset();
    const int column = index.column() + viewColumnOffset();
    setText(row, column, value.toString());
    // cellEdited carries grid coordinates, and it follows setText, which has already told the view
    // about the change.
    emit cellEdited(row, column);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the display text comes from the grid; other roles keep Qt's defaults.
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return headerRow() ? text(0, section + viewColumnOffset()) : QString();
    return headerColumn() ? text(section + viewRowOffset(), 0) : QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int row = index.row() + viewRowOffset();
    const int column = index.column() + viewColumnOffset();
    // Fixed cells are never editable, even when they show as view cells.
    if (m_editable && !m_provider && row >= m_fixedRows && column >= m_fixedColumns)
        f |= Qt::ItemIsEditable;
    return f;
}

// ---------------------------------------------------------------------------------------------
// The column header

GridHeader::GridHeader(Grid& grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid)
{
    setSectionsClickable(true);
    // A band's merged cells change with the width of any of their columns.
    connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
}

// Bands replace Qt's single header row only when there is more to show: two or more heading rows,
// or one heading row whose equal texts merge.
bool GridHeader::drawsBands() const
{
    const int headingRows = m_grid.model().fixedRows();
    if (headingRows > 1)
        return true;
    return headingRows == 1 && m_grid.mergesCells(0);
}

QSize GridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (drawsBands()) {
        // The header is as tall as all heading rows stacked, each at headingRowHeight().
        int height = 0;
        for (int r = 0; r < m_grid.model().fixedRows(); ++r)
            height += m_grid.headingRowHeight(r);
        size.setHeight(height);
    }
    return size;
}

// Groups a heading row's visible sections, in visual order, into (first, last) logical ranges; in
// a merging row a section joins the previous range when their texts match. Texts "Flow", "Flow",
// "Level" give (0, 1) and (2, 2); without merging there is one range per section.
std::vector<std::pair<int, int>> GridHeader::headingCells(int row) const
{
    std::vector<std::pair<int, int>> cells;
    const GridModel& model = m_grid.model();
    // Logical section n shows grid column n + 1 when grid column 0 is the row header.
    const int offset = model.fixedColumns() > 0 ? 1 : 0;
    const bool merge = m_grid.mergesCells(row);
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        // Hidden and zero-width sections are skipped, so equal texts on either side of one still
        // merge.
        if (isSectionHidden(logical) || sectionSize(logical) == 0)
            continue;
        const QString text = model.text(row, logical + offset);
        if (merge && !cells.empty() && model.text(row, cells.back().second + offset) == text)
            cells.back().second = logical;
        else
            cells.emplace_back(logical, logical);
    }
    return cells;
}

void GridHeader::paintEvent(QPaintEvent* event)
{
    if (!drawsBands()) {
        QHeaderView::paintEvent(event);
        return;
    }
    // Rows stack from the top; each range is painted as one header cell from its first section's
    // left edge to its last section's right edge, with the first section's text centred.
    QPainter painter(viewport());
    painter.setFont(font());
    const GridModel& model = m_grid.model();
    const int offset = model.fixedColumns() > 0 ? 1 : 0;
    int top = 0;
    for (int r = 0; r < model.fixedRows(); ++r) {
        const int height = m_grid.headingRowHeight(r);
        for (const auto& [first, last] : headingCells(r)) {
            const int left = sectionViewportPosition(first);
            const int right = sectionViewportPosition(last) + sectionSize(last);
            const QRect cell(left, top, right - left, height);
            // Ranges outside the area to repaint are not drawn.
            if (!cell.intersects(event->rect()))
                continue;
            QStyleOptionHeader option;
            initStyleOption(&option);
            option.rect = cell;
            option.section = first;
            option.text = model.text(r, first + offset);
            option.textAlignment = Qt::AlignCenter;
            // Every band cell is drawn as a middle section, so none gets the style's look for a
            // first or last section.
            option.position = QStyleOptionHeader::Middle;
            option.state |= QStyle::State_Enabled;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
        top += height;
    }
}

// ---------------------------------------------------------------------------------------------
// The grid

Grid::Grid(QWidget* parent) : QTableView(parent)
{
    m_header = new GridHeader(*this);
    setHorizontalHeader(m_header);
    setModel(&m_model);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // Each row is one text line plus 6 px tall.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed); // keeps long tables fast
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    connect(&m_model, &GridModel::cellEdited, this, &Grid::cellEdited);
}

void Grid::setDimensions(int rows, int columns, int fixedRows, int fixedColumns)
{
    // Spans refer to view cells of the old shape, so they are removed before the model is reset.
    clearSpans();
    m_model.setDimensions(rows, columns, fixedRows, fixedColumns);
    // The merge flags and heights follow the model's clamped count of heading rows; rows that
    // remain keep their settings, and new rows start unmerged at the default height.
    m_mergedHeadingRows.resize(static_cast<std::size_t>(m_model.fixedRows()), false);
    m_headingRowHeights.resize(static_cast<std::size_t>(m_model.fixedRows()), 0);
    // The column header shows only when there are heading rows, the row header only when there are
    // fixed columns.
    horizontalHeader()->setVisible(fixedRows > 0);
    verticalHeader()->setVisible(fixedColumns > 0);
    // updateGeometry lets the header's new sizeHint take effect.
    m_header->updateGeometry();
    updateGeometries();
}

void Grid::setGridColumnWidth(int column, int width)
{
    // With fixed columns, grid column 0 is the row header, so its width is the header's; every
    // other column moves one place left into the view.
    if (m_model.fixedColumns() > 0 && column == 0)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(column - (m_model.fixedColumns() > 0 ? 1 : 0), width);
}

void Grid::setGridRowHidden(int row, bool hidden)
{
    // Heading rows cannot be hidden this way; the call is ignored for them.
    if (row >= m_model.fixedRows())
        setRowHidden(row - m_model.fixedRows(), hidden);
}

// Negative rows are ignored. A heading row is only flagged, and the header merges it on every
// paint, so later text changes are followed. A data row gets table spans now, from its current
// texts, and later edits do not update them.
void Grid::mergeEqualCells(int row)
{
    if (row < 0)
        return;
    if (row < m_model.fixedRows()) {
        m_mergedHeadingRows[static_cast<std::size_t>(row)] = true;
        m_header->updateGeometry();
        updateGeometries();
        m_header->viewport()->update();
        return;
    }
    const int viewRow = row - m_model.fixedRows();
    // start marks the first column of a run of equal texts; at a different text, or past the last
    // column, a run of two or more becomes one span. With texts a, a, b, b in grid columns 1 to 4
    // of a 5-column grid with a row header, view columns 0-1 and 2-3 are spanned.
    const int offset = m_model.fixedColumns() > 0 ? 1 : 0;
    int start = offset;
    for (int c = offset + 1; c <= m_model.columns(); ++c) {
        if (c == m_model.columns() || m_model.text(row, c) != m_model.text(row, start)) {
            if (c - start > 1)
                setSpan(viewRow, start - offset, 1, c - start);
            start = c;
        }
    }
}

bool Grid::mergesCells(int row) const
{
    return row >= 0 && row < static_cast<int>(m_mergedHeadingRows.size()) &&
           m_mergedHeadingRows[static_cast<std::size_t>(row)];
}

// Rows out of range are ignored; a height of 0 or less restores the default.
void Grid::setHeadingRowHeight(int row, int height)
{
    if (row < 0 || row >= static_cast<int>(m_headingRowHeights.size()))
        return;
    m_headingRowHeights[static_cast<std::size_t>(row)] = std::max(0, height);
    m_header->updateGeometry();
    updateGeometries();
}

int Grid::headingRowHeight(int row) const
{
    // The default is the header font's line height plus 8 px, and a set height is never below the
    // line height plus 4 px. With a 16 px line: the default is 24, a set 10 becomes 20, and a set
    // 30 stays 30.
    const int line = m_header->fontMetrics().height() + 8;
    if (row < 0 || row >= static_cast<int>(m_headingRowHeights.size()))
        return line;
    const int set = m_headingRowHeights[static_cast<std::size_t>(row)];
    return set > 0 ? std::max(set, m_header->fontMetrics().height() + 4) : line;
}

// The width the header style needs for a section with this text, margins included.
int Grid::headingWidth(const QString& text) const
{
    QStyleOptionHeader option;
    option.initFrom(m_header);
    option.orientation = Qt::Horizontal;
    option.text = text;
    option.textAlignment = Qt::AlignCenter;
    return m_header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), m_header).width();
}

// The width the view's style needs for a cell with this text, plus 1 px for the grid line when it
// is shown.
int Grid::cellWidth(const QString& text) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    const int gridLine = showGrid() ? 1 : 0;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width() + gridLine;
}

// Widens the columns under each heading range until the heading fits. HeadingRoom::Least asks the
// style for the section width; any other room takes the text's advance plus kCellPadding. The
// shortfall is shared evenly and rounded up: needing 100 px over columns of 30, 30 and 20, each
// grows by ceil(20 / 3) = 7.
void Grid::widenColumnsToHeadings(HeadingRoom room)
{
    const QFontMetrics metrics = m_header->fontMetrics();
    const int offset = m_model.fixedColumns() > 0 ? 1 : 0;
    for (int r = 0; r < m_model.fixedRows(); ++r) {
        for (const auto& [first, last] : m_header->headingCells(r)) {
            const QString& text = m_model.text(r, first + offset);
            const int needed = room == HeadingRoom::Least ? headingWidth(text)
                                                          : metrics.horizontalAdvance(text) + kCellPadding;
            std::vector<int> shown;
            int width = 0;
            // Only visible columns wider than zero share the width; a range with none of them is
            // left alone.
            for (int logical = first; logical <= last; ++logical)
                if (!isColumnHidden(logical) && columnWidth(logical) > 0) {
                    shown.push_back(logical);
                    width += columnWidth(logical);
                }
            if (shown.empty() || width >= needed)
                continue;
            const int n = static_cast<int>(shown.size());
            const int extra = (needed - width + n - 1) / n;
            for (int logical : shown)
                setColumnWidth(logical, columnWidth(logical) + extra);
        }
    }
}

// Widens, and never narrows, each visible column to its widest data-row text plus kCellPadding;
// heading texts are left to widenColumnsToHeadings.
void Grid::widenColumnsToTexts()
{
    const QFontMetrics metrics = fontMetrics();
    const int offset = m_model.fixedColumns() > 0 ? 1 : 0;
    for (int logical = 0; logical < m_model.columnCount(); ++logical) {
        if (isColumnHidden(logical) || columnWidth(logical) == 0)
            continue;
        int widest = 0;
        for (int r = m_model.fixedRows(); r < m_model.rows(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(m_model.text(r, logical + offset)));
        if (widest + kCellPadding > columnWidth(logical))
            setColumnWidth(logical, widest + kCellPadding);
    }
}

bool Grid::viewportEvent(QEvent* event)
{
    // A column held narrower than its longest text (a long name in a window as wide as the
    // screen allows) draws that text shortened; the whole text stays at hand under the pointer.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QRect cell = visualRect(index);
        const QString text = index.data(Qt::DisplayRole).toString();
        const int gridLine = showGrid() ? 1 : 0; // the cell's rectangle leaves out its grid line
        // The tip shows only for text wider than its cell, grid line included; any other tooltip
        // event goes to Qt's own handling.
        if (index.isValid() && cellWidth(text) > cell.width() + gridLine) {
            QToolTip::showText(help->globalPos(), text, viewport(), cell);
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

// View to grid coordinates: rows move past the heading rows, columns past the row header when
// there is one.
int Grid::gridRow(const QModelIndex& index) const
{
    return index.row() + m_model.fixedRows();
}

int Grid::gridColumn(const QModelIndex& index) const
{
    return index.column() + (m_model.fixedColumns() > 0 ? 1 : 0);
}

// The bounding rectangle, in grid coordinates, of all selected cells; the view allows only
// contiguous selections, so it matches the selection. Without a selection it returns false and
// leaves the outputs untouched.
bool Grid::selectedBlock(int* top, int* left, int* bottom, int* right) const
{
    const QModelIndexList indexes =
        selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (indexes.isEmpty())
        return false;
    int t = INT_MAX, l = INT_MAX, b = -1, r = -1;
    for (const QModelIndex& i : indexes) {
        t = std::min(t, gridRow(i));
        b = std::max(b, gridRow(i));
        l = std::min(l, gridColumn(i));
        r = std::max(r, gridColumn(i));
    }
    *top = t;
    *left = l;
    *bottom = b;
    *right = r;
    return true;
}

// Grid coordinates are moved into the view before selecting, and any earlier selection is
// replaced.
void Grid::selectBlock(int top, int left, int bottom, int right)
{
    const int ro = m_model.fixedRows();
    const int co = m_model.fixedColumns() > 0 ? 1 : 0;
    const QItemSelection selection(m_model.index(top - ro, left - co),
                                   m_model.index(bottom - ro, right - co));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The selected block as text: tabs between cells and CR LF after every row, the last row included;
// empty when nothing is selected.
QString Grid::selectionAsTabText() const
{
    int top, left, bottom, right;
    if (!selectedBlock(&top, &left, &bottom, &right))
        return {};
    QString out;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (c > left)
                out += QLatin1Char('\t');
            out += m_model.text(r, c);
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

} // namespace fluvo::platform
