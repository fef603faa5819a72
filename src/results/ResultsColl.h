#pragma once
// The collection of loaded result sets: slots 1 to 5, slot 1 the most recently loaded, keyed
// by the slot number's text. A set reaches it only by loading or importing a file; the run in
// progress is never a member. The collection checks the slot rules that its callers must keep
// (a free target, an occupied source) and throws std::invalid_argument / std::out_of_range when
// they are broken; the limit of five is kept by the loading commands.

#include "results/ChartData.h"
#include "results/Results.h"
#include "results/SummaryViews.h"

#include <QObject>

#include <map>
#include <memory>

namespace fluvo::results {

class ResultsColl : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxSets = 5;

    explicit ResultsColl(QObject* parent = nullptr);
    ~ResultsColl() override;

    QString Name; //!< kept for callers; nothing reads it

    bool FreezeCallingForm() const { return m_freeze; }
    void setFreezeCallingForm(bool on) { m_freeze = on; }

    //! Creates a new, empty set under slot nIndex and returns it; the slot must be free.
    Results& AddResults(int nIndex);
    //! Closes the set's results table (resultsRemoved) and removes slot nIndex.
    void ResultsRemove(int nIndex);
    //! Moves the set of slot nResultsMoved to the free slot nResultsDeleted; with results tables
    //! built on loading its Tag follows the slot.
    void SwapResults(int nResultsDeleted, int nResultsMoved, bool bTableOnLoading = true);
    //! Members whose FileName is not empty.
    int Count() const;
    //! The set of slot nIndex; throws std::out_of_range for an empty slot.
    Results& results(int nIndex);
    const Results& results(int nIndex) const;
    bool hasSlot(int nIndex) const { return m_members.count(nIndex) != 0; }

    //! The loading sequence: every set moves up one slot (oldest first) and a new, empty set is
    //! created in slot 1 and returned.
    Results& makeRoomAndAdd(bool bTableOnLoading = true);
    //! The removing sequence: slot k goes and every set above it moves down one slot.
    void removeAndClose(int k, bool bTableOnLoading = true);

    //! The data of the summary window: Selection 0 the whole run, 1 the dates of the chosen set's
    //! results table; NumberResults the bit 2^(slot - 1) of the chosen set.
    SummaryData LoadSummaryData(int Selection, int NumberResults);

    //! The sets comparable with slot FileNumber for a summary of SummaryType: the other sets with
    //! as many rows of that kind and the same first date, as a mask of their bits 2^(slot - 1);
    //! nResults receives their number.
    std::int32_t comparableSets(int FileNumber, SummaryKind SummaryType, std::int32_t& nResults) const;

    //! LoadPlotInputScreen: the dates that the plot selection window starts with, the table's
    //! first and last dates of the set in slot 1.
    std::pair<std::int32_t, std::int32_t> LoadPlotInputScreen() const;
    //! GetPlotRange: the date-range dialog's settings. A scroll value v stands for the date
    //! v + lAdjust + 32767.
    struct PlotRange
    {
        std::int32_t lAdjust = 0;      //!< the earliest first date of the loaded sets
        std::int32_t latestFinish = 0; //!< the latest last date
        int startValue = 0;            //!< slot 1's table start
        int finishValue = 0;           //!< slot 1's table finish
        int maxValue = 0;              //!< the latest finish
    };
    PlotRange GetPlotRange() const;

    //! Date chart or statistics chart of loaded sets (see ChartData.h); currentRun is the set of
    //! the run in progress, used when bUseResultsObj is set and no loaded set gave a series.
    ChartData PlotData(const std::vector<std::int32_t>& rType, std::int32_t Start, std::int32_t Finish,
                       std::int32_t& SeriesNumber, std::int32_t nColumns, int nResultsShow, int nResultsHide,
                       std::int32_t XAxisValue, int cmdOKIndex, int Params = 0, bool bUseResultsObj = false,
                       const QString& Interval = QStringLiteral("Daily"), Results* currentRun = nullptr);
    //! Chart of the annual, monthly or seasonal summaries of the sets in bitResults.
    ChartData PlotSummaryData(SummaryKind SummaryType, std::int32_t ResultCol, int intSeries,
                              std::int32_t bitResults, std::int32_t bitColumns, std::int32_t FileNumber,
                              bool AnnTable = false);
    //! Closes the summary chart; for an annual table (bTable, FileNumber not 0) the caller then
    //! enables that table's window again (tableEnabled is emitted with the slot).
    void ExitSumPlot(bool bTable, std::int32_t FileNumber);
    bool summaryChartOpen() const { return m_summaryChartOpen; }

signals:
    void StartProgressBar(const QString& Text, bool bNumber);
    void StopProgressBar();
    //! A set is about to leave the collection: its results table window should go.
    void resultsRemoved(fluvo::results::Results* set);
    //! The annual table of slot FileNumber may be used again (EnabledAnnTable).
    void tableEnabled(int FileNumber);
    //! A new set took slot nIndex, the set of slot nIndex left, or the set of slot nResultsMoved
    //! moved to slot nResultsDeleted: what keeps one entry per slot follows these.
    void slotAdded(int nIndex);
    void slotRemoved(int nIndex);
    void slotMoved(int nResultsDeleted, int nResultsMoved);

private:
    std::map<int, std::unique_ptr<Results>> m_members;
    bool m_freeze = false;
    bool m_summaryChartOpen = false;
};

} // namespace fluvo::results
