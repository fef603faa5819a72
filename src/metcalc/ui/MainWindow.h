#pragma once
// Metcalc's main window: runs over weather data files, the viewer of the last run's days and
// its exports, and the doors to the two settings windows.

#include "metcalc/core/Exports.h"
#include "metcalc/core/WeatherReader.h"

#include <QMainWindow>

class QLabel;
class QProgressBar;

namespace fluvo::platform {
class Grid;
}

namespace fluvo::metcalc::ui {

class FormatWindow;
class StationWindow;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    //! folder: where the settings files are looked for (the program folder).
    explicit MainWindow(const QString& folder, QWidget* parent = nullptr);

    //! File > Open: the run over a data file the user chooses.
    void openAndRun();
    //! The run itself; the ".ETO" path may be replaced by the overwrite question.
    void RunCalculation(const QString& dataPath, QString etoPath, const QString& sumPath);
    void UpdateOpenMenu();
    void saveAsText();
    void exportClimateFile();
    void viewSummary();
    void viewClose();
    //! Saves every grid row, headings included, as text (no menu command calls it).
    void spare();

    QAction* openAction() const { return m_open; }
    QAction* exitAction() const { return m_exit; }
    QAction* viewerAction() const { return m_viewer; }
    QMenu* viewMenu() const { return m_view; }
    platform::Grid* grid() const { return m_grid; }
    //! The day rows of the viewer.
    DayRows dayRows() const;
    StationWindow* stationWindow() const { return m_station; }
    FormatWindow* formatWindow() const { return m_format; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool confirmOverwrite(QString& path, const QString& filter);
    void setupGrid();
    //! Sets the grid to its headings, the day rows held and one empty last row.
    void setGridRows(int dayRowCount);

    QString m_folder;
    QString m_startCaption;
    QString m_dataPath;
    CumulativeTotals m_totals;
    //! The viewer's day texts; the grid shows the first of them, row by row from row 2.
    DayRows m_days;
    int m_gridDayRows = 0;
    //! Width of the viewer's day columns, set to their headings [px].
    int m_dayColumnWidth = 52;
    //! The window is closing: a run under way stops.
    bool m_closing = false;
    StationWindow* m_station = nullptr;
    FormatWindow* m_format = nullptr;
    platform::Grid* m_grid = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_panels[3] = {};
    QProgressBar* m_progress = nullptr;
    QAction* m_open = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_export = nullptr;
    QAction* m_exit = nullptr;
    QAction* m_viewer = nullptr;
    QAction* m_summary = nullptr;
    QMenu* m_view = nullptr;
    QMenu* m_config = nullptr;
};

} // namespace fluvo::metcalc::ui
