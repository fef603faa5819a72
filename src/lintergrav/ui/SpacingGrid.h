#pragma once
// A drain spacing results grid: two heading rows (merged group headings over the column titles)
// and run r in row r + 1. Grid 1 holds Hooghoudt runs (12 columns), grid 2 Glover-Dumm (14).

#include "lintergrav/core/DesignSession.h"
#include "platform/ui/Grid.h"

#include <QColor>
#include <QHash>

#include <vector>

namespace lintergrav::ui {

class SpacingGrid : public fluvo::platform::Grid
{
    Q_OBJECT
public:
    explicit SpacingGrid(core::Method method, QWidget* parent = nullptr);

    core::Method method() const { return m_method; }
    //! Formats the grid: headings, titles, widths; leaves the rows as they are.
    void setUp();
    //! Empties the grid to its two heading rows and one empty row.
    void clearRuns();
    //! Writes a run's inputs (appending a row first when addRow is set).
    void showInputs(const core::SpacingRuns& runs, int run, bool addRow);
    //! Writes the run's heads and layer depth below drain level, in orange.
    void showIntermediates(const core::SpacingRuns& runs, int run);
    //! Writes the stored spacing in red.
    void showResult(double spacing, int run);
    //! True when the first run's row has a run number in column 0.
    bool hasFirstRun() const { return !cell(2, 0).isEmpty(); }
    QString cell(int row, int column) const;
    QColor cellColour(int row, int column) const { return m_colours.value(row * 100 + column); }
    int rowCount() const { return static_cast<int>(m_cells.size()); }

private:
    void set(int row, int column, const QString& text, const QColor& colour = {});
    void refill();
    void scrollToRow(int row);

    core::Method m_method;
    int m_columns;
    std::vector<std::vector<QString>> m_cells;
    QHash<int, QColor> m_colours;
};

//! Rewrites every complete run of both methods into the two grids.
void showAllRuns(core::DesignSession& session, SpacingGrid& hooghoudt, SpacingGrid& gloverDumm);

} // namespace lintergrav::ui
