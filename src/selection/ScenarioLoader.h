#pragma once
// Taking database records into the open scenario, without a window: one record of a kind into its
// scenario object (crop types and irrigation plans into the crop of the slot being chosen), or a
// whole saved scenario with its private copies, climate file, run settings and controlled-drainage
// inputs. What the main window shows of the scenario goes through a ScenarioHost; what the user is
// told goes out as Notices, which the record selection words and shows in the order they come.

#include "model/Crop.h"
#include "scenariodb/RecordKind.h"

#include <QString>

#include <functional>

namespace fluvo::scenariodb {
class Database;
class Recordset;
} // namespace fluvo::scenariodb
namespace fluvo::state {
struct Session;
}

namespace fluvo::selection {

//! What taking records into the scenario asks of the main window: its input-status grid, its
//! operation-mode switches and the commands that follow the scenario's state.
class ScenarioHost
{
public:
    virtual ~ScenarioHost() = default;
    //! Every input not specified, the flags reset, Run and Run Settings disabled.
    virtual void resetInputStatus() = 0;
    //! An input loaded (true) or not (false): its grid rows, its flag and the Run commands. Crop
    //! types and irrigation plans work on crop slot `intCropNumber` (1 to 3).
    virtual void updateInputStatus(scenariodb::RecordKind kind, bool loaded) = 0;
    virtual void setDrainageMode(bool on) = 0;
    virtual void setIrrigationMode(bool on) = 0;
    //! `EditStatusRemove`: rowFrom -1 clears the crop slot whose crop row is rowTo; otherwise the
    //! rows of crop row rowFrom move to crop row rowTo.
    virtual void editStatusRemove(int rowFrom, int rowTo) = 0;
    //! A saved scenario is open under `name`: caption, scenario cell and Save.
    virtual void scenarioOpened(const QString& name) = 0;
    //! The run settings row after an opening; then the overall cell and the Run or Run Settings
    //! commands by the flags (`complete`).
    virtual void showRunSettingsStatus(bool set, bool complete) = 0;
    //! Controlled-drainage variant: the fourth crop's menus.
    virtual void setFourthCropCommands(bool cropEnabled, bool planEnabled) = 0;
};

//! Something the user is told while records are taken in; the window words it.
struct Notice
{
    enum class Kind
    {
        MissingRecord,              //!< record `name` of `record` is not in the database
        RefusedRecord,              //!< a stored value out of its range: `detail` says which
        PlanListCut,                //!< a plan's list of three-character numbers was refused
        ScheduleConflict,           //!< the plan's schedule does not fit the crop's season
        ControlledDrainageConflict, //!< the plan's controlled-drainage period does not fit it
        ClimateFileNotFound,        //!< neither the stored path nor the program folder holds it
        OldDatabase,                //!< the database has no fourth crop for the variant
        RunSettingsRefused,         //!< `detail` says which value
        CdInputsNotLoaded,          //!< `detail` says why
        InputsIncomplete,           //!< the opened scenario cannot run yet
        CropMoved,                  //!< the crop of slot `from` became that of slot `to`
        DatabaseUnavailable,        //!< the database at `name` cannot be opened: `detail`
    };
    Notice(Kind k, scenariodb::RecordKind r = scenariodb::RecordKind::CropTypes, QString n = {},
           QString d = {})
        : kind(k), record(r), name(std::move(n)), detail(std::move(d))
    {}
    static Notice cropMoved(int from, int to)
    {
        Notice n(Kind::CropMoved);
        n.from = from;
        n.to = to;
        return n;
    }

    Kind kind;
    scenariodb::RecordKind record;
    QString name;
    QString detail;
    int from = 0;
    int to = 0;
};
using NoticeSink = std::function<void(const Notice&)>;

class ScenarioLoader
{
public:
    ScenarioLoader(state::Session& session, ScenarioHost& host, NoticeSink tell);

    //! The crop that crop types and irrigation plans go into: that of slot `intCropNumber`, or a
    //! crop of no slot once the slot was cleared (detachCurrentCrop).
    model::CROP& currentCrop();
    model::IrrigationPlan& currentPlan() { return currentCrop().IrrigationPlan(); }
    //! The slot whose crop is current from now on.
    void setCurrentSlot(int slot);
    //! A fresh crop of no slot becomes current.
    void detachCurrentCrop();

    //! Reads record `name` of a kind into its scenario object. False when the record is missing
    //! or holds a value out of its field's range (told, the object unchanged); an empty name loads
    //! nothing and is true.
    bool loadRecord(scenariodb::RecordKind kind, const QString& name);
    //! Whether the current crop's irrigation plan fits its season (told when it does not).
    bool irrigationDatesFit();
    //! After slot `emptySlot` lost its crop: the later crops move up so that the filled slots
    //! come first, each move told and shown in the grid.
    void compactCrops(int emptySlot);

    //! Takes chosen record `storedName` of a kind into the scenario and shows in the grid whether
    //! it loaded: a crop type or plan also fails when the plan does not fit the crop's season (a
    //! plan chosen on the way from a crop type, `forCropChoice`, is neither checked nor shown);
    //! crop slots other than 1 to 3 have no grid rows. An empty name takes nothing in.
    void takeChoice(scenariodb::RecordKind kind, const QString& storedName, bool forCropChoice);
    //! Clear Crop: slot `slot` holds a fresh crop and the current crop is of no slot; a fourth
    //! crop cleared beside an empty third leaves the fourth crop's commands off.
    void clearSlot(int slot);

    //! Whether the database can be read; told when not (nothing is changed then).
    bool databaseReadable();
    //! Opens saved scenario `name`: the input status starts afresh, then the soil, drainage,
    //! climate, crops and plans of its private copies, the run settings and the controlled-
    //! drainage inputs follow, and the scenario is open under its name. False when its row cannot
    //! be read (after the reset).
    bool openScenario(const QString& name);

private:
    bool openScenarioRow(const QString& name);
    //! loadRecord() through a database already open.
    bool loadRecordFrom(scenariodb::Database& db, scenariodb::RecordKind kind, const QString& name);
    void loadClimate(const QString& stored);
    void loadCdInputs(const scenariodb::Recordset& row);
    void tell(Notice notice) const { m_tell(notice); }

    state::Session& m_session;
    ScenarioHost& m_host;
    NoticeSink m_tell;
    bool m_cropDetached = false;
    model::CROP m_detachedCrop;
};

} // namespace fluvo::selection
