#pragma once
// A complete scenario for the run display and the Run command: a loam soil over drains at 1.5 m,
// one cotton crop, a constant climate of two years and run settings for its first year.

#include "TestField.h"
#include "results/ResultsLayout.h"
#include "session/Session.h"

#include "platform/core/DateSerial.h"

#include <QString>

#include <array>

namespace fluvo::run::test {

//! The run parameters of the scenario's loam for a display set up without a run: its water
//! contents and the impermeable layer at 5 m, with or without drains at 1.5 m.
inline std::array<float, results::param::kCount> loamParameters(bool drains)
{
    namespace param = results::param;
    std::array<float, param::kCount> p{};
    const model::Soil soil = model::test::loamSoil();
    const model::Drainage drainage = model::test::drainsAt15();
    p[param::DepthToImpermeable] = drainage.DepthToImpermeable();
    p[param::Saturation] = soil.Saturation();
    p[param::FieldCapacity] = soil.FieldCapacity();
    p[param::Pwp] = soil.PWP();
    if (drains) {
        p[param::DrainDepth] = drainage.Depth();
        p[param::DrainsInstalled] = 1.0f;
    }
    return p;
}

inline constexpr int kClimateDays = 730;

//! Fills the session with the scenario, its climate starting on 1 Jan 2003 (returned), every
//! input complete, irrigation off and results saved into `resultsFolder`.
inline int fillRunScenario(state::Session& session, const QString& resultsFolder)
{
    auto& sc = session.scenario;
    sc.ScenarioSoil = model::test::loamSoil();
    sc.ScenarioDrainage = model::test::drainsAt15();
    sc.setCropName(1, QStringLiteral("Cotton"));
    model::test::setCotton(sc.ScenarioCrops.CROP(1));
    const int start = platform::serialFromYmd(2003, 1, 1);
    sc.ClimateData = model::test::constantClimate(start, kClimateDays);
    model::RunSettingsRecord& r = session.RunSettings;
    r = model::test::runSettings(start, start + 364);
    r.RootzoneSoilDepth = 1.2f;
    r.InitialWaterTableDepth = 1.4f;
    session.intInputStatus = {1, 1, 1, 1, 1, 1, 1};
    session.bIrrigationOff = true;
    session.strResultsPath = resultsFolder + QStringLiteral("/");
    return start;
}

} // namespace fluvo::run::test
