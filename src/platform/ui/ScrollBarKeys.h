#pragma once
// The keys of a horizontal scroll bar that has the keyboard. Qt's scroll bars step the wrong way
// on the Left and Right keys (Right lowers the value): a value scroll bar with the focus moves
// right on Right and left on Left, as its arrow buttons do. Up, Down, Page Up, Page Down, Home
// and End keep their steps.
//
//   platform::stepArrowKeysAsButtons(bar);

class QScrollBar;

namespace fluvo::platform {

//! Makes Left and Right step the horizontal `bar` as its left and right arrow buttons do.
void stepArrowKeysAsButtons(QScrollBar* bar);

} // namespace fluvo::platform
