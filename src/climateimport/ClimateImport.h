#pragma once
// Import of climate text files of other origin (comma- or tab-delimited, one line a day) into a
// review table, and the review operations on that table: finding, correcting and replacing the
// values that the import flagged. Nothing here changes the current series; only the export of
// the review window does.
//
// The table's rows are numbered from 1 as the review grid numbers them (row 0 is its heading).

#include "model/Climate.h"
#include "scenariodb/ClimateImportSettings.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QIODevice;
class QWidget;

namespace fluvo::climateimport {

//! State of a value cell; the review grid draws each in its own text colour.
enum class CellMark
{
    None,     //!< read and accepted
    Limit,    //!< outside the import limits, empty or not a number (red)
    Added,    //!< added with zero for a missing day (blue)
    Resolved, //!< corrected or replaced in the review (green)
};

//! One day of the review table: texts exactly as read, and the state of each value.
struct ReviewRow
{
    QString date;     //!< "dd/mmm/yyyy"
    QString et;       //!< ETo [mm/day]
    QString rainfall; //!< rainfall [mm/day]
    CellMark etMark = CellMark::None;
    CellMark rainfallMark = CellMark::None;

    QString& text(int column) { return column == 1 ? et : rainfall; }
    const QString& text(int column) const { return column == 1 ? et : rainfall; }
    CellMark& mark(int column) { return column == 1 ? etMark : rainfallMark; }
    CellMark mark(int column) const { return column == 1 ? etMark : rainfallMark; }
};

//! One red cell found by the import: grid column (1 ETo, 2 rainfall) and grid row; a resolved
//! entry holds row 0.
struct FlaggedCell
{
    int column = 0;
    int row = 0;
};

//! The review table of one import (or of the current series, for viewing).
class ImportTable
{
public:
    std::vector<ReviewRow> rows; //!< row r at index r - 1
    //! The red cells in increasing row order (the import's entries 1, 2, ...).
    std::vector<FlaggedCell> FlaggedCells;
    //! Cells marked red by the import.
    int LimitErrorCount = 0;
    //! Cells added for missing days (two per day).
    int AddedValueCount = 0;

    int rowCount() const { return static_cast<int>(rows.size()); }
    ReviewRow& row(int r) { return rows[static_cast<size_t>(r - 1)]; }
    const ReviewRow& row(int r) const { return rows[static_cast<size_t>(r - 1)]; }

    //! `NextError`: the row of the first pending red cell at or after Row, with its column in Col;
    //! nothing (Col unchanged) when there is none.
    std::optional<int> NextError(int Row, int& Col) const;
    //! `CorrectErrors`: marks the first pending entry at or after Row resolved.
    void CorrectErrors(int Row);

    //! The rows as the climate file exporter takes them.
    std::vector<model::ClimateDay> climateDays() const;
    //! A table of a series for viewing: no marks.
    static ImportTable fromSeries(const model::Climate& climate);
};

//! Counts of the review window that the bulk replacement lowers.
struct ReviewCounts
{
    int LimitErrors = 0;
    int AddErrors = 0;
};

//! `Resolve_Values` on the table: from row 1 down, each red (Exceed) or blue (Add) value gets ETValue
//! or RainfallValue formatted "0.0" and is marked resolved, lowering the matching count; stops once
//! nothing targeted is left. beforeRow is called before each row with the row number and returns
//! false to stop there (Esc). Returns the last row handled (0 when none). FlaggedCells is not
//! changed: the window's counts, not the import's list, decide what is left.
int resolveValues(ImportTable& table, ReviewCounts& counts, bool Exceed, bool Add, float ETValue,
                  float RainfallValue, const std::function<bool(int row)>& beforeRow = {});

//! Whether a value typed into the review table passes the import limits (ETo column 1 from
//! ETMin to ETMax, rainfall column 2 from 0 to RainfallMax, ends included, in single precision).
bool valueWithinLimits(const QString& text, int column, const scenariodb::ClimateImportSettings& settings);

//! A number text read without regard to the locale ('.' as decimal point, blanks around ignored);
//! nothing for an empty text, a text that is not a finite number.
std::optional<double> importNumber(const QString& text);

//! A date text of a climate text file as a date serial: "dd/mm/yyyy", "dd/mmm/yyyy",
//! "dd-mm-yyyy", "dd.mm.yyyy", "yyyy-mm-dd" and "yyyymmdd"; nothing otherwise.
std::optional<int> importDate(const QString& text);
//! A date from day, month and year texts (month a number or an English abbreviation).
std::optional<int> importDate(const QString& day, const QString& month, const QString& year);

//! What the import needs from the windows around it; unset members are skipped.
struct ImportHooks
{
    //! Lets the event queue run (after each progress report).
    std::function<void()> yield;
    //! Parent of the message boxes.
    QWidget* parent = nullptr;
};

//! Maximum rows of an import (about 30 years of days).
inline constexpr int kMaxImportRows = 11000;

//! `ImportFile`: reads the climate text file at FileName as the settings describe it. The climate's
//! LimitErrorCount, AddedValueCount and progress events are used, its bStopLoad is read after each
//! line; its series is not touched. A line without a readable date (an empty one too) ends the
//! import with its message, except that empty lines after the last day are the file's end and a
//! tab-delimited file drops every line without a tab. Returns the review table, or nothing when
//! the import was abandoned (its message already shown).
std::optional<ImportTable> ImportFile(model::Climate& climate, const QString& FileName,
                                      const scenariodb::ClimateImportSettings& settings,
                                      const ImportHooks& hooks = {});

} // namespace fluvo::climateimport
