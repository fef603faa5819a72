#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace fluvo::platform {

namespace {

constexpr double kTwipsPerPixel = 15.0;
//! Line height of the 8-point system font the layouts were drawn with [px].
constexpr double kLayoutLineHeight = 13.0;

const QWidget* defaultAnchor(const QWidget* window)
{
    if (const QWidget* active = QApplication::activeWindow(); active != nullptr && active != window)
        return active;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && qobject_cast<const QMainWindow*>(w) != nullptr)
            return w;
    return nullptr;
}

//! What the frame adds to the window's size: known once it has been shown, else allowed for.
QSize frameExtra(const QWidget* window)
{
    if (window != nullptr && window->isVisible()) {
        const QSize known = window->frameGeometry().size() - window->size();
        if (known.width() > 0 || known.height() > 0)
            return known;
    }
    return QSize(8, 30);
}

} // namespace

QRect screenRoom(const QWidget* window)
{
    // A window not shown yet is on the screen of the window it opens from (Qt's screen of a
    // widget is that of the nearest window above it), else on the primary screen.
    const QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QSize roomForWindow(const QWidget* window)
{
    const QRect room = screenRoom(window);
    if (room.isEmpty())
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize frame = frameExtra(window != nullptr ? window->window() : nullptr);
    return (room.size() - frame - QSize(2 * kScreenMargin, 2 * kScreenMargin)).expandedTo(QSize(0, 0));
}

int layoutPixels(const QWidget* widget, int twips)
{
    const QFontMetrics metrics =
        widget != nullptr ? widget->fontMetrics() : QFontMetrics(QApplication::font());
    const double scale = std::max(1.0, metrics.height() / kLayoutLineHeight);
    return static_cast<int>(std::lround(twips / kTwipsPerPixel * scale));
}

void placeOver(QWidget* window, const QWidget* anchor)
{
    if (window == nullptr)
        return;
    if (anchor == nullptr)
        anchor = defaultAnchor(window);
    if (anchor == nullptr || anchor == window)
        return;
    const QRect over = anchor->window()->frameGeometry();
    const QRect room = screenRoom(anchor);
    // The frame is not known before the first show: the title bar and borders are allowed for.
    const QSize size = window->size() + frameExtra(window);
    int x = over.left() + (over.width() - size.width()) / 2;
    int y = over.top() + (over.height() - size.height()) / 2;
    if (!room.isEmpty()) {
        x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - size.width()));
        y = std::clamp(y, room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    }
    window->move(x, y);
}

void keepWithinScreen(QWidget* window)
{
    if (window == nullptr)
        return;
    const QRect room = screenRoom(window);
    if (room.isEmpty())
        return;
    const QSize size = window->size() + frameExtra(window);
    const QPoint at = window->frameGeometry().topLeft();
    const int x = std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width()));
    const int y = std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height()));
    if (QPoint(x, y) != at)
        window->move(x, y);
}

void centreOnScreen(QWidget* window)
{
    if (window == nullptr)
        return;
    const QRect room = screenRoom(window);
    if (room.isEmpty())
        return;
    QRect frame(QPoint(0, 0), window->size() + frameExtra(window));
    frame.moveCenter(room.center());
    window->move(frame.topLeft());
}

void fillAvailableArea(QWidget* window)
{
    if (window == nullptr)
        return;
    const QRect area = screenRoom(window);
    if (area.isEmpty())
        return;
    window->move(area.topLeft());
    window->resize(area.size() - frameExtra(window));
}

int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    // The window's icon at the left, minimise, maximise and close at the right, and the margins.
    constexpr int kDecorations = 120;
    return QFontMetrics(font).horizontalAdvance(title) + kDecorations;
}

int widthForTitle(const QWidget& window)
{
    return std::min(titleBarWidth(window.windowTitle()), roomForWindow(&window).width());
}

} // namespace fluvo::platform
