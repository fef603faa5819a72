#pragma once
// The chart window: shows one chart that the results collection has filled (ChartData) and adds
// what the user does with it: the selected point's value as a tool tip, stepping from point to
// point with F11/F12 and from series to series with F8/F9, copying, printing, switching series
// that were drawn hidden on and off, and closing the way its opener waits for.

#include "results/ChartData.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <vector>

class QAbstractSeries;
class QChart;
class QChartView;
class QMenu;
class QPushButton;
class QAction;

namespace fluvo::results {
class ResultsColl;
}

namespace fluvo::views {

class PixelLines;

//! Category labels made distinct for an axis that keeps one label per text, reading the same.
QStringList distinctLabels(const QStringList& labels);

class ChartWindow : public QMainWindow
{
    Q_OBJECT
public:
    //! collection: the results collection whose flags the OK variants clear (may be null).
    explicit ChartWindow(results::ResultsColl* collection, QWidget* parent = nullptr);
    ~ChartWindow() override;

    //! Draws the chart, shows exactly the OK button data.cmdOKIndex and the series menu of the
    //! series drawn hidden, and selects the first point of series 1.
    void setChartData(const results::ChartData& data);
    const results::ChartData& chartData() const { return m_data; }

    bool bTable = false;
    int FileNumber = 0;

    QChart* chart() const { return m_chart; }
    //! The lines of the chart, each kept whole while its series holds what the plot can show.
    const PixelLines* lines() const { return m_lines; }
    QChartView* chartView() const { return m_view; }
    QPushButton* okButton(int index) const { return m_ok[index]; }
    QPushButton* printButton() const { return m_print; }
    QMenu* plotMenu() const { return m_plotMenu; }
    //! The series menu item of chart series j (nullptr when it has none).
    QAction* plotDataItem(int series) const;
    //! Chart series j (1-based) as drawn (a bar set's series for bars).
    bool seriesVisible(int series) const;
    int seriesCount() const { return m_data.seriesCount; }

    //! Selects point p of series s (both from 1) and shows its value as the tool tip.
    void selectPoint(int series, int point);
    int currentSeries() const { return m_currentSeries; }
    int currentPoint() const { return m_currentPoint; }
    QString pointTip() const { return m_tip; }

    //! The visible OK button's action: releases the opener (variant 0 or 2) and unloads.
    void closeChart();
    void copyChart();
    void printChart();

signals:
    //! The window unloads (after the opener was released).
    void unloaded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutControls();
    //! Width of the chart control in a client area `innerWidth` wide [px].
    int chartWidthFor(int innerWidth) const;
    //! Width each legend entry takes [px].
    std::vector<int> legendEntryWidths() const;
    void fitLegend();
    int visibleOkVariant() const;
    QString cellText(int row, int column) const;

    QPointer<results::ResultsColl> m_collection;
    results::ChartData m_data;
    QChart* m_chart = nullptr;
    PixelLines* m_lines = nullptr; //!< owned by m_chart
    QChartView* m_view = nullptr;
    QPushButton* m_ok[3] = {nullptr, nullptr, nullptr};
    QPushButton* m_print = nullptr;
    QMenu* m_plotMenu = nullptr;
    QAction* m_plotBar = nullptr;
    QAction* m_plotExit = nullptr;
    std::vector<QAction*> m_plotItems;
    //! Per chart series 1..n (index 0 unused): the drawn series and, for bars, the set index.
    std::vector<QAbstractSeries*> m_series;
    std::vector<int> m_barIndex;
    //! Per chart series drawn as bars: the colour the chart gave its set, also while it is hidden.
    std::vector<QColor> m_barColour;
    int m_currentSeries = 0;
    int m_currentPoint = 0;
    QString m_tip;
    bool m_unloading = false;
};

} // namespace fluvo::views
