/*
 * Main window of the program. File > Open picks a data file; RunCalculation then reads station.par
 * and default.fmt from the current folder, checks them and drives a DailyRun day by day, while the
 * status bar shows the current day, its ETo and the share read. With Viewer on, each day's cells
 * go into m_days, of which only the first m_gridDayRows count; the grid draws them through a cell
 * provider, and View shows it. Save As and Export write those rows, and m_totals carries the
 * cumulative totals from one run to the next.
 */
#include "MainWindow.h"

#include "SettingsWindows.h"

#include "metcalc/core/DailyRun.h"
#include "metcalc/core/FieldText.h"

#include "platform/core/AtomicFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressPace.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace fluvo::metcalc::ui {

using platform::dialogs;

namespace {

//! The viewer's date column [px].
constexpr int kDateColumnWidth = 90;
//! Room the viewer leaves beside its columns for the vertical scroll bar [px].
constexpr int kScrollBarRoom = 30;

} // namespace

// Builds the settings windows, the title picture, the hidden grid, the status bar and the menus;
// the window keeps one fixed size.
MainWindow::MainWindow(const QString& folder, QWidget* parent) : QMainWindow(parent), m_folder(folder)
{
    m_startCaption = QApplication::applicationName() + QStringLiteral("  (V") +
                     QApplication::applicationVersion() + QStringLiteral(")");
    setWindowTitle(m_startCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("QMainWindow { background: white; }"));
    QFont font(QStringLiteral("Courier New"), 8);
    font.setBold(true);
    setFont(font);

    m_format = new FormatWindow(m_folder, this);
    m_format->setWindowFlag(Qt::Window);
    m_station = new StationWindow(m_folder, this);
    m_station->setWindowFlag(Qt::Window);
    // Application-modal, so the main window takes no input while station parameters are edited;
    // hiding the window re-checks whether Open can be enabled.
    m_station->setWindowModality(Qt::ApplicationModal);
    connect(m_station, &StationWindow::hidden, this, &MainWindow::UpdateOpenMenu);

    auto* central = new QWidget;
    m_picture = new QLabel(QStringLiteral("<div style='color:#1a4d8f; font-size:18pt'>Metcalc</div>"
                                          "<div style='color:#3b7a3b'>reference evapotranspiration</div>"),
                           central);
    m_picture->setGeometry(296, 0, 220, 56);
    m_grid = new platform::Grid(central);
    m_grid->hide();
    setupGrid();
    setCentralWidget(central);
    // As wide as the viewer's date column, eight day columns and the grid's scroll bar need,
    // and no narrower than the window's design.
    setFixedSize(std::max(520, 10 + kDateColumnWidth + 8 * m_dayColumnWidth + kScrollBarRoom), 274);

    // The three panels show, in order, the current day's date, its ETo and the percentage read.
    for (auto*& panel : m_panels) {
        panel = new QLabel;
        panel->setMinimumWidth(110);
        statusBar()->addWidget(panel);
    }
    m_progress = new QProgressBar;
    m_progress->setRange(0, 100);
    m_progress->setMaximumWidth(200);
    statusBar()->addPermanentWidget(m_progress);

    auto* file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(file, &QMenu::aboutToShow, this, &MainWindow::UpdateOpenMenu);
    m_open = file->addAction(QStringLiteral("&Open"), QKeySequence(QStringLiteral("Ctrl+O")), this,
                             &MainWindow::openAndRun);
    m_saveAs = file->addAction(QStringLiteral("Save &As text file"), QKeySequence(QStringLiteral("Ctrl+A")),
                               this, &MainWindow::saveAsText);
    m_export = file->addAction(QStringLiteral("Export as &Fluvo CLD file"),
                               QKeySequence(QStringLiteral("Ctrl+W")), this, &MainWindow::exportClimateFile);
    // Save and export stay off until results are viewed.
    m_saveAs->setEnabled(false);
    m_export->setEnabled(false);
    file->addSeparator();
    m_exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);

    m_view = menuBar()->addMenu(QStringLiteral("&View"));
    m_view->setEnabled(false);
    // Opening View counts as viewing results: saving and export become possible and Configure is
    // locked, so settings cannot change under shown results. viewClose undoes both.
    connect(m_view, &QMenu::aboutToShow, this, [this] {
        m_saveAs->setEnabled(true);
        m_export->setEnabled(true);
        m_config->setEnabled(false);
        m_grid->setGeometry(0, 0, width() - 10, centralWidget()->height());
    });
    m_summary = m_view->addAction(QStringLiteral("&Summary"), QKeySequence(QStringLiteral("Ctrl+S")), this,
                                  &MainWindow::viewSummary);
    m_view->addSeparator();
    m_view->addAction(QStringLiteral("&Close"), this, &MainWindow::viewClose);

    m_config = menuBar()->addMenu(QStringLiteral("&Configure"));
    m_config->addAction(QStringLiteral("Data File &Format"), QKeySequence(QStringLiteral("Ctrl+F")), this,
                        [this] {
                            // Over the main window and inside the screen, at the size of its content.
                            if (!m_format->isVisible()) {
                                m_format->adjustSize();
                                platform::placeOver(m_format, this);
                            }
                            m_format->show();
                            m_format->raise();
                            UpdateOpenMenu();
                        });
    m_config->addAction(QStringLiteral("&Station Parameters"), QKeySequence(QStringLiteral("Ctrl+T")), this,
                        [this] {
                            if (!m_station->isVisible())
                                platform::placeOver(m_station, this);
                            m_station->show();
                        });
    // When Viewer is unchecked, the run stores no day rows, so View stays disabled and there is
    // nothing to save.
    m_viewer = m_config->addAction(QStringLiteral("&Viewer"));
    m_viewer->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    m_viewer->setCheckable(true);
    m_viewer->setChecked(true);

    auto* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Methods"), this, [this] {
        dialogs().inform(
            this,
            QStringLiteral(
                "Hargreaves: G.H. Hargreaves and Z.A. Samani (1985), Reference crop evapotranspiration "
                "from temperature. Applied Engineering in Agriculture 1(2).\n"
                "Penman-Monteith: R.G. Allen, L.S. Pereira, D. Raes, M. Smith (1998), Crop "
                "evapotranspiration. FAO Irrigation and Drainage Paper 56.\n"
                "FAO modified Penman: J. Doorenbos and W.O. Pruitt (1977), Crop water requirements. "
                "FAO Irrigation and Drainage Paper 24.\n"
                "Penman and Penman open water: H.L. Penman (1948), Natural evaporation from open "
                "water, bare soil and grass. Proc. Royal Society London A 193."),
            QStringLiteral("Methods"));
    });
    help->addSeparator();
    help->addAction(QStringLiteral("&About"), this, [this] {
        dialogs().inform(this, m_startCaption + QStringLiteral("\nDaily reference evapotranspiration"),
                         QStringLiteral("About"));
    });
}

void MainWindow::setupGrid()
{
    static const QStringList headings{"Date", "Tmax", "Tmin", "RH", "Sun", "Solar", "Wind", "ETo", "Rain"};
    static const QStringList units{"",     "\u00b0C", "\u00b0C", "%", "hr/d", "MJ/m\u00b2/d",
                                   "km/d", "mm/d",    "mm/d"};
    // The grid shows the held texts through a provider, so growing it copies nothing per cell.
    m_grid->model().setCellProvider([this](int row, int column) -> QString {
        if (row == 0)
            return headings.value(column);
        if (row == 1)
            return units.value(column);
        const int day = row - 2;
        // The grid has one row beyond the days, and that row is blank. When there are no day rows
        // it is row 2 and shows the first row kept from the run before.
        if (row == m_grid->model().rows() - 1 && day >= m_gridDayRows && day != 0)
            return {};
        return day < m_days.size() ? m_days[day].value(column) : QString();
    });
    setGridRows(0);
    for (int c = 1; c < 9; ++c)
        m_grid->setColumnAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setGridColumnWidth(0, kDateColumnWidth);
    for (int c = 1; c < 9; ++c)
        m_grid->setGridColumnWidth(c, 52);
    // The day columns share one width, that of the widest heading or unit ("MJ/m²/d").
    m_grid->widenColumnsToHeadings();
    // widenColumnsToHeadings can leave the columns at different widths; taking the widest and
    // giving it to all eight keeps them equal. The constructor sizes the window from
    // m_dayColumnWidth, so setupGrid must run before setFixedSize.
    m_dayColumnWidth = 52;
    for (int c = 1; c < 9; ++c)
        m_dayColumnWidth = std::max(m_dayColumnWidth, m_grid->columnWidth(c));
    for (int c = 1; c < 9; ++c)
        m_grid->setGridColumnWidth(c, m_dayColumnWidth);
}

void MainWindow::setGridRows(int dayRowCount)
{
    m_gridDayRows = dayRowCount;
    // dayRowCount + 3 rows hold the headings, the units, the days and the spare row; the 9 columns
    // are the date plus eight values.
    m_grid->setDimensions(dayRowCount + 3, 9, 2, 0);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // File > Exit and the close box end the program at once, the settings windows with it;
    // nothing is saved and a run under way stops after its current day.
    m_closing = true;
    // The run loop in RunCalculation reads m_closing between days. quit is queued, so it happens
    // only after control is back in an event loop.
    event->accept();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::UpdateOpenMenu()
{
    const QString folder = QDir::currentPath();
    // Open needs both station.par and default.fmt in the current folder, which main sets to the
    // program folder.
    m_open->setEnabled(!findFileNoCase(folder, QStringLiteral("station.par")).isEmpty() &&
                       !findFileNoCase(folder, QStringLiteral("default.fmt")).isEmpty());
}

bool MainWindow::confirmOverwrite(QString& path, const QString& filter)
{
    return ui::confirmOverwrite(this, path, filter);
}

void MainWindow::openAndRun()
{
    platform::FileRequest request;
    // The folder of the last data file, at first the program folder with its sample.
    request.directory = m_dataPath.isEmpty() ? m_folder : QFileInfo(m_dataPath).path();
    request.filter = QStringLiteral(
        "Data (*.DAT *.dat);;Comma separated (*.CSV *.csv);;Text (*.TXT *.txt);;All files (*)");
    const QString path = dialogs().openFileName(this, request);
    if (path.isEmpty())
        return;
    m_dataPath = path;
    // paths.eto and paths.sum name the result files for this data file.
    const RunPaths paths = outputPaths(path);
    statusBar()->show();
    m_progress->show();
    // The wait cursor and the status bar frame the run, which processes events itself while it
    // goes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunCalculation(path, paths.eto, paths.sum);
    QApplication::restoreOverrideCursor();
    statusBar()->hide();
    m_progress->hide();
}

void MainWindow::RunCalculation(const QString& dataPath, QString etoPath, const QString& sumPath)
{
    // Cut back to the headings and one row; that row keeps the first day of the run before.
    if (m_days.size() > 1)
        m_days.resize(1);
    // No day rows are shown until new days arrive.
    setGridRows(0);
    const QString folder = QDir::currentPath();
    StationParameters station;
    FormatDescription format;
    // station.par is read before default.fmt. The first one that fails stops the run, with its own
    // message or a generic one naming the file.
    for (const auto& [name, read] :
         {std::pair<QString, ReadOutcome>{
              QStringLiteral("station.par"),
              ReadStationFile(findFileNoCase(folder, QStringLiteral("station.par")), station)},
          std::pair<QString, ReadOutcome>{
              QStringLiteral("default.fmt"),
              ReadFormatFile(findFileNoCase(folder, QStringLiteral("default.fmt")), format)}}) {
        if (!read.ok) {
            dialogs().message(
                this, read.message.isEmpty() ? QStringLiteral("Unable to read ") + name : read.message,
                QString(), platform::Icon::Critical);
            return;
        }
    }
    const RunCheck check = checkSettings(station, format);
    // stopText ends the run outright; warningText only asks, and Cancel ends it.
    if (!check.stopText.isEmpty()) {
        dialogs().message(this, check.stopText, check.title, platform::Icon::Critical);
        return;
    }
    if (check.askToGoOn && dialogs().message(this, check.warningText, check.title, platform::Icon::None,
                                             platform::Buttons::OkCancel) != platform::Answer::Ok)
        return;
    if (const QString problem = outputProblem(dataPath, etoPath, sumPath); !problem.isEmpty()) {
        dialogs().message(this, problem, check.title, platform::Icon::Critical);
        return;
    }
    // confirmOverwrite can change etoPath, which is why it is taken by value; the later messages
    // use the changed path.
    if (!confirmOverwrite(etoPath, QStringLiteral("*.ETO")))
        return;
    // The run reads and updates m_totals, so cumulative sunshine and rain totals carry over
    // between runs.
    DailyRun run(station, format, m_totals);
    QString error;
    if (!run.open(dataPath, etoPath, sumPath, &error)) {
        run.close();
        dialogs().message(this, error, check.title, platform::Icon::Critical);
        return;
    }
    DayRow row;
    bool filled = false;
    bool read = false;
    // The day, its ETo and the share read are shown, and the visible grid grows, at the pace of
    // a progress display: showing every day of a long record took a hundred times the run.
    platform::ProgressPace pace;
    pace.restart();
    // show copies the latest row and percentage to the status bar. When the grid is visible, it
    // also refreshes the grid's row count so that new days appear.
    auto show = [&] {
        if (m_grid->isVisible())
            setGridRows(m_gridDayRows);
        m_panels[0]->setText(row.cells[0]);
        m_panels[1]->setText(fixedText(row.eto, 1));
        const int p = run.percentRead();
        m_panels[2]->setText(QString::number(p) + QLatin1Char('%'));
        m_progress->setValue(p);
    };
    // Lets the status bar appear before the first day is read.
    QApplication::processEvents();
    while (!m_closing) {
        error.clear();
        // next returns false at the end of the data and on an error, which it puts in error.
        if (!run.next(row, &error))
            break;
        read = true;
        if (m_viewer->isChecked()) {
            // The one row kept from the run before is overwritten by the first day; later days are
            // appended.
            if (m_gridDayRows < m_days.size())
                m_days[m_gridDayRows] = row.cells;
            else
                m_days << row.cells;
            ++m_gridDayRows;
            filled = true;
        }
        // The status bar is updated and events are processed only when pace allows; that
        // processing is also where a close request can arrive.
        if (pace.show(run.percentRead())) {
            show();
            QApplication::processEvents();
        }
    }
    // One last show, so that the status bar ends on the last day read.
    if (read)
        show();
    setGridRows(m_gridDayRows);
    QString closeError;
    // The files are closed even when the window is closing, but in that case no message follows.
    const bool closed = run.close(&closeError);
    if (m_closing)
        return;
    // A reading error is reported in place of a closing error.
    if (!error.isEmpty() || !closed) {
        dialogs().message(this, error.isEmpty() ? closeError : error, check.title, platform::Icon::Critical);
        return;
    }
    QString closing = QStringLiteral("Results sent to ") + etoPath + QStringLiteral("and ") + sumPath;
    // negativeEtoDays counts the days whose negative ETo was written as 0.
    if (const int negative = run.negativeEtoDays(); negative > 0)
        closing += QStringLiteral("\n\nETo below 0 was written as 0 on %1 %2.")
                       .arg(negative)
                       .arg(negative == 1 ? QStringLiteral("day") : QStringLiteral("days"));
    dialogs().message(this, closing, QString(), platform::Icon::Information);
    // View is enabled only when Viewer was on and at least one day was kept.
    if (m_viewer->isChecked() && filled)
        m_view->setEnabled(true);
}

DayRows MainWindow::dayRows() const
{
    // Only the first m_gridDayRows rows belong to the last run; mid copies just those.
    return m_days.mid(0, m_gridDayRows);
}

void MainWindow::saveAsText()
{
    platform::FileRequest request;
    // The suggested name is the data path up to its first dot, followed by 'txt': 'site.dat' gives
    // 'site.txt', and a path with no dot gets '.txt' added.
    const qsizetype dot = m_dataPath.indexOf(QLatin1Char('.'));
    request.fileName =
        (dot < 0 ? m_dataPath + QLatin1Char('.') : m_dataPath.left(dot + 1)) + QStringLiteral("txt");
    request.filter = QStringLiteral("Text file (*.txt)");
    const QString path = dialogs().saveFileName(this, request);
    if (path.isEmpty())
        return;
    QString error;
    if (!writeTextExport(path, dayRows(), &error))
        dialogs().message(this, QStringLiteral("Unable to save ") + path + QStringLiteral("\n") + error,
                          QString(), platform::Icon::Critical);
}

void MainWindow::exportClimateFile()
{
    const DayRows rows = dayRows();
    // climateFileProblem names what keeps the rows from making a climate file; a warning ends the
    // export.
    const QString problem = climateFileProblem(rows);
    if (!problem.isEmpty()) {
        dialogs().message(this, problem, QStringLiteral("Export as Fluvo CLD file"), platform::Icon::Warning);
        UpdateOpenMenu();
        return;
    }
    platform::FileRequest request;
    request.filter = QStringLiteral("Fluvo file (*.cld)");
    request.overwritePrompt = false;
    const QString path = dialogs().saveFileName(this, request);
    if (!path.isEmpty()) {
        QString error;
        if (!writeClimateFile(path, rows, m_station->stationName(), &error))
            dialogs().message(this, QStringLiteral("Unable to save ") + path + QStringLiteral("\n") + error,
                              QString(), platform::Icon::Critical);
    }
    // UpdateOpenMenu runs on every way out of the export.
    UpdateOpenMenu();
}

void MainWindow::viewSummary()
{
    // The day columns share the grid width left after the date column and the scroll bar room,
    // never less than m_dayColumnWidth: a grid 800 px wide gives (800 - 90 - 30) / 8 = 85. The
    // loop sets columns 1 to 7, and column 8 keeps its width.
    const int width = std::max(m_dayColumnWidth, (m_grid->width() - kDateColumnWidth - kScrollBarRoom) / 8);
    for (int c = 1; c < 8; ++c)
        m_grid->setGridColumnWidth(c, width);
    m_picture->hide();
    m_grid->show();
    m_summary->setEnabled(false); // shown until View > Close
    setWindowTitle(QStringLiteral("Daily Summary"));
}

void MainWindow::viewClose()
{
    // Undoes what opening View and viewSummary changed, bringing back the picture and the start
    // title.
    m_saveAs->setEnabled(false);
    m_export->setEnabled(false);
    m_grid->hide();
    m_summary->setEnabled(true);
    m_config->setEnabled(true);
    m_picture->show();
    setWindowTitle(m_startCaption);
}

void MainWindow::spare()
{
    platform::FileRequest request;
    // Suggests the summary path for the current data file and asks before overwriting. It then
    // writes the texts of every grid row, headings and units included, through gridTextBytes.
    request.fileName = outputPaths(m_dataPath).base + QStringLiteral("sum");
    request.filter = QStringLiteral("*.SUM");
    request.overwritePrompt = false;
    QString path = dialogs().saveFileName(this, request);
    if (path.isEmpty() || !confirmOverwrite(path, QStringLiteral("*.SUM")))
        return;
    DayRows all;
    for (int r = 0; r < m_grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 9; ++c)
            cells << m_grid->text(r, c);
        all << cells;
    }
    QString error;
    const QByteArray bytes = gridTextBytes(all);
    // writeFileAtomically is given a writer that succeeds only when every byte was written.
    if (!platform::writeFileAtomically(
            path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, &error))
        dialogs().message(this, QStringLiteral("Unable to save ") + path + QStringLiteral("\n") + error,
                          QString(), platform::Icon::Critical);
}

} // namespace fluvo::metcalc::ui
