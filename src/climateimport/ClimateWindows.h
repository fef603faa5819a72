#pragma once
// The climate file window (`frmClimate`) and the import settings window (`frmClimateImportOptions`).

#include "model/Climate.h"
#include "scenariodb/ClimateImportSettings.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStatusBar;

namespace fluvo::state {
struct Session;
}

namespace fluvo::climateimport {

//! Imports the climate text file at path with the session's settings and, unless the import was
//! abandoned, shows the review window modally. onExported runs after a successful export.
void importClimateFile(state::Session& session, const QString& path, QWidget* parent,
                       const std::function<void()>& onExported = {}, const std::function<void()>& yield = {});
//! `Climate.ViewData`: the current series in the review window's viewing mode, modally.
void viewClimateData(state::Session& session, QWidget* parent);
//! `Climate.Plot`: a chart of the series' ETo and rainfall, modally.
void plotClimateData(state::Session& session, QWidget* parent);

class ClimateWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ClimateWindow(state::Session& session, QWidget* parent = nullptr);

    //! Called on Close when a climate file is set: marks the climate input complete.
    std::function<void()> updateInputStatus;

    //! Shows the current series (the export of the review window calls it too).
    void refresh();

    QLineEdit* fileNameBox() const { return m_txtFileName; }
    QLineEdit* stationBox() const { return m_text1; }
    QLineEdit* dateBox(int i) const { return m_txtDate[i]; }
    QPushButton* newFileButton() const { return m_cmdNewFile; }
    QPushButton* closeButton() const { return m_cmdOK; }
    QAction* importAction() const { return m_mnuFileImport; }
    QAction* exportAction() const { return m_mnuFileExport; }
    QAction* graphAction() const { return m_mnuViewGraph; }
    QAction* tableAction() const { return m_mnuViewTable; }

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void loadNewFile();
    void importFile();
    void exportCsv();
    void graph();
    void table();
    void closeWindow();
    void setSeriesCommands(bool enabled);
    //! Sizes the window to its texts: wide enough, within the screen, for the file name and the
    //! station to show whole. A window on the screen stays within it.
    void fitTexts();

    state::Session& m_session;
    QLineEdit* m_txtFileName = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_txtDate[2] = {};
    QPushButton* m_cmdNewFile = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QAction* m_mnuFileImport = nullptr;
    QAction* m_mnuFileExport = nullptr;
    QAction* m_mnuViewGraph = nullptr;
    QAction* m_mnuViewTable = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_panel1 = nullptr;
};

class ClimateImportOptions : public QDialog
{
    Q_OBJECT
public:
    ClimateImportOptions(state::Session& session, QWidget* parent = nullptr);
    ~ClimateImportOptions() override;

    //! Runs after a successful export of the imported values.
    std::function<void()> onExported;

    //! Sliders: 0 date, 1 day, 2 month, 3 year, 4 start row, 5 columns, 6 ET, 7 rainfall column.
    QScrollBar* column(int i) const { return m_HSDate[i]; }
    QLabel* columnLabel(int i) const { return m_lblCol[i]; }
    //! Limits in tenths of mm/day: 0 ET maximum, 1 ET minimum, 2 rainfall maximum.
    QScrollBar* limit(int i) const { return m_HScrollData[i]; }
    QLabel* limitLabel(int i) const { return m_lblDataValue[i]; }
    QRadioButton* delimiter(int i) const { return m_optDelim[i]; }
    QRadioButton* dateLayout(int i) const { return m_optDate[i]; }
    QPushButton* importButton() const { return m_cmdConfirm; }
    QPushButton* cancelButton() const { return m_cmdCancel; }
    bool bImporting = false;

    //! The settings as the controls hold them.
    scenariodb::ClimateImportSettings settings() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void chooseDateLayout();
    void confirm();
    //! The first failing check's message; empty when the settings may be stored.
    bool check();

    state::Session& m_session;
    model::ClimateEvents m_savedEvents;
    QScrollBar* m_HSDate[8] = {};
    QLabel* m_lblCol[8] = {};
    QLabel* m_lblDate[4] = {};
    QScrollBar* m_HScrollData[3] = {};
    QLabel* m_lblDataValue[3] = {};
    QRadioButton* m_optDelim[2] = {};
    QRadioButton* m_optDate[2] = {};
    QPushButton* m_cmdConfirm = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_panel[3] = {};
    QProgressBar* m_pbar1 = nullptr;
};

} // namespace fluvo::climateimport
