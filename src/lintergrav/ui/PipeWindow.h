#pragma once
// Single-diameter pipe design: discharge, inside diameter, hydraulic gradient and roughness on
// scroll bars, one of the first three evaluated by Manning's formula per run; a discharge
// calculator from drain spacing, field length and drainage coefficient; two result grids (values
// as evaluated, and converted) and a full-screen view of both.

#include "Widgets.h"
#include "lintergrav/core/Session.h"
#include "platform/ui/Grid.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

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

class PipeResultsView;

class PipeWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PipeWindow(core::Session& session, QWidget* parent = nullptr);

    ScrollInput* input(int i) const { return m_inputs.at(static_cast<size_t>(i)); }
    QRadioButton* option(int k) const { return m_options.at(static_cast<size_t>(k)); }
    QPushButton* runButton() const { return m_run; }
    QPushButton* evaluateButton() const { return m_evaluate; }
    QLineEdit* dischargeText() const { return m_discharge; }
    PipeGrid* grid(int g) const { return g == 1 ? m_grid1 : m_grid2; }
    QAction* toolbarAction(const QString& key) const;

    void evaluateDischarge();
    void chooseParameter(int k);
    void runDesign();
    void openFile();
    bool saveWithDialog();
    void refreshTables();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void inputChanged(int i);
    void resetTables();
    void showRun(int run);

    core::Session& m_session;
    std::array<ScrollInput*, 8> m_inputs{};
    std::array<QRadioButton*, 4> m_options{};
    QLineEdit* m_discharge = nullptr;
    QPushButton* m_evaluate = nullptr;
    QPushButton* m_run = nullptr;
    PipeGrid* m_grid1 = nullptr;
    PipeGrid* m_grid2 = nullptr;
    QList<QAction*> m_actions;
    QPointer<PipeResultsView> m_view;
};

class PipeResultsView : public QWidget
{
    Q_OBJECT
public:
    explicit PipeResultsView(core::Session& session, QWidget* parent = nullptr);
    PipeGrid* grid(int g) const { return g == 1 ? m_grid1 : m_grid2; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    PipeGrid* m_grid1;
    PipeGrid* m_grid2;
};

} // namespace lintergrav::ui
