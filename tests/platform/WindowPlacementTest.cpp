#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using fluvo::platform::keepWithinScreen;
using fluvo::platform::kScreenMargin;
using fluvo::platform::placeOver;
using fluvo::platform::roomForWindow;

// Before its first show a window's frame is not known: placeOver allows 8 × 30 pixels for it.
TEST(WindowPlacement, AWindowStandsCentredOverItsAnchorAndInsideTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char* what;
        QRect anchor;
        QSize window;
        QPoint expected;
    } cases[] = {
        {"room all round", {200, 200, 400, 300}, {200, 100}, {296, 285}},
        {"anchor at the bottom right",
         {screen.right() - 150, screen.bottom() - 100, 300, 200},
         {300, 300},
         {screen.right() + 1 - 308, screen.bottom() + 1 - 330}},
        {"anchor at the top left", {-100, -50, 200, 100}, {300, 300}, screen.topLeft()},
        {"window larger than the screen",
         {100, 100, 300, 200},
         screen.size() + QSize(100, 100),
         screen.topLeft()},
    };
    for (const Case& c : cases) {
        QWidget anchor;
        anchor.setGeometry(c.anchor);
        QWidget window;
        window.resize(c.window);
        placeOver(&window, &anchor);
        EXPECT_EQ(window.pos(), c.expected) << c.what;
    }
}

TEST(WindowPlacement, AWindowWithNothingToStandOverIsLeftAlone)
{
    QWidget window;
    window.move(13, 17);
    placeOver(&window, &window);
    EXPECT_EQ(window.pos(), QPoint(13, 17));
}

// A window that grew where it stood is moved back within the screen, no further than that; the
// frame of a window not shown is allowed for as 8 × 30 pixels.
TEST(WindowPlacement, AWindowIsKeptWithinTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char* what;
        QPoint at;
        QSize window;
        QPoint expected;
    } cases[] = {
        {"inside", screen.topLeft() + QPoint(100, 50), {200, 100}, screen.topLeft() + QPoint(100, 50)},
        {"past the right edge",
         {screen.right() - 100, screen.top() + 50},
         {300, 100},
         {screen.right() + 1 - 308, screen.top() + 50}},
        {"past the bottom edge",
         {screen.left() + 20, screen.bottom() - 50},
         {300, 200},
         {screen.left() + 20, screen.bottom() + 1 - 230}},
        {"above and left of it", screen.topLeft() - QPoint(40, 20), {200, 100}, screen.topLeft()},
        {"larger than the screen", screen.topLeft() + QPoint(50, 50), screen.size() + QSize(100, 100),
         screen.topLeft()},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(c.window);
        window.move(c.at);
        keepWithinScreen(&window);
        EXPECT_EQ(window.pos(), c.expected) << c.what;
    }
}

// The room a window may grow to leaves its frame (8 × 30 pixels before its first show) and the
// margin all round within the screen; a widget inside the window has the window's room.
TEST(WindowPlacement, TheRoomOfAWindowLeavesItsFrameAndTheMargin)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    QWidget child(&window);
    const QSize room = screen.size() - QSize(8 + 2 * kScreenMargin, 30 + 2 * kScreenMargin);
    EXPECT_EQ(roomForWindow(&window), room);
    EXPECT_EQ(roomForWindow(&child), room);
}
