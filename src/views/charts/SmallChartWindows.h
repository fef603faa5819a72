#pragma once
// Chart windows without logic of their own: their openers fill the charts and show them modally.
// InputPlotWindow holds one chart (the climate series, a proposed irrigation schedule, soil water
// contents); Crop2PlotsWindow two (crop cover above, root depth below).

#include <QDialog>

class QChart;
class QChartView;
class QPushButton;

namespace fluvo::views {

class InputPlotWindow : public QDialog
{
    Q_OBJECT
public:
    explicit InputPlotWindow(QWidget* parent = nullptr);
    QChart* chart() const { return m_chart; }
    QPushButton* okButton() const { return m_ok; }

private:
    QChart* m_chart = nullptr;
    QPushButton* m_ok = nullptr;
};

class Crop2PlotsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit Crop2PlotsWindow(QWidget* parent = nullptr);
    //! 0 the crop cover (above), 1 the root depth (below).
    QChart* chart(int index) const { return m_charts[index]; }
    QPushButton* okButton() const { return m_ok; }

private:
    QChart* m_charts[2] = {nullptr, nullptr};
    QPushButton* m_ok = nullptr;
};

} // namespace fluvo::views
