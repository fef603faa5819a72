/*
 * Gives a chart window a Help menu with two items. Contents and the window's topic item both open
 * the same information box. The box shows one localised text and uses the window's own caption as
 * its title.
 */
#include "views/charts/Help.h"

#include "localise/StringTable.h"
#include "platform/ui/Dialogs.h"

#include <QMenu>
#include <QWidget>

namespace fluvo::views {

void showHelpContents(QWidget* window)
{
    platform::dialogs().message(window, localise::numberedString(204), window->windowTitle(),
                                platform::Icon::Information);
}

void addHelpMenu(QWidget* window, QMenu* help, const char* topicText, int /*topic*/)
{
    QObject::connect(help->addAction(localise::numberedString(201)), &QAction::triggered, window,
                     [window] { showHelpContents(window); });
    QObject::connect(help->addAction(QString::fromLatin1(topicText)), &QAction::triggered, window,
                     [window] { showHelpContents(window); });
}

} // namespace fluvo::views
