/*
 * Implements the scroll-bar entry. The bar holds whole numbers, the label shows them through the
 * entry's format, and stored() and setStored() convert between scroll values and stored quantities
 * by the fixed scale. Each change of the bar, whether by the user or through setValue, updates the
 * label and emits changed. setValue also emits when the value stays the same, so listeners see
 * every set.
 */
#include "editors/ValueSlider.h"

#include "platform/core/Rounding.h"
#include "platform/ui/ScrollBarKeys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace fluvo::editors {

QString fixedText(double value, int decimals)
{
    // The default QLocale gives the user's decimal separator, so 1.5 may show as 1,5. Texts
    // written this way must be parsed back with the same locale.
    return QLocale().toString(value, 'f', decimals);
}

// The three widgets are children of parent, not of the slider; the caller places them with
// addToGrid.
ValueSlider::ValueSlider(QWidget* parent, const QString& name, int minimum, int maximum, int largeStep,
                         int scale, Format format)
    : QObject(parent), m_bar(new QScrollBar(Qt::Horizontal, parent)), m_caption(new QLabel(parent)),
      m_value(new QLabel(parent)), m_scale(scale), m_format(std::move(format))
{
    m_bar->setObjectName(name);
    m_bar->setRange(minimum, maximum);
    m_bar->setSingleStep(1);
    m_bar->setPageStep(largeStep);
    m_bar->setMinimumWidth(150);
    m_value->setObjectName(name + QStringLiteral("Value"));
    m_value->setMinimumWidth(80);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setFrameShape(QFrame::Panel);
    m_value->setFrameShadow(QFrame::Sunken);
    m_caption->setBuddy(m_bar);
    // The labels take no keys: a click on them gives them to the bar, or digits typed next
    // would land in the field clicked before.
    platform::giveKeyboardTo(m_bar, {m_caption, m_value});
    // The label shows the starting value before any change arrives.
    show(m_bar->value());
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int v) {
        show(v);
        emit changed(v);
    });
}

int ValueSlider::value() const
{
    return m_bar->value();
}

void ValueSlider::setValue(int value)
{
    const int v = std::clamp(value, m_bar->minimum(), m_bar->maximum());
    // QScrollBar emits valueChanged only when the value actually changes, so an unchanged value is
    // shown and announced here instead.
    if (v == m_bar->value()) {
        show(v);
        emit changed(v);
    } else {
        m_bar->setValue(v);
    }
}

double ValueSlider::stored() const
{
    return static_cast<double>(value()) / m_scale;
}

bool ValueSlider::setStored(double quantity)
{
    // NaN and infinities cannot be scaled or cast, so they show the minimum and report out of
    // range.
    if (!std::isfinite(quantity)) {
        setValue(m_bar->minimum());
        return false;
    }
    const double scaled = platform::roundHalfEven(quantity * m_scale);
    const bool inRange = scaled >= m_bar->minimum() && scaled <= m_bar->maximum();
    // Clamping in double before the cast keeps the conversion defined for huge inputs: 3e9 at
    // scale 1 with a maximum of 1000 becomes 1000.
    const double kept =
        std::clamp(scaled, static_cast<double>(m_bar->minimum()), static_cast<double>(m_bar->maximum()));
    setValue(static_cast<int>(kept));
    return inRange;
}

void ValueSlider::setEnabled(bool enabled)
{
    m_bar->setEnabled(enabled);
    m_caption->setEnabled(enabled);
    m_value->setEnabled(enabled);
}

void ValueSlider::setVisible(bool visible)
{
    m_bar->setVisible(visible);
    m_caption->setVisible(visible);
    m_value->setVisible(visible);
}

void ValueSlider::addToGrid(QGridLayout* grid, int row, int col)
{
    grid->addWidget(m_caption, row, col);
    grid->addWidget(m_value, row, col + 1);
    grid->addWidget(m_bar, row, col + 2);
}

void ValueSlider::show(int value)
{
    m_value->setText(m_format ? m_format(value) : QString::number(value));
}

ValueSlider::Format ValueSlider::fixed(int divisor, int decimals)
{
    // Integer scroll values are divided in double: 150 with divisor 100 and 2 decimals shows as
    // 1.50.
    return [divisor, decimals](int v) { return fixedText(static_cast<double>(v) / divisor, decimals); };
}

ValueSlider::Format ValueSlider::percentOfThousand()
{
    return [](int v) { return fixedText(v / 10.0, 1) + QLatin1Char('%'); };
}

ValueSlider::Format ValueSlider::percentOfHundred()
{
    // Here the scroll value is the percentage itself and is not divided.
    return [](int v) { return QString::number(v) + QLatin1Char('%'); };
}

} // namespace fluvo::editors
