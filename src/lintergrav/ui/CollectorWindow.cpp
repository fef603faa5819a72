/*
 * Builds and runs the collector pipe table. Five scroll inputs give each new lateral's spacing,
 * drainage coefficient, hydraulic gradient, roughness and length, and the window passes them,
 * scaled, to the session's CollectorTable, whose rows render copies into the grid. The table lives
 * in the session, so it outlasts the window. Remove first writes the autosave file, which Undo
 * Remove reads back, and adding a lateral disables that undo. The drainage coefficient input locks
 * once the table has a row and unlocks when it is emptied.
 */
#include "CollectorWindow.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>

namespace lintergrav::ui {

CollectorWindow::CollectorWindow(core::DesignSession& session, QWidget* parent)
    : ModuleWindow(
          session, session.collectorResultsSaved,
          {QStringLiteral("Collector Pipe Data File (*.col);;Comma Delimited File (*.csv)"),
           core::kCollectorModule, core::kCollectorReadError},
          QStringLiteral("Pipe Design Module for Subsurface Pipe Drains With Multiple Diameter Pipes"),
          Gradient::Pipe, parent)
{
    // The empty entry has no key, so addToolbar turns it into a separator between Open/Save and
    // Refresh.
    addToolbar({{"Open", "Open File", [this] { openResultsFile(); }},
                {"Save", "Save Results", [this] { saveResultsAs(); }},
                {},
                {"Refresh", "Refresh Table", [this] { refreshTable(); }}});
    QVBoxLayout* layout = form();
    layout->addWidget(newReturnButton(), 0, Qt::AlignLeft);

    // Slot 0 of m_inputs stays null, and slots 1 to 5 match the indices addLateral reads.
    // Positions are integers: addLateral divides the coefficient by 10 and the gradient and
    // roughness by 10000 to get their values.
    m_inputs[1] = new ScrollInput("Drainage Spacing (m)", 5, 10000, 5, 10, twoDigitText);
    m_inputs[2] = new ScrollInput("Drainage Coefficient (mm/day)", 1, 500, 1, 1, decimalText(1));
    m_inputs[3] = new ScrollInput("Hydraulic Gradient", 1, 1000, 1, 10, decimalText(4));
    m_inputs[4] = new ScrollInput("Roughness (n)", 1, 1000, 1, 10, decimalText(4));
    m_inputs[5] = new ScrollInput("Lateral Length (m)", 5, 10000, 5, 10, twoDigitText);
    m_inputs[4]->textBox()->setToolTip(QStringLiteral("Mannings roughness coefficient of the pipe drain."));
    for (int i = 1; i <= 5; ++i) {
        ScrollInput* in = m_inputs[static_cast<size_t>(i)];
        connect(in, &ScrollInput::changed, this, [in] { in->snapToStep(); });
    }

    auto* design = new QGroupBox(QStringLiteral("Pipe Design Parameters"), this);
    auto* designLayout = new QVBoxLayout(design);
    // Inputs 1 to 4 go in the design frame; the lateral length, input 5, sits with the lateral
    // buttons below it.
    for (int i = 1; i <= 4; ++i)
        designLayout->addWidget(m_inputs[static_cast<size_t>(i)]);
    auto* laterals = new QGroupBox(this);
    auto* lateralLayout = new QVBoxLayout(laterals);
    lateralLayout->addWidget(m_inputs[5]);
    auto* lateralButtons = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("Add Lateral"), laterals);
    m_remove = new QPushButton(QStringLiteral("Remove Lateral"), laterals);
    m_undo = new QPushButton(QStringLiteral("Undo Remove"), laterals);
    m_clear = new QPushButton(QStringLiteral("Clear"), laterals);
    for (QPushButton* b : {m_add, m_remove, m_undo, m_clear})
        lateralButtons->addWidget(b);
    lateralLayout->addLayout(lateralButtons);
    for (QGroupBox* frame : {design, laterals}) {
        fillBackground(frame, kFrameColour);
        frame->setFixedWidth(560);
    }
    layout->addWidget(design);
    layout->addWidget(laterals);
    connect(m_add, &QPushButton::clicked, this, &CollectorWindow::addLateral);
    connect(m_remove, &QPushButton::clicked, this, &CollectorWindow::removeLaterals);
    connect(m_undo, &QPushButton::clicked, this, &CollectorWindow::undoRemove);
    connect(m_clear, &QPushButton::clicked, this, &CollectorWindow::clearCommand);

    m_grid = new fluvo::platform::Grid(this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setFixedWidth(655);
    addCaptionedGrid(layout, QStringLiteral("Uniform Flow Non-perforated Collector Drain Sizes"), m_grid);

    // Opening: the inputs at their defaults and the table kept from the last close.
    const int defaults[] = {0, 50, 50, 10, 160, 250};
    // Worked defaults: 50 m spacing, 50 / 10 = 5.0 mm/day, 10 / 10000 = 0.0010 gradient, 160 /
    // 10000 = 0.0160 roughness and 250 m lateral length; defaults[0] only pads the array so its
    // index matches the input index.
    for (int i = 1; i <= 5; ++i)
        m_inputs[static_cast<size_t>(i)]->setPosition(defaults[i]);
    // The table starts empty with only Add active. When the session names an autosave file, that
    // file then replaces the table, and readResultsFile enables Remove and Clear to match its
    // rows.
    clearTable();
    m_remove->setEnabled(false);
    m_clear->setEnabled(false);
    m_undo->setEnabled(false);
    if (!m_session.autosave.collector.isEmpty())
        loadResultsFile(m_session.autosave.collector);
    m_grid->setFocus();
}

void CollectorWindow::render()
{
    const core::CollectorTable& t = m_session.collector;
    // One heading row plus one per lateral. The minimum of two rows leaves an empty table a blank
    // line under its headings.
    m_grid->setDimensions(std::max(2, t.laterals() + 1), core::kCollectorColumns, 1, 0);
    // The headings break over two lines to fit their narrow columns.
    const QStringList headings = {
        "Lateral Pipe\nLength (m)", "Collector Pipe\nLength (m)",  "Collector\nSlope",
        "Cumulative\nArea (ha.)",   "Cumulative\nDischarge (l/s)", "Manning's n",
        "Pipe Diameter\n(mm)"};
    for (int c = 0; c < core::kCollectorColumns; ++c) {
        m_grid->setText(0, c, headings[c]);
        m_grid->setColumnAlignment(c, Qt::AlignCenter);
        // 610 / 7 is integer division: 87 + 4 = 91 pixels a column, 637 for all seven inside the
        // grid's fixed 655.
        m_grid->setGridColumnWidth(c, 610 / 7 + 4);
    }
    for (int r = 1; r <= t.laterals(); ++r)
        for (int c = 0; c < core::kCollectorColumns; ++c)
            m_grid->setText(r, c, t.row(r)[static_cast<size_t>(c)]);
    // Nothing to refresh in an empty table.
    toolbarAction("Refresh")->setEnabled(t.laterals() > 0);
    QFont headingFont(QStringLiteral("Arial"), 8);
    m_grid->horizontalHeader()->setFont(headingFont);
    m_grid->horizontalHeader()->setFixedHeight(34); // 500 twips
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void CollectorWindow::clearTable()
{
    m_session.collector.clear();
    render();
    // While no autosave file is named, an emptied table needs no saving; when one is named, the
    // flag keeps its value.
    if (m_session.autosave.collector.isEmpty())
        m_session.collectorResultsSaved = true;
}

void CollectorWindow::addLateral()
{
    core::CollectorTable& t = m_session.collector;
    t.addLateral(m_inputs[1]->position(), m_inputs[2]->position() / 10.0f, m_inputs[3]->position() / 10000.0f,
                 m_inputs[4]->position() / 10000.0f, m_inputs[5]->position());
    render();
    // Locks the drainage coefficient for the rest of the table, until an emptied table unlocks it.
    m_inputs[2]->setInputEnabled(false);
    m_session.collectorResultsSaved = false;
    // The autosave copy was written before this lateral was added, so restoring it would drop the
    // lateral.
    m_undo->setEnabled(false);
    m_remove->setEnabled(true);
    m_clear->setEnabled(true);
}

void CollectorWindow::removeLaterals()
{
    core::CollectorTable& t = m_session.collector;
    // The table as it stands is the undo copy; without one nothing is removed.
    if (!writeAutosaveFile())
        return;
    // With no selected block, the removal falls back to the current cell's row, or to row 1 when
    // there is none. For example, selecting rows 2 to 4 removes those three laterals.
    int top = 1, bottom = 1;
    int left = 0, right = 0;
    if (!m_grid->selectedBlock(&top, &left, &bottom, &right)) {
        const QModelIndex current = m_grid->currentIndex();
        top = bottom = current.isValid() ? m_grid->gridRow(current) : 1;
    }
    // A single lateral goes through clear(), whatever the selection.
    if (t.laterals() <= 1) {
        t.clear();
    } else {
        t.removeLaterals(top, bottom);
    }
    render();
    // Once emptied, clearTable re-renders and may reset the saved flag, and the coefficient
    // unlocks.
    if (t.laterals() == 0) {
        clearTable();
        m_inputs[2]->setInputEnabled(true);
        m_remove->setEnabled(false);
        m_clear->setEnabled(false);
    }
    // Undo is offered even after the table emptied, since the autosave file holds the rows from
    // before this removal.
    m_undo->setEnabled(true);
}

void CollectorWindow::undoRemove()
{
    // When the autosave file cannot be read, loadResultsFile shows its error and Undo stays
    // enabled.
    if (loadResultsFile(m_session.autosave.collector))
        m_undo->setEnabled(false);
}

QString CollectorWindow::resultsText() const
{
    return m_session.collector.fileText();
}

bool CollectorWindow::readResultsFile(const QString& path)
{
    // Parsed into a separate table, so a failed read leaves the session's rows as they were.
    core::CollectorTable read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !read.read(file.readAll()))
        return false;
    m_session.collector = read;
    render();
    m_remove->setEnabled(read.laterals() > 0);
    m_clear->setEnabled(read.laterals() > 0);
    return true;
}

void CollectorWindow::clearCommand()
{
    // Cancel, or Yes followed by a cancelled or failed save, leaves the table untouched.
    if (!askToSaveResults(kRefreshQuestion))
        return;
    clearTable();
    m_clear->setEnabled(false);
    m_remove->setEnabled(false);
    m_undo->setEnabled(false);
    m_inputs[2]->setInputEnabled(true);
}

void CollectorWindow::refreshTable()
{
    // Unlike clearCommand, this leaves the lateral buttons and the coefficient input in their
    // present state.
    if (askToSaveResults(kRefreshQuestion))
        clearTable();
}

} // namespace lintergrav::ui
