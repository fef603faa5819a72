// A watched run at the fastest speed: the window paints at most once a screen refresh, yet every
// day reaches the daily grid and the profile, and the run ends showing its last day.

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

namespace fluvo::run::test {

namespace {

//! Watches the run display that the Run command opens: runs `atShow` once it shows, counts the
//! profile's paints while the run goes, and takes down what the display shows when it goes.
class DisplayWatch : public QObject
{
public:
    explicit DisplayWatch(std::function<void(RunDisplay&)> atShow) : m_atShow(std::move(atShow))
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
        auto* display = qobject_cast<RunDisplay*>(watched);
        if (display == nullptr)
            return false;
        if (event->type() == QEvent::Show) {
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
    QElapsedTimer running; //!< from the first paint of the run
    qint64 runMs = 0;
    double frameMs = 0.0;
    int days = -1;
    QString firstDate, newestDate, shownDate;
    bool newestInView = false;
    bool scrolled = false;
    bool barFull = false;
    ProfileLayout profile;

private:
    std::function<void(RunDisplay&)> m_atShow;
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
    DisplayWatch watch([](RunDisplay& d) {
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

    // One paint a screen refresh at most, the last day's included; not one a day.
    EXPECT_GT(watch.paintsWhileRunning, 0);
    EXPECT_LE(watch.paintsWhileRunning,
              3 + static_cast<int>(static_cast<double>(watch.runMs) / watch.frameMs))
        << watch.runMs << " ms";
}

} // namespace fluvo::run::test
