#pragma once
// The status bar of the results windows: three panels and a progress bar laid over panel 3,
// with the busy state that a result set's long operations put the window in.

#include "platform/ui/ProgressPace.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QStackedWidget;

namespace fluvo::views {

class ProgressStatus : public QWidget
{
    Q_OBJECT
public:
    //! owner is the window that is disabled and shows the hourglass while an operation runs.
    explicit ProgressStatus(QWidget* owner);
    ~ProgressStatus() override;

    QLabel* panel(int n) const; //!< 1..3
    QProgressBar* bar() const { return m_bar; }
    bool barShown() const;

    //! StartProgressBar: hourglass, owner disabled, panel 1 the text; with bNumber "0%" in panel 2
    //! and the bar shown, else "Please Wait...." in panel 3.
    void start(const QString& text, bool bNumber);
    //! PercentDone: only 0 < p < 100 changes anything, at the pace of platform::ProgressPace.
    void percent(int p);
    //! StopProgressBar: panels cleared, bar hidden, pointer normal, owner enabled.
    void stop();
    //! Panels cleared and bar hidden without touching the owner's state.
    void clear();

private:
    void restoreCursor();
    QWidget* m_owner;
    QLabel* m_panels[3];
    QProgressBar* m_bar;
    QStackedWidget* m_panel3;
    platform::ProgressPace m_pace;
    bool m_busyCursor = false;
};

} // namespace fluvo::views
