#pragma once
// The schedule generator `frmSchedule`: fills the schedule grid with a regular series of events,
// one every I days from a start day S to a finish day F of the season (the last on or before F),
// each with a fixed amount or with 0 for the user to type in. With S = 1, F = 100 and I = 10 the
// events fall on days 1, 11, ..., 91. The series replaces every event of the grid and becomes
// the schedule's first day and length (S, F - S + 1).

#include <QDialog>

#include <functional>

class QComboBox;
class QPushButton;

namespace fluvo::editors {
class ValueSlider;
}

namespace fluvo::irrigation {

class ScheduleGenerator : public QDialog
{
    Q_OBJECT
public:
    //! What OK hands the editor: the schedule's first and last day, the interval and the amount
    //! text of every event.
    struct Series
    {
        int start = 1;
        int finish = 1;
        int interval = 1;
        QString amount;
        QString startText, finishText; //!< the two days as the dialog shows them
    };
    using Apply = std::function<void(const Series&)>;

    //! plantingDate [day of the year], seasonDays [days]; the sliders start at the schedule's
    //! first day and its last (startDay + duration - 1), kept within the season.
    ScheduleGenerator(int plantingDate, int seasonDays, int startDay, int duration, Apply apply,
                      QWidget* parent = nullptr);

    QComboBox* timingList() const { return m_timing; }
    QComboBox* amountList() const { return m_amount; }
    editors::ValueSlider& startSlider() const { return *m_start; }
    editors::ValueSlider& finishSlider() const { return *m_finish; }
    editors::ValueSlider& intervalSlider() const { return *m_interval; }
    editors::ValueSlider& amountSlider() const { return *m_fixedAmount; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    //! The choices as the user makes them (also when choosing the same item again).
    void chooseTiming(int position);
    void chooseAmount(int position);
    void ok();

private:
    void applyTimingChoice();
    void applyAmountChoice();

    int m_plantingDate = 1;
    Apply m_apply;
    QComboBox* m_timing = nullptr;
    QComboBox* m_amount = nullptr;
    editors::ValueSlider* m_start = nullptr;
    editors::ValueSlider* m_finish = nullptr;
    editors::ValueSlider* m_interval = nullptr;
    editors::ValueSlider* m_fixedAmount = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace fluvo::irrigation
