#pragma once
// `frmSoilHelpValues`: the read-only table of guideline soil parameters for the 11 texture
// classes, and the chart of their water fractions (`frmInputPlot`). Nothing here writes to the
// scenario or the database; the user reads the values and sets them in the soil editor.

#include "views/plots/PlotWindows.h"

#include <QDialog>

class QPushButton;

namespace fluvo::platform {
class Grid;
}

namespace fluvo::editors {

class SoilGuidelinesWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SoilGuidelinesWindow(QWidget* parent = nullptr);

    //! `MSFlexSoilHelp`: rows 0 and 1 the headings, rows 2 to 12 the classes; columns 0 the
    //! class, 1 to 3 the water fractions, 4 and 5 U and Alpha, 6 Tau, 7 the curve number.
    platform::Grid* grid() const { return m_grid; }
    QPushButton* plotButton() const { return m_plot; }
    QPushButton* okButton() const { return m_ok; }

    //! Plot Water Fractions: the chart window, shown modally.
    void plotWaterFractions();

private:
    platform::Grid* m_grid = nullptr;
    QPushButton* m_plot = nullptr;
    QPushButton* m_ok = nullptr;
};

//! The input plot window filled with the water fractions: three categories (saturation, field
//! capacity, wilting point), one series per texture class, the numbers read back from the table's
//! texts.
class WaterFractionPlot : public views::InputPlotWindow
{
    Q_OBJECT
public:
    explicit WaterFractionPlot(const platform::Grid& table, QWidget* parent = nullptr);
};

} // namespace fluvo::editors
