#include "scenariodb/RecordLoaders.h"

#include "scenariodb/RecordNames.h"

#include <QStringList>

namespace fluvo::scenariodb {

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

//! A number column read through its text form, so that a single-precision 0.15 arrives as 0.15.
double viaText(const Recordset& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::Float)
        return QString::number(v.toFloat(), 'g', 7).toDouble();
    return v.toDouble();
}

} // namespace

QString cropBaseName(const QString& cropName)
{
    return scenariodb::baseName(cropName);
}

void loadSoilRow(const Recordset& r, model::Soil& s)
{
    s.setName(utf8(r.text(QStringLiteral("Name"))));
    s.setSaturation(viaText(r, QStringLiteral("Saturation")));
    s.setFieldCapacity(viaText(r, QStringLiteral("FieldCapacity")));
    s.setPWP(viaText(r, QStringLiteral("PWP")));
    s.setTau(viaText(r, QStringLiteral("TauXXX")));
    s.setK(viaText(r, QStringLiteral("KvalueXXX")));
    s.setc(viaText(r, QStringLiteral("CvalueXXX")));
    s.setCurveNumber(viaText(r, QStringLiteral("CurveNumberXXX")));
    s.setSoilEvapU(viaText(r, QStringLiteral("SoilEvapUXXX")));
    s.setSoilEvapAlpha(viaText(r, QStringLiteral("SoilEvapAlphaXXX")));
    s.setLeachingEfficiency(viaText(r, QStringLiteral("LeachingEfficiencyXXX")));
    s.setSoilProfile(viaText(r, QStringLiteral("SoilProfileXXX")));
    s.setSaturatedPaste(viaText(r, QStringLiteral("SaturatedPasteXXX")));
}

void loadDrainageRow(const Recordset& r, model::Drainage& d)
{
    d.setScenario(utf8(r.text(QStringLiteral("Scenario"))));
    d.setDepth(viaText(r, QStringLiteral("Depth")));
    d.setSpacing(viaText(r, QStringLiteral("Spacing")));
    d.setSize(viaText(r, QStringLiteral("Size")));
    d.setDepthToImpermeable(viaText(r, QStringLiteral("DepthToXXX")));
    d.setseepage(r.boolean(QStringLiteral("SeepageXXX")));
    // The two rates are taken as stored.
    d.setSeepageRate(r.number(QStringLiteral("SeepageRateXXX")));
    d.setTubewells(r.boolean(QStringLiteral("TubewellsXXX")));
    d.setTubewellsRate(r.number(QStringLiteral("TubewellsRateXXX")));
    d.setInstalled(r.boolean(QStringLiteral("InstalledXXX")));
}

void loadCropRow(const Recordset& r, model::CROP& c)
{
    c.setName(utf8(r.text(QStringLiteral("Name"))));
    c.setPlantingDate(viaText(r, QStringLiteral("PlantingDate")));
    c.setEmergenceDuration(viaText(r, QStringLiteral("EmergenceDateXXX")));
    c.setCover20Duration(viaText(r, QStringLiteral("Cover20DateXXX")));
    c.setFullCoverDuration(viaText(r, QStringLiteral("FullCoverDateXXX")));
    c.setMaturityDuration(viaText(r, QStringLiteral("MaturityDateXXX")));
    c.setHarvestDuration(viaText(r, QStringLiteral("HarvestDate")));
    c.setMaxRootDuration(viaText(r, QStringLiteral("MaxRootDateXXX")));
    c.setPlantingDepth(viaText(r, QStringLiteral("PlantingDepthXXX")));
    c.setMaxRootDepth(viaText(r, QStringLiteral("MaxRootDepthXXX")));
    c.setMaxCover(viaText(r, QStringLiteral("MaxCoverXXX")));
    c.setCropCoefficient(viaText(r, QStringLiteral("CropCoefficientXXX")));
    c.setMulchCover(viaText(r, QStringLiteral("MulchCoverXXX")));
    const bool adjust = r.boolean(QStringLiteral("AdjustInterceptionXXX"));
    c.setAdjustInterception(adjust);
    if (adjust) {
        c.setInterceptionParameterA(viaText(r, QStringLiteral("InterceptionParameterAXXX")));
        c.setInterceptionParameterB(viaText(r, QStringLiteral("InterceptionParameterBXXX")));
    } else {
        c.setInterceptionParameterA(1.0);
        c.setInterceptionParameterB(0.0);
    }
    c.CalculateDailyCropGrowth();
    c.setToleranceSlope(viaText(r, QStringLiteral("ToleranceSlopeXXX")));
    c.setToleranceThreshold(viaText(r, QStringLiteral("ToleranceThresholdXXX")));
    c.setKy(viaText(r, QStringLiteral("KyXXX")));
    c.setPFraction(viaText(r, QStringLiteral("pFractionXXX")));
    const QString reduce = QStringLiteral("ReduceETExcessXXX");
    const QString pond = QStringLiteral("MaxPondDepthXXX");
    const QString kcPond = QStringLiteral("KcPondXXX");
    if (r.hasField(reduce) && r.hasField(pond) && r.hasField(kcPond)) {
        c.setReduceETExcessWater(r.boolean(reduce));
        c.setMaxPond(viaText(r, pond) * 10.0); // cm to mm
        c.setKcPond(viaText(r, kcPond));
    } else {
        // A database from before ponding was modelled.
        c.setReduceETExcessWater(true);
        c.setMaxPond(0.0);
        c.setKcPond(1.2);
    }
}

int loadPlanRow(const Recordset& r, model::IrrigationPlan& p, const QString& crop, bool salinityOff)
{
    int refused = 0;
    p.setName(utf8(r.text(QStringLiteral("Name"))));
    p.setNumberOfApplications(viaText(r, QStringLiteral("NumberOfApplications")));
    p.setPreIrrigation(r.boolean(QStringLiteral("PreIrrigation")));
    if (!p.PreIrrigation()) {
        p.setPreIrrigationAmount(0.0);
        p.setPreIrrigationDay(0.0);
        p.PIRule = 0;
    } else {
        p.PIRule = r.integer(QStringLiteral("PIRuleXXX"));
        p.setPreIrrigationAmount(viaText(r, QStringLiteral("PreIrrigationAmountXXX")));
        p.setPreIrrigationDay(viaText(r, QStringLiteral("PreIrrigationDatXXX")));
    }
    p.SalinityRuleActive = r.boolean(QStringLiteral("SalinityRuleActiveXXX"));
    if (p.SalinityRuleActive && !salinityOff) {
        p.SalinityRule = r.integer(QStringLiteral("SalinityRuleXXX"));
        p.SalinityRuleTargetValue = static_cast<float>(viaText(r, QStringLiteral("SalinityRuleValueXXX")));
        p.SalinityTriggerValue =
            static_cast<float>(viaText(r, QStringLiteral("SalinityRuleTriggerValueXXX")));
    } else {
        p.SalinityRule = 0;
        p.SalinityRuleTargetValue = 0.0f;
        p.SalinityTriggerValue = 0.0f;
    }
    p.setStartDay(viaText(r, QStringLiteral("StartDatXXX")));
    p.setIrrigationDuration(viaText(r, QStringLiteral("IrrigationDurationXXX")));
    p.setGridActive(r.boolean(QStringLiteral("GridXXX")));
    if (p.GridActive()) {
        p.setScheduleDatesData(utf8(r.text(QStringLiteral("DatesXXX"))));
        p.setScheduleAmountData(utf8(r.text(QStringLiteral("AmountsXXX"))));
        p.PrepareIrrigationPlan();
    } else {
        refused += p.setTabScheduleDates(utf8(r.text(QStringLiteral("DatesXXX")))) ? 0 : 1;
        refused += p.setTabScheduleAmounts(utf8(r.text(QStringLiteral("AmountsXXX")))) ? 0 : 1;
        p.setTabSchedulePlans(utf8(r.text(QStringLiteral("PlansXXX"))));
        p.setTabScheduleTimings(utf8(r.text(QStringLiteral("TimingsXXX"))));
        p.SetPeriods();
    }
    p.setCropName(utf8(crop));
    p.setInterception(r.boolean(QStringLiteral("InterceptionXXX")));
    p.setRainfall(r.boolean(QStringLiteral("RainfallXXX")));
    p.setRainfallAmount(viaText(r, QStringLiteral("RainfallAmountXXX")));
    p.setLimitMaxFlowRate(r.boolean(QStringLiteral("MaxFlowXXX")));
    p.setMaxFlowRateValue(viaText(r, QStringLiteral("MaxFlowAmountXXX")));
    p.setWaterSalinity(viaText(r, QStringLiteral("WaterSalinityXXX")));
    p.setRainfallDays(viaText(r, QStringLiteral("RainfallDaysXXX")));
    p.setControlledDrainage(r.boolean(QStringLiteral("CDXXX")));
    p.setCDStartDate(viaText(r, QStringLiteral("CDStartDateXXX")));
    p.setCDDuration(viaText(r, QStringLiteral("CDDurationXXX")));
    return refused;
}

void loadRunSettingsRow(const Recordset& r, model::RunSettingsRecord& s)
{
    s.RunSettingsSet = r.boolean(QStringLiteral("SetXXX"));
    if (!s.RunSettingsSet)
        return;
    s.RunStartDate = r.integer(QStringLiteral("StartXXX"));
    s.RunFinishDate = r.integer(QStringLiteral("FinishXXX"));
    const QVariant file = r.value(QStringLiteral("FileNameXXX"));
    s.RunFileName = file.isNull() ? model::RunFileNameValue::null()
                                  : model::RunFileNameValue::fromText(file.toString().toStdString());
    s.AnnualSummaryOn = r.boolean(QStringLiteral("SummaryXXX"));
    s.SummaryAtHarvest = r.boolean(QStringLiteral("SummaryHarvestXXX"));
    s.SummaryDayOfYear = r.integer(QStringLiteral("SummaryDateXXX"));
    s.InitialRootzoneDeficit = static_cast<float>(r.number(QStringLiteral("SoilWaterDeficitXXX")));
    s.InitialAtFieldCapacity = r.boolean(QStringLiteral("SoilFCXXX"));
    s.RootzoneSoilDepth = static_cast<float>(r.number(QStringLiteral("SoilDepthXXX")));
    s.InitialWaterTableDepth = static_cast<float>(r.number(QStringLiteral("WaterTableDepthXXX")));
    s.WaterTableAtDrainDepth = r.boolean(QStringLiteral("WTDrainDepthXXX"));
    s.InitialECeRootzone = static_cast<float>(r.number(QStringLiteral("ECRootzoneXXX")));
    s.InitialECeSaturatedZone = static_cast<float>(r.number(QStringLiteral("ECSaturatedZoneXXX")));
    s.InitialECeGroundwater = static_cast<float>(r.number(QStringLiteral("ECGroundWaterXXX")));
    if (r.fieldCount() > 39) {
        for (int i = 0; i < 3; ++i)
            s.InitialMoistureProfile[static_cast<std::size_t>(i)] =
                static_cast<float>(viaText(r, QStringLiteral("SoilMC%1XXX").arg(i)));
        for (int i = 0; i < 5; ++i)
            s.InitialSalinityProfile[static_cast<std::size_t>(i)] =
                static_cast<float>(viaText(r, QStringLiteral("SoilSal%1XXX").arg(i)));
    }
}

DateCheck checkIrrigationDates(const model::CROP& crop, const model::IrrigationPlan& plan)
{
    DateCheck check;
    const int harvest = crop.HarvestDuration();
    if (plan.GridActive()) {
        const int n = plan.NumberOfApplications();
        if (n > 0) {
            const std::optional<int> last = plan.ApplicationDay(n);
            // A missing day ranks above every number.
            check.scheduleConflict = !last || *last > harvest;
        }
    } else {
        const std::optional<int> last = plan.PeriodEndDay(plan.NumberOfPeriods());
        check.scheduleConflict = !last || *last > harvest;
    }
    if (plan.ControlledDrainage() && plan.CDStartDate() + plan.CDDuration() > harvest + 91)
        check.controlledDrainageConflict = true;
    return check;
}

} // namespace fluvo::scenariodb
