// The main window driven as a user would, with every box and file dialog answered by script.

#include "ProgramFolder.h"

#include "metcalc/ui/MainWindow.h"
#include "metcalc/ui/SettingsWindows.h"

#include "model/io/ClimateFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

using namespace fluvo::metcalc;
using namespace fluvo::metcalc::ui;
using fluvo::platform::Answer;
using fluvo::platform::ScopedScriptedDialogs;

namespace {

const QString kData = QStringLiteral(FLUVO_TEST_DATA_DIR "/../metcalc/data");

//! A folder with the settings files and the first 40 days of the Maricopa record; it is the
//! current folder while the fixture lives.
class Folder
{
public:
    Folder()
    {
        for (const char* name : {"STATION.PAR", "DEFAULT.FMT"})
            QFile::copy(kData + QLatin1Char('/') + QLatin1String(name), m_dir.filePath(QLatin1String(name)));
        QFile in(QStringLiteral(FLUVO_TEST_DATA_DIR "/weather/azmet_maricopa_daily_2003-2020.txt"));
        in.open(QIODevice::ReadOnly);
        QFile out(dataPath());
        out.open(QIODevice::WriteOnly);
        for (int i = 0; i < 14 + 40; ++i) // 14 heading lines
            out.write(in.readLine());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    ~Folder() { QDir::setCurrent(m_previous); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString dataPath() const { return m_dir.filePath(QStringLiteral("maricopa.dat")); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace

TEST(MetcalcWindow, RunFillsViewerAndWritesOutputs)
{
    Folder folder;
    ScopedScriptedDialogs dialogs;
    MainWindow window(QDir::currentPath());
    EXPECT_FALSE(window.viewMenu()->isEnabled());

    dialogs.queueFileName(folder.dataPath());
    dialogs.queueAnswer(Answer::Ok); // "Insufficient humidity data. Humidity will be estimated."
    window.openAndRun();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Insufficient humidity data. Humidity will be estimated."));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ETo by Penman-Monteith method"));
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Results sent to ") + folder.path("maricopa.ETO") +
                                           QStringLiteral("and ") + folder.path("maricopa.SUM"));
    EXPECT_EQ(window.grid()->rows(), 2 + 40 + 1);
    EXPECT_EQ(window.grid()->text(2, 0), QStringLiteral("01/01/2003"));
    EXPECT_TRUE(window.grid()->text(42, 0).isEmpty());
    EXPECT_TRUE(window.viewMenu()->isEnabled());
    EXPECT_TRUE(QFile::exists(folder.path("maricopa.SUM")));

    // A second run: the ".ETO" exists; Cancel ends the run with nothing written.
    dialogs.clear();
    dialogs.queueFileName(folder.dataPath());
    dialogs.queueAnswer(Answer::Ok);
    dialogs.queueAnswer(Answer::Cancel);
    window.openAndRun();
    EXPECT_TRUE(dialogs.shown().last().text.endsWith(
        QStringLiteral(" already exists.\nDo you want to overwrite it?")));
    EXPECT_EQ(window.grid()->rows(), 3); // cut back before the checks

    // No sends the ".ETO" output to another name; the ".SUM" keeps its own, and the closing
    // message names the chosen path.
    dialogs.clear();
    dialogs.queueFileName(folder.dataPath());
    dialogs.queueAnswer(Answer::Ok);
    dialogs.queueAnswer(Answer::No);
    dialogs.queueFileName(folder.path("other.ETO"));
    window.openAndRun();
    EXPECT_TRUE(QFile::exists(folder.path("other.ETO")));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Results sent to ") + folder.path("other.ETO") +
                                               QStringLiteral("and ") + folder.path("maricopa.SUM"));

    // Run again and export the climate file; the water balance program reads it back.
    dialogs.clear();
    dialogs.queueFileName(folder.dataPath());
    dialogs.queueAnswer(Answer::Ok);
    dialogs.queueAnswer(Answer::Yes);
    window.openAndRun();
    emit window.viewMenu()->aboutToShow();
    window.viewSummary();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Daily Summary"));
    // Every heading and unit shows whole ("MJ/m²/d" the widest), all columns within the window.
    window.show();
    const QFontMetrics heading = window.grid()->heading().fontMetrics();
    const int margins = 2 * window.grid()->style()->pixelMetric(QStyle::PM_HeaderMargin);
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 2; ++r)
            EXPECT_GE(window.grid()->columnWidth(c), heading.horizontalAdvance(window.grid()->text(r, c)) + margins)
                << window.grid()->text(r, c).toStdString();
    EXPECT_EQ(window.grid()->horizontalScrollBar()->maximum(), 0);
    // METCALC_SCREENSHOT=<folder> keeps pictures of the windows for a look by eye.
    if (const QString shots = qEnvironmentVariable("METCALC_SCREENSHOT"); !shots.isEmpty()) {
        window.show();
        window.grab().save(shots + QStringLiteral("/viewer.png"));
        window.stationWindow()->grab().save(shots + QStringLiteral("/station.png"));
        window.formatWindow()->grab().save(shots + QStringLiteral("/format.png"));
    }
    dialogs.queueFileName(folder.path("maricopa.cld"));
    window.exportClimateFile();
    fluvo::model::Climate climate;
    ASSERT_TRUE(fluvo::model::io::readClimateFile(folder.path("maricopa.cld"), climate).ok);
    EXPECT_EQ(climate.DayTable().size(), 40u);
    EXPECT_EQ(QString::fromStdString(climate.FileHeader()[3]), QStringLiteral("AZMET Maricopa"));
    dialogs.queueFileName(folder.path("maricopa.txt"));
    window.saveAsText();
    QFile text(folder.path("maricopa.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll().count("\r\n"), 42);
    // The spare save: every grid row with its cells run together.
    dialogs.queueFileName(folder.path("spare.sum"));
    window.spare();
    QFile spare(folder.path("spare.sum"));
    ASSERT_TRUE(spare.open(QIODevice::ReadOnly));
    EXPECT_TRUE(spare.readAll().startsWith("DateTmaxTminRHSunSolarWindEToRain\r\n\xb0"
                                           "C\xb0"
                                           "C%hr/d"));
    window.viewClose();
    EXPECT_EQ(window.windowTitle(), QApplication::applicationName() + QStringLiteral("  (V") +
                                        QApplication::applicationVersion() + QLatin1Char(')'));
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST(MetcalcWindow, OpenNeedsBothSettingsFilesAndChecksStopRuns)
{
    Folder folder;
    ScopedScriptedDialogs dialogs;
    MainWindow window(QDir::currentPath());
    EXPECT_TRUE(window.openAction()->isEnabled());
    QFile::remove(folder.path("DEFAULT.FMT"));
    window.UpdateOpenMenu();
    EXPECT_FALSE(window.openAction()->isEnabled());

    // The format window's Exit writes the default file again; Open comes back.
    window.formatWindow()->exitWindow();
    window.UpdateOpenMenu();
    EXPECT_TRUE(window.openAction()->isEnabled());

    // Two ticked parameters in one column: the warning, and nothing written.
    window.formatWindow()->parameterBox(PRainfall)->setChecked(true);
    window.formatWindow()->columnBox(PRainfall)->setValue(window.formatWindow()->columnBox(PTmax)->value());
    const QByteArray before = [&] {
        QFile f(folder.path("DEFAULT.FMT"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_FALSE(window.formatWindow()->SaveFormatFile(folder.path("DEFAULT.FMT")));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Two or more parameters have the same column"));
    QFile f(folder.path("DEFAULT.FMT"));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);

    // Hargreaves with only the mean temperature: stopped before any file is made.
    window.formatWindow()->parameterBox(PRainfall)->setChecked(false);
    window.formatWindow()->parameterBox(PTmax)->setChecked(false);
    window.formatWindow()->parameterBox(PTmean)->setChecked(true);
    window.formatWindow()->columnBox(PTmean)->setValue(6);
    window.formatWindow()->exitWindow();
    StationParameters s = window.stationWindow()->values();
    EXPECT_EQ(s.name, QStringLiteral("AZMET Maricopa"));
    s.method = 0;
    ASSERT_TRUE(writeStationFile(folder.path("STATION.PAR"), s));
    dialogs.clear();
    dialogs.queueFileName(folder.dataPath());
    window.openAndRun();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Maximum and Minimum temperature are required."));
    EXPECT_FALSE(QFile::exists(folder.path("maricopa.ETO")));
}

// Eighteen years of Maricopa through the window, the viewer growing as the run goes.
TEST(MetcalcWindow, WholeRecord)
{
    Folder folder;
    ScopedScriptedDialogs dialogs;
    MainWindow window(QDir::currentPath());
    dialogs.queueAnswer(Answer::Ok);
    window.RunCalculation(QStringLiteral(FLUVO_TEST_DATA_DIR "/weather/azmet_maricopa_daily_2003-2020.txt"),
                          folder.path("all.ETO"), folder.path("all.SUM"));
    EXPECT_EQ(window.dayRows().size(), 6575);
    EXPECT_EQ(window.dayRows().last()[0], QStringLiteral("31/12/2020"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.unexpected(), 0);
}

namespace {

//! Runs the program's event loop with start queued in it; the loop's return code. A program that
//! never ends is ended by the test's time limit.
int runProgram(const std::function<void()>& start)
{
    QMetaObject::invokeMethod(qApp, start, Qt::QueuedConnection);
    return QApplication::exec();
}

} // namespace

// File > Exit and the close box end the program, an open settings window closing with the main
// window; so does Exit during a run, which stops after its current day without its closing box.
TEST(MetcalcWindow, ExitAndCloseBoxEndTheProgram)
{
    Folder folder;
    ScopedScriptedDialogs dialogs;
    for (const bool closeBox : {false, true}) {
        MainWindow window(QDir::currentPath());
        window.show();
        window.formatWindow()->show();
        EXPECT_EQ(runProgram([&] {
                      if (closeBox)
                          window.windowHandle()->close();
                      else
                          window.exitAction()->trigger();
                  }),
                  0)
            << (closeBox ? "close box" : "File > Exit");
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.formatWindow()->isVisible());
    }

    MainWindow window(QDir::currentPath());
    window.show();
    dialogs.queueAnswer(Answer::Ok); // the humidity warning
    EXPECT_EQ(runProgram([&] {
                  // Exit waits in the queue: the run serves it between its days.
                  QMetaObject::invokeMethod(window.exitAction(), &QAction::trigger, Qt::QueuedConnection);
                  window.RunCalculation(
                      QStringLiteral(FLUVO_TEST_DATA_DIR "/weather/azmet_maricopa_daily_2003-2020.txt"),
                      folder.path("all.ETO"), folder.path("all.SUM"));
              }),
              0);
    EXPECT_LT(window.dayRows().size(), 10);
    EXPECT_FALSE(dialogs.texts().last().startsWith(QStringLiteral("Results sent to ")));
}

// The README's first session with the sample the build installs beside the program: File > Open
// starts in the program folder; DEBILT.DAT runs by Penman-Monteith, the closing box counting the
// days written as 0; the climate file exported under a name typed without ".cld" gets it, and the
// water balance program's reader takes its 40 years, no ETo below 0.
TEST(MetcalcWindow, FirstSessionWithTheShippedSample)
{
    fluvo::metcalc::test::ProgramFolder folder;
    ScopedScriptedDialogs dialogs;
    MainWindow window(folder.path());
    window.UpdateOpenMenu();
    ASSERT_TRUE(window.openAction()->isEnabled());
    dialogs.queueFileName(folder.path("DEBILT.DAT"));
    dialogs.queueAnswer(Answer::Ok); // every parameter is declared: the box has no text
    window.openAction()->trigger();
    EXPECT_EQ(dialogs.fileRequests().first().directory, folder.path());
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ETo by Penman-Monteith method"));
    EXPECT_TRUE(dialogs.shown()[0].text.isEmpty());
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Results sent to ") + folder.path("DEBILT.ETO") +
                                           QStringLiteral("and ") + folder.path("DEBILT.SUM") +
                                           QStringLiteral("\n\nETo below 0 was written as 0 on 114 days."));
    ASSERT_EQ(window.dayRows().size(), 14610);
    // The status bar, shown at a pace during the run, ends on the last day, its ETo and the whole
    // file read.
    QStringList status;
    for (const QLabel* panel : window.statusBar()->findChildren<QLabel*>())
        status << panel->text();
    EXPECT_EQ(status, (QStringList{"31/12/2019", window.dayRows().last()[7], "100%"}));
    EXPECT_EQ(window.statusBar()->findChild<QProgressBar*>()->value(), 100);

    emit window.viewMenu()->aboutToShow();
    dialogs.queueFileName(folder.path("debilt"));
    window.exportClimateFile();
    fluvo::model::Climate climate;
    ASSERT_TRUE(fluvo::model::io::readClimateFile(folder.path("debilt.cld"), climate).ok);
    ASSERT_EQ(climate.DayTable().size(), 14610u);
    EXPECT_EQ(QString::fromStdString(climate.FileHeader()[3]), QStringLiteral("De Bilt (KNMI 260)"));
    for (const auto& day : climate.DayTable())
        ASSERT_FALSE(QString::fromStdString(day.et).startsWith(QLatin1Char('-'))) << day.et;
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// Every save dialog of Metcalc adds its filter's extension to a name typed without one.
TEST(MetcalcWindow, SaveDialogsAddTheirExtension)
{
    fluvo::metcalc::test::ProgramFolder folder;
    ScopedScriptedDialogs dialogs;
    MainWindow window(folder.path());
    const QString data = folder.firstDays(10);
    dialogs.queueAnswer(Answer::Ok);
    window.RunCalculation(data, folder.path("FIRST.ETO"), folder.path("FIRST.SUM"));
    emit window.viewMenu()->aboutToShow();
    const auto saveAs = [](QWidget* settings) {
        for (QAction* a : settings->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Save &As"))
                a->trigger();
    };
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"text.txt", [&] { window.saveAsText(); }},
        {"climate.cld", [&] { window.exportClimateFile(); }},
        {"spare.SUM", [&] { window.spare(); }},
        {"station.PAR", [&] { saveAs(window.stationWindow()); }},
        {"format.FMT", [&] { saveAs(window.formatWindow()); }},
        {"other.ETO", // the overwrite question's No asks for another name
         [&] {
             dialogs.queueAnswer(Answer::Ok);
             dialogs.queueAnswer(Answer::No);
             window.RunCalculation(data, folder.path("FIRST.ETO"), folder.path("FIRST.SUM"));
         }},
    };
    for (const auto& [name, save] : saves) {
        const QString file = QString::fromLatin1(name);
        dialogs.queueFileName(folder.path(file.section(QLatin1Char('.'), 0, 0)));
        save();
        EXPECT_TRUE(QFile::exists(folder.path(file))) << name;
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST(MetcalcWindow, ADataFileNamedLikeAnOutputIsNotOverwritten)
{
    // The weather file is called maricopa.SUM: Open runs nothing, says why, and the file is whole.
    Folder folder;
    ScopedScriptedDialogs dialogs;
    MainWindow window(QDir::currentPath());
    const QString data = folder.path(QStringLiteral("maricopa.SUM"));
    ASSERT_TRUE(QFile::copy(folder.dataPath(), data));
    const auto bytes = [&data] {
        QFile f(data);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray before = bytes();
    dialogs.queueFileName(data);
    dialogs.queueAnswer(Answer::Ok); // the humidity warning
    window.openAndRun();
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("would be overwritten")));
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(QFile::exists(folder.path("maricopa.ETO")));
}

TEST(MetcalcWindow, TheStationWindowSavesOnlyWithAMethod)
{
    Folder folder;
    ScopedScriptedDialogs dialogs;
    MainWindow window(QDir::currentPath());
    StationWindow* station = window.stationWindow();
    auto* methods = station->findChild<QListWidget*>();
    ASSERT_NE(methods, nullptr);
    methods->setCurrentRow(-1);
    const QString path = folder.path(QStringLiteral("NEW.PAR"));
    EXPECT_FALSE(station->SaveStationFile(path));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Choose an ET method before saving."));
    EXPECT_FALSE(QFile::exists(path));
    methods->setCurrentRow(2);
    EXPECT_TRUE(station->SaveStationFile(path));
    StationParameters read;
    ASSERT_TRUE(ReadStationFile(path, read).ok);
    EXPECT_EQ(read.method, 2);
    // Its hidden synoptic hour box belongs to the window (it once had no parent and leaked).
    auto* synop = station->findChild<QSpinBox*>();
    ASSERT_NE(synop, nullptr);
    EXPECT_EQ(synop->parent(), station);
}

// The suite runs on a 1024 x 768 screen: the main window and both settings windows, opened from
// the Configure menu of a main window near the screen's bottom right, stand over it and fit.
TEST(MetcalcWindow, TheSettingsWindowsOpenOverTheMainWindowInsideTheScreen)
{
    Folder folder;
    ScopedScriptedDialogs dialogs;
    MainWindow window(QDir::currentPath());
    const QRect area = window.screen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(1024, 768));
    window.move(area.bottomRight() - QPoint(window.width(), window.height()) - QPoint(20, 40));
    window.show();
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    for (const QString& command : {QStringLiteral("Data File &Format"), QStringLiteral("&Station Parameters")}) {
        QAction* open = nullptr;
        for (QAction* a : window.menuBar()->findChildren<QAction*>())
            if (a->text() == command)
                open = a;
        ASSERT_NE(open, nullptr) << command.toStdString();
        open->trigger();
        QWidget* settings = command.contains(QStringLiteral("Format")) ? static_cast<QWidget*>(window.formatWindow())
                                                                       : window.stationWindow();
        ASSERT_TRUE(settings->isVisible());
        EXPECT_TRUE(area.contains(settings->frameGeometry())) << command.toStdString();
        EXPECT_TRUE(settings->frameGeometry().intersects(window.frameGeometry())) << command.toStdString();
        settings->hide();
    }
}
