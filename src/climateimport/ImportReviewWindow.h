#pragma once
// The review window of imported climate values (`frmImportClimateFile`) and its resolve dialog
// (`frmResolveClimateErrors`). In import mode the user finds, corrects or replaces the values
// the import flagged and exports the table as a climate file; in viewing mode the window only
// shows the current series.

#include "climateimport/ClimateImport.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QStatusBar;

namespace fluvo::platform {
class Grid;
}
namespace fluvo::state {
struct Session;
}

namespace fluvo::climateimport {

//! Text colours of the review grid's value cells.
QColor markColour(CellMark mark);
//! A file-dialog filter written as "Description|*.ext|..." in Qt's form.
QString qtFilter(const QString& filter);

class ImportReviewWindow : public QDialog
{
    Q_OBJECT
public:
    ImportReviewWindow(state::Session& session, ImportTable table, bool JustViewing,
                       QWidget* parent = nullptr);

    //! Called after a successful export, so that the climate window shows the new series.
    std::function<void()> onExported;

    bool bLoading = false;
    bool bAbortSearch = false;
    //! Help topic of the editor help item: 1062 in viewing mode, 0 (topic 1066) in import mode.
    int intHelp = 0;

    int AddErrors() const { return m_addErrors; }
    void setAddErrors(int n);
    int LimitErrors() const { return m_limitErrors; }
    void setLimitErrors(int n);
    bool JustViewing() const { return m_justViewing; }

    const ImportTable& table() const { return m_table; }
    platform::Grid* grid() const { return m_grid; }
    QLineEdit* stationText() const { return m_text1; }
    QPushButton* findButton(int i) const { return m_cmdFind[i]; }
    QPushButton* findAddButton(int i) const { return m_cmdFindAdd[i]; }
    QPushButton* resolveButton() const { return m_cmdResolveErrors; }
    QPushButton* exportButton() const { return m_cmdExport; }
    QPushButton* cancelButton() const { return m_cmdCancel; }
    QPushButton* editButton() const { return m_chkEdit; }
    QLabel* datesLabel() const { return m_lblDates; }

    //! The current cell in grid coordinates (row 0 heading, column 0 date).
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    //! Types a value into the current cell as keys would, then leaves it (tests and keys).
    void typeKey(int key, QChar text = {});
    //! `Resolve_Values` on this window's table (the dialog's OK).
    void Resolve_Values(bool Exceed, bool Add, float ETValue, float RainfallValue);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void findError();
    void findAdded(int direction);
    void resolve();
    void exportFile();
    void cancel();
    void toggleEdit();
    void enterCell(int row, int column);
    //! Checks and takes the changed value of a cell being left; false when it was refused.
    bool leaveCell(int row, int column);
    void cellChanged(int row, int column);
    void setStatus(const QString& panel1, const QString& panel2 = {});

    state::Session& m_session;
    ImportTable m_table;
    bool m_justViewing = false;
    bool m_editing = false;
    bool m_moving = false;
    int m_limitErrors = 0;
    int m_addErrors = 0;
    int m_enteredRow = -1;
    int m_enteredColumn = -1;
    QString m_savedText;

    platform::Grid* m_grid = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLabel* m_lblDates = nullptr;
    QLabel* m_lblMaxMins = nullptr;
    QLabel* m_lblET = nullptr;
    QLabel* m_lblRainfall = nullptr;
    QLabel* m_lblLimits = nullptr;
    QLabel* m_lblLimitsValue = nullptr;
    QLabel* m_lblAdds = nullptr;
    QLabel* m_lblAddsValue = nullptr;
    QPushButton* m_cmdFind[2] = {};
    QPushButton* m_cmdFindAdd[2] = {};
    QPushButton* m_cmdResolveErrors = nullptr;
    QPushButton* m_cmdExport = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_chkEdit = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QProgressBar* m_pbar1 = nullptr;
};

class ResolveClimateErrors : public QDialog
{
    Q_OBJECT
public:
    ResolveClimateErrors(const scenariodb::ClimateImportSettings& settings, ImportReviewWindow& review);

    QScrollBar* range(int i) const { return m_HSRange[i]; }
    QLabel* valueLabel(int i) const { return m_lblDataValue[i]; }
    QCheckBox* apply(int i) const { return m_chkApply[i]; }
    QPushButton* okButton() const { return m_cmdOK; }
    QPushButton* cancelButton() const { return m_cmdCancel; }

private:
    void ok();

    ImportReviewWindow& m_review;
    QScrollBar* m_HSRange[2] = {};
    QLabel* m_lblDataValue[2] = {};
    QCheckBox* m_chkApply[2] = {};
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace fluvo::climateimport
