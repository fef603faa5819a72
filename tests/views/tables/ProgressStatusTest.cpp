// The status bar's progress of a long load or fill.

#include "views/tables/ProgressStatus.h"
#include "platform/ui/ProgressPace.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace fluvo::views::test {

TEST(ProgressStatus, ShowsPercentagesAtAPaceTheLastAlwaysAndStopClears)
{
    QList<int> shown;
    QWidget owner;
    auto* status = new ProgressStatus(&owner);
    // Every value the bar takes is recorded, so the test can count how many were shown against the
    // time the loop took.
    QObject::connect(status->bar(), &QProgressBar::valueChanged, [&shown](int v) { shown << v; });
    QElapsedTimer clock;
    clock.start();
    status->start(QStringLiteral("Loading"), true);
    // Starting with true disables the owner widget while the load runs.
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(status->barShown());
    for (int p = 1; p <= 100; ++p)
        status->percent(p);
    const qint64 elapsed = clock.elapsed();
    ASSERT_FALSE(shown.isEmpty());
    // The loop ends on 100, yet the bar and panel 2 both stop at 99.
    EXPECT_EQ(shown.last(), 99);
    EXPECT_EQ(status->panel(2)->text(), QStringLiteral("99%"));
    const auto percentages = std::count_if(shown.begin(), shown.end(), [](int v) { return v > 0; });
    // The bar may show at most one positive value per ProgressPace::kInterval of elapsed time,
    // plus one; for example, 250 ms at an interval of 100 allows 3.
    EXPECT_LE(percentages, elapsed / platform::ProgressPace::kInterval + 1) << elapsed << " ms";
    // Stopping re-enables the owner, hides the bar and empties panel 2.
    status->stop();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(status->barShown());
    EXPECT_TRUE(status->panel(2)->text().isEmpty());
}

} // namespace fluvo::views::test
