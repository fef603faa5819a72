#pragma once
// The program-wide state of Fluvo: what the main window and every other window share.
// One Session is owned by the start-up routine and handed to the main window, which hands it on;
// tests build their own.

#include "model/Climate.h"
#include "model/Crops.h"
#include "model/Drainage.h"
#include "model/RunSettingsRecord.h"
#include "model/Soil.h"
#include "scenariodb/ClimateImportSettings.h"
#include "scenariodb/RecordKind.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace fluvo::results {
class ResultsColl;
}
namespace fluvo::cd {
class CD_Data;
}
namespace fluvo::scenariodb {
struct ScenarioRecords;
}

namespace fluvo::state {

//! The program's title, the application name of its settings store and of untitled message boxes.
inline const QString kProgramTitle = QStringLiteral("Fluvo");

//! The completeness flags of `intInputStatus` by index; a flag is 1 when its input is complete
//! and 0 when not. A run may start only when all seven are 1.
namespace inputstatus {
enum Flag : std::size_t
{
    Soil = 0,
    Drainage = 1,
    Climate = 2,
    Crop1 = 3, //!< crop slot 1 with its irrigation; slots 2 and 3 follow
    Crop2 = 4,
    Crop3 = 5,
    RunSettings = 6,
};
constexpr std::size_t kCount = 7;
//! The flag of crop slot 1..3 with its irrigation (slot 4 of the controlled-drainage variant has
//! none).
constexpr Flag cropSlot(int slot)
{
    return static_cast<Flag>(Crop1 + static_cast<std::size_t>(slot - 1));
}
//! The flags of an empty scenario: the second and third crops are optional.
constexpr std::array<int, kCount> kEmptyScenario{0, 0, 0, 0, 1, 1, 0};
} // namespace inputstatus

//! The current scenario: the program-wide input objects `ScenarioSoil`, `ScenarioDrainage`,
//! `ClimateData` and `ScenarioCrops`, created empty at start-up and renewed by Clear Input Details.
//! The record selection, the editors and the climate window fill them; the accessors below give
//! the names the input-status grid shows.
class ScenarioInputs
{
public:
    model::Soil ScenarioSoil;
    model::Drainage ScenarioDrainage;
    model::Climate ClimateData;
    model::Crops ScenarioCrops;

    QString soilName() const; //!< `ScenarioSoil.Name`
    void setSoilName(const QString& name);
    QString drainageScenario() const; //!< `ScenarioDrainage.Scenario`
    void setDrainageScenario(const QString& name);
    QString climateFileName() const; //!< `ClimateData.FileName` (full path)
    void setClimateFileName(const QString& path);

    //! `CreateInputObjects`: crop slots 1 to 3 anew, then new, empty drainage, soil and climate.
    void createInputObjects();

    bool hasCrop(int slot) const { return ScenarioCrops.hasSlot(slot); }
    //! `CROP.Name` of a slot that is present (slot 4 only in the controlled-drainage variant).
    QString cropName(int slot) const;
    void setCropName(int slot, const QString& name);
    //! `IrrigationPlan.Name` of a slot's crop.
    QString planName(int slot) const;
    void setPlanName(int slot, const QString& name);
    //! `AddCrop`: a new, empty crop under a free slot.
    void addCrop(int slot) { ScenarioCrops.AddCrop(slot); }
    //! `CropRemove`.
    void removeCrop(int slot)
    {
        if (hasCrop(slot))
            ScenarioCrops.CropRemove(slot);
    }
    //! `Crops.Count`: the number of slots whose crop has a name.
    int cropCount() const { return ScenarioCrops.Count(); }
    //! Assigning the crop's `IrrigationPlan`: the slot gets a new, empty plan.
    void dropPlan(int slot);
    //! A new, empty `Drainage`.
    void dropDrainage() { ScenarioDrainage = model::Drainage(); }
    //! A new, empty `Soil`.
    void dropSoil() { ScenarioSoil = model::Soil(); }
};

//! Program-wide state; the names are those the rest of the program searches for.
struct Session
{
    Session();
    ~Session();

    // Program information
    QString programFolder; //!< the program's folder, without a trailing separator
    //! The user's data folder, where the user's database lives; empty: the program folder.
    QString dataFolder;
    //! The user's documents folder, where results are offered by default; empty: the program folder.
    QString documentsFolder;
    QString commandLine; //!< the whole command line after the program's name

    // Controlled-drainage variant (`ScenarioCDData.pbCDVersion`: the switch lives here, the
    // variant's inputs and results in ScenarioCDData) and the hidden debug commands
    bool pbCDVersion = false;
    bool debugCommands = false;

    // Preferences and modes
    int intLanguage = 0;
    QString strResultsPath;
    QString strDatabasePath;
    QString strPassword;
    bool bTableOnLoading = true;
    int intViewPreferences = 111;
    qint32 lResultsViewPrefs = 0x1FFFFFFF;
    int intScreenWidth = 0;
    int intScreenHeight = 0;
    int intUserLevel = 1;
    bool bSalinityOff = false;
    bool bDrainageOff = false;
    bool bIrrigationOff = false;
    int intDisplayOn = 0;
    int intCalcSpeed = 0;

    //! Completeness flags, indexed by inputstatus::Flag; 1 complete, 0 incomplete.
    std::array<int, inputstatus::kCount> intInputStatus = inputstatus::kEmptyScenario;

    // Selection context and names
    //! The kind of record the record selection serves.
    scenariodb::RecordKind intRecordKind = scenariodb::RecordKind::CropTypes;
    int intCropNumber = 0;
    int intSelectedResults = 0;
    QString strRecordName;
    QString strScenarioName;

    // Run state
    bool bRunError = false;
    int intDisplay = 0; //!< 0 waiting for Play, 1 running, 2 stopped

    //! The current scenario's inputs.
    ScenarioInputs scenario;
    //! `RunSettings`: the run dates and initial conditions of the current scenario.
    model::RunSettingsRecord RunSettings;
    //! How climate text files of other origin are laid out (read from the database at start-up).
    scenariodb::ClimateImportSettings ClimateImportSettings;
    //! `LoadedResults`: the loaded result sets, slot 1 the newest.
    std::unique_ptr<results::ResultsColl> LoadedResults;
    //! `ScenarioCDData`: the controlled-drainage inputs of the current scenario and the tables of
    //! the loaded result sets, which follow every slot change of LoadedResults (a new set gets a
    //! table in the variant).
    std::unique_ptr<cd::CD_Data> ScenarioCDData;

    //! A new, empty LoadedResults, with the controlled-drainage tables following it.
    void resetLoadedResults();

    //! True when every completeness flag is set: only then may a run start.
    bool allInputsComplete() const;
    //! The records the scenario's objects name, as a save hands them to the database: the crop
    //! slots up to the first empty one, and no plans while irrigation is off.
    scenariodb::ScenarioRecords recordsInUse() const;
    //! The default scenario database: "fluvo.mdb" in the data folder (the program folder when
    //! there is none).
    QString defaultDatabasePath() const;
};

} // namespace fluvo::state
