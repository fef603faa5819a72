/*
 * Declares the build-version formatter and the two information windows. Each window keeps pointers
 * to labels its constructor creates as Qt children, and hands them out so other code can read or
 * change their texts.
 */
#pragma once
// The About window `frmAbout` and the splash window `frmSplash`.

#include <QDialog>
#include <QWidget>

class QLabel;

namespace fluvo::shell {

//! "major.minor.revision" of this build.
QString programVersion();

class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* versionLabel() const { return m_version; }

private:
    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
};

class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QLabel* productLabel() const { return m_product; }
    QLabel* versionLabel() const { return m_version; }

private:
    QLabel* m_product = nullptr;
    QLabel* m_version = nullptr;
};

} // namespace fluvo::shell
