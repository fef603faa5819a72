#pragma once
// How the climate windows show each other modally: exec() in the program; tests install a
// handler that works the window's controls and returns its result, so no test waits on a window.

#include <functional>

class QDialog;
class QWidget;

namespace fluvo::climateimport {

using ModalHandler = std::function<int(QDialog&)>;

//! Shows a window modally and returns its result.
int showModal(QDialog& dialog);
//! Installs a handler (an empty one restores exec()).
void setModalHandler(ModalHandler handler);

//! Help of the climate windows: topic 0 the help contents, else one topic. The program installs
//! its help viewer; without one nothing is shown.
using HelpHandler = std::function<void(QWidget* owner, int topic)>;
void showHelp(QWidget* owner, int topic);
void setHelpHandler(HelpHandler handler);

//! Installs a handler for the lifetime of a scope (tests).
class ScopedModalHandler
{
public:
    explicit ScopedModalHandler(ModalHandler handler) { setModalHandler(std::move(handler)); }
    ~ScopedModalHandler() { setModalHandler({}); }
    ScopedModalHandler(const ScopedModalHandler&) = delete;
    ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;
};

} // namespace fluvo::climateimport
