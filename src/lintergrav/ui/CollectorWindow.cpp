#include "CollectorWindow.h"

#include "lintergrav/core/Format.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolBar>
#include <QVBoxLayout>

namespace lintergrav::ui {

using fluvo::platform::Answer;
using fluvo::platform::Buttons;
using fluvo::platform::dialogs;
using fluvo::platform::Icon;

namespace {
const QString kFileError = QStringLiteral("File Error!");
const QColor kFrameColour(0, 192, 192);
const QString kCollectorFilter =
    QStringLiteral("Collector Pipe Data File (*.col);;Comma Delimited File (*.csv)");
} // namespace

CollectorWindow::CollectorWindow(core::Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setWindowTitle(
        QStringLiteral("Pipe Design Module for Subsurface Pipe Drains With Multiple Diameter Pipes"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    auto* toolbar = new QToolBar(this);
    toolbar->setAutoFillBackground(true);
    const std::pair<const char*, const char*> buttons[] = {
        {"Open", "Open File"}, {"Save", "Save Results"}, {nullptr, nullptr}, {"Refresh", "Refresh Table"}};
    for (const auto& [key, tip] : buttons) {
        if (!key) {
            toolbar->addSeparator();
            continue;
        }
        QAction* action = toolbar->addAction(QString::fromLatin1(key));
        action->setObjectName(QString::fromLatin1(key));
        action->setToolTip(QString::fromLatin1(tip));
        m_actions.append(action);
    }
    connect(toolbarAction("Open"), &QAction::triggered, this, &CollectorWindow::openFile);
    connect(toolbarAction("Save"), &QAction::triggered, this, &CollectorWindow::saveWithDialog);
    connect(toolbarAction("Refresh"), &QAction::triggered, this, &CollectorWindow::refreshTable);
    layout->addWidget(toolbar);

    auto* back = new QPushButton(QStringLiteral("Return to Main Menu"), this);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(back, 0, Qt::AlignLeft);

    const auto f0 = [](int p) { return core::fixed(p, 0, 2); };
    const auto f1 = [](int p) { return core::fixed(p / 10.0, 1); };
    const auto f4 = [](int p) { return core::fixed(p / 10000.0, 4); };
    m_inputs[1] = new ScrollInput("Drainage Spacing (m)", 5, 10000, 5, 10, f0);
    m_inputs[2] = new ScrollInput("Drainage Coefficient (mm/day)", 1, 500, 1, 1, f1);
    m_inputs[3] = new ScrollInput("Hydraulic Gradient", 1, 1000, 1, 10, f4);
    m_inputs[4] = new ScrollInput("Roughness (n)", 1, 1000, 1, 10, f4);
    m_inputs[5] = new ScrollInput("Lateral Length (m)", 5, 10000, 5, 10, f0);
    m_inputs[4]->textBox()->setToolTip(QStringLiteral("Mannings roughness coefficient of the pipe drain."));
    for (int i = 1; i <= 5; ++i) {
        ScrollInput* in = m_inputs[static_cast<size_t>(i)];
        connect(in, &ScrollInput::changed, this, [in] {
            const int step = in->bar()->singleStep();
            if (in->position() % step != 0)
                in->setPosition(in->position() / step * step);
        });
    }

    auto* design = new QGroupBox(QStringLiteral("Pipe Design Parameters"), this);
    auto* designLayout = new QVBoxLayout(design);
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
        frame->setAutoFillBackground(true);
        QPalette p = frame->palette();
        p.setColor(QPalette::Window, kFrameColour);
        frame->setPalette(p);
    }
    design->setFixedWidth(560);
    laterals->setFixedWidth(560);
    layout->addWidget(design);
    layout->addWidget(laterals);
    connect(m_add, &QPushButton::clicked, this, &CollectorWindow::addLateral);
    connect(m_remove, &QPushButton::clicked, this, &CollectorWindow::removeLaterals);
    connect(m_undo, &QPushButton::clicked, this, &CollectorWindow::undoRemove);
    connect(m_clear, &QPushButton::clicked, this, &CollectorWindow::clearCommand);

    auto* caption = new QLabel(QStringLiteral("Uniform Flow Non-perforated Collector Drain Sizes"), this);
    caption->setAutoFillBackground(true);
    QPalette p = caption->palette();
    p.setColor(QPalette::Window, kFrameColour);
    caption->setPalette(p);
    layout->addWidget(caption, 0, Qt::AlignLeft);
    m_grid = new fluvo::platform::Grid(this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setFixedWidth(655);
    layout->addWidget(m_grid, 1);

    // Opening: the inputs at their defaults and the table kept from the last close.
    const int defaults[] = {0, 50, 50, 10, 160, 250};
    for (int i = 1; i <= 5; ++i)
        m_inputs[static_cast<size_t>(i)]->setPosition(defaults[i]);
    clearTable();
    m_remove->setEnabled(false);
    m_clear->setEnabled(false);
    m_undo->setEnabled(false);
    if (!m_session.autosave.collector.isEmpty())
        readFile(m_session.autosave.collector);
    m_grid->setFocus();
}

QAction* CollectorWindow::toolbarAction(const QString& key) const
{
    for (QAction* action : m_actions)
        if (action->objectName() == key)
            return action;
    return nullptr;
}

void CollectorWindow::render()
{
    const core::CollectorTable& t = m_session.collector;
    m_grid->setDimensions(std::max(2, t.laterals() + 1), core::kCollectorColumns, 1, 0);
    // The headings break over two lines to fit their narrow columns.
    const QStringList headings = {
        "Lateral Pipe\nLength (m)", "Collector Pipe\nLength (m)",  "Collector\nSlope",
        "Cumulative\nArea (ha.)",   "Cumulative\nDischarge (l/s)", "Manning's n",
        "Pipe Diameter\n(mm)"};
    for (int c = 0; c < core::kCollectorColumns; ++c) {
        m_grid->setText(0, c, headings[c]);
        m_grid->setColumnAlignment(c, Qt::AlignCenter);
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
    if (m_session.autosave.collector.isEmpty())
        m_session.collectorResultsSaved = true;
}

void CollectorWindow::addLateral()
{
    core::CollectorTable& t = m_session.collector;
    t.addLateral(m_inputs[1]->position(), m_inputs[2]->position() / 10.0f, m_inputs[3]->position() / 10000.0f,
                 m_inputs[4]->position() / 10000.0f, m_inputs[5]->position());
    render();
    m_inputs[2]->setInputEnabled(false);
    m_session.collectorResultsSaved = false;
    m_undo->setEnabled(false);
    m_remove->setEnabled(true);
    m_clear->setEnabled(true);
}

void CollectorWindow::removeLaterals()
{
    core::CollectorTable& t = m_session.collector;
    // The table as it stands is the undo copy.
    const core::WriteOutcome out =
        core::writeDataFile(m_session.autosave, QString(), core::kCollectorModule, t.fileText());
    if (!out.ok) {
        dialogs().message(this, out.message, kFileError, Icon::None, Buttons::Ok);
        return; // without an undo copy nothing is removed
    }
    int top = 1, bottom = 1;
    int left = 0, right = 0;
    if (!m_grid->selectedBlock(&top, &left, &bottom, &right)) {
        const QModelIndex current = m_grid->currentIndex();
        top = bottom = current.isValid() ? m_grid->gridRow(current) : 1;
    }
    if (t.laterals() <= 1) {
        t.clear();
    } else {
        t.removeLaterals(top, bottom);
    }
    render();
    if (t.laterals() == 0) {
        clearTable();
        m_inputs[2]->setInputEnabled(true);
        m_remove->setEnabled(false);
        m_clear->setEnabled(false);
    }
    m_undo->setEnabled(true);
}

void CollectorWindow::undoRemove()
{
    if (readFile(m_session.autosave.collector))
        m_undo->setEnabled(false);
}

bool CollectorWindow::readFile(const QString& path)
{
    core::CollectorTable read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !read.read(file.readAll())) {
        dialogs().message(this, core::kCollectorReadError, kFileError, Icon::None, Buttons::Ok);
        return false;
    }
    m_session.collector = read;
    render();
    m_remove->setEnabled(read.laterals() > 0);
    m_clear->setEnabled(read.laterals() > 0);
    return true;
}

bool CollectorWindow::askToSave(const QString& question)
{
    return m_session.collectorResultsSaved ||
           askToSaveResults(this, question, [this] { return saveWithDialog(); });
}

void CollectorWindow::clearCommand()
{
    if (!askToSave(kRefreshQuestion))
        return;
    clearTable();
    m_clear->setEnabled(false);
    m_remove->setEnabled(false);
    m_undo->setEnabled(false);
    m_inputs[2]->setInputEnabled(true);
}

void CollectorWindow::refreshTable()
{
    if (!askToSave(kRefreshQuestion))
        return;
    clearTable();
}

bool CollectorWindow::saveWithDialog()
{
    fluvo::platform::FileRequest request;
    request.caption = QStringLiteral("Save");
    request.filter = kCollectorFilter;
    const QString path = dialogs().saveFileName(this, request);
    if (path.isEmpty())
        return false;
    const core::WriteOutcome out =
        core::writeDataFile(m_session.autosave, path, core::kCollectorModule, m_session.collector.fileText());
    if (!out.ok) {
        dialogs().message(this, out.message, kFileError, Icon::None, Buttons::Ok);
        return false;
    }
    m_session.collectorResultsSaved = true;
    return true;
}

void CollectorWindow::openFile()
{
    // The laterals on screen go only once another file has been read whole.
    const QString path = askOpenFileName(
        this, m_session.collectorResultsSaved, [this] { return saveWithDialog(); }, kCollectorFilter);
    if (!path.isEmpty() && readFile(path))
        m_session.collectorResultsSaved = true; // the table is the file's
}

void CollectorWindow::paintEvent(QPaintEvent*)
{
    paintGradient(this, Gradient::Pipe);
}

void CollectorWindow::showEvent(QShowEvent* event)
{
    fillScreen(this);
    QWidget::showEvent(event);
}

void CollectorWindow::closeEvent(QCloseEvent* event)
{
    const core::WriteOutcome out = core::writeDataFile(m_session.autosave, QString(), core::kCollectorModule,
                                                       m_session.collector.fileText());
    if (!out.ok)
        dialogs().message(this, out.message, kFileError, Icon::None, Buttons::Ok);
    event->accept();
}

} // namespace lintergrav::ui
