/*
 * Builds two fixed-size information windows from plain Qt widgets and layouts: the modal About
 * dialog and a frameless splash panel. Both use the helpers above them. sizedFont derives fonts
 * from the application font, and programVersion formats the build number shown in each window's
 * version label. Each constructor creates its child widgets with the window as Qt parent, nests
 * them in box layouts and fixes the window size. Only then does it fill in the texts that depend
 * on program state. The splash window also runs form localisation and centres itself on the
 * screen.
 */
#include "shell/AboutWindow.h"

#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/ui/WindowPlacement.h"
#include "session/Session.h"
#include "shell/ShellStrings.h"
#include "shell/ToolbarIcons.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace fluvo::shell {
namespace {

// Starts from the application font rather than a default QFont, so the family and other settings
// follow the program's style and only the size and weight change.
QFont sizedFont(double pointSize, bool bold)
{
    QFont f = QApplication::font();
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

//! A picture of a drained field.
class FieldPicture : public QWidget
{
public:
    // The size is fixed because the drawing fills the widget's rectangle; the object name lets
    // other code find the picture by name.
    FieldPicture(const QString& name, QSize size, QWidget* parent) : QWidget(parent)
    {
        setObjectName(name);
        setFixedSize(size);
    }

protected:
    // Clips to a rounded rectangle of radius 6 before handing the drawing to paintFieldPicture, so
    // whatever that function paints gets rounded corners; antialiasing keeps the curved clip edge
    // smooth.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 6, 6);
        p.setClipPath(clip);
        paintFieldPicture(p, QRectF(rect()));
    }
};

// Makes a label showing the toolbar icon for key at 32 by 32 pixels, under the given object name;
// the parent owns and deletes it.
QLabel* iconLabel(const QString& name, const QString& key, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(toolbarIcon(key).pixmap(32, 32));
    return l;
}

} // namespace

// Joins the three build macros with dots; for instance major 2, minor 1 and patch 0 give "2.1.0".
QString programVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(FLUVO_VERSION_MAJOR)
        .arg(FLUVO_VERSION_MINOR)
        .arg(FLUVO_VERSION_PATCH);
}

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Fluvo"));
    // CustomizeWindowHint with only WindowTitleHint keeps a title bar but leaves out the system
    // buttons, so the dialog is left through OK or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image2"));
    image->setPixmap(programIcon().pixmap(64, 64));
    image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setFont(sizedFont(18, true));
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    auto* description =
        new QLabel(QStringLiteral("Daily water and salt balance of a drained, irrigated field"), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setFont(sizedFont(12, true));
    description->setWordWrap(true);
    auto* disclaimer = new QLabel(
        QStringLiteral(
            "For teaching and planning subsurface drainage, irrigation and the salinity of the root "
            "zone."),
        this);
    disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    disclaimer->setWordWrap(true);

    // The etched rule: a white and a grey line.
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    // Default and auto-default make Enter press OK; clicked goes to accept, which ends the modal
    // dialog.
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(m_title);
    text->addWidget(m_version);
    text->addSpacing(6);
    text->addWidget(description);
    text->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(disclaimer, 1);
    bottom->addSpacing(12);
    bottom->addWidget(ok, 0, Qt::AlignBottom);

    // Passing this to the outer layout installs it on the dialog; the inner layouts become its
    // children through addLayout.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(rule);
    layout->addSpacing(4);
    layout->addLayout(bottom);
    setFixedSize(388, 229); // 5820 x 3435 twips

    // Load: the version and the title; the other texts as designed. Esc closes like OK (QDialog).
    m_version->setText(QStringLiteral("Fluvo Version ") + programVersion());
    // The title comes from the program-wide constant, so the About window and the splash show the
    // same name.
    m_title->setText(state::kProgramTitle);
}

// SplashScreen with FramelessWindowHint gives a borderless window with no title bar; the styled
// frame inside draws the only border.
SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Showing the splash does not take focus away from the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(511, 336); // 7665 x 5040 twips

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraMainFrame"));
    frame->setFrameShape(QFrame::StyledPanel);

    auto* image1 = new FieldPicture(QStringLiteral("Image1"), QSize(190, 250), frame);
    m_product = new QLabel(frame);
    m_product->setObjectName(QStringLiteral("lblProductName"));
    m_product->setFont(sizedFont(27.75, true));
    m_version = new QLabel(frame);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setFont(sizedFont(12, true));
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* purpose = new QLabel(QStringLiteral("Water and salt balance of drained, irrigated fields"), frame);
    purpose->setObjectName(QStringLiteral("lblPurpose"));
    purpose->setWordWrap(true);
    auto* loading = new QLabel(QStringLiteral("Starting..."), frame);
    loading->setObjectName(QStringLiteral("lblLoading"));
    // The loading label is disabled so that it draws in the style's greyed text colour.
    loading->setEnabled(false);

    auto* icons = new QHBoxLayout;
    icons->addWidget(iconLabel(QStringLiteral("Image2"), QStringLiteral("Crop1"), frame));
    icons->addWidget(iconLabel(QStringLiteral("Image3"), QStringLiteral("Irrigation1"), frame));
    icons->addWidget(iconLabel(QStringLiteral("Image4"), QStringLiteral("Drainage"), frame));
    icons->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addStretch(1);
    right->addWidget(m_product);
    right->addWidget(m_version);
    right->addSpacing(10);
    right->addWidget(purpose);
    right->addSpacing(10);
    right->addLayout(icons);
    right->addStretch(2);
    right->addWidget(loading);

    auto* inner = new QHBoxLayout(frame);
    inner->setContentsMargins(20, 20, 20, 16);
    inner->addWidget(image1, 0, Qt::AlignVCenter);
    inner->addSpacing(20);
    inner->addLayout(right, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Load: localisation, then the version and the product name.
    localise::LocaliseForm(this);
    // These two labels are filled in after LocaliseForm, so they end with the texts set here. The
    // version line is a table string shifted by the current language offset, then a space and
    // programVersion.
    m_version->setText(numbered(401, localise::languageOffset()) + QLatin1Char(' ') + programVersion());
    m_product->setText(state::kProgramTitle);

    // In the middle of the screen, where the start-up messages appear over it.
    platform::centreOnScreen(this);
}

} // namespace fluvo::shell
