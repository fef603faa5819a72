#pragma once
// Single-diameter pipe design: discharge, inside diameter, hydraulic gradient and roughness on
// scroll bars, one of the first three evaluated by Manning's formula per run; a discharge
// calculator from drain spacing, field length and drainage coefficient; two result grids (values
// as evaluated, and converted) and a full-screen view of both.

#include "ModuleWindow.h"
#include "platform/ui/Grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace lintergrav::ui {

//! A pipe results grid: a heading row and run r in row r.
class PipeGrid : public fluvo::platform::Grid
{
    Q_OBJECT
public:
    PipeGrid(bool safetyColumn, int width, QWidget* parent = nullptr);
    void clearRuns();
    //! Writes a run's row (evaluated or converted values), its evaluated value in red.
    void showRun(const core::PipeRuns& runs, int run, bool converted);
    QString cell(int row, int column) const;
    int rowCount() const { return static_cast<int>(m_cells.size()); }

private:
    void refill();
    int m_columns;
    int m_width;
    std::vector<std::vector<QString>> m_cells;
    std::vector<int> m_redColumn;
};

class PipeWindow : public ModuleWindow
{
    Q_OBJECT
public:
    explicit PipeWindow(core::DesignSession& session, QWidget* parent = nullptr);

    ScrollInput* input(int i) const { return m_inputs.at(static_cast<size_t>(i)); }
    QRadioButton* option(int k) const { return m_options.at(static_cast<size_t>(k)); }
    QPushButton* runButton() const { return m_run; }
    QPushButton* evaluateButton() const { return m_evaluate; }
    QLineEdit* dischargeText() const { return m_discharge; }
    //! Grid 1 holds the runs as evaluated, grid 2 as converted.
    PipeGrid* grid(int g) const { return m_grids.at(static_cast<size_t>(g - 1)); }

    void evaluateDischarge();
    void chooseParameter(int k);
    void runDesign();
    void refreshTables();

protected:
    QString resultsText() const override;
    bool readResultsFile(const QString& path) override;

private:
    void inputChanged(int i);
    void resetTables();
    void showRun(int run);

    std::array<ScrollInput*, 8> m_inputs{};
    std::array<QRadioButton*, 4> m_options{};
    QLineEdit* m_discharge = nullptr;
    QPushButton* m_evaluate = nullptr;
    QPushButton* m_run = nullptr;
    std::array<PipeGrid*, 2> m_grids{};
};

//! Both grids of the design window, full screen, with a column for the safety factor.
class PipeResultsView : public ResultsView
{
    Q_OBJECT
public:
    explicit PipeResultsView(const core::DesignSession& session, QWidget* parent = nullptr);
    PipeGrid* grid(int g) const { return m_grids.at(static_cast<size_t>(g - 1)); }

private:
    std::array<PipeGrid*, 2> m_grids{};
};

} // namespace lintergrav::ui
