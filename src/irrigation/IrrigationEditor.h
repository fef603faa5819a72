#pragma once
// The irrigation plan editor `frmIrrigation`: one row of table Irrigation, keyed by the plan's
// name and the base name of its crop type, on the record editor protocol (editors/RecordEditor.h).
//
// It always works for the crop of one slot, whose planting day P and season length H give the
// plan its time frame (day 1 is the planting day; every day number lies within 1..H). The plan's
// schedule is either up to twelve rule periods (PeriodSchedule.h) or a grid of dated events
// (ScheduleGrid.h, filled by hand or by the generator, ScheduleGenerator.h); the rules of the
// whole season are SideRules.h; the encoding of the row is PlanRecord.h.
//
// The plan's name comes in and goes out through the opener's name property only: the editor
// never puts a plan into a crop slot. Confirm carries a new name into the saved scenarios that
// use the plan (in the same transaction as the row) and brings every slot that holds the plan of
// this crop type up to date from the stored row. Remove New Record is refused while another slot
// holds a plan of the same name and crop type. Enter presses no button; Cancel asks before it
// throws away changes that could be confirmed.

#include "editors/RecordEditor.h"
#include "model/Crop.h"

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace fluvo::editors {
class ValueSlider;
}

namespace fluvo::irrigation {

class PeriodSchedule;
class ScheduleGrid;
class SideRules;

class IrrigationEditor : public editors::RecordEditor
{
    Q_OBJECT
public:
    //! crop: the slot's crop (the editor keeps its own copy); cropNumber: the slot (1 to 4).
    IrrigationEditor(const editors::EditorSetup& setup, const model::CROP& crop, int cropNumber,
                     QWidget* parent = nullptr);
    ~IrrigationEditor() override;

    // The window's parts, by their names.
    QTabWidget* ruleTabs() const { return m_ruleTabs; }
    SideRules& sideRules() const { return *m_sideRules; }
    PeriodSchedule& periods() const { return *m_periods; }
    ScheduleGrid* scheduleGrid() const { return m_grid; }
    QGroupBox* cropFrame() const { return m_cropFrame; }
    QGroupBox* scheduleFrame() const { return m_scheduleFrame; }
    QLineEdit* cropBox(int i) const { return m_cropBoxes[static_cast<std::size_t>(i)]; }
    QPushButton* plotCropButton() const { return m_plotData; }
    QPushButton* gridButton() const { return m_cmdGrid; }
    QPushButton* defineScheduleButton() const { return m_cmdEditSchedule; }
    QPushButton* addScheduleButton() const { return m_cmdAdd; }
    QPushButton* removeScheduleButton() const { return m_cmdRemove; }
    QPushButton* clearScheduleButton() const { return m_cmdClear; }
    QPushButton* plotToggle() const { return m_chkPlot; }
    editors::ValueSlider& daySlider() const { return *m_daySlider; }
    QLabel* startDateLabel() const { return m_startValue; }
    QLabel* finishDateLabel() const { return m_finishValue; }

    //! `bGridMode`.
    bool gridMode() const { return m_gridMode; }
    //! `intScheduleStartDay`, `intScheduleDuration` [days].
    int scheduleStartDay() const { return m_startDay; }
    int scheduleDuration() const { return m_duration; }
    int seasonDays() const { return m_crop.HarvestDuration(); }

    // Commands of the schedule frame, as their buttons run them.
    void switchMode();
    void defineSchedule();
    void addSchedule();
    void removeSchedule();
    void clearSchedule();
    void plotSchedule();
    void plotCropDevelopment();

protected:
    QString cropBaseName() const override;
    void setNewRecordColumns(scenariodb::Recordset& row) override;
    void showRecord(const scenariodb::Recordset& row, editors::StoredValues& values) override;
    void writeRecord(scenariodb::Recordset& row) const override;
    bool entriesRefused() override;
    bool askToProceed() override;
    void afterOpen() override;
    void confirmed(const QString& oldName, const QString& newName, bool renamed) override;
    bool removalRefused() override;
    bool discardConfirmed() override;

private:
    void buildCropData();
    void buildSchedule();
    void showStoredSchedule(const scenariodb::Recordset& row);
    void showScheduleDates();
    //! Lays the schedule frame out for `bGridMode`.
    void layoutForMode();
    //! Brings crop slot n up to date from the stored plan `name` of this crop type.
    void reloadSlot(int slot, const QString& name);
    bool planStored(const QString& name) const;

    model::CROP m_crop;
    int m_cropNumber = 0;
    bool m_gridMode = false;
    int m_startDay = 1;
    int m_duration = 1;

    QTabWidget* m_ruleTabs = nullptr;
    QGroupBox* m_cropFrame = nullptr;
    std::array<QLineEdit*, 5> m_cropBoxes{};
    QPushButton* m_plotData = nullptr;
    SideRules* m_sideRules = nullptr;
    QGroupBox* m_scheduleFrame = nullptr;
    PeriodSchedule* m_periods = nullptr;
    ScheduleGrid* m_grid = nullptr;
    QPushButton* m_cmdGrid = nullptr;
    QPushButton* m_cmdEditSchedule = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdRemove = nullptr;
    QPushButton* m_cmdClear = nullptr;
    QPushButton* m_chkPlot = nullptr;
    QToolButton* m_gridHelp = nullptr;
    editors::ValueSlider* m_daySlider = nullptr;
    QLabel* m_startCaption = nullptr;
    QLabel* m_startValue = nullptr;
    QLabel* m_finishCaption = nullptr;
    QLabel* m_finishValue = nullptr;
};

//! The editor of a plan of crop slot `intCropNumber` for the record selection's Define New and
//! Edit.
std::unique_ptr<IrrigationEditor> makePlanEditor(const editors::EditorSetup& setup,
                                                 QWidget* parent = nullptr);

//! Shows the plan of crop slot `slot` for viewing only, beside the run display, without waiting
//! (the session's user level and `strRecordName` as the display set them). Nothing when the plan
//! cannot be shown.
IrrigationEditor* showPlanViewer(state::Session& session, int slot, QWidget* parent);

} // namespace fluvo::irrigation
