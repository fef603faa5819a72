/*
 * Builds two plain chart dialogs whose charts are created empty here and are reached through
 * chart() to be filled. Each chart sits in a QChartView with antialiasing on a white background,
 * above a right-aligned button that accepts the dialog. InputPlotWindow holds one chart at 720 x
 * 480 in bold 8-point Arial. Crop2PlotsWindow stacks two charts with equal stretch at 720 x 640.
 */
#include "views/charts/SmallChartWindows.h"

#include "localise/StringTable.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace fluvo::views {

namespace {

QChartView* chartView(QChart* chart)
{
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// Setting the Window colour alone is not enough: autoFillBackground makes the widget paint that
// colour itself.
void whiteBackground(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QFont boldArial()
{
    QFont f(QStringLiteral("Arial"), 8);
    f.setBold(true);
    return f;
}

} // namespace

InputPlotWindow::InputPlotWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmInputPlot"));
    setWindowTitle(QStringLiteral("Climate Data"));
    whiteBackground(this);
    setFont(boldArial());
    m_chart = new QChart;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chartView(m_chart), 1);
    m_ok = new QPushButton(localise::numberedString(306));
    // With auto-default off, the button does not become the default when it takes focus, so Enter
    // does not click it.
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    resize(720, 480);
}

Crop2PlotsWindow::Crop2PlotsWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmCrop2Plots"));
    setWindowTitle(localise::numberedString(880));
    whiteBackground(this);
    auto* layout = new QVBoxLayout(this);
    // Each chart gets stretch 1, so the two views share the height equally, crop cover above and
    // root depth below.
    for (QChart*& chart : m_charts) {
        chart = new QChart;
        layout->addWidget(chartView(chart), 1);
    }
    m_ok = new QPushButton(localise::numberedString(306));
    m_ok->setDefault(true); // Enter and Esc both close
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    resize(720, 640);
}

} // namespace fluvo::views
