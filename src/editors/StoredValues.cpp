/*
 * Brings each number a record holds into the range of the control that shows it, and keeps one
 * note for every column so brought; message() turns the notes into the text shown when the record
 * opens. Every reading goes through within(), and the other readers only choose the range. Notes
 * keep the order of reading. A second reading of a column adds no note, but shownAs can still
 * correct the value a note reports.
 */
#include "editors/StoredValues.h"

#include "editors/ValueSlider.h"

#include "platform/core/CheckedNumber.h"
#include "scenariodb/RecordLoaders.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace fluvo::editors {

StoredValues::StoredValues(const scenariodb::Recordset& row, scenariodb::RecordKind kind)
    : m_row(row), m_kind(kind)
{}

double StoredValues::within(const QString& column, double lo, double hi)
{
    const double stored = scenariodb::storedNumber(m_row, column);
    // A NaN fails both tests, so it ends at lo like any value below the range.
    if (stored >= lo && stored <= hi)
        return stored;
    const double shown = stored > hi ? hi : lo;
    // Only the first out-of-range reading of a column is noted. Without a field range, the column
    // name serves as the label and no unit is given.
    if (!noted(column)) {
        const scenariodb::FieldRange* field = scenariodb::fieldRange(m_kind, column);
        m_notes.push_back({column, field != nullptr ? QLatin1String(field->label) : column,
                           field != nullptr ? QLatin1String(field->unit) : QString(),
                           scenariodb::storedValueText(m_row, column), shown});
    }
    return shown;
}

int StoredValues::wholeWithin(const QString& column, int lo, int hi)
{
    // within() already keeps the value in lo..hi, so the rounding stays in range. lo is returned
    // when the checked conversion gives no value.
    return platform::roundedIn<int>(within(column, lo, hi), lo, hi).value_or(lo);
}

double StoredValues::withinField(const QString& column)
{
    const scenariodb::FieldRange* field = scenariodb::fieldRange(m_kind, column);
    if (field == nullptr)
        return within(column, 0.0, 0.0);
    return within(column, field->lo, field->hi);
}

int StoredValues::wholeFrom(const QString& column, int lo)
{
    const scenariodb::FieldRange* field = scenariodb::fieldRange(m_kind, column);
    // The field's upper end is truncated to an int, and max keeps the range from inverting. With
    // lo 1 and an upper end of 365.9 the range is 1..365; an upper end below lo gives lo..lo.
    const int hi = field != nullptr ? platform::truncatedIn<int>(field->hi).value_or(lo) : lo;
    return wholeWithin(column, lo, std::max(lo, hi));
}

void StoredValues::into(const QString& column, ValueSlider& slider)
{
    const double scale = slider.scale();
    // The range is converted to stored units: a scroll range of 50..500 at scale 100 gives 0.5..5.
    slider.setStored(
        within(column, slider.scrollBar()->minimum() / scale, slider.scrollBar()->maximum() / scale));
}

void StoredValues::shownAs(const QString& column, double shown)
{
    for (Note& n : m_notes) {
        if (n.column == column)
            n.shown = shown;
    }
}

bool StoredValues::noted(const QString& column) const
{
    return std::any_of(m_notes.begin(), m_notes.end(),
                       [&column](const Note& n) { return n.column == column; });
}

QStringList StoredValues::notes() const
{
    QStringList lines;
    for (const Note& n : m_notes) {
        QString line =
            QStringLiteral("%1 %2 \u2192 %3").arg(n.label, n.stored, QString::number(n.shown, 'g', 15));
        if (!n.unit.isEmpty())
            line += QLatin1Char(' ') + n.unit;
        lines << line;
    }
    return lines;
}

QString StoredValues::message(bool confirmable) const
{
    if (m_notes.empty())
        return {};
    const bool one = m_notes.size() == 1;
    QString text = QStringLiteral("The %1 holds %2. %3 shown brought into range")
                       .arg(scenariodb::recordTitle(m_row, m_kind),
                            one ? QStringLiteral("a value outside its range")
                                : QStringLiteral("values outside their ranges"),
                            one ? QStringLiteral("It is") : QStringLiteral("They are"));
    if (confirmable)
        text += one ? QStringLiteral(", and Confirm stores it so")
                    : QStringLiteral(", and Confirm stores them so");
    return text + QStringLiteral(":\n\n") + notes().join(QLatin1Char('\n'));
}

} // namespace fluvo::editors
