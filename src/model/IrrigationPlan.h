#pragma once
// Irrigation plan of one crop: either a grid of dated applications or up to 12 rule periods,
// with pre-irrigation, leaching rule, rainfall and flow limits, irrigation water salinity and a
// controlled-drainage period. Day numbers count the crop's season, day 1 the planting day.
//
// Lists of numbers are kept as texts of three characters per number (NumberList.h) and read
// into prepared tables by PrepareIrrigationPlan and SetPeriods; the indexed reads use those
// tables only. An indexed read whose index is out of range or whose value does not apply has no
// value (std::nullopt), shown to the user as "N/A" (kNotApplicable, toText).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fluvo::model {

//! The text of an indexed read that has no value.
inline constexpr const char* kNotApplicable = "N/A";
//! An indexed read as text: the number, or "N/A".
std::string toText(const std::optional<int>& value);

class IrrigationPlan
{
public:
    //! Number of rule periods a plan can hold.
    static constexpr int kMaxPeriods = 12;
    //! The message for a period text whose length is no multiple of 3.
    static constexpr const char* kLengthMessage = "Length of string is not a multiple of 3!";

    // Plain fields.
    std::int32_t PIRule = 0;         //!< pre-irrigation: 0 fixed amount, 1 wetting depth, 2 target salinity
    std::int32_t SalinityRule = 0;   //!< leaching: 0 amount [mm], 1 amount [%], 2 target salinity
    bool SalinityRuleActive = false; //!< the leaching rule applies
    float SalinityRuleTargetValue = 0.0f; //!< [mm, % or dS/m] by SalinityRule
    float SalinityTriggerValue = 0.0f;    //!< soil salinity that sets off leaching [dS/m]

    //! The stored count as read: the number of grid applications when GridActive, else 0.
    std::int16_t NumberOfApplications() const { return m_gridActive ? m_count : 0; }
    //! Stores the one count (grid applications or periods used).
    void setNumberOfApplications(double v);
    //! The stored count when GridActive is false, else 0.
    std::int16_t NumberOfPeriods() const { return m_gridActive ? 0 : m_count; }

    //! Grid application amounts [mm], three characters each.
    const std::string& ScheduleAmountData() const { return m_scheduleAmountData; }
    void setScheduleAmountData(const std::string& v) { m_scheduleAmountData = v; }
    //! Grid application days [day number], three characters each.
    const std::string& ScheduleDatesData() const { return m_scheduleDatesData; }
    void setScheduleDatesData(const std::string& v) { m_scheduleDatesData = v; }
    //! The 12 amount parameters of the periods. A text whose length is no multiple of 3 is not
    //! stored: the call returns false and the caller shows kLengthMessage.
    const std::string& TabScheduleAmounts() const { return m_tabScheduleAmounts; }
    bool setTabScheduleAmounts(const std::string& v);
    //! The 12 period finish days [day number]; stored only when its length is a multiple of 3.
    const std::string& TabScheduleDates() const { return m_tabScheduleDates; }
    bool setTabScheduleDates(const std::string& v);
    //! The 12 timing parameters of the periods.
    const std::string& TabScheduleTimings() const { return m_tabScheduleTimings; }
    void setTabScheduleTimings(const std::string& v) { m_tabScheduleTimings = v; }
    //! The 12 rule codes of the periods ("011" = timing rule 1, amount rule 1).
    const std::string& TabSchedulePlans() const { return m_tabSchedulePlans; }
    void setTabSchedulePlans(const std::string& v) { m_tabSchedulePlans = v; }

    bool PreIrrigation() const { return m_preIrrigation; }
    void setPreIrrigation(bool v) { m_preIrrigation = v; }
    //! By PIRule: amount [mm], wetting depth [m] or target salinity [dS/m].
    float PreIrrigationAmount() const { return m_preIrrigationAmount; }
    void setPreIrrigationAmount(double v);
    //! Day of the pre-irrigation relative to planting [days], -31..-1.
    std::int16_t PreIrrigationDay() const { return m_preIrrigationDay; }
    void setPreIrrigationDay(double v);
    //! Name of the plan; with CropName the key of its record (UTF-8).
    const std::string& Name() const { return m_name; }
    void setName(const std::string& v) { m_name = v; }
    //! First day of the schedule [day number] (1 for period plans).
    std::int32_t StartDay() const { return m_startDay; }
    void setStartDay(double v);
    //! Length of the schedule [days] (period plans: the last period's finish day).
    std::int32_t IrrigationDuration() const { return m_irrigationDuration; }
    void setIrrigationDuration(double v);
    //! StartDay + IrrigationDuration - 1 [day number].
    std::int32_t FinishDay() const { return m_startDay + m_irrigationDuration - 1; }
    //! Crop type the plan belongs to (without a scenario prefix).
    const std::string& CropName() const { return m_cropName; }
    void setCropName(const std::string& v) { m_cropName = v; }
    //! Irrigation water passes the crop's interception together with rainfall.
    bool Interception() const { return m_interception; }
    void setInterception(bool v) { m_interception = v; }
    //! True: grid of dated applications; false: rule periods.
    bool GridActive() const { return m_gridActive; }
    void setGridActive(bool v) { m_gridActive = v; }
    //! The rainfall limit applies.
    bool Rainfall() const { return m_rainfall; }
    void setRainfall(bool v) { m_rainfall = v; }
    //! The maximum flow rate applies.
    bool LimitMaxFlowRate() const { return m_limitMaxFlowRate; }
    void setLimitMaxFlowRate(bool v) { m_limitMaxFlowRate = v; }
    //! Rainfall over the last RainfallDays days at which irrigation is skipped [mm].
    std::int16_t RainfallAmount() const { return m_rainfallAmount; }
    void setRainfallAmount(double v);
    //! Maximum flow rate of the supply [mm/day].
    float MaxFlowRateValue() const { return m_maxFlowRateValue; }
    void setMaxFlowRateValue(double v);
    //! Salinity of the irrigation water [dS/m].
    float WaterSalinity() const { return m_waterSalinity; }
    void setWaterSalinity(double v);
    //! Days over which the rainfall limit sums rainfall [days].
    std::int16_t RainfallDays() const { return m_rainfallDays; }
    void setRainfallDays(double v);
    //! Start of the controlled-drainage period [days after planting], may be negative.
    std::int32_t CDStartDate() const { return m_cdStartDate; }
    void setCDStartDate(double v);
    //! Length of the controlled-drainage period [days].
    std::int32_t CDDuration() const { return m_cdDuration; }
    void setCDDuration(double v);
    //! The drains are closed during the controlled-drainage period.
    bool ControlledDrainage() const { return m_controlledDrainage; }
    void setControlledDrainage(bool v) { m_controlledDrainage = v; }

    //! Builds the application table from the day and amount texts (NumberOfApplications rows).
    void PrepareIrrigationPlan();
    //! Fills the four period arrays from items 0..11 of the period texts.
    void SetPeriods();

    // Indexed reads, n from 1. Grid members need GridActive; period members test n against the
    // stored count whatever GridActive says, and periods beyond 12 have no value.
    std::optional<int> ApplicationDay(int n) const;
    std::optional<int> ApplicationAmount(int n) const; //!< [mm]
    //! Cell m (1 day, 2 amount) of row n of the application table.
    std::optional<int> ApplicationArray(int n, int m) const;
    std::optional<int> PeriodEndDay(int n) const;
    std::optional<int> FixedInterval(int n) const;      //!< timing rule 1 [days]
    std::optional<int> FixedDeficit(int n) const;       //!< timing rule 3 [mm] or 4 [%]
    std::optional<int> FixedSatDeficit(int n) const;    //!< timing rule 6 [mm]
    std::optional<int> FixedPondDepth(int n) const;     //!< timing rule 7 [mm]
    std::optional<int> FixedAmount(int n) const;        //!< amount rule 1 [mm]
    std::optional<int> FixedReturnDeficit(int n) const; //!< amount rule 2 [mm] or 3 [%]
    std::optional<int> ReturnSatDeficit(int n) const;   //!< amount rule 6 [mm]
    std::optional<int> ReturnPondDepth(int n) const;    //!< amount rule 7 [mm]
    //! Rule code of period n (10 x timing + amount); 0 when out of range or the code is 50.
    int PeriodScheduleType(int n) const;
    //! Amount of the grid application on `day` [mm], 0 when none.
    int IrrigationOnDay(int day) const;

    //! Member by member (a scenario opened again equals the one saved).
    bool operator==(const IrrigationPlan&) const = default;

private:
    struct Application
    {
        std::int16_t day = 0;
        std::int16_t amount = 0; //!< [mm]
        bool operator==(const Application&) const = default;
    };
    bool periodInRange(int n) const { return n > 0 && n <= m_count && n <= kMaxPeriods; }
    std::optional<int> timingIf(int n, int rule1, int rule2) const;
    std::optional<int> amountIf(int n, int rule1, int rule2) const;

    std::int16_t m_count = 0;
    std::string m_scheduleAmountData;
    std::string m_scheduleDatesData;
    std::string m_tabScheduleAmounts;
    std::string m_tabScheduleDates;
    std::string m_tabScheduleTimings;
    std::string m_tabSchedulePlans;
    bool m_preIrrigation = false;
    float m_preIrrigationAmount = 0.0f;
    std::int16_t m_preIrrigationDay = 0;
    std::string m_name;
    std::int32_t m_startDay = 0;
    std::int32_t m_irrigationDuration = 0;
    std::string m_cropName;
    bool m_interception = false;
    bool m_gridActive = false;
    bool m_rainfall = false;
    bool m_limitMaxFlowRate = false;
    std::int16_t m_rainfallAmount = 0;
    float m_maxFlowRateValue = 0.0f;
    float m_waterSalinity = 0.0f;
    std::int16_t m_rainfallDays = 0;
    std::int32_t m_cdStartDate = 0;
    std::int32_t m_cdDuration = 0;
    bool m_controlledDrainage = false;

    std::vector<Application> m_applications;
    std::array<std::int16_t, kMaxPeriods> m_periodEnd{};
    std::array<std::int16_t, kMaxPeriods> m_periodTiming{};
    std::array<std::int16_t, kMaxPeriods> m_periodCode{};
    std::array<std::int16_t, kMaxPeriods> m_periodAmount{};
};

} // namespace fluvo::model
