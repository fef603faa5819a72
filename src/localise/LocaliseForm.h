#pragma once
// Window localisation: a window is designed with string numbers where its texts go, and
// LocaliseForm replaces each number by its numbered string when the window loads.
//
// How a widget holds its string number (set these while building the window, before calling
// LocaliseForm; every number is a numbered string without the language offset):
//
//  - The window itself, and any QLabel, QAbstractButton (push, check, radio, tool button),
//    QGroupBox or QDockWidget: the dynamic property "stringId" (the window's tag). It receives
//    the window title, the label's or button's text, the group box's title. Other widgets ignore
//    it (a line edit has no caption). Use setStringId(widget, 401).
//  - Menus and menu items (QAction, including a QMenu's menuAction()): the caption itself is the
//    number, e.g. new QAction("183", window) or menuBar()->addMenu("100"). A caption that is not a
//    number ("Open Scenario", separators) is left as designed; a number without a string stays
//    as the caption. An action may instead carry the "stringId" property, which then wins.
//  - Tool tips of widgets and actions (toolbar buttons included): the tool tip itself is the
//    number, e.g. button->setToolTip("3400"), action->setToolTip("3411").
//  - Tabs of a QTabWidget or QTabBar: the tab's data holds the number of its caption
//    (setTabStringId), the tab's tool tip is the number of its tool tip.
//  - Column headers of item views (QTreeWidget, QTableWidget, views over a QStandardItemModel or
//    any model that keeps header data by role): the header's StringIdRole data holds the number
//    (setHeaderStringId); it receives the header's display text.
//
// The window's, labels' and menus' numbers are loaded whatever they are; a button's, frame's or dock's
// number and every tool tip's only when number + `intLanguage` is above 0. A number without a string
// leaves the property as designed.
//
// Example:
//     auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
//     setStringId(ok, 306);                                  // "&OK"
//     ok->setToolTip(QStringLiteral("3400"));               // "Start/Continue Model Run"
//     QMenu* file = menuBar()->addMenu(QStringLiteral("100")); // "&File"
//     file->addAction(QStringLiteral("107"));                // "E&xit"
//     LocaliseForm(dialog);
//
// A number is a text read as a number: digits with optional blanks around them, a sign or a
// decimal part (rounded half to even); an empty text or any other text holds no number. An int
// property is taken as it is.
//
// Dialogs and other windows parented to the window are windows of their own and are not touched;
// menus (pop-ups) parented to it are.

#include <QString>
#include <Qt>

#include <optional>

class QAbstractItemView;
class QObject;
class QTabBar;
class QTabWidget;
class QVariant;
class QWidget;

namespace fluvo::localise {

class StringTable;

//! Name of the dynamic property that holds a widget's string number.
inline constexpr char kStringIdProperty[] = "stringId";

//! Header data role that holds a column header's string number.
inline constexpr int StringIdRole = Qt::UserRole + 0x4C0C;

//! The number held by a text (or an int) as LocaliseForm reads it; nothing when it holds none.
std::optional<int> heldNumber(const QVariant& value);
std::optional<int> heldNumber(const QString& text);

void setStringId(QObject* object, int number);
void setTabStringId(QTabWidget* tabs, int index, int number);
void setTabStringId(QTabBar* tabs, int index, int number);
//! Sets the string number of a horizontal header section of the view's model; false when the model
//! keeps no header data for that section (set the view's model and columns first).
bool setHeaderStringId(QAbstractItemView* view, int section, int number);

//! Replaces the string numbers of form and its controls by numbered strings of the language in use
//! (`intLanguage`, see languageOffset()). Never fails: a step that cannot be done is skipped.
void LocaliseForm(QWidget* form);

//! The same with an explicit table and language offset.
void LocaliseForm(QWidget* form, const StringTable& table, int intLanguage);

} // namespace fluvo::localise
