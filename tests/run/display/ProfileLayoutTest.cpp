// The soil profile's axis, blocks and colours, and the display's row masks.

#include "run/display/ProfileLayout.h"
#include "run/display/RunDisplay.h"

#include <gtest/gtest.h>

using namespace fluvo::run;

namespace {

// Builds the 30-entry parameter array that setUp reads. Entry 0 is the drain depth, 3 the
// impermeable depth, 7 the soil profile depth, 8 the maximum root depth and 18 the installed flag;
// the rest are fixed for every case.
std::array<float, 30> parameters(float drainDepth, float impermeable, bool installed,
                                 float soilProfile = 3.0f, float maxRoot = 1.2f)
{
    std::array<float, 30> p{};
    p[0] = drainDepth;
    p[1] = 40.0f;
    p[2] = 0.1f;
    p[3] = impermeable;
    p[4] = 0.45f;
    p[5] = 0.30f;
    p[6] = 0.15f;
    p[7] = soilProfile;
    p[8] = maxRoot;
    p[18] = installed ? 1.0f : 0.0f;
    return p;
}

} // namespace

// Checks the tick interval and count chosen for the depth axis, and whether the profile is drawn
// cut short below the grid.
TEST(ProfileLayout, DepthAxisFitsTheProfile)
{
    struct Case
    {
        const char* name;
        std::array<float, 30> arrPlot;
        bool drainageOn;
        float interval;
        int count;
        bool cut;
    };
    const Case cases[] = {
        {"drains 1.5 m over 10 m", parameters(1.5f, 10.0f, true), true, 0.3f, 8, true},
        {"drains 2 m over 3 m", parameters(2.0f, 3.0f, true), true, 0.4f, 10, false},
        {"no drains, 10 m", parameters(1.5f, 10.0f, false), true, 1.0f, 12, false},
        {"drainage off, roots 1.2 m, soil 2 m", parameters(0, 0, false, 2.0f, 1.2f), false, 0.2f, 8, true},
        {"drains 0.5 m over 1 m", parameters(0.5f, 1.0f, true), true, 0.1f, 8, true},
        {"drainage off, roots 5 m", parameters(0, 0, false, 6.0f, 5.0f), false, 1.0f, 12, false},
    };
    for (const Case& c : cases) {
        ProfileLayout L;
        L.setUp(c.arrPlot, c.drainageOn, true);
        EXPECT_EQ(L.sTickInterval, c.interval) << c.name;
        EXPECT_EQ(L.lTickCount, c.count) << c.name;
        EXPECT_EQ(L.bProfileCut, c.cut) << c.name;
        EXPECT_GT(L.H, 0.0f) << c.name;
        // Worked example: drains at 1.5 m over 10 m give interval 0.3 and 8 ticks, so the cut line
        // lies 1000 × 0.3 × 9 = 2700 units below the surface.
        if (c.cut) { // two intervals below the last grid line
            EXPECT_FLOAT_EQ(L.sCutY - L.sSurfaceY, 1000.0f * c.interval * static_cast<float>(c.count + 1))
                << c.name;
        }
    }
}

// The drain's drawn radius follows the axis interval picked by setUp: 50 on the fine axis, 125 on
// the coarse one.
TEST(ProfileLayout, DrainRadiusFollowsTheInterval)
{
    ProfileLayout fine;
    fine.setUp(parameters(0.5f, 0.7f, true), true, true);
    EXPECT_EQ(fine.drainRadius(), 50);
    ProfileLayout coarse;
    coarse.setUp(parameters(3.0f, 4.0f, true), true, true);
    EXPECT_EQ(coarse.drainRadius(), 125);
}

TEST(ProfileLayout, ColourScales)
{
    ProfileLayout L;
    L.setUp(parameters(1.5f, 5.0f, true), true, true);
    // Moisture runs from pale at or below 0.15, through pure blue at 0.30, to dark at 0.45, the
    // values in parameter entries 6, 5 and 4. Salinity runs from white at 0 to full red at 20.
    EXPECT_EQ(L.moistureColour(0.30f), (Rgb{0, 0, 255}));
    EXPECT_EQ(L.moistureColour(0.15f), (Rgb{250, 250, 255}));
    EXPECT_EQ(L.moistureColour(0.05f), (Rgb{250, 250, 255}));
    EXPECT_EQ(L.moistureColour(0.45f), (Rgb{0, 0, 56}));
    EXPECT_EQ(ProfileLayout::salinityColour(0.0f), (Rgb{255, 255, 255}));
    EXPECT_EQ(ProfileLayout::salinityColour(6.0f), (Rgb{255, 128, 128}));
    EXPECT_EQ(ProfileLayout::salinityColour(20.0f), (Rgb{255, 0, 0}));
    const auto legend = L.legendColours();
    EXPECT_EQ(legend[2], (Rgb{125, 125, 255}));
    EXPECT_EQ(legend[7], (Rgb{255, 102, 102}));
}

TEST(ProfileLayout, BlocksCoverAndWaterTable)
{
    ProfileLayout L;
    L.setUp(parameters(1.5f, 10.0f, true), true, true);
    std::array<float, 6> tops{0.0f, 0.15f, 1.2f, 1.0f, 1.5f, 10.0f}; // water table above the root zone
    // SetBlocks changes the caller's tops array: tops[3] at 1.0 lies above tops[2] at 1.2 and is
    // raised to it.
    L.SetBlocks(5, {0.3f, 0.3f, 0.3f, 0.45f, 0.45f}, {1, 2, 3, 4, 5}, tops, 1200.0f);
    EXPECT_FLOAT_EQ(L.rWater[2].height, 0.0f);
    EXPECT_FLOAT_EQ(tops[3], 1.2f);                                 // raised to the block above
    EXPECT_FLOAT_EQ(L.rWater[4].top + L.rWater[4].height, L.sCutY); // ends at the cut line
    EXPECT_TRUE(L.rRt[0].visible);
    EXPECT_TRUE(L.rRt[1].visible);
    EXPECT_FLOAT_EQ(L.blockTops[5], 10.0f); // kept as given, for redrawing
    // SetCover with full cover draws the cover's top 500 units above the surface.
    L.SetCover(1.0f, 1, 2);
    EXPECT_FLOAT_EQ(L.rCover[0].top, L.sSurfaceY - 500.0f);
    EXPECT_EQ(L.rCover[0].colour, (Rgb{128, 128, 0}));
    EXPECT_EQ(L.rCover[1].colour, (Rgb{192, 192, 0}));
    // A negative depth puts the water table above ground, so its y lies above the surface line.
    L.SetLines(-0.1f);
    EXPECT_LT(L.waterTableY(), L.sSurfaceY);

    ProfileLayout dry;
    // With drainage off and the last setUp flag false, the layout is 4300 wide, and its starting
    // profile hides the first salt block and the fourth water block.
    dry.setUp(parameters(0, 0, false, 2.0f, 1.2f), false, false);
    EXPECT_EQ(dry.width(), 4300.0f);
    EXPECT_EQ(dry.columnWidth(0), 2000);
    dry.startingProfile(parameters(0, 0, false, 2.0f, 1.2f), 1, 1, 1, 0.0f, 1.2f, 0.0f);
    EXPECT_FALSE(dry.rSalt[0].visible);
    EXPECT_FALSE(dry.rWater[3].visible);
    EXPECT_FLOAT_EQ(dry.rWater[2].top + dry.rWater[2].height, dry.sCutY);
}

TEST(RunDisplayRows, ModeMasks)
{
    // displayModeMask takes on-flags in the order irrigation, drainage, salinity. It yields the
    // same masks as modeColumnMask given the opposite off-flags.
    EXPECT_EQ(displayModeMask(true, true, true), 0x1FFFFFFF);
    EXPECT_EQ(displayModeMask(true, true, false), 0x1F038FFF);
    EXPECT_EQ(displayModeMask(true, false, true), 0x071FFBFF);
    EXPECT_EQ(displayModeMask(true, false, false), 0x07038BFF);
    EXPECT_EQ(displayModeMask(false, true, true), 0x1FFFFEFF);
    EXPECT_EQ(displayModeMask(false, false, false), 0x07038AFF);
}
