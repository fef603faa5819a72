/*
 * Provides the shared building blocks of the windows: a scroll bar with a caption and a read-only
 * text box that always shows the bar's formatted position, the formatters for those boxes,
 * row-by-row gradient painting, background filling and a captioned grid layout. A ScrollInput
 * keeps no value of its own, because the bar's position is the state and the box is rewritten from
 * it.
 */
#include "Widgets.h"

#include "lintergrav/core/Format.h"
#include "platform/ui/ScrollBarKeys.h"
#include "platform/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lintergrav::ui {

ScrollInput::ScrollInput(const QString& caption, int minimum, int maximum, int smallStep, int largeStep,
                         Formatter format, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(caption, this)), m_bar(new QScrollBar(Qt::Horizontal, this)),
      m_text(new QLineEdit(this)), m_format(std::move(format))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label->setFixedWidth(285);
    m_bar->setRange(minimum, maximum);
    m_bar->setSingleStep(smallStep);
    m_bar->setPageStep(largeStep);
    m_bar->setMinimumWidth(160);
    m_text->setReadOnly(true);
    m_text->setFixedWidth(70);
    m_text->setAlignment(Qt::AlignRight);
    layout->addWidget(m_label);
    layout->addWidget(m_bar, 1);
    layout->addWidget(m_text);
    // The box is locked and the caption takes no keys: a click on either gives them to the bar.
    fluvo::platform::giveKeyboardTo(m_bar, {m_label, m_text});
    // Any change of position, whether a drag or setPosition, rewrites the box before changed is
    // emitted, so listeners already see the new text; setting the same position again emits
    // nothing.
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
        refreshText();
        emit changed(value);
    });
    // The connection is made after setRange, so any clamping of the start position sent no signal,
    // and the box is filled here instead.
    refreshText();
}

void ScrollInput::refreshText()
{
    m_text->setText(m_format(m_bar->value()));
}

void ScrollInput::setInputEnabled(bool enabled)
{
    m_bar->setEnabled(enabled);
    // With no focus policy, Tab passes over a disabled bar instead of stopping on it.
    m_bar->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

void ScrollInput::snapToStep()
{
    // Integer division truncates toward zero: with step 5, position 13 becomes 10, and a negative
    // position moves up toward zero.
    const int step = m_bar->singleStep();
    if (position() % step != 0)
        setPosition(position() / step * step);
}

ScrollInput::Formatter decimalText(int decimals)
{
    // The decimals value indexes this table directly, so it must be 0 to 4. For example, with
    // decimals 2 the position 1234 becomes 12.34.
    static constexpr double kDivisors[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    const double divisor = kDivisors[decimals];
    return [decimals, divisor](int position) { return core::fixed(position / divisor, decimals); };
}

QString twoDigitText(int position)
{
    return core::fixed(position, 0, 2);
}

void paintGradient(QWidget* widget, Gradient gradient)
{
    QPainter painter(widget);
    // The height is at least 1, so a collapsed widget causes no division by zero. The loop paints
    // height + 1 one-pixel rows.
    const int height = std::max(1, widget->height());
    const int width = widget->width();
    for (int i = 0; i <= height; ++i) {
        QColor colour;
        switch (gradient) {
        case Gradient::Blue:
            colour = QColor(0, 0, 255 - 255 * i / height);
            break;
        case Gradient::CyanBlue:
            // Green falls twice as fast as blue and is clamped at 0. With a height of 100, row 50
            // has green 0 and blue 128.
            colour = QColor(0, std::max(0, 255 - 510 * i / height), 255 - 255 * i / height);
            break;
        case Gradient::Pipe:
            // Blue drops by only half its range, so the last row has blue 255 - 127 = 128.
            colour = QColor(0, 150, 255 - i * 255 / (2 * height));
            break;
        }
        painter.fillRect(0, i, width, 1, colour);
    }
}

void fillScreen(QWidget* window)
{
    fluvo::platform::fillAvailableArea(window);
}

void fillBackground(QWidget* widget, const QColor& colour)
{
    // Without auto fill, the palette's Window colour would never be painted behind the widget.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void addCaptionedGrid(QBoxLayout* layout, const QString& caption, QWidget* grid)
{
    // The label takes the grid's parent widget as its owner, so both belong to the same widget.
    auto* label = new QLabel(caption, grid->parentWidget());
    fillBackground(label, kFrameColour);
    layout->addWidget(label, 0, Qt::AlignLeft);
    layout->addWidget(grid, 1);
}

} // namespace lintergrav::ui
