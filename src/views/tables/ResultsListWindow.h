#pragma once
// The results list: one row per loaded result set, from which the user picks a set to view as a
// table, to summarise, to export or to remove. The command that opens it chooses the mode.

#include "results/ResultsLayout.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QLabel;
class QPushButton;

namespace fluvo::platform {
class Grid;
}
namespace fluvo::results {
class Results;
}
namespace fluvo::state {
struct Session;
}

namespace fluvo::views {

class ProgressStatus;

class ResultsListWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Mode
    {
        View,      //!< cmdView, modeless
        Summaries, //!< cmdSummaryView(0..2), modeless
        Export,    //!< cmdExport, modal; intSelectedResults
        Remove,    //!< cmdRemove, modal; LoadedResults.Count afterwards
        CdResults, //!< cmdDisplayCDResults, modal: a set's controlled-drainage results
    };

    //! mainWindow is enabled again when a modeless list is cancelled.
    ResultsListWindow(state::Session& session, Mode mode, QWidget* mainWindow);
    ~ResultsListWindow() override;

    Mode mode() const { return m_mode; }
    platform::Grid& grid() const { return *m_grid; }
    QLabel* lblTitle() const { return m_lblTitle; }
    QPushButton* cmdView() const { return m_cmdView; }
    QPushButton* cmdExport() const { return m_cmdExport; }
    QPushButton* cmdRemove() const { return m_cmdRemove; }
    QPushButton* cmdDisplayCDResults() const { return m_cmdDisplayCDResults; }
    QPushButton* cmdSummaryView(int k) const { return m_cmdSummary[static_cast<size_t>(k)]; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }
    ProgressStatus& status() const { return *m_status; }

    //! Grid click on row r (0 the header).
    void selectRow(int r);
    int selectedRow() const { return m_row; }

    void view();
    void summary(results::SummaryKind kind);
    void exportSet();
    void remove();
    //! View CD Results: the chosen set's controlled-drainage results, then the list closes.
    void displayCdResults();
    void cancel();

protected:
    void reject() override; // Esc

private:
    void buildGrid();
    void setSelectedResults(results::Results* set);

    state::Session& m_session;
    Mode m_mode;
    QPointer<QWidget> m_mainWindow;
    platform::Grid* m_grid = nullptr;
    QLabel* m_lblTitle = nullptr;
    QPushButton* m_cmdView = nullptr;
    QPushButton* m_cmdExport = nullptr;
    QPushButton* m_cmdRemove = nullptr;
    QPushButton* m_cmdDisplayCDResults = nullptr;
    std::array<QPushButton*, 3> m_cmdSummary{};
    QPushButton* m_cmdCancel = nullptr;
    ProgressStatus* m_status = nullptr;
    QPointer<results::Results> m_selectedResults;
    QList<QMetaObject::Connection> m_selectedConnections;
    int m_row = 0;
};

} // namespace fluvo::views
