/*
 * Shows the starting moisture and salinity of the soil layers in a dialog where only some cells
 * take input, and writes them back to the session's run settings on Confirm. ShowProfiles computes
 * the layers, builds the editor, calls fill and then shows it modally. fill must come first,
 * because it sets the grid's size, the grey read-only cells, the shown rows and the soil limits
 * that confirm checks against. The grid has no cell editor: an event filter sends typed keys to
 * keyPress, which edits the current cell's text in place, and enterCell saves each cell's text so
 * that Esc can restore it.
 */
#include "run/settings/ProfileEditor.h"

#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace fluvo::run {

namespace {

const QColor kGrey(128, 128, 128);

QString threeDecimals(double v)
{
    return QString::number(v, 'f', 3);
}

// Returns the caption, not the value label; value labels are found again by object name through
// valueLabel, so the names given here must be the ones fill looks up.
QLabel* addPair(QGridLayout* layout, int row, int column, const QString& caption, const QString& valueName,
                QWidget* parent)
{
    auto* c = new QLabel(caption, parent);
    layout->addWidget(c, row, column);
    if (valueName.isEmpty())
        return c;
    auto* v = new QLabel(parent);
    v->setObjectName(valueName);
    layout->addWidget(v, row, column + 1);
    return c;
}

} // namespace

// Reads only a leading run of digits with at most one point, after trimming, and ignores anything
// after it; text with no number gives 0. E.g. "0.35 m" gives 0.35, "1.2.3" gives 1.2, and "-1"
// gives 0 because a sign is not taken, so results are never negative.
float leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (t[end] == QLatin1Char('.') && !point))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const float v = t.left(end).toFloat(&ok);
    return ok ? v : 0.0f;
}

// The flags ask for a fixed-size dialog with a title bar but without the usual system buttons.
ProfileEditor::ProfileEditor(state::Session& session, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Moisture and Salinity profiles"));
    build();
}

void ProfileEditor::build()
{
    auto* outer = new QVBoxLayout(this);

    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(picture);
    auto* status = new QLabel(QStringLiteral("Status Information"), picture);
    status->setObjectName(QStringLiteral("lblStatus"));
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    grid->addWidget(status, 0, 0, 1, 4);
    addPair(grid, 1, 0, QStringLiteral("Simulation Start Date:"), QStringLiteral("lblDateValue"), picture);
    m_wtCaption = addPair(grid, 2, 0, QStringLiteral("Water Table Depth at start:"),
                          QStringLiteral("lblWTValue"), picture);
    auto* cropStatus = new QLabel(QStringLiteral("Crop Details"), picture);
    cropStatus->setFont(bold);
    grid->addWidget(cropStatus, 3, 0, 1, 2);
    addPair(grid, 4, 0, QStringLiteral("Crop Planted at start:"), QStringLiteral("lblCropValue0"), picture);
    addPair(grid, 5, 0, QStringLiteral("Root Depth at start (m):"), QStringLiteral("lblCropValue1"), picture);
    auto* soilCaption = new QLabel(QStringLiteral("Soil Moisture Fractions:"), picture);
    soilCaption->setFont(bold);
    grid->addWidget(soilCaption, 1, 2, 1, 2);
    addPair(grid, 2, 2, QStringLiteral("Saturation:"), QStringLiteral("lblSoilValue0"), picture);
    addPair(grid, 3, 2, QStringLiteral("Field Capacity:"), QStringLiteral("lblSoilValue1"), picture);
    addPair(grid, 4, 2, QStringLiteral("Permanent Wilting Point:"), QStringLiteral("lblSoilValue2"), picture);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    outer->addWidget(picture);

    m_grid = new platform::Grid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexProfiles"));
    // Key presses reach eventFilter before the grid sees them.
    m_grid->installEventFilter(this);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_confirm = new QPushButton(QStringLiteral("Confirm"), this);
    m_confirm->setObjectName(QStringLiteral("cmdConfirm"));
    // Neither button is a default, so Enter pressed in the grid neither confirms nor cancels the
    // dialog.
    for (QPushButton* b : {m_cancel, m_confirm}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    outer->addLayout(buttons);

    connect(m_confirm, &QPushButton::clicked, this, &ProfileEditor::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &ProfileEditor::cancel);
}

QLabel* ProfileEditor::valueLabel(const char* name) const
{
    // Returns null when no child has that name; every name fill asks for is created in build.
    return findChild<QLabel*>(QLatin1String(name));
}

void ProfileEditor::fill(const ProfileInputs& in, const ProfileLayers& layers)
{
    const state::Session& s = m_session;
    const model::RunSettingsRecord& rs = s.RunSettings;

    // 1. Labels.
    valueLabel("lblDateValue")->setText(QString::fromStdString(platform::formatDdMmmYyyy(in.startDate)));
    QLabel* wt = valueLabel("lblWTValue");
    // With drainage off there is no water table to show: the value becomes a dash, and both the
    // value and its caption take the disabled text colour.
    if (s.bDrainageOff) {
        wt->setText(QStringLiteral("--"));
        for (QLabel* l : {wt, m_wtCaption}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, p.color(QPalette::Disabled, QPalette::WindowText));
            l->setPalette(p);
        }
    } else {
        wt->setText(threeDecimals(in.W));
    }
    valueLabel("lblCropValue0")->setText(QString::fromStdString(in.cropName));
    valueLabel("lblCropValue1")->setText(threeDecimals(in.R));
    valueLabel("lblSoilValue0")->setText(threeDecimals(in.Sat));
    valueLabel("lblSoilValue1")->setText(threeDecimals(in.FC));
    valueLabel("lblSoilValue2")->setText(threeDecimals(in.PWP));
    // These limits are kept for confirm, which requires each moisture to lie between them.
    msSoilPWP = in.PWP;
    msSoilSat = in.Sat;

    // 2. Grid layout, painted once at the end.
    m_grid->setUpdatesEnabled(false);
    m_columns = s.bSalinityOff ? 3 : 4;
    // The layer names are a column of their own (not a row header) so that it carries its
    // heading "Layer"; they are drawn in the heading colour and take no keys.
    m_grid->setDimensions(kRows, m_columns, 1, 0);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 1; c < m_columns; ++c)
        m_grid->setColumnAlignment(c, Qt::AlignCenter);
    for (int r = 1; r < kRows; ++r)
        m_grid->setCellBackground(r, 0, palette().color(QPalette::Button));
    // Twips at 15 to the pixel.
    m_grid->setGridColumnWidth(0, 2350 / 15);
    // The value columns get 1900 / 15 = 126 pixels, the name column 2350 / 15 = 156 and the
    // heading 400 / 15 = 26.
    for (int c = 1; c < m_columns; ++c)
        m_grid->setGridColumnWidth(c, 1900 / 15);
    m_grid->horizontalHeader()->setFixedHeight(400 / 15);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // m_grey mirrors the grey cells for cellEditable: the whole depth column and the moisture of
    // the two saturated-zone rows start grey, and more moisture cells turn grey below the water
    // table.
    m_grey = {};
    for (int r = 1; r < kRows; ++r) {
        m_grid->setCellForeground(r, 1, kGrey);
        m_grey[r][1] = true;
    }
    for (int r : {4, 5}) {
        m_grid->setCellForeground(r, 2, kGrey);
        m_grey[r][2] = true;
    }

    // 3. Names.
    static const char* const kNames[] = {
        "Layer", "Top Soil", "Rootzone", "Unsat. Zone", "Sat. Zone Above Drains", "Sat. Zone Below Drains"};
    // kNames needs kRows entries, one per grid row including the heading.
    for (int r = 0; r < kRows; ++r)
        m_grid->setText(r, 0, QLatin1String(kNames[r]));
    m_grid->setText(0, 1, QStringLiteral("Depth (m)"));
    m_grid->setText(0, 2, QStringLiteral("Moisture Content"));
    if (m_columns > 3)
        m_grid->setText(0, 3, QStringLiteral("Salinity (dS/m)"));

    // 4. Depths; a layer without thickness is hidden.
    m_rowShown[0] = true;
    // Grid row i + 1 is model row i, because the heading row is the header, so the row is hidden
    // by i; m_rowShown keeps grid numbering for confirm, which skips hidden layers.
    for (int i = 0; i < 5; ++i) {
        const bool shown = layers.T[i] != 0.0f;
        m_rowShown[i + 1] = shown;
        if (shown)
            m_grid->setText(i + 1, 1, threeDecimals(layers.D[i]));
        m_grid->setRowHidden(i, !shown);
    }

    // 5. Water contents: above the water table the profile (field capacity when none is set),
    // below it saturation.
    for (int i = 0; i < 3; ++i) {
        // A layer whose depth is not below the water table W takes the profile's moisture; a layer
        // below it is saturated, shown grey and so read-only. E.g. with W = 1.2 and layer depths
        // 0.1, 0.6 and 1.5, the first two take the profile and the third shows saturation.
        if (in.W >= layers.D[i]) {
            m_grid->setText(i + 1, 2,
                            threeDecimals(model::ProfileMoisture(rs, static_cast<std::size_t>(i), in.FC)));
        } else {
            m_grid->setText(i + 1, 2, threeDecimals(in.Sat));
            m_grid->setCellForeground(i + 1, 2, kGrey);
            m_grey[i + 1][2] = true;
        }
    }
    // The two saturated-zone rows always show saturation; they were already greyed above.
    m_grid->setText(4, 2, threeDecimals(in.Sat));
    m_grid->setText(5, 2, threeDecimals(in.Sat));

    // 6. Salinities.
    if (m_columns > 3)
        for (int i = 0; i < 5; ++i)
            m_grid->setText(i + 1, 3, threeDecimals(rs.InitialSalinityProfile[i]));

    // 7. No current cell; paint.
    m_grid->setCurrentIndex({});
    // With no current cell the saved text is cleared, so Esc has nothing stale to restore until
    // enterCell sets it.
    m_tag.clear();
    m_grid->setUpdatesEnabled(true);
    // UniqueConnection stops a second call to fill from connecting enterCell twice.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &ProfileEditor::enterCell,
            Qt::UniqueConnection);

    // The grid is sized to exactly its columns and shown rows, plus 4 pixels for its frame,
    // because its scroll bars are off; hidden rows add no height.
    int width = 4;
    for (int c = 0; c < m_grid->model().columnCount(); ++c)
        width += m_grid->columnWidth(c);
    int height = m_grid->horizontalHeader()->height() + 4;
    for (int r = 0; r < m_grid->model().rowCount(); ++r)
        height += m_grid->isRowHidden(r) ? 0 : m_grid->rowHeight(r);
    m_grid->setFixedSize(width, height);
}

bool ProfileEditor::cellGrey(int row, int column) const
{
    // at() checks both indices and throws on a cell outside the table.
    return m_grey.at(row).at(column);
}

int ProfileEditor::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    // Gives 0 when there is no current cell, which is the heading row, so keyPress then edits
    // nothing.
    return i.isValid() ? m_grid->gridRow(i) : 0;
}

int ProfileEditor::currentColumn() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? m_grid->gridColumn(i) : 0;
}

// Takes grid numbering and converts it to the model's: e.g. grid row 1, the top soil, is model row
// 0.
void ProfileEditor::setCurrentCell(int row, int column)
{
    // Row 0 is the heading row; there is no heading column.
    m_grid->setCurrentIndex(m_grid->model().index(row - 1, column));
}

void ProfileEditor::enterCell()
{
    // Runs on each change of current cell and saves the cell's text, which Esc in keyPress puts
    // back.
    m_tag = m_grid->text(currentRow(), currentColumn());
}

bool ProfileEditor::cellEditable(int row, int column) const
{
    // Only the moisture and salinity columns can take input, and never in the heading row; the
    // moisture of rows 4 and 5 is excluded even apart from m_grey, and any grey cell is read-only.
    if (column < 2 || column >= m_columns || row < 1)
        return false;
    if (column == 2 && row >= 4)
        return false;
    return !m_grey[row][column];
}

void ProfileEditor::keyPress(int key, const QString& text)
{
    const int row = currentRow();
    const int column = currentColumn();
    if (!cellEditable(row, column))
        return;
    QString cell = m_grid->text(row, column);
    // Esc restores the text the cell had when it was entered and Backspace drops the last
    // character. An ASCII digit is appended, and a point only when the cell has none yet; any
    // other key leaves the cell unchanged. E.g. "0.2" followed by "." stays "0.2", and a following
    // "5" gives "0.25".
    if (key == Qt::Key_Escape) {
        cell = m_tag;
    } else if (key == Qt::Key_Backspace) {
        cell.chop(1);
    } else if (text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) {
        cell += text;
    } else if (text == QLatin1String(".")) {
        if (!cell.contains(QLatin1Char('.')))
            cell += text;
    } else {
        return;
    }
    m_grid->setText(row, column, cell);
}

bool ProfileEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Esc, Backspace and printable characters are taken from the grid even in read-only cells;
        // keys with no text, such as the arrows, pass through so the user can move between cells.
        const bool typed = key->key() == Qt::Key_Escape || key->key() == Qt::Key_Backspace ||
                           (!key->text().isEmpty() && key->text()[0].isPrint());
        if (typed) {
            keyPress(key->key(), key->text());
            return true; // the grid has no editor of its own, and Esc must not close the window
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ProfileEditor::confirm()
{
    platform::Dialogs& d = platform::dialogs();
    // Nothing is checked or written unless the user agrees first.
    if (!d.askYesNo(this, QStringLiteral("Are you sure?"), state::kProgramTitle))
        return;
    // All shown rows are checked before any value is written, so a failed check leaves the run
    // settings unchanged. Moisture must lie between the wilting point and saturation inclusive;
    // rows 4 and 5 hold saturation and so pass.
    for (int r = 1; r <= 5; ++r) {
        if (!m_rowShown[r])
            continue;
        const float m = leadingNumber(m_grid->text(r, 2));
        if (!(m >= msSoilPWP && m <= msSoilSat)) {
            d.warn(this,
                   QStringLiteral(
                       "Please revise value. Moisture content should be between the soil's saturation "
                       "and permanent wilting point values!"),
                   state::kProgramTitle);
            return;
        }
        // Salinity is checked only against its upper limit here, since leadingNumber never gives a
        // negative value.
        if (m_columns > 3 && leadingNumber(m_grid->text(r, 3)) > 5.0f) {
            d.warn(this, QStringLiteral("Please revise value. Salinity should be between 0 and 5dS/m!"),
                   state::kProgramTitle);
            return;
        }
    }
    model::RunSettingsRecord& rs = m_session.RunSettings;
    // Moisture is stored for the first three layers only, including layers greyed below the water
    // table, which store their saturation value; salinity is stored for all five layers when its
    // column is shown. Hidden layers keep their previous values.
    for (int r = 1; r <= 5; ++r) {
        if (!m_rowShown[r])
            continue;
        if (r <= 3)
            rs.InitialMoistureProfile[r - 1] = leadingNumber(m_grid->text(r, 2));
        if (m_columns > 3)
            rs.InitialSalinityProfile[r - 1] = leadingNumber(m_grid->text(r, 3));
    }
    accept();
}

void ProfileEditor::cancel()
{
    // The dialog closes only after the user agrees; declining leaves it open with the edits.
    if (platform::dialogs().askYesNo(this, QStringLiteral("Are you sure (any changes will be lost)?"),
                                     state::kProgramTitle))
        reject();
}

void ShowProfiles(state::Session& session, const ProfileInputs& inputs, QWidget* parent)
{
    // The layers depend on the drainage switch and on whether the scenario has drainage installed;
    // the editor is filled before it is shown.
    const bool installed = session.scenario.ScenarioDrainage.Installed();
    const ProfileLayers layers = computeProfileLayers(inputs, session.bDrainageOff, installed);
    ProfileEditor editor(session, parent);
    editor.fill(inputs, layers);
    platform::showModal(editor);
}

} // namespace fluvo::run
