/*
 * A dialog that generates a series of irrigation events from a timing rule, an amount rule, a
 * start and finish day within the season, and an interval. The constructor builds and fills the
 * controls, places the start and finish sliders on the given window, and keeps every slider and OK
 * disabled. applyTimingChoice and applyAmountChoice set ranges and defaults, and they enable OK
 * once both lists hold a choice. ok() asks for confirmation, checks the window and the event
 * count, hands a Series to the apply callback and closes with accept().
 */
#include "irrigation/ScheduleGenerator.h"

#include "irrigation/PlanRecord.h"
#include "irrigation/RuleLists.h"
#include "irrigation/SeasonDates.h"

#include "editors/ValueSlider.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/ui/Dialogs.h"
#include "session/Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace fluvo::irrigation {

using editors::ValueSlider;
using localise::numberedString;
using platform::dialogs;
using platform::Icon;

namespace {

constexpr int kFixedInterval = 1;
constexpr int kFixedAmount = 1;
constexpr int kVariableAmount = 4;

} // namespace

ScheduleGenerator::ScheduleGenerator(int plantingDate, int seasonDays, int startDay, int duration,
                                     Apply apply, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      m_plantingDate(plantingDate), m_apply(std::move(apply))
{
    setObjectName(QStringLiteral("frmSchedule"));
    localise::setStringId(this, 618);
    const int P = plantingDate;
    // H is at least 1, so the day sliders' range 1..H stays valid for a season of 0 days.
    const int H = std::max(1, seasonDays);

    m_timing = new QComboBox(this);
    m_timing->setObjectName(QStringLiteral("cmbTiming"));
    m_amount = new QComboBox(this);
    m_amount->setObjectName(QStringLiteral("cmbAmount"));
    auto* timingCaption = new QLabel(QStringLiteral("Timing:"), this);
    timingCaption->setObjectName(QStringLiteral("lblTiming"));
    localise::setStringId(timingCaption, 826);
    auto* amountCaption = new QLabel(QStringLiteral("Amount:"), this);
    amountCaption->setObjectName(QStringLiteral("lblAmount"));
    localise::setStringId(amountCaption, 827);

    // The day sliders show their values through seasonDate with the planting day P.
    const auto date = [P](int v) { return seasonDate(P, v); };
    m_start = new ValueSlider(this, QStringLiteral("HScrollStartDate"), 1, H, 30, 1, date);
    m_start->caption()->setObjectName(QStringLiteral("lblStartDate"));
    localise::setStringId(m_start->caption(), 606);
    m_start->valueLabel()->setObjectName(QStringLiteral("lblStartDateValue"));
    m_interval = new ValueSlider(this, QStringLiteral("HScrollFixedInterval"), 0, 100, 10, 1, {});
    m_interval->caption()->setObjectName(QStringLiteral("lblFixedInterval"));
    m_interval->caption()->setText(QStringLiteral("Fixed Interval (days)"));
    m_interval->valueLabel()->setObjectName(QStringLiteral("lblIntervalValue"));
    m_fixedAmount =
        new ValueSlider(this, QStringLiteral("HScrollFixedAmount"), 0, 500, 10, 1, ValueSlider::fixed(1, 0));
    m_fixedAmount->caption()->setObjectName(QStringLiteral("lblFixedAmount"));
    m_fixedAmount->caption()->setText(QStringLiteral("Fixed Amount (mm)"));
    m_fixedAmount->valueLabel()->setObjectName(QStringLiteral("lblFixedAmountValue"));
    m_finish = new ValueSlider(this, QStringLiteral("HScrollFinishDate"), 1, H, 1, 1, date);
    m_finish->caption()->setObjectName(QStringLiteral("lblFinishDate"));
    localise::setStringId(m_finish->caption(), 607);
    m_finish->valueLabel()->setObjectName(QStringLiteral("lblFinishDateValue"));

    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    localise::setStringId(m_cancel, 305);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    localise::setStringId(m_ok, 306);
    // Neither button becomes the default by taking focus, so Enter presses neither.
    for (QPushButton* b : {m_cancel, m_ok})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(timingCaption, 0, 0);
    grid->addWidget(m_timing, 0, 1, 1, 2);
    grid->addWidget(amountCaption, 1, 0);
    grid->addWidget(m_amount, 1, 1, 1, 2);
    m_start->addToGrid(grid, 2);
    m_interval->addToGrid(grid, 3);
    m_fixedAmount->addToGrid(grid, 4);
    m_finish->addToGrid(grid, 5);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    localise::LocaliseForm(this);
    fillRules(m_timing, {{kFixedInterval, numberedString(620)}});
    fillRules(m_amount, {{kFixedAmount, numberedString(624)}, {kVariableAmount, numberedString(627)}});
    // The schedule's window as last generated, loaded or created, within the season.
    const int first = std::clamp(startDay, 1, H);
    m_start->setValue(first);
    // The last day in 64 bits: a start and a length of any int do not overflow the sum.
    const long long last = static_cast<long long>(startDay) + duration - 1;
    // Example: start 10 with duration 5 gives day 14. In a 120-day season, a start of 118 with 5
    // days gives 122, clamped to 120.
    m_finish->setValue(static_cast<int>(std::clamp<long long>(last, 1, H)));
    // Every slider stays disabled until a fixed-interval timing is chosen; the amount slider is
    // enabled only for a fixed amount.
    for (ValueSlider* s : {m_start, m_finish, m_interval, m_fixedAmount})
        s->setEnabled(false);
    m_ok->setEnabled(false);
    // With both lists at -1, these calls change no control.
    applyTimingChoice();
    applyAmountChoice();

    // activated fires only on a user's choice; chooseTiming and chooseAmount call the same
    // handlers after setting the position from code.
    connect(m_timing, &QComboBox::activated, this, &ScheduleGenerator::applyTimingChoice);
    connect(m_amount, &QComboBox::activated, this, &ScheduleGenerator::applyAmountChoice);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &ScheduleGenerator::ok);
}

void ScheduleGenerator::chooseTiming(int position)
{
    m_timing->setCurrentIndex(position);
    applyTimingChoice();
}

void ScheduleGenerator::chooseAmount(int position)
{
    m_amount->setCurrentIndex(position);
    applyAmountChoice();
}

void ScheduleGenerator::applyTimingChoice()
{
    if (chosenCode(m_timing) == kFixedInterval) {
        // Choosing the rule resets the interval to 10 within 1..50, overwriting any earlier value.
        m_interval->scrollBar()->setRange(1, 50);
        m_interval->setValue(10);
        m_interval->caption()->setText(numberedString(598));
        m_interval->setEnabled(true);
        m_start->setEnabled(true);
        m_finish->setEnabled(true);
    }
    // OK is enabled only once both lists hold a choice, whichever list is chosen last.
    if (m_timing->currentIndex() >= 0 && m_amount->currentIndex() >= 0)
        m_ok->setEnabled(true);
}

void ScheduleGenerator::applyAmountChoice()
{
    const int code = chosenCode(m_amount);
    if (code == kFixedAmount || code == kVariableAmount) {
        m_fixedAmount->scrollBar()->setRange(0, 500);
        // A variable amount sets 0 and leaves the slider disabled, so a variable series writes the
        // amount "0".
        m_fixedAmount->setValue(code == kFixedAmount ? 100 : 0);
        if (code == kVariableAmount)
            m_fixedAmount->caption()->setText(numberedString(614));
        m_fixedAmount->setEnabled(code == kFixedAmount);
    }
    if (m_timing->currentIndex() >= 0 && m_amount->currentIndex() >= 0)
        m_ok->setEnabled(true);
}

void ScheduleGenerator::ok()
{
    // Answering No leaves the dialog open with every setting as it was.
    if (!dialogs().askYesNo(this, numberedString(830), numberedString(809)))
        return;
    const int S = m_start->value();
    const int F = m_finish->value();
    // The interval is at least 1, so the event count below never divides by 0.
    const int I = std::max(1, m_interval->value());
    if (F < S) {
        dialogs().message(this, QStringLiteral("The finish date must not come before the start date."),
                          numberedString(615));
        m_finish->scrollBar()->setFocus();
        return;
    }
    if ((F - S) / I + 1 > kMaxEvents) {
        dialogs().message(this, numberedString(819), state::kProgramTitle, Icon::Information);
        return;
    }
    const int timing = chosenCode(m_timing);
    const int amount = chosenCode(m_amount);
    Series series;
    series.start = S;
    series.finish = F;
    series.interval = I;
    series.amount = amount == kFixedAmount ? QString::number(m_fixedAmount->value()) : QStringLiteral("0");
    series.startText = m_start->valueLabel()->text();
    series.finishText = m_finish->valueLabel()->text();
    // Without a callback the series is dropped, yet the message and accept still follow.
    if (m_apply)
        m_apply(series);
    // The message joins the strings numbered 800 plus the timing code and 804 plus the amount
    // code: timing 1 with amount 4 uses 801 and 808.
    dialogs().message(this, numberedString(800 + timing) + numberedString(804 + amount), numberedString(800),
                      Icon::Information);
    accept();
}

} // namespace fluvo::irrigation
