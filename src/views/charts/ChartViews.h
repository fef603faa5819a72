#pragma once
// The chart and summary windows of one session: the default chart window that every date or
// statistics chart fills again, the summary charts of the period summary tables, and the entry
// points that the main window's commands and the results windows call.

#include "results/ChartData.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <cstdint>

class QWidget;

namespace fluvo::state {
struct Session;
}

namespace fluvo::views {

class ChartWindow;
class PlotSelectionWindow;
class SummaryDataWindow;
class PeriodSummaryWindow;

class ChartViews : public QObject
{
    Q_OBJECT
public:
    ChartViews(state::Session& session, QWidget* mainWindow);
    ~ChartViews() override;

    //! The chart views installed on a main window (nullptr when none), for the results windows
    //! that open charts and summaries.
    static ChartViews* of(QObject* mainWindow);

    state::Session& session() { return m_session; }

    //! LoadPlotInputScreen: a fresh plot selection window at the dates of set 1's table.
    PlotSelectionWindow* openPlotSelection();
    //! The default chart window filled with a chart of PlotData and shown modeless, captioned with
    //! the chart's title (which ends with its dates); "Plotting..." first when a set began after
    //! the chart's first day.
    ChartWindow* showChart(const results::ChartData& data);
    //! A new chart window for a summary chart of a period summary table (OK variant 2).
    ChartWindow* showSummaryChart(const results::ChartData& data, int FileNumber);
    //! The summary data window (LoadSummaryData) of a set; closing it clears FreezeCallingForm.
    SummaryDataWindow* showSummaryData(int Selection, int NumberResults);
    //! The period summary table (ShowSummary) of slot FileNumber: 0 annual, 1 monthly, 2 seasonal.
    PeriodSummaryWindow* showPeriodSummary(int FileNumber, results::SummaryKind intSummaryType);

    ChartWindow* defaultChart() const;
    //! The chart window of the last column chart of a period summary table, while it is open.
    ChartWindow* summaryChart() const;
    PlotSelectionWindow* plotSelection() const;

    //! The main window's Plot command: disables the main window and waits (yielding to the event
    //! queue) until the plot selection window unloads.
    void plotCommand();

private:
    //! Shows a window, placed over the main window when it was not on show.
    void showOverMainWindow(QWidget* window) const;

    state::Session& m_session;
    QPointer<QWidget> m_mainWindow;
    QPointer<ChartWindow> m_chart;
    QPointer<ChartWindow> m_summaryChart;
    QPointer<PlotSelectionWindow> m_selection;
    //! Every summary window opened, closed with the main window.
    QList<QPointer<QWidget>> m_windows;
};

} // namespace fluvo::views
