/*
 * Places up to three crop slots on a multi-year line of 365-day years, using their planting days
 * and harvest durations, and shows the result in a dialog. cropSequence computes the
 * CroppingSequence once: start and end day of each slot, the number of years, and legend and
 * end-label text. The window keeps that copy, builds the labels and legend from it, and hands a
 * reference to TimeLine, which paints the bars from it on each repaint.
 */
#include "editors/CroppingSequence.h"

#include "editors/EditorText.h"

#include "model/Crops.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace fluvo::editors {

namespace {

constexpr int kYear = 365;
// Colour of slot n, shared by its bar and its legend square.
const QColor kColours[3] = {QColor(0, 128, 0), QColor(255, 255, 0), QColor(0, 255, 255)};

//! The time line with its end marks and the bars of the slots in use.
class TimeLine : public QWidget
{
public:
    TimeLine(const CroppingSequence& sequence, QWidget* parent) : QWidget(parent), m_sequence(sequence)
    {
        setObjectName(QStringLiteral("Shape1"));
        setMinimumSize(340, 30);
    }

protected:
    // A bar's position is its day over all the days of the line: with 2 years (730 days) and a
    // 400-pixel line, a slot from 365 to 500 starts at 200 and is about 74 wide.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int margin = 8;
        const QRectF line(margin, 6, width() - 2 * margin, height() - 12);
        p.fillRect(line, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(line);
        const double days = static_cast<double>(kYear) * m_sequence.years;
        for (int n = 0; n < 3; ++n) {
            const SequenceSlot& s = m_sequence.places[static_cast<std::size_t>(n)];
            if (!s.used)
                continue;
            const double left = line.left() + s.start / days * line.width();
            const double w = (s.end - s.start) / days * line.width();
            p.fillRect(QRectF(left, line.top(), w, line.height()), kColours[n]);
        }
        p.drawLine(QPointF(line.left(), 0), QPointF(line.left(), height()));
        p.drawLine(QPointF(line.right(), 0), QPointF(line.right(), height()));
    }

private:
    const CroppingSequence& m_sequence;
};

} // namespace

QString sequenceDate(int day)
{
    // The year part counts 365-day years from the one-based day, e.g. day 400 gives "Yr 2".
    return dayMonthText(day - 1) + QStringLiteral(" (Yr %1)").arg((day - 1) / kYear + 1);
}

CroppingSequence cropSequence(const model::Crops& crops)
{
    CroppingSequence seq;
    const auto slotCrop = [&crops](int n) -> const model::CROP* {
        if (!crops.hasSlot(n) || crops.CROP(n).Name().empty())
            return nullptr;
        return &crops.CROP(n);
    };
    auto& s1 = seq.places[0];
    auto& s2 = seq.places[1];
    auto& s3 = seq.places[2];
    // Slot 1 is placed whenever the slot exists, even with an empty name; only the legend and the
    // bar depend on its name.
    if (crops.hasSlot(1)) {
        s1.start = crops.CROP(1).PlantingDate();
        s1.end = s1.start + crops.CROP(1).HarvestDuration();
    }
    int last = s1.end;
    if (const model::CROP* c2 = slotCrop(2)) {
        int k = 0;
        // Moves the second planting on by whole years, at most 3, until it falls after the first
        // crop's end. Example: first crop 100 + 150 ends on 250; planting 200 becomes 565, while
        // planting 300 stays.
        while (k < 3 && c2->PlantingDate() + kYear * k <= s1.end)
            ++k;
        s2.start = c2->PlantingDate() + kYear * k;
        s2.end = s2.start + c2->HarvestDuration();
        last = s2.end;
        if (const model::CROP* c3 = slotCrop(3)) {
            // The third crop starts in the year the second ends, on its planting day, if that day
            // is later than r; otherwise it starts a year later. Example: end 700 gives r 335;
            // planting 340 gives 705, planting 100 gives 830.
            const int r = s2.end % kYear;
            s3.start = s2.end - r + c3->PlantingDate() + (c3->PlantingDate() > r ? 0 : kYear);
            s3.end = s3.start + c3->HarvestDuration();
            last = s3.end;
        }
    } else if (const model::CROP* c3 = slotCrop(3)) {
        // A third crop behind an empty second slot follows the first as the second would.
        int k = 0;
        while (k < 3 && c3->PlantingDate() + kYear * k <= s1.end)
            ++k;
        s3.start = c3->PlantingDate() + kYear * k;
        s3.end = s3.start + c3->HarvestDuration();
        last = s3.end;
    }
    // The line ends on the last 31 December after the last end: 830 gives 3 years.
    seq.years = last / kYear + 1;
    seq.endLabel = QStringLiteral("31/Dec (Yr %1)").arg(seq.years);
    for (int n = 1; n <= 3; ++n) {
        SequenceSlot& s = seq.places[static_cast<std::size_t>(n - 1)];
        const model::CROP* c = slotCrop(n);
        s.used = c != nullptr;
        if (!s.used) {
            s.legend = QStringLiteral("Not Used");
            continue;
        }
        s.name = QString::fromStdString(c->Name()).trimmed();
        // The legend's end date is s.end - 1, the last day before the end day.
        s.legend = s.name + QStringLiteral(" - ") + sequenceDate(s.start) + QStringLiteral(" to ") +
                   sequenceDate(s.end - 1);
    }
    return seq;
}

CroppingSequenceWindow::CroppingSequenceWindow(const model::Crops& crops, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_sequence(cropSequence(crops))
{
    setObjectName(QStringLiteral("frmCPattern"));
    setWindowTitle(QStringLiteral("Cropping Sequence"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    auto* title = new QLabel(QStringLiteral("Cropping Sequence"), this);
    title->setObjectName(QStringLiteral("Label4"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = bold;
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    auto* start = new QLabel(QStringLiteral("01/Jan (Yr 1)"), this);
    start->setObjectName(QStringLiteral("Label2_0"));
    m_end = new QLabel(m_sequence.endLabel, this);
    m_end->setObjectName(QStringLiteral("Label2_1"));
    m_end->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    auto* ends = new QHBoxLayout;
    ends->addWidget(start);
    ends->addStretch(1);
    ends->addWidget(m_end);
    layout->addLayout(ends);
    layout->addWidget(new TimeLine(m_sequence, this));
    auto* legends = new QGridLayout;
    for (int n = 0; n < 3; ++n) {
        auto* square = new QLabel(this);
        square->setObjectName(QStringLiteral("Shape3_%1").arg(n));
        square->setFixedSize(17, 17);
        square->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid black;").arg(kColours[n].name()));
        const SequenceSlot& s = m_sequence.places[static_cast<std::size_t>(n)];
        auto* text = new QLabel(s.legend, this);
        text->setObjectName(QStringLiteral("Label1_%1").arg(n));
        // Legends of unused slots show "Not Used" greyed out; their squares stay coloured.
        text->setEnabled(s.used);
        legends->addWidget(square, n, 0);
        legends->addWidget(text, n, 1);
        m_legend[static_cast<std::size_t>(n)] = text;
    }
    legends->setColumnStretch(1, 1);
    layout->addLayout(legends);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("Command1"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(m_close, 0, Qt::AlignHCenter);
    setMinimumWidth(420);
}

} // namespace fluvo::editors
