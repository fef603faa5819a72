/*
 * Implements the scenario's input accessors and the program-wide Session. The ScenarioInputs
 * accessors read and write the names held by the model objects, converting between std::string and
 * QString. A new Session first creates its controlled-drainage data, then empty input objects,
 * then an empty results collection. The collection's slot signals keep the controlled-drainage
 * tables in step with the loaded result sets.
 */
#include "session/Session.h"

#include "cd/CD_Data.h"
#include "results/ResultsColl.h"
#include "scenariodb/SaveScenario.h"

#include <QDir>

#include <algorithm>
#include <stdexcept>

namespace fluvo::state {

namespace {
QString fromModel(const std::string& text)
{
    return QString::fromStdString(text);
}
} // namespace

QString ScenarioInputs::soilName() const
{
    return fromModel(ScenarioSoil.Name());
}

void ScenarioInputs::setSoilName(const QString& name)
{
    ScenarioSoil.setName(name.toStdString());
}

QString ScenarioInputs::drainageScenario() const
{
    return fromModel(ScenarioDrainage.Scenario());
}

void ScenarioInputs::setDrainageScenario(const QString& name)
{
    ScenarioDrainage.setScenario(name.toStdString());
}

QString ScenarioInputs::climateFileName() const
{
    return fromModel(ClimateData.FileName());
}

void ScenarioInputs::setClimateFileName(const QString& path)
{
    ClimateData.setFileName(path.toStdString());
}

void ScenarioInputs::createInputObjects()
{
    // The crops collection is replaced before slots 1 to 3 are added, so slots left from an
    // earlier scenario cannot survive.
    ScenarioCrops = model::Crops();
    for (int slot = 1; slot <= 3; ++slot)
        ScenarioCrops.AddCrop(slot);
    ScenarioDrainage = model::Drainage();
    ScenarioSoil = model::Soil();
    ClimateData = model::Climate();
}

QString ScenarioInputs::cropName(int slot) const
{
    return fromModel(ScenarioCrops.CROP(slot).Name());
}

void ScenarioInputs::setCropName(int slot, const QString& name)
{
    ScenarioCrops.CROP(slot).setName(name.toStdString());
}

QString ScenarioInputs::planName(int slot) const
{
    return fromModel(ScenarioCrops.CROP(slot).IrrigationPlan().Name());
}

void ScenarioInputs::setPlanName(int slot, const QString& name)
{
    ScenarioCrops.CROP(slot).IrrigationPlan().setName(name.toStdString());
}

void ScenarioInputs::dropPlan(int slot)
{
    // The slot keeps its crop but gets a default-constructed plan, so the old plan's name and
    // contents go with it.
    ScenarioCrops.CROP(slot).setIrrigationPlan(model::IrrigationPlan());
}

Session::Session() : ScenarioCDData(std::make_unique<cd::CD_Data>())
{
    scenario.createInputObjects();
    // This must follow the construction of ScenarioCDData, because the connected lambdas
    // dereference it on every slot signal.
    resetLoadedResults();
}

void Session::resetLoadedResults()
{
    LoadedResults = std::make_unique<results::ResultsColl>();
    results::ResultsColl* coll = LoadedResults.get();
    // With the collection itself as the context object, these connections end when a later reset
    // destroys it.
    QObject::connect(coll, &results::ResultsColl::slotAdded, coll, [this](int slot) {
        if (pbCDVersion)
            ScenarioCDData->AddResults(slot);
    });
    QObject::connect(coll, &results::ResultsColl::slotRemoved, coll,
                     [this](int slot) { ScenarioCDData->ResultsRemove(slot); });
    QObject::connect(coll, &results::ResultsColl::slotMoved, coll, [this](int to, int from) {
        // A set without a table leaves none at its new slot either.
        if (!ScenarioCDData->SwapResults(to, from))
            ScenarioCDData->ResultsRemove(to);
    });
}

Session::~Session() = default;

bool Session::allInputsComplete() const
{
    // Any flag other than 1 fails the check, including a 0 or any unexpected value.
    return std::all_of(intInputStatus.begin(), intInputStatus.end(), [](int f) { return f == 1; });
}

scenariodb::ScenarioRecords Session::recordsInUse() const
{
    scenariodb::ScenarioRecords records;
    records.soil = scenario.soilName();
    records.drainage = scenario.drainageScenario();
    // The controlled-drainage variant adds a fourth slot, so the loop runs to 4 there and to 3
    // otherwise.
    const int last = pbCDVersion ? 4 : 3;
    for (int slot = 1; slot <= last; ++slot) {
        // Slots after the first missing one are skipped: with slots 1 and 3 present, only slot 1
        // is listed.
        if (!scenario.hasCrop(slot))
            break;
        // While irrigation is off no slot has a plan, whatever its object still holds.
        records.cropSlots.push_back(
            {scenario.cropName(slot), bIrrigationOff ? QString() : scenario.planName(slot)});
    }
    return records;
}

QString Session::defaultDatabasePath() const
{
    // An empty data folder falls back to the program folder, giving "<programFolder>/fluvo.mdb".
    return QDir(dataFolder.isEmpty() ? programFolder : dataFolder).filePath(QStringLiteral("fluvo.mdb"));
}

} // namespace fluvo::state
