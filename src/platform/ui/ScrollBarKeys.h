#pragma once
// Value scroll bars that take the keyboard. A scroll bar that sets a value takes the focus, by
// Tab and by a click on it or on the labels beside it (its caption, the value it shows), so that
// the arrow and page keys move it and typed characters reach no other field. Qt's scroll bars
// step the wrong way on the Left and Right keys (Right lowers the value): these step as their
// arrow buttons do.
//
//   platform::giveKeyboardTo(bar, {caption, value});

#include <initializer_list>

class QScrollBar;
class QWidget;

namespace fluvo::platform {

//! Lets the horizontal `bar` take the keyboard: it takes the focus, Left and Right step it as
//! its arrow buttons do, and a click on any of `labels` gives it the focus while it is enabled
//! and takes it (the labels themselves take none).
void giveKeyboardTo(QScrollBar* bar, std::initializer_list<QWidget*> labels = {});

} // namespace fluvo::platform
