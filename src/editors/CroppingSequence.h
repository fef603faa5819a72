#pragma once
// The cropping sequence view `frmCPattern`: the crops of slots 1 to 3 one after another on a time
// line of whole 365-day years, as coloured bars with a legend of names, planting and harvest
// dates. It reads the slots when it opens and changes nothing.
//
// Days count from day 1 = 1 January of year 1 on 365-day years. Slot 1 starts on its planting
// day S1 and ends on E1 = S1 + HarvestDuration (harvested on E1 - 1). A later slot starts on the
// first day after the previous end that falls on its own planting day:
//   slot 1: day 100 for 120 days -> 100..220; slot 2: day 300 for 150 days -> 300..450;
//   slot 3: day 150 for 90 days -> 515..605 (day 150 of year 2); the line covers 2 years.

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;

namespace fluvo::model {
class Crops;
}

namespace fluvo::editors {

//! One slot's place on the time line.
struct SequenceSlot
{
    bool used = false; //!< the slot holds a crop
    QString name;      //!< its name, trimmed
    int start = 0;     //!< planting [day of the time line]
    int end = 0;       //!< start + HarvestDuration; the harvest is the day before
    QString legend;    //!< "Maize - 10/Apr (Yr 1) to 07/Aug (Yr 1)", or "Not Used"
};

struct CroppingSequence
{
    std::array<SequenceSlot, 3> places;
    int years = 1;    //!< whole years the time line covers
    QString endLabel; //!< "31/Dec (Yr N)"
};

//! Works the sequence out from the scenario's crop slots 1 to 3.
CroppingSequence cropSequence(const model::Crops& crops);
//! "dd/mmm (Yr n)" of a day of the time line.
QString sequenceDate(int day);

class CroppingSequenceWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CroppingSequenceWindow(const model::Crops& crops, QWidget* parent = nullptr);
    const CroppingSequence& sequence() const { return m_sequence; }
    QLabel* legend(int slot) const { return m_legend[static_cast<std::size_t>(slot)]; }
    QLabel* endLabel() const { return m_end; }
    QPushButton* closeButton() const { return m_close; }

private:
    CroppingSequence m_sequence;
    std::array<QLabel*, 3> m_legend{};
    QLabel* m_end = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace fluvo::editors
