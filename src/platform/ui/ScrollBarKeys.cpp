/*
 * Gives a scroll bar the keyboard through two event filters, both owned by the bar so they go when
 * it does. ArrowKeys watches the bar itself and takes Left and Right over from Qt's own handling.
 * One LabelClicks is shared by every label and only moves the focus, letting each click go on to
 * the label.
 */
#include "platform/ui/ScrollBarKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace fluvo::platform {

namespace {

//! Steps the bar on Left and Right towards the side of the key.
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
        // Only the bare keys are taken; Shift+Left and the like still reach Qt's own handling.
        if (key->modifiers() != Qt::NoModifier || (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right))
            return QObject::eventFilter(watched, event);
        // Up where the maximum lies on the key's side.
        const bool maximumOnTheRight = m_bar->isRightToLeft() == m_bar->invertedAppearance();
        // Left-to-right and not inverted: false == false gives maximumOnTheRight true, so Right
        // steps up.
        const bool up = (key->key() == Qt::Key_Right) == maximumOnTheRight;
        m_bar->triggerAction(up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        // Handled here, so the bar's own key handling cannot step it the other way as well.
        return true;
    }

private:
    QScrollBar* m_bar;
};

//! Gives the bar the focus when one of its labels is clicked.
class LabelClicks : public QObject
{
public:
    explicit LabelClicks(QScrollBar* bar) : QObject(bar), m_bar(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && m_bar->isEnabled() && m_bar->isVisible() &&
            m_bar->focusPolicy() != Qt::NoFocus)
            m_bar->setFocus(Qt::MouseFocusReason);
        // The click is not consumed, so the label still receives it.
        return QObject::eventFilter(watched, event);
    }

private:
    QScrollBar* m_bar;
};

} // namespace

void giveKeyboardTo(QScrollBar* bar, std::initializer_list<QWidget*> labels)
{
    if (bar == nullptr)
        return;
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->installEventFilter(new ArrowKeys(bar));
    auto* clicks = new LabelClicks(bar);
    for (QWidget* label : labels)
        if (label != nullptr)
            label->installEventFilter(clicks);
}

} // namespace fluvo::platform
