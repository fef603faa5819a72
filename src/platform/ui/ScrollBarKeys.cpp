#include "platform/ui/ScrollBarKeys.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace fluvo::platform {

namespace {

class ArrowKeys : public QObject
{
public:
    explicit ArrowKeys(QScrollBar* bar) : QObject(bar), m_bar(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_bar || event->type() != QEvent::KeyPress || m_bar->orientation() != Qt::Horizontal)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::NoModifier || (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right))
            return QObject::eventFilter(watched, event);
        // Each key steps towards its own side: up where the maximum lies on that side.
        const bool maximumOnTheRight = m_bar->isRightToLeft() == m_bar->invertedAppearance();
        const bool up = (key->key() == Qt::Key_Right) == maximumOnTheRight;
        m_bar->triggerAction(up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        return true;
    }

private:
    QScrollBar* m_bar;
};

} // namespace

void stepArrowKeysAsButtons(QScrollBar* bar)
{
    if (bar != nullptr)
        bar->installEventFilter(new ArrowKeys(bar));
}

} // namespace fluvo::platform
