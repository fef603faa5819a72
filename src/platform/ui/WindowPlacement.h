#pragma once
// Where the suite's windows open and how large. The window layouts give their sizes in twips,
// made for a small 8-point system font; on today's screens and fonts the same content needs more
// room, so sizes are translated by how much taller the widget's font is than that one.

class QRect;
class QSize;
class QString;
class QWidget;

namespace fluvo::platform {

//! What a window that grows to the room of its screen leaves free on each side of its frame, so
//! that it still reads as a window over the desktop [px].
inline constexpr int kScreenMargin = 8;

//! The room of the screen of `window`: the screen less its panels. A window not shown yet is taken
//! to be on the screen of the window it opens from, as it will open over it; without a window, the
//! primary screen. Empty without any screen. The one place that asks a screen for its room.
QRect screenRoom(const QWidget* window);

//! The largest size of `window` (without its frame) that stands within the room of its screen,
//! its frame and kScreenMargin all round included (unbounded without any screen). For windows that
//! size themselves to their contents as far as the screen allows.
QSize roomForWindow(const QWidget* window);

//! A layout size in twips as pixels for `widget`'s font: 15 twips a pixel, grown in proportion
//! to the font's height against the 13-pixel line of the 8-point font the layouts were made for.
int layoutPixels(const QWidget* widget, int twips);

//! Moves the top-level `window` so that it stands centred over `anchor` (by default the active
//! window, or else the first visible main window), kept within the anchor's screen. Call it
//! before the window is first shown; a window without anything to stand over is left alone.
void placeOver(QWidget* window, const QWidget* anchor = nullptr);

//! Moves the top-level `window` the least that brings its frame within the available area of its
//! screen; a window larger than that area goes to the area's top-left corner. For a window shown
//! already that has grown.
void keepWithinScreen(QWidget* window);

//! Moves the top-level `window` so that its frame stands in the middle of the room of its screen.
void centreOnScreen(QWidget* window);

//! Gives the top-level `window` the whole available area of its screen (the screen less its
//! panels), its frame included, and moves it to that area's top-left corner.
void fillAvailableArea(QWidget* window);

//! The width a window needs for its title bar to show `title` whole: the text in the bold
//! title-bar type, with room for the window's icon and buttons.
int titleBarWidth(const QString& title);

//! The width `window` (without its frame) needs for its title bar to show its window title whole,
//! within the room of its screen (roomForWindow) [px].
int widthForTitle(const QWidget& window);

} // namespace fluvo::platform
