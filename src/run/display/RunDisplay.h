#pragma once
// The run display `frmDisplay`: the window in which a run is watched and paced. It shows the
// soil profile with its legend, the timescale, the Play/Pause/Stop controls with the speed
// slider and the daily results grid. As the result set's RunPacer it draws every day and then
// holds the engine until its day timer has run out; Pause and a declined Stop hold the run in
// loops of their own that serve the event queue until Play. Every day goes into the grid and the
// profile as it comes; the window paints what changed at most once a screen refresh, so that a
// fast run is not held up by paints that no screen could show.
//
// The run state crosses through the session's `intDisplay` (0 waiting for Play, 1 running,
// 2 stopped) and the public flags `bGone` and `bFinished`. All waiting is done on the one user-
// interface thread, by loops that serve the event queue until a flag changes.

#include "results/Results.h"
#include "run/display/DailyGridModel.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QSlider;
class QTableView;
class QToolButton;

namespace fluvo::state {
struct Session;
}

namespace fluvo::run {

class SoilProfileView;

//! The rows that an operation mode allows (bit i for grid row i).
std::int32_t displayModeMask(bool irrigationOn, bool drainageOn, bool salinityOn);

class RunDisplay : public QMainWindow, public results::RunPacer
{
    Q_OBJECT
public:
    explicit RunDisplay(state::Session& session, QWidget* parent = nullptr);
    ~RunDisplay() override;

    //! Set when the window closed after a confirmed Stop: the day's wait returns at once.
    bool bGone = false;
    //! Set just before the window is closed at the normal end (and by its own closing).
    bool bFinished = false;

    //! Prepares the window for a run (arrPlot: the run parameters 1..30 at index 0..29).
    void SetUpDisplay(const std::array<float, results::param::kCount>& arrPlot, float ECr, float ECs,
                      float ECg, float mc, float sDepth, float wtdepth, bool Irrigation, bool Drainage,
                      bool Salinity, std::int32_t Start, std::int32_t Finish);
    //! The View Input Data menus from the scenario's crops, plans and switches.
    void setInputMenus();
    //! Draws the day and waits for the day timer (the end of Results.AddResults).
    void showDay(results::Results& set, const model::DayResults& day, int dayNumber) override;
    //! The normal end of a run: hides the window, shows the notice "Simulation Completed" in front
    //! while it sets bFinished and closes the window.
    void UnloadDisplay();
    //! A daily chart of one row of the run so far: the run's first and last shown day [date
    //! serials] and the bit of the row's daily column (bit j - 2 for column j).
    struct PlotRequest
    {
        std::int32_t Start = 0;
        std::int32_t Finish = 0;
        std::int32_t nColumns = 0;
    };
    //! Opens the chart of Plot Selected Row; returns false when no chart was opened. The chart
    //! clears LoadedResults.FreezeCallingForm when it closes, which ends the display's wait.
    void setPlotHandler(std::function<bool(const PlotRequest&)> handler) { m_plot = std::move(handler); }
    //! The input records that View Input Data shows, read-only, in their editors.
    enum class InputKind
    {
        Crop,
        Soil,
        Irrigation,
        Drainage,
    };
    //! Shows the editor of a record as a viewer (modeless); it reads `intUserLevel`,
    //! `strRecordName` and, for a plan, `intCropNumber` while it loads. Without one the record
    //! editors' own viewer opens.
    void setViewInputHandler(std::function<void(InputKind, int)> handler);
    //! A View Input Data item: slot 1..3 for crops and plans, 0 otherwise.
    void viewInput(InputKind kind, int slot);
    //! The grid row chosen (1..28; 0 the date row), as a click on the grid or its titles sets it.
    void selectRow(int row);
    int selectedRow() const { return m_selectedRow; }
    //! Plot Selected Row.
    void PlotSelectedRow();
    QAction* plotItem() const { return m_plotColumn; }
    QProgressBar* busyIndicator() const { return m_busy; }

    // Controls, for the Run command and tests.
    QToolButton* playButton() const { return m_play; }
    QToolButton* pauseButton() const { return m_pause; }
    QToolButton* stopButton() const { return m_stop; }
    QSlider* speedSlider() const { return m_speed; }
    QString statusText() const;
    //! The date of the day last drawn, which the timescale shows from the next frame on.
    QString dateText() const;
    SoilProfileView* profile() const { return m_profile; }
    QTableView* grid() const { return m_grid; }
    const DailyGridModel& gridModel() const { return m_model; }
    std::int32_t lModeMask() const { return m_modeMask; }
    QAction* viewRowItem(int row) const { return m_viewRows.at(static_cast<size_t>(row)); }
    bool isRunning() const { return m_running; }
    bool isPaused() const { return m_paused; }
    //! Day timer interval of the day in progress [ms]; 0 once it has ticked.
    int timerInterval() const { return m_interval; }

signals:
    //! A day has gone into the grid and the profile (on the screen from the next frame on); the
    //! display is about to hold it for the day's interval.
    void dayShown(int dayNumber);
    //! The run holds (Pause, a declined Stop) until Play.
    void held();

protected:
    void closeEvent(QCloseEvent* event) override;
    //! While the run goes, holds the window's paints to one a screen refresh.
    bool event(QEvent* event) override;

private:
    void buildWindow();
    QGroupBox* buildLegend();
    void Play();
    void Pause();
    //! fromClose: asked by the window's closing, which then closes it itself.
    void Stop(bool fromClose = false);
    void holdWhilePaused();
    void setHeldControls(const QString& status);
    void SetResultRows(std::int32_t mask, std::int32_t preferences);
    void viewRowClicked(int row);
    void addGridDay(results::Results& set, const model::DayResults& day, int dayNumber);
    void waitForTimer();
    //! Milliseconds until the window may paint again (0: now).
    int untilNextFrame() const;
    //! Paints at the next frame.
    void holdForFrame();
    //! Brings the timescale's bar and the grid's scroll position up to the newest day and paints
    //! what changed since the last frame.
    void paintFrame();

    state::Session& m_session;
    SoilProfileView* m_profile = nullptr;
    QLabel* m_status = nullptr;
    QToolButton* m_play = nullptr;
    QToolButton* m_pause = nullptr;
    QToolButton* m_stop = nullptr;
    QSlider* m_speed = nullptr;
    QLabel* m_startDate = nullptr;
    QLabel* m_finishDate = nullptr;
    QLabel* m_txtDate = nullptr;
    QProgressBar* m_bar = nullptr;
    QTableView* m_grid = nullptr;
    DailyGridModel m_model;
    QGroupBox* m_legend = nullptr;
    QList<QWidget*> m_waterTableLegend;
    QList<QWidget*> m_salinityLegend;
    std::array<QLabel*, 9> m_swatches{};
    QLabel* m_midSalinity = nullptr;
    QLabel* m_topSalinity = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_plotMenu = nullptr;
    QAction* m_plotColumn = nullptr;
    QMenu* m_viewInput = nullptr;
    std::array<QAction*, 29> m_viewRows{};
    std::array<QAction*, 3> m_viewCrops{};
    std::array<QAction*, 3> m_viewPlans{};
    QMenu* m_viewIrrigation = nullptr;
    QAction* m_viewDrainage = nullptr;
    QTimer m_timer;
    QTimer m_frameTimer;       //!< serves a held paint at the next frame
    QElapsedTimer m_lastFrame; //!< since the last paint
    bool m_inFrame = false;
    bool m_scrollToNewest = false; //!< a day was added to the grid since the last frame
    std::function<bool(const PlotRequest&)> m_plot;
    std::function<void(InputKind, int)> m_viewer;
    QProgressBar* m_busy = nullptr;
    int m_selectedRow = 0;

    bool m_running = false;
    bool m_paused = false;
    bool m_aborted = false;
    bool m_stopDeclined = false;
    bool m_irrigationOn = true;
    bool m_drainageOn = true;
    bool m_salinityOn = true;
    std::int32_t m_modeMask = results::daily::kAllItems;
    std::int32_t m_runStartDate = 0;
    int m_dayCount = 1; //!< `Slider2` maximum: days of the run
    int m_dayValue = 1; //!< `Slider2` value: the day last drawn
    int m_interval = 0; //!< `Timer1` interval [ms]
    // What the timescale shows from the next frame on: the day last drawn.
    QString m_newestDate;
    int m_barValue = 0;
};

} // namespace fluvo::run
