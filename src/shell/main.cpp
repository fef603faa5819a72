#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fluvo"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Fluvo"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
