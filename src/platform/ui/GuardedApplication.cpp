#include "platform/ui/GuardedApplication.h"

#include "platform/ui/Dialogs.h"

#include <exception>

namespace fluvo::platform {

bool deliverGuarded(const std::function<bool()>& deliver)
{
    QString what;
    try {
        return deliver();
    } catch (const std::exception& e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        what = QStringLiteral("unknown error");
    }
    // Outside the catch: the message box runs an event loop of its own.
    try {
        dialogs().message(nullptr,
                          QStringLiteral("An unexpected error stopped the last action (%1). The program "
                                         "goes on; the action was not completed.")
                              .arg(what),
                          QCoreApplication::applicationName(), Icon::Critical);
    } catch (...) {
        // Nothing may leave the handler, not even a failing message.
    }
    return false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace fluvo::platform
