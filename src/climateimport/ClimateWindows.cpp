/*
 * Provides the windows around a scenario's climate data. ClimateWindow shows the current series'
 * file, station and first and last dates, and offers loading a file, importing, exporting to CSV,
 * a graph and a table. ClimateImportOptions edits the import settings with sliders, checks and
 * stores them, then runs importClimateFile, which hands ImportFile's table to a modal
 * ImportReviewWindow. While it is open, the options window takes over the climate's progress
 * events and restores them in its destructor. bImporting locks its controls, and Esc or reject
 * then set bStopLoad, which ImportFile reads after each line.
 */
#include "climateimport/ClimateWindows.h"

#include "climateimport/ClimateImport.h"
#include "climateimport/ImportReviewWindow.h"
#include "localise/Help.h"
#include "localise/StringTable.h"
#include "model/io/ClimateFile.h"
#include "platform/core/CheckedNumber.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WindowPlacement.h"
#include "session/Session.h"
#include "views/plots/PixelLines.h"
#include "views/plots/PlotWindows.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace fluvo::climateimport {

using localise::numberedString;

namespace {

QString dateText(int serial)
{
    return QString::fromStdString(platform::formatDdMmmYyyy(serial));
}

void message(QWidget* parent, const QString& text, platform::Icon icon,
             const QString& title = state::kProgramTitle)
{
    platform::dialogs().message(parent, text, title, icon);
}

//! Marks `layout` and the layouts within it for a fresh size hint.
void invalidateLayouts(QLayout* layout)
{
    // The recursion reaches nested layouts, whose cached size hints would otherwise feed the
    // window's size hint unchanged.
    if (layout == nullptr)
        return;
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i)
        invalidateLayouts(layout->itemAt(i)->layout());
}

// A limit slider's value [0.1 mm/day] as its label shows it, a plain number in mm/day.
QString limitText(int tenths)
{
    // A slider value of 25 shows as 2.5 and one of 50 as 5.
    return QString::number(tenths / 10.0);
}

} // namespace

void importClimateFile(state::Session& session, const QString& path, QWidget* parent,
                       const std::function<void()>& onExported, const std::function<void()>& yield)
{
    ImportHooks hooks;
    hooks.parent = parent;
    hooks.yield = yield;
    // When the import is abandoned, its message has already been shown and no review window opens.
    auto table = ImportFile(session.scenario.ClimateData, path, session.ClimateImportSettings, hooks);
    if (!table)
        return;
    // The table is moved into the review window, which is given false for its flag here, where
    // viewClimateData gives true; onExported is passed on so the caller can refresh after an
    // export.
    ImportReviewWindow review(session, std::move(*table), false, parent);
    review.onExported = onExported;
    platform::placeOver(&review, parent);
    platform::showModal(review);
}

void viewClimateData(state::Session& session, QWidget* parent)
{
    // The table is built from the current series and carries no marks.
    ImportReviewWindow review(session, ImportTable::fromSeries(session.scenario.ClimateData), true, parent);
    platform::placeOver(&review, parent);
    platform::showModal(review);
}

void plotClimateData(state::Session& session, QWidget* parent)
{
    const model::Climate& climate = session.scenario.ClimateData;
    const int days = climate.dayCount();
    views::InputPlotWindow dialog(parent);
    QChart* chart = dialog.chart();
    // Evapotranspiration in green on the first value axis, rainfall in blue on the second, each
    // axis titled with its series; x is the day's row, labelled with the date every days \ 3 rows.
    auto* et = new QLineSeries;
    et->setName(numberedString(724));
    et->setColor(QColor(0, 255, 0));
    auto* rain = new QLineSeries;
    rain->setName(numberedString(726));
    rain->setColor(QColor(0, 0, 255));
    // Index 0 holds the evapotranspiration points and index 1 the rainfall points; highest[k]
    // bounds each value axis.
    std::vector<double> x[2], y[2];
    double highest[2] = {0.0, 0.0};
    const auto take = [&](int k, int row, const std::optional<float>& v) {
        // A day without a value gets no point, so that series has a gap there; x is the day's row
        // counted from 0.
        if (!v)
            return;
        x[k].push_back(row);
        y[k].push_back(static_cast<double>(*v));
        highest[k] = std::max(highest[k], static_cast<double>(*v));
    };
    for (int i = 1; i <= days; ++i) {
        take(0, i - 1, climate.ETValue(i));
        take(1, i - 1, climate.RainfallValue(i));
    }
    chart->setTitle(numberedString(727));
    chart->addSeries(et);
    chart->addSeries(rain);

    auto* axisX = new QCategoryAxis;
    axisX->setTitleText(numberedString(964));
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // With 900 days, labels fall on rows 0, 300 and 600; fewer than 3 days label every row, and 0
    // days add no label.
    const int every = std::max(1, days / 3);
    for (int r = 0; r < days; r += every)
        axisX->append(QString::fromStdString(climate.DayTable()[static_cast<std::size_t>(r)].date), r);
    // The x range is kept at least 0..1, so a one-day or empty series still has an axis span.
    axisX->setRange(0.0, std::max(1, days - 1));
    chart->addAxis(axisX, Qt::AlignBottom);
    QValueAxis* axes[2] = {new QValueAxis, new QValueAxis};
    axes[0]->setTitleText(numberedString(724));
    axes[1]->setTitleText(numberedString(726));
    chart->addAxis(axes[0], Qt::AlignLeft);
    chart->addAxis(axes[1], Qt::AlignRight);
    QLineSeries* series[2] = {et, rain};
    // A long climate file is handed to the chart as the plot's pixels show it.
    auto* lines = new views::PixelLines(chart, axisX);
    for (int k = 0; k < 2; ++k) {
        series[k]->attachAxis(axisX);
        series[k]->attachAxis(axes[k]);
        // Each series' points are moved into the PixelLines once, after its axes are attached.
        lines->add(series[k], std::move(x[k]), std::move(y[k]));
        // Each value axis runs from 0 to its series' highest value, at least 1, before
        // applyNiceNumbers rounds the ends.
        axes[k]->setRange(0.0, std::max(1.0, highest[k]));
        axes[k]->applyNiceNumbers();
        axes[k]->setTitleBrush(series[k]->color().darker(160));
    }
    QLegend* legend = chart->legend();
    legend->setVisible(true);
    legend->setAlignment(Qt::AlignBottom);
    QFont legendFont = legend->font();
    legendFont.setPointSize(8);
    legend->setFont(legendFont);

    platform::placeOver(&dialog, parent);
    platform::showModal(dialog);
}

// ---------------------------------------------------------------------------------------------
// Climate file window

ClimateWindow::ClimateWindow(state::Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session)
{
    setObjectName(QStringLiteral("frmClimate"));
    setWindowTitle(numberedString(742));

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    m_mnuFileImport = file->addAction(QStringLiteral("&Import"));
    m_mnuFileExport = file->addAction(QStringLiteral("E&xport"));
    QMenu* view = menuBar->addMenu(QStringLiteral("&View"));
    m_mnuViewGraph = view->addAction(QStringLiteral("&Graph"));
    m_mnuViewTable = view->addAction(QStringLiteral("&Table"));
    m_mnuFileImport->setObjectName(QStringLiteral("mnuFileImport"));
    m_mnuFileExport->setObjectName(QStringLiteral("mnuFileExport"));
    m_mnuViewGraph->setObjectName(QStringLiteral("mnuViewGraph"));
    m_mnuViewTable->setObjectName(QStringLiteral("mnuViewTable"));
    // Each menu command and button runs one member function of this window.
    connect(m_mnuFileImport, &QAction::triggered, this, [this] { importFile(); });
    connect(m_mnuFileExport, &QAction::triggered, this, [this] { exportCsv(); });
    connect(m_mnuViewGraph, &QAction::triggered, this, [this] { graph(); });
    connect(m_mnuViewTable, &QAction::triggered, this, [this] { table(); });
    // The help menu is built with the numbered string 125 and the number 1060 passed to
    // addHelpItems.
    QMenu* help = menuBar->addMenu(numberedString(200));
    localise::addHelpItems(help, this, numberedString(125), 1060);

    m_txtFileName = new QLineEdit(this);
    m_text1 = new QLineEdit(this);
    // Both texts are for reading only; fitTexts sizes the window so they show whole.
    for (QLineEdit* e : {m_txtFileName, m_text1})
        e->setReadOnly(true);
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(numberedString(736), this), 0, 0);
    form->addWidget(m_txtFileName, 0, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Station Name/Description"), this), 1, 0);
    form->addWidget(m_text1, 1, 1, 1, 3);
    for (int i = 0; i < 2; ++i) {
        m_txtDate[i] = new QLineEdit(this);
        m_txtDate[i]->setReadOnly(true);
        // The first and last dates are shown disabled as well as read-only.
        m_txtDate[i]->setEnabled(false);
        form->addWidget(new QLabel(numberedString(737 + i), this), 2, i * 2);
        form->addWidget(m_txtDate[i], 2, i * 2 + 1);
    }
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    m_cmdNewFile = new QPushButton(numberedString(740), this);
    m_cmdOK = new QPushButton(QStringLiteral("Close"), this);
    m_cmdOK->setDefault(true);
    m_cmdNewFile->setAutoDefault(false);
    connect(m_cmdNewFile, &QPushButton::clicked, this, [this] { loadNewFile(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { closeWindow(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdNewFile);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    m_panel1 = new QLabel(this);
    m_statusBar->addWidget(m_panel1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);

    // refresh fills the texts and enables the series commands; the import command is disabled
    // afterwards for users at level 3 or above.
    refresh();
    if (m_session.intUserLevel >= 3)
        m_mnuFileImport->setEnabled(false);
    // The window is sized to its texts once they are filled.
    fitTexts();
}

void ClimateWindow::fitTexts()
{
    // The file's path and the station's description show whole: the window grows from its width
    // of 560 pixels to hold them, as far as the room of its screen allows. Only texts wider than
    // that room are cut, by what the window would be too wide.
    const int room = platform::roomForWindow(this).width();
    const std::array<QLineEdit*, 2> boxes{m_txtFileName, m_text1};
    int widest = 0;
    for (const QLineEdit* e : boxes)
        widest = std::max(widest, e->fontMetrics().horizontalAdvance(e->text()) + 20);
    // The layouts keep their sizes until they are laid out again; laying out the window now would
    // grow it to boxes too wide for the screen. Asked afresh instead, they give the size hint of
    // this file's texts.
    const auto fitBoxes = [this, &boxes](int width) {
        for (QLineEdit* e : boxes) {
            e->setMinimumWidth(width);
            e->setCursorPosition(0);
        }
        invalidateLayouts(layout());
        return sizeHint();
    };
    // Beside the boxes the window needs room for their captions and its margins; boxes too wide
    // for what is left are cut to it.
    QSize size = fitBoxes(widest);
    // beside is the width that the captions and margins take. For example, with room 1200, widest
    // 1000 and a hint of 1400, beside is 400 and the boxes are refitted to 800.
    const int beside = size.width() - widest;
    if (size.width() > room)
        size = fitBoxes(std::max(0, room - beside));
    // The width is at least 560 and at most the room, unless the room itself is below 560; the
    // height is the hint's.
    setFixedSize(std::clamp(size.width(), 560, std::max(560, room)), size.height());
    // The layout is applied at once to the fixed size just set.
    layout()->activate();
    // Grown where it stands, the window would run past the screen's edge: it moves back.
    if (isVisible())
        platform::keepWithinScreen(this);
}

void ClimateWindow::setSeriesCommands(bool enabled)
{
    // Graph, table and export need a series, so they follow whether a climate file is set.
    for (QAction* a : {m_mnuViewGraph, m_mnuViewTable, m_mnuFileExport})
        a->setEnabled(enabled);
}

void ClimateWindow::refresh()
{
    const model::Climate& climate = m_session.scenario.ClimateData;
    // An empty file name means no series is set; the texts are then left as they were and only the
    // commands are disabled.
    const bool set = !climate.FileName().empty();
    if (set) {
        m_txtFileName->setText(QString::fromStdString(climate.FileName()));
        m_txtFileName->setCursorPosition(0);
        m_txtDate[0]->setText(dateText(climate.Start()));
        m_txtDate[1]->setText(dateText(climate.Finish()));
        m_text1->setText(QString::fromStdString(climate.StationName()));
    }
    setSeriesCommands(set);
    fitTexts();
}

void ClimateWindow::closeEvent(QCloseEvent* event)
{
    // Closing from the window frame is refused, so the window closes through closeWindow and its
    // input-status update.
    event->ignore();
}

void ClimateWindow::loadNewFile()
{
    platform::FileRequest request;
    request.caption = numberedString(744);
    request.filter = qtFilter(numberedString(765));
    request.directory = m_session.strResultsPath;
    const QString path = platform::dialogs().openFileName(this, request);
    if (path.isEmpty())
        return;
    m_panel1->setText(numberedString(735));
    // processEvents after the cursor change lets the status text paint before SetFile runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    bool loaded = false;
    const auto outcome = model::io::SetFile(m_session.scenario.ClimateData, path, loaded);
    QApplication::restoreOverrideCursor();
    m_panel1->clear();
    if (!outcome)
        message(this, outcome.message, platform::Icon::Warning);
    // The station name and the window size are updated even when no file was loaded; the rest of
    // the window is refreshed only when one was.
    m_text1->setText(QString::fromStdString(m_session.scenario.ClimateData.StationName()));
    fitTexts();
    if (loaded)
        refresh();
}

void ClimateWindow::importFile()
{
    ClimateImportOptions options(m_session, this);
    // After the review window exports a series, this window shows the new file and dates.
    options.onExported = [this] { refresh(); };
    platform::placeOver(&options, this);
    platform::showModal(options);
}

void ClimateWindow::exportCsv()
{
    const QString fileName = QString::fromStdString(m_session.scenario.ClimateData.FileName());
    platform::FileRequest request;
    request.caption = QStringLiteral("Export Climate File");
    // The last four characters are taken as the extension and replaced, so "station.cli" is
    // offered as "station.csv"; a name shorter than four characters becomes ".csv".
    request.fileName = fileName.left(std::max<qsizetype>(0, fileName.size() - 4)) + QStringLiteral(".csv");
    request.filter = qtFilter(numberedString(2462));
    const QString path =
        platform::saveFileNameOffCdRom(this, request, numberedString(2456), numberedString(2457));
    if (path.isEmpty())
        return;
    m_panel1->setText(QStringLiteral("Exporting Data....Please Wait"));
    const auto outcome = model::io::Export_CSV(m_session.scenario.ClimateData, path, numberedString(2470));
    m_panel1->clear();
    if (!outcome) {
        // A failed export is reported as such rather than as "File Exported", and its folder,
        // which took no file, is not the one offered next.
        message(this, outcome.message, platform::Icon::Warning);
        return;
    }
    // Only a successful export moves the folder offered next to the one just written.
    m_session.strResultsPath = QFileInfo(path).absolutePath() + u'/';
    message(this, QStringLiteral("File Exported"), platform::Icon::Information, numberedString(2465));
}

void ClimateWindow::graph()
{
    // The graph is drawn only after a yes to the numbered question 723.
    if (!platform::dialogs().askYesNo(this, numberedString(723), state::kProgramTitle))
        return;
    m_panel1->setText(numberedString(725));
    QApplication::processEvents();
    plotClimateData(m_session, this);
    m_panel1->clear();
}

void ClimateWindow::table()
{
    m_panel1->setText(numberedString(735));
    // processEvents paints the status text before the table is built.
    QApplication::processEvents();
    viewClimateData(m_session, this);
    m_panel1->clear();
}

void ClimateWindow::closeWindow()
{
    const model::Climate& climate = m_session.scenario.ClimateData;
    if (!climate.FileName().empty()) {
        // The status flags change only when a series is set; without one the window just closes.
        m_session.intInputStatus[state::inputstatus::Climate] = 1;
        // Run settings that the new series no longer covers are marked before the grid and the
        // Run command follow the flags, so that Run is not left enabled on them.
        const auto& run = m_session.RunSettings;
        if (run.RunSettingsSet &&
            (run.RunStartDate < climate.Start() || run.RunFinishDate > climate.Finish())) {
            message(this, numberedString(1643), platform::Icon::Information);
            m_session.intInputStatus[state::inputstatus::RunSettings] = 0;
        }
        // updateInputStatus is called only when a handler is assigned.
        if (updateInputStatus)
            updateInputStatus();
    }
    done(QDialog::Accepted);
}

// ---------------------------------------------------------------------------------------------
// Import settings window

ClimateImportOptions::ClimateImportOptions(state::Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session)
{
    setObjectName(QStringLiteral("frmClimateImportOptions"));
    setWindowTitle(numberedString(672));

    // The m_HSDate sliders are indexed as settings() reads them: 0 the one-column date, 1 to 3
    // day, month and year, 4 the start row, 5 the number of columns, 6 ETo and 7 rainfall. Their
    // labels are not rewritten while an import runs.
    auto slider = [this](int i, int min, int max, int page) {
        m_HSDate[i] = new QScrollBar(Qt::Horizontal, this);
        m_HSDate[i]->setRange(min, max);
        m_HSDate[i]->setPageStep(page);
        m_HSDate[i]->setMinimumWidth(150);
        m_lblCol[i] = new QLabel(this);
        m_lblCol[i]->setMinimumWidth(36);
        m_lblCol[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(m_HSDate[i], &QScrollBar::valueChanged, this, [this, i](int v) {
            if (!bImporting)
                m_lblCol[i]->setText(QString::number(v));
        });
    };
    // The start row ranges from 1 to 1000, the number of columns from 3 to 20, and each column
    // position from 1 to 20.
    slider(4, 1, 1000, 10);
    slider(5, 3, 20, 5);
    for (int i : {0, 1, 2, 3, 6, 7})
        slider(i, 1, 20, 5);

    auto* fileBox = new QGroupBox(numberedString(673), this);
    auto* fileGrid = new QGridLayout(fileBox);
    fileGrid->addWidget(new QLabel(numberedString(677), this), 0, 0);
    fileGrid->addWidget(m_HSDate[4], 0, 1);
    fileGrid->addWidget(m_lblCol[4], 0, 2);
    fileGrid->addWidget(new QLabel(numberedString(676), this), 1, 0);
    fileGrid->addWidget(m_HSDate[5], 1, 1);
    fileGrid->addWidget(m_lblCol[5], 1, 2);
    fileGrid->addWidget(new QLabel(numberedString(678), this), 2, 0);
    m_optDelim[0] = new QRadioButton(numberedString(679), this);
    m_optDelim[1] = new QRadioButton(numberedString(680), this);
    auto* delim = new QHBoxLayout;
    delim->addWidget(m_optDelim[0]);
    delim->addWidget(m_optDelim[1]);
    auto* delimBox = new QWidget(this);
    delimBox->setLayout(delim);
    fileGrid->addWidget(delimBox, 2, 1, 1, 2);
    fileGrid->addWidget(new QLabel(QStringLiteral("Date Format"), this), 3, 0);
    m_optDate[0] = new QRadioButton(numberedString(682), this);
    m_optDate[1] = new QRadioButton(numberedString(683), this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_optDate[0]);
    dates->addWidget(m_optDate[1]);
    auto* datesBox = new QWidget(this);
    datesBox->setLayout(dates);
    fileGrid->addWidget(datesBox, 3, 1, 1, 2);
    // Only the button being switched on re-lays the date sliders, so one change of format runs
    // chooseDateLayout once.
    for (QRadioButton* b : m_optDate)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                chooseDateLayout();
        });

    auto* locationBox = new QGroupBox(QStringLiteral("Location of Data"), this);
    auto* locationGrid = new QGridLayout(locationBox);
    const QString dateNames[4] = {numberedString(684), numberedString(685), numberedString(686),
                                  numberedString(687)};
    for (int i = 0; i < 4; ++i) {
        m_lblDate[i] = new QLabel(dateNames[i], this);
        locationGrid->addWidget(m_lblDate[i], i, 0);
        locationGrid->addWidget(m_HSDate[i], i, 1);
        locationGrid->addWidget(m_lblCol[i], i, 2);
    }
    locationGrid->addWidget(new QLabel(QStringLiteral("Evapotranspiration"), this), 4, 0);
    locationGrid->addWidget(m_HSDate[6], 4, 1);
    locationGrid->addWidget(m_lblCol[6], 4, 2);
    locationGrid->addWidget(new QLabel(numberedString(689), this), 5, 0);
    locationGrid->addWidget(m_HSDate[7], 5, 1);
    locationGrid->addWidget(m_lblCol[7], 5, 2);

    auto* limitsBox = new QGroupBox(numberedString(675), this);
    auto* limitsGrid = new QGridLayout(limitsBox);
    // The limits are kept in tenths of mm/day: ETo maximum 0 to 20, ETo minimum -2 to 0 and
    // rainfall maximum 0 to 500; settings() divides them by 10.
    const int ranges[3][3] = {{0, 200, 20}, {-20, 0, 20}, {0, 5000, 50}};
    for (int i = 0; i < 3; ++i) {
        m_HScrollData[i] = new QScrollBar(Qt::Horizontal, this);
        m_HScrollData[i]->setRange(ranges[i][0], ranges[i][1]);
        m_HScrollData[i]->setPageStep(ranges[i][2]);
        m_HScrollData[i]->setMinimumWidth(150);
        m_lblDataValue[i] = new QLabel(this);
        m_lblDataValue[i]->setMinimumWidth(44);
        m_lblDataValue[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(m_HScrollData[i], &QScrollBar::valueChanged, this, [this, i](int v) {
            if (!bImporting)
                m_lblDataValue[i]->setText(limitText(v));
        });
    }
    limitsGrid->addWidget(new QLabel(QStringLiteral("Evapotranspiration"), this), 0, 0);
    limitsGrid->addWidget(new QLabel(numberedString(690), this), 0, 1);
    limitsGrid->addWidget(m_HScrollData[0], 0, 2);
    limitsGrid->addWidget(m_lblDataValue[0], 0, 3);
    limitsGrid->addWidget(new QLabel(numberedString(691), this), 1, 1);
    limitsGrid->addWidget(m_HScrollData[1], 1, 2);
    limitsGrid->addWidget(m_lblDataValue[1], 1, 3);
    limitsGrid->addWidget(new QLabel(numberedString(689), this), 2, 0);
    limitsGrid->addWidget(new QLabel(numberedString(690), this), 2, 1);
    limitsGrid->addWidget(m_HScrollData[2], 2, 2);
    limitsGrid->addWidget(m_lblDataValue[2], 2, 3);

    m_cmdCancel = new QPushButton(numberedString(319).remove(u'&'), this);
    m_cmdConfirm = new QPushButton(numberedString(334), this);
    for (QPushButton* b : {m_cmdCancel, m_cmdConfirm})
        b->setAutoDefault(false);
    // Cancel does nothing while an import runs; Esc is the way to stop it then.
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        if (!bImporting)
            done(QDialog::Rejected);
    });
    connect(m_cmdConfirm, &QPushButton::clicked, this, [this] { confirm(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdConfirm);
    buttons->addWidget(m_cmdCancel);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        m_panel[i] = new QLabel(this);
        // The first panel takes three times the stretch of each of the other two.
        m_statusBar->addWidget(m_panel[i], i == 0 ? 3 : 1);
    }
    m_pbar1 = new QProgressBar(this);
    m_pbar1->setRange(0, 100);
    m_pbar1->setMaximumWidth(120);
    m_pbar1->hide();
    m_statusBar->addPermanentWidget(m_pbar1);

    auto* top = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(fileBox);
    leftColumn->addWidget(limitsBox);
    top->addLayout(leftColumn);
    top->addWidget(locationBox);
    auto* menuBar = new QMenuBar(this);
    QMenu* help = menuBar->addMenu(numberedString(200));
    localise::addHelpItems(help, this, numberedString(739), 1061);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);

    // The stored settings; the session holds the row as read at start-up or last stored.
    const auto& s = m_session.ClimateImportSettings;
    // The sliders of the format not in use get default positions 1, 2 and 3.
    if (s.DateOneColumn) {
        m_optDate[0]->setChecked(true);
        m_HSDate[0]->setValue(s.DateColumn1);
        m_HSDate[1]->setValue(1);
        m_HSDate[2]->setValue(2);
        m_HSDate[3]->setValue(3);
    } else {
        m_optDate[1]->setChecked(true);
        m_HSDate[1]->setValue(s.DateColumn1);
        m_HSDate[0]->setValue(1);
        m_HSDate[2]->setValue(s.DateColumn2);
        m_HSDate[3]->setValue(s.DateColumn3);
    }
    // The column minimum is set before the stored column count, so a three-column date format
    // stored with 4 columns shows 5.
    chooseDateLayout();
    m_HSDate[4]->setValue(s.StartRow);
    m_HSDate[5]->setValue(s.NumberOfColumns);
    m_optDelim[s.Deliminator == 2 ? 1 : 0]->setChecked(true);
    m_HSDate[6]->setValue(s.ETColumn);
    m_HSDate[7]->setValue(s.RainfallColumn);
    // Each limit is multiplied by 10 to fit its slider, with 0 when roundedIn gives nothing; the
    // slider clamps values outside its range.
    m_HScrollData[0]->setValue(platform::roundedIn(s.ETMax * 10.0).value_or(0));
    m_HScrollData[1]->setValue(platform::roundedIn(s.ETMin * 10.0).value_or(0));
    m_HScrollData[2]->setValue(platform::roundedIn(s.RainfallMax * 10.0).value_or(0));
    // A slider set to the value it already had says nothing, so every label is written here:
    // each shows the value in force from the start.
    for (int i = 0; i < 8; ++i)
        m_lblCol[i]->setText(QString::number(m_HSDate[i]->value()));
    for (int i = 0; i < 3; ++i)
        m_lblDataValue[i]->setText(limitText(m_HScrollData[i]->value()));

    // The import reports its progress here while it runs; other listeners get theirs back after.
    model::ClimateEvents& events = m_session.scenario.ClimateData.events;
    // The listeners in force are copied so that the destructor can put them back.
    m_savedEvents = events;
    // The window is disabled under a wait cursor. A numeric run shows 0% and the bar; any other
    // run shows numbered string 2640 in the third panel.
    events.StartProgressBar = [this](const std::string& text, bool nNumber) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setEnabled(false);
        m_panel[0]->setText(QString::fromStdString(text));
        if (nNumber) {
            m_panel[1]->setText(QStringLiteral("0%"));
            m_pbar1->show();
        } else {
            m_panel[2]->setText(numberedString(2640));
        }
        m_pbar1->setValue(0);
        QApplication::processEvents();
    };
    events.PercentDone = [this](int percent) {
        // Reports of 0 and of 100 or more are ignored. Each report enables the window again so
        // that Esc reaches keyPressEvent for the rest of the import.
        if (percent <= 0 || percent >= 100)
            return;
        m_panel[1]->setText(QString::number(percent) + u'%');
        m_pbar1->setValue(percent);
        QApplication::processEvents();
        setEnabled(true);
    };
    // This undoes StartProgressBar's override cursor and disabling; ImportFile calls it on each
    // way out after the bar has started.
    events.StopProgressBar = [this] {
        for (QLabel* p : m_panel)
            p->clear();
        m_pbar1->hide();
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        QApplication::processEvents();
    };
    setFixedSize(sizeHint());
}

ClimateImportOptions::~ClimateImportOptions()
{
    // Only the three progress listeners are restored; any other member of the climate's events is
    // left as it is.
    model::ClimateEvents& events = m_session.scenario.ClimateData.events;
    events.StartProgressBar = m_savedEvents.StartProgressBar;
    events.PercentDone = m_savedEvents.PercentDone;
    events.StopProgressBar = m_savedEvents.StopProgressBar;
}

scenariodb::ClimateImportSettings ClimateImportOptions::settings() const
{
    scenariodb::ClimateImportSettings s;
    s.DateOneColumn = m_optDate[0]->isChecked();
    // The one-column date is read from slider 0 and the day from slider 1, both into DateColumn1.
    s.DateColumn1 = s.DateOneColumn ? m_HSDate[0]->value() : m_HSDate[1]->value();
    s.DateColumn2 = m_HSDate[2]->value();
    s.DateColumn3 = m_HSDate[3]->value();
    s.StartRow = m_HSDate[4]->value();
    s.NumberOfColumns = m_HSDate[5]->value();
    s.RainfallColumn = m_HSDate[7]->value();
    s.ETColumn = m_HSDate[6]->value();
    // The second delimiter button gives 2, which ImportFile reads as tab-delimited; the first
    // gives 1.
    s.Deliminator = m_optDelim[1]->isChecked() ? 2 : 1;
    s.ETMax = m_HScrollData[0]->value() / 10.0;
    s.ETMin = m_HScrollData[1]->value() / 10.0;
    s.RainfallMax = m_HScrollData[2]->value() / 10.0;
    return s;
}

void ClimateImportOptions::chooseDateLayout()
{
    // While an import runs, the sliders are left as they are.
    if (bImporting)
        return;
    const bool one = m_optDate[0]->isChecked();
    m_HSDate[0]->setEnabled(one);
    m_lblDate[0]->setEnabled(one);
    m_lblCol[0]->setEnabled(one);
    for (int i = 1; i <= 3; ++i) {
        m_HSDate[i]->setEnabled(!one);
        m_lblDate[i]->setEnabled(!one);
        m_lblCol[i]->setEnabled(!one);
    }
    // A three-part date needs at least 5 columns (three date parts, ETo and rainfall) and a
    // one-column date at least 3; the slider clamps its value to the new minimum.
    m_HSDate[5]->setMinimum(one ? 3 : 5);
}

bool ClimateImportOptions::check()
{
    const auto s = settings();
    // The first failed check shows its message, moves the focus to the control concerned when one
    // is given, and refuses the settings.
    auto refuse = [this](const QString& text, platform::Icon icon, QWidget* focus) {
        message(this, text, icon);
        if (focus)
            focus->setFocus();
        return false;
    };
    const int day = s.DateColumn1;
    const int month = s.DateColumn2;
    const int year = s.DateColumn3;
    const int columns = s.NumberOfColumns;
    if (!s.DateOneColumn && (day == month || day == year || month == year))
        return refuse(numberedString(705), platform::Icon::Warning, m_HSDate[1]);
    // The raw slider values are compared, so an ETo maximum below the minimum is refused.
    if (m_HScrollData[0]->value() < m_HScrollData[1]->value())
        return refuse(numberedString(706), platform::Icon::Warning, m_HScrollData[0]);
    if (!s.DateOneColumn && columns < 5)
        return refuse(numberedString(782), platform::Icon::Warning, m_HSDate[5]);
    // Each date column in use must lie within the number of columns.
    const bool dateOutside =
        s.DateOneColumn ? day > columns : (day > columns || month > columns || year > columns);
    if (dateOutside)
        return refuse(
            QStringLiteral("The location of the date data is outside the number of columns specified!"),
            platform::Icon::Information, nullptr);
    if (s.ETColumn > columns)
        return refuse(
            QStringLiteral("The location of the evapotranspiration data is outside the number of columns "
                           "specified!"),
            platform::Icon::Information, nullptr);
    if (s.RainfallColumn > columns)
        return refuse(
            QStringLiteral("The location of the rainfall data is outside the number of columns specified!"),
            platform::Icon::Information, nullptr);
    // Any column named for two purposes is refused: for example ETo in column 3 with a one-column
    // date also in column 3.
    bool conflict = s.ETColumn == s.RainfallColumn;
    const std::vector<int> dateColumns =
        s.DateOneColumn ? std::vector<int>{day} : std::vector<int>{day, month, year};
    for (int c : dateColumns)
        conflict = conflict || c == s.ETColumn || c == s.RainfallColumn;
    if (conflict)
        return refuse(QStringLiteral("There is a conflict with the location of data!"),
                      platform::Icon::Information, nullptr);
    return true;
}

void ClimateImportOptions::confirm()
{
    if (bImporting || !check())
        return;
    const auto s = settings();
    QString error;
    // Without a database path nothing is written and no message is shown.
    if (!m_session.strDatabasePath.isEmpty() &&
        !scenariodb::writeClimateImportSettings(m_session.strDatabasePath, s, &error)) {
        // The import still runs with the settings on show; only keeping them for next time failed.
        message(this, QStringLiteral("The import settings could not be stored in the database: ") + error,
                platform::Icon::Warning);
    }
    // The session takes the settings on show even when storing them failed, and ImportFile reads
    // them from there.
    m_session.ClimateImportSettings = s;

    platform::FileRequest request;
    request.caption = numberedString(744);
    request.filter = qtFilter(numberedString(743) +
                              QStringLiteral("|(*.csv)|*.CSV *.csv|(*.txt)|*.TXT *.txt|(*.eto)|*.ETO *.eto"));
    request.directory = m_session.strResultsPath;
    const QString path = platform::dialogs().openFileName(this, request);
    // Cancelling the file dialog leaves the options window open with the settings already stored.
    if (path.isEmpty())
        return;

    bImporting = true;
    // The yield runs the event queue, so progress paints and Esc can set bStopLoad during the
    // import.
    importClimateFile(m_session, path, this, onExported, [] { QApplication::processEvents(); });
    bImporting = false;
    // The window closes as accepted whether the import was completed or abandoned.
    done(QDialog::Accepted);
}

void ClimateImportOptions::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc never closes this window; during an import it asks ImportFile to stop after the
        // current line.
        if (bImporting)
            m_session.scenario.ClimateData.bStopLoad = true;
        return;
    }
    QDialog::keyPressEvent(event);
}

void ClimateImportOptions::reject()
{
    // reject leaves the dialog open; Cancel closes it through done, and during an import reject
    // only asks ImportFile to stop.
    if (bImporting)
        m_session.scenario.ClimateData.bStopLoad = true;
}

} // namespace fluvo::climateimport
