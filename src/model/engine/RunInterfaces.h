#pragma once
// What a run reads of its surroundings besides the scenario: the run display's state, the
// controlled-drainage inputs and results, and the one question the engine may ask. The shell
// implements them over its windows; the simple implementations here serve tests and benchmarks.

#include "model/DayResults.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace fluvo::model {

//! The run display's state, read once after every day.
class RunState
{
public:
    virtual ~RunState() = default;
    //! 0 waiting for Play, 1 running, 2 stop.
    virtual int intDisplay() const = 0;
    //! 0 full display, 1 graphical display only, 2 no display.
    virtual int intDisplayOn() const = 0;
};

//! The controlled-drainage inputs of the run (the variant's daily outlet setting, lateral
//! seepage and irrigation water salinity). Texts are empty outside the input dates.
class CD_Data
{
public:
    virtual ~CD_Data() = default;
    virtual bool pbCDVersion() const = 0;
    //! The engine sets this on every day the crop in the ground counts excess water.
    virtual void setPbSEW30(bool on) = 0;
    //! "OPEN", "CLOSED", a weir depth [m] as text, or "" for no entry.
    virtual std::string GetWeirSetting(std::int32_t RunDate) const = 0;
    //! Lateral seepage [mm] as text, or "".
    virtual std::string GetLateralSeepage(std::int32_t RunDate) const = 0;
    //! Irrigation water salinity [dS/m] as text, or "".
    virtual std::string GetIrrigationSalinity(std::int32_t RunDate) const = 0;
};

//! The day's values of the controlled-drainage results.
struct CdDayResults
{
    std::int32_t CD_day = 0;
    std::int16_t CD_crop = 0;
    float CD_root = 0.0f; //!< [m]
    float CD_eto = 0.0f;  //!< [mm]
    float CD_etc = 0.0f;  //!< actual evapotranspiration [mm]
    float CD_Kss = 1.0f;
    float CD_Ksw1 = 1.0f;
    float CD_Ksw2 = 0.0f;
    float CD_irrig = 0.0f; //!< [mm]
    float CD_wt = 0.0f;    //!< [m]
    float CD_dw = 0.0f;    //!< [mm]
    float CD_dws = 0.0f;   //!< [dS/m]
    StoreValues CD_theta{};
    StoreValues CD_ECe{};
};

//! Receives the controlled-drainage values of each day, before the day's results.
class CD_ResultsSink
{
public:
    virtual ~CD_ResultsSink() = default;
    virtual void AddDayResults(const CdDayResults& day) = 0;
};

//! A Yes/No question the engine asks during a run (the shell shows it as a warning box).
class Questions
{
public:
    virtual ~Questions() = default;
    //! True for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
};

// ---- simple implementations for tests and benchmarks ----

//! A run display that is always running (or never shown).
class FixedRunState : public RunState
{
public:
    explicit FixedRunState(int display = 1, int displayOn = 2) : m_display(display), m_displayOn(displayOn) {}
    int intDisplay() const override { return m_display; }
    int intDisplayOn() const override { return m_displayOn; }
    void setDisplay(int display) { m_display = display; }

private:
    int m_display;
    int m_displayOn;
};

//! Controlled-drainage inputs from a table of days.
class TableCdData : public CD_Data
{
public:
    struct Row
    {
        std::string weir;
        std::string seepage;
        std::string salinity;
    };
    bool cdVersion = true;
    bool sew30 = false;
    std::map<std::int32_t, Row> rows;

    bool pbCDVersion() const override { return cdVersion; }
    void setPbSEW30(bool on) override { sew30 = on; }
    std::string GetWeirSetting(std::int32_t d) const override { return field(d, &Row::weir); }
    std::string GetLateralSeepage(std::int32_t d) const override { return field(d, &Row::seepage); }
    std::string GetIrrigationSalinity(std::int32_t d) const override { return field(d, &Row::salinity); }

private:
    std::string field(std::int32_t d, std::string Row::*member) const
    {
        const auto it = rows.find(d);
        return it == rows.end() ? std::string() : it->second.*member;
    }
};

//! Answers questions from a queue (No when the queue is empty) and records what was asked.
class ScriptedQuestions : public Questions
{
public:
    std::deque<bool> answers;
    std::vector<std::string> asked;
    bool askYesNo(const std::string& text) override
    {
        asked.push_back(text);
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

//! Keeps every day handed to it.
class VectorResultsSink : public ResultsSink
{
public:
    std::vector<DayResults> days;
    void AddResults(const DayResults& day) override { days.push_back(day); }
};

//! Keeps every controlled-drainage day handed to it.
class VectorCdResultsSink : public CD_ResultsSink
{
public:
    std::vector<CdDayResults> days;
    void AddDayResults(const CdDayResults& day) override { days.push_back(day); }
};

} // namespace fluvo::model
