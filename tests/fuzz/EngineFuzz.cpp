// The water and salt balance engine over hostile scenarios: every value that the scenario's
// records and run settings hold, anywhere within the range that the record loaders let in (the
// editors' ranges, one table with the loaders: scenariodb/RecordLoaders.h) and in any combination
// (the editors' cross checks are not assumed), the controlled-drainage variant's daily inputs
// within the input grid's limits, a climate of any values in range, and every combination of the
// operation modes; and the corners that such draws seldom meet: ponded plans, drains on the
// impermeable layer or millimetres above it, a lateral outflow, a water table millimetres from the
// drain level or below it under cloudbursts, a top soil that runs off saturated. The days go into
// a result set, as in the program.
//
// Every day a run hands on must keep the physical invariants (the water table inside the
// profile, no flow, store, salt or salinity below zero, evapotranspiration within what the
// weather supplies, the day's water and salt balances closed and each day starting from the
// salt the day before left, no door carrying water saltier than the saltiest water in the field,
// no store ending a day saltier than the water it could take and the day's evaporation and
// leaching allow, no saturated store growing saltier over the run than the water that reaches it,
// no salt in a pond of no water, no water fraction above saturation:
// tests/model/engine/DayInvariants.h), and no run may stop on a broken
// balance, a store out of its range or a value that is not a number. Any of these aborts: it is
// a fault of the engine's rules, never a message for the user.

#include "../model/engine/DayInvariants.h"
#include "FuzzSupport.h"

#include "cd/CdInputRules.h"
#include "model/CropCalendar.h"
#include "model/engine/Processes.h"
#include "model/engine/RunModel.h"
#include "platform/core/DateSerial.h"
#include "results/Results.h"
#include "scenariodb/RecordLoaders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace fluvo::model::engine;
using fluvo::model::TableCdData;
using fluvo::scenariodb::RecordKind;

namespace {

//! Values drawn from the input within the loaders' range of a database field.
class ScenarioValues
{
public:
    explicit ScenarioValues(fluvo::fuzz::ValueSource& v) : m_v(v) {}

    float number(RecordKind kind, std::string_view column)
    {
        const fluvo::scenariodb::FieldRange& r = range(kind, column);
        return m_v.between(static_cast<float>(r.lo), static_cast<float>(r.hi));
    }
    int whole(RecordKind kind, std::string_view column)
    {
        const fluvo::scenariodb::FieldRange& r = range(kind, column);
        return m_v.integer(static_cast<int>(r.lo), static_cast<int>(r.hi));
    }
    //! A count of list items: small counts often, any the loaders take sometimes.
    int count(RecordKind kind, std::string_view column)
    {
        return m_v.flag() ? m_v.integer(0, 12) : whole(kind, column);
    }
    //! An item of a plan's lists of three-character numbers.
    int listItem() { return m_v.integer(fluvo::scenariodb::kPlanListLo, fluvo::scenariodb::kPlanListHi); }
    fluvo::fuzz::ValueSource& source() { return m_v; }

private:
    //! The loaders' range of a column; a column without one is a fault of this target.
    static const fluvo::scenariodb::FieldRange& range(RecordKind kind, std::string_view column)
    {
        const fluvo::scenariodb::FieldRange* r = fluvo::scenariodb::fieldRange(
            kind, QString::fromLatin1(column.data(), static_cast<qsizetype>(column.size())));
        if (!r)
            std::abort();
        return *r;
    }

    fluvo::fuzz::ValueSource& m_v;
};

constexpr RecordKind kSoil = RecordKind::SoilTypes;
constexpr RecordKind kDrains = RecordKind::DrainageScenarios;
constexpr RecordKind kCrop = RecordKind::CropTypes;
constexpr RecordKind kPlan = RecordKind::IrrigationPlans;
constexpr RecordKind kSettings = RecordKind::SavedScenarios;

//! The plan's single values; its lists come last (listsOfPlan), so that a long list does not use
//! up the input that the rest of the scenario is drawn from.
EnginePlan plan(ScenarioValues& s)
{
    fluvo::fuzz::ValueSource& v = s.source();
    EnginePlan p;
    p.GridActive = v.flag();
    p.Rainfall = v.flag();
    p.RainfallAmount = s.whole(kPlan, "RainfallAmountXXX");
    p.RainfallDays = s.whole(kPlan, "RainfallDaysXXX");
    p.Interception = v.flag();
    p.LimitMaxFlowRate = v.flag();
    p.MaxFlowRateValue = s.number(kPlan, "MaxFlowAmountXXX");
    p.WaterSalinity = s.number(kPlan, "WaterSalinityXXX");
    p.ControlledDrainage = v.flag();
    p.CDStartDate = s.whole(kPlan, "CDStartDateXXX");
    p.CDDuration = s.whole(kPlan, "CDDurationXXX");
    p.PIRule = s.whole(kPlan, "PIRuleXXX");
    p.PreIrrigationDay = s.whole(kPlan, "PreIrrigationDatXXX");
    p.PreIrrigationAmount = s.number(kPlan, "PreIrrigationAmountXXX");
    p.SalinityRule = s.whole(kPlan, "SalinityRuleXXX");
    p.SalinityRuleActive = v.flag();
    p.SalinityRuleTargetValue = s.number(kPlan, "SalinityRuleValueXXX");
    p.SalinityTriggerValue = s.number(kPlan, "SalinityRuleTriggerValueXXX");
    return p;
}

//! The grid's applications or the rule periods, as the plan's lists give them to the engine: a
//! missing item reads 0, and periods past the twelfth the plan holds are all 0.
void listsOfPlan(ScenarioValues& s, EnginePlan& p)
{
    fluvo::fuzz::ValueSource& v = s.source();
    const int n = s.count(kPlan, "NumberOfApplications");
    for (int i = 0; i < n; ++i) {
        if (p.GridActive) {
            p.Applications.push_back({s.listItem(), s.listItem()});
        } else if (i >= 12) {
            p.Periods.push_back({});
        } else {
            // A rule code of the rules the plans offer (some of them invalid), or any list item.
            const int code = v.flag() ? v.integer(0, 7) * 10 + v.integer(0, 7) : s.listItem();
            p.Periods.push_back({s.listItem(), code == 50 ? 0 : code, s.listItem(), s.listItem()});
        }
    }
}

EngineCrop crop(ScenarioValues& s, int slot)
{
    fluvo::fuzz::ValueSource& v = s.source();
    EngineCrop c;
    c.Name = v.flag() ? "Rice " + std::to_string(slot) : "Crop " + std::to_string(slot);
    c.PlantingDate = s.whole(kCrop, "PlantingDate");
    c.EmergenceDuration = s.whole(kCrop, "EmergenceDateXXX");
    c.Cover20Duration = s.whole(kCrop, "Cover20DateXXX");
    c.FullCoverDuration = s.whole(kCrop, "FullCoverDateXXX");
    c.MaturityDuration = s.whole(kCrop, "MaturityDateXXX");
    c.HarvestDuration = s.whole(kCrop, "HarvestDate");
    c.MaxRootDuration = s.whole(kCrop, "MaxRootDateXXX");
    c.PlantingDepth = s.number(kCrop, "PlantingDepthXXX");
    c.MaxRootDepth = s.number(kCrop, "MaxRootDepthXXX");
    c.MaxCover = s.whole(kCrop, "MaxCoverXXX");
    c.CropCoefficient = s.whole(kCrop, "CropCoefficientXXX");
    c.MulchCover = s.number(kCrop, "MulchCoverXXX");
    c.AdjustInterception = v.flag();
    c.InterceptionParameterA = s.number(kCrop, "InterceptionParameterAXXX");
    c.InterceptionParameterB = s.number(kCrop, "InterceptionParameterBXXX");
    c.ReduceETExcessWater = v.flag();
    c.ToleranceSlope = s.number(kCrop, "ToleranceSlopeXXX");
    c.ToleranceThreshold = s.number(kCrop, "ToleranceThresholdXXX");
    c.PFraction = s.number(kCrop, "pFractionXXX");
    c.Ky = s.number(kCrop, "KyXXX");
    c.MaxPond = s.number(kCrop, "MaxPondDepthXXX") * 10.0f; // stored in cm
    c.KcPond = s.number(kCrop, "KcPondXXX");
    c.IrrigationPlan = plan(s);
    return c;
}

//! A day's controlled-drainage input as the grid holds it: empty, a word or a number.
std::string cdText(fluvo::fuzz::ValueSource& v, double lo, double hi, bool words)
{
    switch (v.integer(0, words ? 3 : 1)) {
    case 0:
        return {};
    case 2:
        return "OPEN";
    case 3:
        return "CLOSED";
    default:
        return FixedText(v.between(static_cast<float>(lo), static_cast<float>(hi)), 3);
    }
}

//! The corners that the draws above seldom meet, chosen by the input's last values: ponded plans,
//! drains on the impermeable layer (with the water table on it, or anywhere), and a lateral
//! outflow over a stretch of days. An input used up before them meets none, so that the seeds kept
//! before keep their scenarios.
void corners(ScenarioValues& values, EngineScenario& s, TableCdData& cd)
{
    fluvo::fuzz::ValueSource& v = values.source();
    const int corner = v.integer(0, 7);
    if ((corner & 1) != 0) {
        // Every crop kept under water by its plan: irrigate when the pond falls to the lower
        // depth, refill to the upper, within the crop's largest pond.
        for (EngineCrop& c : s.crops) {
            c.MaxPond = std::max(c.MaxPond, v.between(1.0f, 200.0f));
            c.KcPond = values.number(kCrop, "KcPondXXX");
            EnginePlan& p = c.IrrigationPlan;
            p.GridActive = false;
            const int refill = v.integer(1, static_cast<int>(c.MaxPond));
            p.Periods = {{c.HarvestDuration, 77, v.integer(0, refill), refill}};
        }
    }
    if ((corner & 2) != 0) {
        // Drains on the impermeable layer: the drain level, their depth and half the pipe, is the
        // layer's depth.
        s.drainage.Installed = true;
        s.drainage.DepthToImpermeable = s.drainage.Depth + s.drainage.Size / 2.0f;
        if (v.flag()) {
            s.settings.WaterTableAtDrainDepth = false;
            s.settings.InitialWaterTableDepth = s.drainage.DepthToImpermeable;
        }
    }
    if ((corner & 4) != 0) {
        // A lateral outflow of the controlled-drainage variant over a stretch of days.
        cd.cdVersion = true;
        const int from =
            s.settings.RunStartDate + v.integer(0, s.settings.RunFinishDate - s.settings.RunStartDate);
        const int days = v.integer(1, 400);
        const float rate = v.between(0.0f, static_cast<float>(fluvo::cd::kMaxSeepage));
        for (int d = from; d < from + days && d <= s.settings.RunFinishDate; ++d)
            cd.rows[d].seepage = FixedText(-rate, 3);
    }
}

//! More corners, read after those above (so that the seeds kept before keep their scenarios), where
//! salt can part from its water inside the profile: drains millimetres above the impermeable layer
//! with seepage in or out, a water table starting millimetres from the drain level, fills from a
//! water table below the drains under cloudbursts, and runoff from a saturated top soil.
void storeCorners(ScenarioValues& values, EngineScenario& s, TableCdData& cd)
{
    fluvo::fuzz::ValueSource& v = values.source();
    const int corner = v.integer(0, 15);
    const auto level = [&s] { return s.drainage.Depth + s.drainage.Size / 2.0f; };
    if ((corner & 1) != 0) {
        // A groundwater store millimetres thick, which lateral seepage passes by or leaves from.
        s.drainage.Installed = true;
        s.drainage.DepthToImpermeable = level() + v.between(0.0f, 0.01f);
        s.drainage.seepage = true;
        s.drainage.SeepageRate = values.number(kDrains, "SeepageRateXXX");
        if (v.flag()) {
            cd.cdVersion = true;
            const float rate = v.between(0.0f, 10.0f);
            for (int d = s.settings.RunStartDate; d <= s.settings.RunFinishDate; ++d)
                cd.rows[d].seepage = FixedText(-rate, 3);
        }
    }
    if ((corner & 2) != 0 && s.drainage.Installed) {
        // The water table a few millimetres from the drain level, where small flows carry it across.
        s.settings.WaterTableAtDrainDepth = false;
        s.settings.InitialWaterTableDepth =
            std::min(level() + v.between(-0.01f, 0.01f), s.drainage.DepthToImpermeable);
    }
    if ((corner & 4) != 0 && s.drainage.Installed) {
        // A water table below the drains, a soil that lets a cloudburst through, and cloudbursts.
        s.settings.WaterTableAtDrainDepth = false;
        s.settings.InitialWaterTableDepth = v.between(level(), s.drainage.DepthToImpermeable);
        s.soil.K = v.between(1.0f, 50.0f);
    }
    if ((corner & 12) != 0) {
        // Days of heavy rain; on a soil that lets little through its top soil runs off saturated.
        if ((corner & 8) != 0)
            s.soil.K = v.between(0.0f, 0.1f);
        const int every = v.integer(2, 60);
        const float rain = v.between(100.0f, 500.0f);
        for (size_t d = static_cast<size_t>(v.integer(0, every - 1)); d < s.climate.Rainfall.size();
             d += static_cast<size_t>(every))
            s.climate.Rainfall[d] = rain;
    }
}

[[noreturn]] void fault(int day, const std::string& what)
{
    std::fprintf(stderr, "engine fault on %s: %s\n", fluvo::platform::formatDdMmYyyy(day).c_str(),
                 what.c_str());
    std::abort();
}

//! Hands each day on to the result set after checking its invariants.
class CheckedSink : public fluvo::model::ResultsSink, public fluvo::model::DayBalanceSink
{
public:
    CheckedSink(fluvo::results::Results& set, const EngineScenario& scenario, Switches switches)
        : m_set(set), m_invariants(scenario, switches)
    {}
    void AddBalance(const fluvo::model::DayBalance& balance) override { m_invariants.balance(balance); }
    void AddResults(const fluvo::model::DayResults& day) override
    {
        const std::string broken = m_invariants.check(day);
        if (!broken.empty())
            fault(day.NewDate, broken);
        m_set.AddResults(day);
    }

private:
    fluvo::results::Results& m_set;
    fluvo::model::engine::test::DayInvariants m_invariants;
};

//! An error stop that only a fault of the rules can cause (the others are the scenario's).
bool faultStop(StopReason reason)
{
    switch (reason) {
    case StopReason::UnsaturatedWaterBalance:
    case StopReason::UnsaturatedSaltBalance:
    case StopReason::SaturatedWaterBalance:
    case StopReason::CumulativeWaterBalance:
    case StopReason::SaturatedSaltBalance:
    case StopReason::RangeViolation:
    case StopReason::DayNotFinite:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fluvo::fuzz::ValueSource v(data, size);
    ScenarioValues values(v);
    EngineScenario s;
    s.soil.Saturation = values.number(kSoil, "Saturation");
    s.soil.FieldCapacity = values.number(kSoil, "FieldCapacity");
    s.soil.PWP = values.number(kSoil, "PWP");
    s.soil.SoilEvapU = values.number(kSoil, "SoilEvapUXXX");
    s.soil.SoilEvapAlpha = values.number(kSoil, "SoilEvapAlphaXXX");
    s.soil.Tau = values.number(kSoil, "TauXXX");
    s.soil.K = values.number(kSoil, "KvalueXXX");
    s.soil.CurveNumber = static_cast<std::int16_t>(values.whole(kSoil, "CurveNumberXXX"));
    s.soil.LeachingEfficiency = values.number(kSoil, "LeachingEfficiencyXXX");
    s.soil.SaturatedPaste = values.number(kSoil, "SaturatedPasteXXX");
    s.soil.SoilProfile = values.number(kSoil, "SoilProfileXXX");
    s.drainage.DepthToImpermeable = values.number(kDrains, "DepthToXXX");
    s.drainage.Installed = v.flag();
    s.drainage.Depth = values.number(kDrains, "Depth");
    s.drainage.Size = values.number(kDrains, "Size");
    s.drainage.Spacing = static_cast<float>(values.whole(kDrains, "Spacing"));
    s.drainage.seepage = v.flag();
    s.drainage.SeepageRate = values.number(kDrains, "SeepageRateXXX");
    s.drainage.Tubewells = v.flag();
    s.drainage.TubewellsRate = values.number(kDrains, "TubewellsRateXXX");
    const int crops = v.integer(0, 4);
    for (int slot = 1; slot <= crops; ++slot)
        s.crops.push_back(crop(values, slot));

    // The run: anywhere in the dates the settings take, or in this century; up to 800 days.
    const int days = v.integer(1, 800);
    const int start = v.flag()
                          ? v.integer(fluvo::platform::kMinSerial, fluvo::platform::kMaxSerial - days + 1)
                          : fluvo::platform::serialFromYmd(v.integer(1990, 2030), v.integer(1, 12), 1);
    s.settings.RunStartDate = start;
    s.settings.RunFinishDate = start + days - 1;
    s.settings.InitialWaterTableDepth = values.number(kSettings, "WaterTableDepthXXX");
    s.settings.InitialAtFieldCapacity = v.flag();
    s.settings.WaterTableAtDrainDepth = v.flag();
    for (int i = 0; i < 3; ++i)
        s.settings.InitialMoistureProfile[static_cast<size_t>(i)] =
            values.number(kSettings, "SoilMC" + std::to_string(i) + "XXX");
    for (int i = 0; i < 5; ++i)
        s.settings.InitialSalinityProfile[static_cast<size_t>(i)] =
            values.number(kSettings, "SoilSal" + std::to_string(i) + "XXX");
    s.settings.InitialECeRootzone = values.number(kSettings, "ECRootzoneXXX");
    s.settings.InitialECeSaturatedZone = values.number(kSettings, "ECSaturatedZoneXXX");
    s.settings.InitialECeGroundwater = values.number(kSettings, "ECGroundWaterXXX");
    // The crop in the ground at the start and its root depth: as the Run command works them out
    // (the depth on the crop's root curve), or anything.
    s.settings.RunCropAtStart = v.integer(0, crops);
    if (v.flag() && s.settings.RunCropAtStart > 0) {
        const EngineCrop& c = s.crops[static_cast<size_t>(s.settings.RunCropAtStart - 1)];
        const int planted = fluvo::model::SeasonStartDate(c.PlantingDate, start);
        s.settings.RunRootDepthAtStart = fluvo::model::RootDepthOnDay(start - planted, c.PlantingDepth,
                                                                      c.MaxRootDuration - 1, c.MaxRootDepth);
    } else {
        s.settings.RunRootDepthAtStart = v.flag() ? 0.0f : v.between(0.0f, 5.0f);
    }
    const bool irrigation = v.flag(), drainage = v.flag(), salinity = v.flag();

    // The climate: a pattern of a few days repeated over the run.
    s.climate.Start = start;
    std::vector<std::pair<float, float>> pattern(static_cast<size_t>(v.integer(1, 8)));
    for (auto& [et, rain] : pattern) {
        et = v.between(0.0f, 30.0f);
        rain = v.between(0.0f, 500.0f);
    }
    for (int d = 0; d < days; ++d) {
        s.climate.ET.push_back(pattern[static_cast<size_t>(d) % pattern.size()].first);
        s.climate.Rainfall.push_back(pattern[static_cast<size_t>(d) % pattern.size()].second);
    }

    // The controlled-drainage variant: inputs on a few days of the run (a setting stays until the
    // next), within the grid's limits.
    TableCdData cd;
    cd.cdVersion = v.flag();
    const int entries = cd.cdVersion ? v.integer(0, 8) : 0;
    for (int i = 0; i < entries; ++i) {
        TableCdData::Row& row = cd.rows[start + v.integer(0, days - 1)];
        row.weir = cdText(v, 0.0, fluvo::cd::kMaxWeirDepth, true);
        row.seepage = cdText(v, -fluvo::cd::kMaxSeepage, fluvo::cd::kMaxSeepage, false);
        row.salinity = cdText(v, 0.0, fluvo::cd::kMaxSalinity, false);
    }

    for (EngineCrop& c : s.crops)
        listsOfPlan(values, c.IrrigationPlan);
    corners(values, s, cd);
    storeCorners(values, s, cd);

    fluvo::results::Results set;
    fluvo::results::RunInputs inputs;
    inputs.modes = {!irrigation, !drainage, !salinity};
    inputs.runSettings.RunStartDate = s.settings.RunStartDate;
    inputs.runSettings.RunFinishDate = s.settings.RunFinishDate;
    set.LoadInputSummary(QStringLiteral("fuzz"), inputs);
    set.CreateResultsArray(
        fluvo::results::Results::monthsOfRun(s.settings.RunStartDate, s.settings.RunFinishDate), inputs);
    const Switches switches{irrigation, drainage, salinity};
    CheckedSink sink(set, s, switches);
    RunContext context;
    context.results = &sink;
    context.balances = &sink;
    context.cdData = cd.cdVersion ? &cd : nullptr;
    const RunOutcome outcome = RunModel(s, context, switches);
    if (faultStop(outcome.stop.reason))
        fault(outcome.stop.day, outcome.errorText());
    if (!outcome.stopped())
        set.CalculateAllSummaryData();
    return 0;
}
