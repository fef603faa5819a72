/*
 * Turns the whole visible state of the application into one text and gathers the commands a user
 * can reach through menus, tool bars and push buttons. A test can then run any command and see
 * whether something a user could notice changed. doesSomething records a snapshot and the two
 * dialog counts of a ScriptedDialogs, runs the command, then compares both. closeAllWindows
 * deletes every window at once, so a following snapshot starts from none.
 */
#include "ActionWalk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

namespace fluvo::platform::test {

namespace {

// Two digits, hidden then enabled: a shown, enabled widget gives "01".
QString flags(const QWidget* w)
{
    return QString::number(w->isHidden()) + QString::number(w->isEnabled());
}

void describe(const QWidget* w, QStringList& out)
{
    // Each widget gives its class name and flags, then one entry for each kind below that it
    // matches; a widget can match more than one cast.
    out << QString::fromLatin1(w->metaObject()->className()) + flags(w);
    if (const auto* l = qobject_cast<const QLabel*>(w))
        out << l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        out << b->text() + QString::number(b->isChecked());
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        out << e->text();
    if (const auto* s = qobject_cast<const QAbstractSlider*>(w))
        out << QString::number(s->value());
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        out << s->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        out << c->currentText();
    if (const auto* t = qobject_cast<const QTabWidget*>(w))
        out << QString::number(t->currentIndex());
    // Item views add their model's row count, or -1 with no model, then every cell's display text
    // row by row; only rows without a parent index are read.
    if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
        const QAbstractItemModel* m = v->model();
        out << QString::number(m ? m->rowCount() : -1);
        for (int r = 0; m && r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                out << m->index(r, c).data().toString();
    }
}

void collect(QMenu* menu, QList<QAction*>& out)
{
    // Emitted by hand because a menu that fills itself as it opens only has its actions once
    // aboutToShow has run.
    emit menu->aboutToShow();
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        // Submenus are walked rather than returned, so out holds only leaf actions, in menu order.
        if (a->menu())
            collect(a->menu(), out);
        else
            out << a;
    }
}

} // namespace

QString snapshot()
{
    QStringList windows;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<const QMenu*>(window))
            continue; // a menu's items are read through its window's actions
        // One line per window with its fields joined by '|'; the actions listed include those in
        // the window's menus, since they are its children.
        QStringList out;
        out << window->windowTitle() + flags(window) + QString::number(window->isVisible());
        for (const QAction* a : window->findChildren<QAction*>())
            out << a->text() + QString::number(a->isEnabled()) + QString::number(a->isChecked());
        for (const QWidget* w : window->findChildren<QWidget*>())
            describe(w, out);
        windows << out.join(QLatin1Char('|'));
    }
    // Sorted so that the order topLevelWidgets gives does not change the result.
    std::sort(windows.begin(), windows.end());
    return windows.join(QLatin1Char('\n'));
}

QList<QAction*> menuCommands(QMenuBar* bar)
{
    QList<QAction*> out;
    // Only bar entries that open a menu are walked; a plain action placed directly on the bar is
    // not collected.
    for (QAction* a : bar->actions())
        if (a->menu() && a->isVisible() && a->isEnabled())
            collect(a->menu(), out);
    return out;
}

QList<QAction*> toolBarCommands(const QWidget* window)
{
    QList<QAction*> out;
    for (const QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && a->isVisible() && a->isEnabled())
                out << a;
    return out;
}

QList<QPushButton*> clickableButtons(const QWidget* window)
{
    QList<QPushButton*> out;
    // isVisibleTo the window rather than isVisible, so buttons count while the window itself is
    // not shown, yet a button on a hidden page, such as an unselected tab, is left out.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisibleTo(window) && b->isEnabled())
            out << b;
    return out;
}

bool doesSomething(const ScriptedDialogs& dialogs, const std::function<void()>& command)
{
    const QString before = snapshot();
    const qsizetype shown = dialogs.shown().size();
    const qsizetype files = dialogs.fileRequests().size();
    command();
    // A change in either dialog count settles the result before the second snapshot is taken, so a
    // command that shows a box counts even if the windows look the same afterwards.
    return dialogs.shown().size() != shown || dialogs.fileRequests().size() != files || snapshot() != before;
}

void closeAllWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(window) || window->parentWidget())
            continue; // owned by a window
        window->close();
        window->deleteLater();
    }
    // Runs the deletions queued by deleteLater now, so the windows are gone before the next
    // snapshot rather than at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace fluvo::platform::test
