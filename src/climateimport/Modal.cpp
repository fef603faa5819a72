/*
 * Keeps one process-wide modal handler and one help handler; showModal falls back to exec() and
 * showHelp does nothing while no handler is installed.
 */
#include "climateimport/Modal.h"

#include <QDialog>

namespace fluvo::climateimport {

namespace {
ModalHandler& handler()
{
    // A function-local static is built on first use, whatever the order of static initialisation.
    static ModalHandler h;
    return h;
}
HelpHandler& help()
{
    static HelpHandler h;
    return h;
}
} // namespace

void showHelp(QWidget* owner, int topic)
{
    if (help())
        help()(owner, topic);
}

void setHelpHandler(HelpHandler h)
{
    help() = std::move(h);
}

int showModal(QDialog& dialog)
{
    if (handler())
        return handler()(dialog);
    return dialog.exec();
}

void setModalHandler(ModalHandler h)
{
    handler() = std::move(h);
}

} // namespace fluvo::climateimport
