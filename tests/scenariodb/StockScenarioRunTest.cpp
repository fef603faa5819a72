// The shipped scenario opens and runs at once: its row, private copies and climate file are read
// into the model's objects the way a saved scenario is loaded, and the engine runs it from start
// to finish without an error stop, irrigating the cotton and draining the field.

#include "TestDatabase.h"
#include "model/Climate.h"
#include "model/Crops.h"
#include "model/Drainage.h"
#include "model/RunSettingsRecord.h"
#include "model/Soil.h"
#include "model/engine/ScenarioAdapter.h"
#include "model/io/ClimateFile.h"
#include "platform/core/DateSerial.h"
#include "scenariodb/Database.h"
#include "scenariodb/DatabaseLocation.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordNames.h"

#include <QDir>
#include <gtest/gtest.h>

#include <map>

using namespace fluvo;
using namespace fluvo::scenariodb;

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

Recordset current(Recordset rs)
{
    rs.moveFirst();
    return rs;
}

void loadSoil(const Recordset& r, model::Soil& s)
{
    s.setName(utf8(r.text("Name")));
    s.setSaturation(r.number("Saturation"));
    s.setFieldCapacity(r.number("FieldCapacity"));
    s.setPWP(r.number("PWP"));
    s.setTau(r.number("TauXXX"));
    s.setK(r.number("KValueXXX"));
    s.setc(r.number("CValueXXX"));
    s.setCurveNumber(r.number("CurveNumberXXX"));
    s.setSoilEvapU(r.number("SoilEvapUXXX"));
    s.setSoilEvapAlpha(r.number("SoilEvapAlphaXXX"));
    s.setLeachingEfficiency(r.number("LeachingEfficiencyXXX"));
    s.setSoilProfile(r.number("SoilProfileXXX"));
    s.setSaturatedPaste(r.number("SaturatedPasteXXX"));
}

void loadDrainage(const Recordset& r, model::Drainage& d)
{
    d.setScenario(utf8(r.text("Scenario")));
    d.setSize(r.number("Size"));
    d.setDepth(r.number("Depth"));
    d.setSpacing(r.number("Spacing"));
    d.setDepthToImpermeable(r.number("DepthToXXX"));
    d.setseepage(r.boolean("SeepageXXX"));
    d.setSeepageRate(r.number("SeepageRateXXX"));
    d.setTubewells(r.boolean("TubewellsXXX"));
    d.setTubewellsRate(r.number("TubewellsRateXXX"));
    d.setInstalled(r.boolean("InstalledXXX"));
}

void loadCrop(const Recordset& r, model::CROP& c)
{
    c.setName(utf8(r.text("Name")));
    c.setPlantingDate(r.number("PlantingDate"));
    c.setEmergenceDuration(r.number("EmergenceDateXXX"));
    c.setCover20Duration(r.number("Cover20DateXXX"));
    c.setFullCoverDuration(r.number("FullCoverDateXXX"));
    c.setMaturityDuration(r.number("MaturityDateXXX"));
    c.setHarvestDuration(r.number("HarvestDate"));
    c.setMaxRootDuration(r.number("MaxRootDateXXX"));
    c.setPlantingDepth(r.number("PlantingDepthXXX"));
    c.setMaxRootDepth(r.number("MaxRootDepthXXX"));
    c.setMaxCover(r.number("MaxCoverXXX"));
    c.setCropCoefficient(r.number("CropCoefficientXXX"));
    c.setMulchCover(r.number("MulchCoverXXX"));
    const bool adjust = r.boolean("AdjustInterceptionXXX");
    c.setAdjustInterception(adjust);
    c.setInterceptionParameterA(adjust ? r.number("InterceptionParameterAXXX") : 1.0);
    c.setInterceptionParameterB(adjust ? r.number("InterceptionParameterbXXX") : 0.0);
    c.setToleranceSlope(r.number("ToleranceSlopeXXX"));
    c.setToleranceThreshold(r.number("ToleranceThresholdXXX"));
    c.setKy(r.number("KyXXX"));
    c.setPFraction(r.number("PFractionXXX"));
    c.setReduceETExcessWater(r.boolean("ReduceEtExcessXXX"));
    c.setMaxPond(r.number("MaxPondDepthXXX") * 10.0); // cm to mm
    c.setKcPond(r.number("KcPondXXX"));
    c.CalculateDailyCropGrowth();
}

void loadPlan(const Recordset& r, model::IrrigationPlan& p, const QString& crop)
{
    p.setName(utf8(r.text("Name")));
    p.setCropName(utf8(crop));
    p.setNumberOfApplications(r.number("NumberOfApplications"));
    p.setPreIrrigation(r.boolean("PreIrrigation"));
    if (p.PreIrrigation()) {
        p.PIRule = r.integer("PIRuleXXX");
        p.setPreIrrigationAmount(r.number("PreIrrigationAmountXXX"));
        p.setPreIrrigationDay(r.number("PreIrrigationDatXXX"));
    }
    p.SalinityRuleActive = r.boolean("SalinityRuleActiveXXX");
    if (p.SalinityRuleActive) {
        p.SalinityRule = r.integer("SalinityRuleXXX");
        p.SalinityRuleTargetValue = static_cast<float>(r.number("SalinityRuleValueXXX"));
        p.SalinityTriggerValue = static_cast<float>(r.number("SalinityRuleTriggerValueXXX"));
    }
    p.setStartDay(r.number("StartDatXXX"));
    p.setIrrigationDuration(r.number("IrrigationDurationXXX"));
    p.setInterception(r.boolean("InterceptionXXX"));
    p.setRainfall(r.boolean("RainfallXXX"));
    p.setRainfallAmount(r.number("RainfallAmountXXX"));
    p.setRainfallDays(r.number("RainfallDaysXXX"));
    p.setLimitMaxFlowRate(r.boolean("MaxFlowXXX"));
    p.setMaxFlowRateValue(r.number("MaxFlowAmountXXX"));
    p.setWaterSalinity(r.number("WaterSalinityXXX"));
    p.setControlledDrainage(r.boolean("CDXXX"));
    p.setCDStartDate(r.number("CDStartDateXXX"));
    p.setCDDuration(r.number("CDDurationXXX"));
    p.setGridActive(r.boolean("GridXXX"));
    if (p.GridActive()) {
        p.setScheduleDatesData(utf8(r.text("DatesXXX")));
        p.setScheduleAmountData(utf8(r.text("AmountsXXX")));
        p.PrepareIrrigationPlan();
    } else {
        ASSERT_TRUE(p.setTabScheduleDates(utf8(r.text("DatesXXX"))));
        ASSERT_TRUE(p.setTabScheduleAmounts(utf8(r.text("AmountsXXX"))));
        p.setTabSchedulePlans(utf8(r.text("PlansXXX")));
        p.setTabScheduleTimings(utf8(r.text("TimingsXXX")));
        p.SetPeriods();
    }
}

struct YearTotals : model::ResultsSink
{
    void AddResults(const model::DayResults& day) override
    {
        ++days;
        const int year = platform::yearOf(day.NewDate);
        irrigation[year] += day.Irrigation;
        drainFlow[year] += day.DrainFlow;
        rainfall[year] += day.Rainfall;
        maxRootZoneECe = std::max(maxRootZoneECe, day.ECs[1]);
    }
    int days = 0;
    std::map<int, double> irrigation, drainFlow, rainfall;
    float maxRootZoneECe = 0.0f;
};

} // namespace

TEST(StockScenario, OpensAndRunsFromStartToFinish)
{
    const QString path = QDir(test::binDir()).filePath(QStringLiteral("fluvo.mdb"));
    Database db(path, Database::Mode::ReadOnly);
    ASSERT_TRUE(db.isOpen());
    const Recordset row = current(findScenario(db, QStringLiteral("Maricopa cotton")));
    ASSERT_FALSE(row.eof());
    const QString scenario = row.text("Name");

    model::Soil soil;
    loadSoil(current(findSoil(db, privateName(scenario, row.text("Soil")))), soil);
    model::Drainage drainage;
    loadDrainage(current(findDrainage(db, privateName(scenario, row.text("Drainage")))), drainage);
    model::Crops crops;
    for (int slot = 1; slot <= 3; ++slot) {
        model::CROP& crop = crops.AddCrop(slot);
        const QString cropName = row.text(QStringLiteral("Crop%1").arg(slot));
        if (cropName.isEmpty())
            continue;
        loadCrop(current(findCrop(db, privateName(scenario, cropName))), crop);
        loadPlan(current(findPlan(db, privateName(scenario, row.text(QStringLiteral("IPlan%1").arg(slot))),
                                  cropName)),
                 crop.IrrigationPlan(), cropName);
    }
    ASSERT_EQ(crops.Count(), 1);
    EXPECT_GT(crops.CROP(1).IrrigationPlan().NumberOfPeriods(), 0);

    model::Climate climate;
    const auto read = model::io::readClimateFile(resolveStoredPath(path, row.text("Climate")), climate);
    ASSERT_TRUE(read.ok) << read.detail.toStdString();

    model::RunSettingsRecord settings;
    settings.RunSettingsSet = row.boolean("SetXXX");
    settings.RunStartDate = row.integer("StartXXX");
    settings.RunFinishDate = row.integer("FinishXXX");
    settings.AnnualSummaryOn = row.boolean("SummaryXXX");
    settings.SummaryAtHarvest = row.boolean("SummaryHarvestXXX");
    settings.SummaryDayOfYear = row.integer("SummaryDateXXX");
    settings.InitialRootzoneDeficit = static_cast<float>(row.number("SoilWaterDeficitXXX"));
    settings.InitialAtFieldCapacity = row.boolean("SoilFCXXX");
    settings.RootzoneSoilDepth = static_cast<float>(row.number("SoilDepthXXX"));
    settings.InitialWaterTableDepth = static_cast<float>(row.number("WaterTableDepthXXX"));
    settings.WaterTableAtDrainDepth = row.boolean("WTDrainDepthXXX");
    settings.InitialECeRootzone = static_cast<float>(row.number("ECRootzoneXXX"));
    settings.InitialECeSaturatedZone = static_cast<float>(row.number("ECSaturatedZoneXXX"));
    settings.InitialECeGroundwater = static_cast<float>(row.number("ECGroundWaterXXX"));
    for (int i = 0; i < 3; ++i)
        settings.InitialMoistureProfile[i] =
            static_cast<float>(row.number(QStringLiteral("SoilMC%1XXX").arg(i)));
    for (int i = 0; i < 5; ++i)
        settings.InitialSalinityProfile[i] =
            static_cast<float>(row.number(QStringLiteral("SoilSal%1XXX").arg(i)));
    ASSERT_TRUE(settings.RunSettingsSet);
    settings.RunCropAtStart = crops.GetCurrentCrop(settings.RunStartDate, settings.RunStartDate);
    EXPECT_EQ(settings.RunCropAtStart, 0) << "the run starts in January, before the cotton is sown";

    YearTotals totals;
    model::engine::RunContext context;
    context.results = &totals;
    const model::engine::RunOutcome outcome =
        model::engine::RunModel({soil, drainage, crops, climate, settings}, context, true, true, true);
    ASSERT_FALSE(outcome.bRunError) << outcome.message;
    EXPECT_EQ(totals.days, settings.RunFinishDate - settings.RunStartDate + 1);
    for (int year = 2010; year <= 2014; ++year) {
        SCOPED_TRACE(year);
        // Cotton in the desert needs roughly a metre of water a season; Maricopa gives under 250 mm.
        EXPECT_GT(totals.irrigation[year], 500.0);
        EXPECT_LT(totals.irrigation[year], 2500.0);
        EXPECT_LT(totals.rainfall[year], 300.0);
        EXPECT_GE(totals.drainFlow[year], 0.0);
    }
    EXPECT_LT(totals.maxRootZoneECe, 30.0f) << "1.1 dS/m water with drains keeps the root zone usable";
}
