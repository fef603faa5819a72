/*
 * Builds and runs the rule periods of an irrigation plan: a tab widget with kPeriods tabs, each
 * holding a timing list, an amount list, a slider for each list's parameter and a finish-day bar.
 * Choosing a rule sets that parameter's range, value and caption from kTimingRules or
 * kAmountRules. Each period's finish day becomes the next period's begin label and the minimum of
 * its finish bar. m_count is the number of periods in use, and Add, Remove, Clear, startNew and
 * show keep the tabs' visibility in step with it. settings and acceptable read the choices back,
 * and every change emits changed().
 */
#include "irrigation/PeriodSchedule.h"

#include "irrigation/RuleLists.h"
#include "irrigation/SeasonDates.h"

#include "editors/ValueSlider.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScrollBarKeys.h"
#include "session/Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

namespace fluvo::irrigation {

using editors::ValueSlider;
using localise::numberedString;
using platform::dialogs;
using platform::Icon;

namespace {

// A timing rule that the lists offer: its stored code, and for its interval slider the range, the
// starting value and the caption.
struct TimingRule
{
    int code;
    int text; //!< numbered string of the list item
    int minimum, maximum, initial;
    int label1, label2; //!< the parameter's caption: one string or two joined
};
// Codes 6 and 7 are offered only when drainage is not off. Timing code 2 has no entry here, so it
// is named by keptText instead.
const TimingRule kTimingRules[] = {
    {1, 620, 1, 50, 10, 598, 0}, {3, 622, 1, 500, 50, 616, 811}, {4, 623, 1, 100, 50, 616, 617},
    {5, 3206, 0, 0, 0, 0, 0},    {6, 4635, 0, 500, 0, 4640, 0},  {7, 4636, 0, 500, 0, 4641, 0},
};

// An amount rule: its slider always runs from 0 to maximum.
struct AmountRule
{
    int code;
    int text;
    int maximum, first, initial; //!< the value is set twice, so that the label always follows
    int label1, label2;          //!< 0 for the fixed caption "Fixed Amount (mm)"
};
// Amount code 4 has no entry here. An entry whose label1 is 0 uses the fixed caption.
const AmountRule kAmountRules[] = {
    {1, 4624, 500, 99, 100, 0, 0}, {2, 4625, 500, 49, 50, 619, 811}, {3, 4626, 99, 1, 0, 619, 617},
    {6, 4628, 500, 1, 0, 4644, 0}, {7, 4629, 500, 1, 0, 4645, 0},
};

// A linear search by code. It returns nullptr for any code the table lacks, such as 2.
const TimingRule* timingRule(int code)
{
    for (const TimingRule& r : kTimingRules) {
        if (r.code == code)
            return &r;
    }
    return nullptr;
}

const AmountRule* amountRule(int code)
{
    for (const AmountRule& r : kAmountRules) {
        if (r.code == code)
            return &r;
    }
    return nullptr;
}

//! The item of a stored rule the list does not offer: its name when it has one.
QString keptText(bool timing, int code)
{
    if (timing && code == 2)
        return numberedString(621);
    if (!timing && code == 4)
        return numberedString(627);
    if (timing && timingRule(code) != nullptr)
        return numberedString(timingRule(code)->text);
    if (!timing && amountRule(code) != nullptr)
        return numberedString(amountRule(code)->text);
    return QStringLiteral("Rule %1").arg(code);
}

QString caption(int label1, int label2)
{
    // When label2 is 0 nothing is appended, so {598, 0} gives string 598 alone.
    return numberedString(label1) + (label2 > 0 ? numberedString(label2) : QString());
}

//! Width of the widest caption a period shows [px].
int captionWidth(const QWidget* w)
{
    const QFontMetrics metrics = w->fontMetrics();
    int widest = metrics.horizontalAdvance(QStringLiteral("Fixed Amount (mm)"));
    for (const TimingRule& r : kTimingRules)
        widest = std::max(widest, metrics.horizontalAdvance(caption(r.label1, r.label2)));
    for (const AmountRule& r : kAmountRules)
        widest = std::max(widest, metrics.horizontalAdvance(caption(r.label1, r.label2)));
    for (int text : {606, 607, 826, 827})
        widest = std::max(widest, metrics.horizontalAdvance(numberedString(text)));
    // The widest text is measured in the widget's own font, and 8 px of margin is added.
    return widest + 8;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int stringId = 0)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Only a positive stringId is registered. With 0 the label keeps just the text it was given.
    if (stringId > 0)
        localise::setStringId(l, stringId);
    return l;
}

} // namespace

// Every tab is built before any is loaded. finishChanged of period k sets the begin label and the
// finish minimum of period k+1, so those widgets must already exist.
PeriodSchedule::PeriodSchedule(QWidget* parent, const Setup& setup) : QObject(parent), m_setup(setup)
{
    m_tabs = new QTabWidget(parent);
    m_tabs->setObjectName(QStringLiteral("SSTabSchedule"));
    for (int k = 0; k < kPeriods; ++k)
        m_tabs->addTab(buildPeriod(k), QString::number(k + 1));
    // The load: each period's labels, then its rule lists.
    for (int k = 0; k < kPeriods; ++k) {
        finishChanged(k);
        std::vector<Rule> timing;
        for (const TimingRule& r : kTimingRules) {
            // The drainage rules, codes 6 and 7, are added only when drainage is not switched off.
            if (r.code < 6 || !setup.drainageOff)
                timing.push_back({r.code, numberedString(r.text)});
        }
        fillRules(timingList(k), timing);
        std::vector<Rule> amount;
        for (const AmountRule& r : kAmountRules) {
            if (r.code < 6 || !setup.drainageOff)
                amount.push_back({r.code, numberedString(r.text)});
        }
        fillRules(amountList(k), amount);
    }
    // Period 1 has no earlier finish day to take its begin from, so it shows day 1 of the season.
    m_period[0].beginDate->setText(seasonDate(setup.plantingDate, 1));
}

QGroupBox* PeriodSchedule::buildPeriod(int k)
{
    Period& p = m_period[static_cast<std::size_t>(k)];
    auto* frame = p.frame = new QGroupBox(numberedString(3203) + QString::number(k + 1));
    frame->setObjectName(QStringLiteral("FramePeriod%1").arg(k));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(3);
    const QString n = QString::number(k);
    p.timing = new QComboBox(frame);
    p.timing->setObjectName(QStringLiteral("cmbTiming") + n);
    p.amount = new QComboBox(frame);
    p.amount->setObjectName(QStringLiteral("cmbAmount") + n);
    // The amount list stays disabled until a timing rule other than no irrigation is chosen.
    p.amount->setEnabled(false);
    // Until a rule gives them theirs, the parameters hold any number a list item can hold.
    p.interval = new ValueSlider(frame, QStringLiteral("HScrollFixedInterval") + n, 0, 999, 10, 1, {});
    p.interval->caption()->setObjectName(QStringLiteral("lblInt") + n);
    p.interval->valueLabel()->setObjectName(QStringLiteral("Label8") + n);
    p.interval->setEnabled(false);
    p.amountValue = new ValueSlider(frame, QStringLiteral("HScrollFixedAmount") + n, 0, 999, 10, 1, {});
    p.amountValue->caption()->setObjectName(QStringLiteral("lblAm") + n);
    p.amountValue->caption()->setText(QStringLiteral("Fixed Amount (mm)"));
    p.amountValue->valueLabel()->setObjectName(QStringLiteral("Label5") + n);
    p.amountValue->setEnabled(false);
    p.finish = new QScrollBar(Qt::Horizontal, frame);
    p.finish->setObjectName(QStringLiteral("HScrollFinishDate") + n);
    // The bar runs over the season's days, with at least one day so that its range is never empty.
    p.finish->setRange(1, std::max(1, m_setup.seasonDays));
    p.finish->setSingleStep(1);
    p.finish->setPageStep(10);
    p.finish->setMinimumWidth(150);
    p.beginDate = label(frame, QStringLiteral("lblBeginDate") + n, {});
    p.finishDate = label(frame, QStringLiteral("lblFinDate") + n, {});
    for (QLabel* l : {p.beginDate, p.finishDate}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(120);
    }

    QLabel* captions[] = {
        label(frame, QStringLiteral("lblTime") + n, QStringLiteral("Timing:"), 826),
        label(frame, QStringLiteral("lblAmnt") + n, QStringLiteral("Amount:"), 827),
        label(frame, QStringLiteral("lblBegin") + n, QStringLiteral("Schedule Start Date"), 606),
        label(frame, QStringLiteral("lblFin") + n, QStringLiteral("Finish Date"), 607),
        p.interval->caption(),
        p.amountValue->caption()};
    // The captions change with the rules: their column is as wide as the widest of them, so
    // that the window keeps its size.
    for (QLabel* c : captions)
        c->setFixedWidth(captionWidth(c));
    // As the value sliders: a click on the finish date or its caption gives the keys to its bar.
    platform::giveKeyboardTo(p.finish, {captions[3], p.finishDate});
    for (editors::ValueSlider* s : {p.interval, p.amountValue}) {
        s->valueLabel()->setMinimumWidth(60);
        s->scrollBar()->setMinimumWidth(90);
    }
    p.finish->setMinimumWidth(90);
    // The timing rule above the amount rule, the period's days below them.
    grid->addWidget(captions[0], 0, 0);
    grid->addWidget(p.timing, 0, 1, 1, 2);
    p.interval->addToGrid(grid, 1, 0);
    grid->addWidget(captions[1], 2, 0);
    grid->addWidget(p.amount, 2, 1, 1, 2);
    p.amountValue->addToGrid(grid, 3, 0);
    grid->addWidget(captions[2], 4, 0);
    grid->addWidget(p.beginDate, 4, 1);
    grid->addWidget(captions[3], 5, 0);
    grid->addWidget(p.finishDate, 5, 1);
    grid->addWidget(p.finish, 5, 2);
    // Column 2, which holds the finish bar, takes up any spare width.
    grid->setColumnStretch(2, 1);

    // A user's pick applies the rule and may count the period as in use. The programmatic
    // setTiming and setAmount skip takeIntoUse.
    connect(p.timing, &QComboBox::activated, this, [this, k] {
        timingChosen(k);
        takeIntoUse(k);
    });
    connect(p.amount, &QComboBox::activated, this, [this, k] {
        amountChosen(k);
        takeIntoUse(k);
    });
    connect(p.interval, &ValueSlider::changed, this, &PeriodSchedule::changed);
    connect(p.amountValue, &ValueSlider::changed, this, &PeriodSchedule::changed);
    // Moving the finish bar relabels this period and passes its day on to the next period.
    connect(p.finish, &QScrollBar::valueChanged, this, [this, k] { finishChanged(k); });
    return frame;
}

void PeriodSchedule::timingChosen(int k)
{
    Period& p = m_period[static_cast<std::size_t>(k)];
    emit changed();
    // A cleared list (index -1) turns off the interval slider and the amount list, but leaves the
    // amount slider as it was.
    if (p.timing->currentIndex() < 0) {
        p.interval->setEnabled(false);
        p.amount->setEnabled(false);
        return;
    }
    const int code = chosenCode(p.timing);
    // A kept item, which is a stored code the list does not offer, gets no table rule, so its
    // slider keeps its range and value.
    const TimingRule* rule = isKeptItem(p.timing, p.timing->currentIndex()) ? nullptr : timingRule(code);
    if (rule != nullptr && code != kNoIrrigation) {
        p.amount->setEnabled(true);
        QScrollBar* bar = p.interval->scrollBar();
        bar->setMinimum(rule->minimum);
        bar->setMaximum(rule->maximum);
        // This resets the interval to the rule's starting value. show() sets the stored values
        // afterwards, so a loaded plan keeps its own.
        p.interval->setValue(rule->initial);
        p.interval->setEnabled(true);
        p.interval->caption()->setText(caption(rule->label1, rule->label2));
        p.finish->setEnabled(true);
    } else if (code == kNoIrrigation) {
        p.interval->setEnabled(false);
        p.amountValue->setEnabled(false);
        p.amount->setEnabled(false);
    }
    // Changing the timing reapplies the chosen amount rule, which also puts the amount slider back
    // at that rule's starting value.
    if (code != kNoIrrigation && p.amount->currentIndex() >= 0)
        amountChosen(k);
}

void PeriodSchedule::amountChosen(int k)
{
    Period& p = m_period[static_cast<std::size_t>(k)];
    emit changed();
    if (p.amount->currentIndex() < 0) {
        p.amountValue->setEnabled(false);
        return;
    }
    const AmountRule* rule =
        isKeptItem(p.amount, p.amount->currentIndex()) ? nullptr : amountRule(chosenCode(p.amount));
    // A kept amount item leaves the slider untouched, whether it was enabled or not.
    if (rule == nullptr)
        return;
    QScrollBar* bar = p.amountValue->scrollBar();
    bar->setMaximum(rule->maximum);
    // The maximum is set before the minimum of 0, so the range is never inverted, even while a
    // smaller earlier maximum is still in place.
    bar->setMinimum(0);
    p.amountValue->setValue(rule->first);
    p.amountValue->setValue(rule->initial);
    p.amountValue->setEnabled(true);
    p.amountValue->caption()->setText(rule->label1 > 0 ? caption(rule->label1, rule->label2)
                                                       : QStringLiteral("Fixed Amount (mm)"));
}

void PeriodSchedule::finishChanged(int k)
{
    emit changed();
    const int v = finishSlider(k)->value();
    const QString text =
        seasonDate(m_setup.plantingDate, v) + QStringLiteral(", ") + numberedString(882) + QString::number(v);
    finishLabel(k)->setText(text);
    if (k < kPeriods - 1) {
        beginLabel(k + 1)->setText(text);
        // A later finish day never falls behind: raising the minimum carries it along.
        finishSlider(k + 1)->setMinimum(v);
    }
}

// Selects by program, and reruns the rule only when the position really changes, so a repeated
// call does not reset the slider. A position of -1 clears the period.
void PeriodSchedule::setTiming(int k, int position)
{
    if (timingList(k)->currentIndex() != position) {
        timingList(k)->setCurrentIndex(position);
        timingChosen(k);
    }
}

void PeriodSchedule::setAmount(int k, int position)
{
    if (amountList(k)->currentIndex() != position) {
        amountList(k)->setCurrentIndex(position);
        amountChosen(k);
    }
}

// Always reruns the rule, even for the same position, and then may take the period into use, just
// as a pick from the list does.
void PeriodSchedule::chooseTiming(int k, int position)
{
    timingList(k)->setCurrentIndex(position);
    timingChosen(k);
    takeIntoUse(k);
}

void PeriodSchedule::chooseAmount(int k, int position)
{
    amountList(k)->setCurrentIndex(position);
    amountChosen(k);
    takeIntoUse(k);
}

void PeriodSchedule::takeIntoUse(int k)
{
    // Rules made complete on the tab shown after the periods in use are the plan's next period,
    // as if Add had been pressed, its finish day as the user left it: Remove, Add and Confirm
    // then treat it as any other.
    if (k == m_count && m_tabs->isTabVisible(k) && setting(k).complete())
        ++m_count;
}

// The lists are copied before the slider values, because choosing a rule resets its slider to the
// rule's starting value. The finish day comes last, after the sliders are set.
void PeriodSchedule::copyPeriod(int from, int to)
{
    setTiming(to, timingList(from)->currentIndex());
    setAmount(to, amountList(from)->currentIndex());
    amountSlider(to).setValue(amountSlider(from).value());
    intervalSlider(to).setValue(intervalSlider(from).value());
    finishSlider(to)->setValue(finishSlider(from)->value());
}

void PeriodSchedule::addPeriod()
{
    QWidget* window = m_tabs->window();
    // Refuses when every period is in use, or when the last period in use is incomplete. With two
    // periods, for example, the warning ends in "2!".
    if (m_count == kPeriods) {
        dialogs().message(window, numberedString(3211), state::kProgramTitle, Icon::Warning);
        return;
    }
    if (!setting(m_count - 1).complete()) {
        dialogs().message(window, numberedString(3210) + QString::number(m_count) + QLatin1Char('!'),
                          state::kProgramTitle, Icon::Warning);
        return;
    }
    // If the next tab was already shown, it keeps whatever the user chose there.
    m_tabs->setTabVisible(m_count, true);
    ++m_count;
    m_tabs->setCurrentIndex(m_count - 1);
    QScrollBar* finish = finishSlider(m_count - 1);
    finish->setValue(finish->maximum());
}

void PeriodSchedule::removePeriod()
{
    const int current = m_tabs->currentIndex();
    // The current tab lies past the periods in use. An empty one is left alone without a question.
    if (current >= m_count) {
        // A tab shown past the periods in use holds no period of the plan: only its own choices
        // go, never the last period's.
        if (timingList(current)->currentIndex() < 0 && amountList(current)->currentIndex() < 0)
            return;
        if (!dialogs().askYesNo(m_tabs->window(), numberedString(816), state::kProgramTitle))
            return;
        setTiming(current, -1);
        setAmount(current, -1);
        return;
    }
    // The only period is cleared without a question, and only when it is complete. An incomplete
    // one is kept.
    if (m_count == 1) {
        if (setting(0).complete()) {
            setTiming(current, -1);
            setAmount(current, -1);
        }
        return;
    }
    if (!dialogs().askYesNo(m_tabs->window(), numberedString(816), state::kProgramTitle))
        return;
    // The tab shown after the periods in use moves up with them, with what it holds: it stays the
    // tab next to the last period, never one behind a gap that a period of its own would leave.
    const bool nextShown = m_count < kPeriods && m_tabs->isTabVisible(m_count);
    // Moves each later period up one tab. For example, with three periods in use and the first one
    // removed, tab 1 moves to tab 0 and tab 2 moves to tab 1. When the next tab is shown, tab 3
    // moves to tab 2 as well. The bound of kPeriods - 1 keeps i + 1 within the tabs.
    for (int i = current; i <= m_count - 1 && i < kPeriods - 1; ++i)
        copyPeriod(i + 1, i);
    // The emptied tab is the shown next tab if there is one, and otherwise the old last period's
    // tab. It is cleared and hidden.
    const int goes = nextShown ? m_count : m_count - 1;
    setTiming(goes, -1);
    setAmount(goes, -1);
    m_tabs->setTabVisible(goes, false);
    --m_count;
}

void PeriodSchedule::clearAllPeriods()
{
    // After confirmation, clears both lists of every period and leaves only the first tab showing,
    // with its finish day at the end of the season.
    if (!dialogs().askYesNo(m_tabs->window(), numberedString(816), state::kProgramTitle))
        return;
    for (int k = 0; k < kPeriods; ++k) {
        setTiming(k, -1);
        setAmount(k, -1);
    }
    for (int k = 1; k < kPeriods; ++k)
        m_tabs->setTabVisible(k, false);
    m_count = 1;
    m_tabs->setCurrentIndex(0);
    finishSlider(0)->setValue(finishSlider(0)->maximum());
}

void PeriodSchedule::startNew()
{
    m_count = 1;
    m_tabs->setTabEnabled(0, true);
    // A new plan's one period ends on the last day of the season.
    finishSlider(0)->setValue(finishSlider(0)->maximum());
    // setValue emits nothing when the bar is already at its maximum, so the labels are refreshed
    // here directly.
    finishChanged(0);
    for (int k = 1; k < kPeriods; ++k)
        m_tabs->setTabVisible(k, false);
}

void PeriodSchedule::show(const StoredPeriods& stored)
{
    const int H = m_setup.seasonDays;
    bool higher = false;
    // Walks from the last period to the first. The highest period with a timing code above 0 sets
    // m_count and shows the tab after it, and empty tabs above that period are hidden. For
    // example, stored timings in periods 1 to 3 give m_count 3, with tab index 3 shown.
    for (int n = kPeriods; n >= 1; --n) {
        const int k = n - 1;
        const PeriodSetting& p = stored.periods[static_cast<std::size_t>(k)];
        if (p.timing > 0) {
            if (!higher) {
                m_count = n;
                if (n < kPeriods)
                    m_tabs->setTabVisible(n, true);
            }
            higher = true;
            // A stored code that the list does not offer is given a kept item through
            // keptPosition, named by keptText.
            setTiming(k, keptPosition(timingList(k), p.timing, keptText(true, p.timing)));
            setAmount(k,
                      p.amount > 0 ? keptPosition(amountList(k), p.amount, keptText(false, p.amount)) : -1);
            // The stored values are set after the lists, so they replace the rule's starting
            // values.
            amountSlider(k).setValue(p.amountValue);
            intervalSlider(k).setValue(p.timingValue);
        } else if (!higher && n < kPeriods) {
            m_tabs->setTabVisible(n, false);
        }
        // A stored finish day beyond the season is cut to its last day H.
        finishSlider(k)->setValue(std::min(p.finishDay, H));
    }
    // With no stored timing in any period, the plan shows one period.
    if (!higher) {
        m_count = 1;
        for (int k = 1; k < kPeriods; ++k)
            m_tabs->setTabVisible(k, false);
    }
    // The tab after the last period in use starts at the season's end.
    if (m_count < kPeriods) {
        QScrollBar* next = finishSlider(m_count);
        next->setValue(next->maximum());
    }
}

PeriodSetting PeriodSchedule::setting(int k) const
{
    PeriodSetting p;
    p.timing = chosenCode(timingList(k));
    p.amount = chosenCode(amountList(k));
    p.timingValue = intervalSlider(k).value();
    p.amountValue = amountSlider(k).value();
    p.finishDay = finishSlider(k)->value();
    return p;
}

PeriodSettings PeriodSchedule::settings() const
{
    PeriodSettings s;
    for (int k = 0; k < kPeriods; ++k)
        s[static_cast<std::size_t>(k)] = setting(k);
    return s;
}

bool PeriodSchedule::acceptable(QWidget* window) const
{
    const PeriodSettings periods = settings();
    // The check applies only when periodsHeld reports exactly one period. Every other count passes
    // here.
    if (periodsHeld(periods, m_count) != 1)
        return true;
    const PeriodSetting first = periods[0];
    QWidget* focus = nullptr;
    // A period without a timing rule sends the focus to the timing list. A timing rule other than
    // no irrigation with no amount rule sends it to the amount list. Either case shows warning
    // 3212 and refuses.
    if (first.timing == 0)
        focus = timingList(0);
    else if (first.timing != kNoIrrigation && first.amount == 0)
        focus = amountList(0);
    if (focus == nullptr)
        return true;
    dialogs().message(window, numberedString(3212), numberedString(611), Icon::Warning);
    focus->setFocus();
    return false;
}

} // namespace fluvo::irrigation
