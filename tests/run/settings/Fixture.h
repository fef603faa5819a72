#pragma once
// A scenario with the test field's loam over drains at 1.2 m and an impermeable layer at 3 m,
// two years of climate and two crops, and scripted dialogs.

#include "TestField.h"

#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "session/Session.h"

#include <gtest/gtest.h>

namespace fluvo::run::test {

class ScenarioFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& sc = session.scenario;
        sc.ScenarioSoil = model::test::loamSoil();
        sc.ScenarioDrainage = model::test::drains(1.2);
        sc.ScenarioDrainage.setDepthToImpermeable(3.0);
        sc.ClimateData.setStart(start);
        sc.ClimateData.setFinish(finish);
        sc.ScenarioCrops.CROP(1).setName("Maize");
        sc.ScenarioCrops.CROP(1).setMaxRootDepth(0.9);
        sc.ScenarioCrops.CROP(1).setPlantingDate(121);
        sc.ScenarioCrops.CROP(1).setHarvestDuration(120);
        sc.ScenarioCrops.CROP(2).setName("Wheat");
        sc.ScenarioCrops.CROP(2).setMaxRootDepth(0.6);
        sc.ScenarioCrops.CROP(2).setPlantingDate(280);
        sc.ScenarioCrops.CROP(2).setHarvestDuration(60);
    }

    void noDrains(double depthToImpermeable)
    {
        session.scenario.ScenarioDrainage.setInstalled(false);
        session.scenario.ScenarioDrainage.setDepthToImpermeable(depthToImpermeable);
    }

    const int start = platform::serialFromYmd(2000, 1, 1);
    const int finish = platform::serialFromYmd(2001, 12, 31);
    platform::ScopedScriptedDialogs dialogs;
    state::Session session;
};

} // namespace fluvo::run::test
