#pragma once
// How often a progress display shows a new percentage. A long operation reports every percent;
// showing each one (a label, a progress bar that repaints at once and a turn of the event queue)
// costs more than much of a fast load itself, and faster than 20 times a second nobody sees it.
// So a percentage is shown when it is at least one point above the last one shown and 50 ms have
// passed since; the last percentage a display shows (99: 100 is the end, which clears it) is
// always shown, so that a bar always fills before it goes.

#include <QElapsedTimer>

namespace fluvo::platform {

class ProgressPace
{
public:
    //! Shortest time between two percentages shown [ms].
    static constexpr qint64 kInterval = 50;
    //! The last percentage a display shows [%].
    static constexpr int kLast = 99;

    //! A new operation: its 0 % is being shown now.
    void restart();
    //! Whether percent is to be shown now; if so, it counts as shown.
    bool show(int percent);
    //! The same at a time given in milliseconds from the operation's start.
    bool show(int percent, qint64 elapsed);

private:
    QElapsedTimer m_clock;
    int m_shown = 0;               //!< [%]
    qint64 m_shownAt = -kInterval; //!< [ms] from the operation's start
};

} // namespace fluvo::platform
