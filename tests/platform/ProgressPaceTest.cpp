#include "platform/ui/ProgressPace.h"

#include <gtest/gtest.h>

using fluvo::platform::ProgressPace;

TEST(ProgressPace, ShowsAPercentagePointAt50MillisecondsAtMostAndAlwaysTheLast)
{
    // One operation, its reports in order: (percent, ms from its start) and whether it shows.
    struct Report
    {
        int percent;
        qint64 elapsed;
        bool shown;
    } reports[] = {
        {1, 10, false},   // 0 % was shown at the start, 10 ms ago
        {5, 49, false},   // still within 50 ms
        {6, 50, true},    // 50 ms after the start
        {7, 60, false},   // 10 ms after 6 %
        {7, 200, true},   // a point up, 150 ms after 6 %
        {60, 249, false}, // 49 ms after 7 %
        {98, 251, true},  // 51 ms after 7 %
        {99, 252, true},  // the last a display shows: at once
        {99, 900, false}, // no new point, however long it took
    };
    ProgressPace pace;
    pace.restart();
    for (const Report& r : reports)
        EXPECT_EQ(pace.show(r.percent, r.elapsed), r.shown) << r.percent << " at " << r.elapsed << " ms";

    // A new operation starts again from 0 %.
    pace.restart();
    EXPECT_FALSE(pace.show(3, 20));
    EXPECT_TRUE(pace.show(3, 70));
    // A display that was never restarted shows its first percentage at once.
    ProgressPace fresh;
    EXPECT_TRUE(fresh.show(1));
}
