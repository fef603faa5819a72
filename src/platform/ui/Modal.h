#pragma once
// How a window library shows another window modally: exec() in the program; tests install a
// handler that works the window's controls and returns its result, so that no test waits on a
// modal window.
//
//   platform::ScopedModalHandler handler([](QDialog& d) { /* click its buttons */ return d.result(); });

#include <functional>

class QDialog;

namespace fluvo::platform {

using ModalHandler = std::function<int(QDialog&)>;

//! Shows a window modally and returns its result.
int showModal(QDialog& dialog);
//! Installs a handler (an empty one restores exec()); returns the handler it replaces.
ModalHandler setModalHandler(ModalHandler handler);

//! Installs a handler for the lifetime of a scope (tests); the handler it replaced comes back.
class ScopedModalHandler
{
public:
    explicit ScopedModalHandler(ModalHandler handler) : m_previous(setModalHandler(std::move(handler))) {}
    ~ScopedModalHandler() { setModalHandler(std::move(m_previous)); }
    ScopedModalHandler(const ScopedModalHandler&) = delete;
    ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;

private:
    ModalHandler m_previous;
};

} // namespace fluvo::platform
