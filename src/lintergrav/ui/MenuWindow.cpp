/*
 * Builds the main menu and the splash. Each of the menu's three buttons creates its module window
 * on the first click, and afterwards only shows and raises it. The windows are top-level, share
 * the one DesignSession, and are tracked by QPointer, so a window that deleted itself on close is
 * rebuilt on the next click. Closing the menu first closes every other visible top-level window,
 * then stores the menu's geometry in twips.
 */
#include "MenuWindow.h"

#include "CollectorWindow.h"
#include "DrainDiagram.h"
#include "PipeWindow.h"
#include "SpacingWindow.h"
#include "Widgets.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace lintergrav::ui {

namespace {
// Twips per pixel at the program's 96 dots per inch.
constexpr double kTwipsPerPixel = 15.0;
} // namespace

QString versionText(int major, int minor, int revision)
{
    // Each part is printed as an integer, so 1, 4, 0 gives "Version 1.4.0".
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

MenuWindow::MenuWindow(core::DesignSession& session, QWidget* parent)
    : QMainWindow(parent), m_session(session)
{
    setWindowTitle(kProgramTitle);
    // A fixed-size window whose flags ask only for a title and a close button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // 7710 / 15 = 514 and 5130 / 15 = 342 pixels at kTwipsPerPixel.
    setFixedSize(514, 342 - 20); // 7710 x 5130 twips, less the frame

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&Contents")), &QAction::triggered, this,
            &MenuWindow::showHelpContents);

    auto* central = new QWidget(this);
    central->setAutoFillBackground(false);
    setCentralWidget(central);
    QFont bold(QStringLiteral("MS Sans Serif"), 8);
    bold.setBold(true);
    m_spacing = new QPushButton(QStringLiteral("Spacing for Field Drains"), central);
    m_single = new QPushButton(QStringLiteral("Drain Design for   Single Diameter Pipes"), central);
    m_collector = new QPushButton(QStringLiteral("Drain Design for Multiple Diameter Pipes"), central);
    auto* exit = new QPushButton(QStringLiteral("Exit"), central);
    // The buttons stack 48 pixels apart, at y 16, 64 and 112, with Exit at 160.
    int top = 16;
    for (QPushButton* b : {m_spacing, m_single, m_collector}) {
        b->setFont(bold);
        b->setGeometry(8, top, 260, 33);
        top += 48;
    }
    exit->setFont(bold);
    exit->setGeometry(8, top, 60, 33);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    statusBar()->setAutoFillBackground(true);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->showMessage(QStringLiteral("Drain spacing and pipe design"));

    // The window is created with no parent, so each module window is a top-level window of its
    // own. The QPointer goes null once the window deletes itself on close, and the next click
    // builds a fresh one, which in CollectorWindow's case reloads its autosave file.
    connect(m_spacing, &QPushButton::clicked, this, [this] {
        if (!m_spacingWindow)
            m_spacingWindow = new SpacingWindow(m_session);
        m_spacingWindow->show();
        m_spacingWindow->raise();
    });
    connect(m_single, &QPushButton::clicked, this, [this] {
        if (!m_pipeWindow)
            m_pipeWindow = new PipeWindow(m_session);
        m_pipeWindow->show();
        m_pipeWindow->raise();
    });
    connect(m_collector, &QPushButton::clicked, this, [this] {
        if (!m_collectorWindow)
            m_collectorWindow = new CollectorWindow(m_session);
        m_collectorWindow->show();
        m_collectorWindow->raise();
    });
}

SpacingWindow* MenuWindow::spacingWindow() const
{
    return m_spacingWindow;
}

PipeWindow* MenuWindow::pipeWindow() const
{
    return m_pipeWindow;
}

CollectorWindow* MenuWindow::collectorWindow() const
{
    return m_collectorWindow;
}

void MenuWindow::showHelpContents()
{
    // The program ships no help file.
    fluvo::platform::dialogs().message(
        this,
        QStringLiteral("Unable to display Help contents. There is no help associated with this project"),
        windowTitle(), fluvo::platform::Icon::Information, fluvo::platform::Buttons::Ok);
}

void MenuWindow::paintEvent(QPaintEvent*)
{
    paintGradient(this, Gradient::Blue);
}

void MenuWindow::setVisible(bool visible)
{
    // Only a change from hidden to visible moves the window; calls while it is already shown leave
    // its place alone.
    if (visible && !isVisible())
        move(0, 0);
    QMainWindow::setVisible(visible);
}

void MenuWindow::closeEvent(QCloseEvent* event)
{
    // Every other window closes first, the newest first, each writing its autosave file.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Hidden top-level widgets, such as the splash after it closed, are skipped.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (*it != this && (*it)->isVisible())
            (*it)->close();
    // A minimised window's geometry is not stored. Values are stored as text in twips: a width of
    // 514 pixels becomes "7710".
    if (!isMinimized()) {
        fluvo::platform::Settings settings(kProgramTitle);
        settings.setValue(QStringLiteral("MainLeft"), QString::number(float(x() * kTwipsPerPixel)));
        settings.setValue(QStringLiteral("MainTop"), QString::number(float(y() * kTwipsPerPixel)));
        settings.setValue(QStringLiteral("MainWidth"), QString::number(float(width() * kTwipsPerPixel)));
        settings.setValue(QStringLiteral("MainHeight"), QString::number(float(height() * kTwipsPerPixel)));
        settings.sync();
    }
    event->accept();
}

Splash::Splash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(508, 332); // 7620 x 4980 twips
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* inner = new QVBoxLayout(frame);
    auto* diagram = new DrainDiagram(frame);
    diagram->setFixedSize(360, 230);
    // Clicks pass through, so the splash's diagram emits no part descriptions.
    diagram->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(diagram, 0, Qt::AlignHCenter);
    auto* product = new QLabel(kProgramTitle, frame);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(15.75);
    f.setBold(true);
    product->setFont(f);
    inner->addWidget(product, 0, Qt::AlignHCenter);
    // Missing version parts read as 0, so "2.1" shows as "Version 2.1.0".
    const QStringList parts = QApplication::applicationVersion().split(QLatin1Char('.'));
    auto* version = new QLabel(
        versionText(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt()), frame);
    inner->addWidget(version, 0, Qt::AlignHCenter);
    layout->addWidget(frame);
}

} // namespace lintergrav::ui
