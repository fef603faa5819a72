#pragma once
// The Help menus of the chart and summary windows. The program ships no help file, so Contents
// and the topic items both say so, titled with the window's caption.

class QMenu;
class QWidget;

namespace fluvo::views {

//! Adds "&Help" with "&Contents" and the window's topic item to the window's menu bar.
void addHelpMenu(QWidget* window, QMenu* help, const char* topicText, int topic);
void showHelpContents(QWidget* window);

} // namespace fluvo::views
