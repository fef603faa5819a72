#pragma once
// Watches the windows that commands open. Every window that appears while the watch runs, modal
// or not, is recorded by its name and closed again as a user would (its OK or Cancel button,
// else its close box, else it is hidden), so that a test can run any command of the program
// without waiting on a window.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace fluvo::test {

class WindowWatch : public QObject
{
public:
    //! What to do with a window that appeared; return true when it was dealt with.
    using Handler = std::function<bool(QWidget&)>;

    WindowWatch()
    {
        forgetShown();
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start();
    }

    //! Windows shown now count as there before; only later ones are recorded.
    void forgetShown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                know(w);
    }
    //! Names of the windows seen since the last clear (class name for a window without a name).
    const QStringList& seen() const { return m_seen; }
    void clear()
    {
        m_seen.clear();
        forgetShown();
    }
    //! Handles windows of one name before the watch closes them itself (answered in order).
    void onWindow(const QString& name, Handler handler) { m_handlers.append({name, std::move(handler)}); }
    //! While paused, windows are left alone.
    void pause(bool paused) { m_paused = paused; }
    //! Records (and closes) at once every window that has appeared, without waiting for the
    //! watch's own timer: a check right after a command sees all that it opened.
    void poll()
    {
        for (int i = 0; i < 16 && look(); ++i) {
        }
    }

    //! Closes a window as a user would.
    static void dismiss(QWidget& w)
    {
        for (const char* name : {"cmdCancel", "CmdCancel", "cmdOK0", "cmdOK1", "cmdOK2"}) {
            auto* button = w.findChild<QAbstractButton*>(QLatin1String(name));
            if (button && button->isVisible() && button->isEnabled()) {
                button->click();
                if (!w.isVisible())
                    return;
            }
        }
        if (auto* dialog = qobject_cast<QDialog*>(&w))
            dialog->reject();
        if (w.isVisible())
            w.close();
        if (w.isVisible())
            w.hide();
    }

private:
    //! Deals with one new window; false when there was none.
    bool look()
    {
        if (m_paused)
            return false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The main window stays: closing it would close every window of the program.
            if (!w->isVisible() || m_known.contains(w) || qobject_cast<QMenu*>(w) ||
                w->objectName() == QLatin1String("frmMain") || w->windowType() == Qt::ToolTip ||
                w->windowType() == Qt::Popup)
                continue;
            know(w);
            const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                           : w->objectName();
            m_seen.append(name);
            QPointer<QWidget> guard(w);
            bool handled = false;
            for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
                if (it->first == name) {
                    Handler handler = std::move(it->second);
                    m_handlers.erase(it);
                    handled = handler(*w);
                    break;
                }
            }
            if (!handled && guard)
                dismiss(*guard);
            return true; // one window a tick: dismissing may have opened or closed others
        }
        return false;
    }

    //! A known window is forgotten once it hides or goes, so that a later window at the same
    //! address counts as new.
    void know(QWidget* w)
    {
        if (m_known.contains(w))
            return;
        m_known.insert(w);
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this, w] { m_known.remove(w); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) {
                m_known.remove(w);
                w->removeEventFilter(this);
            }
        }
        return false;
    }

    QTimer m_timer;
    QSet<QWidget*> m_known;
    QStringList m_seen;
    QList<QPair<QString, Handler>> m_handlers;
    bool m_paused = false;
};

} // namespace fluvo::test
