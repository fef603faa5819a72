#pragma once
// The program-wide side of the results views: each loaded result set's results table window
// (created by LoadNotShow, unloaded when the set leaves LoadedResults), the collection of the
// tables on show (`colResultsDisplayed`), and the hooks through which the tables and the results
// list open the summary and chart windows.

#include "results/ResultsLayout.h"

#include <QMap>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace fluvo::results {
class Results;
class ResultsColl;
} // namespace fluvo::results
namespace fluvo::state {
struct Session;
}
namespace fluvo::cd {
class CD_Results;
}

namespace fluvo::views {

class ResultsTableWindow;

//! What the tables and the list hand over to the summary and chart windows. Each hook returns
//! once its window has closed; an unset hook does nothing.
struct ResultsViewHooks
{
    //! LoadSummaryData(Selection, NumberResults) and the summary data window.
    std::function<void(QWidget* caller, int Selection, int NumberResults)> summaryData;
    //! PlotData of one table column: rType element 1, dates, column mask, shown and hidden sets,
    //! Interval "Daily" or "Monthly".
    std::function<void(QWidget* caller, std::int32_t resType, std::int32_t start, std::int32_t finish,
                       std::int32_t nColumns, int nResultsShow, int nResultsHide, const QString& interval)>
        plotColumn;
    //! ShowSummary(FileNumber, SummaryType, nFiles, nResults) and the period summary window.
    std::function<void(QWidget* caller, int FileNumber, results::SummaryKind SummaryType, std::int32_t nFiles,
                       std::int32_t nResults)>
        showSummary;
    //! Display_Results of a set's controlled-drainage results (a modal window).
    std::function<void(QWidget* caller, const cd::CD_Results& results)> displayCdResults;
};

//! The 29-bit column mask of the columns a set's operation modes allow (bit g: grid column g).
std::int32_t modeColumnMask(const results::Results& set);

class ResultsViews
{
public:
    static ResultsViews& instance();

    ResultsViewHooks hooks;

    //! `colResultsDisplayed`: the sets whose tables are shown, keyed by their slot.
    QMap<int, results::Results*> colResultsDisplayed;
    //! The results list window while it is open (the tables bring it forward).
    QPointer<QWidget> resultsList;

    //! Results.LoadNotShow: creates the set's table window under slot intIndex, fills it with
    //! daily values and leaves it hidden.
    ResultsTableWindow& LoadNotShow(state::Session& session, results::Results& set, int intIndex);
    //! The set's table window, nullptr when it has none.
    ResultsTableWindow* table(const results::Results& set) const;
    //! Results.RemoveForm: unloads the set's table window, if any.
    void RemoveForm(const results::Results& set);
    //! Unloads the table windows of sets that leave this collection.
    void watch(results::ResultsColl& coll);
    //! Unloads every table window and empties colResultsDisplayed (program end, tests).
    void reset();

private:
    std::map<const results::Results*, std::unique_ptr<ResultsTableWindow>> m_tables;
    QMap<const results::ResultsColl*, bool> m_watched;
};

} // namespace fluvo::views
