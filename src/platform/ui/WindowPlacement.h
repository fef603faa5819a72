#pragma once
// Where the suite's windows open and how large. The window layouts give their sizes in twips,
// made for a small 8-point system font; on today's screens and fonts the same content needs more
// room, so sizes are translated by how much taller the widget's font is than that one.

class QString;
class QWidget;

namespace fluvo::platform {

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

//! Gives the top-level `window` the whole available area of its screen (the screen less its
//! panels), its frame included, and moves it to that area's top-left corner.
void fillAvailableArea(QWidget* window);

//! The width a window needs for its title bar to show `title` whole: the text in the bold
//! title-bar type, with room for the window's icon and buttons.
int titleBarWidth(const QString& title);

} // namespace fluvo::platform
