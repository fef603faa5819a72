/*
 * Owns the chart and summary windows of one session and shows them over the main window. It sits
 * as a named direct child of the main window, which is how of() finds it for the results windows.
 * The default chart window is made once and filled again by each showChart. The plot selection
 * window and the summary chart are replaced on each opening and delete themselves when closed, and
 * summary windows are kept in a list of guarded pointers. plotCommand spins a local event loop
 * until the results collection's FreezeCallingForm flag is cleared, for example by the OK of a
 * variant-0 chart or its Close item.
 */
#include "views/charts/ChartViews.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "results/ResultsColl.h"
#include "session/Session.h"
#include "views/charts/ChartWindow.h"
#include "views/charts/PlotSelectionWindow.h"
#include "views/charts/SummaryWindows.h"

#include <QEventLoop>
#include <QWidget>

namespace fluvo::views {

ChartViews::ChartViews(state::Session& session, QWidget* mainWindow)
    : QObject(mainWindow), m_session(session), m_mainWindow(mainWindow)
{
    // of() looks for this exact object name among the main window's direct children, so the name
    // here and the one in of() must stay the same.
    setObjectName(QStringLiteral("fluvoChartViews"));
}

ChartViews* ChartViews::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<ChartViews*>(QStringLiteral("fluvoChartViews"),
                                                           Qt::FindDirectChildrenOnly)
                      : nullptr;
}

ChartViews::~ChartViews()
{
    // every chart window goes with the main window
    delete m_chart.data();
    // A QPointer is null once its window has been deleted, for example by WA_DeleteOnClose, and
    // deleting null does nothing, so windows that are already gone are skipped.
    delete m_summaryChart.data();
    delete m_selection.data();
    for (const QPointer<QWidget>& w : m_windows)
        delete w.data();
}

ChartWindow* ChartViews::defaultChart() const
{
    return m_chart.data();
}

ChartWindow* ChartViews::summaryChart() const
{
    return m_summaryChart;
}

PlotSelectionWindow* ChartViews::plotSelection() const
{
    return m_selection.data();
}

PlotSelectionWindow* ChartViews::openPlotSelection()
{
    // Any earlier selection window is deleted first, so at most one is open; QPointer makes this a
    // no-op when there is none.
    delete m_selection.data();
    const auto [start, finish] = m_session.LoadedResults->LoadPlotInputScreen();
    m_selection = new PlotSelectionWindow(*this, start, finish);
    m_selection->setAttribute(Qt::WA_DeleteOnClose);
    showOverMainWindow(m_selection);
    return m_selection;
}

ChartWindow* ChartViews::showChart(const results::ChartData& data)
{
    // A set that begins after the chart's first day leaves the rows before it empty: say so
    // once before the chart is shown.
    if (data.plottingNotice)
        platform::dialogs().message(m_mainWindow, QStringLiteral("Plotting..."), state::kProgramTitle);
    // The chart window's constructor turns WA_DeleteOnClose off, so closing it only hides it;
    // m_chart stays valid and the same window is filled again the next time.
    if (!m_chart)
        m_chart = new ChartWindow(m_session.LoadedResults.get());
    m_chart->setChartData(data);
    // The chart's title already ends with its dates.
    m_chart->setWindowTitle(data.title);
    showOverMainWindow(m_chart);
    return m_chart;
}

ChartWindow* ChartViews::showSummaryChart(const results::ChartData& data, int FileNumber)
{
    // The summary chart is replaced on each call; bTable and FileNumber tell its variant-2 OK
    // which table ExitSumPlot must release.
    delete m_summaryChart.data();
    m_summaryChart = new ChartWindow(m_session.LoadedResults.get());
    m_summaryChart->bTable = true;
    m_summaryChart->FileNumber = FileNumber;
    m_summaryChart->setAttribute(Qt::WA_DeleteOnClose);
    m_summaryChart->setChartData(data);
    showOverMainWindow(m_summaryChart);
    return m_summaryChart;
}

void ChartViews::showOverMainWindow(QWidget* window) const
{
    // Placement happens only when the window is not on show, so a window already on screen keeps
    // wherever the user moved it.
    if (!window->isVisible())
        platform::placeOver(window, m_mainWindow);
    window->show();
    window->raise();
}

SummaryDataWindow* ChartViews::showSummaryData(int Selection, int NumberResults)
{
    const results::SummaryData data = m_session.LoadedResults->LoadSummaryData(Selection, NumberResults);
    auto* window = new SummaryDataWindow(*this, data);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_windows.append(window);
    showOverMainWindow(window);
    return window;
}

PeriodSummaryWindow* ChartViews::showPeriodSummary(int FileNumber, results::SummaryKind intSummaryType)
{
    auto* window = new PeriodSummaryWindow(*this, FileNumber, intSummaryType);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_windows.append(window);
    // the summary chart's close re-enables the table it came from
    connect(m_session.LoadedResults.get(), &results::ResultsColl::tableEnabled, window, [window](int slot) {
        if (slot == window->FileNumber)
            window->setEnabled(true);
    });
    showOverMainWindow(window);
    return window;
}

void ChartViews::plotCommand()
{
    // Without loaded result sets there is nothing to plot, and the main window is left as it is.
    if (!m_session.LoadedResults || m_session.LoadedResults->Count() == 0)
        return;
    QWidget* main = m_mainWindow;
    if (main)
        main->setEnabled(false);
    openPlotSelection();
    m_session.LoadedResults->setFreezeCallingForm(true);
    QEventLoop loop;
    // WaitForMoreEvents blocks until events arrive, and the flag is tested after each batch. The
    // main window is disabled again on every pass, so any handler that enables it is undone while
    // the wait lasts.
    while (m_session.LoadedResults->FreezeCallingForm()) {
        if (main)
            main->setEnabled(false);
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Once the flag is cleared, the main window is enabled again and brought back to the front.
    if (main) {
        main->setEnabled(true);
        main->raise();
        main->activateWindow();
    }
}

} // namespace fluvo::views
