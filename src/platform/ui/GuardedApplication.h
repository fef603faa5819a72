#pragma once
// The application object of the three programs: no exception ever leaves an event handler.
// One that escapes a handler is shown in a message box, the event counts as not handled, and the
// program goes on.

#include <QApplication>

#include <functional>

namespace fluvo::platform {

//! Runs deliver (the delivery of one event) and returns its result; an exception out of it is
//! shown through the dialog interface (a critical box titled with the program's name) and gives
//! false.
bool deliverGuarded(const std::function<bool()>& deliver);

class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace fluvo::platform
