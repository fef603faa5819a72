#pragma once
// Long lines handed to a chart as few points as its plot's pixels can show. A chart keeps each
// line whole here and its series holds only the points that draw the same picture on the plot
// as wide as it is now (results/ChartDecimation.h); when the plot's width or the x axis's range
// changes (a resize, a zoom) the series gets the points for the new width and range.

#include <QObject>

#include <cstddef>
#include <vector>

class QChart;
class QValueAxis;
class QXYSeries;

namespace fluvo::views {

class PixelLines : public QObject
{
    Q_OBJECT
public:
    //! Watches the chart's plot area and the range of its x axis; lives as long as the chart.
    PixelLines(QChart* chart, QValueAxis* xAxis);

    //! Draws the line x, y (x ascending) as `series`, a series of the chart attached to the x
    //! axis; returns its number among the lines.
    int add(QXYSeries* series, std::vector<double> x, std::vector<double> y);
    int count() const { return static_cast<int>(m_lines.size()); }
    //! The index of the point of line `line` (whole) whose x is nearest to x.
    std::size_t nearest(int line, double x) const;
    //! The points series `line` holds now.
    std::size_t drawnPoints(int line) const;
    //! Pixel columns the lines were last reduced for.
    int columns() const { return m_columns; }

    //! Hands every series its points again if the plot's width or the x range changed.
    void update();

private:
    struct Line
    {
        QXYSeries* series = nullptr;
        std::vector<double> x, y;
    };
    void reduce(Line& line) const;
    int plotColumns() const;

    QChart* m_chart = nullptr;
    QValueAxis* m_xAxis = nullptr;
    std::vector<Line> m_lines;
    int m_columns = -1;
    double m_min = 0.0;
    double m_max = 0.0;
};

} // namespace fluvo::views
