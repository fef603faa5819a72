#pragma once
// The dates over the columns of the run display's daily grid. Every date takes the same room, so
// the sections are fixed at the one width the display gives them and measured once, not once for
// every day that the run adds.

#include <QHeaderView>
#include <QSize>

namespace fluvo::run {

class DayHeader : public QHeaderView
{
    Q_OBJECT
public:
    //! sectionWidth: the width of every day's column [px].
    DayHeader(int sectionWidth, QWidget* parent = nullptr);

    //! The text that stands for any date when the header is measured.
    static QString sampleDate();

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent* event) override;

private:
    mutable QSize m_sectionSize; //!< of any date; invalid until measured for the present font
};

} // namespace fluvo::run
