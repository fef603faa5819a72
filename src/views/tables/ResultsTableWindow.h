#pragma once
// The daily results table window of one loaded result set: 29 columns (the date, the crop and
// daily columns 3 to 29), one row per day of the set's table range, as daily values with the
// highlighted cells coloured or as running totals from the run's first day. The window also
// carries the set's side of the table (filling, highlighting, the date window hand-over), which
// the result set itself, having no windows, leaves to it.

#include "platform/ui/Grid.h"
#include "results/ResultsLayout.h"
#include "views/tables/TableDatesWindow.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace fluvo::results {
class Results;
}
namespace fluvo::state {
struct Session;
}

namespace fluvo::views {

class ProgressStatus;
class TableDatesWindow;

//! The six display settings of the highlight window: 0 crop, 1 deficit, 2 water table,
//! 3 salinity (switches), 4 water-table distance (m), 5 salinity threshold (dS/m).
using HighlightSettings = std::array<double, 6>;

class ResultsTableWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = results::daily::kCount; //!< one grid column a daily column

    ResultsTableWindow(state::Session& session, results::Results& set, int intIndex);
    ~ResultsTableWindow() override;

    results::Results& ResultsTable() const { return *m_set; }
    int Tag() const;
    std::int32_t Start() const { return m_start; }
    std::int32_t Finish() const { return m_finish; }
    std::int32_t ResType() const { return m_resType; }
    std::int32_t Prefs() const { return m_prefs; }
    platform::Grid& grid() { return *m_grid; }
    QString title() const;
    QAction* viewItem(int i) const { return m_viewCols[static_cast<size_t>(i)]; }
    QAction* selectAllItem() const { return m_selectAll; }
    QAction* cumulativeItem() const { return m_cumulativeView; }
    TableDatesWindow* datesWindow() const { return m_dates; }
    ProgressStatus& status() const { return *m_status; }

    //! Applies a column mask: bit i shows grid column i; with enable the View items of the
    //! columns the mask leaves out are hidden for good.
    void LoadGridTitles(std::int32_t prefs, bool enable);

    // The result set's side of the table.
    void LoadResults();
    void LoadCumulativeResults(bool LoadDates);
    void RefreshTable(bool bLoad);
    void GetResultsRange();
    void SetHighlights(const HighlightSettings& Old, const HighlightSettings& Nw);
    void CentreMe();

    // Commands of the window (menus and buttons).
    void toggleViewColumn(int i);
    void hideColumns(int first, int last);
    void selectAllResults();
    void toggleCumulative();
    void changeDateRange();
    void summaryData(int Selection);
    void plotColumn(int k, int column);
    //! The pop-up of grid column c: which plot items it offers (none for the date and crop).
    bool popupOffers(int c, bool* daily, bool* monthly) const;
    void closeTable();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void fill(bool cumulative);
    void highlightColumn(int g);
    void clearColumn(int g);
    void waitForFreeze();
    void showPopup(const QPoint& pos);
    QColor highlightColour(int dailyColumn) const;
    //! The title box: 5400 twips wide, or wide enough for its text, within the window.
    void fitTitle();
    //! Width of the crop column: its nominal width, or the longest crop name of the set [px].
    int cropColumnWidth() const;

    state::Session& m_session;
    results::Results* m_set;
    platform::Grid* m_grid = nullptr;
    QLineEdit* m_txtTitle = nullptr;
    QPushButton* m_cmdPlot = nullptr;
    QPushButton* m_cmdClose = nullptr;
    ProgressStatus* m_status = nullptr;
    std::array<QAction*, kColumns> m_viewCols{};
    std::array<bool, kColumns> m_viewItemGone{};
    std::array<QString, kColumns> m_titles;
    QMenu* m_cumulativeMenu = nullptr;
    QAction* m_cumulativeView = nullptr;
    QAction* m_selectAll = nullptr;
    QPointer<TableDatesWindow> m_dates;
    std::int32_t m_start = 0;
    std::int32_t m_finish = 0;
    std::int32_t m_resType = results::plot::Daily; //!< the table's view: daily or cumulative
    std::int32_t m_prefs = results::daily::kAllItems;
    int m_rows = 0;
};

} // namespace fluvo::views
