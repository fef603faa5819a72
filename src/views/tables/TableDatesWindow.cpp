/*
 * Shows a dialog with three tabs: a summary of the set's first and last dates beside the table's
 * chosen dates, and one calendar each for the table's start and finish. setRange loads both
 * calendars and the accepted dates. After that, each pick is checked by ValidateDates: a valid
 * pick becomes that calendar's accepted date and box text, and an invalid one is put back on the
 * calendar. accept shifts the result set's table start and finish by how far the accepted dates
 * moved and refreshes the table with loading; cancel refreshes without it. The window deletes
 * itself when it closes.
 */
#include "views/tables/TableDatesWindow.h"

#include "views/tables/ResultsTableWindow.h"

#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "results/NumberText.h"
#include "results/Results.h"

#include <QCalendarWidget>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fluvo::views {

using localise::numberedString;

QDate dateOfSerial(std::int32_t serial)
{
    const auto d = platform::ymdFromSerial(serial);
    return QDate(d.year, d.month, d.day);
}

std::int32_t serialOfDate(const QDate& date)
{
    return platform::serialFromYmd(date.year(), date.month(), date.day());
}

namespace {

// Grey boxes hold the set's own dates, white ones the table's chosen dates.
QLineEdit* readOnlyBox(QWidget* parent, bool grey)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    if (grey)
        box->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    return box;
}

} // namespace

TableDatesWindow::TableDatesWindow(state::Session& session, ResultsTableWindow* table)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session),
      m_table(table)
{
    setObjectName(QStringLiteral("frmTableDates"));
    // close() in accept and cancel therefore destroys the window.
    setAttribute(Qt::WA_DeleteOnClose);
    localise::setStringId(this, 1120);
    auto* layout = new QVBoxLayout(this);
    auto* lblTitle = new QLabel(this);
    localise::setStringId(lblTitle, 1152);
    layout->addWidget(lblTitle);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTabCals"));
    layout->addWidget(m_tabs);

    auto* frameSummary = new QGroupBox(this);
    localise::setStringId(frameSummary, 1163);
    auto* grid = new QGridLayout(frameSummary);
    auto* lblResultsFile = new QLabel(frameSummary);
    localise::setStringId(lblResultsFile, 1157);
    grid->addWidget(lblResultsFile, 0, 0, 1, 2);
    auto* lblResultsStart = new QLabel(frameSummary);
    localise::setStringId(lblResultsStart, 1153);
    auto* lblResultsFinish = new QLabel(frameSummary);
    localise::setStringId(lblResultsFinish, 1154);
    m_txtResultsStart = readOnlyBox(frameSummary, true);
    m_txtResultsFinish = readOnlyBox(frameSummary, true);
    grid->addWidget(lblResultsStart, 1, 0);
    grid->addWidget(m_txtResultsStart, 1, 1);
    grid->addWidget(lblResultsFinish, 2, 0);
    grid->addWidget(m_txtResultsFinish, 2, 1);
    auto* lblTable = new QLabel(frameSummary);
    localise::setStringId(lblTable, 1158);
    grid->addWidget(lblTable, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Start Date:"), frameSummary), 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Finish Date:"), frameSummary), 5, 0);
    for (int i = 0; i < 2; ++i) {
        m_txtTableDates[static_cast<size_t>(i)] = readOnlyBox(frameSummary, false);
        grid->addWidget(m_txtTableDates[static_cast<size_t>(i)], 4 + i, 1);
    }
    m_tabs->addTab(frameSummary, QString());
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QGroupBox(this);
        localise::setStringId(frame, 1155 + i);
        auto* v = new QVBoxLayout(frame);
        auto* cal = new QCalendarWidget(frame);
        cal->setObjectName(QStringLiteral("calDates%1").arg(i));
        cal->setGridVisible(true);
        v->addWidget(cal);
        m_cal[static_cast<size_t>(i)] = cal;
        m_tabs->addTab(frame, QString());
        // Every change of selection goes through datePicked. Paging to another month disables OK
        // until a date is picked.
        connect(cal, &QCalendarWidget::selectionChanged, this, [this, i] { datePicked(i); });
        connect(cal, &QCalendarWidget::currentPageChanged, this, [this] { m_ok->setEnabled(false); });
    }
    auto* buttons = new QHBoxLayout;
    m_cancel = new QPushButton(this);
    localise::setStringId(m_cancel, 305);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("cmdOK0"));
    localise::setStringId(m_ok, 306);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &TableDatesWindow::accept);
    connect(m_cancel, &QPushButton::clicked, this, &TableDatesWindow::cancel);

    localise::LocaliseForm(this);
    // Tab 0 takes string 1163, the same as the summary frame; tab t of 1 or 2 takes 1154 + t, so
    // tab 1 gets 1155, matching its calendar frame.
    for (int t = 0; t < 3; ++t)
        m_tabs->setTabText(t, numberedString(t == 0 ? 1163 : 1154 + t));
    // The window opens on the finish calendar. m_shownTab matches it, so the first tab change
    // checks the right calendar.
    m_tabs->setCurrentIndex(2);
    m_shownTab = 2;
    setMinimumWidth(m_tabs->tabBar()->sizeHint().width() + 40);
    // Connected after the first setCurrentIndex, so opening on tab 2 never runs tabChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TableDatesWindow::tabChanged);
}

void TableDatesWindow::setRange(std::int32_t start, std::int32_t finish, std::int32_t min, std::int32_t max)
{
    m_start = start;
    m_finish = finish;
    m_min = min;
    m_max = max;
    // boxSerial reads these accepted dates; until a pick is accepted they equal the table's own
    // dates.
    m_accepted = {start, finish};
    for (int i = 0; i < 2; ++i) {
        QCalendarWidget* cal = m_cal[static_cast<size_t>(i)];
        // With signals blocked, loading the dates does not run datePicked and its validation
        // messages.
        const QSignalBlocker block(cal);
        cal->setSelectedDate(dateOfSerial(m_accepted[static_cast<size_t>(i)]));
    }
    m_txtResultsStart->setText(results::dateText(min));
    m_txtTableDates[0]->setText(results::dateText(start));
    m_txtTableDates[1]->setText(results::dateText(finish));
    m_txtResultsFinish->setText(results::dateText(max));
    m_ok->setEnabled(true);
}

QString TableDatesWindow::tableDateText(int i) const
{
    return m_txtTableDates[static_cast<size_t>(i)]->text();
}

std::int32_t TableDatesWindow::calendarSerial(int i) const
{
    return serialOfDate(m_cal[static_cast<size_t>(i)]->selectedDate());
}

std::int32_t TableDatesWindow::boxSerial(int i) const
{
    return m_accepted[static_cast<size_t>(i)];
}

bool TableDatesWindow::ValidateDates(std::int32_t d)
{
    // The first failing check picks the message: start after finish 1159, d after the set's last
    // day 1161, d before its first day 1160, then a span of 11000 days or more 1164. For example,
    // start serial 100 and finish 11100 differ by 11000 and give 1164. Only d is checked against
    // the set's range.
    int message = 0;
    if (calendarSerial(0) > calendarSerial(1))
        message = 1159;
    else if (d > m_max)
        message = 1161;
    else if (d < m_min)
        message = 1160;
    else if (calendarSerial(1) - calendarSerial(0) >= 11000)
        message = 1164;
    if (message == 0)
        return true;
    platform::dialogs().message(this, numberedString(message), numberedString(1162), platform::Icon::Warning);
    return false;
}

void TableDatesWindow::pickDate(int i, std::int32_t serial)
{
    // OK is disabled first; if the selection changes, datePicked runs and enables it again.
    m_ok->setEnabled(false);
    m_cal[static_cast<size_t>(i)]->setSelectedDate(dateOfSerial(serial));
}

void TableDatesWindow::datePicked(int i)
{
    const std::int32_t d = calendarSerial(i);
    if (ValidateDates(d)) {
        m_accepted[static_cast<size_t>(i)] = d;
        m_txtTableDates[static_cast<size_t>(i)]->setText(results::dateText(d));
    } else {
        QCalendarWidget* cal = m_cal[static_cast<size_t>(i)];
        // Signals are blocked so putting back the accepted date does not start another datePicked.
        const QSignalBlocker block(cal);
        cal->setSelectedDate(dateOfSerial(m_accepted[static_cast<size_t>(i)]));
    }
    m_ok->setEnabled(true);
}

void TableDatesWindow::tabChanged(int now)
{
    if (m_returning)
        return;
    const int p = m_shownTab;
    m_shownTab = now;
    // Leaving calendar tab p while its selected date differs from the accepted one shows message
    // 1164 titled 1154 + p and returns to that tab. For example, leaving tab 2 gives title 1156.
    if (p == 1 || p == 2) {
        if (calendarSerial(p - 1) != boxSerial(p - 1)) {
            platform::dialogs().message(this, numberedString(1164), numberedString(1154 + p),
                                        platform::Icon::Warning);
            raise();
            // m_returning makes the nested currentChanged return at once. m_shownTab is then set
            // back to p, because the first call had already set it to the new tab.
            m_returning = true;
            m_tabs->setCurrentIndex(p);
            m_returning = false;
            m_shownTab = p;
            return;
        }
    }
    if (now == 0)
        m_ok->setEnabled(true);
}

void TableDatesWindow::accept()
{
    const std::int32_t a = boxSerial(0);
    const std::int32_t b = boxSerial(1);
    // Rechecks the order, span and range through the start calendar's date before anything is
    // moved.
    if (!ValidateDates(calendarSerial(0)))
        return;
    if (b <= a) {
        platform::dialogs().message(this, QStringLiteral("error"), QString(), platform::Icon::None);
        return;
    }
    if (m_table != nullptr) {
        results::Results& r = m_table->ResultsTable();
        // Each end moves by the shift of its accepted date. For example, m_start 1000 and accepted
        // start 1030 move TableStart on by 30 days. Both ends are set before RefreshTable(true) so
        // the refresh reads the new range.
        r.setTableStart(r.TableStart() + (a - m_start));
        r.setTableFinish(r.TableFinish() + (b - m_finish));
        m_table->RefreshTable(true);
    }
    close();
}

void TableDatesWindow::cancel()
{
    // Refreshes with bLoad false, leaving the set's table dates as they were.
    if (m_table != nullptr)
        m_table->RefreshTable(false);
    close();
}

} // namespace fluvo::views
