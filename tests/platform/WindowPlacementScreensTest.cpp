// Window placement on two screens side by side (tests/data/screens/two-screens.json): the left one
// of 1024 × 768, the primary, and the right one of 1280 × 1024. A window finds the room of its own
// screen, and one not shown yet that of the window it opens from.
#include "platform/ui/WindowPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

using namespace fluvo::platform;

void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << " x " << r.height();
}

namespace {

QScreen* screenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

class TwoScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        ASSERT_NE(right, nullptr);
        ASSERT_EQ(QGuiApplication::primaryScreen(), left);
        main.setScreen(right);
        main.setGeometry(QRect(right->geometry().topLeft() + QPoint(100, 100), QSize(400, 300)));
        main.show();
        ASSERT_EQ(main.screen(), right);
    }

    QScreen* left = screenNamed("left");
    QScreen* right = screenNamed("right");
    QWidget main; //!< the window others open from, on the right screen
};

} // namespace

TEST_F(TwoScreens, AWindowFindsTheRoomOfItsOwnScreen)
{
    QWidget child(&main);
    QDialog dialog(&main); // not shown yet: it will open over the main window
    struct Case
    {
        const char* what;
        const QWidget* window;
        QRect room;
    } cases[] = {
        {"no window", nullptr, left->availableGeometry()},
        {"a shown window", &main, right->availableGeometry()},
        {"a widget in it", &child, right->availableGeometry()},
        {"a dialog about to open over it", &dialog, right->availableGeometry()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenRoom(c.window), c.room) << c.what;
    // Wider than the primary screen: the dialog may grow to its own screen's width.
    EXPECT_EQ(roomForWindow(&dialog).width(), 1280 - 8 - 2 * kScreenMargin);
}

TEST_F(TwoScreens, AWindowIsPlacedWithinItsOwnScreen)
{
    const QRect room = right->availableGeometry();
    // Opened over a window in the right screen's bottom-right corner: it stays within that screen.
    QWidget anchor;
    anchor.setScreen(right);
    anchor.setGeometry(QRect(room.bottomRight() - QPoint(200, 150), QSize(200, 150)));
    anchor.show();
    QDialog dialog(&anchor);
    dialog.resize(300, 200);
    placeOver(&dialog, &anchor);
    EXPECT_EQ(dialog.pos(), room.bottomRight() + QPoint(1, 1) - QPoint(308, 230));

    // Grown past the right screen's bottom edge, lower than the left screen reaches: moved back to
    // the right screen's bottom edge, no further and not across to the left screen.
    main.resize(400, 600);
    main.move(room.left() + 50, room.bottom() - 300);
    keepWithinScreen(&main);
    const QSize frame = main.frameGeometry().size();
    EXPECT_EQ(main.frameGeometry().topLeft(), QPoint(room.left() + 50, room.bottom() + 1 - frame.height()))
        << "frame " << frame.width() << " x " << frame.height();
}
