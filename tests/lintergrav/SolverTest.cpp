// Drain spacing by Hooghoudt and Glover-Dumm.
//
// Reference values: the spacings below were worked by hand from the two formulas with the
// equivalent depth d = D0 / ((8 D0 / (pi L)) ln(D0 / U) + 1) (shallow layer) and
// d = pi L / (8 ln(L / U)) (deep layer), to two decimals; the test also re-derives each root
// independently (long double, Newton-free bracketing on the residual) so that a change of the
// bisection cannot drift unseen.
#include "lintergrav/core/SpacingSolver.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lintergrav::core;

namespace {

// Hooghoudt: q L^2 = 8 K2 d h + 4 K1 h^2, solved by plain bisection in long double.
long double hooghoudtRoot(long double q, long double K1, long double K2, long double h, long double D0,
                          long double U, bool deep)
{
    const long double pi = 3.141592654L;
    auto f = [&](long double L) {
        const long double d =
            deep ? pi * L / (8 * std::log(L / U)) : D0 / ((8 * D0 / (pi * L)) * std::log(D0 / U) + 1);
        return q * L * L - 8 * K2 * d * h - 4 * K1 * h * h;
    };
    long double lo = deep ? 1.1L : 1e-9L, hi = 1e7L;
    for (int i = 0; i < 200; ++i) {
        const long double mid = (lo + hi) / 2;
        (f(mid) <= 0 ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

TEST(LintergravSpacingSolver, WorkedSpacings)
{
    struct Case
    {
        const char* name;
        HooghoudtInputs in;
        double spacing; // [m], two decimals
        bool deep;
    };
    const Case cases[] = {
        // Defaults: h = 1 m, D0 = 4 m; 132.41 / 3.333 is not below 4, so the shallow form stands.
        {"default", {0.3, 0.007, 4.0, 4.0, 1.0, 2.0, 6.0}, 132.41, false},
        // A deep layer (D0 = 30 m): shallow 80.70 m < 3.333 x 30, deep form gives 81.31 m.
        {"deep layer", {0.1, 0.005, 1.0, 1.0, 1.2, 2.0, 32.0}, 81.31, true},
    };
    for (const Case& c : cases) {
        SpacingSolver solver;
        const SolveOutcome out = solver.solve(c.in);
        EXPECT_FALSE(out.refused) << c.name;
        EXPECT_EQ(out.bracketFailures, 0) << c.name;
        EXPECT_EQ(out.deepFormUsed, c.deep) << c.name;
        EXPECT_NEAR(out.spacing, c.spacing, 0.005) << c.name;
        const long double exact =
            hooghoudtRoot(c.in.q, c.in.K1, c.in.K2, c.in.W - c.in.H, c.in.D - c.in.W, c.in.U, c.deep);
        EXPECT_NEAR(out.spacing, static_cast<double>(exact), 0.001)
            << c.name; // the bisection stops on a 0.001 m step
    }
    // The shallow solve of the deep-layer case, before the deep form replaces it: 80.70 m.
    EXPECT_NEAR(static_cast<double>(hooghoudtRoot(0.005, 1, 1, 0.8, 30, 0.1, false)), 80.70, 0.005);
}

TEST(LintergravSpacingSolver, GloverDummDefault)
{
    // h0 = 2 m, hT = 1 m, D0 = 3 m: L^2 = pi^2 K d T / (P ln(1.16 h0 / hT)) gives 66.75 m.
    SpacingSolver solver;
    const SolveOutcome out = solver.solve(GloverDummInputs{0.3, 4.0, 4.0, 0.1, 1.0, 2.0, 3.0, 6.0});
    EXPECT_FALSE(out.refused);
    EXPECT_FALSE(out.deepFormUsed);
    EXPECT_NEAR(out.spacing, 66.75, 0.005);
    // The root satisfies the formula with the equivalent depth at that spacing.
    const double L = out.spacing;
    const double d = SpacingSolver::equivalentDepthShallow(L, 3.0, 0.3);
    const double c = 3.141592 * 3.141592;
    EXPECT_NEAR(L * L, c * 4.0 * d * 4.0 / (0.1 * std::log(1.16 * 2.0 / 1.0)), 0.2);
}

TEST(LintergravSpacingSolver, FailedDeepBracketContinuesFromTheShallowStep)
{
    // A recharge far above what the soil can carry: the shallow root is about 0.0017 m; the deep
    // residual is positive at both 1.1 and 1e7, so the bracket fails ("Please check values") and
    // the bisection evaluates once more from the kept state, ending about 0.0020 m.
    SpacingSolver solver;
    const SolveOutcome out = solver.solve(HooghoudtInputs{0.3, 1.0, 0.01, 0.01, 0.99, 1.0, 5.0});
    EXPECT_EQ(out.bracketFailures, 1);
    EXPECT_TRUE(out.deepFormUsed);
    EXPECT_NEAR(out.spacing, 0.0020, 0.0005);
}

TEST(LintergravSpacingSolver, RefusesInputsOutsideTheFormulas)
{
    SpacingSolver solver;
    // H = W (no head), W = D, U = D - W, U above 1 m, zero conductivity: each would take a
    // logarithm or a division out of its domain.
    const HooghoudtInputs bad[] = {
        {0.3, 0.007, 4, 4, 2, 2, 6}, {0.3, 0.007, 4, 4, 1, 6, 6}, {4.0, 0.007, 4, 4, 1, 2, 6},
        {1.5, 0.007, 4, 4, 1, 2, 9}, {0.3, 0.007, 4, 0, 1, 2, 6}, {0.3, 0.0, 4, 4, 1, 2, 6},
    };
    for (const HooghoudtInputs& in : bad)
        EXPECT_TRUE(solver.solve(in).refused);
    // Glover-Dumm with H0 = HT, and with HT = W.
    EXPECT_TRUE(solver.solve(GloverDummInputs{0.3, 4, 4, 0.1, 2, 2, 3, 6}).refused);
    EXPECT_TRUE(solver.solve(GloverDummInputs{0.3, 4, 4, 0.1, 1, 3, 3, 6}).refused);
}
