/*
 * Checks rows of the scenario database against each field's allowed range and copies soil,
 * drainage, crop, plan and run-settings rows into model objects. Each loader first calls
 * storedValueProblem. Through valueProblem, that picks the range table of the row's kind and
 * reports the first stored value outside its bounds, and only a row with no problem is copied.
 * storedNumber turns a stored value into a double: null reads 0, a single-precision value goes
 * through its text, and an unreadable value becomes NaN. storedValueText and recordTitle build the
 * refusal message from the row. fieldRange looks up the same tables by column name, and
 * checkIrrigationDates compares a loaded plan's last days with its crop's harvest.
 */
#include "scenariodb/RecordLoaders.h"

#include "scenariodb/RecordNames.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/DateSerial.h"
#include "platform/core/NumberList.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace fluvo::scenariodb {

namespace {

// The model setters take std::string; toStdString gives the UTF-8 form of the text.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// clang-format off
constexpr FieldRange kSoilRanges[] = {
    {"Saturation", "saturation", "", 0.001, 1.0},
    {"FieldCapacity", "field capacity", "", 0.001, 1.0},
    {"PWP", "wilting point", "", 0.001, 1.0},
    {"SaturatedPasteXXX", "saturated paste", "", 0.001, 1.0},
    {"TauXXX", "drainage coefficient", "", 0.01, 1.0},
    {"KvalueXXX", "K value", "", 0.0, 50.0},
    {"CvalueXXX", "C value", "", 0.0, 100.0},
    {"CurveNumberXXX", "curve number", "", 1.0, 99.0},
    {"SoilEvapUXXX", "evaporation U", "mm", 0.0, 100.0},
    {"SoilEvapAlphaXXX", "evaporation alpha", "", 0.0, 10.0},
    {"LeachingEfficiencyXXX", "leaching efficiency", "", 0.01, 1.0},
    {"SoilProfileXXX", "soil profile depth", "m", 0.5, 10.0},
};
// Each entry holds a column, the label used in refusal messages, a unit, and the lowest and
// highest allowed value. rangeProblem walks the entries in this order, so when several values are
// out of range, the earliest entry is the one reported.
constexpr FieldRange kDrainageRanges[] = {
    {"Depth", "drain depth", "m", 0.5, 5.0},
    {"Size", "drain diameter", "m", 0.01, 1.0},
    {"Spacing", "drain spacing", "m", 1.0, 1000.0},
    {"DepthToXXX", "depth to the impermeable layer", "m", 1.0, 100.0},
    {"SeepageRateXXX", "seepage rate", "mm/day", 0.0, 10.0},
    {"TubewellsRateXXX", "tubewell rate", "mm/day", 0.0, 10.0},
};
// Planting is limited to 1 to 365, while the later day fields allow up to 731.
constexpr FieldRange kCropRanges[] = {
    {"PlantingDate", "planting day", "", 1.0, 365.0},
    {"EmergenceDateXXX", "emergence day", "", 1.0, 731.0},
    {"Cover20DateXXX", "20 % cover day", "", 1.0, 731.0},
    {"FullCoverDateXXX", "full cover day", "", 1.0, 731.0},
    {"MaturityDateXXX", "maturity day", "", 1.0, 731.0},
    {"HarvestDate", "harvest day", "", 1.0, 731.0},
    {"MaxRootDateXXX", "maximum root depth day", "", 1.0, 731.0},
    {"PlantingDepthXXX", "planting depth", "m", 0.0, 1.0},
    {"MaxRootDepthXXX", "maximum root depth", "m", 0.0, 5.0},
    {"MaxCoverXXX", "maximum cover", "%", 0.0, 100.0},
    {"MulchCoverXXX", "mulch cover", "%", 0.0, 100.0},
    {"CropCoefficientXXX", "crop coefficient", "%", 0.0, 150.0},
    {"InterceptionParameterAXXX", "interception a", "", 0.0, 1.0},
    {"InterceptionParameterBXXX", "interception b", "mm", 0.0, 100.0},
    {"ToleranceSlopeXXX", "salinity tolerance slope", "%/dS/m", 0.0, 50.0},
    {"ToleranceThresholdXXX", "salinity tolerance threshold", "dS/m", 0.0, 10.0},
    {"KyXXX", "yield response factor", "", 0.0, 1.5},
    {"pFractionXXX", "p fraction", "", 0.0, 1.0},
    {"MaxPondDepthXXX", "maximum ponding depth", "cm", 0.0, 50.0},
    {"KcPondXXX", "ponded crop coefficient", "", 0.0, 2.0},
};
// The day fields of a plan allow negative values down to -999.
constexpr FieldRange kPlanRanges[] = {
    {"NumberOfApplications", "number of applications", "", 0.0, 999.0},
    {"PIRuleXXX", "pre-irrigation rule", "", 0.0, 9.0},
    {"PreIrrigationAmountXXX", "pre-irrigation amount", "", 0.0, 10000.0},
    {"PreIrrigationDatXXX", "pre-irrigation day", "", -999.0, 999.0},
    {"SalinityRuleXXX", "salinity rule", "", 0.0, 9.0},
    {"SalinityRuleValueXXX", "salinity rule value", "", 0.0, 1000.0},
    {"SalinityRuleTriggerValueXXX", "salinity trigger value", "dS/m", 0.0, 100.0},
    {"StartDatXXX", "schedule start day", "", -999.0, 999.0},
    {"IrrigationDurationXXX", "irrigation duration", "days", 0.0, 999.0},
    {"RainfallAmountXXX", "rainfall amount", "mm", 0.0, 1000.0},
    {"MaxFlowAmountXXX", "maximum flow", "mm/day", 0.0, 10000.0},
    {"WaterSalinityXXX", "water salinity", "dS/m", 0.0, 100.0},
    {"RainfallDaysXXX", "rainfall days", "days", 0.0, 999.0},
    {"CDStartDateXXX", "controlled drainage start", "", -999.0, 999.0},
    {"CDDurationXXX", "controlled drainage duration", "days", 0.0, 999.0},
};
// The run start and finish dates are bounded by the platform's serial date limits. The water table
// depth may go down to -1.
constexpr FieldRange kRunSettingsRanges[] = {
    {"StartXXX", "run start date", "", platform::kMinSerial, platform::kMaxSerial},
    {"FinishXXX", "run finish date", "", platform::kMinSerial, platform::kMaxSerial},
    {"SummaryDateXXX", "summary day", "", 0.0, 366.0},
    {"SoilWaterDeficitXXX", "initial soil water deficit", "mm", 0.0, 10000.0},
    {"SoilDepthXXX", "root zone depth", "m", 0.0, 10.0},
    {"WaterTableDepthXXX", "initial water table depth", "m", -1.0, 100.0},
    {"ECRootzoneXXX", "root zone ECe", "dS/m", 0.0, 100.0},
    {"ECSaturatedZoneXXX", "saturated zone ECe", "dS/m", 0.0, 100.0},
    {"ECGroundWaterXXX", "groundwater ECe", "dS/m", 0.0, 100.0},
    {"SoilMC0XXX", "initial moisture", "", 0.0, 1.0},
    {"SoilMC1XXX", "initial moisture", "", 0.0, 1.0},
    {"SoilMC2XXX", "initial moisture", "", 0.0, 1.0},
    {"SoilSal0XXX", "initial salinity", "dS/m", 0.0, 100.0},
    {"SoilSal1XXX", "initial salinity", "dS/m", 0.0, 100.0},
    {"SoilSal2XXX", "initial salinity", "dS/m", 0.0, 100.0},
    {"SoilSal3XXX", "initial salinity", "dS/m", 0.0, 100.0},
    {"SoilSal4XXX", "initial salinity", "dS/m", 0.0, 100.0},
};
//! The plans' lists of three-character numbers.
constexpr const char* kPlanLists[] = {"DatesXXX", "AmountsXXX", "PlansXXX", "TimingsXXX"};
// clang-format on

//! refusal: what cannot be done with the record ("cannot be loaded").
template <std::size_t N>
QString rangeProblem(const Recordset& row, RecordKind kind, const FieldRange (&ranges)[N], const QString& refusal)
{
    // Returns at the first field out of range, so a message names one field only.
    for (const FieldRange& f : ranges) {
        const QString column = QLatin1String(f.column);
        // Null reads 0 (as the editors show it), which some fields do not allow.
        if (!row.hasField(column))
            continue;
        // Example: a soil row whose Saturation holds 1.2 gives "The soil type "Clay" cannot be
        // loaded: its saturation holds 1.2, where 0.001 to 1 is allowed." The bounds are printed
        // with up to 7 significant digits, so 1.0 shows as 1.
        if (!platform::finiteIn(storedNumber(row, column), f.lo, f.hi))
            return QStringLiteral("The %1 %2: its %3 holds %4, where %5 to %6 is allowed.")
                .arg(recordTitle(row, kind), refusal, QLatin1String(f.label), storedValueText(row, column))
                .arg(f.lo, 0, 'g', 7)
                .arg(f.hi, 0, 'g', 7);
    }
    // An empty text means no problem; the callers test it with isEmpty.
    return {};
}

// Builds the problem text for a row of any kind. Plans get the list check on top of the range
// check, and the climate kind has no table, so it reports nothing.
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
        // The range check runs first, so a value out of range is reported before a bad list.
        if (QString problem = rangeProblem(row, kind, kPlanRanges, refusal); !problem.isEmpty())
            return problem;
        for (const char* list : kPlanLists) {
            const QString column = QLatin1String(list);
            // A list column missing from the row is skipped. The column name in the message is the
            // name as written in kPlanLists.
            if (row.hasField(column) && !platform::numberListWithin(row.text(column).toStdString(), kPlanListLo, kPlanListHi))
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
    // An empty problem leaves *out untouched. out may be null when the caller only needs the yes
    // or no.
    if (problem.isEmpty())
        return false;
    if (out)
        *out = problem;
    return true;
}

// Matches without regard to case, as the columns do. The pointer refers into the static table and
// stays valid; it is null for a column with no range, such as the plan lists.
template <std::size_t N> const FieldRange* findRange(const FieldRange (&ranges)[N], const QString& column)
{
    for (const FieldRange& f : ranges) {
        if (column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

} // namespace

// Reads a column as a double for the range checks and the loaders. Null reads 0.0, and any other
// value that does not read as a number becomes NaN.
double storedNumber(const Recordset& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return 0.0;
    // A single-precision number through its text form, so that 0.15 arrives as 0.15.
    if (v.typeId() == QMetaType::Float)
        return QString::number(v.toFloat(), 'g', 7).toDouble();
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A text too large for a double reads as the infinity it overflows to.
    return ok || std::isinf(d) ? d : std::numeric_limits<double>::quiet_NaN();
}

// The value as a refusal message shows it. Null reads "nothing", text that is not a number is
// quoted, NaN reads "NaN", and any other value is shown with up to 15 significant digits.
QString storedValueText(const Recordset& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return QStringLiteral("nothing");
    // Numeric text falls through to storedNumber, so text that overflows to infinity is shown as
    // "inf", not quoted.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        v.toString().toDouble(&ok);
        if (!ok)
            return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    }
    const double d = storedNumber(row, column);
    if (std::isnan(d))
        return QStringLiteral("NaN");
    return QString::number(d, 'g', 15);
}

// Names a record in messages. A private copy is shown by its base name and owning scenario, as in
// soil type "X" of the saved scenario "Y". Saved scenarios are never treated as copies, and other
// names are trimmed.
QString recordTitle(const Recordset& row, RecordKind kind)
{
    const QString name = row.text(keyColumnOf(kind));
    if (kind != RecordKind::SavedScenarios && isPrivateName(name))
        return QStringLiteral("%1 \"%2\" of the saved scenario \"%3\"")
            .arg(QLatin1String(recordNoun(kind)), baseName(name), owningScenario(name));
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(recordNoun(kind)), name.trimmed());
}

// Gives the bounds that the loaders enforce for one column, or null when the kind or column has
// none.
const FieldRange* fieldRange(RecordKind kind, const QString& column)
{
    switch (kind) {
    case RecordKind::SoilTypes:
        return findRange(kSoilRanges, column);
    case RecordKind::DrainageScenarios:
        return findRange(kDrainageRanges, column);
    case RecordKind::CropTypes:
        return findRange(kCropRanges, column);
    case RecordKind::IrrigationPlans:
        return findRange(kPlanRanges, column);
    case RecordKind::SavedScenarios:
        return findRange(kRunSettingsRanges, column);
    case RecordKind::Climate:
        break;
    }
    return nullptr;
}

// The refusal text "cannot be loaded" is placed after the record's title in the message.
QString storedValueProblem(const Recordset& row, RecordKind kind)
{
    return valueProblem(row, kind, QStringLiteral("cannot be loaded"));
}

// Runs the same checks as storedValueProblem, but the message says the record cannot be saved with
// the named scenario, whose name is trimmed.
QString copiedValueProblem(const Recordset& row, RecordKind kind, const QString& scenarioName)
{
    return valueProblem(row, kind, QStringLiteral("cannot be saved with the scenario \"%1\"")
                                       .arg(scenarioName.trimmed()));
}

QString cropBaseName(const QString& cropName)
{
    return scenariodb::baseName(cropName);
}

// The check runs before any setter, so a refused row leaves s as it was.
bool loadSoilRow(const Recordset& r, model::Soil& s, QString* problem)
{
    if (refused(storedValueProblem(r, RecordKind::SoilTypes), problem))
        return false;
    s.setName(utf8(r.text(QStringLiteral("Name"))));
    s.setSaturation(storedNumber(r, QStringLiteral("Saturation")));
    s.setFieldCapacity(storedNumber(r, QStringLiteral("FieldCapacity")));
    s.setPWP(storedNumber(r, QStringLiteral("PWP")));
    s.setTau(storedNumber(r, QStringLiteral("TauXXX")));
    s.setK(storedNumber(r, QStringLiteral("KvalueXXX")));
    s.setc(storedNumber(r, QStringLiteral("CvalueXXX")));
    s.setCurveNumber(storedNumber(r, QStringLiteral("CurveNumberXXX")));
    s.setSoilEvapU(storedNumber(r, QStringLiteral("SoilEvapUXXX")));
    s.setSoilEvapAlpha(storedNumber(r, QStringLiteral("SoilEvapAlphaXXX")));
    s.setLeachingEfficiency(storedNumber(r, QStringLiteral("LeachingEfficiencyXXX")));
    s.setSoilProfile(storedNumber(r, QStringLiteral("SoilProfileXXX")));
    s.setSaturatedPaste(storedNumber(r, QStringLiteral("SaturatedPasteXXX")));
    return true;
}

bool loadDrainageRow(const Recordset& r, model::Drainage& d, QString* problem)
{
    if (refused(storedValueProblem(r, RecordKind::DrainageScenarios), problem))
        return false;
    d.setScenario(utf8(r.text(QStringLiteral("Scenario"))));
    d.setDepth(storedNumber(r, QStringLiteral("Depth")));
    d.setSpacing(storedNumber(r, QStringLiteral("Spacing")));
    d.setSize(storedNumber(r, QStringLiteral("Size")));
    d.setDepthToImpermeable(storedNumber(r, QStringLiteral("DepthToXXX")));
    d.setseepage(r.boolean(QStringLiteral("SeepageXXX")));
    // The two rates are taken as stored.
    d.setSeepageRate(r.number(QStringLiteral("SeepageRateXXX")));
    d.setTubewells(r.boolean(QStringLiteral("TubewellsXXX")));
    d.setTubewellsRate(r.number(QStringLiteral("TubewellsRateXXX")));
    d.setInstalled(r.boolean(QStringLiteral("InstalledXXX")));
    return true;
}

// Refuses before any setter, like the other loaders. The name is taken from the row without
// trimming.
bool loadCropRow(const Recordset& r, model::CROP& c, QString* problem)
{
    if (refused(storedValueProblem(r, RecordKind::CropTypes), problem))
        return false;
    c.setName(utf8(r.text(QStringLiteral("Name"))));
    c.setPlantingDate(storedNumber(r, QStringLiteral("PlantingDate")));
    c.setEmergenceDuration(storedNumber(r, QStringLiteral("EmergenceDateXXX")));
    c.setCover20Duration(storedNumber(r, QStringLiteral("Cover20DateXXX")));
    c.setFullCoverDuration(storedNumber(r, QStringLiteral("FullCoverDateXXX")));
    c.setMaturityDuration(storedNumber(r, QStringLiteral("MaturityDateXXX")));
    c.setHarvestDuration(storedNumber(r, QStringLiteral("HarvestDate")));
    c.setMaxRootDuration(storedNumber(r, QStringLiteral("MaxRootDateXXX")));
    c.setPlantingDepth(storedNumber(r, QStringLiteral("PlantingDepthXXX")));
    c.setMaxRootDepth(storedNumber(r, QStringLiteral("MaxRootDepthXXX")));
    c.setMaxCover(storedNumber(r, QStringLiteral("MaxCoverXXX")));
    c.setCropCoefficient(storedNumber(r, QStringLiteral("CropCoefficientXXX")));
    c.setMulchCover(storedNumber(r, QStringLiteral("MulchCoverXXX")));
    const bool adjust = r.boolean(QStringLiteral("AdjustInterceptionXXX"));
    c.setAdjustInterception(adjust);
    // When interception is not adjusted, the stored parameters are ignored and A = 1, B = 0 are
    // used.
    if (adjust) {
        c.setInterceptionParameterA(storedNumber(r, QStringLiteral("InterceptionParameterAXXX")));
        c.setInterceptionParameterB(storedNumber(r, QStringLiteral("InterceptionParameterBXXX")));
    } else {
        c.setInterceptionParameterA(1.0);
        c.setInterceptionParameterB(0.0);
    }
    // Runs after the stage durations, depths, covers and interception parameters above are set.
    c.CalculateDailyCropGrowth();
    c.setToleranceSlope(storedNumber(r, QStringLiteral("ToleranceSlopeXXX")));
    c.setToleranceThreshold(storedNumber(r, QStringLiteral("ToleranceThresholdXXX")));
    c.setKy(storedNumber(r, QStringLiteral("KyXXX")));
    c.setPFraction(storedNumber(r, QStringLiteral("pFractionXXX")));
    const QString reduce = QStringLiteral("ReduceETExcessXXX");
    const QString pond = QStringLiteral("MaxPondDepthXXX");
    const QString kcPond = QStringLiteral("KcPondXXX");
    // Ponding values are read only when all three columns exist. If any one is missing, the
    // defaults below are used for all three.
    if (r.hasField(reduce) && r.hasField(pond) && r.hasField(kcPond)) {
        c.setReduceETExcessWater(r.boolean(reduce));
        c.setMaxPond(storedNumber(r, pond) * 10.0); // cm to mm
        c.setKcPond(storedNumber(r, kcPond));
    } else {
        // A database from before ponding was modelled.
        c.setReduceETExcessWater(true);
        c.setMaxPond(0.0);
        c.setKcPond(1.2);
    }
    return true;
}

// Returns -1 when the row is refused. Otherwise it returns how many of the tab schedule's date and
// amount lists the plan rejected (0 to 2); grid schedules always give 0.
int loadPlanRow(const Recordset& r, model::IrrigationPlan& p, const QString& crop, bool salinityOff,
                QString* problem)
{
    if (refused(storedValueProblem(r, RecordKind::IrrigationPlans), problem))
        return -1;
    int refused = 0;
    p.setName(utf8(r.text(QStringLiteral("Name"))));
    p.setNumberOfApplications(storedNumber(r, QStringLiteral("NumberOfApplications")));
    p.setPreIrrigation(r.boolean(QStringLiteral("PreIrrigation")));
    // Without pre-irrigation, the amount, day and rule are zeroed whatever the row holds.
    if (!p.PreIrrigation()) {
        p.setPreIrrigationAmount(0.0);
        p.setPreIrrigationDay(0.0);
        p.PIRule = 0;
    } else {
        p.PIRule = r.integer(QStringLiteral("PIRuleXXX"));
        p.setPreIrrigationAmount(storedNumber(r, QStringLiteral("PreIrrigationAmountXXX")));
        p.setPreIrrigationDay(storedNumber(r, QStringLiteral("PreIrrigationDatXXX")));
    }
    p.SalinityRuleActive = r.boolean(QStringLiteral("SalinityRuleActiveXXX"));
    // The salinity rule is loaded only when it is active and salinity is not switched off.
    // Otherwise all three values are 0.
    if (p.SalinityRuleActive && !salinityOff) {
        p.SalinityRule = r.integer(QStringLiteral("SalinityRuleXXX"));
        p.SalinityRuleTargetValue =
            static_cast<float>(storedNumber(r, QStringLiteral("SalinityRuleValueXXX")));
        p.SalinityTriggerValue =
            static_cast<float>(storedNumber(r, QStringLiteral("SalinityRuleTriggerValueXXX")));
    } else {
        p.SalinityRule = 0;
        p.SalinityRuleTargetValue = 0.0f;
        p.SalinityTriggerValue = 0.0f;
    }
    p.setStartDay(storedNumber(r, QStringLiteral("StartDatXXX")));
    p.setIrrigationDuration(storedNumber(r, QStringLiteral("IrrigationDurationXXX")));
    p.setGridActive(r.boolean(QStringLiteral("GridXXX")));
    // Grid schedules take the dates and amounts data and prepare the plan. Tab schedules set four
    // lists and then build the periods.
    if (p.GridActive()) {
        p.setScheduleDatesData(utf8(r.text(QStringLiteral("DatesXXX"))));
        p.setScheduleAmountData(utf8(r.text(QStringLiteral("AmountsXXX"))));
        p.PrepareIrrigationPlan();
    } else {
        // Each list setter that returns false adds 1 to the count; the plans and timings setters
        // are not counted.
        refused += p.setTabScheduleDates(utf8(r.text(QStringLiteral("DatesXXX")))) ? 0 : 1;
        refused += p.setTabScheduleAmounts(utf8(r.text(QStringLiteral("AmountsXXX")))) ? 0 : 1;
        p.setTabSchedulePlans(utf8(r.text(QStringLiteral("PlansXXX"))));
        p.setTabScheduleTimings(utf8(r.text(QStringLiteral("TimingsXXX"))));
        p.SetPeriods();
    }
    // The crop name comes from the caller, not from the row.
    p.setCropName(utf8(crop));
    p.setInterception(r.boolean(QStringLiteral("InterceptionXXX")));
    p.setRainfall(r.boolean(QStringLiteral("RainfallXXX")));
    p.setRainfallAmount(storedNumber(r, QStringLiteral("RainfallAmountXXX")));
    p.setLimitMaxFlowRate(r.boolean(QStringLiteral("MaxFlowXXX")));
    p.setMaxFlowRateValue(storedNumber(r, QStringLiteral("MaxFlowAmountXXX")));
    p.setWaterSalinity(storedNumber(r, QStringLiteral("WaterSalinityXXX")));
    p.setRainfallDays(storedNumber(r, QStringLiteral("RainfallDaysXXX")));
    p.setControlledDrainage(r.boolean(QStringLiteral("CDXXX")));
    p.setCDStartDate(storedNumber(r, QStringLiteral("CDStartDateXXX")));
    p.setCDDuration(storedNumber(r, QStringLiteral("CDDurationXXX")));
    return refused;
}

// Returns false only when a row marked as set fails the range check.
bool loadRunSettingsRow(const Recordset& r, model::RunSettingsRecord& s, QString* problem)
{
    s.RunSettingsSet = r.boolean(QStringLiteral("SetXXX"));
    // An unset row is accepted without checks, and every other field of s is left as it was.
    if (!s.RunSettingsSet)
        return true;
    if (refused(storedValueProblem(r, RecordKind::SavedScenarios), problem)) {
        // A refused row leaves the settings marked as not set.
        s.RunSettingsSet = false;
        return false;
    }
    // The dates are read as integers, while the range check read them through storedNumber.
    s.RunStartDate = r.integer(QStringLiteral("StartXXX"));
    s.RunFinishDate = r.integer(QStringLiteral("FinishXXX"));
    const QVariant file = r.value(QStringLiteral("FileNameXXX"));
    // A null file name is kept apart from any text, the empty text included.
    s.RunFileName = file.isNull() ? model::RunFileNameValue::null()
                                  : model::RunFileNameValue::fromText(file.toString().toStdString());
    s.AnnualSummaryOn = r.boolean(QStringLiteral("SummaryXXX"));
    s.SummaryAtHarvest = r.boolean(QStringLiteral("SummaryHarvestXXX"));
    s.SummaryDayOfYear = r.integer(QStringLiteral("SummaryDateXXX"));
    // These values are read with r.number, not storedNumber.
    s.InitialRootzoneDeficit = static_cast<float>(r.number(QStringLiteral("SoilWaterDeficitXXX")));
    s.InitialAtFieldCapacity = r.boolean(QStringLiteral("SoilFCXXX"));
    s.RootzoneSoilDepth = static_cast<float>(r.number(QStringLiteral("SoilDepthXXX")));
    s.InitialWaterTableDepth = static_cast<float>(r.number(QStringLiteral("WaterTableDepthXXX")));
    s.WaterTableAtDrainDepth = r.boolean(QStringLiteral("WTDrainDepthXXX"));
    s.InitialECeRootzone = static_cast<float>(r.number(QStringLiteral("ECRootzoneXXX")));
    s.InitialECeSaturatedZone = static_cast<float>(r.number(QStringLiteral("ECSaturatedZoneXXX")));
    s.InitialECeGroundwater = static_cast<float>(r.number(QStringLiteral("ECGroundWaterXXX")));
    // The profile columns are read only when the row has more than 39 fields. Otherwise both
    // arrays keep their earlier values.
    if (r.fieldCount() > 39) {
        for (int i = 0; i < 3; ++i)
            s.InitialMoistureProfile[static_cast<std::size_t>(i)] =
                static_cast<float>(storedNumber(r, QStringLiteral("SoilMC%1XXX").arg(i)));
        for (int i = 0; i < 5; ++i)
            s.InitialSalinityProfile[static_cast<std::size_t>(i)] =
                static_cast<float>(storedNumber(r, QStringLiteral("SoilSal%1XXX").arg(i)));
    }
    return true;
}

// Flags a schedule that runs past the crop's harvest day, and controlled drainage that ends more
// than 91 days after it.
DateCheck checkIrrigationDates(const model::CROP& crop, const model::IrrigationPlan& plan)
{
    DateCheck check;
    const int harvest = crop.HarvestDuration();
    if (plan.GridActive()) {
        const int n = plan.NumberOfApplications();
        // A grid with no applications never conflicts.
        if (n > 0) {
            const std::optional<int> last = plan.ApplicationDay(n);
            // A missing day ranks above every number.
            check.scheduleConflict = !last || *last > harvest;
        }
    } else {
        const std::optional<int> last = plan.PeriodEndDay(plan.NumberOfPeriods());
        check.scheduleConflict = !last || *last > harvest;
    }
    // Example: harvest 150, start 200, duration 50 gives 250 > 241, so a conflict.
    if (plan.ControlledDrainage() && plan.CDStartDate() + plan.CDDuration() > harvest + 91)
        check.controlledDrainageConflict = true;
    return check;
}

} // namespace fluvo::scenariodb
