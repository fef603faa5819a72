/*
 * Shows the records of the session's current kind (intRecordKind) in a combo box and a summary
 * list, lets the user choose, edit, define, delete or plot them, and takes the choice into the
 * scenario through a ScenarioLoader; for saved scenarios it opens or removes one instead. choose()
 * keeps the combo, the list selection and the deletability of the choice in step, and
 * FillRecordList() rebuilds both lists from readRecordList(). Every button's state is worked out
 * again by updateButtons() from the kind, the Mode (Choose, Open, Remove), the choice and the user
 * level. The loader's Notices come back through tell() as message boxes, and every way of closing
 * goes through unload().
 */
#include "selection/SelectionWindow.h"

#include "scenariodb/RecordLoaders.h"
#include "selection/RecordDeletion.h"
#include "selection/RecordList.h"
#include "selection/SelectionHost.h"

#include "editors/CropDevelopmentPlot.h"
#include "editors/EditorText.h"
#include "editors/Editors.h"
#include "irrigation/IrrigationEditor.h"
#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "model/io/ClimateFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordNames.h"
#include "session/Session.h"

#include <QApplication>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace fluvo::selection {

using localise::numberedString;
using platform::dialogs;
using platform::Icon;
using scenariodb::RecordKind;
namespace kindtext = scenariodb::kindtext;

namespace {

//! Widths given in twips, at 15 twips a pixel.
int pixels(int twips)
{
    // Integer division drops the remainder: 2500 twips give 166 pixels, 1050 give 70.
    return twips / 15;
}

QString text(int number)
{
    return numberedString(number);
}

// Scenario rows and any value not listed fall through to the save-button pixmap.
QStyle::StandardPixmap standardIcon(RowIcon icon)
{
    switch (icon) {
    case RowIcon::Crop:
        return QStyle::SP_FileDialogContentsView;
    case RowIcon::Drainage:
        return QStyle::SP_ArrowDown;
    case RowIcon::Soil:
        return QStyle::SP_DriveHDIcon;
    case RowIcon::GridPlan:
        return QStyle::SP_FileDialogDetailedView;
    case RowIcon::Plan:
        return QStyle::SP_FileDialogListView;
    case RowIcon::Scenario:
        break;
    }
    return QStyle::SP_DialogSaveButton;
}

} // namespace

// The loader's notice sink calls back into tell(), so whatever it reports is shown over this
// window; the list is filled for the kind the session holds when the window is built.
SelectionWindow::SelectionWindow(state::Session& session, SelectionHost& host, QWidget* parent)
    : QDialog(parent), m_session(session), m_host(host),
      m_loader(session, host, [this](const Notice& notice) { tell(notice); })
{
    // The style sheet's selectors name this object, so its colours and fonts stay inside this
    // dialog.
    setObjectName(QStringLiteral("frmSelection"));
    // Fixed border without control box: the window closes through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral(
        "QDialog#frmSelection { background-color: #FFFFC0; }"
        "QDialog#frmSelection QLabel, QDialog#frmSelection QPushButton { font-family: Arial; font-size: "
        "8.25pt; "
        "font-weight: bold; }"
        "QDialog#frmSelection QPushButton { background-color: #FFC080; border: 1px solid #806040; "
        "border-radius: 2px; padding: 4px 10px; }"
        "QDialog#frmSelection QPushButton:disabled { color: #9a8a7a; background-color: #F2D8BC; }"
        "QDialog#frmSelection QPushButton:default { border: 2px solid #403020; }"
        "QComboBox#cmbRecords { font-family: Arial; font-size: 9.75pt; font-weight: bold; }"));

    auto* menus = new QMenuBar(this);
    m_helpMenu = menus->addMenu(QStringLiteral("200"));
    m_helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    m_helpMenu->addAction(QStringLiteral("201"), this, [this] { localise::showHelpContents(this); })
        ->setObjectName(QStringLiteral("mnuHelpContents"));
    // The selection topic; the removal of saved scenarios has its own.
    m_helpSelection = m_helpMenu->addAction(QStringLiteral("223"), this, [this] {
        // The topic is picked when the item is clicked, so it follows the kind the session holds
        // at that moment.
        localise::showHelpTopic(this, m_session.intRecordKind == RecordKind::SavedScenarios ? 2103 : 1090);
    });
    m_helpSelection->setObjectName(QStringLiteral("mnuHelpSelection"));

    m_lblSelect = new QLabel(QStringLiteral("Select:"), this);
    m_lblSelect->setObjectName(QStringLiteral("LblSelect"));
    m_cmbRecords = new QComboBox(this);
    m_cmbRecords->setObjectName(QStringLiteral("cmbRecords"));
    // Not editable: the only names that can be chosen are the ones FillRecordList() put in.
    m_cmbRecords->setEditable(false);
    m_cmbRecords->setMinimumWidth(260);
    m_lblSummary = new QLabel(QStringLiteral("Summary of Available Records"), this);
    m_lblSummary->setObjectName(QStringLiteral("LblSummaryList"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("LstvwSummaryRecords"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setStretchLastSection(false);
    m_list->setMinimumSize(640, 220);
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    localise::setStringId(m_label1, 216);
    m_label1->setEnabled(false);

    // A string id of 0 leaves the literal caption. With auto-default off, only m_ok, which is set
    // as the default, answers Enter.
    const auto makeButton = [this](const char* name, const QString& caption, int stringId) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        if (stringId > 0)
            localise::setStringId(b, stringId);
        b->setAutoDefault(false);
        return b;
    };
    m_edit = makeButton("CmdEdit", QStringLiteral("&Edit"), 318);
    m_edit->setEnabled(false);
    m_defineNew = makeButton("CmdDefineNew", QStringLiteral("Define &New "), 314);
    // Two delete buttons: this one deletes records (deleteRecord), and m_delete removes saved
    // scenarios in Remove mode (deleteScenario). updateButtons() decides which of them shows.
    m_deleteRecord = makeButton("cmdDeleteRecord", QStringLiteral("&Delete Record"), 315);
    m_deleteRecord->hide();
    m_delete = makeButton("cmdDelete", QStringLiteral("&Delete Record"), 315);
    m_delete->hide();
    m_delete->setEnabled(false);
    // Captioned Close, or text(326) in Open mode (see updateButtons).
    m_ok = makeButton("CmdOK", QStringLiteral("&Close"), 0);
    m_ok->setDefault(true);
    m_plotCrop = makeButton("cmdPlotCrop", QStringLiteral("Plot Crop Development"), 333);
    m_plotCrop->hide();
    m_selectIrrigation = makeButton("cmdSelectIrrigation", QStringLiteral("Select Irrigation"), 332);
    m_selectIrrigation->hide();
    m_noIrrigation = makeButton("cmdNoIrrigation", QStringLiteral("No &Irrigation"), 322);
    m_noIrrigation->hide();
    m_remove = makeButton("cmdRemove", QStringLiteral("Clear &Crop"), 320);
    m_remove->hide();

    // The operation modes that the saved scenarios are filtered for.
    m_picStatus = new QWidget(this);
    m_picStatus->setObjectName(QStringLiteral("picStatus"));
    auto* modes = new QGridLayout(m_picStatus);
    modes->setContentsMargins(0, 0, 0, 0);
    modes->addWidget(new QLabel(QStringLiteral("Scenarios filtered for:"), m_picStatus), 0, 0, 1, 2);
    // Indices 0, 1 and 2 of m_lblSim line up with the drainage, irrigation and salinity flags
    // shown at construction.
    const char* const modeCaptions[] = {
        "Water Table Simulation:", "Irrigation Simulation:", "Salinity Simulation:"};
    for (int i = 0; i < 3; ++i) {
        modes->addWidget(new QLabel(QLatin1String(modeCaptions[i]), m_picStatus), i + 1, 0);
        m_lblSim[i] = new QLabel(QStringLiteral("Off"), m_picStatus);
        m_lblSim[i]->setObjectName(QStringLiteral("lblSim%1").arg(i));
        modes->addWidget(m_lblSim[i], i + 1, 1);
    }
    modes->setColumnStretch(2, 1);
    m_picStatus->hide();

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("sbStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    // The status panel says something only while a saved scenario is being opened.
    m_statusPanel = new QLabel(m_statusBar);
    m_statusBar->addWidget(m_statusPanel, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(m_lblSelect);
    top->addWidget(m_cmbRecords, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {m_edit, m_defineNew, m_deleteRecord, m_plotCrop, m_selectIrrigation, m_noIrrigation, m_remove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_ok);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 6);
    body->setSpacing(6);
    body->addLayout(top);
    body->addSpacing(4);
    body->addWidget(m_lblSummary);
    body->addWidget(m_list, 1);
    body->addWidget(m_label1);
    body->addWidget(m_picStatus);
    body->addSpacing(4);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menus);
    layout->addLayout(body);
    layout->addWidget(m_statusBar);

    // activated fires only when the user picks an item, so the setCurrentIndex calls inside
    // choose() do not loop back here.
    connect(m_cmbRecords, &QComboBox::activated, this,
            [this](int index) { choose(m_cmbRecords->itemText(index)); });
    // A click goes through choose() with the name in column 0, so the combo follows the list.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { choose(item->text(0)); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        // The row is chosen first so that edit() or ok() acts on the row that was clicked.
        choose(item->text(0));
        // Removing scenarios offers no opening: a double click there only chooses.
        if (m_session.intRecordKind == RecordKind::SavedScenarios && m_ok->isHidden())
            return;
        // Records open their editor when Edit is enabled; saved scenarios in Open mode, and
        // records with Edit disabled, go to ok() instead.
        if (m_session.intRecordKind != RecordKind::SavedScenarios && m_edit->isEnabled())
            edit();
        else
            ok();
    });
    // Header sections count from 0 and orderByForColumn counts from 1, so section 0 asks to sort
    // by column 1.
    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortByColumn(section + 1); });
    connect(m_ok, &QPushButton::clicked, this, &SelectionWindow::ok);
    connect(m_edit, &QPushButton::clicked, this, &SelectionWindow::edit);
    connect(m_noIrrigation, &QPushButton::clicked, this, &SelectionWindow::noIrrigation);
    connect(m_remove, &QPushButton::clicked, this, &SelectionWindow::clearCrop);
    connect(m_selectIrrigation, &QPushButton::clicked, this, &SelectionWindow::selectIrrigation);
    connect(m_deleteRecord, &QPushButton::clicked, this, &SelectionWindow::deleteRecord);
    connect(m_delete, &QPushButton::clicked, this, &SelectionWindow::deleteScenario);
    connect(m_defineNew, &QPushButton::clicked, this, &SelectionWindow::defineNew);
    connect(m_plotCrop, &QPushButton::clicked, this, &SelectionWindow::plotCrop);

    // Load
    SetUpForm();
    // The panel of operation modes shows only for saved scenarios, one On/Off per session flag.
    if (m_session.intRecordKind == RecordKind::SavedScenarios) {
        m_helpSelection->setText(text(109));
        m_lblSim[0]->setText(m_session.bDrainageOff ? QStringLiteral("Off") : QStringLiteral("On"));
        m_lblSim[1]->setText(m_session.bIrrigationOff ? QStringLiteral("Off") : QStringLiteral("On"));
        m_lblSim[2]->setText(m_session.bSalinityOff ? QStringLiteral("Off") : QStringLiteral("On"));
        m_picStatus->show();
    }
}

// Both set-ups run after construction and change only the mode, captions and visibility, through
// updateButtons().
void SelectionWindow::setUpForOpening()
{
    setWindowTitle(QStringLiteral("Load Scenario"));
    m_mode = Mode::Open;
    updateButtons();
}

void SelectionWindow::setUpForRemoval()
{
    setWindowTitle(QStringLiteral("Remove Scenario"));
    m_mode = Mode::Remove;
    updateButtons();
}

// Derives every button's state from scratch and is called after each change. For example, at user
// level 3 on soil types, viewOnly holds: Edit takes caption text(317), and Define New and Delete
// Record stay hidden.
void SelectionWindow::updateButtons()
{
    const RecordKind kind = m_session.intRecordKind;
    const bool records = kind != RecordKind::SavedScenarios;
    const bool crops = kind == RecordKind::CropTypes;
    const bool choice = chosen();
    // Level 3 only looks: no deleting, no new records, and Edit shows a record.
    const bool viewOnly = m_session.intUserLevel > 2 && records;
    // Saved scenarios count as editable, so Edit, which is Cancel in the scenario modes, does not
    // depend on an editor.
    const bool canEdit = records ? editorAvailable() : true;

    m_ok->setVisible(m_mode != Mode::Remove);
    m_ok->setText(m_mode == Mode::Open ? text(326) : QStringLiteral("&Close"));
    // Opening needs a choice; Close in Choose mode is always enabled.
    m_ok->setEnabled(m_mode != Mode::Open || choice);
    m_delete->setVisible(m_mode == Mode::Remove);
    m_delete->setEnabled(choice);

    // In the scenario modes Edit is Cancel.
    m_edit->setText(m_mode != Mode::Choose ? text(305) : viewOnly ? text(317) : text(318));
    m_edit->setEnabled(m_mode != Mode::Choose || (choice && canEdit));
    m_defineNew->setVisible(m_mode == Mode::Choose && !viewOnly);
    // Visibility and enabling differ: below, a visible Define New is still disabled when the kind
    // has no editor.
    m_defineNew->setEnabled(m_session.intUserLevel <= 2 && canEdit);
    // m_deleteOffered is set by the first choice of a record and cleared after a deletion, so the
    // button waits for the user's next choice.
    m_deleteRecord->setVisible(records && !viewOnly && m_deleteOffered);
    // A record judged not deletable can still be deleted by a level 1 user.
    m_deleteRecord->setEnabled(choice && (m_chosenDeletable || m_session.intUserLevel == 1));

    // Plotting, choosing irrigation and clearing a crop need a crop type chosen.
    m_plotCrop->setVisible(crops && choice);
    m_selectIrrigation->setVisible(crops && choice);
    // Slot 1 may be cleared only of the crop it holds: the others also of a crop just chosen.
    m_remove->setVisible(crops && choice && (m_session.intCropNumber != 1 || m_filledWithChoice));
    m_noIrrigation->setVisible(kind == RecordKind::IrrigationPlans);
    m_noIrrigation->setEnabled(choice);
}

// ---- the scenario's current objects ---------------------------------------------------------

QString SelectionWindow::currentName()
{
    // The name that the scenario object of the current kind holds, for the current crop and plan.
    return currentRecordName(m_session, m_session.intRecordKind, currentCrop(), currentPlan());
}

bool SelectionWindow::chosen() const
{
    // Index -1, which FillRecordList() and noIrrigation() set, means nothing is chosen.
    return m_cmbRecords->currentIndex() >= 0;
}

QString SelectionWindow::chosenName() const
{
    return chosen() ? m_cmbRecords->currentText() : QString();
}

QString SelectionWindow::chosenStoredName() const
{
    // The combo shows trimmed names; the stored form kept from listing.padded is handed back when
    // it trims to the chosen name. For example, a stored "Clay " listed as "Clay" is returned as
    // "Clay ".
    const QString chosen = chosenName();
    if (!m_strStoredName.isEmpty() && chosen == m_strStoredName.trimmed())
        return m_strStoredName;
    return chosen;
}

// ---- set-up, list and choice ----------------------------------------------------------------

void SelectionWindow::SetUpForm()
{
    // Sets captions by kind, refills the list, localises the form, then adds the crop slot number
    // for crop types and irrigation plans.
    const RecordKind kind = m_session.intRecordKind;
    if (kind == RecordKind::SavedScenarios) {
        localise::setStringId(this, 913);
        // With the string id cleared, localising leaves these literal captions alone.
        m_lblSelect->setProperty(localise::kStringIdProperty, QVariant());
        m_lblSummary->setProperty(localise::kStringIdProperty, QVariant());
        m_lblSelect->setText(QStringLiteral("Select Scenario:"));
        m_lblSummary->setText(QStringLiteral("Scenarios:"));
    } else {
        localise::setStringId(this, kindtext::selectCaption(kind));
        localise::setStringId(m_lblSummary, kindtext::listLabel(kind));
        localise::setStringId(m_lblSelect, kindtext::selectCaption(kind));
    }
    FillRecordList();
    localise::LocaliseForm(this);
    // The slot number is added after localising, which sets captions from their ids; a title for
    // slot 2 ends in "2".
    if (kind == RecordKind::CropTypes || kind == RecordKind::IrrigationPlans) {
        const QString n = QString::number(m_session.intCropNumber);
        setWindowTitle(windowTitle() + n);
        m_lblSelect->setText(m_lblSelect->text() + n);
    }
    // Localising gave the buttons their numbered captions: the state's come after.
    updateButtons();
}

// Rebuilds the list and the combo from readRecordList(), which is given the scenario's current
// name and crop name and says which name to choose, then sizes the columns.
void SelectionWindow::FillRecordList(const QString& orderBy)
{
    const RecordKind kind = m_session.intRecordKind;
    // Painting is off while the rows are rebuilt and comes back on at the end.
    m_list->setUpdatesEnabled(false);
    const RecordListing listing =
        readRecordList(m_session, kind, orderBy, currentName(), QString::fromStdString(currentCrop().Name()));

    m_list->clear();
    m_cmbRecords->clear();
    m_cmbRecords->setCurrentIndex(-1);

    QStringList headers;
    for (const auto& c : listing.columns)
        headers << numberedString(c.headerString);
    // At least one column, even when the listing has none.
    m_list->setColumnCount(std::max<int>(1, static_cast<int>(headers.size())));
    m_list->setHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(listing.columns.size()); ++i)
        m_list->headerItem()->setTextAlignment(
            i, listing.columns[static_cast<std::size_t>(i)].rightAligned ? Qt::AlignRight : Qt::AlignLeft);

    QStyle* st = style();
    for (const ListedRow& row : listing.rows) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, row.name);
        // choose() finds the row again by this "nm" + name key.
        item->setData(0, Qt::UserRole, QStringLiteral("nm") + row.name);
        item->setIcon(0, st->standardIcon(standardIcon(row.icon)));
        // Cell c-1 fills column c and takes the alignment of listing.columns[c]; a null cell
        // leaves its column blank.
        for (int c = 1; c <= static_cast<int>(row.cells.size()); ++c) {
            const QString& cell = row.cells[c - 1];
            if (cell.isNull())
                continue;
            item->setText(c, cell);
            if (listing.columns[static_cast<std::size_t>(c)].rightAligned)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        m_cmbRecords->addItem(row.name);
    }
    // Kept for chosenStoredName(); an empty padded value leaves the previous one in place.
    if (!listing.padded.isEmpty())
        m_strStoredName = listing.padded;
    const QString& toChoose = listing.toChoose;
    // Adding the first name makes it current; nothing is chosen until the choice says so.
    m_cmbRecords->setCurrentIndex(-1);
    if (!toChoose.isEmpty())
        choose(toChoose);

    // Whether the list opened with a record already chosen; updateButtons() uses it for Clear Crop
    // on slot 1.
    m_filledWithChoice = chosen();
    updateButtons();

    // Column widths
    for (int c = 0; c < m_list->columnCount(); ++c)
        m_list->setColumnWidth(c, 100);
    // Takes 1-based columns and skips any column the list does not have: width(1, 2500) sets
    // column 0 to 166 pixels.
    const auto width = [this](int column, int twips) {
        if (column - 1 < m_list->columnCount())
            m_list->setColumnWidth(column - 1, pixels(twips));
    };
    width(1, 2500);
    switch (kind) {
    case RecordKind::CropTypes:
        width(2, 1050);
        width(3, 1350);
        width(4, 1200);
        break;
    case RecordKind::DrainageScenarios:
    case RecordKind::SoilTypes:
        width(2, 1000);
        width(3, 1050);
        width(4, 900);
        width(5, 1200);
        break;
    case RecordKind::IrrigationPlans:
        width(2, 2000);
        width(3, 1050);
        width(4, 1200);
        break;
    case RecordKind::SavedScenarios:
        // Column 11 is index 10 in the list.
        width(11, 1200);
        break;
    default:
        break;
    }
    // The last column gets 3000 twips (200 pixels) when rows exist, and the fitting loop below
    // leaves it out.
    const int last = m_list->columnCount() - 1;
    if (m_list->topLevelItemCount() > 0)
        m_list->setColumnWidth(last, pixels(3000));
    // The widths were made for a smaller font: a column is never narrower than its header and its
    // values (the comments excepted, which may be long).
    for (int c = 0; c < last; ++c) {
        const int given = m_list->columnWidth(c);
        m_list->resizeColumnToContents(c);
        m_list->setColumnWidth(c, std::max(given, m_list->columnWidth(c)));
    }
    m_list->setUpdatesEnabled(true);
}

void SelectionWindow::sortByColumn(int column)
{
    // Columns with no ordering leave the list as it is.
    const auto order = scenariodb::orderByForColumn(m_session.intRecordKind, column);
    if (!order)
        return;
    // Refilling chooses the scenario's record, so the user's choice is remembered and chosen again
    // by name.
    const QString remembered = chosenName();
    FillRecordList(*order);
    if (!remembered.isEmpty())
        choose(remembered);
}

void SelectionWindow::choose(const QString& name)
{
    const RecordKind kind = m_session.intRecordKind;
    // Matches only the exact, case-sensitive name; an empty or unknown name gives -1, which clears
    // the choice.
    const int index =
        name.isEmpty() ? -1 : m_cmbRecords->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    m_cmbRecords->setCurrentIndex(index);
    m_list->clearSelection();
    if (index >= 0) {
        const QString key = QStringLiteral("nm") + name;
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = m_list->topLevelItem(i);
            if (item->data(0, Qt::UserRole).toString() == key) {
                item->setSelected(true);
                m_list->setCurrentItem(item);
                m_list->scrollToItem(item);
                break;
            }
        }
    }
    // Deletability is reset on every choice and worked out again only for a record chosen against
    // the current crop's name; saved scenarios never get it.
    m_chosenDeletable = false;
    if (index >= 0 && kind != RecordKind::SavedScenarios) {
        m_deleteOffered = true;
        m_chosenDeletable = recordDeletable(m_session, kind, chosenStoredName(),
                                            QString::fromStdString(currentCrop().Name()));
    }
    updateButtons();
}

// ---- taking records into the scenario -------------------------------------------------------

void SelectionWindow::tell(const Notice& notice)
{
    using Kind = Notice::Kind;
    // Most notices take the program title; the rest name their own titles by string id.
    const QString& title = state::kProgramTitle;
    switch (notice.kind) {
    case Kind::MissingRecord:
        dialogs().message(this, editors::missingRecordText(notice.record, notice.name), text(933),
                          Icon::Warning);
        return;
    case Kind::RefusedRecord:
    case Kind::RunSettingsRefused:
        dialogs().message(this, notice.detail, title, Icon::Warning);
        return;
    case Kind::PlanListCut:
        dialogs().message(this, QString::fromLatin1(model::IrrigationPlan::kLengthMessage), title);
        return;
    case Kind::ScheduleConflict:
        dialogs().message(this, text(824), text(825), Icon::Warning);
        return;
    case Kind::ControlledDrainageConflict:
        dialogs().message(this, text(844), text(825), Icon::Warning);
        return;
    case Kind::ClimateFileNotFound:
        dialogs().message(this, text(model::io::kMsgClimateNotFound), title, Icon::Warning);
        return;
    case Kind::OldDatabase:
        dialogs().message(
            this,
            QStringLiteral(
                "This is an old database and cannot be used with the Controlled Drainage version of Fluvo!"),
            title, Icon::Information);
        return;
    case Kind::CdInputsNotLoaded:
        dialogs().message(this, QStringLiteral("Error loading controlled drainage data\n") + notice.detail,
                          title, Icon::Warning);
        return;
    case Kind::InputsIncomplete:
        dialogs().message(this,
                          QStringLiteral("The input information will need to be completed before a model run "
                                         "can be undertaken"),
                          title, Icon::Information);
        return;
    // When moving to slot 1, the string is 2 × from + 205, so from 2 gives 209 and from 3 gives
    // 211; a move to slot 2 takes 210.
    case Kind::CropMoved:
        // "The second crop has been updated to become the first crop" (209), the third the
        // first (211), the third the second (210).
        dialogs().message(this, text(notice.to == 1 ? 2 * notice.from + 205 : 210), text(212),
                          Icon::Information);
        return;
    case Kind::DatabaseUnavailable:
        dialogs().message(this,
                          QStringLiteral("The scenario database %1 cannot be opened; the current scenario is "
                                         "unchanged.\n%2")
                              .arg(notice.name, notice.detail),
                          QStringLiteral("Load Scenario"), Icon::Warning);
        return;
    }
}

// For saved scenarios, only a choice opens one, and the window stays when nothing is chosen. For
// records, the choice is taken in, and with nothing chosen the window just closes.
void SelectionWindow::ok()
{
    const RecordKind kind = m_session.intRecordKind;
    if (kind == RecordKind::SavedScenarios) {
        if (!chosenName().isEmpty())
            openScenario(chosenName());
        return;
    }
    // While a plan is chosen on the way from a crop type, m_bSelectingIrrigation tells the loader
    // not to check or show it.
    if (!chosenName().isEmpty())
        m_loader.takeChoice(kind, chosenStoredName(), m_bSelectingIrrigation);
    // Choosing a plan for a crop type goes back to the crop types list rather than closing.
    if (m_bSelectingIrrigation) {
        // Back to the crop types, with the crop chosen.
        m_bSelectingIrrigation = false;
        m_session.intRecordKind = RecordKind::CropTypes;
        SetUpForm();
    } else {
        unload();
    }
}

// Clears the choice and the current crop's plan name but keeps the window open, so that Close
// afterwards takes nothing in.
void SelectionWindow::noIrrigation()
{
    if (chosenName().isEmpty())
        return;
    m_cmbRecords->setCurrentIndex(-1);
    m_list->clearSelection();
    currentPlan().setName({});
    updateButtons();
}

void SelectionWindow::clearCrop()
{
    // Only Yes, which is also the default answer, clears the crop.
    if (dialogs().message(this, text(471), state::kProgramTitle, Icon::None, platform::Buttons::YesNo,
                          platform::Answer::Yes) != platform::Answer::Yes)
        return;
    // The slot gets a fresh crop and the current crop has no slot and no name, so unload() below
    // compacts the crops, unless the slot is 3.
    m_loader.clearSlot(m_session.intCropNumber);
    unload();
}

void SelectionWindow::selectIrrigation()
{
    m_bSelectingIrrigation = true;
    // The crop type is loaded first so that the plan list, read for the current crop's name,
    // belongs to this crop.
    m_loader.loadRecord(RecordKind::CropTypes, chosenStoredName());
    m_session.intRecordKind = RecordKind::IrrigationPlans;
    SetUpForm();
}

void SelectionWindow::setCurrentName(const QString& name)
{
    // Writes the name into the scenario object of the current kind; renames made by editors land
    // there too.
    setCurrentRecordName(m_session, m_session.intRecordKind, currentCrop(), currentPlan(), name);
}

bool SelectionWindow::editorAvailable() const
{
    // Plans have their own editor; other kinds only when editors offers one.
    return m_session.intRecordKind == RecordKind::IrrigationPlans ||
           editors::hasRecordEditor(m_session.intRecordKind);
}

std::optional<editors::RecordEditor::Outcome> SelectionWindow::runEditor()
{
    // Builds the editor's set-up: the session, the host and the names listed now, so the editor
    // can check names against them.
    editors::EditorSetup setup;
    setup.session = &m_session;
    setup.host = &m_host;
    for (int i = 0; i < m_cmbRecords->count(); ++i)
        setup.listedNames << m_cmbRecords->itemText(i);
    std::unique_ptr<editors::RecordEditor> editor;
    // A plan editor works on m_planName rather than on the current crop's plan; other kinds read
    // and write the scenario object's name.
    if (m_session.intRecordKind == RecordKind::IrrigationPlans) {
        setup.name = [this] { return m_planName; };
        setup.setName = [this](const QString& name) { m_planName = name; };
        editor = irrigation::makePlanEditor(setup, this);
    } else {
        setup.name = [this] { return currentName(); };
        setup.setName = [this](const QString& name) { setCurrentName(name); };
        editor = editors::makeRecordEditor(m_session.intRecordKind, setup, this);
    }
    // No editor, or one that cannot be used, gives no outcome; callers treat that like a cancel.
    if (!editor || !editor->isUsable())
        return std::nullopt;
    platform::showModal(*editor);
    return editor->outcome();
}

void SelectionWindow::defineNew()
{
    // Asks for a name until it is accepted; Cancel or a blank name ends the whole command.
    const RecordKind kind = m_session.intRecordKind;
    if (!editorAvailable())
        return;
    QStringList names;
    for (int i = 0; i < m_cmbRecords->count(); ++i)
        names << m_cmbRecords->itemText(i);
    QString entry;
    for (;;) {
        const std::optional<QString> typed =
            dialogs().input(this, text(kindtext::newNamePrompt(kind)), text(kindtext::newNameTitle(kind)),
                            entry, localise::helpButton(this, 1092));
        if (!typed)
            return;
        entry = *typed;
        const scenariodb::NameProblem problem = scenariodb::checkRecordName(entry, names);
        if (problem == scenariodb::NameProblem::Blank)
            return;
        if (problem == scenariodb::NameProblem::None)
            break;
        // Bad characters get their own explanation; other refusals, such as a duplicate name, get
        // the kind's text. The prompt then comes back with the entry kept.
        const QString why = problem == scenariodb::NameProblem::Characters
                                ? scenariodb::nameCharacterProblem(entry.trimmed())
                                : text(nameRefusal(kind, problem));
        dialogs().message(this, why, text(kindtext::invalidNameTitle(kind)), Icon::Warning);
    }
    if (kind == RecordKind::IrrigationPlans) {
        m_planName = entry.trimmed();
        // Unlike edit(), which sets strRecordName to the chosen record, a new record runs with it
        // empty.
        m_session.strRecordName.clear();
        runEditor();
        m_session.strRecordName.clear();
        // The list is refilled and the plan the editor left in m_planName is chosen.
        choosePlanHandedBack();
        return;
    }
    // The record the scenario's object named comes back when the new one is removed again.
    const QString previous = currentName();
    setCurrentName(entry.trimmed());
    m_session.strRecordName.clear();
    const auto outcome = runEditor();
    // Without an editor, or when the new record was removed again, the previous name is put back.
    if (!outcome || *outcome == editors::RecordEditor::Outcome::Removed)
        setCurrentName(previous);
    m_session.strRecordName.clear();
    FillRecordList();
}

void SelectionWindow::edit()
{
    // In the scenario modes Edit is Cancel.
    if (m_session.intRecordKind == RecordKind::SavedScenarios) {
        // Cancel: nothing is loaded.
        unload();
        return;
    }
    // Nothing chosen (the record was just deleted): there is nothing to open.
    const QString stored = chosenStoredName();
    if (stored.isEmpty() || !editorAvailable())
        return;
    // The scenario's own private copy is listed only while the scenario's object names it: after
    // a record that was only looked at, the choice goes back to the copy, or the copy would drop
    // out of the list and Close would load the other record.
    using Outcome = editors::RecordEditor::Outcome;
    // The name before editing, restored whenever backToCopy holds.
    const QString previous = currentName();
    const auto backToCopy = [&previous](const std::optional<Outcome>& outcome) {
        return scenariodb::isPrivateName(previous) && (!outcome || *outcome == Outcome::Cancelled);
    };
    if (m_session.intRecordKind == RecordKind::IrrigationPlans) {
        m_planName = stored;
        m_session.strRecordName = stored;
        // If the editor never ran, or was cancelled, while the scenario held a private copy, the
        // plan name goes back to that copy.
        if (backToCopy(runEditor()))
            m_planName = previous;
        choosePlanHandedBack();
        m_session.strRecordName.clear();
        return;
    }
    m_session.strRecordName = stored;
    setCurrentName(stored);
    const auto outcome = runEditor();
    // If the editor could not run, the scenario keeps its previous name whatever it is.
    if (!outcome || backToCopy(outcome))
        setCurrentName(previous);
    // Refilling chooses whatever name the scenario now holds.
    FillRecordList();
    m_session.strRecordName.clear();
}

void SelectionWindow::choosePlanHandedBack()
{
    FillRecordList();
    // A name the editor left that is no longer listed ends with nothing chosen.
    if (!m_planName.isEmpty())
        choose(m_planName.trimmed());
}

void SelectionWindow::plotCrop()
{
    const QString stored = chosenStoredName();
    if (stored.isEmpty())
        return;
    // Nine development values for the stored crop; if the record is missing, the user gets the
    // same warning as for any missing record.
    const auto days = readCropDevelopment(m_session, stored);
    if (!days) {
        dialogs().message(this, editors::missingRecordText(RecordKind::CropTypes, stored), text(933),
                          Icon::Warning);
        return;
    }
    const auto& d = *days;
    // The values go into the plot's input in the order they were read.
    const editors::CropDevelopmentInput in{d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8]};
    editors::PlotCropDevelopment(this, in);
}

// Overrides the dialog's reject so that Esc and closing do not dismiss the window; they clear the
// crop only when Clear Crop is shown and enabled.
void SelectionWindow::reject()
{
    // Esc is Clear Crop's key; the window has no other way to be closed from the keyboard.
    if (m_session.intRecordKind == RecordKind::CropTypes && !m_remove->isHidden() && m_remove->isEnabled())
        clearCrop();
}

void SelectionWindow::unload()
{
    // Runs once: later calls neither compact the crops again nor accept a second time.
    if (m_unloaded)
        return;
    // A crop slot left without a crop makes the later crops move up. Slot 3 has none after it:
    // clearing slot 1, for example, moves the crops of 2 and 3 up.
    if (m_session.intRecordKind == RecordKind::CropTypes && currentCrop().Name().empty() &&
        m_session.intCropNumber != 3)
        m_loader.compactCrops(m_session.intCropNumber);
    m_unloaded = true;
    QDialog::accept();
}

// ---- opening a saved scenario ---------------------------------------------------------------

bool SelectionWindow::openScenario(const QString& name)
{
    // No at the question keeps the window and the scenario as they are.
    if (!dialogs().askYesNo(this, text(928), QStringLiteral("Load Scenario")))
        return false;
    // Nothing is reset before it is known that the scenario can be read.
    if (!m_loader.databaseReadable())
        return true;
    // The wait cursor and the status text last only as long as the loading; restoreOverrideCursor
    // balances the one set.
    m_statusPanel->setText(text(938));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_loader.openScenario(name);
    m_statusPanel->clear();
    QApplication::restoreOverrideCursor();
    // The window closes after the loading, whether or not the scenario's row could be read.
    unload();
    return true;
}

// ---- deleting -------------------------------------------------------------------------------

void SelectionWindow::deleteRecord()
{
    const QString chosen = chosenName();
    if (chosen.isEmpty())
        return;
    const RecordKind kind = m_session.intRecordKind;
    // A record that is a private copy of a saved scenario is refused before any question is asked,
    // whatever the kind of refusal.
    if (copyRefusal(chosenStoredName()) != DeletionRefusal::None) {
        dialogs().message(this, refusalText(DeletionRefusal::PartOfSavedScenario, kind, {}),
                          state::kProgramTitle, Icon::Warning);
        return;
    }
    if (!dialogs().askYesNo(this, deletionQuestion(kind), text(444)))
        return;
    // Uses are checked against the name shown, after the user has confirmed.
    if (const DeletionRefusal refusal = usageRefusal(m_session, kind, chosen);
        refusal != DeletionRefusal::None) {
        dialogs().message(this, refusalText(refusal, kind, QString::fromStdString(currentCrop().Name())),
                          text(3215), Icon::Warning);
        return;
    }
    QString error;
    if (!selection::deleteRecord(m_session, kind, chosen, currentCrop(), &error)) {
        dialogs().message(this, error, state::kProgramTitle, Icon::Warning);
        return;
    }
    // The scenario's record is chosen again, and strRecordName is cleared so that no deleted name
    // remains.
    FillRecordList();
    m_session.strRecordName.clear();
    // The list chose the scenario's record again: deleting is offered from the next choice on.
    m_deleteOffered = false;
    updateButtons();
}

void SelectionWindow::deleteScenario()
{
    const QString chosen = chosenName();
    if (chosen.isEmpty())
        return;
    // The open scenario cannot be removed.
    if (scenarioRefusal(m_session, chosen) == DeletionRefusal::ScenarioInUse) {
        dialogs().message(this, refusalText(DeletionRefusal::ScenarioInUse, RecordKind::SavedScenarios, {}),
                          state::kProgramTitle);
        return;
    }
    if (!dialogs().askYesNo(this, text(441), text(444)))
        return;
    // The list is refilled even when the removal failed and its error was shown.
    if (QString error; !selection::deleteScenario(m_session, chosen, &error))
        dialogs().message(this, error, state::kProgramTitle, Icon::Warning);
    FillRecordList();
}

} // namespace fluvo::selection
