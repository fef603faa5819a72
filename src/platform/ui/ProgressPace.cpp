#include "platform/ui/ProgressPace.h"

namespace fluvo::platform {

void ProgressPace::restart()
{
    m_clock.start();
    m_shown = 0;
    m_shownAt = 0;
}

bool ProgressPace::show(int percent)
{
    // A display that was never restarted has shown nothing yet.
    if (!m_clock.isValid())
        m_clock.start();
    return show(percent, m_clock.elapsed());
}

bool ProgressPace::show(int percent, qint64 elapsed)
{
    if (percent < m_shown + 1)
        return false;
    if (percent < kLast && elapsed - m_shownAt < kInterval)
        return false;
    m_shown = percent;
    m_shownAt = elapsed;
    return true;
}

} // namespace fluvo::platform
