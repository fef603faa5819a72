// A watched run at the fastest speed: the window paints at most once a screen refresh, yet every
// day reaches the daily grid and the profile, the profile is repainted while the run goes, and
// the run ends showing its last day.

#include "RunFixture.h"

#include "results/Results.h"
#include "run/display/RunDisplay.h"
#include "run/display/SoilProfileView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <vector>

namespace fluvo::run::test {

namespace {

//! Watches the run display that the Run command opens: runs `atShow` once it shows, counts the
//! profile's paints while the run goes, gives the display a frame every `frameEvery` days, and
//! takes down what the display shows when it goes.
class DisplayWatch : public QObject
{
public:
    DisplayWatch(int frameEvery, std::function<void(RunDisplay&)> atShow)
        : m_frameEvery(frameEvery), m_atShow(std::move(atShow))
    {
        qApp->installEventFilter(this);
    }
    ~DisplayWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* profile = qobject_cast<SoilProfileView*>(watched)) {
            auto* display = qobject_cast<RunDisplay*>(profile->window());
            if (event->type() == QEvent::Paint && display != nullptr && display->isRunning()) {
                if (!running.isValid())
                    running.start();
                ++paintsWhileRunning;
            }
            return false;
        }
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            if (event->type() == QEvent::Paint && label->objectName() == QLatin1String("txtDate"))
                m_timescaleShows = label->text();
            return false;
        }
        auto* display = qobject_cast<RunDisplay*>(watched);
        if (display == nullptr)
            return false;
        if (event->type() == QEvent::Show) {
            connect(display, &RunDisplay::dayShown, this,
                    [this, display](int day) { giveAFrame(*display, day); });
            QMetaObject::invokeMethod(
                display, [this, display] { m_atShow(*display); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Hide && days < 0) {
            runMs = running.isValid() ? running.elapsed() : 0;
            days = display->gridModel().days();
            const QTableView& grid = *display->grid();
            const int newest = days - 1;
            firstDate = display->gridModel().headerData(0, Qt::Horizontal).toString();
            newestDate = display->gridModel().headerData(newest, Qt::Horizontal).toString();
            const int left = grid.columnViewportPosition(newest);
            newestInView = left >= 0 && left + grid.columnWidth(newest) <= grid.viewport()->width();
            scrolled = grid.horizontalScrollBar()->value() > 0;
            shownDate = display->findChild<QLabel*>(QStringLiteral("txtDate"))->text();
            const auto* bar = display->findChild<QProgressBar*>(QStringLiteral("Shape1"));
            barFull = bar->value() == bar->maximum();
            profile = display->profile()->layout();
            frameMs = 1000.0 / display->screen()->refreshRate();
        }
        return false;
    }

    int paintsWhileRunning = 0;
    std::vector<int> framesGiven;       //!< the days on which the display was given a frame
    std::vector<int> framesWithProfile; //!< those of them whose frame repainted the profile
    QElapsedTimer running;              //!< from the first paint of the run
    qint64 runMs = 0;
    double frameMs = 0.0;
    int days = -1;
    QString firstDate, newestDate, shownDate;
    bool newestInView = false;
    bool scrolled = false;
    bool barFull = false;
    ProfileLayout profile;

private:
    //! How many frames the display paints depends on the machine's speed: a day is painted at
    //! the next frame after it, and while the days come faster than frames most are never
    //! painted. Every so many days the watch gives the display the time of a frame, serving the
    //! event queue until the timescale's date shows the day (not its bar, which moves only by
    //! whole pixels); that frame must have repainted the profile too. A display that paints no
    //! frame at all while the run goes holds the watch here until the test's time-out. The last
    //! day is painted before the run ends, of itself.
    void giveAFrame(RunDisplay& display, int day)
    {
        const auto* bar = display.findChild<QProgressBar*>(QStringLiteral("Shape1"));
        if (day % m_frameEvery != 0 || day >= bar->maximum() || !display.isRunning())
            return;
        framesGiven.push_back(day);
        const int before = paintsWhileRunning;
        const QString date = display.dateText();
        while (m_timescaleShows != date)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (paintsWhileRunning > before)
            framesWithProfile.push_back(day);
    }

    int m_frameEvery;
    std::function<void(RunDisplay&)> m_atShow;
    QString m_timescaleShows; //!< the date that the timescale showed at its last paint
};

} // namespace

TEST_F(RunFixture, AtTheFastestSpeedEveryDayIsKeptAndTheRunEndsOnItsLastDay)
{
    constexpr int kDays = 200; // more columns than the grid shows
    session.intDisplayOn = 0;
    session.intCalcSpeed = 0;
    session.RunSettings.RunFinishDate = start + kDays - 1;
    const QString path = dir.filePath(QStringLiteral("fastest.drr"));
    dialogs.queueFileName(path);
    DisplayWatch watch(50, [](RunDisplay& d) {
        d.viewRowItem(1)->trigger(); // the crop row hidden: the grid follows the newest day all the same
        d.playButton()->click();
    });
    run();
    ASSERT_TRUE(QFile::exists(path)) << dialogs.texts().join('\n').toStdString();

    // Every day has its column, and the newest shows at the end.
    const QString last = QStringLiteral("19/Jul/2003"); // the 200th day from 1 January 2003
    EXPECT_EQ(watch.days, kDays);
    EXPECT_EQ(watch.firstDate, QStringLiteral("01/Jan/2003"));
    EXPECT_EQ(watch.newestDate, last);
    EXPECT_TRUE(watch.scrolled);
    EXPECT_TRUE(watch.newestInView);
    EXPECT_EQ(watch.shownDate, last);
    EXPECT_TRUE(watch.barFull);

    // The profile holds the last day of the run, as the results file has it.
    results::Results saved;
    saved.setFileName(QStringLiteral("fastest.drr"));
    saved.setFilePath(path);
    ASSERT_TRUE(saved.LoadResultsFile({true, false, false}));
    ASSERT_EQ(saved.rows(), kDays);
    namespace daily = results::daily;
    EXPECT_FLOAT_EQ(watch.profile.waterTable, saved.value(kDays, daily::WaterTableDepth));
    EXPECT_NEAR(watch.profile.rootDepth, 1000.0f * saved.value(kDays, daily::RootDepth), 1e-3f);
    ASSERT_GT(saved.value(kDays, daily::CropCover), 0.0f); // mid-July: the cotton covers the field
    EXPECT_FLOAT_EQ(watch.profile.cover, saved.value(kDays, daily::CropCover));

    // While the run goes, every frame that shows a new day repaints the profile: given a frame
    // every 50 days, the profile was repainted in each.
    EXPECT_EQ(watch.framesGiven, (std::vector<int>{50, 100, 150}));
    EXPECT_EQ(watch.framesWithProfile, watch.framesGiven);
    // One paint a screen refresh at most, the last day's included; not one a day.
    EXPECT_GT(watch.paintsWhileRunning, 0);
    EXPECT_LE(watch.paintsWhileRunning,
              3 + static_cast<int>(static_cast<double>(watch.runMs) / watch.frameMs))
        << watch.runMs << " ms";
}

} // namespace fluvo::run::test
