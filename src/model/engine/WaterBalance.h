#pragma once

#include "model/DayBalance.h"
#include "model/DayResults.h"
#include "model/engine/BalanceChecks.h"
#include "model/engine/EngineConstants.h"
#include "model/engine/EngineInputs.h"
#include "model/engine/Processes.h"
#include "model/engine/RunInterfaces.h"
#include "model/engine/RunModel.h"
#include "model/engine/RunStop.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace fluvo::model::engine {

namespace test {
struct EngineProbe;
}

class WaterBalance
{
    friend struct test::EngineProbe; // the engine tests' one door to the state and the processes
    friend RunOutcome engine::RunModel(const EngineScenario& scenario, const RunContext& context,
                                       Switches switches); // the one entry of a run

public:
    WaterBalance(const EngineScenario& scenario, const RunContext& context);

    //! What the last run left behind: its stop, the days handed, the initial water and salt.
    RunOutcome outcome() const;

private:
    //! Runs the whole simulation. The flags switch irrigation, drainage and salinity on. Every
    //! run starts from a cleared engine, also when one object runs several times.
    void RunModel(bool IrrigationOn, bool DrainageOn, bool SalinityOn);
    //! Hands the days of the next runs to another sink.
    void setResultsSink(ResultsSink* results) { m_context.results = results; }

    struct CropCopy
    {
        std::string Name;
        int PlantingDate = 0;
        int EmergenceDay = 0, Cover20Day = 0, FullCoverDay = 0, MaturityDay = 0, HarvestDay = 0,
            MaxRootDay = 0;
        float PlantingDepth = 0.0f, MaxRootDepth = 0.0f;
        int MaxCover = 0;
        float MulchCover = 0.0f, Kc = 0.0f, KcPond = 0.0f, MaxPond = 0.0f;
        bool ReduceETExcessWater = false;
        float Ky = 0.0f, PFraction = 0.0f, ToleranceThreshold = 0.0f, ToleranceSlope = 0.0f;
        float InterceptionA = 1.0f, InterceptionB = 0.0f;
    };

    struct IrrigationRules
    {
        int NumberOfPeriods = 0;
        std::vector<int> GridAmounts;
        std::vector<int> PeriodEndDays, TimingRules, TimingValues, AmountRules, AmountValues;
        int RainfallDays = 0, RainfallAmount = 0;
        bool Interception = false;
        float MaxFlowRateValue = kNoMaxFlowRate;
        float WaterSalinity = 0.0f;
        std::vector<float> RainfallBuffer;
        std::vector<int> PIRule, PreIrrigationDay;
        std::vector<float> PreIrrigationAmount;
    };

    // day values of the processes
    struct Day
    {
        float ECirr = 0; //!< salinity of the day's irrigation water [dS/m]
        //! Salinity of the water that reached the ground: the irrigation's salt in the day's irrigation
        //! and rain that the canopy did not hold back nor the curve number run off [dS/m].
        float ECground = 0;
        float Pi = 0, Em = 0, RsRunoff = 0, RsOverflow = 0, RsStore = 0, RsOverflowStore = 0, Ep = 0, Is = 0,
              F = 0, Pn = 0;
        float Ecap = 0, Es = 0, Tp = 0, Cap = 0, Tsoil = 0, Ttop = 0, Troot = 0;
        float Q = 0, Qs = 0;
        float s = 0, Ew = 0, Qd = 0, Ss = 0, St = 0;
        bool cascadeRan = false;
        bool pondStep = false;
        float unsatExpected = 0;
        int satTop = 4;              //!< the store at the top of the saturated zone (3 or 4)
        float overflowFromBelow = 0; //!< the overflow of water that rose from the saturated zone [mm]
        float pondSaltDown = 0;      //!< the salt of the pond's water that sank today [dS/m x mm]
        float pondWaterDown = 0;     //!< the pond's water that sank today [mm]
        // The saturated zone as the day found it, before the water table moved: the store at its top,
        // and the water and salinity of stores 3 and 4 [mm, dS/m].
        int startTop = 4;
        std::array<float, 5> startWater{}, startEC{};
        // Where the net inflow of the saturated zone went as the water table moved [mm]: the soil below
        // the drains that it filled as it rose over them, and the pond it rose into.
        float belowDrainsFromN = 0, risenToPond = 0;
        //! The water of a store 3 emptied by a falling water table that stays above the drains at field
        //! capacity [mm], and whether it emptied.
        float keptAbove = 0;
        bool topEmptied = false;
        float risingSalt = 0; //!< the salt the capillary rise took from the saturated zone [dS/m x mm]
        //! What the day's balance hands its checks of where the salt could concentrate (DayBalance):
        //! noted where the water moves, and never read by the model.
        struct Notes
        {
            float fromAbove = 0; //!< the saltiest water passed down to the saturated zone [dS/m]
            //! Per store, the water that left it and left its salt behind, and the water an
            //! unsaturated store passed down at the leaching efficiency [mm].
            std::array<float, 5> evaporated{}, drained{};
            void passedDown(float ec) { fromAbove = fromAbove > ec ? fromAbove : ec; }
            void leftItsSalt(int store, float water) { evaporated[static_cast<size_t>(store)] += water; }
            void drainedFrom(int store, float water) { drained[static_cast<size_t>(store)] += water; }
        } notes;
    };

private:
    // ---- the engine's state, grouped ----
    //! How the run went: its error stop, the days handed out, the set-up's totals.
    struct RunRecord
    {
        //! The run's error stop; reason None without one.
        RunStop runStop;
        //! Days handed to the results.
        int daysHanded = 0;
        //! Water of the profile at the end of the set-up [mm].
        double initialTotalWater = 0.0;
        //! Salt of the profile (stores and pond) at the end of the set-up [dS/m x mm].
        double initialTotalSalt = 0.0;
    };
    //! The run's switches and dates.
    struct RunFrame
    {
        bool irrigationOn = false, drainageOn = false, salinityOn = false, cdVersion = false;
        int RunDate = 0, FinishDate = 0;
        int DayOfYearNow = 0; //!< DayOfYear of RunDate
    };
    //! The crop calendar: the slots, the crop in the ground and its dates.
    struct CalendarState
    {
        int CropCount = 0;
        std::array<int, 5> CropPlantingDays{};
        int CropIndex = 0;
        bool CropInGround = false;
        int NextCrop = 0;
        int DaysAfterPlanting = -1;
        int CropStartDate = 0, CropEndDate = 0;
        bool IsRice = false;
        float SEW30Sum = -0.99f;
    };
    //! The crop state of the day: cover, roots, available water, stress factors.
    struct CropDayState
    {
        float CropCover = 0.0f, MulchFactor = 0.0f;
        float RootDepth = 0.0f, RootDepthYesterday = 0.0f;                                    //!< [m]
        float TAM = 0.0f, EAM = 0.0f;                                                         //!< [mm]
        float RootzoneWater = 0.0f, Deficit = 0.0f, DeficitAboveWT = 0.0f, SatDeficit = 0.0f; //!< [mm]
        float ETo = 0.0f, Tmax = 0.0f;                                                        //!< [mm]
        float Kss = 1.0f, Ksw1 = 1.0f, KswExcess = 1.0f, Ksw2 = 0.0f;
    };
    //! The five stores and the profile's totals.
    struct StoreState
    {
        std::array<float, 5> LayerECe{}, LayerEC{}, LayerDepth{};
        std::array<float, 5> wbLayerThickness{}, wbLayerStore{}, wbLayerWaterFraction{}, wbLayerSalt{};
        std::array<float, 4> wbLayerBottom{};
        float DrainWaterEC = 0.0f;
        float TopSoilTAM = 0.0f;
        double PreviousTotalWater = 0.0;
        float TotalSalt = 0.0f;
        float PeakSalt = 0.0f; //!< the most salt the profile has held in the run
        CumulativeWater Cumulative;
        float ECq = 0.0f; //!< EC of the percolating water; keeps its last value [dS/m]
    };
    //! The surface and the day's fluxes.
    struct SurfaceState
    {
        std::string WeirSetting;
        float wbWaterTableDepth = 0.0f; //!< [m]; negative when ponded
        float WT0 = 0.0f;               //!< water-table depth at the start of the day [m]
        float wbMulchStore = 0.0f, wbPondSalt = 0.0f;
        float wbRainfall = 0.0f, wbIrrigation = 0.0f, wbInterception = 0.0f;
        std::array<float, 3> wbSurfaceRunoff{};
        float wbActualET = 0.0f, wbDrainFlow = 0.0f, wbTubewellFlow = 0.0f;
    };
    //! Copies of the scenario: soil, curve, drainage and its geometry, crop, plan.
    struct ScenarioCopies
    {
        EngineSoil wbSoil;
        CurveNumberParams curve;
        EngineDrainage wbDrainage;
        float drainLevel = 0.0f; //!< [m]
        float drainRadius = 0.0f, halfSpacing = 0.0f, equivalentDepth = 0.0f, flowExponent = 2.0f;
        float seepageRate = 0.0f, tubewellsRate = 0.0f;
        CropCopy wbCrop;
        IrrigationRules wbIrrigationRules;
        std::array<std::array<int, 3>, 5> wbCDPeriods{};
    };
    //! What the irrigation rules remember from day to day.
    struct IrrigationMemory
    {
        float RainSum = 0.0f;
        int LastIrrigationDate = 0;
        float LastIrrigationAmount = 0.0f;
        int DaysSinceIrrigation = 0;
        int CurrentPeriod = 0;
    };
    //! The two-stage evaporation's state.
    struct EvaporationState
    {
        float EvapStageOneSum = 0.0f, EvapStageTwoSum = 0.0f, EvapStageTwoDays = 0.0f;
        float RecentInfiltration = 0.0f;
    };

    RunRecord m_record;
    RunFrame m_frame;
    CalendarState m_calendar;
    CropDayState m_crop;
    StoreState m_stores;
    SurfaceState m_surface;
    ScenarioCopies m_copies;
    IrrigationMemory m_irrigation;
    EvaporationState m_evaporation;
    Day day;

    // ---- procedures (one file per process) ----
    // set-up and loaders
    void LoadCrop(int slot);
    void SetInitialConditions(float& wt);
    void RootzoneAvailableWater(float root, float& tam, float& eam) const;
    // crop state
    void CropAtStart();
    void CropCalendarDay();
    void WaterOfTheNextPlan();
    float WaterOfPlan(int slot) const;
    void CropCoverAndRoots();
    void RootzoneMoisture();

private: // the crop state's steps (CropState.cpp)
    void CoverAndMulch();
    void GrowRoots();
    void RootsTakeOverStore2(float bottom);
    void RootsHandBackRootZone(float bottom);

    // irrigation
    void read_irrigation_data(int slot);
    void LoadCropIrrigationSettings(int count);
    float ComputePreIrrigation(int slot, int date, int plantingDay);
    float IrrigationForTargetSalinity(float T, int n, float c, float fc, float sp, float le);
    bool InControlledDrainagePeriod(int slot, int date, int plantingDay) const;
    void IrrigationSalinityOfDay();
    void IrrigationDecision();
    void IrrigationMemory();
    void InterceptionTopUpAndSalinityRules();

private: // the irrigation's steps (Irrigation.cpp)
    void LoadIrrigationGrid(const EngineCrop& crop);
    void LoadIrrigationPeriods(const EnginePlan& p);
    void FindCurrentPeriod();
    bool IrrigationDue(int timing, float t);
    bool IrrigationAmountOfRule(int amountRule, float a);
    void LimitToSupplyFlowRate(int timing, int amountRule);

    // surface water
    //
    // The salt's paths over the surface, each rule in one place. Runoff and overflow take salt by
    // five rules:
    //  - the runoff of the curve number takes the irrigation's share of its water at the
    //    irrigation's salinity (RunoffStep);
    //  - the pond's overflow of the water that reached it that day, and the runoff of a top soil
    //    that cannot take the day's water, take the salinity of the water that reached the ground
    //    (PondUpdate, DrainTopSoil);
    //  - beyond that water the pond's own water overflows, at the pond's salinity (PondUpdate);
    //  - water that rose from the saturated zone into the pond and over its brim takes the salinity
    //    of the store at the top of the zone, well mixed with the day's inflow (SaltOfRisenWater);
    //  - a crumb of water that no store has room for overflows and leaves its salt in a store with
    //    soil (HandOnStoresWithoutSoil), and a drift of the water table that none has room for
    //    overflows at its store's salinity (HandDriftUp).
    // The pond's salt reaches the soil by two roads: water that sinks from the pond takes its share
    // of the pond's salt into the saturated zone's inflow (PondSaltSinks, SaltOfSaturatedFlows), and
    // a pond that dries leaves all its salt to the top of the saturated zone (PondUpdate).
    void InterceptionAndMulch();
    void RunoffStep();
    void PondUpdate();
    //! The irrigation water that the canopy and the mulch held back today [mm]: it evaporated there,
    //! and its salt reaches the ground with the rest of the irrigation's.
    float IrrigationHeldBack() const;
    //! The water that left the pond's salt behind today, its evaporation and the irrigation held back
    //! [mm], by which the soil that takes the salt of a pond gone dry or sunk away finds it
    //! concentrated (DayBalance::evaporated).
    float PondConcentrated() const;
    // evaporation and transpiration
    void SoilEvaporation();
    void Transpiration();
    void UpdateRecentInfiltration();

private: // the steps of evaporation and transpiration (Evapotranspiration.cpp)
    void EvaporationFromWaterTable();
    void TwoStageEvaporation(float D);
    //! The water of the top soil at field capacity [mm].
    float TopSoilAtFieldCapacity() const;
    bool SaltStress();
    //! The root zone's salinity as the crop feels it: of the EC (LayerEC) or ECe (LayerECe) of the
    //! stores, weighted by the depth of the roots in each.
    float RootzoneSalinity(const std::array<float, 5>& of) const;
    //! The EC shown of the water the roots reach: the salt over the water of the stores they reach
    //! (ShownWaterEC).
    float RootzoneWaterSalinity() const;
    float ExcessWaterTranspiration();
    float CapillaryRiseIntoRoots(float Tp) const;
    float WaterStressedTranspiration(float Tp, float Cap);
    void ShareOutGround(float& Tp, float& Cap);
    void SplitSoilTranspiration(float Tsoil, float& Ttop, float& Troot) const;
    void LimitTranspirationToStores(float& Cap, float& Ttop, float& Troot);

    // unsaturated zone
    void UnsaturatedCascade();
    //! EC and ECe of every store (SalinityOfStore): at the day's end and in the set-up.
    void UpdateSalinity();
    //! EC of every store: what the day's salt moves read between them (the ECe is read only
    //! from the day's end on).
    void UpdateEC();
    //! EC of store i from its salt and water, and its ECe from its salt and its soil.
    void SalinityOfStore(int i);
    void UpdateWaterFractions();
    void RootzoneWaterAndDeficit(float rootdepth, float wt, float& water, float& deficit) const;
    float UnsaturatedWater() const;

private: // the unsaturated zone's steps (Unsaturated.cpp)
    void DrainTopSoil(float Pin, float& Q, float& Qs);
    void DrainRootZoneStore(float& Q, float& Qs);
    void DrainStoreBelowRoots(float& Q, float& Qs);
    void GiveNoMoreThanHeld(int i, std::initializer_list<float*> takers);
    void DrainAboveFieldCapacity(int i, float& Q);
    void LeachStore(int i, float Q, float& Qs);

    // crumbs (Crumbs.cpp)
    //! Whether store i holds soil: a store no thicker than a rounding holds none.
    bool HasSoil(int i) const { return m_stores.wbLayerThickness[static_cast<size_t>(i)] > kNoSoilThickness; }
    //! Whether soil `thickness` thick [mm] is a soil sample: its saturated paste would hold
    //! kLeastWaterForECe of water, or it is kSampleThickness thick.
    bool IsSoilSample(float thickness) const
    {
        return thickness >= kSampleThickness ||
               thickness * m_copies.wbSoil.SaturatedPaste >= kLeastWaterForECe;
    }
    //! Whether store i is thick enough to be a soil sample.
    bool IsSoilSample(int i) const { return IsSoilSample(m_stores.wbLayerThickness[static_cast<size_t>(i)]); }
    //! The largest crumb of water [mm] and of salt [dS/m x mm] that rounding leaves in a store.
    float WaterCrumb() const;
    float SaltCrumb() const;
    //! The water [mm] by which a store may hold more than its soil holds: a few roundings.
    float StoreOverfill() const;
    //! The store that takes a crumb of water and salt from store `from`: the nearest with soil
    //! whose water and salt stay between zero and what its soil holds; -1 when none can.
    int CrumbTaker(int from, float water, float salt) const;
    //! A store without soil keeps no water or salt: what rounding left in store from (its water,
    //! its salt or both) goes to store to, so that nothing is lost.
    void HandOnCrumbs(int from, int to, bool water = true, bool salt = true);
    //! What store i holds when saturated [mm].
    float Room(int i) const;
    //! A few roundings of what an unsaturated store holds when saturated, `room` [mm]: by so much it
    //! may hold more.
    static float RoomRounding(float room)
    {
        return kStoreRoundings * std::numeric_limits<float>::epsilon() * room;
    }
    //! Whether unsaturated store i holds more water than its soil holds, beyond rounding.
    bool Overfull(int i) const;
    //! Whether any store holds a crumb: a store without soil anything, a store with soil less than
    //! nothing or more than its soil holds.
    bool AnyCrumbs() const;
    //! At the end of the day: the crumbs of the stores without soil, and those below zero or over
    //! the soil's room in the stores with soil, go to the stores that can take them.
    void HandOnTheDaysCrumbs();
    using Touched = std::array<bool, 5>;
    //! A store without soil holds nothing: its crumbs go on, or overflow where no store has room.
    void HandOnStoresWithoutSoil(Touched& touched);
    //! A store with soil holds neither less than nothing nor more than its soil holds.
    void HandOnCrumbsOfStoresWithSoil(Touched& touched);
    //! What saturated store k holds over its soil below the water table, `over` [mm], goes to the
    //! nearest unsaturated store with room for it, with its share of the salt, or overflows.
    void HandDriftUp(int k, float over);

    // saturated zone
    void SaturatedZone();
    void ExcessWaterSum();

private: // the saturated zone's steps (Saturated.cpp)
    int PlantingDayOfSlot(int slot) const;
    float DrainFlowOfDay(int& j);
    void SeepageAndTubewells(int j, float& s, float& tw);
    void LimitOutflowsToWaterHeld(float& q, float& tw, float& s);
    int SaturatedTop(float wt) const;
    void SaturatedTopWithSoil();
    void PondSaltSinks(float before, float& to);
    void OverflowPond();
    int WaterTableMoves(float N, float& wt0);
    void SaturatedZoneFillsUp(float N, float& wt0);
    void StoreAboveDrainsEmpties(float& N, float& wt0);
    void StoreBelowDrainsRises(float& N, float& wt0);
    void SaltOfSaturatedFlows(float q, float s, float tw, float F);
    //! The day's inflow of the saturated zone (percolation, seepage in, the pond's water that sank)
    //! and the salt of it not yet placed [mm, dS/m x mm], at its salinity [dS/m].
    struct SaturatedInflow
    {
        float water = 0.0f, salt = 0.0f, ec = 0.0f;
    };
    SaturatedInflow InflowOfSaturatedZone(float s);
    //! The outflows' salt; returns the water they drew from the top of the zone as the day found it.
    float SaltOfOutflows(float q, float s, float tw, float F, SaturatedInflow& in);
    //! How the outflows draw: the store the top's water is in, whether they pass through the
    //! groundwater store below it, the groundwater they have not yet taken [mm], and the salinity
    //! of the water the top gives [dS/m].
    struct GroundwaterDraw
    {
        size_t top = 4;
        bool through4 = false;
        float groundwater = 0.0f, ec = 0.0f;
    };
    float SaltFromGroundwater(GroundwaterDraw& draw, float water);
    void PlaceInflow(SaturatedInflow& in, float fromTop);
    void SaltOfRisenWater();
    void StoresCrossedByWaterTable(int crossing, float wt0);
    void CapillarySaltRises(float F);

    // balance
    double TotalWater() const;
    //! The water that sets the scale of the rounding of the day's water balance [mm].
    double WaterScale() const;
    float SaltSum() const;
    bool UnsaturatedChecks();
    bool SaturatedChecks();
    void RangeChecks();

private:
    // the set-up, in order; each false when the run stops
    bool SetUp();
    bool StartClean();
    void LoadDatesAndCalendar();
    bool LoadSoil();
    bool LoadInitialConditions(float& initialWt);
    bool LoadDrains(float initialWt);
    void LoadCurveTopSoilAndCrop();
    bool CheckCropAtStart();
    bool SetStoreGeometry(float initialWt);
    void SetInitialWater();
    void SetInitialSalt();
    void SetEvaporationState();
    void SetLoopDates();
    // the day, in order; each false when the run ends
    bool RunDay();
    void StartDay();
    bool ReadClimate();
    void CropOfDay();
    bool IrrigationOfDay();
    bool SurfaceAndEvaporation();
    bool UnsaturatedZoneOfDay();
    void SaturatedZoneOfDay();
    bool EndOfDay();
    void HandOverDay();
    bool NextDay();
    // the end of the day
    void EndOfDayRefresh();
    //! Water that a saturated store holds over its soil below the water table [mm].
    struct Drift
    {
        int store = 4;
        float over = 0.0f;
    };
    //! Sets the water table back where its store puts it; hands back a drift it cannot take up.
    Drift WaterTableBackToItsStore();
    void RefreshLayerDepths();
    //! The stores' depths, and the thickness of the saturated stores, from the unsaturated stores'
    //! thickness and the drains.
    void RefreshStoreDepths();
    void HandOver();
    //! The EC and ECe that the day's results show for each store: its own, or for the top soil, the
    //! root zone and a sliver of the unsaturated zone on a day they are too thin to be a soil sample
    //! (IsSoilSample), the soil's that holds their depth (the root zone's with a crop in the ground
    //! that of the soil the roots reach: its ECe as the crop feels it, its EC of the roots' water).
    void ShownSalinities(StoreValues& ec, StoreValues& ece) const;
    //! The EC shown of soil water that holds `salt` [dS/m x mm] in `water` [mm]: its salt over its
    //! water, no more than a saturated brine's (kSaturatedBrineEC); salt held without water lies
    //! precipitated under the brine its last water was; no salt shows 0.
    static float ShownWaterEC(float salt, float water);
    //! The EC shown of the day's drain water: the salt the drains took over their water, no more
    //! than a saturated brine's.
    float ShownDrainWaterEC() const;
    //! The first of `stores` that is a soil sample; the last where none is.
    size_t SampleOf(std::initializer_list<int> stores) const;
    CdDayResults CdDayResultsNow() const;
    //! The day's balance as it stands, and the finer terms of its checks.
    DayBalance DayBalanceNow() const;
    WaterTerms DayWaterTerms() const;
    SaltTerms DaySaltTerms() const;
    //! Stops the run on the day being worked (the start date in the set-up).
    void stop(StopReason reason, float value = 0.0f);
    bool stopped() const { return m_record.runStop.reason != StopReason::None; }
    bool DayValuesFinite() const;
    bool InputsFinite() const;
    int CurrentAmountRule() const;

    //! An invalid plan or a declined target-salinity irrigation: the day stops after the
    //! unsaturated zone.
    std::optional<StopReason> m_pendingStop;
    //! The day's balance, taken by the saturated zone's checks and handed on with the day.
    DayBalance m_balance;
    const EngineScenario* m_scenario;
    RunContext m_context;
};

} // namespace fluvo::model::engine
