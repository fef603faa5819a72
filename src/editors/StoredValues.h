#pragma once
// A record's stored numbers as an editor reads them into its controls: each as the loaders read
// it (scenariodb::storedNumber) and brought into the range of the control that shows it. A value
// above the range goes to its upper end, one below it or one that is no number at all (NaN, a
// text) to its lower end, so that nothing out of a record reaches an integer conversion or a sum
// unchecked. Every value so brought is noted, and the editor names them when it opens the record:
//
//   StoredValues values(row, RecordKind::DrainageScenarios);
//   values.into(QStringLiteral("Spacing"), spacingSlider); // 3e9 shows as 1000
//   values.message(true);
//   // The drainage scenario "Deep" holds a value outside its range. It is shown brought into
//   // range, and Confirm stores it so:
//   //
//   // drain spacing 3000000000 → 1000 m

#include "scenariodb/Database.h"
#include "scenariodb/RecordKind.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace fluvo::editors {

class ValueSlider;

class StoredValues
{
public:
    StoredValues(const scenariodb::Recordset& row, scenariodb::RecordKind kind);

    const scenariodb::Recordset& row() const { return m_row; }

    //! The column's number brought into lo..hi.
    double within(const QString& column, double lo, double hi);
    //! As within(), rounded half to even to a whole number.
    int wholeWithin(const QString& column, int lo, int hi);
    //! As within(), in the range of the column's field (the loaders' check).
    double withinField(const QString& column);
    //! As wholeWithin(), from lo up to the upper end of the column's field: for a value that the
    //! editor then cuts by a rule of its own (shownAs).
    int wholeFrom(const QString& column, int lo);
    //! The column's number into a slider, within the slider's range (its scroll values divided by
    //! its scale).
    void into(const QString& column, ValueSlider& slider);
    //! The editor cuts a noted value further by a rule of its own (the crop's season): the note
    //! names the value it shows after all. Nothing for a column not noted.
    void shownAs(const QString& column, double shown);

    //! The column's value was brought into range.
    bool noted(const QString& column) const;
    //! One line a value brought into range, in the order of reading: "drain spacing 3000000000 →
    //! 1000 m". A column is noted once, at its first reading.
    QStringList notes() const;
    //! The message naming the record and its values brought into range; empty when there are
    //! none. confirmable: Confirm can store the values as shown.
    QString message(bool confirmable) const;

private:
    struct Note
    {
        QString column;
        QString label;
        QString unit;
        QString stored;
        double shown = 0.0;
    };

    const scenariodb::Recordset& m_row;
    scenariodb::RecordKind m_kind;
    std::vector<Note> m_notes;
};

} // namespace fluvo::editors
