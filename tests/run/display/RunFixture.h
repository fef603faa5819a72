#pragma once
// A loaded main window on a session that holds a complete scenario: a loam soil over drains at
// 1.5 m, one cotton crop, a constant climate of two years and run settings for part of it.

#include "TestField.h"
#include "results/ResultsLayout.h"
#include "shell/ShellFixture.h"
#include "shell/commands/Commands.h"

#include "platform/core/DateSerial.h"

#include <array>
#include <memory>
#include <vector>

namespace fluvo::run::test {

//! The run parameters of the fixture's loam for a display set up without a run: its water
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

class RunFixture : public shell::test::ShellFixture
{
protected:
    static constexpr int kClimateDays = 730;

    void SetUp() override
    {
        ShellFixture::SetUp();
        load();
        shell::installCommands(*window, session); // every command, as the program has them
        fillScenario();
    }

    void fillScenario()
    {
        auto& sc = session.scenario;
        sc.ScenarioSoil = model::test::loamSoil();
        sc.ScenarioDrainage = model::test::drainsAt15();
        sc.setCropName(1, QStringLiteral("Cotton"));
        model::test::setCotton(sc.ScenarioCrops.CROP(1));
        start = platform::serialFromYmd(2003, 1, 1);
        sc.ClimateData = model::test::constantClimate(start, kClimateDays);
        model::RunSettingsRecord& r = session.RunSettings;
        r = model::test::runSettings(start, start + 364);
        r.RootzoneSoilDepth = 1.2f;
        r.InitialWaterTableDepth = 1.4f;
        session.intInputStatus = {1, 1, 1, 1, 1, 1, 1};
        session.bIrrigationOff = true;
        session.strResultsPath = dir.path() + QStringLiteral("/");
    }

    void run() { window->runCommand(QStringLiteral("mnuAnalysisRun")); }

    int start = 0;
};

} // namespace fluvo::run::test
