/*
 * Fills run 1 of both tables with default inputs and stores a solved spacing scaled by the run's
 * safety factor. It also gathers a run's cells into the solver's input structs and checks a run
 * before a solve. runProblem tests the depth order itself to give specific messages, and leaves
 * the other limits to SpacingSolver::inputsValid.
 */
#include "SpacingRuns.h"

namespace lintergrav::core {

void SpacingRuns::initialiseInputs()
{
    m_counters = {1, 1};
    // Every input of run 1, q .. S and T .. S: all but the spacing.
    const std::array<double, hooghoudt::L> firstHooghoudt{0.0, 0.007, 4.0, 4.0, 1.0, 2.0, 6.0, 0.3, 100.0};
    for (int p = hooghoudt::q; p <= hooghoudt::S; ++p)
        m_hooghoudt.set(1, p, firstHooghoudt[static_cast<size_t>(p)]);
    const std::array<double, gloverdumm::L> firstGloverDumm{0.0, 4.0, 4.0, 0.1, 1.0,
                                                            2.0, 3.0, 6.0, 0.3, 100.0};
    for (int p = gloverdumm::T; p <= gloverdumm::S; ++p)
        m_gloverDumm.set(1, p, firstGloverDumm[static_cast<size_t>(p)]);
}

double SpacingRuns::storeSpacingResult(Method m, double spacing)
{
    const int run = counter(m);
    // With S at 100 the spacing is stored unchanged; with S at 90, a spacing of 40 m is stored as
    // 36 m.
    const double stored = table(m).value(run, safetyParameter(m)) * spacing / 100.0;
    table(m).set(run, spacingParameter(m), stored);
    setCounter(m, run + 1);
    return stored;
}

HooghoudtInputs SpacingRuns::hooghoudtInputs(int run) const
{
    using namespace hooghoudt;
    const RunTable& t = m_hooghoudt;
    // The struct puts U first. Empty cells give 0, which inputsValid refuses because U must be
    // above 0.
    return {t.value(run, U), t.value(run, q), t.value(run, K1), t.value(run, K2),
            t.value(run, H), t.value(run, W), t.value(run, D)};
}

GloverDummInputs SpacingRuns::gloverDummInputs(int run) const
{
    using namespace gloverdumm;
    const RunTable& t = m_gloverDumm;
    return {t.value(run, U),  t.value(run, T),  t.value(run, K), t.value(run, P),
            t.value(run, H0), t.value(run, HT), t.value(run, W), t.value(run, D)};
}

QString runProblem(const SpacingRuns& runs, Method m, int run)
{
    const RunTable& t = runs.table(m);
    // Glover-Dumm's water table sinks from depth H0 to HT; the checks below take HT.
    if (m == Method::GloverDumm && !(t.value(run, gloverdumm::H0) < t.value(run, gloverdumm::HT)))
        return QStringLiteral(
            "Please adjust input values so that maximum design water table level at time = 0 "
            "is above the mid-drainage water table level at time = T.");
    const int w = drainDepthParameter(m);
    const double H = t.value(run, w - 1), W = t.value(run, w), D = t.value(run, w + 1),
                 U = t.value(run, w + 2);
    // Each test is negated so that a NaN input also fails it. The defaults (H 1, W 2, D 6, U 0.3)
    // pass all three, since 0.3 < 6 - 2.
    if (!(H < W))
        return QStringLiteral("Please adjust input values so that maximum design water table "
                              "level is above the drainage base.");
    if (!(W < D))
        return QStringLiteral(
            "Please adjust input values so that the field drain depth is above the impermeable layer");
    if (!(U < D - W))
        return QStringLiteral("Please adjust input values so that the 'U value' is less than the "
                              "distance between the field drain and the impermeable layer");
    const bool valid = m == Method::Hooghoudt ? SpacingSolver::inputsValid(runs.hooghoudtInputs(run))
                                              : SpacingSolver::inputsValid(runs.gloverDummInputs(run));
    // Other domain limits, such as U above 1 or q not positive, only get this general message.
    if (!valid)
        return QStringLiteral("Please check values");
    return {};
}

} // namespace lintergrav::core
