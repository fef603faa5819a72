#pragma once
// The controlled-drainage grid window: one row per day. In its input mode the user types or
// pastes each day's weir setting, lateral seepage and irrigation water salinity beside the crop
// in the ground, its root depth and the reference evapotranspiration (shown grey, read only);
// OK hands the inputs to ScenarioCDData. In its results mode it shows one controlled-drainage
// results table read only. Both modes copy a block to the clipboard and export the whole grid.
//
// The window addresses its grid as the user reads it: rows 0 and 1 are the two title rows,
// row 2 the first day; column 0 holds the dates.

#include "cd/CdFiles.h"
#include "platform/core/AtomicFile.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace fluvo::platform {
class Grid;
}
namespace fluvo::state {
struct Session;
}

namespace fluvo::cd {

class CD_Results;

namespace ui {

class CdGrid;

class CdGridWindow : public QDialog
{
    Q_OBJECT
public:
    //! Key codes of the copy and paste commands (as Ctrl+C and Ctrl+V give them).
    static constexpr int kKeyCopy = 3;
    static constexpr int kKeyPaste = 22;
    static constexpr int kKeyBackspace = 8;
    static constexpr int kKeyEscape = 27;
    static constexpr int kKeyDelete = 127;

    //! Input mode for the run's dates [date serials].
    CdGridWindow(state::Session& session, std::int32_t start, std::int32_t finish, QWidget* parent = nullptr);
    //! Results mode over a table that outlives the window.
    CdGridWindow(state::Session& session, const CD_Results& results, QWidget* parent = nullptr);
    ~CdGridWindow() override;

    bool bDisplayingResults() const { return m_results != nullptr; }
    std::int32_t startDate() const { return m_start; }
    std::int32_t finishDate() const { return m_finish; }

    platform::Grid& grid() const;
    QPushButton* okButton() const { return m_cmdOK; }
    QPushButton* cancelButton() const { return m_cmdCancel; }
    QLineEdit* dateBox(int index) const { return index == 0 ? m_txtStart : m_txtFinish; }
    QAction* copyAction() const { return m_mnuCopy; }
    QAction* pasteAction() const { return m_mnuPaste; }
    QAction* exportAction() const { return m_mnuExport; }
    QMenu* dataToolsMenu() const { return m_dataTools; }

    // The grid as the user reads it.
    int rows() const;
    int columns() const;
    QString text(int row, int column) const;
    //! Makes a cell current (and the selection that cell).
    void setCurrentCell(int row, int column);
    int currentRow() const;
    int currentColumn() const;
    //! Selects a block, the cell (row, column) current.
    void selectBlock(int row, int column, int farRow, int farColumn);

    //! The KeyPress handling: kKeyCopy, kKeyPaste, kKeyEscape, kKeyBackspace, kKeyDelete or a
    //! typed character.
    void keyPressed(int keyCode);
    //! The day rows' inputs as they stand in the grid.
    std::vector<CdInputRow> inputRows() const;

    // The commands.
    void ok();
    void cancel();
    void exportCsv();

protected:
    void reject() override; // Esc and the window's close

private:
    void buildWindow();
    //! Keeps the window within the screen it opens on.
    void fitScreen();
    void fillInputs(state::Session& session);
    void fillResults();
    void setTitles(const QStringList& row0, const QStringList& row1, const QList<int>& widthsTwips);
    void currentCellChanged();
    bool block(int* top, int* left, int* bottom, int* right) const;
    void copy();
    void paste(const QString& clip);
    void setCellText(int row, int column, const QString& text);

    state::Session& m_session;
    const CD_Results* m_results = nullptr;
    std::int32_t m_start = 0;
    std::int32_t m_finish = 0;
    QStringList m_titles[2];
    CdGrid* m_grid = nullptr;
    QLineEdit* m_txtStart = nullptr;
    QLineEdit* m_txtFinish = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QMenu* m_dataTools = nullptr;
    QAction* m_mnuCopy = nullptr;
    QAction* m_mnuPaste = nullptr;
    QAction* m_mnuExport = nullptr;
    //! The text of the current cell as it was when the cell became current.
    QString m_tag;
};

//! Display_Inputs: the input window for the run's dates; returns when it has closed. Warns first
//! when the stored inputs were defined for other dates.
void Display_Inputs(QWidget* parent, state::Session& session, std::int32_t start, std::int32_t finish);
//! Display_Results: the results window over one table; returns when it has closed.
void Display_Results(QWidget* parent, state::Session& session, const CD_Results& results);

//! What saving the inputs with a scenario came to.
enum class CdInputsSave
{
    NoInputs, //!< none were ever defined: no file, no question
    Saved,    //!< written beside the file, waiting for Place_CD_Inputs
    Failed,   //!< cancelled or not written, after a warning
};
struct CdInputsToSave
{
    CdInputsSave outcome = CdInputsSave::NoInputs;
    //! Saved: the inputs written beside the chosen file; dropped unplaced, they leave the file
    //! as it was.
    std::unique_ptr<platform::StagedFile> file;
};
//! Save_CD_Inputs: asks for the ".cdi" file (CurrentRunName + ".cdi" proposed, else the current
//! file; a CD-ROM drive refused) and writes the inputs beside it. The file itself changes only
//! when Place_CD_Inputs puts them in place, once the scenario's row that names it is saved.
CdInputsToSave Save_CD_Inputs(QWidget* parent, state::Session& session, const QString& CurrentRunName);
//! Puts the inputs that Save_CD_Inputs wrote in their file; ScenarioCDData's FileName becomes
//! it. A failure is shown as Save_CD_Inputs shows its own, and the file is as it was.
bool Place_CD_Inputs(QWidget* parent, state::Session& session, platform::StagedFile& file);

} // namespace ui
} // namespace fluvo::cd
