#pragma once
// Scenarios for whole engine runs and a runner that checks every day's physical invariants
// independently of the engine's own checks.

#include "DayInvariants.h"

#include "model/engine/RunModel.h"
#include "model/engine/ScenarioAdapter.h"
#include "platform/core/DateSerial.h"

#include "../AzmetClimate.h"
#include "TestField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace fluvo::model::engine {
//! A stop reason as the tests print it: its text.
inline std::ostream& operator<<(std::ostream& os, StopReason reason)
{
    return os << StopText(reason);
}
} // namespace fluvo::model::engine

namespace fluvo::model::engine::test {

inline int D(int y, int m, int d)
{
    return platform::serialFromYmd(y, m, d);
}

//! The Maricopa record (2003-2020, repeated) from `start` for `days` days, read once per process.
inline EngineClimate Maricopa(int start, int days)
{
    static const auto record = testdata::readAzmet();
    EngineClimate c;
    c.Start = start;
    testdata::azmetSeries(record, start, days, c.ET, c.Rainfall);
    return c;
}

//! The De Bilt record (1988-2017): rainfall and Makkink reference evaporation, from 1 January
//! 1988 for `days` days (at most 10 958). A trace of rain reads 0.
inline EngineClimate DeBilt(int days)
{
    static const std::vector<std::pair<float, float>> record = [] {
        std::vector<std::pair<float, float>> r;
        std::ifstream in(FLUVO_TEST_DATA_DIR "/weather/knmi_debilt_rain_et_1988-2017.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            const size_t a = line.find(',');
            const size_t b = line.find(',', a + 1);
            const int rain = std::stoi(line.substr(a + 1, b - a - 1));
            const int et = std::stoi(line.substr(b + 1));
            r.emplace_back(rain < 0 ? 0.0f : rain / 10.0f, et / 10.0f);
        }
        return r;
    }();
    EngineClimate c;
    c.Start = D(1988, 1, 1);
    for (int i = 0; i < days && i < static_cast<int>(record.size()); ++i) {
        c.Rainfall.push_back(record[static_cast<size_t>(i)].first);
        c.ET.push_back(record[static_cast<size_t>(i)].second);
    }
    return c;
}

//! A constant climate.
inline EngineClimate Constant(int start, int days, float et, float rain)
{
    EngineClimate c;
    c.Start = start;
    c.ET.assign(static_cast<size_t>(days), et);
    c.Rainfall.assign(static_cast<size_t>(days), rain);
    return c;
}

// The test field (TestField.h) in the engine's inputs, through the program's ScenarioAdapter.

inline EngineSoil Loam()
{
    return MakeEngineSoil(model::test::loamSoil());
}

inline EngineDrainage Drains(float depth = 1.5f, float spacing = 40.0f)
{
    return MakeEngineDrainage(model::test::drains(depth, spacing));
}

inline EngineCrop Cotton()
{
    return MakeEngineCrop(model::test::cotton());
}

inline EngineCrop Wheat()
{
    return MakeEngineCrop(model::test::wheat());
}

inline EngineCrop Rice()
{
    return MakeEngineCrop(model::test::rice());
}

//! A loam with drains, cotton, and the Maricopa weather from 1 January 2003: the test field's
//! objects through the program's ScenarioAdapter, the weather as the record has it (the
//! program's climate series would keep one decimal).
inline EngineScenario CottonOnMaricopa(int years = 1)
{
    const int start = D(2003, 1, 1);
    const int finish = D(2003 + years, 1, 1) - 1;
    const Soil soil = model::test::loamSoil();
    const Drainage drainage = model::test::drainsAt15();
    Crops crops;
    crops.AddCrop(1) = model::test::cotton();
    const RunSettingsRecord settings = model::test::runSettings(start, finish);
    EngineScenario s = MakeEngineScenario({soil, drainage, crops, Climate{}, settings});
    s.climate = Maricopa(start, finish - start + 1);
    return s;
}

//! The 22 values that the engine hands on for a day, arrays flattened (a golden file's line).
inline std::vector<double> DayValues(const DayResults& d)
{
    std::vector<double> v = {double(d.NewDate), double(d.CROP), d.RootDepth,       d.CropCover,
                             d.Rainfall,        d.Interception, d.SurfaceRunOff,   d.ActualET,
                             d.Irrigation,      d.Deficit,      d.WaterTableDepth, d.DrainFlow};
    for (const StoreValues* a : {&d.ECs, &d.theta, &d.stor, &d.EC})
        v.insert(v.end(), a->begin(), a->end());
    v.push_back(d.ECd);
    v.insert(v.end(), d.thickness.begin(), d.thickness.end());
    for (double x : {double(d.SalPercent), double(d.mcStress), double(d.EAM), double(d.Tmax)})
        v.push_back(x);
    return v;
}

//! A sink that checks each day's physical invariants (DayInvariants.h: the water table inside
//! the profile, no negative evapotranspiration or drain flow, the day's water and salt balances
//! closed) from the handed day and its balance, and that every store value is finite.
class BalanceSink : public ResultsSink, public DayBalanceSink
{
public:
    BalanceSink(const EngineScenario& scenario, Switches switches) : m_invariants(scenario, switches) {}
    std::vector<DayResults> days;
    std::vector<DayBalance> balances;
    int failures = 0;
    double seepageTotal = 0.0;  //!< [mm]
    double tubewellTotal = 0.0; //!< [mm]

    void AddBalance(const DayBalance& b) override
    {
        m_invariants.balance(b);
        seepageTotal += b.seepage;
        tubewellTotal += b.tubewellFlow;
        balances.push_back(b);
    }
    void AddResults(const DayResults& d) override
    {
        const std::string broken = m_invariants.check(d);
        if (!broken.empty() && failures++ < 5)
            ADD_FAILURE() << platform::formatDdMmYyyy(d.NewDate) << ": " << broken;
        for (int i = 0; i < 5; ++i)
            if (!std::isfinite(d.ECs[i]) || !std::isfinite(d.stor[i]) || !std::isfinite(d.EC[i]))
                if (failures++ < 5)
                    ADD_FAILURE() << "non-finite store value on " << platform::formatDdMmYyyy(d.NewDate);
        days.push_back(d);
    }

private:
    DayInvariants m_invariants;
};

} // namespace fluvo::model::engine::test
