/*
 * A status strip whose third place is a stack showing either a label or the progress bar. start
 * puts the owner into the busy state and shows the text. percent advances the bar at the pace
 * ProgressPace allows. stop clears the panels and ends the busy state. m_busyCursor ensures the
 * override cursor is pushed at most once however many starts come before a stop, and the
 * destructor restores the cursor if no stop came.
 */
#include "views/tables/ProgressStatus.h"

#include "localise/StringTable.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>

namespace fluvo::views {

ProgressStatus::ProgressStatus(QWidget* owner) : QWidget(owner), m_owner(owner)
{
    auto* layout = new QHBoxLayout(this);
    // Tight margins and spacing keep the strip at one text line high.
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    for (auto& p : m_panels) {
        p = new QLabel(this);
        p->setFrameShape(QFrame::StyledPanel);
        p->setFrameShadow(QFrame::Sunken);
    }
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_panel3 = new QStackedWidget(this);
    m_panel3->addWidget(m_panels[2]);
    m_panel3->addWidget(m_bar);
    // The stretch factors 3, 1 and 2 give panel 1 half the width, panel 2 a sixth and the bar a
    // third.
    layout->addWidget(m_panels[0], 3);
    layout->addWidget(m_panels[1], 1);
    layout->addWidget(m_panel3, 2);
    setFixedHeight(m_panels[0]->sizeHint().height() + 4);
}

ProgressStatus::~ProgressStatus()
{
    restoreCursor();
}

QLabel* ProgressStatus::panel(int n) const
{
    // Any number outside 1 to 3 gives nullptr.
    return n >= 1 && n <= 3 ? m_panels[n - 1] : nullptr;
}

bool ProgressStatus::barShown() const
{
    return m_panel3->currentWidget() == m_bar;
}

void ProgressStatus::start(const QString& text, bool bNumber)
{
    // A second start before stop does not push another override cursor, so the single restore in
    // stop is enough.
    if (!m_busyCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busyCursor = true;
    }
    m_owner->setEnabled(false);
    m_panels[0]->setText(text);
    if (bNumber) {
        m_panels[1]->setText(QStringLiteral("0%"));
        m_panel3->setCurrentWidget(m_bar);
    } else {
        m_panels[2]->setText(localise::numberedString(2640));
    }
    // The bar is reset even when it stays hidden, so showing it later never reveals an old value.
    m_bar->setValue(0);
    m_pace.restart();
    // processEvents paints the panels before the caller's long work blocks the event loop.
    QCoreApplication::processEvents();
}

void ProgressStatus::percent(int p)
{
    // 0 and 100 are ignored: start already shows 0%, and stop clears the panels at the end.
    if (p <= 0 || p >= 100 || !m_pace.show(p))
        return;
    m_panels[1]->setText(QString::number(p) + QLatin1Char('%'));
    m_bar->setValue(p);
    QCoreApplication::processEvents();
}

void ProgressStatus::stop()
{
    clear();
    restoreCursor();
    m_owner->setEnabled(true);
    QCoreApplication::processEvents();
}

void ProgressStatus::clear()
{
    for (auto* p : m_panels)
        p->clear();
    // Switching the stack back to the label hides the bar.
    m_panel3->setCurrentWidget(m_panels[2]);
    m_bar->setValue(0);
}

void ProgressStatus::restoreCursor()
{
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
}

} // namespace fluvo::views
