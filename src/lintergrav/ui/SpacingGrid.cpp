#include "SpacingGrid.h"

#include "lintergrav/core/Format.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

namespace lintergrav::ui {

using core::fixed;
using core::Method;

namespace {

const QColor kOrange(255, 192, 128);
//! What a cell needs besides its text: the view's margins on both sides [px].
constexpr int kTextMargins = 8;
//! The grid's width when its columns need no more [px].
constexpr int kWidth = 720;
const QColor kRed(255, 0, 0);

// Columns: 0 the run, then column p the run table's parameter p up to the safety factor S, the
// intermediates after it, and the spacing L last.
namespace hooghoudt {
using namespace core::hooghoudt;
constexpr int kh = S + 1; //!< h = W - H, the head midway between the drains [m]
constexpr int ka = S + 2; //!< a = D - W, the layer below the drains [m]
constexpr int kL = S + 3; //!< the spacing
} // namespace hooghoudt
namespace gloverdumm {
using namespace core::gloverdumm;
constexpr int kh0 = S + 1; //!< h0 = W - H0 [m]
constexpr int khT = S + 2; //!< hT = W - HT [m]
constexpr int ka = S + 3;  //!< a = D - W [m]
constexpr int kL = S + 4;  //!< the spacing
} // namespace gloverdumm

QStringList titles(Method m)
{
    if (m == Method::Hooghoudt)
        return {"Run",  "q(mm/day)", "K1(m/day)", "K2(m/day)", "H(m)", "W(m)",
                "D(m)", "U(m)",      "S(%)",      "h(m)",      "a(m)", "L(m)"};
    return {"Run",  "T(days)", "K(m/day)", "P(%)",  "H0(m)", "HT(m)", "W(m)",
            "D(m)", "U(m)",    "S(%)",     "h0(m)", "hT(m)", "a(m)",  "L(m)"};
}

QString groupHeading(Method m, int column)
{
    const int inputs = core::safetyParameter(m);
    const int intermediates = m == Method::Hooghoudt ? 2 : 3;
    if (column == 0)
        return {};
    if (column <= inputs)
        return QStringLiteral("Input Parameters");
    if (column <= inputs + intermediates)
        return QStringLiteral("Intermediates");
    return QStringLiteral("Results");
}

} // namespace

SpacingGrid::SpacingGrid(Method method, QWidget* parent)
    : Grid(parent), m_method(method),
      m_columns(method == Method::Hooghoudt ? hooghoudt::kL + 1 : gloverdumm::kL + 1)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    QFont small = font();
    small.setPointSizeF(7.5);
    setFont(small);
    verticalHeader()->setDefaultSectionSize(20);
    m_cells.assign(3, std::vector<QString>(static_cast<size_t>(m_columns)));
    setUp();
}

QString SpacingGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return {};
    return m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void SpacingGrid::set(int row, int column, const QString& text, const QColor& colour)
{
    m_cells.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)) = text;
    if (colour.isValid())
        m_colours.insert(row * 100 + column, colour);
    else
        m_colours.remove(row * 100 + column);
}

void SpacingGrid::setUp()
{
    const QStringList t = titles(m_method);
    for (int c = 0; c < m_columns; ++c) {
        set(0, c, groupHeading(m_method, c));
        set(1, c, t[c]);
    }
    refill();
}

void SpacingGrid::clearRuns()
{
    m_cells.assign(3, std::vector<QString>(static_cast<size_t>(m_columns)));
    m_colours.clear();
    setUp();
}

void SpacingGrid::refill()
{
    const int firstRow = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    setDimensions(rowCount(), m_columns, 0, 0);
    const QColor heading = palette().color(QPalette::Button);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < m_columns; ++c) {
            setText(r, c, cell(r, c));
            if (r < 2)
                setCellBackground(r, c, heading);
            const auto it = m_colours.constFind(r * 100 + c);
            if (it != m_colours.constEnd())
                setCellForeground(r, c, *it);
        }
    }
    for (int c = 0; c < m_columns; ++c)
        setColumnAlignment(c, Qt::AlignCenter);
    mergeEqualCells(0);
    // Width 700 pixels: each column 2/24 (2/28), the run column half of that, and in grid 1 the
    // recharge and conductivities 2/23.
    const int width = 700;
    const int parts = m_method == Method::Hooghoudt ? 24 : 28;
    for (int c = 0; c < m_columns; ++c)
        setGridColumnWidth(c, width * 2 / parts);
    setGridColumnWidth(0, width / parts);
    if (m_method == Method::Hooghoudt)
        for (int c = hooghoudt::q; c <= hooghoudt::K2; ++c)
            setGridColumnWidth(c, width * 2 / 23);
    // No column narrower than its title and values ("K(m/day)" and "Run" were cut; the group
    // titles of row 0 span several columns), and the grid as wide as its columns.
    const QFontMetrics metrics = fontMetrics();
    int total = 0;
    for (int c = 0; c < m_columns; ++c) {
        int widest = 0;
        for (int r = 1; r < rowCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(cell(r, c)));
        setGridColumnWidth(c, std::max(columnWidth(c), widest + kTextMargins));
        total += columnWidth(c);
    }
    setFixedWidth(std::max(kWidth, total + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()));
    verticalScrollBar()->setValue(firstRow);
}

void SpacingGrid::scrollToRow(int row)
{
    scrollTo(model().index(row, 0), QAbstractItemView::PositionAtTop);
}

void SpacingGrid::showInputs(const core::SpacingRuns& runs, int run, bool addRow)
{
    if (addRow)
        m_cells.emplace_back(static_cast<size_t>(m_columns));
    const int row = run + 1;
    while (rowCount() <= row)
        m_cells.emplace_back(static_cast<size_t>(m_columns));
    const core::RunTable& t = runs.table(m_method);
    set(row, 0, QString::number(run));
    if (m_method == Method::Hooghoudt) {
        using namespace hooghoudt;
        set(row, q, fixed(t.value(run, q) * 1000.0, 1)); // shown in mm/day
        for (int p = K1; p <= U; ++p)
            set(row, p, fixed(t.value(run, p), 2));
        set(row, S, QString::number(t.value(run, S)));
    } else {
        using namespace gloverdumm;
        set(row, T, QString::number(t.value(run, T)));
        for (int p = K; p <= U; ++p)
            set(row, p, fixed(t.value(run, p), 2));
        set(row, S, QString::number(t.value(run, S)));
    }
    refill();
}

void SpacingGrid::showIntermediates(const core::SpacingRuns& runs, int run)
{
    const int row = run + 1;
    const core::RunTable& t = runs.table(m_method);
    if (m_method == Method::Hooghoudt) {
        using namespace hooghoudt;
        set(row, kh, fixed(t.value(run, W) - t.value(run, H), 2), kOrange);
        set(row, ka, fixed(t.value(run, D) - t.value(run, W), 2), kOrange);
    } else {
        using namespace gloverdumm;
        set(row, kh0, fixed(t.value(run, W) - t.value(run, H0), 2), kOrange);
        set(row, khT, fixed(t.value(run, W) - t.value(run, HT), 2), kOrange);
        set(row, ka, fixed(t.value(run, D) - t.value(run, W), 2), kOrange);
    }
    refill();
    scrollToRow(row);
}

void SpacingGrid::showResult(double spacing, int run)
{
    const int row = run + 1;
    while (rowCount() <= row)
        m_cells.emplace_back(static_cast<size_t>(m_columns));
    set(row, m_columns - 1, fixed(spacing, 2), kRed);
    refill();
    scrollToRow(row);
}

void showAllRuns(core::DesignSession& session, SpacingGrid& hooghoudt, SpacingGrid& gloverDumm)
{
    for (SpacingGrid* grid : {&hooghoudt, &gloverDumm}) {
        const Method m = grid->method();
        bool& addRow = session.addRow(m);
        addRow = false;
        for (int run = 1; run < session.spacingRuns.counter(m); ++run) {
            grid->showInputs(session.spacingRuns, run, addRow);
            grid->showIntermediates(session.spacingRuns, run);
            grid->showResult(session.spacingRuns.table(m).value(run, core::spacingParameter(m)), run);
            addRow = true;
        }
    }
}

} // namespace lintergrav::ui
