/*
 * Keeps one table window per result set in a map keyed by the set's address and owned through
 * unique_ptr, so erasing or replacing an entry destroys that window. LoadNotShow first drops any
 * earlier window of the set through RemoveForm, then builds, fills and masks the new one.
 * RemoveForm also takes the set out of colResultsDisplayed. Connections to a set's destroyed
 * signal and a watched collection's resultsRemoved signal drop the windows of sets that are gone.
 */
#include "views/tables/ResultsViews.h"

#include "views/tables/ResultsTableWindow.h"

#include "results/ColumnFormats.h"
#include "results/Results.h"
#include "results/ResultsColl.h"

namespace fluvo::views {

std::int32_t modeColumnMask(const results::Results& set)
{
    return static_cast<std::int32_t>(
        results::modeColumnMask(set.IrrigationOff(), set.DrainageOff(), set.SalinityOff()));
}

ResultsViews& ResultsViews::instance()
{
    static ResultsViews views;
    return views;
}

ResultsTableWindow& ResultsViews::LoadNotShow(state::Session& session, results::Results& set, int intIndex)
{
    // Runs first so that loading the same set again destroys the old window and clears its shown
    // slots before the new window takes the key.
    RemoveForm(set);
    auto window = std::make_unique<ResultsTableWindow>(session, set, intIndex);
    ResultsTableWindow& table = *window;
    m_tables[&set] = std::move(window);
    // Erasing by key removes nothing if the entry is already gone, so the extra connection each
    // reload adds does no more than the first.
    QObject::connect(&set, &QObject::destroyed, [this, key = &set] { m_tables.erase(key); });
    table.LoadResults();
    // The daily values go in before the mask; with enable true, the View items of columns the
    // set's modes leave out are hidden for good.
    table.LoadGridTitles(modeColumnMask(set), true);
    table.selectAllItem()->setEnabled(!set.bTableLimited());
    return table;
}

ResultsTableWindow* ResultsViews::table(const results::Results& set) const
{
    const auto it = m_tables.find(&set);
    return it == m_tables.end() ? nullptr : it->second.get();
}

void ResultsViews::RemoveForm(const results::Results& set)
{
    const auto it = m_tables.find(&set);
    if (it == m_tables.end())
        return;
    // Walks the whole map and erases through the iterator that erase returns, because one set may
    // be shown under several slots.
    for (auto shown = colResultsDisplayed.begin(); shown != colResultsDisplayed.end();) {
        if (shown.value() == &set)
            shown = colResultsDisplayed.erase(shown);
        else
            ++shown;
    }
    m_tables.erase(it);
}

void ResultsViews::watch(results::ResultsColl& coll)
{
    // Connecting to a collection only once keeps RemoveForm from running twice for each removal.
    if (m_watched.contains(&coll))
        return;
    m_watched.insert(&coll, true);
    QObject::connect(&coll, &results::ResultsColl::resultsRemoved,
                     [this](results::Results* set) { RemoveForm(*set); });
    QObject::connect(&coll, &QObject::destroyed, [this, key = &coll] { m_watched.remove(key); });
}

void ResultsViews::reset()
{
    colResultsDisplayed.clear();
    m_tables.clear();
}

} // namespace fluvo::views
