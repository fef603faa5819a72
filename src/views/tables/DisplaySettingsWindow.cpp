/*
 * Edits the highlight switches and the water-table distance held in the daily column formats. The
 * constructor records in m_old the settings found at load: four switches as 1 or 0, the
 * water-table threshold, then the topsoil salinity threshold. It then sets the controls from them.
 * confirm builds the new settings in the same order and writes them back to the formats. Only if
 * something changed and the user says yes does it pass the old and new settings to the table of
 * each loaded set through SetHighlights. The drainage and salinity controls are disabled while the
 * session turns those parts off, and their formats are then left unchanged.
 */
#include "views/tables/DisplaySettingsWindow.h"

#include "views/tables/ResultsViews.h"

#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/core/CheckedNumber.h"
#include "platform/ui/Dialogs.h"
#include "results/ColumnFormats.h"
#include "results/Results.h"
#include "results/ResultsColl.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace fluvo::views {

using localise::numberedString;
using results::DailyColumnFormats;
namespace daily = results::daily;

namespace {

QString distanceText(int position)
{
    // A scroll position is a distance in hundredths: position 150 shows as 1.50.
    return QString::number(position / 100.0, 'f', 2);
}

} // namespace

DisplaySettingsWindow::DisplaySettingsWindow(state::Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session)
{
    setObjectName(QStringLiteral("frmDisplaySettings"));
    localise::setStringId(this, 2105);
    setStyleSheet(QStringLiteral("QDialog { background: #c0c0c0; } QPushButton { background: #ffffc0; }"));
    auto* layout = new QGridLayout(this);
    m_chkCrops = new QCheckBox(this);
    localise::setStringId(m_chkCrops, 2100);
    m_chkRzoneDef = new QCheckBox(this);
    localise::setStringId(m_chkRzoneDef, 2103);
    m_chkWt = new QCheckBox(this);
    localise::setStringId(m_chkWt, 2101);
    m_hswt = new QScrollBar(Qt::Horizontal, this);
    m_hswt->setObjectName(QStringLiteral("HSWT"));
    m_hswt->setRange(0, 200);
    m_hswt->setPageStep(10);
    m_lblWT = new QLabel(this);
    m_lblWT->setObjectName(QStringLiteral("lblWT"));
    m_chkSalt = new QCheckBox(this);
    localise::setStringId(m_chkSalt, 2102);
    for (QCheckBox* c : {m_chkCrops, m_chkRzoneDef, m_chkWt, m_chkSalt})
        c->setStyleSheet(QStringLiteral("QCheckBox { spacing: 6px; }"));
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    localise::setStringId(ok, 313);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    localise::setStringId(cancel, 305);
    m_status = new QLabel(this);
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setFrameShadow(QFrame::Sunken);
    m_status->setFixedHeight(m_status->sizeHint().height() + 4);
    layout->addWidget(m_chkCrops, 0, 0, 1, 3);
    layout->addWidget(m_chkRzoneDef, 1, 0, 1, 3);
    layout->addWidget(m_chkWt, 2, 0, 1, 3);
    layout->addWidget(m_hswt, 3, 0, 1, 2);
    layout->addWidget(m_lblWT, 3, 2);
    layout->addWidget(m_chkSalt, 4, 0, 1, 3);
    layout->setRowStretch(5, 1);
    layout->addWidget(cancel, 6, 0, Qt::AlignBottom);
    layout->addWidget(ok, 6, 2, Qt::AlignBottom);
    layout->addWidget(m_status, 7, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    localise::LocaliseForm(this);
    // 7665 x 4125 twips, wider when the captions need it.
    setFixedSize(std::max(7665 / 15, layout->sizeHint().width()),
                 std::max(4125 / 15, layout->sizeHint().height()));
    // The order of m_old is crops, deficit, water table and salinity switches, then the two
    // thresholds; confirm builds nw in the same order.
    m_old = {DailyColumnFormats(daily::Crop).HighlightOn ? 1.0 : 0.0,
             DailyColumnFormats(daily::Deficit).HighlightOn ? 1.0 : 0.0,
             DailyColumnFormats(daily::WaterTableDepth).HighlightOn ? 1.0 : 0.0,
             DailyColumnFormats(daily::EceTopSoil).HighlightOn ? 1.0 : 0.0,
             static_cast<double>(DailyColumnFormats(daily::WaterTableDepth).HighlightThreshold),
             static_cast<double>(DailyColumnFormats(daily::EceTopSoil).HighlightThreshold)};
    // The drainage controls are only disabled: they still show the loaded values, and confirm
    // reads them as they are.
    if (session.bDrainageOff) {
        m_chkWt->setEnabled(false);
        m_hswt->setEnabled(false);
        m_lblWT->setEnabled(false);
    }
    if (session.bSalinityOff)
        m_chkSalt->setEnabled(false);
    m_chkCrops->setChecked(m_old[0] != 0.0);
    m_chkRzoneDef->setChecked(m_old[1] != 0.0);
    m_chkWt->setChecked(m_old[2] != 0.0);
    m_chkSalt->setChecked(m_old[3] != 0.0);
    // The threshold times 100 is the scroll position, so 1.25 gives 125; an empty rounding result
    // becomes position 0.
    m_hswtAtLoad = platform::roundedIn(m_old[4] * 100.0).value_or(0);
    m_hswt->setValue(m_hswtAtLoad);
    m_lblWT->setText(distanceText(m_hswt->value()));
    // The label follows the bar while it is dragged, so the distance is visible before OK.
    connect(m_hswt, &QScrollBar::valueChanged, this, [this](int v) { m_lblWT->setText(distanceText(v)); });
    connect(ok, &QPushButton::clicked, this, &DisplaySettingsWindow::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DisplaySettingsWindow::confirm()
{
    // nw[5] repeats the old salinity threshold, because this window has no control for it.
    HighlightSettings nw = {m_chkCrops->isChecked() ? 1.0 : 0.0,
                            m_chkRzoneDef->isChecked() ? 1.0 : 0.0,
                            m_chkWt->isChecked() ? 1.0 : 0.0,
                            m_chkSalt->isChecked() ? 1.0 : 0.0,
                            m_hswt->value() / 100.0,
                            m_old[5]};
    // Comparing scroll positions avoids a false change from rounding. A threshold of 1.234 loads
    // as position 123, and 123 / 100 differs from 1.234, yet the user moved nothing.
    const bool distanceChanged = m_hswt->value() != m_hswtAtLoad;
    if (!distanceChanged)
        nw[4] = m_old[4]; // the same scroll position is the same distance
    // The change test covers the distance and the four switches; nw[5] always equals m_old[5].
    bool differs = distanceChanged;
    for (int k = 0; k < 4; ++k)
        differs = differs || nw[static_cast<size_t>(k)] != m_old[static_cast<size_t>(k)];

    // The crop and deficit highlights are written whatever the session's switches are.
    DailyColumnFormats(daily::Crop).HighlightOn = nw[0] != 0.0;
    DailyColumnFormats(daily::Deficit).HighlightOn = nw[1] != 0.0;
    // With drainage off, the water-table format keeps both its switch and its threshold.
    if (!m_session.bDrainageOff) {
        DailyColumnFormats(daily::WaterTableDepth).HighlightOn = nw[2] != 0.0;
        DailyColumnFormats(daily::WaterTableDepth).HighlightThreshold = static_cast<float>(nw[4]);
    }
    if (!m_session.bSalinityOff) {
        for (int c : daily::kSalinityColumns) {
            // The saturated-zone, groundwater and drain-water columns keep their settings while
            // drainage is off: the tables do not show them then.
            if (m_session.bDrainageOff && c >= daily::EcSatZone)
                continue;
            // Every salinity column written gets the same switch and threshold, both taken from
            // the topsoil column's values at load.
            DailyColumnFormats(c).HighlightOn = nw[3] != 0.0;
            DailyColumnFormats(c).HighlightThreshold = static_cast<float>(nw[5]);
        }
    }
    // Nothing changed, so the dialog closes without asking anything or touching the tables.
    if (!differs) {
        accept();
        return;
    }
    results::ResultsColl& coll = *m_session.LoadedResults;
    QString question = numberedString(2108);
    // With any sets loaded, a second numbered string is added to the question.
    if (coll.Count() > 0)
        question += numberedString(2109);
    // A No keeps the dialog open, and the formats written above keep their new values.
    if (!platform::dialogs().askYesNo(this, question, QString()))
        return;
    // The wait cursor and status text are shown only when a highlight is switched on or the
    // distance moves; turning highlights off alone runs without them.
    bool switchedOn = distanceChanged;
    for (int k = 0; k < 4; ++k)
        switchedOn =
            switchedOn || (nw[static_cast<size_t>(k)] != 0.0 && m_old[static_cast<size_t>(k)] == 0.0);
    if (switchedOn) {
        m_status->setText(numberedString(2107));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // processEvents lets the status text and cursor paint before the tables are worked
        // through.
        QCoreApplication::processEvents();
    }
    // Slots 1 to Count are visited; empty slots and sets with no table are skipped.
    for (int s = 1; s <= coll.Count(); ++s)
        if (coll.hasSlot(s))
            if (ResultsTableWindow* table = ResultsViews::instance().table(coll.results(s)))
                table->SetHighlights(m_old, nw);
    if (switchedOn) {
        QApplication::restoreOverrideCursor();
        m_status->clear();
    }
    accept();
}

} // namespace fluvo::views
