#include "climateimport/Modal.h"

#include <QDialog>

namespace fluvo::climateimport {

namespace {
ModalHandler& handler()
{
    static ModalHandler h;
    return h;
}
} // namespace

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
