/*
 * Starts the program: it names the program, makes the program's own folder the current one so the
 * settings files beside it are found, then shows the main window on that folder and runs the event
 * loop.
 */
#include "ui/MainWindow.h"

#include "platform/ui/GuardedApplication.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    fluvo::platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Metcalc"));
    QApplication::setApplicationVersion(QStringLiteral("3.0"));
    // The settings files live beside the program.
    QDir::setCurrent(QApplication::applicationDirPath());
    fluvo::metcalc::ui::MainWindow window(QDir::currentPath());
    window.show();
    return app.exec();
}
