#include "platform/ui/Modal.h"

#include <QDialog>

namespace fluvo::platform {
namespace {
ModalHandler& handler()
{
    static ModalHandler h;
    return h;
}
} // namespace

int showModal(QDialog& dialog)
{
    if (handler()) {
        // The handler may install another one while it works the window: it runs from a copy.
        ModalHandler current = handler();
        return current(dialog);
    }
    return dialog.exec();
}

ModalHandler setModalHandler(ModalHandler h)
{
    ModalHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

} // namespace fluvo::platform
