#include "EngineFixture.h"

namespace fluvo::model::engine::test {

TEST(EngineWholeRun, CottonOnMaricopaOneYear)
{
    EngineRun run(CottonOnMaricopa(1));
    EXPECT_FALSE(run.engine->bRunError) << run.engine->errorText();
    EXPECT_EQ(run.days().size(), 365u);
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {
TEST(EngineWholeRun, DISABLED_Dump)
{
    EngineRun run(CottonOnMaricopa(3));
    std::printf("err=%d msg=%s days=%zu\n", run.engine->bRunError, run.engine->errorText().c_str(),
                run.days().size());
    double rain = 0, irr = 0, et = 0, dr = 0, ro = 0;
    for (const auto& d : run.days()) {
        rain += d.Rainfall;
        irr += d.Irrigation;
        et += d.ActualET;
        dr += d.DrainFlow;
        ro += d.SurfaceRunOff;
        if (platform::dayOf(d.NewDate) == 1 || d.Irrigation > 0)
            std::printf("%s crop=%d root=%.3f cov=%.2f rain=%.1f irr=%.1f et=%.2f def=%.1f wt=%.3f dr=%.2f "
                        "ECe=%.2f %.2f %.2f %.2f %.2f st=%.1f %.1f %.1f %.1f %.1f ks=%.2f %.2f\n",
                        platform::formatDdMmYyyy(d.NewDate).c_str(), d.CROP, d.RootDepth, d.CropCover,
                        d.Rainfall, d.Irrigation, d.ActualET, d.Deficit, d.WaterTableDepth, d.DrainFlow,
                        d.ECs[0], d.ECs[1], d.ECs[2], d.ECs[3], d.ECs[4], d.stor[0], d.stor[1], d.stor[2],
                        d.stor[3], d.stor[4], d.SalPercent, d.mcStress);
    }
    std::printf("rain=%.0f irr=%.0f et=%.0f drain=%.0f runoff=%.0f\n", rain, irr, et, dr, ro);
}
} // namespace fluvo::model::engine::test
