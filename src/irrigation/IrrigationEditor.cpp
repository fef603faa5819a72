/*
 * Edits one irrigation plan record for the crop held in one scenario slot. The constructor builds
 * a crop data tab, lets SideRules add its tabs, builds the schedule frame and then opens the
 * record. The schedule is kept either as a grid of dated events or as periods that PeriodSchedule
 * turns into events, and m_gridMode picks which one is shown, read and written. showRecord fits
 * the stored schedule window into the crop's season, writeRecord stores the current mode's
 * columns, and confirmed reloads every slot of the same crop type that held the plan.
 * makePlanEditor and showPlanViewer build the editor for a slot and give nullptr when the slot has
 * no crop.
 */
#include "irrigation/IrrigationEditor.h"

#include "irrigation/IrrigationPlot.h"
#include "irrigation/PeriodSchedule.h"
#include "irrigation/PlanRecord.h"
#include "irrigation/ScheduleGenerator.h"
#include "irrigation/ScheduleGrid.h"
#include "irrigation/SeasonDates.h"
#include "irrigation/SideRules.h"

#include "editors/CropDevelopmentPlot.h"
#include "editors/EditorHost.h"
#include "editors/Editors.h"
#include "editors/StoredValues.h"
#include "editors/ValueSlider.h"
#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/core/CheckedNumber.h"
#include "platform/core/Rounding.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WindowPlacement.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordLoaders.h"
#include "scenariodb/RecordNames.h"
#include "session/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fluvo::irrigation {

using editors::ValueSlider;
using localise::numberedString;
using platform::dialogs;
using platform::Icon;
using scenariodb::Recordset;

namespace {

// Passed to RecordEditor in the constructor, which ties this editor to IrrigationPlans records;
// RecordEditor reads the remaining entries.
const editors::EditorKind kIrrigation{scenariodb::RecordKind::IrrigationPlans,
                                      "frmIrrigation",
                                      618,
                                      "txtName",
                                      594,
                                      604,
                                      603,
                                      "lblDateEdited",
                                      809,
                                      613,
                                      611,
                                      false,
                                      "Error in cmdDelete button of frmIrrigation",
                                      "mnuHelpIrrigation",
                                      123,
                                      1040};

//! The deepest pre-irrigation wetting [cm]: down to the drains, or the soil profile without
//! drainage; 1 m while there is no drain depth.
int maxWettingDepth(const state::Session& s)
{
    // Depths are in metres and are converted to centimetres below: a drain depth of 1.8 gives 180.
    const double depth =
        s.bDrainageOff ? s.scenario.ScenarioSoil.SoilProfile() : s.scenario.ScenarioDrainage.Depth();
    // With drainage on, a drain depth that is 0, negative or NaN fails the test and gives 100. The
    // profile depth used without drainage skips this test.
    if (!s.bDrainageOff && !(depth > 0.0))
        return 100;
    const double cm = platform::roundHalfEven(100.0 * depth);
    // Clamping to 0..5000 before the cast keeps the conversion defined. A non-finite profile depth
    // also gives 100.
    return std::isfinite(cm) ? static_cast<int>(std::clamp(cm, 0.0, 5000.0)) : 100;
}

QPushButton* button(QWidget* parent, const char* name, int stringId)
{
    // The caption starts as the string number itself. layoutForMode later sets the texts of
    // cmdGrid, cmdAdd, cmdRemove and cmdClear from the string table. No auto-default, so Enter
    // does not click it.
    auto* b = new QPushButton(QString::number(stringId), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
    return l;
}

} // namespace

IrrigationEditor::IrrigationEditor(const editors::EditorSetup& setup, const model::CROP& crop, int cropNumber,
                                   QWidget* parent)
    : RecordEditor(setup, kIrrigation, parent), m_crop(crop), m_cropNumber(cropNumber)
{
    const state::Session& s = session();
    // Enter presses no button: nothing typed is thrown away by it.
    cancelButton()->setDefault(false);
    // At least one day, so a season of 0 or fewer days still gives a one-day window.
    m_duration = std::max(1, seasonDays());

    m_ruleTabs = new QTabWidget(this);
    m_ruleTabs->setObjectName(QStringLiteral("SSTabIrrigation"));
    // The crop data tab is added while the tab widget is empty, so it is tab 0, the one made
    // current below.
    buildCropData();
    m_sideRules = new SideRules(
        m_ruleTabs, {m_crop.PlantingDate(), seasonDays(), maxWettingDepth(s), s.bSalinityOff, s.pbCDVersion},
        this);
    connect(m_sideRules, &SideRules::changed, this, &IrrigationEditor::valueChanged);
    // buildSchedule must follow the creation of SideRules, because its closing layoutForMode calls
    // m_sideRules.
    buildSchedule();
    body()->addWidget(m_ruleTabs);
    body()->addWidget(m_scheduleFrame, 1);
    addFrame(m_cropFrame);
    for (QWidget* frame : {m_sideRules->preIrrigationFrame(), m_sideRules->rainfallFrame(),
                           m_sideRules->salinityFrame(), m_sideRules->controlledDrainageFrame()})
        addFrame(frame);
    addFrame(m_scheduleFrame);
    m_ruleTabs->setCurrentIndex(0);
    // A fixed size, the design's width in today's fonts (sliders long enough to use); the
    // height follows the schedule's kind.
    m_ruleTabs->setMinimumWidth(std::min(platform::layoutPixels(this, 11310), 1000) - 30);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (s.pbCDVersion) {
        // The variant takes the irrigation water's salinity from its daily inputs.
        m_sideRules->setWaterSalinityAvailable(false);
        m_ruleTabs->setTabVisible(4, false);
    }
    // openRecord runs last, once every control that showRecord fills exists.
    openRecord();
}

IrrigationEditor::~IrrigationEditor() = default;

void IrrigationEditor::buildCropData()
{
    auto* page = new QWidget;
    const int at = m_ruleTabs->addTab(page, QStringLiteral("639"));
    localise::setTabStringId(m_ruleTabs, at, 639);
    m_cropFrame = new QGroupBox(page);
    m_cropFrame->setObjectName(QStringLiteral("frameCropData"));
    localise::setStringId(m_cropFrame, 639);
    auto* grid = new QGridLayout(m_cropFrame);
    const struct
    {
        const char* name;
        int caption;
    } boxes[] = {{"txtCropName", 450},
                 {"txtCropNumber", 484},
                 {"txtPlantingDate", 451},
                 {"txtHarvest", 452},
                 {"txtDuration", 638}};
    // Planting is day 1 of the season, and harvest is day seasonDays().
    const int P = m_crop.PlantingDate();
    const QString texts[] = {cropBaseName(), QString::number(m_cropNumber), seasonDate(P, 1),
                             seasonDate(P, seasonDays()), QString::number(seasonDays())};
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLabel(m_cropFrame);
        localise::setStringId(caption, boxes[i].caption);
        auto* box = new QLineEdit(texts[i], m_cropFrame);
        box->setObjectName(QLatin1String(boxes[i].name));
        box->setReadOnly(true);
        caption->setBuddy(box);
        // Three caption and box pairs go in each row: box 4, the duration, lands in row 1, columns
        // 2 and 3.
        grid->addWidget(caption, i / 3, (i % 3) * 2);
        grid->addWidget(box, i / 3, (i % 3) * 2 + 1);
        m_cropBoxes[static_cast<std::size_t>(i)] = box;
    }
    m_plotData = new QPushButton(QStringLiteral("&Plot Crop Development"), page);
    m_plotData->setObjectName(QStringLiteral("cmdPlotData"));
    m_plotData->setAutoDefault(false);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_cropFrame);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_plotData);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(m_plotData, &QPushButton::clicked, this, &IrrigationEditor::plotCropDevelopment);
}

void IrrigationEditor::buildSchedule()
{
    const int P = m_crop.PlantingDate();
    // H is the last day of the day slider and the grid. Keeping it at least 1 means the slider
    // range 1..H is never empty.
    const int H = std::max(1, seasonDays());
    m_scheduleFrame = new QGroupBox(this);
    m_scheduleFrame->setObjectName(QStringLiteral("frameIrrigationSchedule"));
    localise::setStringId(m_scheduleFrame, 636);

    m_cmdGrid = button(m_scheduleFrame, "cmdGrid", 3204);
    m_cmdEditSchedule = new QPushButton(QStringLiteral("Define Schedule"), m_scheduleFrame);
    m_cmdEditSchedule->setObjectName(QStringLiteral("cmdEditSchedule"));
    m_cmdEditSchedule->setAutoDefault(false);
    m_cmdAdd = button(m_scheduleFrame, "cmdAddIrrigation", 3200);
    m_cmdRemove = button(m_scheduleFrame, "cmdRemoveIrrigation", 3201);
    m_cmdClear = button(m_scheduleFrame, "cmdClearAllIrrigations", 3202);
    m_chkPlot = button(m_scheduleFrame, "chkPlot", 325);
    m_chkPlot->setCheckable(true);
    m_chkPlot->setStyleSheet(QStringLiteral("QPushButton#chkPlot { background-color: #000080; color: white; "
                                            "border: 1px solid #000040; padding: 4px 10px; }"
                                            "QPushButton#chkPlot:disabled { color: #8080b0; }"));
    localise::setStringId(m_chkPlot, 325);
    m_gridHelp = new QToolButton(m_scheduleFrame);
    m_gridHelp->setObjectName(QStringLiteral("imgHelp1"));
    m_gridHelp->setText(QStringLiteral("?"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_cmdGrid, m_cmdEditSchedule, m_cmdAdd, m_cmdRemove, m_cmdClear})
        buttons->addWidget(b);
    buttons->addStretch(1);

    // Scale 1 and no format, so the label shows the day number as it is.
    m_daySlider = new ValueSlider(m_scheduleFrame, QStringLiteral("HScrollIrrigationDate"), 1, H, 10, 1, {});
    m_daySlider->caption()->setObjectName(QStringLiteral("lblApplicationDate"));
    localise::setStringId(m_daySlider->caption(), 632);
    m_daySlider->valueLabel()->setObjectName(QStringLiteral("lblIrrigationDateValue"));
    m_daySlider->setEnabled(false);
    m_startCaption = new QLabel(QStringLiteral("Schedule Start Date"), m_scheduleFrame);
    m_startCaption->setObjectName(QStringLiteral("lblStartDate"));
    localise::setStringId(m_startCaption, 606);
    m_startValue = valueLabel(m_scheduleFrame, "lblStartDateValue");
    m_finishCaption = new QLabel(QStringLiteral("Finish Date"), m_scheduleFrame);
    m_finishCaption->setObjectName(QStringLiteral("lblFinishDate"));
    localise::setStringId(m_finishCaption, 607);
    m_finishValue = valueLabel(m_scheduleFrame, "lblFinishDateValue");
    auto* dates = new QGridLayout;
    m_daySlider->addToGrid(dates, 0, 0);
    dates->addWidget(m_startCaption, 1, 0);
    dates->addWidget(m_startValue, 1, 1);
    auto* finishRow = new QHBoxLayout;
    finishRow->addWidget(m_finishCaption);
    finishRow->addWidget(m_finishValue);
    finishRow->addStretch(1);
    dates->addLayout(finishRow, 1, 2);
    dates->setColumnStretch(2, 1);

    m_periods = new PeriodSchedule(m_scheduleFrame, {P, H, session().bDrainageOff});
    connect(m_periods, &PeriodSchedule::changed, this, &IrrigationEditor::valueChanged);
    // Period 1 holds the help picture of the periods.
    auto* periodHelp = new QToolButton(m_periods->tabs()->widget(0));
    periodHelp->setObjectName(QStringLiteral("imgHelp0"));
    periodHelp->setText(QStringLiteral("?"));
    // The help button is placed only when period 1's page uses a grid layout.
    if (auto* grid = qobject_cast<QGridLayout*>(m_periods->tabs()->widget(0)->layout()))
        grid->addWidget(periodHelp, 0, 3);
    m_grid = new ScheduleGrid(H, m_scheduleFrame);
    connect(m_grid, &ScheduleGrid::changed, this, &IrrigationEditor::valueChanged);
    m_grid->hide();

    auto* right = new QVBoxLayout;
    right->addLayout(dates);
    right->addWidget(m_periods->tabs(), 1);
    right->addWidget(m_grid);
    auto* plotRow = new QHBoxLayout;
    plotRow->addWidget(m_chkPlot);
    plotRow->addWidget(m_gridHelp);
    plotRow->addStretch(1);
    right->addLayout(plotRow);
    right->addStretch(0);
    auto* layout = new QHBoxLayout(m_scheduleFrame);
    layout->addLayout(buttons);
    layout->addLayout(right, 1);

    connect(m_cmdGrid, &QPushButton::clicked, this, &IrrigationEditor::switchMode);
    connect(m_cmdEditSchedule, &QPushButton::clicked, this, &IrrigationEditor::defineSchedule);
    connect(m_cmdAdd, &QPushButton::clicked, this, &IrrigationEditor::addSchedule);
    connect(m_cmdRemove, &QPushButton::clicked, this, &IrrigationEditor::removeSchedule);
    connect(m_cmdClear, &QPushButton::clicked, this, &IrrigationEditor::clearSchedule);
    connect(m_chkPlot, &QPushButton::toggled, this, &IrrigationEditor::plotSchedule);
    connect(m_gridHelp, &QToolButton::clicked, this, [this] { localise::showHelpTopic(this, 1046); });
    connect(periodHelp, &QToolButton::clicked, this, [this] { localise::showHelpTopic(this, 1045); });
    // Applies the visibility and captions of the current mode before any record is read.
    layoutForMode();
}

void IrrigationEditor::layoutForMode()
{
    const bool grid = m_gridMode;
    m_cmdEditSchedule->setVisible(grid);
    // Grid mode gives the three buttons their event captions, and the periods mode their period
    // captions; cmdGrid's caption swaps along with them.
    const int captions[3] = {grid ? 634 : 3200, grid ? 633 : 3201, grid ? 635 : 3202};
    QPushButton* buttons[3] = {m_cmdAdd, m_cmdRemove, m_cmdClear};
    for (int i = 0; i < 3; ++i) {
        localise::setStringId(buttons[i], captions[i]);
        buttons[i]->setText(numberedString(captions[i]));
        buttons[i]->setEnabled(true);
    }
    localise::setStringId(m_cmdGrid, grid ? 3205 : 3204);
    m_cmdGrid->setText(numberedString(grid ? 3205 : 3204));
    m_grid->setVisible(grid);
    m_periods->tabs()->setVisible(!grid);
    // The day of the next event and the plot belong to the grid; the schedule's window is the
    // generator's and is only shown while the periods make the schedule.
    m_daySlider->setEnabled(grid);
    m_daySlider->setVisible(grid);
    m_chkPlot->setVisible(grid);
    m_gridHelp->setVisible(grid);
    for (QLabel* l : {m_startCaption, m_startValue, m_finishCaption, m_finishValue})
        l->setEnabled(!grid);
    // Leaching is offered only in the periods mode and only with salinity on.
    m_sideRules->setLeachingAvailable(!grid && !session().bSalinityOff);
    // The grid's total is refreshed each time it comes into view.
    if (grid)
        m_grid->updateTotal();
}

QString IrrigationEditor::cropBaseName() const
{
    return scenariodb::cropBaseName(QString::fromStdString(m_crop.Name()));
}

void IrrigationEditor::setNewRecordColumns(Recordset& row)
{
    row.setValue(QStringLiteral("CropXXX"), cropBaseName());
}

void IrrigationEditor::showScheduleDates()
{
    const int P = m_crop.PlantingDate();
    m_startValue->setText(seasonDate(P, m_startDay));
    // The count includes the first day: a start of 10 with a duration of 30 ends on day 39.
    m_finishValue->setText(seasonDate(P, m_startDay + m_duration - 1));
}

void IrrigationEditor::showRecord(const Recordset& row, editors::StoredValues& values)
{
    const int H = std::max(1, seasonDays());
    // A new record gets default side rules, a window over the whole season and fresh periods in
    // the periods mode.
    if (isNewRecord()) {
        m_sideRules->showRecord(values, true);
        m_startDay = 1;
        m_duration = H;
        showScheduleDates();
        m_daySlider->scrollBar()->setMaximum(H);
        m_daySlider->setValue(1);
        m_periods->startNew();
        m_gridMode = false;
        layoutForMode();
        return;
    }
    m_sideRules->showRecord(values, false);
    // The schedule's window against the season: cut with a message, to be confirmed by the user.
    // The editor stores a first day of 1 or later; a length of 0 (a plan without periods) reads
    // as 1.
    const QString start = QStringLiteral("StartDatXXX");
    const QString length = QStringLiteral("IrrigationDurationXXX");
    m_startDay = values.wholeFrom(start, 1);
    m_duration = std::max(1, values.wholeFrom(length, 0));
    // A value cut here that was brought into range already is named with those, not by a
    // message that puts the cut down to a change of the crop.
    const QString cdStart = QStringLiteral("CDStartDateXXX");
    const QString cdLength = QStringLiteral("CDDurationXXX");
    int message = 0;
    // For a 120-day season: a start of 130 resets the window to 1..120 with message 822. A start
    // of 100 with a length of 30 would end on day 129, so it is cut to 21 days with message 823.
    if (m_startDay > H) {
        m_startDay = 1;
        m_duration = H;
        message = values.noted(start) ? 0 : 822;
    } else if (m_startDay + m_duration - 1 > H) {
        m_duration = H - m_startDay + 1;
        message = values.noted(length) ? 0 : 823;
    } else if (row.boolean(QStringLiteral("CDXXX")) &&
               values.withinField(cdStart) + values.withinField(cdLength) > H + 91) {
        message = values.noted(cdStart) || values.noted(cdLength) ? 0 : 823;
    }
    // The notes on these columns report the window as finally shown, after the season cut.
    values.shownAs(start, m_startDay);
    values.shownAs(length, m_duration);
    if (message > 0)
        messageOverEditor(numberedString(message), numberedString(809), Icon::Information);
    showScheduleDates();
    m_daySlider->scrollBar()->setMaximum(H);
    m_daySlider->setValue(1);
    // GridXXX is written as -1 or 0 by writeRecord.
    m_gridMode = row.boolean(QStringLiteral("GridXXX"));
    showStoredSchedule(row);
}

void IrrigationEditor::showStoredSchedule(const Recordset& row)
{
    const std::string dates = row.text(QStringLiteral("DatesXXX")).toStdString();
    const std::string amounts = row.text(QStringLiteral("AmountsXXX")).toStdString();
    // Grid mode loads the events into the grid and starts fresh periods; a true return from
    // loadEvents brings message 818.
    if (m_gridMode) {
        if (m_grid->loadEvents(dates, amounts))
            messageOverEditor(numberedString(818), numberedString(809), Icon::Information);
        m_periods->startNew();
    } else {
        m_periods->show(decodePeriods(row.text(QStringLiteral("PlansXXX")).toStdString(),
                                      row.text(QStringLiteral("TimingsXXX")).toStdString(), dates, amounts));
    }
    // The layout follows the mode just read.
    layoutForMode();
}

void IrrigationEditor::writeRecord(Recordset& row) const
{
    // The crop is stored from the read-only crop name box, which holds the base name set in
    // buildCropData.
    row.setValue(QStringLiteral("CropXXX"), m_cropBoxes[0]->text());
    m_sideRules->writeRecord(row);
    row.setValue(QStringLiteral("GridXXX"), m_gridMode ? -1 : 0);
    // Grid mode stores its own window and events and leaves PlansXXX and TimingsXXX as they were.
    if (m_gridMode) {
        const auto [dates, amounts] = encodeGrid(m_grid->events());
        row.setValue(QStringLiteral("StartDatXXX"), m_startDay);
        row.setValue(QStringLiteral("IrrigationDurationXXX"), m_duration);
        row.setValue(QStringLiteral("NumberOfApplications"), m_grid->eventCount());
        row.setValue(QStringLiteral("DatesXXX"), QString::fromStdString(dates));
        row.setValue(QStringLiteral("AmountsXXX"), QString::fromStdString(amounts));
        return;
    }
    const PeriodColumns c = encodePeriods(m_periods->settings(), m_periods->periodCount());
    // The periods mode always starts on day 1. It takes the duration, the count and all the texts
    // from encodePeriods.
    row.setValue(QStringLiteral("StartDatXXX"), 1);
    row.setValue(QStringLiteral("IrrigationDurationXXX"), c.duration);
    row.setValue(QStringLiteral("NumberOfApplications"), c.count);
    row.setValue(QStringLiteral("DatesXXX"), QString::fromStdString(c.dates));
    row.setValue(QStringLiteral("AmountsXXX"), QString::fromStdString(c.amounts));
    row.setValue(QStringLiteral("PlansXXX"), QString::fromStdString(c.plans));
    row.setValue(QStringLiteral("TimingsXXX"), QString::fromStdString(c.timings));
}

bool IrrigationEditor::entriesRefused()
{
    // A day typed into the grid is checked and placed before anything is stored.
    if (m_gridMode)
        m_grid->commitEdit();
    const QString name = nameBox()->text();
    // A blank or whitespace-only name is refused first, then a name with an apostrophe. Either
    // returns true, so nothing is stored.
    if (name.trimmed().isEmpty()) {
        refuse(608, 611, nameBox());
        return true;
    }
    if (name.contains(QLatin1Char('\''))) {
        refuse(612, 611, nameBox());
        return true;
    }
    // The grid needs no further check; periods must pass PeriodSchedule::acceptable.
    return !m_gridMode && !m_periods->acceptable(this);
}

bool IrrigationEditor::askToProceed()
{
    const state::Session& s = session();
    const QString crop = QString::fromStdString(m_crop.Name());
    // Slot 4 exists only with pbCDVersion, and the editor's own slot is skipped.
    const int last = s.pbCDVersion ? 4 : 3;
    for (int n = 1; n <= last; ++n) {
        if (n == m_cropNumber || !s.scenario.hasCrop(n))
            continue;
        // If another slot holds a plan of this name for a crop of the same name, the question is
        // 2418; otherwise it is 2417. The answer is returned either way.
        if (s.scenario.planName(n) == recordName() && s.scenario.cropName(n) == crop)
            return dialogs().askYesNo(this, numberedString(2418), state::kProgramTitle);
    }
    return dialogs().askYesNo(this, numberedString(2417), numberedString(809));
}

void IrrigationEditor::afterOpen()
{
    const state::Session& s = session();
    // Tab 4 is hidden when drainage is off.
    if (s.bDrainageOff)
        m_ruleTabs->setTabVisible(4, false);
    // Repeats the leaching check after the record has set m_gridMode.
    if (s.bSalinityOff || m_gridMode)
        m_sideRules->setLeachingAvailable(false);
}

void IrrigationEditor::confirmed(const QString& oldName, const QString& newName, bool renamed)
{
    // Every slot that holds this plan of this crop type runs what was stored, under its name.
    const state::Session& s = session();
    const int last = s.pbCDVersion ? 4 : 3;
    for (int n = 1; n <= last; ++n) {
        // Slots are matched by crop base name, so every crop of this type is considered, this
        // editor's own slot included.
        if (!s.scenario.hasCrop(n) || scenariodb::cropBaseName(s.scenario.cropName(n)) != cropBaseName())
            continue;
        const QString held = s.scenario.planName(n);
        // Names are compared without regard to case.
        if (held.compare(oldName, Qt::CaseInsensitive) == 0) {
            reloadSlot(n, newName);
        } else if (renamed && scenariodb::isPrivateName(held) &&
                   scenariodb::baseName(held).compare(oldName, Qt::CaseInsensitive) == 0) {
            // The open scenario's own copy went with the rename: the slot names it as it is now.
            const QString copy = scenariodb::privateName(scenariodb::owningScenario(held), newName);
            // The copy is reloaded only if the held name no longer finds a plan and the new
            // private name does; otherwise the slot keeps what it holds.
            if (!planStored(held) && planStored(copy))
                reloadSlot(n, copy);
        }
    }
}

bool IrrigationEditor::planStored(const QString& name) const
{
    // The database is opened read-only and closes when the function returns.
    scenariodb::Database db(session().strDatabasePath, scenariodb::Database::Mode::ReadOnly);
    Recordset row = scenariodb::findPlan(db, name, cropBaseName());
    return row.isValid() && row.recordCount() > 0;
}

void IrrigationEditor::reloadSlot(int slot, const QString& name)
{
    state::Session& s = session();
    // The slot takes the new name before the load, and keeps it even when the plan is not found or
    // is refused.
    s.scenario.setPlanName(slot, name);
    model::CROP& crop = s.scenario.ScenarioCrops.CROP(slot);
    {
        scenariodb::Database db(s.strDatabasePath, scenariodb::Database::Mode::ReadOnly);
        Recordset row = scenariodb::findPlan(db, name, cropBaseName());
        row.moveFirst();
        if (!row.isValid() || row.eof())
            return;
        QString problem;
        int refused =
            scenariodb::loadPlanRow(row, crop.IrrigationPlan(), cropBaseName(), s.bSalinityOff, &problem);
        if (refused < 0) {
            dialogs().message(this, problem, numberedString(933), Icon::Warning);
            return;
        }
        for (; refused > 0; --refused)
            dialogs().message(this, QString::fromLatin1(model::IrrigationPlan::kLengthMessage),
                              state::kProgramTitle);
    }
    // Only slots 1 to 3 report an input status. intCropNumber is set to the slot for the update
    // and then restored, so the session's current crop is unchanged afterwards.
    if (slot <= 3 && host() != nullptr) {
        const int current = s.intCropNumber;
        s.intCropNumber = slot;
        host()->updateInputStatus(scenariodb::RecordKind::IrrigationPlans,
                                  scenariodb::checkIrrigationDates(crop, crop.IrrigationPlan()).ok());
        s.intCropNumber = current;
    }
}

bool IrrigationEditor::removalRefused()
{
    // Another slot that holds a plan of this name for this crop type keeps it.
    const state::Session& s = session();
    const QString name = recordName().trimmed();
    // Only slots 1 to 3 are searched. A match by trimmed, case-insensitive name and the same crop
    // base name refuses the removal with a warning.
    for (int n = 1; n <= 3; ++n) {
        if (n == m_cropNumber || !s.scenario.hasCrop(n))
            continue;
        if (s.scenario.planName(n).trimmed().compare(name, Qt::CaseInsensitive) == 0 &&
            scenariodb::cropBaseName(s.scenario.cropName(n)) == cropBaseName()) {
            dialogs().message(this, numberedString(3214), numberedString(3215), Icon::Warning);
            return true;
        }
    }
    return false;
}

bool IrrigationEditor::discardConfirmed()
{
    // A hidden or disabled Confirm leaves nothing to confirm, so the window closes without a
    // question.
    if (confirmButton()->isHidden() || !confirmButton()->isEnabled())
        return true;
    return dialogs().askYesNo(
        this,
        QStringLiteral("The changes made to this irrigation plan have not been confirmed. "
                       "Do you want to close the window without them?"),
        windowTitle());
}

void IrrigationEditor::switchMode()
{
    // The switch is reported through valueChanged like any other edit.
    m_gridMode = !m_gridMode;
    layoutForMode();
    valueChanged();
}

void IrrigationEditor::defineSchedule()
{
    ScheduleGenerator generator(
        m_crop.PlantingDate(), seasonDays(), m_startDay, m_duration,
        [this](const ScheduleGenerator::Series& series) {
            // The generated series sets the window and replaces the grid's events. For example,
            // start 10, finish 40 and interval 10 give (40 - 10) / 10 + 1 = 4 events.
            m_startValue->setText(series.startText);
            m_startDay = series.start;
            m_duration = series.finish - series.start + 1;
            m_finishValue->setText(series.finishText);
            m_daySlider->setValue(1);
            m_grid->replaceEvents(series.start, series.interval,
                                  (series.finish - series.start) / series.interval + 1, series.amount);
            valueChanged();
        },
        this);
    // The callback runs while the generator is open as a modal dialog; closing it without a series
    // leaves the schedule as it was.
    platform::showModal(generator);
}

void IrrigationEditor::addSchedule()
{
    // In grid mode the new event is placed on the day the slider shows.
    if (m_gridMode)
        m_grid->addEvent(m_daySlider->value());
    else
        m_periods->addPeriod();
}

void IrrigationEditor::removeSchedule()
{
    if (m_gridMode)
        m_grid->removeSelectedEvents();
    else
        m_periods->removePeriod();
}

void IrrigationEditor::clearSchedule()
{
    if (m_gridMode)
        m_grid->clearEvents();
    else
        m_periods->clearAllPeriods();
}

void IrrigationEditor::plotSchedule()
{
    // A plot changes nothing: Confirm (and Cancel's question) stay as they were.
    if (!m_chkPlot->isChecked())
        return;
    std::vector<std::pair<int, double>> events;
    for (const auto& [day, amount] : m_grid->events())
        events.emplace_back(cellNumber(day), cellNumber(amount));
    CumulativePlotWindow plot(cumulativeIrrigation(seasonDays(), m_sideRules->preIrrigationAmount(), events),
                              this);
    platform::showModal(plot);
    m_grid->setUpdatesEnabled(true);
    // Unchecking after the plot closes fires toggled again, which returns at the test above.
    if (m_chkPlot->isChecked())
        m_chkPlot->setChecked(false);
}

void IrrigationEditor::plotCropDevelopment()
{
    // Metres are converted to whole centimetres: 0.05 gives 5, and a value that does not convert
    // gives 0.
    const auto cm = [](float metres) { return platform::roundedIn(100.0 * metres).value_or(0); };
    editors::PlotCropDevelopment(
        this, {cm(m_crop.PlantingDepth()), cm(m_crop.MaxRootDepth()), m_crop.MaxRootDuration(),
               m_crop.EmergenceDuration(), m_crop.Cover20Duration(), m_crop.FullCoverDuration(),
               m_crop.MaturityDuration(), m_crop.HarvestDuration(), m_crop.MaxCover()});
}

std::unique_ptr<IrrigationEditor> makePlanEditor(const editors::EditorSetup& setup, QWidget* parent)
{
    state::Session& s = *setup.session;
    const int slot = s.intCropNumber;
    // The caller must handle nullptr, which is returned when the current slot holds no crop.
    if (!s.scenario.hasCrop(slot))
        return nullptr;
    return std::make_unique<IrrigationEditor>(setup, s.scenario.ScenarioCrops.CROP(slot), slot, parent);
}

IrrigationEditor* showPlanViewer(state::Session& session, int slot, QWidget* parent)
{
    if (!session.scenario.hasCrop(slot))
        return nullptr;
    // The new editor is moved into showAsViewer, which takes ownership; the result is cast back to
    // IrrigationEditor.
    return static_cast<IrrigationEditor*>(editors::showAsViewer(std::make_unique<IrrigationEditor>(
        editors::viewerSetup(session), session.scenario.ScenarioCrops.CROP(slot), slot, parent)));
}

} // namespace fluvo::irrigation
