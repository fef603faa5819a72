#pragma once
// The record selection window `frmSelection`: lists the database records of one kind (crop
// types, drainage scenarios, soil types, irrigation plans of a crop type, saved scenarios),
// takes the chosen record into the current scenario, opens a whole saved scenario and deletes
// records and saved scenarios.
//
// The caller sets `intRecordKind` (and for crop slots `intCropNumber`), builds the window (which
// runs its set-up), may adjust it (setUpForOpening, setUpForRemoval) and shows it modally. The
// window closes through its own buttons only.

#include "editors/RecordEditor.h"
#include "selection/ScenarioLoader.h"

#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace fluvo::model {
class IrrigationPlan;
}
namespace fluvo::state {
struct Session;
}

namespace fluvo::selection {

class SelectionHost;

class SelectionWindow : public QDialog
{
    Q_OBJECT
public:
    SelectionWindow(state::Session& session, SelectionHost& host, QWidget* parent = nullptr);

    //! Open Scenario: caption "Load Scenario", OK reads "&Load Data" and waits for a choice,
    //! no Define New and no delete button, Edit becomes Cancel.
    void setUpForOpening();
    //! Remove Scenario: caption "Remove Scenario", the delete button in OK's place, Edit becomes
    //! Cancel.
    void setUpForRemoval();

    //! Prepares the window for the current `intRecordKind`.
    void SetUpForm();
    //! Fills the list and the drop-down list; orderBy empty for the kind's first order.
    void FillRecordList(const QString& orderBy = {});
    //! A click on list column `column` (1 = the name column).
    void sortByColumn(int column);
    //! The choice of a name (the drop-down list's text; empty clears the choice).
    void choose(const QString& name);
    //! The chosen name as shown, and as stored (a listed private copy keeps its leading blanks).
    QString chosenName() const;
    QString chosenStoredName() const;

    // Buttons
    void ok();
    void noIrrigation();
    void clearCrop();
    void selectIrrigation();
    void defineNew();
    void edit();
    void plotCrop();
    void deleteRecord();
    void deleteScenario();

    //! Opens the saved scenario `name` after the user confirms; false when the user said No.
    bool openScenario(const QString& name);

    //! Sets every button from the window's state: what it serves and is set up for, the user's
    //! level, the choice, and the crop slot it chooses for.
    void updateButtons();

    // Controls, by their names
    QComboBox* recordList() const { return m_cmbRecords; }
    QTreeWidget* summaryList() const { return m_list; }
    QLabel* selectLabel() const { return m_lblSelect; }
    QLabel* summaryLabel() const { return m_lblSummary; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* defineNewButton() const { return m_defineNew; }
    QPushButton* deleteRecordButton() const { return m_deleteRecord; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* plotCropButton() const { return m_plotCrop; }
    QPushButton* selectIrrigationButton() const { return m_selectIrrigation; }
    QPushButton* noIrrigationButton() const { return m_noIrrigation; }
    QPushButton* clearCropButton() const { return m_remove; }
    QWidget* modePanel() const { return m_picStatus; }
    QLabel* modeLabel(int index) const { return m_lblSim[index]; }
    QStatusBar* statusBar() const { return m_statusBar; }

    //! True once the window has closed itself (OK, Clear Crop, Cancel of saved scenarios).
    bool unloaded() const { return m_unloaded; }

public slots:
    void reject() override;

private:
    //! What the window is set up for: choosing records, opening or removing saved scenarios.
    enum class Mode
    {
        Choose,
        Open,
        Remove,
    };

    model::CROP& currentCrop() { return m_loader.currentCrop(); }
    model::IrrigationPlan& currentPlan() { return m_loader.currentPlan(); }
    QString currentName();
    //! Puts a name into the name property of the kind's scenario object.
    void setCurrentName(const QString& name);
    //! Whether the kind's records open in an editor here.
    bool editorAvailable() const;
    //! Shows the kind's editor modally; nothing when it could not show its record.
    std::optional<editors::RecordEditor::Outcome> runEditor();
    //! After the irrigation plan editor: the list again, with the plan it handed back chosen.
    void choosePlanHandedBack();
    void unload();
    //! Words a notice of the scenario loader and shows it.
    void tell(const Notice& notice);
    //! Whether a record is chosen.
    bool chosen() const;

    state::Session& m_session;
    SelectionHost& m_host;
    ScenarioLoader m_loader;
    Mode m_mode = Mode::Choose;
    QString m_strStoredName;
    bool m_bSelectingIrrigation = false;
    bool m_unloaded = false;
    //! The list was last filled with the scenario's record chosen (slot 1 offers Clear Crop then).
    bool m_filledWithChoice = false;
    //! Delete Record is offered from a choice on, until a record was deleted.
    bool m_deleteOffered = false;
    //! The chosen record may be deleted at level 2 (its Deletable flag).
    bool m_chosenDeletable = false;
    //! The plan that the irrigation plan editor opens and hands back; a crop slot's plan changes
    //! only when the user chooses one in the list.
    QString m_planName;

    QLabel* m_lblSelect = nullptr;
    QComboBox* m_cmbRecords = nullptr;
    QLabel* m_lblSummary = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_label1 = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_defineNew = nullptr;
    QPushButton* m_deleteRecord = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_plotCrop = nullptr;
    QPushButton* m_selectIrrigation = nullptr;
    QPushButton* m_noIrrigation = nullptr;
    QPushButton* m_remove = nullptr;
    QWidget* m_picStatus = nullptr;
    QLabel* m_lblSim[3] = {nullptr, nullptr, nullptr};
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_statusPanel = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_helpSelection = nullptr;
};

} // namespace fluvo::selection
