// Lintergrav: drain spacing by Hooghoudt and Glover-Dumm, pipe sizing by Manning.
#include "lintergrav/ui/MenuWindow.h"

#include "platform/ui/GuardedApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>

int main(int argc, char** argv)
{
    fluvo::platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lintergrav"));
    QApplication::setApplicationVersion(QStringLiteral(LINTERGRAV_VERSION));
    QApplication::setQuitOnLastWindowClosed(true);

    lintergrav::core::DesignSession session; // the default inputs of both spacing methods in run 1

    lintergrav::ui::Splash splash;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        splash.move(screen->geometry().center() - splash.rect().center());
    splash.show();
    splash.repaint();
    lintergrav::ui::MenuWindow menu(session);
    // The splash stays a second, the program answering events meanwhile.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    splash.close();
    menu.show();
    return app.exec();
}
