/*
 * Builds and runs the initial-conditions dialog of a run. Its three tabs hold the run dates and
 * annual summaries, the initial soil water and water table, and the initial salinity, all on
 * scroll bars used as sliders that hold scaled whole numbers (days, centimetres, millimetres,
 * hundredths of dS/m). The constructor calls build, which creates and wires the widgets, then
 * load, which sets slider ranges from the session's soil, drains and climate, fills the sliders
 * through restore or proposeDefaults, and last brings labels and enabled states in line. ok checks
 * the values, asks for confirmation, writes them into the session's RunSettings record and marks
 * that input complete. editProfiles opens the profile editor with the values currently on screen,
 * saved or not.
 */
#include "run/settings/RunSettingsWindow.h"

#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/core/CheckedNumber.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "run/settings/ProfileEditor.h"
#include "session/Session.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fluvo::run {

namespace {

//! A real number put into a slider: nearest whole number, halves to the even neighbour; 0 for a
//! value that no slider position holds.
int whole(double v)
{
    return platform::roundedIn(v).value_or(0);
}

void setSlider(QScrollBar* bar, double v)
{
    // The value is rounded before it is set because the bar holds only whole numbers; QScrollBar
    // then clamps it to the bar's range, so a value past either end lands on that end.
    bar->setValue(whole(v));
}

// The bar is used as a slider: largeStep is the page step of a click in the trough, smallStep the
// step of an arrow click.
QScrollBar* slider(QWidget* parent, const char* name, int min, int max, int largeStep, int smallStep = 1)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(min, max);
    bar->setPageStep(largeStep);
    bar->setSingleStep(smallStep);
    bar->setMinimumWidth(220);
    return bar;
}

// A zero stringId leaves the widget without a numbered string, so only widgets given a nonzero id
// are tied to the string table.
QLabel* label(QWidget* parent, const QString& text, int stringId = 0)
{
    auto* l = new QLabel(text, parent);
    if (stringId)
        localise::setStringId(l, stringId);
    return l;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& text, int stringId = 0)
{
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(QLatin1String(name));
    if (stringId)
        localise::setStringId(o, stringId);
    return o;
}

QGroupBox* frame(QWidget* parent, const QString& title, int stringId = 0)
{
    auto* g = new QGroupBox(title, parent);
    if (stringId)
        localise::setStringId(g, stringId);
    return g;
}

QString dateText(int serial)
{
    // Turns a date serial into the day-month-year text used on every date label of the window.
    return QString::fromStdString(platform::formatDdMmmYyyy(serial));
}

QString twoDecimals(double v)
{
    return QString::number(v, 'f', 2);
}

//! A numbered message over `window`, or over the window it opens from while it is not shown yet
//! (the messages of its loading come before it shows).
void say(QWidget* window, int number, platform::Icon icon)
{
    QWidget* over = window->isVisible() || window->parentWidget() == nullptr ? window : window->parentWidget();
    platform::dialogs().message(over, localise::numberedString(number), state::kProgramTitle, icon);
}

} // namespace

// The value is in hundredths of dS/m, and the green and blue parts fall from 255 as it rises. For
// example, 0 gives white, 600 gives 255 - 127.5 = 127.5, which whole rounds to the even 128, so
// (255,128,128), and 1200 gives pure red. Groundwater values up to 9999 would go below 0 and are
// clamped there.
QColor RunSettingsWindow::salinityColour(int value)
{
    const int g = std::clamp(whole(255.0 - value / 1200.0 * 255.0), 0, 255);
    return QColor(255, g, g);
}

// The slider's day of the year is turned into a date serial and shown as a two-digit day and a
// month abbreviation, without a year.
QString RunSettingsWindow::summaryDayText(int day)
{
    const platform::Ymd d = platform::ymdFromSerial(day + 1);
    return QStringLiteral("%1/%2")
        .arg(d.day, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(platform::monthAbbreviation(d.month)));
}

// With CustomizeWindowHint and only WindowTitleHint the frame shows a title bar without the usual
// close button, so the window closes through its own buttons. build must run before load, because
// load reads and sets the widgets build creates.
RunSettingsWindow::RunSettingsWindow(state::Session& session, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session)
{
    setObjectName(QStringLiteral("frmRunSettings"));
    build();
    load();
}

// Creates the widgets, their layouts and their connections only. Ranges that depend on the
// scenario, and all values, are set later in load.
void RunSettingsWindow::build()
{
    setWindowTitle(QStringLiteral("Initial Conditions"));
    localise::setStringId(this, 1602);
    auto* outer = new QVBoxLayout(this);

    auto* bar = new QMenuBar(this);
    QMenu* help = bar->addMenu(QStringLiteral("200"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* contents = help->addAction(QStringLiteral("201"));
    contents->setObjectName(QStringLiteral("mnuHelpContents"));
    QAction* topic = help->addAction(QStringLiteral("142"));
    topic->setObjectName(QStringLiteral("mnuHelpSettings"));
    connect(contents, &QAction::triggered, this, [this] { localise::showHelpContents(this); });
    connect(topic, &QAction::triggered, this, [this] { localise::showHelpTopic(this, kHelpTopic); });
    outer->setMenuBar(bar);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(m_tabs);

    // Tab 0: dates and summaries.
    auto* datesTab = new QWidget;
    auto* datesLayout = new QVBoxLayout(datesTab);
    QGroupBox* duration = frame(datesTab, QStringLiteral("Run Duration"), 1606);
    auto* dl = new QGridLayout(duration);
    m_optDates[0] = option(duration, "optDates0", QStringLiteral("All dates in Climate File"), 1619);
    m_optDates[1] = option(duration, "optDates1", QStringLiteral("Selected Dates"), 1620);
    m_lblDateRange = label(duration, {});
    m_lblFrom = label(duration, QStringLiteral("from"), 1624);
    m_lblTo = label(duration, QStringLiteral("to"), 1625);
    for (int i = 0; i < 2; ++i) {
        // The range starts at 0..0 and load sets it to the length of the climate series. Each
        // slider's value is a count of days from the climate start date.
        m_hsDate[i] = slider(duration, i == 0 ? "HSDate0" : "HSDate1", 0, 0, 30);
        m_lblDate[i] = label(duration, {});
        m_lblDate[i]->setMinimumWidth(90);
        connect(m_hsDate[i], &QScrollBar::valueChanged, this, [this, i] { showDate(i); });
    }
    dl->addWidget(m_optDates[0], 0, 0, 1, 2);
    dl->addWidget(m_lblDateRange, 1, 1, 1, 3);
    dl->addWidget(m_optDates[1], 2, 0, 1, 2);
    dl->addWidget(m_lblFrom, 3, 0, Qt::AlignRight);
    dl->addWidget(m_hsDate[0], 3, 1, 1, 2);
    dl->addWidget(m_lblDate[0], 3, 3);
    dl->addWidget(m_lblTo, 4, 0, Qt::AlignRight);
    dl->addWidget(m_hsDate[1], 4, 1, 1, 2);
    dl->addWidget(m_lblDate[1], 4, 3);
    dl->setColumnMinimumWidth(0, 40);
    auto* datesGroup = new QButtonGroup(this);
    datesGroup->addButton(m_optDates[0], 0);
    datesGroup->addButton(m_optDates[1], 1);
    // Start on the whole series; restore or proposeDefaults choose later.
    m_optDates[0]->setChecked(true);
    datesLayout->addWidget(duration);

    QGroupBox* summary = frame(datesTab, QStringLiteral("Summary Results"), 1607);
    auto* sl = new QGridLayout(summary);
    m_chkSummary = new QCheckBox(QStringLiteral("Annual Summary Records"), summary);
    m_chkSummary->setObjectName(QStringLiteral("chkSummary"));
    localise::setStringId(m_chkSummary, 1623);
    m_chkSummary->setChecked(true);
    // The checkbox and the harvest option are hidden, but they still take part. The checkbox stays
    // ticked and summaryClicked and ok read it, so summaries are always annual on the slider's day
    // unless restore unticks the box.
    m_chkSummary->hide();
    m_optSummary[1] = option(summary, "optSummary1", QStringLiteral("Annually at "), 1622);
    m_optSummary[0] = option(summary, "optSummary0", QStringLiteral("At Harvest Time"), 1621);
    m_optSummary[0]->hide();
    m_optSummary[0]->setEnabled(false);
    m_optSummary[1]->setChecked(true);
    // Day of the year, 1 to 365, shown through summaryDayText.
    m_hsSummary = slider(summary, "HSSummary", 1, 365, 30);
    m_lblSumDate = label(summary, {});
    m_lblSumDate->setMinimumWidth(90);
    sl->addWidget(m_optSummary[1], 0, 0);
    sl->addWidget(m_hsSummary, 0, 1);
    sl->addWidget(m_lblSumDate, 0, 2);
    connect(m_hsSummary, &QScrollBar::valueChanged, this,
            [this](int v) { m_lblSumDate->setText(summaryDayText(v)); });
    connect(m_chkSummary, &QCheckBox::clicked, this, &RunSettingsWindow::summaryClicked);
    connect(m_optSummary[0], &QRadioButton::toggled, this, &RunSettingsWindow::summaryClicked);
    connect(m_optSummary[1], &QRadioButton::toggled, this, &RunSettingsWindow::summaryClicked);
    datesLayout->addWidget(summary);
    datesLayout->addStretch(1);
    m_tabs->addTab(datesTab, QStringLiteral("1603"));
    localise::setTabStringId(m_tabs, 0, 1603);

    // Tab 1: initial water content and water table.
    auto* waterTab = new QWidget;
    auto* waterLayout = new QVBoxLayout(waterTab);
    QGroupBox* soilWater = frame(waterTab, QStringLiteral("Initial Soil Water"), 1608);
    auto* wl = new QGridLayout(soilWater);
    m_lblContent = label(soilWater, QStringLiteral("Initial Water Content in unsaturated zone"));
    m_optContent[0] = option(soilWater, "optContent0", QStringLiteral("Field Capacity"), 1611);
    m_optContent[1] = option(soilWater, "optContent1", QStringLiteral("Define Moisture Profile"));
    m_cmdProfile = new QPushButton(QStringLiteral("Edit Profiles"), soilWater);
    m_cmdProfile->setObjectName(QStringLiteral("cmdProfile"));
    // Stays disabled until the moisture-profile option is chosen; optContentClicked keeps it in
    // step.
    m_cmdProfile->setEnabled(false);
    m_cmdProfile->setAutoDefault(false);
    auto* lblSoilDepth = label(soilWater, QStringLiteral("Depth of Rootzone Soil"), 1609);
    // Root-zone depth in centimetres; load narrows the range to the soil or the drains.
    m_hsDepth = slider(soilWater, "HSDepth", 50, 200, 10);
    m_lblDepth = label(soilWater, {});
    // Deficit in millimetres; its range is left empty here and set in step 3 of load.
    m_hsDeficit = slider(soilWater, "HSDeficit", 0, 0, 10);
    m_lblDeficit = label(soilWater, {});
    // The root-zone depth and deficit are not offered here: the depth follows the crops and the
    // drains, and a profile is defined in the profile editor.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblSoilDepth, m_hsDepth, m_lblDepth, m_hsDeficit, m_lblDeficit})
        w->hide();
    auto* contentGroup = new QButtonGroup(this);
    contentGroup->addButton(m_optContent[0], 0);
    contentGroup->addButton(m_optContent[1], 1);
    m_optContent[0]->setChecked(true);
    wl->addWidget(m_lblContent, 0, 0, 1, 3);
    wl->addWidget(m_optContent[0], 1, 0);
    wl->addWidget(m_optContent[1], 2, 0);
    wl->addWidget(m_cmdProfile, 2, 1);
    wl->setColumnStretch(2, 1);
    connect(m_hsDepth, &QScrollBar::valueChanged, this,
            [this](int v) { m_lblDepth->setText(twoDecimals(v / 100.0)); });
    connect(m_hsDeficit, &QScrollBar::valueChanged, this,
            [this](int v) { m_lblDeficit->setText(QString::number(v)); });
    connect(m_optContent[0], &QRadioButton::toggled, this, &RunSettingsWindow::optContentClicked);
    connect(m_cmdProfile, &QPushButton::clicked, this, &RunSettingsWindow::editProfiles);
    waterLayout->addWidget(soilWater);

    QGroupBox* waterTable = frame(waterTab, QStringLiteral("Initial Watertable Depth"), 1613);
    m_waterTableFrame = waterTable;
    auto* tl = new QGridLayout(waterTable);
    m_optDepth[0] = option(waterTable, "optdepth0", QStringLiteral("At drain(base) depth"));
    m_optDepth[1] = option(waterTable, "optdepth1", QStringLiteral("Depth Below Surface (m)"), 1615);
    m_optDepth[2] = option(waterTable, "optdepth2", QStringLiteral("Depth above surface (ponding) (m)"));
    // Water-table depth in centimetres, enabled only while the second depth option is chosen
    // (optDepthClicked).
    m_hsWT = slider(waterTable, "HSWT", 0, 200, 10);
    m_hsWT->setEnabled(false);
    m_lblWT = label(waterTable, {});
    m_lblWT->setMinimumWidth(50);
    // Ponding depth in millimetres, 0 to 500, moved in steps of 10 and pages of 100; its label
    // shows metres.
    m_hsPond = slider(waterTable, "HScrollPond", 0, 500, 100, 10);
    m_lblPond = label(waterTable, {});
    auto* depthGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        depthGroup->addButton(m_optDepth[i], i);
        // toggled fires for the button going off as well as the one coming on, so the filter runs
        // optDepthClicked once per change.
        connect(m_optDepth[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optDepthClicked();
        });
    }
    m_optDepth[0]->setChecked(true);
    tl->addWidget(m_optDepth[0], 0, 0, 1, 3);
    tl->addWidget(m_optDepth[1], 1, 0, 1, 3);
    tl->addWidget(m_hsWT, 2, 1);
    tl->addWidget(m_lblWT, 2, 2);
    tl->addWidget(m_optDepth[2], 3, 0, 1, 3);
    tl->addWidget(m_hsPond, 4, 1);
    tl->addWidget(m_lblPond, 4, 2);
    tl->setColumnMinimumWidth(0, 20);
    connect(m_hsWT, &QScrollBar::valueChanged, this,
            [this](int v) { m_lblWT->setText(twoDecimals(v / 100.0)); });
    connect(m_hsPond, &QScrollBar::valueChanged, this,
            [this](int v) { m_lblPond->setText(twoDecimals(v / 1000.0)); });
    waterLayout->addWidget(waterTable);
    waterLayout->addStretch(1);
    m_tabs->addTab(waterTab, QStringLiteral("1604"));
    localise::setTabStringId(m_tabs, 1, 1604);

    // Tab 2: initial salinity.
    auto* saltTab = new QWidget;
    auto* saltLayout = new QVBoxLayout(saltTab);
    QGroupBox* salinity = frame(saltTab, QStringLiteral("Salinity"));
    auto* al = new QGridLayout(salinity);
    const QString captions[3] = {
        QStringLiteral("Initial Salinity (saturation extract) of soil rootzone"),
        QStringLiteral("Initial Salinity (saturation extract) of saturated soil zone"),
        QStringLiteral("Initial Salinity of the Groundwater (dS/m)")};
    static const char* const kNames[3] = {"HSSalinity0", "HSSalinity1", "HSSalinity2"};
    for (int i = 0; i < 3; ++i) {
        m_lblSalinity[i] = label(salinity, captions[i], i == 2 ? 1618 : 0);
        // Hundredths of dS/m: the two soil zones reach 12.00, the groundwater 99.99.
        m_hsSalinity[i] = slider(salinity, kNames[i], 0, i == 2 ? 9999 : 1200, 100);
        m_lblSalinityValue[i] = label(salinity, twoDecimals(0.0));
        m_lblSalinityValue[i]->setMinimumWidth(50);
        m_rSalt[i] = new QFrame(salinity);
        m_rSalt[i]->setFrameShape(QFrame::Box);
        m_rSalt[i]->setFixedSize(40, 18);
        m_rSalt[i]->setAutoFillBackground(true);
        al->addWidget(m_lblSalinity[i], 2 * i, 0, 1, 3);
        al->addWidget(m_hsSalinity[i], 2 * i + 1, 0);
        al->addWidget(m_lblSalinityValue[i], 2 * i + 1, 1);
        al->addWidget(m_rSalt[i], 2 * i + 1, 2);
        connect(m_hsSalinity[i], &QScrollBar::valueChanged, this, [this, i] { showSalinity(i); });
        // Paints the swatch for the starting value 0, since valueChanged has not fired yet.
        showSalinity(i);
    }
    saltLayout->addWidget(salinity);
    saltLayout->addStretch(1);
    m_tabs->addTab(saltTab, QStringLiteral("1605"));
    localise::setTabStringId(m_tabs, 2, 1605);

    auto* buttons = new QHBoxLayout;
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    localise::setStringId(m_cmdCancel, 305);
    // Despite its caption, this button saves the settings through ok; Cancel discards them.
    m_cmdOK = new QPushButton(QStringLiteral("Close"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setAutoDefault(false);
    // Cancel is the default button, so pressing Enter in the dialog discards rather than saves.
    m_cmdCancel->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    outer->addLayout(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, &RunSettingsWindow::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // idToggled also fires for the button switched off, so only the one switched on triggers
    // optDatesClicked.
    connect(datesGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            optDatesClicked();
    });
}

// The order of the steps matters. Ranges come first because setValue clamps to the current range,
// so restored values are checked against the limits of this scenario. Labels and enabled states
// come last so that they match the values finally held.
void RunSettingsWindow::load()
{
    state::Session& s = m_session;
    const model::Soil& soil = s.scenario.ScenarioSoil;
    const model::Drainage& drains = s.scenario.ScenarioDrainage;
    const model::Climate& climate = s.scenario.ClimateData;

    // 1. Localisation (the tabs included); the first tab.
    localise::LocaliseForm(this);
    m_tabs->setCurrentIndex(0);

    // 2. Slider ranges from the soil and the drains.
    if (s.bDrainageOff) {
        // With drainage off the depth is bounded by the soil profile. For example, a 1.2 m profile
        // gives 0..120, and a 0.15 m profile gives 15..15, a single position.
        m_hsDepth->setRange(0, 200);
        const float profile = soil.SoilProfile();
        if (profile < 2.0f)
            m_hsDepth->setMaximum(whole(profile * 100.0));
        if (profile < 0.2f)
            m_hsDepth->setMinimum(whole(profile * 100.0));
        for (int i = 1; i < 3; ++i)
            for (QWidget* w :
                 std::initializer_list<QWidget*>{m_hsSalinity[i], m_lblSalinityValue[i], m_lblSalinity[i]})
                w->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{m_optDepth[0], m_optDepth[1], m_optDepth[2],
                                                          m_lblWT, m_hsWT, m_waterTableFrame})
            w->setEnabled(false);
    } else {
        // With drains the top of the range is the drain depth, or without drains the depth to the
        // impermeable layer. Qt lowers the minimum with the maximum, so a 0.15 m depth gives
        // 15..15 even though the range starts at 50.
        m_hsDepth->setRange(50, 200);
        m_hsWT->setRange(0, 200);
        const float depth = drains.Installed() ? drains.Depth() : drains.DepthToImpermeable();
        if (depth < 2.0f)
            m_hsDepth->setMaximum(whole(depth * 100.0));
        if (depth < 0.2f)
            m_hsDepth->setMinimum(whole(depth * 100.0));
        if (drains.Installed()) {
            // The water table may start as deep as the drain depth plus half the drain size. For
            // example, a depth of 1.2 and a size of 0.1 give 120 + 5 = 125 cm.
            m_hsWT->setMaximum(whole(depth * 100.0 + drains.Size() * 50.0));
        } else {
            // Without drains there is no drain depth to start at, so the option of a given depth
            // is forced.
            m_hsWT->setMaximum(whole(depth * 100.0));
            m_optDepth[1]->setChecked(true);
            m_optDepth[0]->setEnabled(false);
        }
    }

    // 3. The deficit reaches the available water of the deepest root zone the depth allows.
    m_hsDeficit->setRange(
        0, platform::truncatedIn(std::floor(10.0 * m_hsDepth->maximum() * (soil.FieldCapacity() - soil.PWP())))
               .value_or(0));

    // 4. Dates.
    m_lblDateRange->setText(dateText(climate.Start()) + QStringLiteral(" - ") + dateText(climate.Finish()));
    // max(0, …) keeps the range valid when the finish date is not after the start date.
    for (QScrollBar* bar : m_hsDate)
        bar->setRange(0, std::max(0, climate.Finish() - climate.Start()));
    // The values stay at 0 through setRange, so valueChanged does not fire and the labels are
    // filled here.
    showDate(1);
    showDate(0);

    // 5. Confirmed settings, or fresh ones.
    if (s.RunSettings.RunSettingsSet)
        restore();
    else
        proposeDefaults();

    // 6. Salinity tab; annual summaries.
    if (s.bSalinityOff)
        m_tabs->setTabVisible(2, false);
    // The annual option is forced whatever was saved, because the harvest option is hidden and
    // disabled.
    m_optSummary[1]->setChecked(true);

    // Labels and enabled states follow the values now held.
    m_lblSumDate->setText(summaryDayText(m_hsSummary->value()));
    m_lblDepth->setText(twoDecimals(m_hsDepth->value() / 100.0));
    m_lblDeficit->setText(QString::number(m_hsDeficit->value()));
    m_lblWT->setText(twoDecimals(m_hsWT->value() / 100.0));
    m_lblPond->setText(twoDecimals(m_hsPond->value() / 1000.0));
    for (int i = 0; i < 3; ++i)
        showSalinity(i);
    // These recompute enabled states from the options now checked. optDepthClicked runs last, so
    // ponding can still disable the soil-water options.
    optDatesClicked();
    summaryClicked();
    optContentClicked();
    optDepthClicked();
}

// Puts the confirmed record back on the sliders. Any value outside the ranges load set is capped
// at the nearest limit, mostly with an information message.
void RunSettingsWindow::restore()
{
    state::Session& s = m_session;
    const model::RunSettingsRecord& rs = s.RunSettings;
    const model::Climate& climate = s.scenario.ClimateData;
    const bool installed = s.scenario.ScenarioDrainage.Installed();

    // 1. Dates: a part of the series, the whole series, or no longer inside it.
    const int S = climate.Start();
    const int F = climate.Finish();
    const int st = rs.RunStartDate;
    const int fi = rs.RunFinishDate;
    // A stored period strictly inside the climate series selects dates. Exactly the whole series
    // reopens as "all dates" without a message. A period reaching outside the series is reset to
    // the whole series with message 1632. For example, with a series from S to F, a run from S +
    // 10 to F reopens with the offsets 10 and F − S.
    if (S <= st && fi <= F && (st > S || fi < F)) {
        m_hsDate[0]->setValue(st - S);
        m_hsDate[1]->setValue(fi - S);
        m_optDates[1]->setChecked(true);
    } else {
        m_hsDate[0]->setValue(m_hsDate[0]->minimum());
        m_hsDate[1]->setValue(m_hsDate[1]->maximum());
        if (!(st == S && fi == F))
            say(this, 1632, platform::Icon::Information);
        m_optDates[0]->setChecked(true);
    }

    // 2. Summaries.
    m_chkSummary->setChecked(rs.AnnualSummaryOn);
    m_hsSummary->setValue(rs.SummaryDayOfYear);

    // 3. Soil water.
    (rs.InitialAtFieldCapacity ? m_optContent[0] : m_optContent[1])->setChecked(true);

    // 4. Water table option.
    if (rs.WaterTableAtDrainDepth && installed)
        m_optDepth[0]->setChecked(true);
    else if (rs.InitialWaterTableDepth > 0.0f)
        m_optDepth[1]->setChecked(true);
    else
        m_optDepth[2]->setChecked(true);

    // 5. Root-zone depth. Compared in whole centimetres, as the slider holds it, so that a depth
    // confirmed at the slider's maximum reopens without a message.
    const int depthCm = whole(rs.RootzoneSoilDepth * 100.0);
    if (depthCm > m_hsDepth->maximum()) {
        if (s.bDrainageOff) {
            if (!rs.WaterTableAtDrainDepth)
                say(this, 1629, platform::Icon::Information);
        } else {
            say(this, 1628, platform::Icon::Information);
        }
        m_hsDepth->setValue(m_hsDepth->maximum());
    } else {
        m_hsDepth->setValue(depthCm);
    }

    // 6. Water table.
    if (!s.bDrainageOff) {
        // A negative (ponded) depth gives a negative wtCm, so it skips the cap and reaches the
        // ponding slider. For example, −0.05 m gives 50 mm; ponding deeper than 0.5 m is clamped
        // to 500 by the slider.
        const int wtCm = whole(rs.InitialWaterTableDepth * 100.0);
        if (wtCm > m_hsWT->maximum()) {
            say(this, 1630, platform::Icon::Information);
            m_hsWT->setValue(m_hsWT->maximum());
        } else if (rs.InitialWaterTableDepth > 0.0f) {
            m_hsWT->setValue(wtCm);
        } else {
            setSlider(m_hsPond, -rs.InitialWaterTableDepth * 1000.0);
        }
    }

    // 7. Deficit.
    if (rs.InitialRootzoneDeficit > m_hsDeficit->maximum()) {
        if (!rs.InitialAtFieldCapacity)
            say(this, 1631, platform::Icon::Information);
        m_hsDeficit->setValue(m_hsDeficit->maximum());
    } else {
        setSlider(m_hsDeficit, rs.InitialRootzoneDeficit);
    }

    // 8. Salinity.
    if (!s.bSalinityOff) {
        // dS/m times 100. For example, 2.5 gives 250; values past a slider's top are clamped to
        // it.
        setSlider(m_hsSalinity[0], rs.InitialECeRootzone * 100.0);
        setSlider(m_hsSalinity[1], rs.InitialECeSaturatedZone * 100.0);
        setSlider(m_hsSalinity[2], rs.InitialECeGroundwater * 100.0);
    }
}

// Fills the sliders for a scenario whose run settings were never confirmed.
void RunSettingsWindow::proposeDefaults()
{
    state::Session& s = m_session;
    const model::Soil& soil = s.scenario.ScenarioSoil;
    const model::Drainage& drains = s.scenario.ScenarioDrainage;
    const model::Crops& crops = s.scenario.ScenarioCrops;

    // 1. The whole climate series.
    m_hsDate[0]->setValue(m_hsDate[0]->minimum());
    m_hsDate[1]->setValue(m_hsDate[1]->maximum());
    m_optDates[0]->setChecked(true);

    // 2. Summaries on 31 December.
    m_optSummary[1]->setChecked(true);
    m_chkSummary->setChecked(true);
    m_hsSummary->setValue(365);

    // 3. Field capacity.
    m_optContent[0]->setChecked(true);

    // 4. Water table at the drains when there are any.
    if (drains.Installed()) {
        m_optDepth[0]->setChecked(true);
    } else {
        m_optDepth[1]->setChecked(true);
        m_optDepth[0]->setEnabled(false);
    }

    // 5. Root zone: the deepest maximum root depth that the slider holds, at least 0.5 m.
    m_hsDepth->setValue(m_hsDepth->maximum() < 50 ? m_hsDepth->minimum() : 50);
    for (int i = 1; i <= crops.Count(); ++i) {
        // Slot numbers run from 1 to Count, and an empty slot is skipped.
        if (!crops.hasSlot(i))
            continue;
        const int rootCm = whole(crops.CROP(i).MaxRootDepth() * 100.0);
        if (m_hsDepth->value() < rootCm && rootCm <= m_hsDepth->maximum())
            m_hsDepth->setValue(rootCm);
    }

    // 6. Water table depth.
    if (drains.Installed() && !s.bDrainageOff) {
        // With drains the water table starts at the drain depth in centimetres.
        setSlider(m_hsWT, drains.Depth() * 100.0);
    } else if (m_hsWT->minimum() >= 200) {
        m_hsWT->setValue(200);
    } else {
        // Otherwise the middle of the range is used, capped at 500. For example, a range of 0..150
        // gives 75, and with drainage off the range from build (0..200) gives 100.
        int wt = whole((m_hsWT->minimum() + m_hsWT->maximum()) / 2.0);
        if (wt > 500)
            wt = 500;
        m_hsWT->setValue(wt);
    }

    // 7. Deficit.
    setSlider(m_hsDeficit, (soil.FieldCapacity() - soil.PWP()) * m_hsDepth->value());
}

int RunSettingsWindow::chosen(const std::array<QRadioButton*, 3>& options) const
{
    // Returns the index of the first checked button, or 0 when none is checked.
    for (int i = 0; i < 3; ++i)
        if (options[i]->isChecked())
            return i;
    return 0;
}

void RunSettingsWindow::showDate(int i)
{
    // The slider value is a count of days from the climate start date.
    m_lblDate[i]->setText(dateText(m_session.scenario.ClimateData.Start() + m_hsDate[i]->value()));
}

void RunSettingsWindow::showSalinity(int i)
{
    m_lblSalinityValue[i]->setText(twoDecimals(m_hsSalinity[i]->value() / 100.0));
    QPalette p = m_rSalt[i]->palette();
    p.setColor(QPalette::Window, salinityColour(m_hsSalinity[i]->value()));
    m_rSalt[i]->setPalette(p);
}

// Returns the swatch colour as showSalinity last painted it.
QColor RunSettingsWindow::rSalt(int i) const
{
    return m_rSalt[i]->palette().color(QPalette::Window);
}

void RunSettingsWindow::optDatesClicked()
{
    // The fixed range label is greyed while a period is selected, and the period controls are
    // greyed while the whole series is used.
    const bool selected = m_optDates[1]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_hsDate[0], m_hsDate[1], m_lblDate[0], m_lblDate[1],
                                                      m_lblFrom, m_lblTo})
        w->setEnabled(selected);
    m_lblDateRange->setEnabled(!selected);
}

void RunSettingsWindow::summaryClicked()
{
    const bool ticked = m_chkSummary->isChecked();
    m_optSummary[1]->setEnabled(ticked);
    // The day slider is usable only while summaries are on and the annual option is chosen.
    const bool onDay = ticked && m_optSummary[1]->isChecked();
    m_hsSummary->setEnabled(onDay);
    m_lblSumDate->setEnabled(onDay);
}

void RunSettingsWindow::optContentClicked()
{
    // The deficit and the profile editor belong to a defined moisture profile only.
    const bool profile = m_optContent[1]->isChecked();
    m_hsDeficit->setEnabled(profile);
    m_lblDeficit->setEnabled(profile);
    m_cmdProfile->setEnabled(profile);
    // Shows the salinity tab again, but never while salinity is off.
    if (!m_session.bSalinityOff)
        m_tabs->setTabVisible(2, true);
}

void RunSettingsWindow::optDepthClicked()
{
    // With drainage off, the water-table widgets keep the disabled state load gave them.
    if (m_session.bDrainageOff)
        return;
    const int i = chosen(m_optDepth);
    const bool ponded = i == 2;
    m_hsWT->setEnabled(i == 1);
    m_lblWT->setEnabled(i == 1);
    m_hsPond->setEnabled(ponded);
    m_lblPond->setEnabled(ponded);
    if (!ponded)
        m_lblWT->setText(twoDecimals(m_hsWT->value() / 100.0));
    // With water ponded on the surface the whole profile starts saturated.
    for (QWidget* w : std::initializer_list<QWidget*>{m_optContent[0], m_optContent[1], m_lblContent})
        w->setEnabled(!ponded);
}

int RunSettingsWindow::startDate() const
{
    const model::Climate& climate = m_session.scenario.ClimateData;
    // Both dates count days from the climate start date; with all dates chosen, the series bounds
    // themselves are used.
    return m_optDates[1]->isChecked() ? climate.Start() + m_hsDate[0]->value() : climate.Start();
}

int RunSettingsWindow::finishDate() const
{
    const model::Climate& climate = m_session.scenario.ClimateData;
    return m_optDates[1]->isChecked() ? climate.Start() + m_hsDate[1]->value() : climate.Finish();
}

// Each failed check returns and leaves the window open with nothing written. The record changes
// only after both checks pass and the user answers Yes.
void RunSettingsWindow::ok()
{
    state::Session& s = m_session;
    const model::Soil& soil = s.scenario.ScenarioSoil;
    const model::Drainage& drains = s.scenario.ScenarioDrainage;

    // 1. Deficit within the available water of the root zone [mm].
    const float available =
        (soil.FieldCapacity() - soil.PWP()) * static_cast<float>(m_hsDepth->value()) * 10.0f;
    if (m_optContent[1]->isChecked() && static_cast<float>(m_hsDeficit->value()) > available) {
        say(this, 1601, platform::Icon::Warning);
        return;
    }
    // 2. A selected period of at least two days.
    if (m_optDates[1]->isChecked() && m_hsDate[1]->value() <= m_hsDate[0]->value()) {
        say(this, 1626, platform::Icon::Warning);
        m_hsDate[1]->setFocus();
        return;
    }
    // 3. Confirmation.
    if (!platform::dialogs().askYesNo(this, localise::numberedString(1600), state::kProgramTitle))
        return;

    // 4. The settings.
    model::RunSettingsRecord& rs = s.RunSettings;
    rs.RunStartDate = startDate();
    rs.RunFinishDate = finishDate();
    rs.AnnualSummaryOn = m_chkSummary->isChecked();
    rs.SummaryDayOfYear = m_hsSummary->value();
    rs.SummaryAtHarvest = m_optSummary[0]->isChecked();
    // Hundredths back to dS/m.
    rs.InitialECeRootzone = static_cast<float>(m_hsSalinity[0]->value() / 100.0);
    rs.InitialECeSaturatedZone = static_cast<float>(m_hsSalinity[1]->value() / 100.0);
    rs.InitialECeGroundwater = static_cast<float>(m_hsSalinity[2]->value() / 100.0);
    rs.RootzoneSoilDepth = static_cast<float>(m_hsDepth->value() / 100.0);
    rs.InitialAtFieldCapacity = m_optContent[0]->isChecked();
    rs.InitialRootzoneDeficit = static_cast<float>(m_hsDeficit->value());
    switch (chosen(m_optDepth)) {
    case 1:
        rs.InitialWaterTableDepth = static_cast<float>(m_hsWT->value() / 100.0);
        break;
    case 2:
        // Ponding is stored as a negative depth in metres. For example, 50 mm gives −0.05.
        rs.InitialWaterTableDepth = static_cast<float>(-m_hsPond->value() / 1000.0);
        break;
    default:
        // The drain option stores the drain depth less half the drain size. For example, 1.2 − 0.1
        // / 2 gives 1.15 m.
        rs.InitialWaterTableDepth = drains.Depth() - drains.Size() / 2.0f;
        break;
    }
    rs.WaterTableAtDrainDepth = m_optDepth[0]->isChecked();
    rs.RunSettingsSet = true;

    // 5. The run settings are complete (the main window shows it when the window was accepted).
    s.intInputStatus[state::inputstatus::RunSettings] = 1;
    accept();
}

// Opens the profile editor with the values now on screen, including unsaved slider positions.
// ShowProfiles is modal, so this returns after the editor closes.
void RunSettingsWindow::editProfiles()
{
    state::Session& s = m_session;
    const model::Soil& soil = s.scenario.ScenarioSoil;
    const model::Drainage& drains = s.scenario.ScenarioDrainage;

    ProfileInputs in;
    if (s.bDrainageOff) {
        // With drainage off there is no water table to set, so the profile bottom serves as both
        // the water table and the lowest depth.
        in.P = in.W = soil.SoilProfile();
    } else {
        in.P = drains.DepthToImpermeable();
        switch (chosen(m_optDepth)) {
        case 1:
            in.W = static_cast<float>(m_hsWT->value() / 100.0);
            break;
        case 2:
            in.W = static_cast<float>(-m_hsPond->value() / 1000.0);
            break;
        default:
            in.W = drains.Depth();
            break;
        }
    }
    const int st = startDate();
    // The crop and its root depth are taken on the run's start date, within the period now chosen.
    const CropAtStart crop = cropAtStart(s.scenario.ScenarioCrops, st, finishDate());
    in.Sat = soil.Saturation();
    in.FC = soil.FieldCapacity();
    in.PWP = soil.PWP();
    in.Dd = drains.Depth();
    in.R = crop.rootDepth;
    // The name is trimmed so that padded crop names reach the editor without surrounding spaces.
    in.cropName = QString::fromStdString(crop.name).trimmed().toStdString();
    in.startDate = st;
    ShowProfiles(s, in, this);
}

} // namespace fluvo::run
