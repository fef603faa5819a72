// The daily balance checks on hand-made days: what they allow, what stops a run, and the value
// their message shows.
#include "model/engine/BalanceChecks.h"

#include <gtest/gtest.h>

namespace fluvo::model::engine::test {

namespace {
std::string Text(const std::optional<RunStop>& stop)
{
    return stop ? StopText(stop->reason, stop->value) : "passes";
}
} // namespace

TEST(BalanceChecks, UnsaturatedWaterErrorWithinOneHundredthPassesAndMoreStops)
{
    DayBalance b;
    b.rain = 10.0f;
    const float expected = UnsaturatedWaterIn(b, WaterTerms{});
    EXPECT_EQ(expected, 10.0f);
    EXPECT_EQ(Text(UnsaturatedWaterCheck(expected, 10.0f - 0.009f, 1500.0)), "passes");
    EXPECT_EQ(Text(UnsaturatedWaterCheck(expected, 10.0f - 0.011f, 1500.0)),
              "Error in unsaturated water balance of 0.0mm");
    // Every term of the day counts: the water that left the stores stops no run.
    WaterTerms t;
    t.surfaceRunoff = 1.0f;
    t.overflow = 2.0f;
    t.Q = 3.0f;
    t.Es = 0.5f;
    t.Ttop = 0.25f;
    t.Troot = 0.25f;
    b.irrigation = 5.0f;
    b.interception = 1.0f;
    EXPECT_EQ(UnsaturatedWaterIn(b, t), 7.0f);
}

TEST(BalanceChecks, SaturatedWaterErrorShowsTheSignedError)
{
    DayBalance b;
    b.storeChange = -0.25f;
    CumulativeWater cumulative;
    EXPECT_EQ(Text(SaturatedWaterCheck(b, WaterTerms{}, 1500.0, cumulative)),
              "Error in saturated water balance of -0.2mm.");
    // The day's flows in and out of the whole profile.
    b = DayBalance{};
    b.rain = 20.0f;
    b.irrigation = 10.0f;
    b.interception = 1.0f;
    b.drainFlow = 4.0f;
    b.tubewellFlow = 2.0f;
    b.seepage = 1.0f;
    WaterTerms t;
    t.surfaceRunoff = 3.0f;
    t.Es = 1.0f;
    t.Ttop = 1.0f;
    t.Troot = 2.0f;
    t.Cap = 1.0f;
    t.Ew = 0.5f;
    t.Ep = 0.5f;
    b.storeChange = 15.0f;
    EXPECT_EQ(Text(SaturatedWaterCheck(b, t, 1500.0, cumulative)), "passes");
    EXPECT_EQ(cumulative.error, 0.0f);
}

// Under 100 m of soil the stores hold 44 000 mm of water, which single precision keeps to
// 0.004 mm: a day's rounding of a few hundredths passes both water checks (a run under 75 m
// of a soil near saturation stopped on "Error in saturated water balance of 0.0mm."), and a
// real error still stops the run.
TEST(BalanceChecks, TheWaterChecksAllowTheRoundingOfADeepProfile)
{
    const double deep = 44000.0;
    EXPECT_EQ(Text(UnsaturatedWaterCheck(0.0f, 0.03f, deep)), "passes");
    DayBalance b;
    b.storeChange = 0.03f;
    CumulativeWater cumulative;
    EXPECT_EQ(Text(SaturatedWaterCheck(b, WaterTerms{}, deep, cumulative)), "passes");
    b.storeChange = 0.33f;
    EXPECT_EQ(Text(SaturatedWaterCheck(b, WaterTerms{}, deep, cumulative)),
              "Error in saturated water balance of 0.3mm.");
    EXPECT_EQ(Text(SaturatedWaterCheck(b, WaterTerms{}, 1500.0, cumulative)),
              "Error in saturated water balance of 0.3mm.");
}

TEST(BalanceChecks, SmallDailyErrorsOfOneSignAddUpToTheCumulativeStop)
{
    DayBalance b;
    b.storeChange = 0.009f;
    CumulativeWater cumulative;
    int days = 0;
    std::optional<RunStop> stop;
    while (days < 2000 && !(stop = SaturatedWaterCheck(b, WaterTerms{}, 1500.0, cumulative)))
        ++days;
    EXPECT_EQ(days, 1111); // 1111 days of 0.009 mm stay within 10 mm, the next passes it
    EXPECT_EQ(Text(stop), "Cumulative error in water balance of 10.0mm. ");
    // Errors of both signs cancel.
    cumulative = CumulativeWater{};
    for (int d = 0; d < 5000; ++d) {
        b.storeChange = d % 2 == 0 ? 0.009f : -0.009f;
        ASSERT_EQ(Text(SaturatedWaterCheck(b, WaterTerms{}, 1500.0, cumulative)), "passes") << d;
    }
}

// Days that each bring 900 m of water (an irrigation that a plan's rule may ask for, all running
// off) round the balance by a few hundredths of a millimetre, mostly in one direction: 254 such
// days added up to 10.1 mm and stopped the run (found by the engine fuzz target). The sum may
// gather one float rounding of the water the days brought; the same errors on days of an ordinary
// field still stop the run at 10 mm.
TEST(BalanceChecks, TheCumulativeErrorMayGatherTheRoundingOfTheWaterTheDaysBrought)
{
    DayBalance b;
    b.irrigation = 900000.0f;
    b.storeChange = -0.04f;
    WaterTerms runsOff;
    runsOff.surfaceRunoff = 900000.0f;
    CumulativeWater huge;
    for (int d = 0; d < 300; ++d)
        ASSERT_EQ(Text(SaturatedWaterCheck(b, runsOff, 900000.0, huge)), "passes") << d;
    EXPECT_LT(huge.error, -11.9f);
    // Thirty years of a field of 1500 mm a year gather no more than 10 mm.
    EXPECT_EQ(CumulativeWaterTolerance(30 * 1500.0), 10.0f);
}

// The water a deep profile holds sets the scale of each day's rounding, not of what the days may
// gather: under 100 m of soil (44 000 mm) a daily error of 0.004 mm in one direction, which each
// day's check allows, stops the run once it has added up to 10 mm. (The sum counted the profile's
// water as passed every day, and let thirty such years gather 44 mm without a stop; thirty years
// of such a profile gather 0.11 mm.)
TEST(BalanceChecks, ADeepProfilesDailyRoundingsAddUpToTheCumulativeStop)
{
    DayBalance b;
    b.rain = 2.0f;
    b.storeChange = 2.004f;
    CumulativeWater deep;
    int days = 0;
    std::optional<RunStop> stop;
    while (days < 30 * 365 && !(stop = SaturatedWaterCheck(b, WaterTerms{}, 44000.0, deep)))
        ++days;
    EXPECT_NEAR(days, 2500, 5);
    EXPECT_EQ(Text(stop), "Cumulative error in water balance of 10.0mm. ");
}

TEST(BalanceChecks, SaltErrorsStopAboveOneThousandthOfTheSalt)
{
    const float salt = 5000.0f;
    EXPECT_EQ(Text(UnsaturatedSaltCheck(salt, salt + 0.0009f * salt, SaltTerms{})), "passes");
    EXPECT_EQ(Text(UnsaturatedSaltCheck(salt, salt + 0.0011f * salt, SaltTerms{})),
              "Error in unsaturated salt balance of 0.1%");
    EXPECT_EQ(Text(SaturatedSaltCheck(salt, salt + 0.0011f * salt, SaltTerms{})),
              "Error in saturated salt balance.");
    // The day's salt flows in and out.
    SaltTerms t;
    t.Is = 100.0f;
    t.Ss = 20.0f;
    t.Qd = 30.0f;
    t.St = 10.0f;
    t.RsStore = 5.0f;
    t.RsOverflow = 4.0f;
    t.RsOverflowStore = 1.0f;
    EXPECT_EQ(Text(SaturatedSaltCheck(salt, salt + 70.0f, t)), "passes");
    t.percolating = 30.0f;
    EXPECT_EQ(Text(UnsaturatedSaltCheck(salt, salt + 61.0f, t)), "passes");
}

TEST(BalanceChecks, AProfileLeachedOfItsSaltIsNotStoppedByTheRoundingOfItsCrumbs)
{
    // Years of leaching without new salt left 5e-43 units in the stores (the smallest floats,
    // which round by far more than a thousandth of themselves); the checks allow the crumb of
    // 0.001 that the range check allows a store, and stop a real error still.
    const float before = 5.2e-43f;
    const float after = 4.5e-43f + 9.0e-44f;
    EXPECT_EQ(Text(UnsaturatedSaltCheck(before, after, SaltTerms{})), "passes");
    EXPECT_EQ(Text(SaturatedSaltCheck(before, after, SaltTerms{})), "passes");
    EXPECT_EQ(Text(SaturatedSaltCheck(before, 4.5e-43f + 0.01f, SaltTerms{})),
              "Error in saturated salt balance.");
}

TEST(BalanceChecks, ARunStartingWithoutSaltIsCheckedOnceItsWaterBringsSalt)
{
    // The salt checks ran only while the run's salt was above 0: a run that started without
    // salt was never checked, however much its irrigation water brought.
    SaltTerms t;
    t.Is = 100.0f; // the day's irrigation water brings 100 units into the top soil
    EXPECT_EQ(Text(UnsaturatedSaltCheck(0.0f, 100.0f, t)), "passes");
    EXPECT_EQ(Text(SaturatedSaltCheck(0.0f, 100.0f, t)), "passes");
    // And salt from nowhere, as a share of the salt the day leaves when there was none before.
    EXPECT_EQ(Text(UnsaturatedSaltCheck(0.0f, 10.0f, SaltTerms{})),
              "Error in unsaturated salt balance of 100.0%");
    EXPECT_EQ(Text(UnsaturatedSaltCheck(100.0f, 110.0f, SaltTerms{})),
              "Error in unsaturated salt balance of 10.0%");
}

TEST(BalanceChecks, TheSaltChecksAllowTheRoundingOfTheDaysSaltFlows)
{
    // A flood of salty seepage that overflows the same day passes 400 000 units of salt through
    // a profile that keeps 10: single precision rounds such flows by hundredths, far more than a
    // thousandth of the salt that stays (found by the fuzz target); a real error still stops.
    SaltTerms t;
    t.Is = 400000.0f;
    t.RsOverflow = 400000.0f;
    EXPECT_EQ(Text(UnsaturatedSaltCheck(10.0f, 10.05f, t)), "passes");
    EXPECT_EQ(Text(SaturatedSaltCheck(10.0f, 10.05f, t)), "passes");
    EXPECT_EQ(Text(SaturatedSaltCheck(10.0f, 20.0f, t)), "Error in saturated salt balance.");
}

} // namespace fluvo::model::engine::test
