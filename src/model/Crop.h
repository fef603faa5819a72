#pragma once
// Crop type of one crop slot: its calendar in days after planting from a planting day of the
// year, rooting, cover, interception, salinity tolerance, yield response and ponding parameters,
// its daily growth table and its irrigation plan.
//
// Stage durations count the planting day as day 1; the derived ...Date values are day numbers
// counted on from 1 January of the planting year (above 365 for a season that crosses the year
// end). Days after planting n count the planting day as 0, as the engine counts them.

#include "model/IrrigationPlan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fluvo::model {

class CROP
{
public:
    //! The crop's irrigation plan; a crop always has one.
    const ::fluvo::model::IrrigationPlan& IrrigationPlan() const { return m_plan; }
    ::fluvo::model::IrrigationPlan& IrrigationPlan() { return m_plan; }
    //! Replaces the crop's plan (callers clear a crop's irrigation with a new, empty plan).
    void setIrrigationPlan(::fluvo::model::IrrigationPlan plan) { m_plan = std::move(plan); }

    //! Planting day [day of a 365-day year], 1 = 1 January.
    std::int16_t PlantingDate() const { return m_plantingDate; }
    void setPlantingDate(double v);
    std::int16_t EmergenceDuration() const { return m_emergenceDuration; } //!< [days after planting]
    void setEmergenceDuration(double v);
    int EmergenceDate() const { return m_plantingDate + m_emergenceDuration - 1; } //!< [day number]
    std::int16_t Cover20Duration() const { return m_cover20Duration; } //!< 20 % cover [days after planting]
    void setCover20Duration(double v);
    int Cover20Date() const { return m_plantingDate + m_cover20Duration - 1; }
    std::int16_t FullCoverDuration() const { return m_fullCoverDuration; } //!< [days after planting]
    void setFullCoverDuration(double v);
    int FullCoverDate() const { return m_plantingDate + m_fullCoverDuration - 1; }
    std::int16_t MaturityDuration() const { return m_maturityDuration; } //!< cover starts to fall [days]
    void setMaturityDuration(double v);
    int MaturityDate() const { return m_plantingDate + m_maturityDuration - 1; }
    //! Length of the season from planting to harvest [days], the planting day being day 1.
    std::int16_t HarvestDuration() const { return m_harvestDuration; }
    void setHarvestDuration(double v);
    int HarvestDate() const { return m_plantingDate + m_harvestDuration - 1; }
    std::int16_t MaxRootDuration() const { return m_maxRootDuration; } //!< [days after planting]
    void setMaxRootDuration(double v);
    int MaxRootDate() const { return m_plantingDate + m_maxRootDuration - 1; }
    //! Root depth on the planting day [m].
    float PlantingDepth() const { return m_plantingDepth; }
    void setPlantingDepth(double v);
    //! Maximum root depth [m].
    float MaxRootDepth() const { return m_maxRootDepth; }
    void setMaxRootDepth(double v);
    //! Maximum crop cover [%] (the engine's cover; not the growth table's).
    std::int16_t MaxCover() const { return m_maxCover; }
    void setMaxCover(double v);
    //! Crop coefficient at full cover x 100 [%].
    std::int16_t CropCoefficient() const { return m_cropCoefficient; }
    void setCropCoefficient(double v);
    //! Share of the surface under mulch [%].
    std::int16_t MulchCover() const { return m_mulchCover; }
    void setMulchCover(double v);
    //! Parameter a of the interception rule [-].
    float InterceptionParameterA() const { return m_interceptionParameterA; }
    void setInterceptionParameterA(double v);
    //! Parameter b of the interception rule [mm].
    std::int16_t InterceptionParameterB() const { return m_interceptionParameterB; }
    void setInterceptionParameterB(double v);
    //! Name of the crop type, the key of its record (UTF-8), held unchanged.
    const std::string& Name() const { return m_name; }
    void setName(const std::string& v) { m_name = v; }
    const std::string& Comments() const { return m_comments; }
    void setComments(const std::string& v) { m_comments = v; }
    bool AdjustInterception() const { return m_adjustInterception; }
    void setAdjustInterception(bool v) { m_adjustInterception = v; }
    bool Deletable() const { return m_deletable; }
    void setDeletable(bool v) { m_deletable = v; }
    //! Transpiration is reduced under excess water.
    bool ReduceETExcessWater() const { return m_reduceETExcessWater; }
    void setReduceETExcessWater(bool v) { m_reduceETExcessWater = v; }
    //! Decline of yield per dS/m of ECe above the threshold [% per dS/m].
    float ToleranceSlope() const { return m_toleranceSlope; }
    void setToleranceSlope(double v);
    //! Salinity tolerance threshold [dS/m].
    float ToleranceThreshold() const { return m_toleranceThreshold; }
    void setToleranceThreshold(double v);
    //! Depletion fraction p [fraction].
    float PFraction() const { return m_pFraction; }
    void setPFraction(double v);
    //! Yield response factor [-].
    float Ky() const { return m_ky; }
    void setKy(double v);
    //! Maximum ponding depth the crop tolerates [mm].
    float MaxPond() const { return m_maxPond; }
    void setMaxPond(double v);
    //! Crop coefficient while the surface is ponded [-].
    float KcPond() const { return m_kcPond; }
    void setKcPond(double v);

    //! Day of maximum root depth as the engine counts it (planting day 0): MaxRootDuration - 1.
    int MaxRootDay() const { return m_maxRootDuration - 1; }

    //! Rebuilds the growth table, rows n = 0 .. HarvestDuration. Root depths follow the engine's
    //! curve (RootDepthOnDay over MaxRootDay), so the table and a run agree on every day.
    void CalculateDailyCropGrowth();
    //! True once CalculateDailyCropGrowth has built the table.
    bool hasGrowthTable() const { return !m_growthRootDepth.empty(); }
    //! Number of rows of the growth table (HarvestDuration + 1 when it was built).
    int growthTableRows() const { return static_cast<int>(m_growthRootDepth.size()); }
    //! Root depth n days after planting [m]; throws std::out_of_range outside the table.
    float RootDepth(int n) const;
    //! Relative crop cover n days after planting [%] (0..100); throws std::out_of_range outside
    //! the table.
    double CropCover(int n) const;

    //! Member by member (a scenario opened again equals the one saved).
    bool operator==(const CROP&) const = default;

private:
    ::fluvo::model::IrrigationPlan m_plan;
    std::int16_t m_plantingDate = 0;
    std::int16_t m_emergenceDuration = 0;
    std::int16_t m_cover20Duration = 0;
    std::int16_t m_fullCoverDuration = 0;
    std::int16_t m_maturityDuration = 0;
    std::int16_t m_harvestDuration = 0;
    std::int16_t m_maxRootDuration = 0;
    float m_plantingDepth = 0.0f;
    float m_maxRootDepth = 0.0f;
    std::int16_t m_maxCover = 0;
    std::int16_t m_cropCoefficient = 0;
    std::int16_t m_mulchCover = 0;
    float m_interceptionParameterA = 0.0f;
    std::int16_t m_interceptionParameterB = 0;
    std::string m_name;
    std::string m_comments;
    bool m_adjustInterception = false;
    bool m_deletable = false;
    bool m_reduceETExcessWater = false;
    float m_toleranceSlope = 0.0f;
    float m_toleranceThreshold = 0.0f;
    float m_pFraction = 0.0f;
    float m_ky = 0.0f;
    float m_maxPond = 0.0f;
    float m_kcPond = 0.0f;

    std::vector<float> m_growthRootDepth; //!< [m]
    std::vector<double> m_growthCover;    //!< [%]
};

} // namespace fluvo::model
