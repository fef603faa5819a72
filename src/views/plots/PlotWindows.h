#pragma once
// The two small chart windows that other windows fill and show modally: InputPlotWindow
// (`frmInputPlot`) holds one chart, the climate file's evapotranspiration and rainfall, a plan's
// proposed irrigation or the guideline soils' water fractions; Crop2PlotsWindow (`frmCrop2Plots`)
// two, a crop's cover above and its root depth below. The windows localise themselves and close
// on OK; their openers set everything the charts show, and the caption of InputPlotWindow.

#include <QDialog>

class QChart;
class QChartView;
class QPushButton;

namespace fluvo::views {

class InputPlotWindow : public QDialog
{
    Q_OBJECT
public:
    //! caption: the number of the window's caption ("Climate Data" unless the opener names another).
    explicit InputPlotWindow(QWidget* parent = nullptr, int caption = 732);
    QChart* chart() const { return m_chart; }
    QChartView* chartView() const { return m_view; }
    QPushButton* okButton() const { return m_ok; }

private:
    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QPushButton* m_ok = nullptr;
};

class Crop2PlotsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit Crop2PlotsWindow(QWidget* parent = nullptr);
    //! 0 the crop cover (above), 1 the root depth (below).
    QChart* chart(int index) const { return m_charts[index]; }
    QChartView* chartView(int index) const { return m_views[index]; }
    QPushButton* okButton() const { return m_ok; }

private:
    QChart* m_charts[2] = {nullptr, nullptr};
    QChartView* m_views[2] = {nullptr, nullptr};
    QPushButton* m_ok = nullptr;
};

} // namespace fluvo::views
