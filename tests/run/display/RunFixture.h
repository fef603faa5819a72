#pragma once
// A loaded main window on a session that holds a complete scenario: a loam soil over drains at
// 1.5 m, one cotton crop, a constant climate of two years and run settings for part of it.

#include "session/Session.h"
#include "shell/MainWindow.h"
#include "shell/commands/Commands.h"

#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fluvo::run::test {

class RunFixture : public ::testing::Test
{
protected:
    static constexpr int kClimateDays = 730;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::Settings::setStoreFolder(dir.path());
        store = std::make_unique<platform::Settings>(state::kProgramTitle);
        session.programFolder = dir.path();
        window = std::make_unique<shell::MainWindow>(session);
        window->setPreferencesStore(store.get());
        window->loadWindow(*store);
        shell::installCommands(*window, session); // every command, as the program has them
        fillScenario();
    }

    void fillScenario()
    {
        auto& sc = session.scenario;
        model::Soil& soil = sc.ScenarioSoil;
        soil.setName("Loam");
        soil.setSaturation(0.45);
        soil.setFieldCapacity(0.30);
        soil.setPWP(0.15);
        soil.setSoilEvapU(9);
        soil.setSoilEvapAlpha(4);
        soil.setTau(0.5);
        soil.setK(0.5);
        soil.setCurveNumber(75);
        soil.setLeachingEfficiency(0.8);
        soil.setSaturatedPaste(0.5);
        soil.setSoilProfile(3.0);
        model::Drainage& drainage = sc.ScenarioDrainage;
        drainage.setScenario("Drains 1.5 m");
        drainage.setDepth(1.5);
        drainage.setSize(0.1);
        drainage.setSpacing(40);
        drainage.setDepthToImpermeable(5.0);
        drainage.setInstalled(true);
        sc.setCropName(1, QStringLiteral("Cotton"));
        model::CROP& crop = sc.ScenarioCrops.CROP(1);
        crop.setPlantingDate(100);
        crop.setEmergenceDuration(10);
        crop.setCover20Duration(40);
        crop.setFullCoverDuration(80);
        crop.setMaturityDuration(150);
        crop.setHarvestDuration(180);
        crop.setMaxRootDuration(90);
        crop.setPlantingDepth(0.1);
        crop.setMaxRootDepth(1.2);
        crop.setMaxCover(90);
        crop.setCropCoefficient(115);
        crop.setToleranceThreshold(7.7);
        crop.setToleranceSlope(5.2);
        crop.setPFraction(0.5);
        crop.setKy(0.85);
        crop.setKcPond(1.0);
        start = platform::serialFromYmd(2003, 1, 1);
        sc.ClimateData = model::Climate::fromValues(start, std::vector<float>(kClimateDays, 5.0f),
                                                    std::vector<float>(kClimateDays, 1.0f), "Constant");
        model::RunSettingsRecord& r = session.RunSettings;
        r.RunSettingsSet = true;
        r.RunStartDate = start;
        r.RunFinishDate = start + 364;
        r.SummaryDayOfYear = 365;
        r.RootzoneSoilDepth = 1.2f;
        r.InitialWaterTableDepth = 1.4f;
        r.InitialAtFieldCapacity = true;
        r.InitialECeRootzone = 2.0f;
        r.InitialECeSaturatedZone = 3.0f;
        r.InitialECeGroundwater = 4.0f;
        session.intInputStatus = {1, 1, 1, 1, 1, 1, 1};
        session.bIrrigationOff = true;
        session.strResultsPath = dir.path() + QStringLiteral("/");
    }

    void run() { window->runCommand(QStringLiteral("mnuAnalysisRun")); }

    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;
    std::unique_ptr<platform::Settings> store;
    state::Session session;
    std::unique_ptr<shell::MainWindow> window;
    int start = 0;
};

} // namespace fluvo::run::test
