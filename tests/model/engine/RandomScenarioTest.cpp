// Random scenarios (a fixed seed): soils, drains, seepage, tubewells, crops, ponding, mulch,
// initial conditions, wetter weather and the operation modes in many combinations. Every run
// must reach its finish date through all of the engine's daily checks and the sink's.
#include "EngineRun.h"

#include <map>
#include <random>

namespace fluvo::model::engine::test {

TEST(EngineRandomScenarios, EveryRunReachesItsFinishDate)
{
    // An unset seed falls back to 42, so a failing case reproduces from its number alone.
    const char* seed = std::getenv("FLUVO_ENGINE_RANDOM_SEED");
    std::mt19937 rng(seed != nullptr ? static_cast<unsigned>(std::atoi(seed)) : 42u);
    // Both helpers draw from the one shared generator, so the scenario of case k depends on every
    // draw made before it; adding or reordering a draw changes all later cases.
    auto U = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto I = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    // Counts runs by outcome text ("ok", a stop text, or either with " +sinkfail" appended).
    std::map<std::string, int> reasons;
    // FLUVO_ENGINE_RANDOM_RUNS asks for more runs when exploring.
    const char* runs = std::getenv("FLUVO_ENGINE_RANDOM_RUNS");
    const int n = runs != nullptr ? std::atoi(runs) : 150;
    // FLUVO_ENGINE_RANDOM_CASE runs one of them alone, to look into it.
    const char* only = std::getenv("FLUVO_ENGINE_RANDOM_CASE");
    int skipped = 0;
    for (int k = 0; k < n; ++k) {
        // The retentions stay ordered: saturation 0.35 to 0.55, field capacity at least 0.05 below
        // it, wilting point at least 0.05 below that. With the widest gaps, 0.35 - 0.2 - 0.15
        // gives a wilting point of 0.0.
        EngineScenario s = CottonOnMaricopa(2);
        s.soil.Saturation = U(0.35f, 0.55f);
        s.soil.FieldCapacity = s.soil.Saturation - U(0.05f, 0.2f);
        s.soil.PWP = s.soil.FieldCapacity - U(0.05f, 0.15f);
        s.soil.K = U(0.05f, 3.0f);
        s.soil.Tau = U(0.1f, 1.0f);
        s.soil.CurveNumber = static_cast<std::int16_t>(I(40, 95));
        s.soil.LeachingEfficiency = U(0.3f, 1.0f);
        s.drainage = Drains(U(0.8f, 2.0f), U(10.0f, 80.0f));
        s.drainage.DepthToImpermeable = U(2.5f, 8.0f);
        // Drains are installed on three of the four values that I(0, 3) can take.
        s.drainage.Installed = I(0, 3) > 0;
        s.drainage.seepage = I(0, 2) == 0;
        s.drainage.SeepageRate = U(0.0f, 3.0f);
        s.drainage.Tubewells = I(0, 3) == 0;
        s.drainage.TubewellsRate = U(0.0f, 3.0f);
        // Value 3 leaves the field fallow for the whole run.
        int c = I(0, 3);
        if (c == 0)
            s.crops = {Cotton()};
        if (c == 1)
            s.crops = {Rice(), Wheat()};
        if (c == 2)
            s.crops = {Wheat()};
        if (c == 3)
            s.crops.clear();
        for (auto& cr : s.crops) {
            // Each crop draws its choice first; U is drawn only when the choice is taken, so the
            // draws used vary per crop.
            cr.MaxPond = I(0, 2) == 0 ? U(0.0f, 150.0f) : cr.MaxPond;
            cr.MulchCover = I(0, 2) == 0 ? U(0, 60) : 0;
        }
        // A negative depth starts the run ponded, up to 10 cm deep.
        s.settings.InitialWaterTableDepth = U(-0.1f, 2.4f);
        s.settings.InitialAtFieldCapacity = I(0, 1) == 1;
        s.settings.InitialMoistureProfile = {U(s.soil.PWP, s.soil.Saturation),
                                             U(s.soil.PWP, s.soil.Saturation),
                                             U(s.soil.PWP, s.soil.Saturation)};
        s.settings.InitialSalinityProfile = {U(0, 8), U(0, 8), U(0, 8), U(0, 8), U(0, 8)};
        // Depends on the drains being installed, since setting the water table at missing drains
        // stops the run at set-up.
        s.settings.WaterTableAtDrainDepth = I(0, 5) == 0 && s.drainage.Installed;
        float wet = U(0.0f, 40.0f);
        int every = I(2, 15);
        // Adds the same amount to days 0, every, 2*every and so on. With every = 5, days 0, 5 and
        // 10 are wetted.
        for (size_t i = 0; i < s.climate.Rainfall.size(); i += static_cast<size_t>(every))
            s.climate.Rainfall[i] += wet;
        bool irr = I(0, 4) > 0, dr = I(0, 4) > 0, sal = I(0, 4) > 0;
        // Some runs in the controlled-drainage variant, with outlet settings, seepage and
        // irrigation water salinity on random days.
        TableCdData cd;
        VectorCdResultsSink cdResults;
        RunContext context;
        if (I(0, 3) == 0) {
            const char* settings[] = {"OPEN", "CLOSED", "", "0.5", "1.2"};
            // Rows fall on random days 1 to 30 apart. The settings include an empty string and
            // numeric weir levels beside OPEN and CLOSED.
            for (int d = s.settings.RunStartDate; d <= s.settings.RunFinishDate; d += I(1, 30)) {
                cd.rows[d].weir = settings[I(0, 4)];
                cd.rows[d].seepage = I(0, 2) == 0 ? std::to_string(U(0.0f, 3.0f)) : "";
                cd.rows[d].salinity = I(0, 3) == 0 ? std::to_string(U(0.5f, 4.0f)) : "";
            }
            context.cdData = &cd;
            context.cdResults = &cdResults;
        }
        // Skipping comes after all of a case's draws, so a case run alone sees the same scenario
        // it had in the full loop.
        if (only != nullptr && k != std::atoi(only)) {
            ++skipped;
            continue;
        }
        EngineRun run(s, irr, dr, sal, context);
        std::string r = run.outcome.stopped() ? StopText(run.outcome.stop.reason) : "ok";
        if (run.sink->failures)
            r += " +sinkfail";
        // Only the first three cases of each outcome are reported, but every case is still counted
        // below.
        if (r != "ok" && reasons[r] < 3)
            ADD_FAILURE() << "random case " << k << ": " << r << " on "
                          << platform::formatDdMmYyyy(run.outcome.stop.day) << " (crops " << c
                          << ", initial water table " << s.settings.InitialWaterTableDepth << " m, drains "
                          << s.drainage.Installed << ", modes " << irr << dr << sal << ")";
        reasons[r]++;
    }
    // Every run that was not skipped must have ended with "ok".
    EXPECT_EQ(reasons["ok"], n - skipped);
}
} // namespace fluvo::model::engine::test
