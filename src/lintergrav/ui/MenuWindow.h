#pragma once
// Lintergrav's menu window: opens the drain spacing, single pipe and collector pipe windows, and
// closing it closes them all (each writes its autosave file) and records its own place on screen.

#include "lintergrav/core/DesignSession.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

namespace lintergrav::ui {

class SpacingWindow;
class PipeWindow;
class CollectorWindow;

class MenuWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MenuWindow(core::DesignSession& session, QWidget* parent = nullptr);

    QPushButton* spacingButton() const { return m_spacing; }
    QPushButton* singlePipeButton() const { return m_single; }
    QPushButton* collectorButton() const { return m_collector; }
    SpacingWindow* spacingWindow() const;
    PipeWindow* pipeWindow() const;
    CollectorWindow* collectorWindow() const;

    void showHelpContents();
    //! The window stands at the screen's top-left corner: moved there before it shows, as a
    //! window manager places a window that asked for no place of its own where it likes.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    core::DesignSession& m_session;
    QPushButton* m_spacing;
    QPushButton* m_single;
    QPushButton* m_collector;
    QPointer<SpacingWindow> m_spacingWindow;
    QPointer<PipeWindow> m_pipeWindow;
    QPointer<CollectorWindow> m_collectorWindow;
};

//! The program's splash: its name and version, shown for a second at start.
class Splash : public QWidget
{
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);
};

//! "Version" and the program's major, minor and revision numbers joined by points.
QString versionText(int major, int minor, int revision);

} // namespace lintergrav::ui
