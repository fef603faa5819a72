/*
 * Builds the soil type editor as four tabs of sliders, binds each slider to a soil column so that
 * RecordEditor shows and writes it, and calls openRecord last. afterOpen then disables or hides
 * controls by the session's salinity, drainage and advanced-option switches. A texture-class
 * picker fills either the three retention values or tau from one row of the texture table.
 * entriesRefused checks the entries in a fixed order and then, whatever the result, runs
 * runSettingsTest so the run settings are checked against the values on the screen.
 */
#include "editors/SoilEditor.h"

#include "editors/EditorHost.h"
#include "editors/SoilGuidelines.h"
#include "editors/ValueSlider.h"

#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/core/Rounding.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "results/ColumnFormats.h"
#include "session/Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fluvo::editors {

namespace {

// Fields in EditorKind's order: the soil kind, the window and name box object names, the string
// numbers of the captions and messages, reportsWritten true (soil reports "Details written"), the
// fixed text for a failed removal, and the help item.
const EditorKind kSoil{scenariodb::RecordKind::SoilTypes,
                       "frmSoil",
                       570,
                       "txtName",
                       546,
                       551,
                       550,
                       "lblDateValue",
                       439,
                       565,
                       563,
                       true,
                       "Error in cmdDelete button of frmSoil",
                       "mnuHelpSoil",
                       122,
                       1050};

// A bold label whose text comes from the string table by stringId.
QLabel* heading(QWidget* parent, int stringId)
{
    auto* label = new QLabel(parent);
    localise::setStringId(label, stringId);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

//! "U (mm)" shows its whole number after the sign position of a number that is not negative.
ValueSlider::Format signPosition()
{
    // The leading space holds the place of a sign, so a value of 5 shows as " 5".
    return [](int v) { return QLatin1Char(' ') + QString::number(v); };
}

} // namespace

// ---- the texture-class picker ----------------------------------------------------------------

SoilEstimatePicker::SoilEstimatePicker(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmEstimate"));
    // Named after the button that opens it: a window without a title shows the program's name.
    localise::setStringId(this, 874);
    auto* label = new QLabel(QStringLiteral("Select description which nearest describes the soil"), this);
    label->setObjectName(QStringLiteral("lblEstimate"));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("cmbEstimate"));
    m_list->setEditable(true);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("cmdExit"));
    localise::setStringId(m_close, 331);
    m_close->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    localise::LocaliseForm(this);
    // One item per texture class, from consecutive strings starting at 859; item r is class r + 1
    // in choose.
    for (int r = 0; r < results::kSoilTextures; ++r)
        m_list->addItem(localise::numberedString(859 + r));
    // No class is selected at the start, so chosenClass stays 0 unless the user picks an item.
    m_list->setCurrentIndex(-1);
    m_list->setMinimumContentsLength(20);
    connect(m_list, &QComboBox::activated, this, &SoilEstimatePicker::choose);
    // Typing into the text part closes the picker, keeping what a click has set.
    connect(m_list->lineEdit(), &QLineEdit::textEdited, this, &QDialog::accept);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    if (parent != nullptr) {
        adjustSize();
        const QRect p = parent->frameGeometry();
        // Centres the picker over the parent but never starts left of the parent's left edge. With
        // a parent from 100 to 500 (centre 300) and a picker 600 wide, 300 − 300 = 0 is raised to
        // 100.
        move(std::max(p.left(), p.center().x() - width() / 2), p.center().y() - height() / 2);
    }
}

void SoilEstimatePicker::choose(int index)
{
    m_list->setCurrentIndex(index);
    // Classes are numbered from 1, so index 0 gives class 1, and −1 gives 0, which estimate treats
    // as no choice.
    m_chosen = index >= 0 ? index + 1 : 0;
}

// ---- the editor ------------------------------------------------------------------------------

SoilEditor::SoilEditor(const EditorSetup& setup, QWidget* parent) : RecordEditor(setup, kSoil, parent)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // Each tab is a page holding one group box. addFrame registers the box so that view-only mode
    // disables it, and grid column 2 takes the spare width.
    const auto tab = [this](const char* frameName, int stringId) {
        auto* page = new QWidget(m_tabs);
        auto* frame = new QGroupBox(page);
        frame->setObjectName(QLatin1String(frameName));
        localise::setStringId(frame, stringId);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(frame);
        pageLayout->addStretch(1);
        // The tab text starts as the string number; setTabStringId replaces it with the localised
        // string.
        const int index = m_tabs->addTab(page, QString::number(stringId));
        localise::setTabStringId(m_tabs, index, stringId);
        addFrame(frame);
        auto* grid = new QGridLayout(frame);
        grid->setColumnStretch(2, 1);
        return std::pair{frame, grid};
    };
    // A captionString of 0 leaves the caption without a string number, so its text must be set by
    // hand, as for the saturated paste slider.
    const auto slider = [](QWidget* frame, const char* name, int minimum, int maximum, int largeStep,
                           int scale, ValueSlider::Format format, const char* caption, int captionString,
                           const char* valueName) {
        auto* s = new ValueSlider(frame, QLatin1String(name), minimum, maximum, largeStep, scale,
                                  std::move(format));
        s->caption()->setObjectName(QLatin1String(caption));
        if (captionString > 0)
            localise::setStringId(s->caption(), captionString);
        s->valueLabel()->setObjectName(QLatin1String(valueName));
        return s;
    };

    // Water retention
    auto [water, waterGrid] = tab("frameWaterRetention", 571);
    waterGrid->addWidget(heading(water, 950), 0, 0, 1, 3);
    const char* const thetaCaptions[] = {"lblPaste", "lblSaturation", "lblFieldCapacity", "lblPWP"};
    // The four theta sliders take 1 to 1000 with a scale of 1000. Slider i takes caption string
    // 546 + i, except the paste slider, which has none.
    for (int i = 0; i < 4; ++i) {
        m_theta[static_cast<std::size_t>(i)] =
            slider(water, QStringLiteral("ThetaScroll%1").arg(i).toLatin1().constData(), 1, 1000, 100, 1000,
                   ValueSlider::percentOfThousand(), thetaCaptions[i], i == 0 ? 0 : 546 + i,
                   QStringLiteral("lblTheta%1").arg(i).toLatin1().constData());
    }
    m_theta[0]->caption()->setText(QStringLiteral("Saturated paste"));
    // Saturation, field capacity and PWP take grid rows 1 to 3; the paste slider goes below them
    // in row 4.
    for (int i = 1; i <= 3; ++i)
        m_theta[static_cast<std::size_t>(i)]->addToGrid(waterGrid, i);
    m_theta[0]->addToGrid(waterGrid, 4);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(water);
        b->setObjectName(QStringLiteral("cmdEstimate%1").arg(i));
        localise::setStringId(b, 874);
        b->setAutoDefault(false);
        // Button 1 fills the three retention values and button 0 fills tau (see estimate).
        connect(b, &QPushButton::clicked, this, [this, i] { estimate(i); });
        m_estimate[static_cast<std::size_t>(i)] = b;
    }
    m_estimate[1]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Button 1 spans rows 1 to 3, beside the three sliders it fills; button 0 stands beside tau in
    // row 6.
    waterGrid->addWidget(m_estimate[1], 1, 3, 3, 1);
    waterGrid->addWidget(heading(water, 952), 5, 0, 1, 3);
    m_tau =
        slider(water, "TauScroll", 1, 100, 10, 100, ValueSlider::fixed(100, 2), "lblTau", 559, "lblTauValue");
    m_tau->addToGrid(waterGrid, 6);
    waterGrid->addWidget(m_estimate[0], 6, 3);

    // Infiltration and runoff
    auto [runoff, runoffGrid] = tab("frameDrainage", 578);
    runoffGrid->addWidget(heading(runoff, 953), 0, 0, 1, 3);
    m_k = slider(runoff, "Kscroll", 0, 500, 10, 10, ValueSlider::fixed(10, 1), "lblK", 552, "lblKValue");
    m_k->addToGrid(runoffGrid, 1);
    m_c = slider(runoff, "CScroll", 0, 100, 10, 1, ValueSlider::fixed(1, 0), "lblC", 553, "lblCValue");
    m_c->addToGrid(runoffGrid, 2);
    // Hidden but still bound, so its stored value is shown and written back unchanged.
    m_c->setVisible(false);
    runoffGrid->addWidget(heading(runoff, 954), 3, 0, 1, 3);
    m_cn = slider(runoff, "CNscroll", 1, 99, 10, 1, ValueSlider::fixed(1, 0), "lblCN", 554, "lblCNValue");
    m_cn->addToGrid(runoffGrid, 4);
    runoffGrid->addWidget(heading(runoff, 955), 5, 0, 1, 3);
    m_leach = slider(runoff, "HScrollLeach", 1, 100, 10, 100, ValueSlider::percentOfHundred(), "lblLeach",
                     558, "lblLeachValue");
    m_leach->addToGrid(runoffGrid, 6);

    // Soil profile (drainage off only) and soil evaporation (advanced options only)
    auto [profile, profileGrid] = tab("frameSoilProfile", 557);
    m_profileFrame = profile;
    m_profile = slider(profile, "HScrollSoilProfile", 50, 1000, 100, 100, ValueSlider::fixed(100, 2),
                       "lblSoilProfile", 574, "lblSoilProfileValue");
    m_profile->addToGrid(profileGrid, 0);
    // The profile slider and its frame stay disabled until afterOpen finds drainage off.
    m_profile->setEnabled(false);
    profile->setEnabled(false);
    auto [evaporation, evaporationGrid] = tab("frameSoilEvaporation", 573);
    m_u = slider(evaporation, "UFactorScroll", 0, 100, 10, 1, signPosition(), "lblU", 581, "LblUValue");
    m_u->addToGrid(evaporationGrid, 0);
    m_alpha = slider(evaporation, "AlphaScroll", 0, 100, 10, 10, ValueSlider::fixed(10, 1), "lblAlpha", 582,
                     "LblAlphaValue");
    m_alpha->addToGrid(evaporationGrid, 1);
    body()->addWidget(m_tabs);

    QAction* values = helpMenu()->addAction(QStringLiteral("323"), this, &SoilEditor::showGuideValues);
    values->setObjectName(QStringLiteral("mnuHelpValues"));

    // showRecord and writeRecord handle the columns in this order of binding.
    bindColumn(QStringLiteral("Saturation"), m_theta[1]);
    bindColumn(QStringLiteral("FieldCapacity"), m_theta[2]);
    bindColumn(QStringLiteral("PWP"), m_theta[3]);
    bindColumn(QStringLiteral("SaturatedPasteXXX"), m_theta[0]);
    bindColumn(QStringLiteral("TauXXX"), m_tau);
    bindColumn(QStringLiteral("KvalueXXX"), m_k);
    bindColumn(QStringLiteral("CvalueXXX"), m_c);
    bindColumn(QStringLiteral("CurveNumberXXX"), m_cn);
    bindColumn(QStringLiteral("SoilEvapUXXX"), m_u);
    bindColumn(QStringLiteral("SoilEvapAlphaXXX"), m_alpha);
    bindColumn(QStringLiteral("LeachingEfficiencyXXX"), m_leach);
    bindColumn(QStringLiteral("SoilProfileXXX"), m_profile);
    // Must come after every binding, because opening shows the record through the bound controls.
    openRecord();
}

void SoilEditor::afterOpen()
{
    const state::Session& s = session();
    // A new record has no edit date, so the date is cleared and its caption greyed.
    if (isNewRecord()) {
        dateLabel()->clear();
        dateCaption()->setEnabled(false);
    }
    // With salinity off, the leaching and saturated-paste values are disabled.
    if (s.bSalinityOff) {
        m_leach->setEnabled(false);
        m_theta[0]->setEnabled(false);
    }
    // The profile depth matters only while the model has no drains and water table of its own.
    if (s.bDrainageOff) {
        // The view-only check keeps view-only mode from being undone here, because this runs after
        // the frames were disabled.
        m_profile->setEnabled(!isViewOnly());
        m_profileFrame->setEnabled(!isViewOnly());
    } else {
        // Tabs keep the order in which tab() added them: 2 is the soil profile and 3 is soil
        // evaporation.
        m_tabs->setTabVisible(2, false);
    }
    if (!results::resultTables().bSoilAdvancedOptions)
        m_tabs->setTabVisible(3, false);
}

void SoilEditor::enterViewOnly()
{
    // In view-only mode the estimate buttons are hidden, because they would change values.
    for (QPushButton* b : m_estimate)
        b->hide();
}

void SoilEditor::estimate(int button)
{
    SoilEstimatePicker picker(this);
    platform::showModal(picker);
    const int chosen = picker.chosenClass();
    // Closing without a click leaves 0, which returns here with nothing changed.
    if (chosen < 1 || chosen > results::kSoilTextures)
        return;
    const auto& row = results::resultTables().SoilTextureTable[static_cast<std::size_t>(chosen - 1)];
    // Columns 0 to 2 of the texture row go to saturation, field capacity and PWP; column 3 goes to
    // tau.
    if (button == 1) {
        for (int i = 1; i <= 3; ++i)
            m_theta[static_cast<std::size_t>(i)]->setStored(row[static_cast<std::size_t>(i - 1)]);
    } else {
        m_tau->setStored(row[3]);
    }
}

void SoilEditor::showGuideValues()
{
    SoilGuidelinesWindow guidelines(this);
    platform::showModal(guidelines);
}

bool SoilEditor::entriesRefused()
{
    // Every branch except the last one refuses, so only the last else clears this.
    bool refused = true;
    const QString name = nameBox()->text();
    const float profileDepth = static_cast<float>(m_profile->stored()); // [m]
    int deeperSlot = 0;
    const state::ScenarioInputs& sc = session().scenario;
    // Takes the first of crop slots 1 to 3 whose named crop has a maximum root depth greater than
    // the profile depth.
    for (int n = 1; n <= 3 && deeperSlot == 0; ++n) {
        if (sc.hasCrop(n) && !sc.cropName(n).isEmpty() &&
            sc.ScenarioCrops.CROP(n).MaxRootDepth() > profileDepth)
            deeperSlot = n;
    }
    // Only the first failing check is shown. The values must rise from PWP through field capacity
    // to saturation, so a PWP of 300 with a field capacity of 300 is refused.
    if (m_theta[3]->value() >= m_theta[2]->value())
        refuse(568, 566, m_theta[3]->scrollBar());
    else if (m_theta[2]->value() >= m_theta[1]->value())
        refuse(569, 566, m_theta[2]->scrollBar());
    else if (name.trimmed().isEmpty())
        refuse(560, 563, nameBox());
    else if (name.contains(QLatin1Char('\'')))
        refuse(564, 563, nameBox());
    else if (deeperSlot != 0)
        refuse(576, 563, m_profile->scrollBar());
    else
        refused = false;
    // Runs even when a check refused, and reports only through runSettingsNoLongerFit.
    runSettingsTest();
    return refused;
}

void SoilEditor::runSettingsTest()
{
    state::Session& s = session();
    const model::RunSettingsRecord& r = s.RunSettings;
    // Without run settings there is nothing for the record to fit.
    if (!r.RunSettingsSet)
        return;
    // Available water of the root zone [mm], and, while the model has no drains, the profile
    // that must hold the root zone.
    const float available = static_cast<float>((m_theta[2]->value() / 1000.0 - m_theta[3]->value() / 1000.0) *
                                               r.RootzoneSoilDepth * 1000.0);
    // An initial deficit of 130 mm against the 120 mm available is short, unless the run starts at
    // field capacity.
    const bool waterShort = !r.InitialAtFieldCapacity && available < r.InitialRootzoneDeficit;
    // The profile must be at least as deep as the root zone, but only while drainage is off.
    const bool profileShort = s.bDrainageOff && static_cast<float>(m_profile->stored()) < r.RootzoneSoilDepth;
    if (waterShort || profileShort) {
        runSettingsNoLongerFit();
    }
}

} // namespace fluvo::editors
