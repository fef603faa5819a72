/*
 * Shows an imported climate series in a grid for review and lets the user fix it before exporting
 * it as a climate file; with JustViewing it only displays the series. Every window method reads
 * and edits the ImportTable it owns, whose rows carry the date, the ETo and rainfall texts and a
 * CellMark per value column; the marks drive the cell colours and the two error counters. Moving
 * between cells runs through cellChanged, which validates the cell being left with leaveCell and
 * records the new one with enterCell. The bLoading flag blocks re-entry during searches, resolving
 * and export, and while it is set Escape only asks the running loop to stop through bAbortSearch.
 * ResolveClimateErrors is a small modal child that collects replacement values and hands them back
 * through Resolve_Values.
 */
#include "climateimport/ImportReviewWindow.h"

#include "localise/Help.h"
#include "localise/StringTable.h"
#include "model/io/ClimateFile.h"
#include "platform/core/CheckedNumber.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>

namespace fluvo::climateimport {

using localise::numberedString;

namespace {

QString fixed1(double value)
{
    // Uses the one-decimal form the climate file writes, so the limit labels match the stored
    // values.
    return QString::fromStdString(model::formatClimateValue(value));
}

// A value typed into a cell, rewritten with one decimal as the climate file keeps it.
QString formatted(const QString& text)
{
    // Text that does not parse as a value is returned unchanged, so bad input is left for the
    // limit check to refuse.
    if (const auto v = model::formatClimateText(text.trimmed().toStdString()))
        return QString::fromStdString(*v);
    return text;
}

void setButtonColour(QPushButton* button, const QColor& colour)
{
    // The disabled rule keeps a greyed-out button readable against its coloured background.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; padding: 3px 6px; }"
                                         "QPushButton:disabled { color: gray; }")
                              .arg(colour.name()));
}

} // namespace

// Turns pipe-separated description/pattern pairs into a Qt name filter, e.g.
// "Climate|*.cld|All|*.*" becomes "Climate (*.cld);;All (*.*)". A description that already
// contains a parenthesis is kept as it is, and a trailing unpaired element is dropped.
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out.append(parts[i].contains(u'(') ? parts[i]
                                           : parts[i] + QStringLiteral(" (") + parts[i + 1] + u')');
    return out.join(QStringLiteral(";;"));
}

// Red marks a value outside the limits, blue a value added during import, green one the user has
// fixed; an unmarked cell stays black.
QColor markColour(CellMark mark)
{
    switch (mark) {
    case CellMark::Limit:
        return QColor(255, 0, 0);
    case CellMark::Added:
        return QColor(0, 0, 255);
    case CellMark::Resolved:
        return QColor(0, 255, 0);
    case CellMark::None:
        break;
    }
    return QColor(Qt::black);
}

ImportReviewWindow::ImportReviewWindow(state::Session& session, ImportTable table, bool JustViewing,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session),
      m_table(std::move(table)), m_justViewing(JustViewing)
{
    setObjectName(QStringLiteral("frmImportClimateFile"));
    setWindowTitle(numberedString(739));
    // The limits shown in the labels and used to check edits come from the session's import
    // settings.
    const auto& limits = session.ClimateImportSettings;

    m_label1 = new QLabel(QStringLiteral("Station Name/Description:"), this);
    m_text1 = new QLineEdit(this);
    m_text1->setMaxLength(255);

    m_grid = new platform::Grid(this);
    // Row 0 holds the headings and column 0 the date; the value columns are 1 for ETo and 2 for
    // rainfall. Grid rows therefore match ImportTable rows, which start at 1.
    m_grid->setDimensions(m_table.rowCount() + 1, 3, 1, 1);
    // Cells are not stored in the grid: the provider reads the table on demand, so changing a
    // row's text shows up as soon as that cell is repainted.
    m_grid->model().setCellProvider([this](int row, int column) -> QString {
        if (row == 0) {
            static const QString headings[3] = {QStringLiteral("Date"), QStringLiteral("ETo (mm)"),
                                                QStringLiteral("Rainfall (mm)")};
            return headings[column];
        }
        const ReviewRow& r = m_table.row(row);
        return column == 0 ? r.date : r.text(column);
    });
    // Only marked cells get a colour; unmarked ones keep the grid's default foreground.
    for (int r = 1; r <= m_table.rowCount(); ++r)
        for (int c = 1; c <= 2; ++c)
            if (m_table.row(r).mark(c) != CellMark::None)
                m_grid->setCellForeground(r, c, markColour(m_table.row(r).mark(c)));
    m_grid->setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->verticalHeader()->setFixedWidth(113);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->horizontalHeader()->setFixedHeight(33);
    m_grid->setGridColumnWidth(1, 100);
    m_grid->setGridColumnWidth(2, 100);
    // 113 for the date header, 200 for the two value columns, plus the vertical scroll bar and a
    // small border, so no horizontal scrolling is needed.
    m_grid->setFixedWidth(113 + 200 + m_grid->verticalScrollBar()->sizeHint().width() + 4);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->installEventFilter(this);
    // Every change of the current cell goes through cellChanged so the cell being left is
    // validated first; m_moving suppresses this while the code moves the cursor itself.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (m_moving)
                    return;
                const int row = current.isValid() ? m_grid->gridRow(current) : 0;
                const int column = current.isValid() ? m_grid->gridColumn(current) : 0;
                cellChanged(row, column);
            });

    m_lblDates = new QLabel(this);
    m_lblMaxMins = new QLabel(numberedString(708), this);
    m_lblET = new QLabel(
        numberedString(709) + fixed1(limits.ETMin) + numberedString(715) + fixed1(limits.ETMax), this);
    m_lblRainfall = new QLabel(numberedString(710) + fixed1(limits.RainfallMax), this);
    m_cmdResolveErrors = new QPushButton(numberedString(750), this);
    m_lblLimits = new QLabel(numberedString(711), this);
    m_lblLimitsValue = new QLabel(this);
    for (QLabel* l : {m_lblLimits, m_lblLimitsValue})
        l->setStyleSheet(QStringLiteral("QLabel { color: #C00000; } QLabel:disabled { color: gray; }"));
    m_cmdFind[0] = new QPushButton(numberedString(746).trimmed(), this);
    m_cmdFind[1] = new QPushButton(numberedString(747), this);
    m_lblAdds = new QLabel(numberedString(712), this);
    m_lblAddsValue = new QLabel(this);
    for (QLabel* l : {m_lblAdds, m_lblAddsValue})
        l->setStyleSheet(QStringLiteral("QLabel { color: #000080; } QLabel:disabled { color: gray; }"));
    m_cmdFindAdd[0] = new QPushButton(numberedString(748), this);
    m_cmdFindAdd[1] = new QPushButton(numberedString(749), this);
    for (int i = 0; i < 2; ++i) {
        setButtonColour(m_cmdFind[i], QColor(0xFF, 0xC0, 0xC0));
        setButtonColour(m_cmdFindAdd[i], QColor(0xC0, 0xFF, 0xFF));
        connect(m_cmdFind[i], &QPushButton::clicked, this, [this] { findError(); });
        connect(m_cmdFindAdd[i], &QPushButton::clicked, this, [this, i] { findAdded(i); });
    }
    m_cmdExport = new QPushButton(numberedString(713), this);
    m_cmdCancel = new QPushButton(numberedString(305).remove(u'&'), this);
    m_chkEdit = new QPushButton(numberedString(729), this);
    m_chkEdit->setCheckable(true);
    // No button is auto-default, so Enter in the grid does not press Export or Cancel.
    for (QPushButton* b : {m_cmdExport, m_cmdCancel, m_chkEdit, m_cmdResolveErrors}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(b->sizeHint().width() + 12);
    }
    for (QPushButton* b : {m_cmdFind[0], m_cmdFind[1], m_cmdFindAdd[0], m_cmdFindAdd[1]})
        b->setAutoDefault(false);
    connect(m_cmdResolveErrors, &QPushButton::clicked, this, [this] { resolve(); });
    connect(m_cmdExport, &QPushButton::clicked, this, [this] { exportFile(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_chkEdit, &QPushButton::clicked, this, [this] { toggleEdit(); });

    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    m_panel1 = new QLabel(this);
    m_panel2 = new QLabel(this);
    m_pbar1 = new QProgressBar(this);
    m_pbar1->setRange(0, 100);
    m_pbar1->hide();
    m_statusBar->addWidget(m_panel1, 3);
    m_statusBar->addWidget(m_panel2, 2);
    m_statusBar->addWidget(m_pbar1, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(m_lblDates);
    right->addSpacing(8);
    right->addWidget(m_lblMaxMins);
    right->addWidget(m_lblET);
    right->addWidget(m_lblRainfall);
    right->addSpacing(8);
    right->addWidget(m_cmdResolveErrors);
    right->addSpacing(8);
    auto* limitsRow = new QHBoxLayout;
    limitsRow->addWidget(m_lblLimits);
    limitsRow->addWidget(m_lblLimitsValue);
    limitsRow->addStretch();
    right->addLayout(limitsRow);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(m_cmdFind[0]);
    findRow->addWidget(m_cmdFind[1]);
    right->addLayout(findRow);
    right->addSpacing(8);
    auto* addsRow = new QHBoxLayout;
    addsRow->addWidget(m_lblAdds);
    addsRow->addWidget(m_lblAddsValue);
    addsRow->addStretch();
    right->addLayout(addsRow);
    auto* findAddRow = new QHBoxLayout;
    findAddRow->addWidget(m_cmdFindAdd[0]);
    findAddRow->addWidget(m_cmdFindAdd[1]);
    right->addLayout(findAddRow);
    right->addStretch();

    auto* station = new QHBoxLayout;
    station->addWidget(m_label1);
    station->addWidget(m_text1, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_grid);
    middle->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_cmdExport);
    bottom->addWidget(m_cmdCancel);
    bottom->addStretch();
    bottom->addWidget(m_chkEdit);
    auto* menuBar = new QMenuBar(this);
    QMenu* help = menuBar->addMenu(numberedString(200));
    connect(help->addAction(numberedString(201)), &QAction::triggered, this,
            [this] { localise::showHelpContents(this); });
    // Viewing mode offers a different help entry, and intHelp, which it sets further down,
    // switches the topic that entry opens.
    QAction* editorHelp = help->addAction(numberedString(m_justViewing ? 732 : 731));
    connect(editorHelp, &QAction::triggered, this,
            [this] { localise::showHelpTopic(this, intHelp != 0 ? 1062 : 1066); });
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(station);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    layout->addWidget(m_statusBar);

    // Focus starts on Cancel, and Export follows it in the tab order.
    setTabOrder(m_cmdCancel, m_cmdExport);
    m_cmdCancel->setFocus();

    // Viewing mode hides the station box and every error and export control, so only the grid and
    // the renamed Cancel button remain, and the window is sized to the grid.
    if (m_justViewing) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 m_cmdFind[0], m_cmdFind[1], m_cmdFindAdd[0], m_cmdFindAdd[1], m_lblDates, m_lblET,
                 m_lblRainfall, m_lblMaxMins, m_lblLimits, m_lblLimitsValue, m_lblAdds, m_lblAddsValue,
                 m_cmdResolveErrors, m_cmdExport, m_text1, m_label1})
            w->hide();
        setWindowTitle(numberedString(736));
        intHelp = 1062;
        m_cmdCancel->setText(numberedString(331).remove(u'&'));
        setFixedSize(m_grid->width() + 2 * layout->contentsMargins().left(), 500);
    } else {
        setFixedSize(760, 520);
        // Both count setters skip the labels while bLoading is set, so it is cleared before the
        // import's counts are passed in.
        bLoading = false;
        setAddErrors(m_table.AddedValueCount);
        setLimitErrors(m_table.LimitErrorCount);
        // Export stays off while any value is outside the limits; leaveCell and Resolve_Values
        // enable it once the limit count reaches zero.
        if (m_limitErrors > 0)
            m_cmdExport->setEnabled(false);
    }
}

// Stores the added-value count and, unless loading, shows it; at zero the added-value controls are
// greyed out. Nothing enables them again.
void ImportReviewWindow::setAddErrors(int n)
{
    m_addErrors = n;
    if (bLoading)
        return;
    if (n == 0)
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_cmdFindAdd[0], m_cmdFindAdd[1], m_lblAddsValue, m_lblAdds})
            w->setEnabled(false);
    m_lblAddsValue->setText(QString::number(n));
}

// Stores the limit-error count and, unless loading, shows it; it also refreshes the date range
// label from the table's first and last rows.
void ImportReviewWindow::setLimitErrors(int n)
{
    m_limitErrors = n;
    if (bLoading)
        return;
    if (n == 0)
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_cmdFind[0], m_cmdFind[1], m_lblLimits, m_lblLimitsValue})
            w->setEnabled(false);
    // Resolve is only switched off when neither kind of error remains.
    if (m_limitErrors == 0 && m_addErrors == 0)
        m_cmdResolveErrors->setEnabled(false);
    if (m_table.rowCount() > 0)
        m_lblDates->setText(QStringLiteral("Dates:  ") + m_table.row(1).date + QStringLiteral(" - ") +
                            m_table.rows.back().date);
    m_lblLimitsValue->setText(QString::number(n));
}

// Row 0 means there is no current cell; the grid index is mapped back to table numbering.
int ImportReviewWindow::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? m_grid->gridRow(i) : 0;
}

int ImportReviewWindow::currentColumn() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? m_grid->gridColumn(i) : 0;
}

// Takes table numbering and converts it to the model index, which leaves out the heading row and
// the date column; column 0 is moved onto the ETo column. Rows outside 1..rowCount are ignored.
void ImportReviewWindow::setCurrentCell(int row, int column)
{
    if (row < 1 || row > m_table.rowCount())
        return;
    const QModelIndex index = m_grid->model().index(row - 1, std::max(column, 1) - 1);
    m_grid->setCurrentIndex(index);
}

// If the previous cell's new text is refused, the cursor is put back on it with m_moving set, so
// the currentChanged handler does not run this again.
void ImportReviewWindow::cellChanged(int row, int column)
{
    if (m_enteredRow >= 1 && m_enteredColumn >= 1 && !leaveCell(m_enteredRow, m_enteredColumn)) {
        m_moving = true;
        m_grid->setCurrentIndex(m_grid->model().index(m_enteredRow - 1, m_enteredColumn - 1));
        m_moving = false;
        m_grid->setFocus();
        return;
    }
    enterCell(row, column);
}

// Remembers the cell and its text as they were on entry; leaveCell compares against this text, and
// Escape in typeKey restores it.
void ImportReviewWindow::enterCell(int row, int column)
{
    m_enteredRow = row;
    m_enteredColumn = column;
    if (row >= 1 && row <= m_table.rowCount() && column >= 1)
        m_savedText = m_table.row(row).text(column);
}

// Returns false to keep the cursor on the cell. Headings, the date column, an out-of-range row and
// any move made while bLoading is set are always accepted, as is a cell whose text did not change.
bool ImportReviewWindow::leaveCell(int row, int column)
{
    if (bLoading || row < 1 || row > m_table.rowCount() || column < 1)
        return true;
    ReviewRow& r = m_table.row(row);
    if (r.text(column) == m_savedText)
        return true;
    if (!valueWithinLimits(r.text(column), column, m_session.ClimateImportSettings)) {
        // The message box moves the focus, and the grid's regained focus would save the refused
        // text: keep the text to put back beforehand.
        const QString saved = m_savedText;
        platform::dialogs().message(this, numberedString(716), state::kProgramTitle, platform::Icon::Warning);
        m_savedText = saved;
        r.text(column) = saved;
        m_grid->setCellForeground(row, column, markColour(r.mark(column)));
        return false;
    }
    // A first valid edit of a marked cell settles it: the matching counter drops by one, the cell
    // turns green and its text is rewritten with one decimal. A cell already Resolved or unmarked
    // only gets its text kept.
    if (r.mark(column) == CellMark::Limit) {
        setLimitErrors(m_limitErrors - 1);
        r.mark(column) = CellMark::Resolved;
        r.text(column) = formatted(r.text(column));
        m_table.CorrectErrors(row);
    } else if (r.mark(column) == CellMark::Added) {
        setAddErrors(m_addErrors - 1);
        r.mark(column) = CellMark::Resolved;
        r.text(column) = formatted(r.text(column));
    }
    m_grid->setCellForeground(row, column, markColour(r.mark(column)));
    m_savedText = r.text(column);
    // Export becomes possible once no limit error is left, even if added values remain; viewing
    // mode never touches these buttons.
    if (m_limitErrors == 0 && !m_justViewing) {
        if (m_addErrors == 0)
            m_cmdResolveErrors->setEnabled(false);
        m_cmdExport->setEnabled(true);
    }
    return true;
}

// Edits the table text in place key by key. Only digits and a point are taken, up to 4 characters
// for ETo and 5 for rainfall (e.g. "12.5" and "123.4"); Backspace drops the last character and
// Escape restores the text held on entry.
void ImportReviewWindow::typeKey(int key, QChar text)
{
    if (!m_editing || bLoading)
        return;
    const int row = currentRow();
    const int column = currentColumn();
    if (row < 1 || column < 1)
        return;
    QString& cell = m_table.row(row).text(column);
    const int maxLength = column == 1 ? 4 : 5;
    if (key == Qt::Key_Backspace) {
        if (!cell.isEmpty())
            cell.chop(1);
    } else if (key == Qt::Key_Escape) {
        cell = m_savedText;
    } else if ((text.isDigit() || text == u'.') && cell.size() < maxLength) {
        cell.append(text);
    } else {
        return;
    }
    // Re-setting the foreground repaints the cell, which then shows the new text read through the
    // cell provider.
    m_grid->setCellForeground(row, column, markColour(m_table.row(row).mark(column)));
}

bool ImportReviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // While a search or resolve runs, Escape only requests a stop; the loop sees the flag
            // at its next processEvents.
            if (key->key() == Qt::Key_Escape && bLoading) {
                bAbortSearch = true;
                return true;
            }
            // Only editing keys are swallowed; arrows and other keys reach the grid so the cursor
            // can still move.
            if (m_editing && !bLoading) {
                const QString t = key->text();
                if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape ||
                    (!t.isEmpty() && (t[0].isDigit() || t[0] == u'.'))) {
                    typeKey(key->key(), t.isEmpty() ? QChar() : t[0]);
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusOut && !bLoading) {
            const auto* focus = static_cast<QFocusEvent*>(event);
            // Losing focus to a popup such as a menu is not treated as leaving the cell; any other
            // focus loss validates it and takes the focus back if the text is refused.
            if (focus->reason() != Qt::PopupFocusReason && !leaveCell(currentRow(), currentColumn()))
                m_grid->setFocus();
        } else if (event->type() == QEvent::FocusIn) {
            // Regaining focus records the current cell afresh.
            enterCell(currentRow(), currentColumn());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ImportReviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (bLoading)
            bAbortSearch = true;
        // Neither Escape nor the title-bar close (closeEvent and reject below) ends the dialog;
        // only Export and Cancel call done.
        return; // the window closes only through its buttons
    }
    QDialog::keyPressEvent(event);
}

void ImportReviewWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void ImportReviewWindow::reject()
{
    if (bLoading)
        bAbortSearch = true;
}

void ImportReviewWindow::setStatus(const QString& panel1, const QString& panel2)
{
    m_panel1->setText(panel1);
    m_panel2->setText(panel2);
}

void ImportReviewWindow::findError()
{
    if (bLoading)
        return;
    // bLoading makes leaveCell accept the cursor move without validating the cell being left.
    bLoading = true;
    int column = 0;
    // The search for a limit error always starts from row 1, whichever find button was pressed; a
    // row of 0 or none means no error is left.
    const auto row = m_table.NextError(1, column);
    if (row && *row > 0) {
        setCurrentCell(*row, column);
        m_grid->scrollTo(m_grid->currentIndex(), QAbstractItemView::PositionAtTop);
    } else {
        platform::dialogs().message(this, QStringLiteral("No more errors found"), state::kProgramTitle,
                                    platform::Icon::Information);
    }
    bLoading = false;
}

// Direction 0 searches down and 1 up from the current cell for a value marked Added, visiting each
// cell as the current one, and stops at the first hit, at the end of the table or on Escape.
void ImportReviewWindow::findAdded(int direction)
{
    if (bLoading)
        return;
    setStatus(numberedString(760));
    m_grid->setUpdatesEnabled(false);
    bLoading = true;
    bAbortSearch = false;
    const int last = m_table.rowCount();
    const int r = currentRow();
    const int c = currentColumn();
    // Each probed cell becomes current and is entered, so when the search stops the cursor is
    // already on the last cell tested.
    auto test = [&](int row, int column) {
        setCurrentCell(row, column);
        enterCell(row, column);
        return m_table.row(row).mark(column) == CellMark::Added;
    };
    bool found = false;
    int start = 0;
    const bool hasCurrent = m_grid->currentIndex().isValid();
    if (last == 0) {
        start = 0;
    } else if (!hasCurrent || r == 0) {
        start = 1;
    } else if (direction == 0) {
        if (r < last && c >= 1) {
            if (c == 1)
                found = test(r, 2);
            start = r + 1;
        }
    } else if (r >= 2) {
        if (c == 2)
            found = test(r, 1);
        start = r - 1;
    }
    int foundRow = found ? r : 0;
    if (!found && start > 0) {
        const int step = direction == 0 ? 1 : -1;
        int searched = 0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (int row = start;; row += step) {
            if (row > last || row < 1) {
                // Painting and the normal cursor come back for the end-of-table message; the wait
                // cursor is set again so the restore after the loop stays balanced.
                m_grid->setUpdatesEnabled(true);
                QApplication::restoreOverrideCursor();
                platform::dialogs().message(this, numberedString(714), state::kProgramTitle,
                                            platform::Icon::Warning);
                QApplication::setOverrideCursor(Qt::WaitCursor);
                break;
            }
            if (test(row, 1) || test(row, 2)) {
                found = true;
                foundRow = row;
                break;
            }
            ++searched;
            m_panel2->setText(numberedString(761) + QString::number(searched));
            // Lets the window repaint the count and deliver an Escape that sets bAbortSearch.
            QApplication::processEvents();
            if (bAbortSearch) {
                bAbortSearch = false;
                break;
            }
        }
        QApplication::restoreOverrideCursor();
    }
    m_grid->setUpdatesEnabled(true);
    if (found && foundRow > 0)
        m_grid->scrollTo(m_grid->currentIndex(), QAbstractItemView::PositionAtTop);
    setStatus({}, {});
    bLoading = false;
}

void ImportReviewWindow::resolve()
{
    if (bLoading)
        return;
    // A kind of error that no longer occurs cannot be chosen in the dialog; the dialog calls
    // Resolve_Values itself when confirmed.
    ResolveClimateErrors dialog(m_session.ClimateImportSettings, *this);
    if (m_limitErrors == 0) {
        dialog.apply(0)->setChecked(false);
        dialog.apply(0)->setEnabled(false);
    }
    if (m_addErrors == 0) {
        dialog.apply(1)->setChecked(false);
        dialog.apply(1)->setEnabled(false);
    }
    platform::showModal(dialog);
}

// Replaces marked values with ETValue and RainfallValue through resolveValues, which updates the
// counts and returns the last row it reached; its callback runs per row and returns false once
// Escape has asked to stop.
void ImportReviewWindow::Resolve_Values(bool Exceed, bool Add, float ETValue, float RainfallValue)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bLoading = true;
    m_grid->setUpdatesEnabled(false);
    ReviewCounts counts{m_limitErrors, m_addErrors};
    const int last = resolveValues(m_table, counts, Exceed, Add, ETValue, RainfallValue, [this](int row) {
        QApplication::processEvents();
        setStatus(numberedString(769), numberedString(770) + QString::number(row));
        if (bAbortSearch) {
            setStatus({}, {});
            bAbortSearch = false;
            return false;
        }
        return true;
    });
    m_limitErrors = counts.LimitErrors;
    m_addErrors = counts.AddErrors;
    // Only rows up to the one reached can have changed, so only those cells are recoloured green.
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c <= 2; ++c)
            if (m_table.row(r).mark(c) == CellMark::Resolved)
                m_grid->setCellForeground(r, c, markColour(CellMark::Resolved));
    if (last > 0) {
        // The cursor is moved to the last row processed without validation, then that cell is
        // entered by hand because m_moving stops the handler from doing it.
        m_moving = true;
        setCurrentCell(last, std::max(currentColumn(), 1));
        m_moving = false;
        enterCell(last, std::max(currentColumn(), 1));
        m_grid->scrollTo(m_grid->currentIndex(), QAbstractItemView::PositionAtTop);
    }
    m_grid->setUpdatesEnabled(true);
    // These controls are greyed out only for the kinds of error the user chose to resolve and that
    // are now gone; otherwise the remaining count is shown.
    if (Exceed && m_limitErrors == 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_cmdFind[0], m_cmdFind[1], m_lblLimits})
            w->setEnabled(false);
        m_lblLimitsValue->setText(QStringLiteral("0"));
        m_lblLimitsValue->setEnabled(false);
        m_cmdExport->setEnabled(true);
    } else {
        m_lblLimitsValue->setText(QString::number(m_limitErrors));
    }
    if (Add && m_addErrors == 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_cmdFindAdd[0], m_cmdFindAdd[1], m_lblAdds})
            w->setEnabled(false);
        m_lblAddsValue->setText(QStringLiteral("0"));
        m_lblAddsValue->setEnabled(false);
    } else {
        m_lblAddsValue->setText(QString::number(m_addErrors));
    }
    if (m_limitErrors == 0 && m_addErrors == 0)
        m_cmdResolveErrors->setEnabled(false);
    bLoading = false;
    QApplication::restoreOverrideCursor();
    platform::dialogs().message(this, numberedString(763), state::kProgramTitle, platform::Icon::Information);
    setStatus({}, {});
}

void ImportReviewWindow::exportFile()
{
    // A refused edit of the current cell stops the export, so the file never gets a value outside
    // the limits.
    if (bLoading || !leaveCell(currentRow(), currentColumn()))
        return;
    platform::FileRequest request;
    request.caption = numberedString(764);
    request.filter = qtFilter(numberedString(717));
    request.directory = m_session.strResultsPath;
    request.defaultSuffix = QStringLiteral("cld");
    const QString path =
        platform::saveFileNameOffCdRom(this, request, numberedString(2456), numberedString(2457));
    if (path.isEmpty())
        return;

    model::Climate& climate = m_session.scenario.ClimateData;
    // The climate object's progress callbacks are replaced for this export only and put back
    // afterwards, so nothing keeps calling into this window once it has closed.
    const model::ClimateEvents saved = climate.events;
    climate.events.StartProgressBar2 = [this](const std::string&, bool) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setEnabled(false);
        m_panel1->setText(numberedString(718) + QStringLiteral(" 0%"));
        m_pbar1->setValue(0);
        m_pbar1->show();
        QApplication::processEvents();
    };
    climate.events.PercentDone2 = [this](int n) {
        // The 0 and 100 percent calls are ignored; start and stop have their own callbacks.
        if (n <= 0 || n >= 100)
            return;
        m_panel1->setText(numberedString(718) + QString::number(n) + u'%');
        m_pbar1->setValue(n);
        QApplication::processEvents();
        setEnabled(true);
    };
    climate.events.StopProgressBar2 = [this] {
        setStatus({}, {});
        m_pbar1->hide();
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        QApplication::processEvents();
    };
    m_panel1->setText(QStringLiteral("Exporting Data....Please Wait"));
    bLoading = true;
    // The station text from the box and the table's reviewed days are written; the session's
    // climate object is only the channel for the progress callbacks.
    const auto outcome = model::io::ExportFile(climate, path, m_text1->text(), m_table.climateDays());
    bLoading = false;
    climate.events = saved;
    m_panel1->clear();
    if (!outcome) {
        // The imported values stay open, so that the user may export them elsewhere; the folder
        // that took no file is not the one offered next.
        platform::dialogs().message(this, outcome.message, state::kProgramTitle, platform::Icon::Warning);
        return;
    }
    // Only a successful export changes the folder offered next time.
    m_session.strResultsPath = QFileInfo(path).absolutePath() + u'/';
    platform::dialogs().message(this, numberedString(2466), numberedString(2465),
                                platform::Icon::Information);
    if (onExported)
        onExported();
    // Accepted tells the caller the export happened; onExported has already run.
    done(QDialog::Accepted);
}

void ImportReviewWindow::cancel()
{
    if (bLoading)
        return;
    // Discarding an import asks for confirmation; viewing mode closes at once.
    if (!m_justViewing && !platform::dialogs().askYesNo(this, numberedString(722), state::kProgramTitle))
        return;
    done(QDialog::Rejected);
}

void ImportReviewWindow::toggleEdit()
{
    const bool checked = m_chkEdit->isChecked();
    // m_editing still holds the previous state here, so with no errors left switching editing on
    // disables Export and switching it off enables it again.
    if (m_limitErrors == 0 && m_addErrors == 0 && !m_justViewing)
        m_cmdExport->setEnabled(m_editing);
    m_chkEdit->setText(numberedString(checked ? 730 : 729));
    m_editing = checked;
    m_grid->setFocus();
}

// Sliders hold tenths of mm/day between the import limits, e.g. an ETMax of 8.0 gives a maximum of
// 80; the label beside each shows the value in mm/day.
ResolveClimateErrors::ResolveClimateErrors(const scenariodb::ClimateImportSettings& settings,
                                           ImportReviewWindow& review)
    : QDialog(&review, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_review(review)
{
    setObjectName(QStringLiteral("frmResolveClimateErrors"));
    setWindowTitle(numberedString(759));
    auto* layout = new QGridLayout(this);
    const int headings[2] = {755, 756};
    for (int i = 0; i < 2; ++i) {
        auto* heading = new QLabel(numberedString(headings[i]), this);
        m_HSRange[i] = new QScrollBar(Qt::Horizontal, this);
        m_HSRange[i]->setMinimumWidth(260);
        m_lblDataValue[i] = new QLabel(QStringLiteral("0.0"), this);
        m_lblDataValue[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_lblDataValue[i]->setMinimumWidth(50);
        layout->addWidget(heading, i * 2, 0, 1, 2);
        layout->addWidget(m_HSRange[i], i * 2 + 1, 0);
        layout->addWidget(m_lblDataValue[i], i * 2 + 1, 1);
        connect(m_HSRange[i], &QScrollBar::valueChanged, this,
                [this, i](int v) { m_lblDataValue[i]->setText(QString::number(v / 10.0)); });
    }
    // A limit that cannot be rounded to an int gives 0. The maximum is set before the minimum so
    // the minimum is not clamped against the default range.
    m_HSRange[0]->setMaximum(platform::roundedIn(settings.ETMax * 10.0).value_or(0));
    m_HSRange[0]->setMinimum(platform::roundedIn(settings.ETMin * 10.0).value_or(0));
    m_HSRange[0]->setPageStep(20);
    m_HSRange[1]->setMaximum(platform::roundedIn(settings.RainfallMax * 10.0).value_or(0));
    m_HSRange[1]->setMinimum(0);
    m_HSRange[1]->setPageStep(100);
    // Qt keeps the value within the range, so an ET minimum above zero moves the ET slider up to
    // that minimum.
    m_HSRange[0]->setValue(0);
    m_HSRange[1]->setValue(0);

    m_chkApply[0] = new QCheckBox(numberedString(757), this);
    m_chkApply[0]->setStyleSheet(QStringLiteral("QCheckBox { color: #FF0000; }"));
    m_chkApply[1] = new QCheckBox(numberedString(758), this);
    m_chkApply[1]->setStyleSheet(QStringLiteral("QCheckBox { color: #0000FF; }"));
    // Both kinds start ticked; the review window unticks and greys out a kind with no errors left
    // before showing the dialog.
    for (QCheckBox* c : m_chkApply)
        c->setChecked(true);
    layout->addWidget(m_chkApply[0], 4, 0, 1, 2);
    layout->addWidget(m_chkApply[1], 5, 0, 1, 2);

    m_cmdOK = new QPushButton(numberedString(306).remove(u'&'), this);
    m_cmdCancel = new QPushButton(numberedString(305).remove(u'&'), this);
    m_cmdOK->setAutoDefault(false);
    // Cancel is the default button, so Enter leaves the values unchanged.
    m_cmdCancel->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    layout->addLayout(buttons, 6, 0, 1, 2);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

void ResolveClimateErrors::ok()
{
    const bool exceed = m_chkApply[0]->isChecked();
    const bool add = m_chkApply[1]->isChecked();
    // At least one kind must be chosen; the dialog stays open otherwise.
    if (!exceed && !add) {
        platform::dialogs().message(this, numberedString(762), state::kProgramTitle, platform::Icon::Warning);
        return;
    }
    // The dialog is hidden before the long resolve runs, so the review window's progress and
    // messages are visible.
    hide();
    QApplication::processEvents();
    m_review.Resolve_Values(exceed, add, static_cast<float>(m_HSRange[0]->value() / 10.0),
                            static_cast<float>(m_HSRange[1]->value() / 10.0));
    accept();
}

} // namespace fluvo::climateimport
