#pragma once
// The plot selection window, in which the user composes a chart of the loaded result sets (which
// sets, up to three series, the X axis, daily or cumulative values, the statistic of each series,
// the dates), and the plot date window that picks the dates with two sliders.

#include "results/ResultsLayout.h"

#include <QDialog>
#include <QMainWindow>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace fluvo::platform {
class Grid;
}

namespace fluvo::views {

class ChartViews;

class PlotSelectionWindow : public QMainWindow
{
    Q_OBJECT
public:
    PlotSelectionWindow(ChartViews& views, std::int32_t start, std::int32_t finish,
                        QWidget* parent = nullptr);
    ~PlotSelectionWindow() override;

    std::int32_t Start() const { return m_start; }
    std::int32_t Finish() const { return m_finish; }
    void setStart(std::int32_t v) { m_start = v; }
    void setFinish(std::int32_t v) { m_finish = v; }
    //! Re-ticks the result sets for the current range.
    void CheckPlotDates();
    //! Writes Start and Finish into the date labels.
    void showDates();

    // Controls, for tests and the date window.
    QComboBox* seriesList(int k) const { return m_cmbData[k]; }
    QPushButton* kindButton(int k) const { return m_optMaxMin[k]; }
    QPushButton* removeButton(int k) const { return m_cmdReset[k]; }
    QRadioButton* xAxisOption(int i) const { return m_optXAxis[i]; }
    QRadioButton* valuesOption(int i) const { return m_optDaily[i]; }
    QCheckBox* plotBox(int i) const { return m_chkPlot[i]; }
    QPushButton* plotButton() const { return m_cmdPlot; }
    QComboBox* intervalList() const { return m_cmbInterval; }
    QLabel* dateLabel(int i) const { return m_lblDateValue[i]; }
    //! The column of series k (0..2), 0 when empty.
    int seriesColumn(int k) const { return m_column[static_cast<std::size_t>(k)]; }
    int seriesKind(int k) const { return m_kind[static_cast<std::size_t>(k)]; }

    //! The choices handed to the chart (cmdPlot).
    void plot();
    //! Change Date Range: the plot date window, then the labels and ticks.
    void editDates();

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString seriesName(int column) const;
    void loadRunsGrid();
    void fillSeriesList(int k);
    void setSeries(int k, int column);
    void seriesChosen(int k);
    void promoteSeries(int emptied);
    void removeSeries(int k);
    void setValuesMode(int mode);
    void setXAxis(int axis);
    void nextKind(int k);
    void setKind(int k, int kind);
    void updatePlotButton();
    void updateInterval();
    int xAxis() const;
    int hiddenMask() const;

    ChartViews& m_views;
    std::int32_t m_start = 0;
    std::int32_t m_finish = 0;
    int m_mode = results::plot::Daily; //!< plot::Daily, plot::Cumulative or statistics
    std::array<int, 3> m_column{};
    std::array<int, 3> m_group{};
    std::array<int, 3> m_kind{results::plot::Maximum, results::plot::Maximum, results::plot::Maximum};
    bool m_filling = false;

    QTabWidget* m_tabs = nullptr;
    std::array<QRadioButton*, 5> m_optXAxis{};
    std::array<QLabel*, 2> m_lblDateValue{};
    QComboBox* m_cmbInterval = nullptr;
    QLabel* m_lblInterval = nullptr;
    std::array<QComboBox*, 3> m_cmbData{};
    std::array<QPushButton*, 3> m_optMaxMin{};
    std::array<QPushButton*, 3> m_cmdReset{};
    std::array<QRadioButton*, 2> m_optDaily{};
    std::array<QCheckBox*, 5> m_chkPlot{};
    platform::Grid* m_runs = nullptr;
    QPushButton* m_cmdPlot = nullptr;
};

//! The plot date window: two sliders over the loaded sets' whole range. A slider value v stands
//! for the day v + lAdjust + 32767.
class PlotDateWindow : public QDialog
{
    Q_OBJECT
public:
    PlotDateWindow(PlotSelectionWindow& selection, std::int32_t lAdjust, int startValue, int finishValue,
                   int maxValue, QWidget* parent = nullptr);
    QScrollBar* slider(int i) const { return m_slider[i]; }
    QLabel* dateLabel(int i) const { return m_label[i]; }
    std::int32_t lAdjust = 0;
    bool bUpdatePlotDates = true;
    void accept() override;
    void reject() override;

private:
    void showValue(int i);
    PlotSelectionWindow& m_selection;
    std::array<QScrollBar*, 2> m_slider{};
    std::array<QLabel*, 2> m_label{};
};

} // namespace fluvo::views
