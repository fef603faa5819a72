/*
 * Lays out the crop type editor: seven day sliders (planting day plus six stage days), cover,
 * root, interception, transpiration and ponding sliders. Most of them are bound to record columns,
 * so the RecordEditor base reads and writes them. The three ponding columns are handled by hand:
 * showRecord reads them only when the row has all three with values, and m_pondingMissing carries
 * that decision on to writeRecord and afterOpen. Stage labels depend on m_plantingDay, which
 * showStageLabel(0) sets before it relabels the other six. Confirm, Remove and the name check
 * consult the other crop slots through otherSlots.
 */
#include "editors/CropEditor.h"

#include "editors/EditorHost.h"
#include "editors/EditorText.h"
#include "editors/StoredValues.h"
#include "editors/ValueSlider.h"

#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/ui/Dialogs.h"
#include "scenariodb/RecordLoaders.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace fluvo::editors {

using localise::numberedString;
using scenariodb::Recordset;

namespace {

// The editor's record kind, form name, name box and date label names, error text and help menu
// name, handed to the RecordEditor base; the bare numbers are passed on as they stand.
const EditorKind kCrop{scenariodb::RecordKind::CropTypes,
                       "frmCrops",
                       475,
                       "txtName",
                       450,
                       454,
                       453,
                       "lblDateEdited",
                       438,
                       469,
                       467,
                       true,
                       "Error in cmdDelete button of frmCrops",
                       "mnuHelpCrops",
                       121,
                       1030};

// Names of the ponding columns. They are not bound with bindColumn, because a database may lack
// them; showRecord and writeRecord use them directly.
const QString kMaxPond = QStringLiteral("MaxPondDepthXXX");
const QString kKcPond = QStringLiteral("KcPondXXX");
const QString kReduceET = QStringLiteral("ReduceETExcessXXX");

// A stringId above 0 gives the frame its localised caption; 0 keeps the literal caption passed in.
QGroupBox* frame(QWidget* parent, const char* name, int stringId, const QString& caption = {})
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    if (stringId > 0)
        localise::setStringId(f, stringId);
    return f;
}

// The initial value is set last, after the format is in place, so the value label shows it
// formatted; a captionString of 0 uses the literal caption instead.
ValueSlider* slider(QWidget* parent, const QString& name, int minimum, int maximum, int largeStep,
                    int initial, int scale, ValueSlider::Format format, const QString& valueName,
                    int captionString, const QString& caption = {})
{
    auto* s = new ValueSlider(parent, name, minimum, maximum, largeStep, scale, std::move(format));
    s->valueLabel()->setObjectName(valueName);
    if (captionString > 0)
        localise::setStringId(s->caption(), captionString);
    else
        s->caption()->setText(caption);
    s->setValue(initial);
    return s;
}

// Shows the raw value divided by divisor after the prefix, e.g. value 35 with prefix "a = ",
// divisor 100 and 2 decimals shows "a = 0.35".
ValueSlider::Format prefixed(const QString& prefix, int divisor, int decimals)
{
    return [prefix, divisor, decimals](int v) {
        return prefix + fixedText(static_cast<double>(v) / divisor, decimals);
    };
}

} // namespace

CropEditor::CropEditor(const EditorSetup& setup, QWidget* parent) : RecordEditor(setup, kCrop, parent)
{
    auto* numberCaption = new QLabel(this);
    numberCaption->setObjectName(QStringLiteral("lblCropNumber"));
    localise::setStringId(numberCaption, 484);
    // Read-only; afterOpen replaces the "1" with the session's crop number.
    m_cropNumber = new QLineEdit(QStringLiteral("1"), this);
    m_cropNumber->setObjectName(QStringLiteral("txtCropNumber"));
    m_cropNumber->setReadOnly(true);
    m_cropNumber->setFixedWidth(40);
    header()->addWidget(numberCaption, 2, 2, Qt::AlignRight);
    header()->addWidget(m_cropNumber, 2, 3, Qt::AlignLeft);

    // Crop cover development: the planting day and the six stage days.
    QGroupBox* stages = frame(this, "frameCropCover", 476);
    auto* stageGrid = new QGridLayout(stages);
    auto* years = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* year = new QLabel(stages);
        year->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        localise::setStringId(year, 488 + i);
        year->setAlignment(Qt::AlignCenter);
        year->setStyleSheet(QStringLiteral("border-bottom: 1px solid gray;"));
        years->addWidget(year, 1);
    }
    // Caption strings in m_date order: planting, emergence, 20 % cover, full cover, maturity,
    // harvest, maximum root day.
    const int stageCaptions[] = {451, 456, 463, 462, 455, 452, 457};
    for (int i = 0; i < 7; ++i) {
        const bool planting = i == 0;
        // The planting slider takes a day of the year (1..365); the stage sliders take days after
        // planting (1..731). All start at 365.
        m_date[static_cast<std::size_t>(i)] =
            slider(stages, QStringLiteral("scrollDate%1").arg(i), 1, planting ? 365 : 731, 30, 365, 1, {},
                   QStringLiteral("lblDateValue%1").arg(i), stageCaptions[i]);
        m_date[static_cast<std::size_t>(i)]->valueLabel()->setMinimumWidth(130);
        // Planting goes in grid row 0 and stage i in row i + 1, which leaves row 1 free for the
        // two year labels added below.
        m_date[static_cast<std::size_t>(i)]->addToGrid(stageGrid, i == 0 ? 0 : i + 1);
        // Each change relabels its own slider; a planting change relabels all seven, because every
        // stage date is counted from it.
        connect(m_date[static_cast<std::size_t>(i)], &ValueSlider::changed, this,
                [this, i] { showStageLabel(i); });
    }
    stageGrid->addLayout(years, 1, 2);
    auto* help = new QToolButton(stages);
    help->setObjectName(QStringLiteral("imgHelp"));
    help->setText(QStringLiteral("?"));
    connect(help, &QToolButton::clicked, this, [this] { localise::showHelpTopic(this, 1033); });
    stageGrid->addWidget(help, 0, 3);
    stageGrid->setColumnStretch(2, 1);
    stageGrid->setRowStretch(8, 1);

    // Cover and roots.
    QGroupBox* coverFrame = frame(this, "frameCover", 478);
    auto* coverGrid = new QGridLayout(coverFrame);
    // Maximum, initial value and caption of the maximum cover, mulch cover and crop coefficient
    // sliders; only the coefficient may exceed 100.
    const struct
    {
        int maximum, initial, caption;
    } covers[] = {{100, 20, 460}, {100, 72, 485}, {150, 0, 486}};
    for (int i = 0; i < 3; ++i) {
        m_cover[static_cast<std::size_t>(i)] = slider(
            coverFrame, QStringLiteral("scrollCover%1").arg(i), 0, covers[i].maximum, 10, covers[i].initial,
            1, [](int v) { return QLatin1Char(' ') + QString::number(v); },
            QStringLiteral("lblCoverValue%1").arg(i), covers[i].caption);
        m_cover[static_cast<std::size_t>(i)]->addToGrid(coverGrid, i);
    }
    coverGrid->setColumnStretch(2, 1);
    QGroupBox* rootFrame = frame(this, "frameRoots", 477);
    auto* rootGrid = new QGridLayout(rootFrame);
    for (int i = 0; i < 2; ++i) {
        // Raw values are shown divided by 100 with two decimals, e.g. a maximum depth of 120 shows
        // as 1.20; plotInput passes the raw values on.
        m_depth[static_cast<std::size_t>(i)] =
            slider(rootFrame, QStringLiteral("scrollDepth%1").arg(i), 0, i == 0 ? 100 : 500, 10, 2, 100,
                   ValueSlider::fixed(100, 2), QStringLiteral("lblDepthValue%1").arg(i), 458 + i);
        m_depth[static_cast<std::size_t>(i)]->addToGrid(rootGrid, i);
    }
    rootGrid->setColumnStretch(2, 1);

    // Interception: Peff = a(P - b).
    QGroupBox* interception = frame(this, "frameInterception", 0, QStringLiteral("&Interception"));
    auto* interceptGrid = new QGridLayout(interception);
    m_interception = new QCheckBox(interception);
    m_interception->setObjectName(QStringLiteral("chkInterception"));
    localise::setStringId(m_interception, 480);
    m_peff = new QLabel(interception);
    m_peff->setObjectName(QStringLiteral("lblPeff"));
    localise::setStringId(m_peff, 481);
    interceptGrid->addWidget(m_interception, 0, 0);
    interceptGrid->addWidget(m_peff, 0, 1, 1, 2);
    // a runs 0..100 and is shown as 0.00..1.00; b is shown as a whole number. Both have empty
    // captions.
    m_intercept[0] =
        slider(interception, QStringLiteral("scrollIntercept0"), 0, 100, 10, 0, 100,
               prefixed(QStringLiteral("a = "), 100, 2), QStringLiteral("lblInterceptValue0"), 0);
    m_intercept[1] = slider(interception, QStringLiteral("scrollIntercept1"), 0, 100, 10, 0, 1,
                            prefixed(QStringLiteral("b = "), 1, 0), QStringLiteral("lblInterceptValue1"), 0);
    for (int i = 0; i < 2; ++i)
        m_intercept[static_cast<std::size_t>(i)]->addToGrid(interceptGrid, i + 1);
    interceptGrid->setColumnStretch(2, 1);

    // Transpiration factors.
    QGroupBox* salinity = frame(this, "frameSalinity", 0, QStringLiteral("Transpiration Factors"));
    auto* salinityGrid = new QGridLayout(salinity);
    // Raw ranges and their shown values: p-fraction 0..100 as 0.00..1.00 (starting at 0.50), Ky up
    // to 1.50, threshold up to 10.00, slope up to 50.00.
    m_pFraction =
        slider(salinity, QStringLiteral("HScrollpFract"), 0, 100, 10, 50, 100, ValueSlider::fixed(100, 2),
               QStringLiteral("lblpFraction"), 0, QStringLiteral("p-Fraction"));
    m_ky = slider(salinity, QStringLiteral("HScrollKY"), 0, 150, 10, 0, 100, ValueSlider::fixed(100, 2),
                  QStringLiteral("lblKy"), 0, QStringLiteral("Yield Response"));
    m_salThresh =
        slider(salinity, QStringLiteral("HScrollSalThresh"), 0, 1000, 100, 0, 100, ValueSlider::fixed(100, 2),
               QStringLiteral("lblSalThresh"), 0, QStringLiteral("Salinity Threshold (dS/m)"));
    m_salSlope =
        slider(salinity, QStringLiteral("HScrollSalSlope"), 0, 5000, 100, 0, 100, ValueSlider::fixed(100, 2),
               QStringLiteral("lblSalSlope"), 0, QStringLiteral("Slope (%/dS/m)"));
    int row = 0;
    for (ValueSlider* s : {m_pFraction, m_ky, m_salThresh, m_salSlope})
        s->addToGrid(salinityGrid, row++);
    m_excessWater = new QCheckBox(QStringLiteral("Reduce ET due to excess water"), salinity);
    m_excessWater->setObjectName(QStringLiteral("chkExcessWater"));
    salinityGrid->addWidget(m_excessWater, row, 0, 1, 3);
    salinityGrid->setColumnStretch(2, 1);

    // Ponding.
    m_pondingFrame = frame(this, "Frame1", 0, QStringLiteral("Ponding"));
    auto* pondGrid = new QGridLayout(m_pondingFrame);
    // Maximum ponding 0..500 is shown in tenths (up to 50.0); Kc for ponding starts at 120, shown
    // as 1.20.
    m_maxPond =
        slider(m_pondingFrame, QStringLiteral("scrollMaxPond"), 0, 500, 10, 0, 10, ValueSlider::fixed(10, 1),
               QStringLiteral("lblMaxPondValue"), 0, QStringLiteral("Max ponding depth (cm)"));
    m_maxPond->caption()->setObjectName(QStringLiteral("Label6"));
    m_kcPond = slider(m_pondingFrame, QStringLiteral("scrollKcPonding"), 0, 200, 10, 120, 100,
                      ValueSlider::fixed(100, 2), QStringLiteral("lblPondKcValue"), 0,
                      QStringLiteral("Kc for ponding"));
    m_kcPond->caption()->setObjectName(QStringLiteral("Label5"));
    m_maxPond->addToGrid(pondGrid, 0);
    m_kcPond->addToGrid(pondGrid, 1);
    pondGrid->setColumnStretch(2, 1);

    // Left column: stages above, salinity over two rows. Right column: cover, roots and
    // interception stacked in row 0, ponding in row 1.
    auto* columns = new QGridLayout;
    columns->addWidget(stages, 0, 0);
    columns->addWidget(salinity, 1, 0, 2, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(coverFrame);
    right->addWidget(rootFrame);
    right->addWidget(interception);
    right->addStretch(1);
    columns->addLayout(right, 0, 1);
    columns->addWidget(m_pondingFrame, 1, 1);
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 1);
    body()->addLayout(columns);
    for (QWidget* f : {static_cast<QWidget*>(stages), static_cast<QWidget*>(coverFrame),
                       static_cast<QWidget*>(rootFrame), static_cast<QWidget*>(interception),
                       static_cast<QWidget*>(salinity), static_cast<QWidget*>(m_pondingFrame)})
        addFrame(f);

    m_plot = new QPushButton(QStringLiteral("&Plot Crop Development"), this);
    m_plot->setObjectName(QStringLiteral("cmdPlotData"));
    // Keeps the button from becoming the default button when it takes focus, so Enter does not
    // open the plot.
    m_plot->setAutoDefault(false);
    addButton(m_plot);
    connect(m_plot, &QPushButton::clicked, this, &CropEditor::plotDevelopment);
    connect(m_interception, &QCheckBox::toggled, this, &CropEditor::interceptionChanged);
    // Lets eventFilter see Cancel's focus-out events.
    cancelButton()->installEventFilter(this);

    // The order in which a record is read: the planting day before the stage days.
    const QString dateColumns[] = {QStringLiteral("PlantingDate"),    QStringLiteral("EmergenceDateXXX"),
                                   QStringLiteral("Cover20DateXXX"),  QStringLiteral("FullCoverDateXXX"),
                                   QStringLiteral("MaturityDateXXX"), QStringLiteral("HarvestDate"),
                                   QStringLiteral("MaxRootDateXXX")};
    // dateColumns[i] must match m_date[i]: the maximum root day is both the seventh slider and the
    // last column.
    for (int i = 0; i < 7; ++i)
        bindColumn(dateColumns[i], m_date[static_cast<std::size_t>(i)]);
    bindColumn(QStringLiteral("PlantingDepthXXX"), m_depth[0]);
    bindColumn(QStringLiteral("MaxRootDepthXXX"), m_depth[1]);
    bindColumn(QStringLiteral("MaxCoverXXX"), m_cover[0]);
    bindColumn(QStringLiteral("MulchCoverXXX"), m_cover[1]);
    bindColumn(QStringLiteral("CropCoefficientXXX"), m_cover[2]);
    bindColumn(QStringLiteral("AdjustInterceptionXXX"), m_interception);
    bindColumn(QStringLiteral("InterceptionParameterAXXX"), m_intercept[0]);
    bindColumn(QStringLiteral("InterceptionParameterBXXX"), m_intercept[1]);
    bindColumn(QStringLiteral("ToleranceSlopeXXX"), m_salSlope);
    bindColumn(QStringLiteral("ToleranceThresholdXXX"), m_salThresh);
    bindColumn(QStringLiteral("KyXXX"), m_ky);
    bindColumn(QStringLiteral("pFractionXXX"), m_pFraction);
    // The ponding columns are read and written apart: a database may lack them.
    connect(m_maxPond, &ValueSlider::changed, this, &CropEditor::valueChanged);
    connect(m_kcPond, &ValueSlider::changed, this, &CropEditor::valueChanged);
    connect(m_excessWater, &QCheckBox::toggled, this, &CropEditor::valueChanged);
    // Sets the interception controls from the unchecked box before the record is opened.
    interceptionChanged();
    openRecord();
}

// The loop bound is 4 with pbCDVersion and 3 otherwise. Example: without it, editing slot 2 with
// crops in slots 1 and 3 gives {1, 3}.
QList<int> CropEditor::otherSlots() const
{
    const state::Session& s = session();
    QList<int> result;
    for (int n = 1; n <= (s.pbCDVersion ? 4 : 3); ++n) {
        if (n != s.intCropNumber && s.scenario.hasCrop(n))
            result << n;
    }
    return result;
}

void CropEditor::showStageLabel(int i)
{
    const int v = m_date[static_cast<std::size_t>(i)]->value();
    // The planting label shows the zero-based day v - 1. It then redraws the six stage labels,
    // whose dates depend on m_plantingDay.
    if (i == 0) {
        m_plantingDay = v;
        m_date[0]->valueLabel()->setText(dayMonthText(v - 1));
        for (int k = 1; k < 7; ++k)
            showStageLabel(k);
        return;
    }
    // Stage day 1 is the planting day itself: planting 100 with emergence 5 gives
    // dayMonthText(103), four days after index 99.
    m_date[static_cast<std::size_t>(i)]->valueLabel()->setText(
        numberedString(483) + QString::number(v) + QStringLiteral("  (") +
        dayMonthText(m_plantingDay + v - 2) + QLatin1Char(')'));
}

// Turning interception off hides the a and b scroll bars but leaves their values visible, only
// greyed out.
void CropEditor::interceptionChanged()
{
    const bool on = m_interception->isChecked();
    for (ValueSlider* s : m_intercept) {
        s->scrollBar()->setVisible(on);
        s->valueLabel()->setEnabled(on);
    }
    m_peff->setEnabled(on);
}

void CropEditor::setPondingShown(bool shown)
{
    m_pondingFrame->setVisible(shown);
    m_excessWater->setVisible(shown);
    // The excess-water box sits in the salinity frame, not the ponding frame, so it is hidden and
    // disabled on its own.
    m_excessWater->setEnabled(shown);
}

void CropEditor::showRecord(const Recordset& row, StoredValues& values)
{
    // The base fills the bound controls first; the labels and interception state below are drawn
    // from those values.
    RecordEditor::showRecord(row, values);
    // Each label shows its loaded value, also where the value did not change.
    for (int i = 0; i < 7; ++i)
        showStageLabel(i);
    interceptionChanged();
    // A database without the ponding columns (or with them empty) is edited without them; values
    // outside their ranges are brought into range as every other.
    const bool present = row.hasField(kMaxPond) && row.hasField(kKcPond) && row.hasField(kReduceET) &&
                         !row.isNull(kMaxPond) && !row.isNull(kKcPond) && !row.isNull(kReduceET);
    if (present) {
        values.into(kMaxPond, *m_maxPond);
        values.into(kKcPond, *m_kcPond);
        m_excessWater->setChecked(row.boolean(kReduceET));
    }
    m_pondingMissing = !present;
    setPondingShown(present);
}

// With the ponding columns missing, only the bound columns are written, so such a row gains no
// ponding values.
void CropEditor::writeRecord(Recordset& row) const
{
    RecordEditor::writeRecord(row);
    if (m_pondingMissing)
        return;
    row.setValue(kMaxPond, m_maxPond->stored());
    row.setValue(kKcPond, m_kcPond->stored());
    row.setValue(kReduceET, m_excessWater->isChecked());
}

void CropEditor::afterOpen()
{
    const state::Session& s = session();
    m_cropNumber->setText(QString::number(s.intCropNumber));
    // The session switches turn off the salinity sliders and the whole ponding frame.
    if (s.bSalinityOff) {
        m_salThresh->setEnabled(false);
        m_salSlope->setEnabled(false);
    }
    if (s.bDrainageOff) {
        m_maxPond->setEnabled(false);
        m_kcPond->setEnabled(false);
        m_pondingFrame->setEnabled(false);
    }
    // Only the label changes; the same ReduceETExcess column is stored.
    if (s.pbCDVersion)
        m_excessWater->setText(QStringLiteral("Use SEW30 to estimate yield loss"));
    // Shrinks the window to fill the space of the hidden ponding controls.
    if (m_pondingMissing)
        adjustSize();
}

bool CropEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving Cancel Changes with the keyboard offers Confirm, as any change does.
    if (watched == cancelButton() && event->type() == QEvent::FocusOut && !loading() && !isProtected() &&
        !isViewOnly())
        confirmButton()->setEnabled(true);
    return RecordEditor::eventFilter(watched, event);
}

// ---- checks ----------------------------------------------------------------------------------

bool CropEditor::validateDates()
{
    // Emergence <= 20 % cover <= full cover <= maturity <= harvest: the latest pair out of order
    // is reported first.
    for (int k = 5; k >= 2; --k) {
        if (m_date[static_cast<std::size_t>(k)]->value() < m_date[static_cast<std::size_t>(k - 1)]->value()) {
            refuse(488 + k, 470, m_date[static_cast<std::size_t>(k)]->scrollBar());
            return true;
        }
    }
    // The maximum root day must lie from emergence to harvest inclusive.
    if (m_date[6]->value() < m_date[1]->value() || m_date[5]->value() < m_date[6]->value()) {
        refuse(482, 470, m_date[6]->scrollBar());
        return true;
    }
    // A planting depth deeper than the maximum root depth is refused, without moving focus to a
    // control.
    if (m_depth[0]->value() > m_depth[1]->value()) {
        refuse(494, 470, nullptr);
        return true;
    }
    return false;
}

bool CropEditor::validateNameAndRootDepth()
{
    const QString name = nameBox()->text();
    const model::Soil& soil = session().scenario.ScenarioSoil;
    if (name.trimmed().isEmpty()) {
        refuse(464, 467, nameBox());
        return true;
    }
    if (name.contains(QLatin1Char('\''))) {
        refuse(468, 467, nameBox());
        return true;
    }
    // The soil check runs only when the scenario soil has a name. It compares the slider's stored
    // value, not its raw value, with the soil profile.
    if (!soil.Name().empty() && static_cast<float>(m_depth[1]->stored()) > soil.SoilProfile()) {
        refuse(575, 467, m_depth[1]->scrollBar());
        return true;
    }
    return false;
}

bool CropEditor::entriesRefused()
{
    // Short-circuits: the name and soil checks run only after every date check has passed, so at
    // most one message appears.
    return validateDates() || validateNameAndRootDepth();
}

CropDevelopmentInput CropEditor::plotInput() const
{
    // Fills the fields in declaration order P, M, R, E, C20, F, T, H, X from the raw slider
    // values; R is the seventh slider (date 6).
    return {m_depth[0]->value(), m_depth[1]->value(), m_date[6]->value(),
            m_date[1]->value(),  m_date[2]->value(),  m_date[3]->value(),
            m_date[4]->value(),  m_date[5]->value(),  m_cover[0]->value()};
}

void CropEditor::plotDevelopment()
{
    // The plot runs only on ordered days and depths; a refusal has already shown its message.
    if (validateDates())
        return;
    PlotCropDevelopment(this, plotInput());
}

// ---- confirmation and its cascades -----------------------------------------------------------

bool CropEditor::askToProceed()
{
    const state::ScenarioInputs& sc = session().scenario;
    // The name is taken from setup().name when it is set, otherwise from the record name. It is
    // compared with each other slot's crop name by exact case.
    const QString current = setup().name ? setup().name() : recordName();
    for (int n : otherSlots()) {
        if (sc.cropName(n) == current)
            return platform::dialogs().askYesNo(this, numberedString(2418), state::kProgramTitle);
    }
    return RecordEditor::askToProceed();
}

void CropEditor::confirmed(const QString& oldName, const QString& newName, bool renamed)
{
    state::Session& s = session();
    state::ScenarioInputs& sc = s.scenario;
    // A private copy never renames the other slots.
    const bool nameChanged = oldName != nameBox()->text() && !isPrivateCopy();
    if (renamed) {
        // The slots' plans belong to the crop type under its new name.
        for (int n = 1; n <= 4; ++n) {
            if (!sc.hasCrop(n))
                continue;
            model::IrrigationPlan& plan = sc.ScenarioCrops.CROP(n).IrrigationPlan();
            if (QString::fromStdString(plan.CropName()) == oldName)
                plan.setCropName(newName.toStdString());
        }
    }
    scenariodb::Database db(s.strDatabasePath, scenariodb::Database::Mode::ReadOnly);
    const int editedSlot = s.intCropNumber;
    for (int n : otherSlots()) {
        model::CROP& crop = sc.ScenarioCrops.CROP(n);
        // Matches case-insensitively. The crop is looked up again under its name, which by then
        // may be the new one, and is reloaded only when the database finds a row.
        if (sc.cropName(n).toLower() != oldName.toLower())
            continue;
        if (nameChanged)
            crop.setName(newName.toStdString());
        Recordset row = scenariodb::findCrop(db, sc.cropName(n));
        row.moveFirst();
        if (row.isValid() && !row.eof())
            scenariodb::loadCropRow(row, crop);
        // Slot 4 and a missing host get no status update.
        if (n > 3 || host() == nullptr)
            continue;
        // Every reloaded slot shows its state again, its irrigation dates checked.
        const bool ok =
            sc.planName(n).isEmpty() || scenariodb::checkIrrigationDates(crop, crop.IrrigationPlan()).ok();
        // updateInputStatus is called with intCropNumber set to the reloaded slot; the edited slot
        // is put back right after. A slot without a plan name always counts as ok.
        s.intCropNumber = n;
        host()->updateInputStatus(scenariodb::RecordKind::CropTypes, ok);
        s.intCropNumber = editedSlot;
    }
}

bool CropEditor::removalRefused()
{
    // Compared trimmed and case-insensitively. Returning true stops the removal after the warning.
    const QString removed = recordName().trimmed().toLower();
    for (int n : otherSlots()) {
        if (session().scenario.cropName(n).trimmed().toLower() == removed) {
            platform::dialogs().message(this, numberedString(3213), numberedString(3215),
                                        platform::Icon::Warning);
            return true;
        }
    }
    return false;
}

} // namespace fluvo::editors
