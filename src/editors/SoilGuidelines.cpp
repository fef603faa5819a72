/*
 * Builds a fixed-size, read-only window of guideline soil values: a grid filled from a constant
 * table of eleven texture classes, with headings and class names from the string table, and a
 * button that opens a bar chart of the water fractions. The chart takes its numbers from the
 * grid's cell texts, not from the table, so it always shows what the grid shows. The grid is
 * filled in the constructor, before the plot button can be clicked. OK closes the window with
 * accept.
 */
#include "editors/SoilGuidelines.h"

#include "editors/ValueSlider.h"

#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "views/plots/BarColour.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace fluvo::editors {

using localise::numberedString;

namespace {

// Rows 2 to 12 of the grid hold these classes in table order, and the chart loops over the same
// rows.
constexpr int kClasses = 11;

//! Saturation, field capacity, wilting point [fraction], Tau [-] and curve number of the
//! classes "Sand" to "Clay"; U is 10 mm and Alpha 3.5 mm/day^0.5 for every class.
const struct
{
    // Fractions are shown with three decimals and Tau with two: the first row shows as 0.437,
    // 0.115, 0.033 and 0.69.
    double saturation, fieldCapacity, wiltingPoint, tau;
    int curveNumber;
} kGuidelines[kClasses] = {
    {0.437, 0.115, 0.033, 0.69, 67}, {0.437, 0.168, 0.055, 0.51, 67}, {0.453, 0.245, 0.095, 0.37, 67},
    {0.463, 0.279, 0.117, 0.23, 81}, {0.501, 0.324, 0.133, 0.17, 81}, {0.398, 0.241, 0.148, 0.17, 89},
    {0.464, 0.321, 0.197, 0.11, 89}, {0.471, 0.350, 0.208, 0.09, 89}, {0.430, 0.311, 0.239, 0.09, 89},
    {0.479, 0.371, 0.250, 0.08, 89}, {0.475, 0.368, 0.272, 0.06, 89},
};

// Design widths are in twips at 15 per pixel, and the division truncates: 2000 gives 133 and 1900
// gives 126.
int pixels(int twips)
{
    return twips / 15;
}

} // namespace

SoilGuidelinesWindow::SoilGuidelinesWindow(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The style sheet below selects the dialog by this object name, so its background colour does
    // not pass on to the child widgets.
    setObjectName(QStringLiteral("frmSoilHelpValues"));
    localise::setStringId(this, 587);
    setStyleSheet(QStringLiteral("QDialog#frmSoilHelpValues { background-color: #FFC080; }"));
    auto* title = new QLineEdit(
        QStringLiteral("Indicative Parameter Values for Different Classes of Soil Texture"), this);
    title->setObjectName(QStringLiteral("txtTitle"));
    title->setReadOnly(true);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Arial"), 10);
    titleFont.setBold(true);
    title->setFont(titleFont);

    m_grid = new platform::Grid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexSoilHelp"));
    // Thirteen rows and eight columns: two heading rows and eleven class rows, laid out as grid()
    // describes.
    m_grid->setDimensions(13, 8, 0, 0);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(true);
    const int widths[] = {2000, 2000, 2000, 2000, 1900, 1900, 2000, 1900};
    for (int c = 0; c < 8; ++c)
        m_grid->setColumnWidth(c, pixels(widths[c]));
    // The headings span their columns: "Water Fraction at " over the three fractions, "Soil
    // Evaporation Parameters" over U and Alpha, "Texture Class" over both heading rows.
    m_grid->setSpan(0, 0, 2, 1);
    m_grid->setSpan(0, 1, 1, 3);
    m_grid->setSpan(0, 4, 1, 2);
    // The heading rows and the class column take the button face colour, which sets them apart
    // from the values.
    const QColor face = palette().color(QPalette::Button);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 8; ++c) {
            m_grid->model().setCellAlignment(r, c, Qt::AlignCenter);
            if (r < 2 || c == 0)
                m_grid->setCellBackground(r, c, face);
        }
    // Repeated ids fill the cells that a span covers; only the first cell of each span is visible.
    const int row0[] = {848, 849, 849, 849, 850, 850, 851, 852};
    // Column 0 repeats its first heading because the two rows are spanned. The 0 leaves the last
    // column's second heading empty.
    const int row1[] = {848, 853, 854, 855, 856, 857, 858, 0};
    for (int c = 0; c < 8; ++c) {
        m_grid->setText(0, c, numberedString(row0[c]));
        m_grid->setText(1, c, row1[c] > 0 ? numberedString(row1[c]) : QString());
    }
    for (int i = 0; i < kClasses; ++i) {
        const int r = i + 2;
        const auto& g = kGuidelines[i];
        // Class names are consecutive string ids, one for each row in table order.
        m_grid->setText(r, 0, numberedString(859 + i));
        m_grid->setText(r, 1, fixedText(g.saturation, 3));
        m_grid->setText(r, 2, fixedText(g.fieldCapacity, 3));
        m_grid->setText(r, 3, fixedText(g.wiltingPoint, 3));
        // U and Alpha are the same for every class, so they are written as constants and not taken
        // from the table.
        m_grid->setText(r, 4, QStringLiteral("10"));
        m_grid->setText(r, 5, fixedText(3.5, 1));
        m_grid->setText(r, 6, fixedText(g.tau, 2));
        m_grid->setText(r, 7, QString::number(g.curveNumber));
    }
    // Rows first grow to fit their wrapped text. The two heading rows then get at least 400 twips,
    // which is 26 pixels.
    m_grid->resizeRowsToContents();
    m_grid->setRowHeight(0, std::max(m_grid->rowHeight(0), pixels(400)));
    m_grid->setRowHeight(1, std::max(m_grid->rowHeight(1), pixels(400)));
    // U and Alpha stay out of sight while the soil editor's advanced options are (always) off.
    m_grid->setColumnHidden(4, true);
    m_grid->setColumnHidden(5, true);
    // The fixed size adds the visible column widths and all the row heights to 4 pixels, so it
    // follows whichever columns are hidden above.
    int width = 4;
    for (int c = 0; c < 8; ++c)
        width += m_grid->isColumnHidden(c) ? 0 : m_grid->columnWidth(c);
    int height = 4;
    for (int r = 0; r < 13; ++r)
        height += m_grid->rowHeight(r);
    m_grid->setFixedSize(width, height);
    // The grid takes no selection and no focus; it only displays values.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);

    auto* note = new QLabel(this);
    note->setObjectName(QStringLiteral("lblSeeManual"));
    localise::setStringId(note, 324);
    QFont noteFont = note->font();
    noteFont.setBold(true);
    noteFont.setItalic(true);
    note->setFont(noteFont);
    m_plot = new QPushButton(this);
    m_plot->setObjectName(QStringLiteral("cmdplot"));
    localise::setStringId(m_plot, 894);
    m_plot->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(m_plot);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_grid, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_plot, &QPushButton::clicked, this, &SoilGuidelinesWindow::plotWaterFractions);
    localise::LocaliseForm(this);
}

// The chart is built from the grid as it stands at the click. It lives on the stack, so it is
// destroyed when the modal loop ends.
void SoilGuidelinesWindow::plotWaterFractions()
{
    WaterFractionPlot plot(*m_grid, this);
    platform::showModal(plot);
}

WaterFractionPlot::WaterFractionPlot(const platform::Grid& table, QWidget* parent)
    : InputPlotWindow(parent, 891)
{
    QChart* chart = this->chart();
    auto* series = new QBarSeries;
    // Each class row becomes one bar set holding its three fractions, so the bars group by
    // fraction category.
    for (int r = 2; r <= 12; ++r) {
        auto* set = new QBarSet(table.text(r, 0));
        // Eleven classes, eleven hues: no two bars of a group alike.
        views::paintBars(set, QColor::fromHsv((r - 2) * 360 / 11, 200, r % 2 == 0 ? 200 : 150));
        for (int c = 1; c <= 3; ++c)
            set->append(QLocale().toDouble(table.text(r, c)));
        series->append(set);
    }
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    // The category names are the second heading row over columns 1 to 3.
    for (int c = 1; c <= 3; ++c)
        categories->append(table.text(1, c));
    categories->setTitleText(numberedString(893));
    auto* values = new QValueAxis;
    values->setTitleText(numberedString(892));
    values->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
    // This runs after the series is attached, so the rounded axis range is based on the data.
    values->applyNiceNumbers();
    QFont legendFont = chart->legend()->font();
    legendFont.setPointSize(8);
    chart->legend()->setFont(legendFont);
    chart->legend()->setAlignment(Qt::AlignRight);
}

} // namespace fluvo::editors
