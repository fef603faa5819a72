#pragma once
// The summary windows of loaded result sets: the summary data window (maximum, minimum, average
// and total of each daily column over a range, per covering set), the period summary table (one
// row per year, month or crop season, with its chart pop-up menu) and the season information.
// The results store computes every text; these windows lay them out.

#include "results/SummaryViews.h"

#include <QDialog>
#include <QMainWindow>

#include <array>
#include <map>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QLineEdit;

namespace fluvo::platform {
class Grid;
}

namespace fluvo::views {

class ChartViews;

class SummaryDataWindow : public QMainWindow
{
    Q_OBJECT
public:
    SummaryDataWindow(ChartViews& views, const results::SummaryData& data, QWidget* parent = nullptr);
    platform::Grid* grid() const { return m_grid; }
    QMenu* viewMenu() const { return m_view; }
    //! The View menu item of slot s (nullptr when it has none).
    QAction* viewItem(int slot) const;
    QString titleText() const;
    //! Close: unloads and clears FreezeCallingForm.
    void closeSummary();

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void toggle(int slot);
    ChartViews& m_views;
    results::SummaryData m_data;
    platform::Grid* m_grid = nullptr;
    QLineEdit* m_title = nullptr;
    QPushButton* m_close = nullptr;
    QMenu* m_view = nullptr;
    std::map<int, QAction*> m_items;
    bool m_unloading = false;
};

class PeriodSummaryWindow : public QMainWindow
{
    Q_OBJECT
public:
    PeriodSummaryWindow(ChartViews& views, int FileNumber, results::SummaryKind intSummaryType,
                        QWidget* parent = nullptr);

    int FileNumber = 0;
    results::SummaryKind intSummaryType = results::SummaryKind::Annual;
    std::int32_t lngFiles = 0;
    std::int32_t nResults = 0;

    platform::Grid* grid() const { return m_grid; }
    QLabel* titleLabel() const { return m_lblTitle; }
    //! Prepares the pop-up menu for grid cell (r, c); false when none is offered.
    bool preparePopup(int r, int c);
    QMenu* popupMenu() const { return m_popup; }
    QAction* plotCol() const { return m_plotCol; }
    QAction* plotColAll() const { return m_plotColAll; }
    QAction* plotPeriod() const { return m_plotPeriod; }
    QAction* plotPeriodAll() const { return m_plotPeriodAll; }
    QAction* showSummaryItem() const { return m_showSummary; }
    //! The period (first and last day) of grid row r.
    std::pair<std::int32_t, std::int32_t> periodOfRow(int r) const;
    void plotColumn(bool all);
    void plotPeriodOf(bool all);
    void showSeasonInfo();
    void copySelection();

signals:
    //! Close: the results list that opened the table may be used again (CloseSummary).
    void summaryClosed(int FileNumber);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTitles();
    //! Sizes the window to its table as far as its screen allows; a wider table scrolls sideways.
    void sizeToTable();
    ChartViews& m_views;
    results::SummaryTableData m_data;
    platform::Grid* m_grid = nullptr;
    QLabel* m_lblTitle = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_plotCol = nullptr;
    QAction* m_plotColAll = nullptr;
    QAction* m_plotPeriod = nullptr;
    QAction* m_plotPeriodAll = nullptr;
    QAction* m_showSummary = nullptr;
    int m_row = 0;
    int m_col = 0;
};

class SeasonInfoWindow : public QDialog
{
    Q_OBJECT
public:
    SeasonInfoWindow(const results::SeasonInfoData& info, bool drainageOff, bool salinityOff,
                     QWidget* parent = nullptr);
    QTabWidget* tabs() const { return m_tabs; }
    int FileNumber = 0;

private:
    QTabWidget* m_tabs = nullptr;
};

} // namespace fluvo::views
