#pragma once
// Watches the windows that commands open. Every window that appears while the watch runs, modal
// or not, is recorded by its name as it shows and closed again as a user would (its OK or Cancel
// button, else its close box, else it is hidden), so that a test can run any command of the
// program without waiting on a window. Nothing here waits on the clock: a modal window is dealt
// with through the modal helper's handler as it is shown; any other window from the event queue
// once it has shown, that is inside whatever loop the command that opened it serves.

#include "platform/ui/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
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
        m_previous = platform::setModalHandler(modalHandler());
        qApp->installEventFilter(this);
    }
    ~WindowWatch() override
    {
        qApp->removeEventFilter(this);
        platform::setModalHandler(std::move(m_previous));
    }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    //! Names of the windows seen since the last clear (class name for a window without a name).
    const QStringList& seen() const { return m_seen; }
    //! Forgets the windows seen; windows shown now count as there before.
    void clear() { m_seen.clear(); }
    //! Handles windows of one name before the watch closes them itself (answered in order).
    void onWindow(const QString& name, Handler handler) { m_handlers.append({name, std::move(handler)}); }
    //! While paused, windows are left alone (a modal window goes to the handler from before).
    void pause(bool paused) { m_paused = paused; }
    //! Serves the events that a command left queued (a window it opens from there shows then) and
    //! deals with every window still waiting: a check right after a command sees all it opened
    //! and starts from a program without them.
    void settle()
    {
        for (int i = 0; i < 16; ++i) {
            QCoreApplication::processEvents();
            if (m_pending.isEmpty())
                return;
            handlePending();
        }
    }
    //! The watch's way with a modal window: shown, handled or closed, its result returned. For a
    //! handler of a test's own that lets the windows it does not work go to the watch.
    platform::ModalHandler modalHandler()
    {
        return [this](QDialog& d) {
            if (m_paused)
                return m_previous ? m_previous(d) : d.exec();
            d.show(); // recorded, and waits its turn with any window shown before it
            handlePending();
            if (d.isVisible())
                d.hide();
            return d.result();
        };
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
    static bool counts(const QWidget& w)
    {
        // The main window stays: closing it would close every window of the program.
        return w.isWindow() && qobject_cast<const QMenu*>(&w) == nullptr &&
               w.objectName() != QLatin1String("frmMain") && w.windowType() != Qt::ToolTip &&
               w.windowType() != Qt::Popup;
    }
    static QString nameOf(const QWidget& w)
    {
        return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || m_paused || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!counts(*w))
            return false;
        m_seen.append(nameOf(*w));
        m_pending.append(w);
        // Dealt with once the window has shown, from the loop that the command serves.
        QMetaObject::invokeMethod(
            this, [this] { handlePending(); }, Qt::QueuedConnection);
        return false;
    }

    //! Deals with the windows that showed, in the order they did; a window that has gone again
    //! is only recorded.
    void handlePending()
    {
        while (!m_pending.isEmpty()) {
            const QPointer<QWidget> w = m_pending.takeFirst();
            if (w.isNull() || !w->isVisible())
                continue;
            bool handled = false;
            const QString name = nameOf(*w);
            for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
                if (it->first == name) {
                    Handler handler = std::move(it->second);
                    m_handlers.erase(it);
                    handled = handler(*w);
                    break;
                }
            }
            if (!handled && w)
                dismiss(*w);
        }
    }

    QStringList m_seen;
    QList<QPointer<QWidget>> m_pending;
    QList<QPair<QString, Handler>> m_handlers;
    platform::ModalHandler m_previous;
    bool m_paused = false;
};

} // namespace fluvo::test
