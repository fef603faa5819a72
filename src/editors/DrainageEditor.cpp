/*
 * Builds the drainage scenario form on top of RecordEditor: a drains frame of four ValueSliders
 * under the "installed" box, and a seepage frame of two check boxes that each gate a rate slider.
 * Every slider and box is bound to a record column before openRecord runs, so the base class fills
 * them from the record and writes them back in that same binding order. Loading, the installed box
 * and the seepage boxes all go through installedChanged and seepageChanged, which keep the
 * sliders' enabled state in step with the boxes. Confirm and Save As call entriesRefused, which
 * checks the depths and the name and then tests the run settings.
 */
#include "editors/DrainageEditor.h"

#include "editors/EditorHost.h"
#include "editors/ValueSlider.h"

#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/ui/Dialogs.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace fluvo::editors {

namespace {

// The descriptor handed once to the RecordEditor constructor for drainage scenarios; the base
// class reads its window name, captions, message strings and help entry from it.
const EditorKind kDrainage{scenariodb::RecordKind::DrainageScenarios,
                           "frmDrains",
                           504,
                           "txtScenario",
                           498,
                           0,
                           502,
                           "lblDateEdited",
                           436,
                           517,
                           515,
                           false,
                           "Error in cmdDelete button of frm Drains",
                           "mnuHelpDrainage",
                           124,
                           1020};

} // namespace

DrainageEditor::DrainageEditor(const EditorSetup& setup, QWidget* parent)
    : RecordEditor(setup, kDrainage, parent)
{
    m_drainFrame = new QGroupBox(this);
    m_drainFrame->setObjectName(QStringLiteral("frmDrainage0"));
    localise::setStringId(m_drainFrame, 504);
    auto* drains = new QGridLayout(m_drainFrame);
    m_installed = new QCheckBox(QStringLiteral("Drainage System Installed and Operating"), m_drainFrame);
    m_installed->setObjectName(QStringLiteral("chkInstalled"));
    localise::setStringId(m_installed, 522);
    // Ticked by default; a loaded record sets it again through its InstalledXXX binding.
    m_installed->setChecked(true);
    drains->addWidget(m_installed, 0, 0, 1, 3);
    // Listed in on-screen order, which is not index order: the impermeable layer (index 2) sits
    // last, below spacing (index 3). Range, large step, starting value and scale are in slider
    // units; the row with scale 1 (spacing) gets a whole-number display and every other row gets
    // two decimals.
    const struct
    {
        int index;
        const char* caption;
        int captionString;
        int minimum, maximum, largeStep, initial, scale;
    } rows[] = {
        {0, "LblDepth", 500, 50, 500, 10, 50, 100},
        {1, "LblDiameter", 499, 1, 100, 10, 2, 100},
        {3, "LblSpacing", 501, 1, 1000, 10, 2, 1},
        {2, "LblILayer", 521, 100, 10000, 100, 1000, 100},
    };
    int gridRow = 1;
    for (const auto& r : rows) {
        auto* slider = new ValueSlider(m_drainFrame, QStringLiteral("DrainScroll%1").arg(r.index), r.minimum,
                                       r.maximum, r.largeStep, r.scale,
                                       r.scale == 1 ? ValueSlider::fixed(1, 0) : ValueSlider::fixed(100, 2));
        slider->caption()->setObjectName(QLatin1String(r.caption));
        localise::setStringId(slider->caption(), r.captionString);
        slider->valueLabel()->setObjectName(QStringLiteral("LblValue%1").arg(r.index));
        slider->setValue(r.initial);
        slider->addToGrid(drains, gridRow++);
        // Stored by index rather than by loop position, so m_drain[2] is always the impermeable
        // layer whatever its grid row.
        m_drain[static_cast<std::size_t>(r.index)] = slider;
    }
    drains->setColumnStretch(2, 1);

    m_seepageFrame = new QGroupBox(this);
    m_seepageFrame->setObjectName(QStringLiteral("frmDrainage1"));
    localise::setStringId(m_seepageFrame, 507);
    auto* seepage = new QGridLayout(m_seepageFrame);
    // Box i goes on grid row 2i with its rate slider on row 2i+1; the slider starts disabled and
    // follows its box only through seepageChanged(i), with i captured by value.
    for (int i = 0; i < 2; ++i) {
        auto* box = new QCheckBox(m_seepageFrame);
        box->setObjectName(QStringLiteral("chkSeepage%1").arg(i));
        localise::setStringId(box, 510 + i);
        auto* rate = new ValueSlider(m_seepageFrame, QStringLiteral("HScrollSeepage%1").arg(i), 0, 1000, 10,
                                     100, ValueSlider::fixed(100, 2));
        rate->caption()->setObjectName(QStringLiteral("lblSeepageRate%1").arg(i));
        localise::setStringId(rate->caption(), 509);
        rate->valueLabel()->setObjectName(QStringLiteral("LblSeepageValue%1").arg(i));
        rate->setEnabled(false);
        seepage->addWidget(box, 2 * i, 0, 1, 3);
        rate->addToGrid(seepage, 2 * i + 1);
        m_seepage[static_cast<std::size_t>(i)] = box;
        m_rate[static_cast<std::size_t>(i)] = rate;
        connect(box, &QCheckBox::toggled, this, [this, i] { seepageChanged(i); });
    }
    seepage->setColumnStretch(2, 1);
    // Unticking the box disables depth, diameter and spacing, but not the impermeable layer.
    connect(m_installed, &QCheckBox::toggled, this, &DrainageEditor::installedChanged);

    body()->addWidget(m_drainFrame);
    body()->addWidget(m_seepageFrame);
    addFrame(m_drainFrame);
    addFrame(m_seepageFrame);

    // The order in which a record is read.
    bindColumn(QStringLiteral("Depth"), m_drain[0]);
    bindColumn(QStringLiteral("Size"), m_drain[1]);
    bindColumn(QStringLiteral("DepthToXXX"), m_drain[2]);
    bindColumn(QStringLiteral("Spacing"), m_drain[3]);
    bindColumn(QStringLiteral("SeepageRateXXX"), m_rate[0]);
    bindColumn(QStringLiteral("SeepageXXX"), m_seepage[0]);
    bindColumn(QStringLiteral("TubewellsRateXXX"), m_rate[1]);
    bindColumn(QStringLiteral("TubewellsXXX"), m_seepage[1]);
    bindColumn(QStringLiteral("InstalledXXX"), m_installed);
    // Runs only after every binding exists, because loading walks the binding list; since it is
    // called from this constructor, it reaches DrainageEditor's own showRecord and afterOpen.
    openRecord();
}

void DrainageEditor::showRecord(const scenariodb::Recordset& row, StoredValues& values)
{
    // The base fills every bound widget first: sliders through StoredValues, boxes with
    // setChecked.
    RecordEditor::showRecord(row, values);
    // A box ticked by loading acts as a click, also when it was ticked already.
    installedChanged();
    seepageChanged(0);
    seepageChanged(1);
}

void DrainageEditor::installedChanged()
{
    const bool on = m_installed->isChecked();
    // Index 2, the impermeable layer, stays enabled either way; runSettingsTest uses it as the
    // depth when no drains are installed.
    for (int i : {0, 1, 3})
        m_drain[static_cast<std::size_t>(i)]->setEnabled(on);
}

void DrainageEditor::seepageChanged(int i)
{
    m_rate[static_cast<std::size_t>(i)]->setEnabled(m_seepage[static_cast<std::size_t>(i)]->isChecked());
}

// Called by openRecord after its view-only handling, so this disable holds in every mode.
void DrainageEditor::afterOpen()
{
    // The controlled-drainage variant sets seepage in its own daily inputs.
    if (session().pbCDVersion)
        m_seepageFrame->setEnabled(false);
}

bool DrainageEditor::entriesRefused()
{
    // Starts refused, and only the final branch clears it; the checks run in order and only the
    // first failure is shown and focused.
    bool refused = true;
    // Example in slider units: depth 120, diameter 10, layer 125 gives 120 + 1 + 10/2 = 126 > 125,
    // so it is refused with focus on the depth slider. With the installed box clear, the depth
    // test is skipped.
    const double depth = m_drain[0]->value();
    const double diameter = m_drain[1]->value();
    const double impermeable = m_drain[2]->value();
    const QString name = nameBox()->text();
    // In hundredths of a metre: the drain's underside and a centimetre must lie above the layer.
    if (m_installed->isChecked() && depth + 1 + diameter / 2 > impermeable)
        refuse(518, 519, m_drain[0]->scrollBar());
    else if (name.trimmed().isEmpty())
        refuse(520, 519, nameBox());
    else if (name.contains(QLatin1Char('\'')))
        refuse(516, 515, nameBox());
    else
        refused = false;
    // Runs whatever the outcome, so even a refused Confirm or Save As can report that the run
    // settings no longer fit.
    runSettingsTest();
    return refused;
}

void DrainageEditor::runSettingsTest()
{
    state::Session& s = session();
    const model::RunSettingsRecord& r = s.RunSettings;
    // There is nothing to compare against until run settings have been set.
    if (!r.RunSettingsSet)
        return;
    // The limiting depth is the drain depth when drains are installed, else the depth to the
    // impermeable layer; both are taken as stored() values, not slider units.
    const float depth = m_installed->isChecked() ? static_cast<float>(m_drain[0]->stored())
                                                 : static_cast<float>(m_drain[2]->stored());
    // Too shallow for the root zone, or for the initial water table unless that table is placed at
    // drain depth; either case clears the run settings through runSettingsNoLongerFit.
    if (depth < r.RootzoneSoilDepth || (depth < r.InitialWaterTableDepth && !r.WaterTableAtDrainDepth)) {
        runSettingsNoLongerFit();
    }
}

} // namespace fluvo::editors
