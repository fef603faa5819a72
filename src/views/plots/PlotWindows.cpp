/*
 * Builds the two chart dialogs. Each gets a white background, antialiased chart views, and an OK
 * button that accepts the dialog. localise::LocaliseForm runs last, after every child and its
 * string number exist. The helpers in the anonymous namespace give both dialogs the same
 * background, view and button setup.
 */
#include "views/plots/PlotWindows.h"

#include "localise/LocaliseForm.h"
#include "platform/ui/WindowPlacement.h"

#include <QChart>
#include <QChartView>
#include <QPushButton>
#include <QVBoxLayout>

namespace fluvo::views {

namespace {

void whiteBackground(QWidget* w)
{
    // The palette's Window colour is painted only once autoFillBackground is switched on.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QChartView* chartView(QChart* chart, QWidget* parent, const QString& name)
{
    // The view takes ownership of the chart, so the bare new QChart in each constructor is freed
    // with its view.
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QPushButton* okButton(QWidget* parent)
{
    auto* ok = new QPushButton(parent);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // The caption is given as a string number, not as text, and the button starts without a
    // caption of its own.
    localise::setStringId(ok, 306);
    return ok;
}

} // namespace

InputPlotWindow::InputPlotWindow(QWidget* parent, int caption)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmInputPlot"));
    localise::setStringId(this, caption);
    whiteBackground(this);
    // This font is set on the dialog, so children that set no font of their own inherit it.
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    setFont(font);
    m_chart = new QChart;
    m_view = views::chartView(m_chart, this, QStringLiteral("MSChartCropPlot"));
    // OK is the cancel button: Escape closes the window, Enter does not
    m_ok = views::okButton(this);
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    resize(platform::layoutPixels(this, 10800), platform::layoutPixels(this, 6600));
    localise::LocaliseForm(this);
}

Crop2PlotsWindow::Crop2PlotsWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmCrop2Plots"));
    localise::setStringId(this, 880);
    whiteBackground(this);
    auto* layout = new QVBoxLayout(this);
    // Both views get stretch 1, so the two charts split the height equally.
    for (int i = 0; i < 2; ++i) {
        m_charts[i] = new QChart;
        m_views[i] = views::chartView(m_charts[i], this, QStringLiteral("MSChartCropPlot%1").arg(i));
        // the cover chart above the root depth chart, sharing the height
        layout->addWidget(m_views[i], 1);
    }
    // OK is both the default and the cancel button: Enter and Escape close the window
    m_ok = views::okButton(this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    // This size is given in plain pixels, whereas InputPlotWindow converts its size through
    // platform::layoutPixels.
    resize(760, 640);
    localise::LocaliseForm(this);
}

} // namespace fluvo::views
