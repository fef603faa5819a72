/*
 * Builds four tab pages on a given tab widget: pre-irrigation, rainfall, water salinity with flow
 * limit and leaching, and controlled drainage. It also moves their values between the controls and
 * a plan record. Each page's check box turns its controls on or off through ruleBoxClicked. The
 * two rule lists set the caption, maximum and unit of the slider that follows them. Sliders hold
 * whole numbers: a stored quantity is shown multiplied by a factor of 1, 10 or 100 and written
 * back divided by the same factor, so showRecord and writeRecord must agree on each factor. Every
 * change emits changed, and the two controlled-drainage sliders share m_cdEndDay so that the
 * period's end stays put when its first day moves.
 */
#include "irrigation/SideRules.h"

#include "irrigation/RuleLists.h"
#include "irrigation/SeasonDates.h"

#include "editors/StoredValues.h"
#include "editors/ValueSlider.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/core/Rounding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fluvo::irrigation {

using editors::ValueSlider;
using localise::numberedString;

namespace {

// Condition of a pre-irrigation: its name, the caption of its quantity.
const char* const kPreRules[] = {"Fixed Amount", "Fixed Wetting Depth", "Target Salinity (to drain depth)"};
// Captions by pre-irrigation code: code 0 is in whole millimetres, and codes 1 and 2 are held in
// hundredths on the slider.
const char* const kPreCaptions[] = {"Amount(mm)", "Depth(m)", "Salinity (dS/m)"};
// Additional leaching: its name and the maximum of its value.
const char* const kLeachRules[] = {"Increase Irrigation by (mm)", "Increase Irrigation by (%)",
                                   "Target Salinity to drain depth (dS/m)"};
// Slider maxima by leaching code. Code 2 is held in hundredths, so 2000 is 20.00 on its label and
// 20 when written.
constexpr int kLeachMaximum[] = {200, 100, 2000};
// The trigger slider is in hundredths too: 2000 is written as 20.
constexpr int kTriggerMaximum = 2000;

// A string id of 0 leaves the box without a localisation id.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int stringId = 0)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    if (stringId > 0)
        localise::setStringId(box, stringId);
    return box;
}

ValueSlider* slider(QWidget* parent, const QString& name, int minimum, int maximum, int largeStep,
                    int initial, ValueSlider::Format format, const QString& valueName)
{
    auto* s = new ValueSlider(parent, name, minimum, maximum, largeStep, 1, std::move(format));
    s->valueLabel()->setObjectName(valueName);
    s->setValue(initial);
    return s;
}

// Up to six significant digits in the user's locale, so a slider value of 150 in hundredths shows
// as 1.5 (with the locale's decimal sign).
QString shortNumber(double v)
{
    return QLocale().toString(v, 'g', 6);
}

// Multiplies a stored quantity into slider units and rounds halves to the even neighbour: 0.125 ×
// 100 = 12.5 gives 12, and 1.5 × 10 gives 15. A product beyond ±1e6 is clamped before the cast to
// int, and a NaN or infinite one gives 0.
int scaled(double stored, double factor)
{
    const double v = stored * factor;
    return std::isfinite(v) ? static_cast<int>(std::clamp(platform::roundHalfEven(v), -1e6, 1e6)) : 0;
}

// A page with no margins. The tab's first text is its string number, and the tab is tied to that
// string id.
QWidget* page(QTabWidget* tabs, const char* name, int captionString)
{
    auto* frame = new QWidget;
    frame->setObjectName(QLatin1String(name));
    frame->setContentsMargins(0, 0, 0, 0);
    const int at = tabs->addTab(frame, QString::number(captionString));
    localise::setTabStringId(tabs, at, captionString);
    return frame;
}

} // namespace

SideRules::SideRules(QTabWidget* tabs, const Setup& setup, QObject* parent) : QObject(parent), m_setup(setup)
{
    // Of the pre-irrigation maxima, only the wetting depth's is taken from the setup here, before
    // the page that uses it is built.
    m_preMaximum[1] = setup.maxWettingDepth;
    buildPreIrrigation(tabs);
    buildRainfall(tabs);
    buildSalinity(tabs);
    buildControlledDrainage(tabs);

    // Set_Up_PIRules: the conditions (target salinity only while salinity is modelled) and the
    // leaching rules.
    std::vector<Rule> pre;
    for (int i = 0; i < 3; ++i) {
        if (i < 2 || !setup.salinityOff)
            pre.push_back({i, QLatin1String(kPreRules[i])});
    }
    fillRules(m_cmbPIRule, pre);
    std::vector<Rule> leach;
    for (int i = 0; i < 3; ++i)
        leach.push_back({i, QLatin1String(kLeachRules[i])});
    fillRules(m_cmbSalinityRule, leach);
    m_leaching[1]->scrollBar()->setMaximum(kTriggerMaximum);
}

void SideRules::buildPreIrrigation(QTabWidget* tabs)
{
    // The date slider runs from -31 to -1, and its label shows day v + 1. So -1 is day 0, the day
    // before the planting day (day 1), and -31 is 31 days before it.
    QWidget* frame = m_frames[0] = page(tabs, "framePreIrrigation", 602);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(3);
    const int P = m_setup.plantingDate;
    m_chkPreIrrigation = checkBox(frame, "ChkPreIrrigation", QStringLiteral("Pre-Irrigation"), 602);
    m_preDate = slider(
        frame, QStringLiteral("HScrollPreIrrigationDate"), -31, -1, 5, -1,
        [P](int v) { return seasonDate(P, v + 1); }, QStringLiteral("lblPreIrrigationDateValue"));
    m_preDate->caption()->setObjectName(QStringLiteral("lblPreIrrigationDate"));
    m_preDate->caption()->setText(QStringLiteral("Date "));
    localise::setStringId(m_preDate->caption(), 3207);
    m_lblPIRule = new QLabel(QStringLiteral("Condition"), frame);
    m_lblPIRule->setObjectName(QStringLiteral("lblPIRule"));
    m_cmbPIRule = new QComboBox(frame);
    m_cmbPIRule->setObjectName(QStringLiteral("cmbPIRule"));
    // The label reads the current rule each time it is drawn: code 0 shows the value as whole
    // millimetres, and any other code shows it in hundredths, 150 as 1.5.
    m_preAmount = slider(
        frame, QStringLiteral("HScrollPreIrrigationAmount"), 0, 500, 10, 0,
        [this](int v) { return preRule() == 0 ? QString::number(v) : shortNumber(v / 100.0); },
        QStringLiteral("lblPreIrrigationAmountValue"));
    m_preAmount->caption()->setObjectName(QStringLiteral("LblPreIrrigationAmount"));
    m_preAmount->caption()->setText(QStringLiteral("Amount (mm)"));
    grid->addWidget(m_chkPreIrrigation, 0, 0, 1, 3);
    grid->addWidget(m_lblPIRule, 1, 0);
    grid->addWidget(m_cmbPIRule, 1, 1, 1, 2);
    m_preDate->addToGrid(grid, 2);
    m_preAmount->addToGrid(grid, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    // All pre-irrigation controls but the box start disabled, and ticking the box enables them.
    for (QWidget* w : {static_cast<QWidget*>(m_lblPIRule), static_cast<QWidget*>(m_cmbPIRule)})
        w->setEnabled(false);
    m_preDate->setEnabled(false);
    m_preAmount->setEnabled(false);

    // ruleBoxClicked also runs when showRecord changes the tick, since toggled fires on any change
    // of state. A loaded tick therefore enables the controls just as a click does.
    connect(m_chkPreIrrigation, &QCheckBox::toggled, this, [this] { ruleBoxClicked(m_chkPreIrrigation); });
    connect(m_cmbPIRule, &QComboBox::activated, this, &SideRules::preIrrigationRuleChosen);
    for (ValueSlider* s : {m_preDate, m_preAmount})
        connect(s, &ValueSlider::changed, this, &SideRules::changed);
}

void SideRules::buildRainfall(QTabWidget* tabs)
{
    QWidget* frame = m_frames[1] = page(tabs, "frameRainfall", 836);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(3);
    m_chkRainfall = checkBox(frame, "chkRainfall",
                             QStringLiteral("Abort irrigation when cumulative rainfall exceeds"), 832);
    m_rainAmount = slider(
        frame, QStringLiteral("HScrollRainfallAmount"), 0, 500, 10, 0,
        [](int v) { return QString::number(v) + numberedString(833); }, QStringLiteral("lblRainfallAmount"));
    m_rainDays = slider(
        frame, QStringLiteral("HScrollRainfallDuration"), 0, 15, 2, 0,
        [](int v) { return numberedString(834) + QString::number(v) + numberedString(835); },
        QStringLiteral("lblRainfallDuration"));
    m_chkInterception =
        checkBox(frame, "chkInterception", QStringLiteral("Adjust Irrigation for Interception/Run-off"));
    grid->addWidget(m_chkRainfall, 0, 0, 1, 3);
    m_rainAmount->addToGrid(grid, 1);
    m_rainDays->addToGrid(grid, 2);
    grid->addWidget(m_chkInterception, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    m_rainAmount->setEnabled(false);
    m_rainDays->setEnabled(false);

    connect(m_chkRainfall, &QCheckBox::toggled, this, [this] { ruleBoxClicked(m_chkRainfall); });
    // The interception box has no controls of its own and only signals a change. Both rainfall
    // sliders hold whole values and start disabled with their box.
    connect(m_chkInterception, &QCheckBox::toggled, this, &SideRules::changed);
    for (ValueSlider* s : {m_rainAmount, m_rainDays})
        connect(s, &ValueSlider::changed, this, &SideRules::changed);
}

void SideRules::buildSalinity(QTabWidget* tabs)
{
    QWidget* frame = m_frames[2] = page(tabs, "FrameControlledDrainage", 837);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(3);
    // Water salinity is held in hundredths, 0 to 1200 for 0.00 to 12.00 on the label. It has no
    // box, and setWaterSalinityAvailable is what turns it off.
    m_waterSalinity = slider(
        frame, QStringLiteral("HScrollWaterSalinity"), 0, 1200, 100, 0,
        [](int v) { return editors::fixedText(v / 100.0, 2) + numberedString(841); },
        QStringLiteral("lblSalinityValue"));
    m_waterSalinity->caption()->setObjectName(QStringLiteral("lblWaterQuality"));
    m_waterSalinity->caption()->setText(QStringLiteral("Salinity of Irrigation Water:"));
    m_chkMaxFlow =
        checkBox(frame, "chkMaxFlowRate", QStringLiteral("Limit Maximum System Capacity (mm/day)"));
    // The flow limit is held in tenths, 0 to 200, and starts at its maximum, which is written as
    // 20.
    m_maxFlow = slider(frame, QStringLiteral("HScrollMaxFlowRate"), 0, 200, 10, 200,
                       ValueSlider::fixed(10, 1), QStringLiteral("lblMaxFlowRateValue"));
    m_maxFlow->caption()->setObjectName(QStringLiteral("lblMaxFlowRate"));
    m_maxFlow->caption()->setText(QStringLiteral("Max Flow Rate"));
    m_maxFlow->setEnabled(false);

    m_chkSalinityRule =
        checkBox(frame, "chkSalinityRule", QStringLiteral("Apply additional leaching irrigation"));
    m_cmbSalinityRule = new QComboBox(frame);
    m_cmbSalinityRule->setObjectName(QStringLiteral("cmbSalinityRule"));
    // The label follows the leaching rule: code 2 in hundredths with two decimals, other codes as
    // whole numbers. leachingRuleChosen sets the maximum for the chosen code.
    m_leaching[0] = slider(
        frame, QStringLiteral("HScrollSalinityRule0"), 0, kLeachMaximum[0], 1, 0,
        [this](int v) { return leachRule() == 2 ? editors::fixedText(v / 100.0, 2) : QString::number(v); },
        QStringLiteral("lblSalinityRuleValue0"));
    m_leaching[1] = slider(frame, QStringLiteral("HScrollSalinityRule1"), 0, kTriggerMaximum, 1, 0,
                           ValueSlider::fixed(100, 2), QStringLiteral("lblSalinityRuleValue1"));
    m_leaching[0]->caption()->hide(); // the rule list names the value
    m_lblSalinityRule = m_leaching[1]->caption();
    m_lblSalinityRule->setObjectName(QStringLiteral("lblSalinityRule"));
    m_lblSalinityRule->setText(QStringLiteral("Apply when soil salinity (dS/m) ="));

    m_waterSalinity->addToGrid(grid, 0);
    grid->addWidget(m_chkMaxFlow, 1, 0, 1, 3);
    m_maxFlow->addToGrid(grid, 2);
    grid->addWidget(m_chkSalinityRule, 3, 0);
    grid->addWidget(m_cmbSalinityRule, 3, 1, 1, 2);
    // With its caption hidden, the leaching value's label and scroll bar go straight into columns
    // 1 and 2 under the rule list. The trigger slider's caption names the row below.
    grid->addWidget(m_leaching[0]->valueLabel(), 4, 1);
    grid->addWidget(m_leaching[0]->scrollBar(), 4, 2);
    m_leaching[1]->addToGrid(grid, 5);
    if (!m_setup.cdVersion) {
        // The model applies the additional leaching rule in the controlled-drainage variant only;
        // the rule is still kept with the plan for the variant's runs.
        auto* note = new QLabel(QStringLiteral("Additional leaching is applied only in runs of the "
                                               "controlled-drainage variant."),
                                frame);
        note->setObjectName(QStringLiteral("lblLeachingVariant"));
        note->setEnabled(false);
        m_chkSalinityRule->setToolTip(note->text());
        grid->addWidget(note, 6, 0, 1, 3);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    m_cmbSalinityRule->setEnabled(false);
    for (ValueSlider* s : m_leaching)
        s->setEnabled(false);

    connect(m_chkMaxFlow, &QCheckBox::toggled, this, [this] { ruleBoxClicked(m_chkMaxFlow); });
    connect(m_chkSalinityRule, &QCheckBox::toggled, this, [this] { ruleBoxClicked(m_chkSalinityRule); });
    connect(m_cmbSalinityRule, &QComboBox::activated, this, &SideRules::leachingRuleChosen);
    for (ValueSlider* s : {m_waterSalinity, m_maxFlow, m_leaching[0], m_leaching[1]})
        connect(s, &ValueSlider::changed, this, &SideRules::changed);
}

void SideRules::buildControlledDrainage(QTabWidget* tabs)
{
    QWidget* frame = m_frames[3] = page(tabs, "Frame1", 842);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(3);
    const int P = m_setup.plantingDate;
    const int H = m_setup.seasonDays;
    m_chkCD = checkBox(frame, "chkControlledDrainage", QStringLiteral("Include Control Drainage"), 843);
    // The first day of controlled drainage runs from -30 to the season's length, and its label
    // shows the date of day v, with day 0 being the day before planting.
    m_cd[0] = slider(
        frame, QStringLiteral("HScrollControlledDrainage0"), -30, H, 10, 0,
        [P](int v) { return seasonDate(P, v); }, QStringLiteral("lblCDValue0"));
    // The length's label shows the date of first day + length, the period's end: first day 10 and
    // length 5 show the date of day 15.
    m_cd[1] = slider(
        frame, QStringLiteral("HScrollControlledDrainage1"), 0, H + 91, 10, 0,
        [this, P](int v) { return seasonDate(P, m_cd[0]->value() + v); }, QStringLiteral("lblCDValue1"));
    for (int i = 0; i < 2; ++i) {
        m_cd[static_cast<std::size_t>(i)]->caption()->setObjectName(QStringLiteral("lblCD%1").arg(i));
        localise::setStringId(m_cd[static_cast<std::size_t>(i)]->caption(), 1000 + i);
        m_cd[static_cast<std::size_t>(i)]->setEnabled(false);
    }
    grid->addWidget(m_chkCD, 0, 0, 1, 3);
    m_cd[0]->addToGrid(grid, 1);
    m_cd[1]->addToGrid(grid, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);

    connect(m_chkCD, &QCheckBox::toggled, this, [this] { ruleBoxClicked(m_chkCD); });
    // Each slider tells cdChanged which of the two moved.
    connect(m_cd[0], &ValueSlider::changed, this, [this] { cdChanged(0); });
    connect(m_cd[1], &ValueSlider::changed, this, [this] { cdChanged(1); });
}

QLabel* SideRules::preIrrigationAmountCaption() const
{
    return m_preAmount->caption();
}

int SideRules::preRule() const
{
    // preRule and leachRule give the chosen item's code, with -1 passed to chosenCode as the
    // fallback. Codes 3 to 9 can only come from a stored rule kept by showRecord.
    return chosenCode(m_cmbPIRule, -1);
}

int SideRules::leachRule() const
{
    return chosenCode(m_cmbSalinityRule, -1);
}

void SideRules::ruleBoxClicked(QCheckBox* box)
{
    // Every tick counts as a change, including one made while a record is loaded.
    emit changed();
    ValueSlider* key = nullptr;
    QList<QWidget*> others;
    QList<ValueSlider*> sliders;
    // Each box is matched with its key slider and the controls it governs; the last branch is the
    // controlled-drainage box. The rainfall and flow boxes have no controls other than sliders.
    if (box == m_chkPreIrrigation) {
        key = m_preDate;
        sliders = {m_preDate, m_preAmount};
        others = {m_lblPIRule, m_cmbPIRule};
    } else if (box == m_chkRainfall) {
        key = m_rainAmount;
        sliders = {m_rainAmount, m_rainDays};
    } else if (box == m_chkMaxFlow) {
        key = m_maxFlow;
        sliders = {m_maxFlow};
    } else if (box == m_chkSalinityRule) {
        key = m_leaching[0];
        sliders = {m_leaching[0], m_leaching[1]};
        others = {m_cmbSalinityRule};
    } else {
        key = m_cd[0];
        sliders = {m_cd[0], m_cd[1]};
    }
    // The tick follows the opposite of the key slider's state.
    const bool on = !key->scrollBar()->isEnabled();
    box->setChecked(on);
    for (ValueSlider* s : sliders)
        s->setEnabled(on);
    for (QWidget* w : others)
        w->setEnabled(on);
}

void SideRules::preIrrigationRuleChosen()
{
    emit changed();
    const int rule = preRule();
    // A kept code from 3 to 9 has no caption or maximum here, so the slider stays as the previous
    // rule left it.
    if (rule < 0 || rule > 2)
        return;
    m_preAmount->caption()->setText(QLatin1String(kPreCaptions[rule]));
    // QScrollBar keeps its value within range, so a lower maximum also pulls a larger value down
    // to it.
    m_preAmount->scrollBar()->setMaximum(m_preMaximum[static_cast<std::size_t>(rule)]);
    m_preAmount->setValue(m_preAmount->value()); // the label in the rule's unit
}

void SideRules::leachingRuleChosen()
{
    emit changed();
    const int rule = leachRule();
    if (rule < 0 || rule > 2)
        return;
    m_leaching[0]->scrollBar()->setMaximum(kLeachMaximum[rule]);
    // The same clamping applies here: 1500 under code 2 becomes 100 when code 1 (percent) is
    // chosen.
    m_leaching[0]->setValue(m_leaching[0]->value());
}

void SideRules::cdChanged(int index)
{
    emit changed();
    // S is the first day; the end day is S + length, as the length label shows.
    const int S = m_cd[0]->value();
    if (index == 0) {
        QScrollBar* length = m_cd[1]->scrollBar();
        // Moving the first day keeps the end day while the end day is not before it; the period
        // may run up to 91 days past the season.
        const int end = m_cdEndDay;
        length->setMaximum(std::max(0, m_setup.seasonDays + 91 - S));
        // With a 120-day season, end day 40 and the first day moved from 10 to 20, the maximum
        // becomes 191 and the length 20, so the end stays on day 40. If the first day moves to 50,
        // past the end, the length stays the same and the end moves with it.
        if (end >= S && end - S <= length->maximum())
            length->setValue(end - S);
    }
    // Rewritten here because moving the first day changes the end date even when the length's
    // value, and with it the slider's own label, stays the same.
    m_cd[1]->valueLabel()->setText(seasonDate(m_setup.plantingDate, S + m_cd[1]->value()));
    // The next move of the first day holds on to this end day.
    m_cdEndDay = S + m_cd[1]->value();
}

void SideRules::setLeachingAvailable(bool available)
{
    // Off: every leaching control. On: the box, and its controls as the box says.
    m_chkSalinityRule->setEnabled(available);
    const bool on = available && m_chkSalinityRule->isChecked();
    m_cmbSalinityRule->setEnabled(on);
    for (ValueSlider* s : m_leaching)
        s->setEnabled(on);
}

void SideRules::setWaterSalinityAvailable(bool available)
{
    m_waterSalinity->setEnabled(available);
}

std::optional<std::pair<int, double>> SideRules::preIrrigationAmount() const
{
    // Only a ticked pre-irrigation with a fixed amount gives a result: the date offset (-31 to -1)
    // and the amount in millimetres.
    if (!m_chkPreIrrigation->isChecked() || preRule() != 0)
        return std::nullopt;
    return std::make_pair(m_preDate->value(), static_cast<double>(m_preAmount->value()));
}

void SideRules::showRecord(editors::StoredValues& values, bool newRecord)
{
    const scenariodb::Recordset& row = values.row();
    // A quantity into a slider of whole numbers that holds it times factor.
    const auto show = [&values](const QString& column, ValueSlider& slider, double factor) {
        const QScrollBar* bar = slider.scrollBar();
        slider.setValue(
            scaled(values.within(column, bar->minimum() / factor, bar->maximum() / factor), factor));
    };
    m_chkPreIrrigation->setChecked(row.boolean(QStringLiteral("PreIrrigation")));
    show(QStringLiteral("PreIrrigationDatXXX"), *m_preDate, 1.0);
    // A condition that this program does not offer (3 to 9) is kept as a disabled item.
    const int preRuleCode = values.wholeWithin(QStringLiteral("PIRuleXXX"), 0, 9);
    const int prePosition = keptPosition(m_cmbPIRule, preRuleCode,
                                         preRuleCode <= 2 ? QLatin1String(kPreRules[preRuleCode])
                                                          : QStringLiteral("Condition %1").arg(preRuleCode));
    // The rule is chosen before its amount is shown, so the slider already has the rule's maximum
    // and unit. The handler is called here because setCurrentIndex does not emit activated.
    if (prePosition != m_cmbPIRule->currentIndex()) {
        m_cmbPIRule->setCurrentIndex(prePosition);
        preIrrigationRuleChosen();
    }
    const QString preAmount = QStringLiteral("PreIrrigationAmountXXX");
    // The factor follows the stored code, so kept codes 3 to 9 are shown in hundredths, as codes 1
    // and 2 are.
    const double preFactor = preRuleCode == 0 ? 1.0 : 100.0;
    // A stored wetting depth deeper than today's drains widens the slider rather than being cut
    // (as far as the field's range reaches).
    if (preRuleCode == 1) {
        // The depth is compared in hundredths, the slider's unit. m_preMaximum[1] keeps the
        // widened value for later changes of rule.
        const int depth = scaled(values.withinField(preAmount), preFactor);
        if (depth > m_preMaximum[1]) {
            m_preMaximum[1] = depth;
            m_preAmount->scrollBar()->setMaximum(depth);
        }
    }
    show(preAmount, *m_preAmount, preFactor);

    m_chkSalinityRule->setChecked(row.boolean(QStringLiteral("SalinityRuleActiveXXX")));
    const int leachCode = values.wholeWithin(QStringLiteral("SalinityRuleXXX"), 0, 9);
    const int leachPosition = keptPosition(m_cmbSalinityRule, leachCode,
                                           leachCode <= 2 ? QLatin1String(kLeachRules[leachCode])
                                                          : QStringLiteral("Rule %1").arg(leachCode));
    if (leachPosition != m_cmbSalinityRule->currentIndex()) {
        m_cmbSalinityRule->setCurrentIndex(leachPosition);
        leachingRuleChosen();
    }
    // leachCode >= 2 matches writeRecord's leach < 2 test, so codes 2 to 9 are read and written in
    // hundredths.
    show(QStringLiteral("SalinityRuleValueXXX"), *m_leaching[0], leachCode >= 2 ? 100.0 : 1.0);
    show(QStringLiteral("SalinityRuleTriggerValueXXX"), *m_leaching[1], 100.0);

    // For a new record, the flow limit, water salinity and rainfall keep the values the controls
    // already hold.
    if (!newRecord) {
        m_chkMaxFlow->setChecked(row.boolean(QStringLiteral("MaxFlowXXX")));
        show(QStringLiteral("MaxFlowAmountXXX"), *m_maxFlow, 10.0);
        show(QStringLiteral("WaterSalinityXXX"), *m_waterSalinity, 100.0);
        m_chkRainfall->setChecked(row.boolean(QStringLiteral("RainfallXXX")));
        show(QStringLiteral("RainfallAmountXXX"), *m_rainAmount, 1.0);
        show(QStringLiteral("RainfallDaysXXX"), *m_rainDays, 1.0);
    }
    m_chkCD->setChecked(row.boolean(QStringLiteral("CDXXX")));
    // The controlled-drainage period: the first day within the season, the length within 91 days
    // after it. A first day or length beyond the season (the crop's season shortened since) is cut
    // to it as it stands; only a value beyond the field's range is noted.
    const int H = m_setup.seasonDays;
    const QString cdStart = QStringLiteral("CDStartDateXXX");
    const QString cdLength = QStringLiteral("CDDurationXXX");
    // The first day's maximum is set to the season before the stored day is read, so a later
    // stored first day is cut to H. cdChanged(0) then fits the length's maximum to that first day
    // before the stored length is read.
    m_cd[0]->scrollBar()->setMaximum(H);
    const int first = std::min(values.wholeFrom(cdStart, m_cd[0]->scrollBar()->minimum()), H);
    values.shownAs(cdStart, first);
    m_cd[0]->setValue(first);
    cdChanged(0);
    m_cd[1]->scrollBar()->setMaximum(std::max(0, H + 91 - m_cd[0]->value()));
    // A stored length below 0 is raised to 0, and one beyond the new maximum is cut to it.
    const int length = std::min(values.wholeFrom(cdLength, 0), m_cd[1]->scrollBar()->maximum());
    values.shownAs(cdLength, length);
    m_cd[1]->setValue(length);
    m_chkInterception->setChecked(row.boolean(QStringLiteral("InterceptionXXX")));
}

void SideRules::writeRecord(scenariodb::Recordset& row) const
{
    // A ticked box is written as -1 and an unticked one as 0.
    const auto flag = [](const QCheckBox* box) { return box->isChecked() ? -1 : 0; };
    row.setValue(QStringLiteral("PreIrrigation"), flag(m_chkPreIrrigation));
    row.setValue(QStringLiteral("PreIrrigationDatXXX"), m_preDate->value());
    const int pre = preRule();
    row.setValue(QStringLiteral("PIRuleXXX"), pre);
    // Code 0 is written as whole millimetres and any other code in hundredths, so 150 is written
    // as 1.5.
    if (pre == 0)
        row.setValue(QStringLiteral("PreIrrigationAmountXXX"), m_preAmount->value());
    else
        row.setValue(QStringLiteral("PreIrrigationAmountXXX"), m_preAmount->value() / 100.0);
    row.setValue(QStringLiteral("SalinityRuleActiveXXX"), flag(m_chkSalinityRule));
    const int leach = leachRule();
    row.setValue(QStringLiteral("SalinityRuleXXX"), leach);
    // Codes 0 and 1 are written whole, and codes 2 and up are divided by 100, just as showRecord
    // multiplies them.
    if (leach < 2)
        row.setValue(QStringLiteral("SalinityRuleValueXXX"), m_leaching[0]->value());
    else
        row.setValue(QStringLiteral("SalinityRuleValueXXX"), m_leaching[0]->value() / 100.0);
    // The trigger, flow limit and water salinity are divided by the factors that show uses for
    // them: 100, 10 and 100.
    row.setValue(QStringLiteral("SalinityRuleTriggerValueXXX"), m_leaching[1]->value() / 100.0);
    row.setValue(QStringLiteral("InterceptionXXX"), flag(m_chkInterception));
    row.setValue(QStringLiteral("MaxFlowXXX"), flag(m_chkMaxFlow));
    row.setValue(QStringLiteral("MaxFlowAmountXXX"), m_maxFlow->value() / 10.0);
    row.setValue(QStringLiteral("WaterSalinityXXX"), m_waterSalinity->value() / 100.0);
    row.setValue(QStringLiteral("RainfallXXX"), flag(m_chkRainfall));
    // Rainfall and controlled-drainage values are whole numbers written as they stand: the start
    // is a season day number and the duration a count of days.
    row.setValue(QStringLiteral("RainfallAmountXXX"), m_rainAmount->value());
    row.setValue(QStringLiteral("RainfallDaysXXX"), m_rainDays->value());
    row.setValue(QStringLiteral("CDXXX"), flag(m_chkCD));
    row.setValue(QStringLiteral("CDStartDateXXX"), m_cd[0]->value());
    row.setValue(QStringLiteral("CDDurationXXX"), m_cd[1]->value());
}

} // namespace fluvo::irrigation
