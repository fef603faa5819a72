#pragma once
// How the shell shows its own modal windows (operation mode, password): exec() in the program;
// tests install a handler that works the window's controls and returns its result, so that no test
// waits on a modal window.

#include <functional>

class QDialog;

namespace fluvo::shell {

using ModalHandler = std::function<int(QDialog&)>;

//! Shows a window modally and returns its result.
int showModal(QDialog& dialog);
//! Installs a handler (an empty one restores exec()).
void setModalHandler(ModalHandler handler);

//! Installs a handler for the lifetime of a scope (tests).
class ScopedModalHandler
{
public:
    explicit ScopedModalHandler(ModalHandler handler) { setModalHandler(std::move(handler)); }
    ~ScopedModalHandler() { setModalHandler({}); }
    ScopedModalHandler(const ScopedModalHandler&) = delete;
    ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;
};

} // namespace fluvo::shell
