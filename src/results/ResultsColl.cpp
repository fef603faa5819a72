/*
 * ResultsColl holds result sets in numbered slots, each owned by the collection, and reports every
 * add, removal and move through signals. makeRoomAndAdd and removeAndClose keep the named sets
 * packed from slot 1 upward by shifting sets through SwapResults. Count counts only the sets that
 * carry a file name, so the loops here use Count as their bound and still check hasSlot. The
 * remaining methods gather data across sets: summary grids over a shared date range, a bitmask of
 * sets whose periods line up, and the plot's date range.
 */
#include "results/ResultsColl.h"

#include "results/NumberText.h"
#include "results/ResultsText.h"

#include <algorithm>
#include <stdexcept>

namespace fluvo::results {

ResultsColl::ResultsColl(QObject* parent) : QObject(parent) {}

ResultsColl::~ResultsColl() = default;

Results& ResultsColl::AddResults(int nIndex)
{
    // A taken slot is refused with an exception rather than overwritten, so a set is never dropped
    // silently.
    if (hasSlot(nIndex))
        throw std::invalid_argument("ResultsColl.AddResults: the slot is taken");
    auto& member = m_members[nIndex];
    member = std::make_unique<Results>();
    emit slotAdded(nIndex);
    return *member;
}

void ResultsColl::ResultsRemove(int nIndex)
{
    auto it = m_members.find(nIndex);
    if (it == m_members.end())
        throw std::out_of_range("ResultsColl.ResultsRemove: the slot is empty");
    // Emitted before the erase, so listeners get a pointer to a set that still exists.
    emit resultsRemoved(it->second.get());
    m_members.erase(it);
    emit slotRemoved(nIndex);
}

void ResultsColl::SwapResults(int nResultsDeleted, int nResultsMoved, bool bTableOnLoading)
{
    auto source = m_members.find(nResultsMoved);
    if (source == m_members.end())
        throw std::out_of_range("ResultsColl.SwapResults: the slot to move is empty");
    if (hasSlot(nResultsDeleted))
        throw std::invalid_argument("ResultsColl.SwapResults: the target slot is taken");
    // Without bTableOnLoading the moved set keeps its old Tag.
    if (bTableOnLoading)
        source->second->setTag(nResultsDeleted);
    auto member = std::move(source->second);
    m_members.erase(source);
    m_members[nResultsDeleted] = std::move(member);
    emit slotMoved(nResultsDeleted, nResultsMoved);
}

int ResultsColl::Count() const
{
    int n = 0;
    for (const auto& [slot, set] : m_members)
        if (!set->FileName().isEmpty())
            ++n;
    return n;
}

Results& ResultsColl::results(int nIndex)
{
    auto it = m_members.find(nIndex);
    if (it == m_members.end())
        throw std::out_of_range("ResultsColl.Results: the slot is empty");
    return *it->second;
}

const Results& ResultsColl::results(int nIndex) const
{
    auto it = m_members.find(nIndex);
    if (it == m_members.end())
        throw std::out_of_range("ResultsColl.Results: the slot is empty");
    return *it->second;
}

Results& ResultsColl::makeRoomAndAdd(bool bTableOnLoading)
{
    // Works from the top slot down, so each target is already free: with Count 2, slot 2 goes to
    // 3, then 1 goes to 2, and slot 1 is left open.
    for (int k = Count(); k >= 1; --k)
        SwapResults(k + 1, k, bTableOnLoading);
    Results& set = AddResults(1);
    set.setTag(1);
    return set;
}

void ResultsColl::removeAndClose(int k, bool bTableOnLoading)
{
    ResultsRemove(k);
    // This closes the gap by moving each higher set down one slot. With slots 1..4 and slot 2
    // removed, Count drops to 3: slot 3 moves to 2, slot 4 moves to 3, and the loop stops at d =
    // 4.
    for (int d = k; Count() >= d && hasSlot(d + 1); ++d)
        SwapResults(d, d + 1, bTableOnLoading);
}

SummaryData ResultsColl::LoadSummaryData(int Selection, int NumberResults)
{
    SummaryData data;
    const int count = Count();
    int chosen = 0;
    for (int b = 1; b <= count; ++b) {
        // NumberResults is a mask with a single bit. A value of 4 chooses set 3.
        if (NumberResults == (1 << (b - 1)) && hasSlot(b)) {
            chosen = b;
            Results& set = results(b);
            for (auto& column : SummaryGrid(set, Selection, b))
                data.columns.push_back(column);
            // Selection 0 takes the whole run's dates; any other value takes the results table's
            // range.
            if (Selection == 0) {
                data.firstDate = set.ResultsStartDate();
                data.lastDate = set.ResultsFinishDate();
            } else {
                data.firstDate = set.TableStartDate();
                data.lastDate = set.TableFinishDate();
            }
        }
    }
    // When no set is chosen, the data is returned empty and without a title.
    if (chosen == 0)
        return data;
    for (int d = 1; d <= count; ++d) {
        if (d == chosen || !hasSlot(d))
            continue;
        Results& set = results(d);
        if (set.rows() < 1)
            continue;
        // Only sets whose run covers the whole chosen range are added. Their grids use selection 2
        // over the same span, for example 31 days for a range that starts and ends 30 days apart.
        if (set.ResultsStartDate() <= data.firstDate && set.ResultsFinishDate() >= data.lastDate) {
            data.viewMenuVisible = true;
            for (auto& column : SummaryGrid(set, 2, d, data.firstDate, data.lastDate - data.firstDate + 1))
                data.columns.push_back(column);
            data.viewEntries.emplace_back(d, set.FileName());
        }
    }
    data.title = resultsText(2490) + dateText(data.firstDate) + QStringLiteral(" - ") +
                 dateText(data.lastDate) + QStringLiteral(")");
    return data;
}

std::int32_t ResultsColl::comparableSets(int FileNumber, SummaryKind SummaryType,
                                         std::int32_t& nResults) const
{
    nResults = 0;
    std::int32_t mask = 0;
    if (!hasSlot(FileNumber))
        return mask;
    const Results& own = results(FileNumber);
    for (int s = 1; s <= Count(); ++s) {
        if (s == FileNumber || !hasSlot(s))
            continue;
        const Results& other = results(s);
        if (other.rows() > 0 && own.rows() > 0 && other.periods(SummaryType) == own.periods(SummaryType) &&
            other.ResultsStartDate() == own.ResultsStartDate()) {
            // Sets bit s-1 for each other set with the same number of periods and the same start
            // date; nResults counts those sets.
            mask |= 1 << (s - 1);
            ++nResults;
        }
    }
    return mask;
}

std::pair<std::int32_t, std::int32_t> ResultsColl::LoadPlotInputScreen() const
{
    if (!hasSlot(1) || results(1).rows() < 1)
        return {0, 0};
    const Results& first = results(1);
    return {first.TableStartDate(), first.TableFinishDate()};
}

ResultsColl::PlotRange ResultsColl::GetPlotRange() const
{
    PlotRange range;
    if (!hasSlot(1) || results(1).rows() < 1)
        return range;
    const Results& first = results(1);
    auto start = first.ResultsStartDate();
    auto finish = first.ResultsFinishDate();
    for (int s = 2; s <= Count(); ++s) {
        if (!hasSlot(s) || results(s).rows() < 1)
            continue;
        start = std::min(start, results(s).ResultsStartDate());
        finish = std::max(finish, results(s).ResultsFinishDate());
    }
    range.lAdjust = start;
    range.latestFinish = finish;
    // Offsets are measured from the earliest start among the sets, minus 32767. With an earliest
    // start of 40000 and a table start of 40010, the result is 10 - 32767 = -32757.
    range.startValue = first.TableStartDate() - start - 32767;
    range.finishValue = first.TableFinishDate() - start - 32767;
    range.maxValue = finish - start - 32767;
    return range;
}

void ResultsColl::ExitSumPlot(bool bTable, std::int32_t FileNumber)
{
    m_summaryChartOpen = false;
    // tableEnabled is only emitted for a table view with a file number other than 0.
    if (bTable && FileNumber != 0)
        emit tableEnabled(FileNumber);
}

} // namespace fluvo::results
