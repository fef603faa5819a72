#pragma once
// The rule periods of a plan (the tabs "1" to "12" of the irrigation plan editor): each period
// has a timing rule with its parameter, an amount rule with its parameter and a finish day; the
// first begins on the planting day, each later one on the finish day of the one before.
//
//   timing rules  1 fixed interval (days, 1..50, 10 on choosing), 3 fixed deficit (mm, 1..500,
//                 50), 4 fixed depletion (% of TAM, 1..100, 50), 5 no irrigation, and while
//                 drainage is modelled 6 deficit below saturation and 7 ponding depth (mm,
//                 0..500, 0)
//   amount rules  1 fixed amount (mm, 0..500, 100), 2 return to a deficit (mm, 0..500, 50),
//                 3 return to a depletion (% of TAM, 0..99, 0), and while drainage is modelled
//                 6 saturation deficit and 7 ponding depth (mm, 0..500, 0)
//
// Choosing a rule resets its parameter (and a new timing resets the chosen amount rule's); so a
// period is restored in the order timing, amount, amount value, interval value, finish day.
// Finish days never decrease from one period to the next: a finish day moved later carries the
// later ones along. Choices made from code run the same handlers as a user's choice.

#include "irrigation/PlanRecord.h"

#include <QObject>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QScrollBar;
class QTabWidget;
class QWidget;

namespace fluvo::editors {
class ValueSlider;
}

namespace fluvo::irrigation {

class PeriodSchedule : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        int plantingDate = 1; //!< [day of the year]
        int seasonDays = 1;   //!< `HarvestDuration` [days]
        bool drainageOff = false;
    };
    PeriodSchedule(QWidget* parent, const Setup& setup);

    QTabWidget* tabs() const { return m_tabs; }
    //! `intPeriodCount`: periods 1 to n are in use.
    int periodCount() const { return m_count; }

    QComboBox* timingList(int k) const { return m_period[static_cast<std::size_t>(k)].timing; }
    QComboBox* amountList(int k) const { return m_period[static_cast<std::size_t>(k)].amount; }
    editors::ValueSlider& intervalSlider(int k) const
    {
        return *m_period[static_cast<std::size_t>(k)].interval;
    }
    editors::ValueSlider& amountSlider(int k) const
    {
        return *m_period[static_cast<std::size_t>(k)].amountValue;
    }
    QScrollBar* finishSlider(int k) const { return m_period[static_cast<std::size_t>(k)].finish; }
    QLabel* finishLabel(int k) const { return m_period[static_cast<std::size_t>(k)].finishDate; }
    QLabel* beginLabel(int k) const { return m_period[static_cast<std::size_t>(k)].beginDate; }

    //! A choice of a rule by list position (-1: none), as the user makes it: rules that this makes
    //! complete on the tab shown after the periods in use make that tab a period in use.
    void chooseTiming(int k, int position);
    void chooseAmount(int k, int position);

    // The three schedule buttons in period mode.
    void addPeriod();
    void removePeriod();
    void clearAllPeriods();

    //! A new plan: one period that ends on the season's last day.
    void startNew();
    //! The periods of a stored plan, with the tabs of the periods in use and of the next one.
    void show(const StoredPeriods& stored);
    //! What Confirm and Save As store.
    PeriodSettings settings() const;
    //! Period k + 1 as its controls hold it.
    PeriodSetting setting(int k) const;
    //! The entry check of a plan of one period: false, after its message, when period 1 has no
    //! timing rule, or one other than "No Irrigation" without an amount rule.
    bool acceptable(QWidget* window) const;

signals:
    void changed();

private:
    struct Period
    {
        QGroupBox* frame = nullptr;
        QComboBox* timing = nullptr;
        QComboBox* amount = nullptr;
        editors::ValueSlider* interval = nullptr;
        editors::ValueSlider* amountValue = nullptr;
        QScrollBar* finish = nullptr;
        QLabel* beginDate = nullptr;
        QLabel* finishDate = nullptr;
    };
    QGroupBox* buildPeriod(int k);
    void timingChosen(int k);
    void amountChosen(int k);
    void finishChanged(int k);
    //! Raises the count when period k + 1 is the shown next tab and its rules are complete.
    void takeIntoUse(int k);
    //! Sets a list's position and runs its handler when the position changed (from code: it takes
    //! no tab into use).
    void setTiming(int k, int position);
    void setAmount(int k, int position);
    void copyPeriod(int from, int to);

    Setup m_setup;
    QTabWidget* m_tabs = nullptr;
    std::array<Period, kPeriods> m_period{};
    int m_count = 1;
};

} // namespace fluvo::irrigation
