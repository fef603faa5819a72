/*
 * Checks each method's inputs, derives the heads and the layer depth below drain level, and
 * bisects for the spacing where the residual is zero. The shallow form runs first. When the
 * spacing is short against the layer, the deep form runs again from 1.1, with the bracket state
 * kept in members across solves.
 */
#include "SpacingSolver.h"

#include <cmath>

namespace lintergrav::core {

namespace {
constexpr double kPi = 3.141592654;
// The Glover-Dumm constant is the square of pi truncated to six decimals.
constexpr double kPiGloverDumm = 3.141592;
constexpr int kMaxEvaluations = 10000;
} // namespace

double SpacingSolver::equivalentDepthShallow(double L, double D0, double U)
{
    // inputsValid requires U < D0, so log(D0 / U) is positive.
    return D0 / ((8.0 * D0 / (kPi * L)) * std::log(D0 / U) + 1.0);
}

double SpacingSolver::equivalentDepthDeep(double L, double U)
{
    // L must exceed U for a positive logarithm. The deep solve's lower end of 1.1 always does,
    // because inputsValid keeps U at most 1.
    return kPi * L / (8.0 * std::log(L / U));
}

bool SpacingSolver::inputsValid(const HooghoudtInputs& in)
{
    return in.U > 0.0 && in.U <= 1.0 && in.q > 0.0 && in.K1 > 0.0 && in.K2 > 0.0 && in.H >= 0.0 &&
           in.H < in.W && in.W < in.D && in.U < in.D - in.W;
}

bool SpacingSolver::inputsValid(const GloverDummInputs& in)
{
    return in.U > 0.0 && in.U <= 1.0 && in.T > 0.0 && in.K > 0.0 && in.P > 0.0 && in.H0 >= 0.0 &&
           in.H0 < in.HT && in.HT < in.W && in.W < in.D && in.U < in.D - in.W;
}

SolveOutcome SpacingSolver::solve(const HooghoudtInputs& in)
{
    if (!inputsValid(in))
        return {0.0, true, 0, false};
    m_method = Method::Hooghoudt;
    m_hoog = in;
    // These are heads above the drain: the defaults W 2, H 1, D 6 give h 1 and D0 4.
    m_h = in.W - in.H;
    m_D0 = in.D - in.W;
    return solveSpacing();
}

SolveOutcome SpacingSolver::solve(const GloverDummInputs& in)
{
    if (!inputsValid(in))
        return {0.0, true, 0, false};
    m_method = Method::GloverDumm;
    m_gd = in;
    m_h0 = in.W - in.H0;
    m_hT = in.W - in.HT;
    m_D0 = in.D - in.W;
    return solveSpacing();
}

SolveOutcome SpacingSolver::solveSpacing()
{
    SolveOutcome outcome;
    // The lower end sits just above zero, where the shallow form's 8 D0 / (pi L) would divide by
    // zero.
    m_a = 1e-300;
    m_b = 1e7;
    m_form = 1;
    if (!bracketRoot())
        ++outcome.bracketFailures;
    bisect();
    // A spacing short against the layer below drain level means the layer acts as deep.
    if (m_x / 3.333 < m_D0) {
        m_form = 2;
        m_a = 1.1;
        if (!bracketRoot())
            ++outcome.bracketFailures;
        bisect();
        outcome.deepFormUsed = true;
    }
    outcome.spacing = m_x;
    return outcome;
}

double SpacingSolver::residual(double L)
{
    const double U = m_method == Method::Hooghoudt ? m_hoog.U : m_gd.U;
    const double d = m_form == 1 ? equivalentDepthShallow(L, m_D0, U) : equivalentDepthDeep(L, U);
    if (m_method == Method::Hooghoudt)
        return (m_hoog.q * L * L - 8.0 * m_hoog.K2 * d * m_h) - 4.0 * m_hoog.K1 * m_h * m_h;
    const double c = kPiGloverDumm * kPiGloverDumm;
    // H0 < HT makes h0 > hT > 0, so the logarithm's argument exceeds 1.16 and the logarithm stays
    // positive.
    return L * L - c * m_gd.K * d * m_gd.T / (m_gd.P * std::log(1.16 * m_h0 / m_hT));
}

bool SpacingSolver::bracketRoot()
{
    const double fa = residual(m_a);
    const double fb = residual(m_b);
    if (fa * fb > 0.0)
        return false; // r and dx stay as the previous bisection left them
    if (fa < 0.0) {
        m_r = m_a;
        m_dx = m_b - m_a;
    } else {
        m_r = m_b;
        m_dx = m_a - m_b;
    }
    return true;
}

void SpacingSolver::bisect()
{
    for (int evaluation = 1; evaluation <= kMaxEvaluations; ++evaluation) {
        m_dx *= 0.5;
        m_x = m_r + m_dx;
        const double f = residual(m_x);
        if (f <= 0.0)
            m_r = m_x;
        // Starting from a width of 1e7, the step falls below 0.001 after about 34 halvings, far
        // under the 10000 limit.
        if (std::fabs(m_dx) < 0.001 || f == 0.0)
            break;
    }
}

} // namespace lintergrav::core
