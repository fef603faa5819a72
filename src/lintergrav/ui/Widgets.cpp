#include "Widgets.h"

#include "platform/ui/Dialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>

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
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
        refreshText();
        emit changed(value);
    });
    refreshText();
}

void ScrollInput::refreshText()
{
    m_text->setText(m_format(m_bar->value()));
}

void ScrollInput::setInputEnabled(bool enabled)
{
    m_bar->setEnabled(enabled);
    m_bar->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

void paintGradient(QWidget* widget, Gradient gradient)
{
    QPainter painter(widget);
    const int height = std::max(1, widget->height());
    const int width = widget->width();
    for (int i = 0; i <= height; ++i) {
        QColor colour;
        switch (gradient) {
        case Gradient::Blue:
            colour = QColor(0, 0, 255 - 255 * i / height);
            break;
        case Gradient::CyanBlue:
            colour = QColor(0, std::max(0, 255 - 510 * i / height), 255 - 255 * i / height);
            break;
        case Gradient::Pipe:
            colour = QColor(0, 150, 255 - i * 255 / (2 * height));
            break;
        }
        painter.fillRect(0, i, width, 1, colour);
    }
}

void fillScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.topLeft());
    window->resize(area.size());
}

bool askToSaveResults(QWidget* parent, const QString& question, const std::function<bool()>& save)
{
    using fluvo::platform::Answer;
    const Answer answer = fluvo::platform::dialogs().message(
        parent, question, QStringLiteral("Results not saved!"), fluvo::platform::Icon::Warning,
        fluvo::platform::Buttons::YesNoCancel, Answer::Yes);
    if (answer == Answer::Cancel)
        return false;
    return answer == Answer::No || save();
}

QString askOpenFileName(QWidget* parent, bool saved, const std::function<bool()>& save, const QString& filter)
{
    if (!saved && !askToSaveResults(parent, kOpenQuestion, save))
        return {};
    fluvo::platform::FileRequest request;
    request.caption = QStringLiteral("Open");
    request.filter = filter;
    return fluvo::platform::dialogs().openFileName(parent, request);
}

} // namespace lintergrav::ui
