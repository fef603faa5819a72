#pragma once
// Walking every command a user can reach in a window: its menus, tool bars and buttons, with a
// check that each one does something a user can see.
//
//   for (QAction* a : menuCommands(window.menuBar()))
//       EXPECT_TRUE(doesSomething(dialogs, [a] { a->trigger(); })) << a->text().toStdString();

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenuBar;
class QPushButton;
class QWidget;

namespace fluvo::platform::test {

//! What a user could see of the program: which windows exist and are shown, and in each one its
//! title, the shown and enabled states, texts, values and check marks of its controls, its
//! actions, and the cells of its tables.
QString snapshot();

//! The enabled commands a user can reach in a menu bar; each menu on the way is opened as a click
//! on it opens it (its aboutToShow runs).
QList<QAction*> menuCommands(QMenuBar* bar);
//! The enabled actions of a window's tool bars.
QList<QAction*> toolBarCommands(const QWidget* window);
//! The push buttons a user can click in a window: shown and enabled.
QList<QPushButton*> clickableButtons(const QWidget* window);

//! Runs command and tells whether a user saw anything happen: a window opened, closed or
//! changed, or a box or file dialog was shown.
bool doesSomething(const ScriptedDialogs& dialogs, const std::function<void()>& command);

//! Closes and deletes every window, so that the next command starts from a state of its own.
void closeAllWindows();

} // namespace fluvo::platform::test
