#include "scenariodb/RecordLoaders.h"

#include "scenariodb/RecordNames.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/DateSerial.h"
#include "platform/core/NumberList.h"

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

//! A stored number and the values its field may hold: the ranges of the editors' controls.
struct FieldRange
{
    const char* column;
    const char* label;
    double lo;
    double hi;
};

// clang-format off
constexpr FieldRange kSoilRanges[] = {
    {"Saturation", "saturation", 0.001, 1.0},
    {"FieldCapacity", "field capacity", 0.001, 1.0},
    {"PWP", "wilting point", 0.001, 1.0},
    {"SaturatedPasteXXX", "saturated paste", 0.001, 1.0},
    {"TauXXX", "drainage coefficient", 0.01, 1.0},
    {"KvalueXXX", "K value", 0.0, 50.0},
    {"CvalueXXX", "C value", 0.0, 100.0},
    {"CurveNumberXXX", "curve number", 1.0, 99.0},
    {"SoilEvapUXXX", "evaporation U", 0.0, 100.0},
    {"SoilEvapAlphaXXX", "evaporation alpha", 0.0, 10.0},
    {"LeachingEfficiencyXXX", "leaching efficiency", 0.01, 1.0},
    {"SoilProfileXXX", "soil profile depth", 0.5, 10.0},
};
constexpr FieldRange kDrainageRanges[] = {
    {"Depth", "drain depth", 0.5, 5.0},
    {"Size", "drain diameter", 0.01, 1.0},
    {"Spacing", "drain spacing", 1.0, 1000.0},
    {"DepthToXXX", "depth to the impermeable layer", 1.0, 100.0},
    {"SeepageRateXXX", "seepage rate", 0.0, 10.0},
    {"TubewellsRateXXX", "tubewell rate", 0.0, 10.0},
};
constexpr FieldRange kCropRanges[] = {
    {"PlantingDate", "planting day", 1.0, 365.0},
    {"EmergenceDateXXX", "emergence day", 1.0, 731.0},
    {"Cover20DateXXX", "20 % cover day", 1.0, 731.0},
    {"FullCoverDateXXX", "full cover day", 1.0, 731.0},
    {"MaturityDateXXX", "maturity day", 1.0, 731.0},
    {"HarvestDate", "harvest day", 1.0, 731.0},
    {"MaxRootDateXXX", "maximum root depth day", 1.0, 731.0},
    {"PlantingDepthXXX", "planting depth", 0.0, 1.0},
    {"MaxRootDepthXXX", "maximum root depth", 0.0, 5.0},
    {"MaxCoverXXX", "maximum cover", 0.0, 100.0},
    {"MulchCoverXXX", "mulch cover", 0.0, 100.0},
    {"CropCoefficientXXX", "crop coefficient", 0.0, 150.0},
    {"InterceptionParameterAXXX", "interception a", 0.0, 1.0},
    {"InterceptionParameterBXXX", "interception b", 0.0, 100.0},
    {"ToleranceSlopeXXX", "salinity tolerance slope", 0.0, 50.0},
    {"ToleranceThresholdXXX", "salinity tolerance threshold", 0.0, 10.0},
    {"KyXXX", "yield response factor", 0.0, 1.5},
    {"pFractionXXX", "p fraction", 0.0, 1.0},
    {"MaxPondDepthXXX", "maximum ponding depth", 0.0, 50.0},
    {"KcPondXXX", "ponded crop coefficient", 0.0, 2.0},
};
constexpr FieldRange kPlanRanges[] = {
    {"NumberOfApplications", "number of applications", 0.0, 999.0},
    {"PIRuleXXX", "pre-irrigation rule", 0.0, 9.0},
    {"PreIrrigationAmountXXX", "pre-irrigation amount", 0.0, 10000.0},
    {"PreIrrigationDatXXX", "pre-irrigation day", -999.0, 999.0},
    {"SalinityRuleXXX", "salinity rule", 0.0, 9.0},
    {"SalinityRuleValueXXX", "salinity rule value", 0.0, 1000.0},
    {"SalinityRuleTriggerValueXXX", "salinity trigger value", 0.0, 100.0},
    {"StartDatXXX", "start day", -999.0, 999.0},
    {"IrrigationDurationXXX", "irrigation duration", 0.0, 999.0},
    {"RainfallAmountXXX", "rainfall amount", 0.0, 1000.0},
    {"MaxFlowAmountXXX", "maximum flow", 0.0, 10000.0},
    {"WaterSalinityXXX", "water salinity", 0.0, 100.0},
    {"RainfallDaysXXX", "rainfall days", 0.0, 999.0},
    {"CDStartDateXXX", "controlled drainage start", -999.0, 999.0},
    {"CDDurationXXX", "controlled drainage duration", 0.0, 999.0},
};
constexpr FieldRange kRunSettingsRanges[] = {
    {"StartXXX", "run start date", platform::kMinSerial, platform::kMaxSerial},
    {"FinishXXX", "run finish date", platform::kMinSerial, platform::kMaxSerial},
    {"SummaryDateXXX", "summary day", 0.0, 366.0},
    {"SoilWaterDeficitXXX", "initial soil water deficit", 0.0, 10000.0},
    {"SoilDepthXXX", "root zone depth", 0.0, 10.0},
    {"WaterTableDepthXXX", "initial water table depth", -1.0, 100.0},
    {"ECRootzoneXXX", "root zone ECe", 0.0, 100.0},
    {"ECSaturatedZoneXXX", "saturated zone ECe", 0.0, 100.0},
    {"ECGroundWaterXXX", "groundwater ECe", 0.0, 100.0},
    {"SoilMC0XXX", "initial moisture", 0.0, 1.0},
    {"SoilMC1XXX", "initial moisture", 0.0, 1.0},
    {"SoilMC2XXX", "initial moisture", 0.0, 1.0},
    {"SoilSal0XXX", "initial salinity", 0.0, 100.0},
    {"SoilSal1XXX", "initial salinity", 0.0, 100.0},
    {"SoilSal2XXX", "initial salinity", 0.0, 100.0},
    {"SoilSal3XXX", "initial salinity", 0.0, 100.0},
    {"SoilSal4XXX", "initial salinity", 0.0, 100.0},
};
//! The plans' lists of three-character numbers.
constexpr const char* kPlanLists[] = {"DatesXXX", "AmountsXXX", "PlansXXX", "TimingsXXX"};
// clang-format on

//! The record as a message names it: kind and name, and for a saved scenario's private copy the
//! scenario ('crop type "Cotton" of the saved scenario "Delta"').
QString recordTitle(const Recordset& row, RecordKind kind)
{
    const QString name = row.text(keyColumnOf(kind));
    if (kind != RecordKind::SavedScenarios && isPrivateName(name))
        return QStringLiteral("%1 \"%2\" of the saved scenario \"%3\"")
            .arg(QLatin1String(recordNoun(kind)), baseName(name), owningScenario(name));
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(recordNoun(kind)), name.trimmed());
}

//! refusal: what cannot be done with the record ("cannot be loaded").
template <std::size_t N>
QString rangeProblem(const Recordset& row, RecordKind kind, const FieldRange (&ranges)[N], const QString& refusal)
{
    for (const FieldRange& f : ranges) {
        const QString column = QLatin1String(f.column);
        if (!row.hasField(column) || row.isNull(column))
            continue;
        const double v = viaText(row, column);
        if (!platform::finiteIn(v, f.lo, f.hi))
            return QStringLiteral("The %1 %2: its %3 holds %4, where %5 to %6 is allowed.")
                .arg(recordTitle(row, kind), refusal, QLatin1String(f.label))
                .arg(v, 0, 'g', 7)
                .arg(f.lo, 0, 'g', 7)
                .arg(f.hi, 0, 'g', 7);
    }
    return {};
}

QString valueProblem(const Recordset& row, RecordKind kind, const QString& refusal)
{
    switch (kind) {
    case RecordKind::SoilTypes:
        return rangeProblem(row, kind, kSoilRanges, refusal);
    case RecordKind::DrainageScenarios:
        return rangeProblem(row, kind, kDrainageRanges, refusal);
    case RecordKind::CropTypes:
        return rangeProblem(row, kind, kCropRanges, refusal);
    case RecordKind::IrrigationPlans: {
        if (QString problem = rangeProblem(row, kind, kPlanRanges, refusal); !problem.isEmpty())
            return problem;
        for (const char* list : kPlanLists) {
            const QString column = QLatin1String(list);
            if (row.hasField(column) && !platform::numberListWithin(row.text(column).toStdString(), -99, 999))
                return QStringLiteral("The %1 %2: its list %3 holds a value that is not a number of up to "
                                      "three characters.")
                    .arg(recordTitle(row, kind), refusal, column);
        }
        return {};
    }
    case RecordKind::SavedScenarios:
        return rangeProblem(row, kind, kRunSettingsRanges, refusal);
    case RecordKind::Climate:
        break;
    }
    return {};
}

//! Says why a loader refuses its row, and true when it does.
bool refused(const QString& problem, QString* out)
{
    if (problem.isEmpty())
        return false;
    if (out)
        *out = problem;
    return true;
}

} // namespace

QString storedValueProblem(const Recordset& row, RecordKind kind)
{
    return valueProblem(row, kind, QStringLiteral("cannot be loaded"));
}

QString copiedValueProblem(const Recordset& row, RecordKind kind, const QString& scenarioName)
{
    return valueProblem(row, kind, QStringLiteral("cannot be saved with the scenario \"%1\"")
                                       .arg(scenarioName.trimmed()));
}

QString cropBaseName(const QString& cropName)
{
    return scenariodb::baseName(cropName);
}

bool loadSoilRow(const Recordset& r, model::Soil& s, QString* problem)
{
    if (refused(storedValueProblem(r, RecordKind::SoilTypes), problem))
        return false;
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
    return true;
}

bool loadDrainageRow(const Recordset& r, model::Drainage& d, QString* problem)
{
    if (refused(storedValueProblem(r, RecordKind::DrainageScenarios), problem))
        return false;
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
    return true;
}

bool loadCropRow(const Recordset& r, model::CROP& c, QString* problem)
{
    if (refused(storedValueProblem(r, RecordKind::CropTypes), problem))
        return false;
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
    return true;
}

int loadPlanRow(const Recordset& r, model::IrrigationPlan& p, const QString& crop, bool salinityOff,
                QString* problem)
{
    if (refused(storedValueProblem(r, RecordKind::IrrigationPlans), problem))
        return -1;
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

bool loadRunSettingsRow(const Recordset& r, model::RunSettingsRecord& s, QString* problem)
{
    s.RunSettingsSet = r.boolean(QStringLiteral("SetXXX"));
    if (!s.RunSettingsSet)
        return true;
    if (refused(storedValueProblem(r, RecordKind::SavedScenarios), problem)) {
        s.RunSettingsSet = false;
        return false;
    }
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
    return true;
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
