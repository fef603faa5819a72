#pragma once
// Drain spacing by Hooghoudt's steady-state formula and the Glover-Dumm non-steady-state formula.
// Both are written as a residual f(L) that is zero at the sought spacing L [m], using Hooghoudt's
// equivalent depth d(L); the root is found by bisection, first with the equivalent depth of a
// shallow impermeable layer and, when the spacing turns out short against the layer's depth,
// again with the form for a deep layer.

#include <array>

namespace lintergrav::core {

enum class Method
{
    Hooghoudt = 1,
    GloverDumm = 2,
};

//! Inputs of a Hooghoudt solve, in the order of the run table's solver array.
struct HooghoudtInputs
{
    double U = 0.0;  //!< wetted perimeter of the drain [m]
    double q = 0.0;  //!< recharge, drainage coefficient [m/day]
    double K1 = 0.0; //!< conductivity above drain level [m/day]
    double K2 = 0.0; //!< conductivity below drain level [m/day]
    double H = 0.0;  //!< maximum design water-table depth midway between drains [m]
    double W = 0.0;  //!< field drain depth [m]
    double D = 0.0;  //!< depth to the impermeable layer [m]
};

struct GloverDummInputs
{
    double U = 0.0;  //!< wetted perimeter of the drain [m]
    double T = 0.0;  //!< time period [days]
    double K = 0.0;  //!< conductivity [m/day]
    double P = 0.0;  //!< drainable pore space [fraction]
    double H0 = 0.0; //!< water-table depth midway at time 0 [m]
    double HT = 0.0; //!< water-table depth midway at time T [m]
    double W = 0.0;  //!< field drain depth [m]
    double D = 0.0;  //!< depth to the impermeable layer [m]
};

//! What one solve did.
struct SolveOutcome
{
    double spacing = 0.0;      //!< the last midpoint of the bisection [m]
    bool refused = false;      //!< inputs outside the formulas' domain: nothing solved
    int bracketFailures = 0;   //!< brackets without a sign change ("Please check values")
    bool deepFormUsed = false; //!< the second, deep-layer solve replaced the first
};

//! The solver keeps its bracket, step and root estimate between solves, as one solver serves
//! the whole program: a bracket that fails continues from the previous bisection's state.
class SpacingSolver
{
public:
    //! Hooghoudt's equivalent depth for a shallow layer D0 below drain level [m].
    static double equivalentDepthShallow(double L, double D0, double U);
    //! Hooghoudt's equivalent depth for a deep layer [m].
    static double equivalentDepthDeep(double L, double U);

    //! True when every logarithm and division of the method stays defined for the inputs.
    static bool inputsValid(const HooghoudtInputs& in);
    static bool inputsValid(const GloverDummInputs& in);

    SolveOutcome solve(const HooghoudtInputs& in);
    SolveOutcome solve(const GloverDummInputs& in);

private:
    SolveOutcome solveSpacing();
    bool bracketRoot();
    void bisect();
    double residual(double L);

    Method m_method = Method::Hooghoudt;
    int m_form = 1; //!< 1 shallow, 2 deep equivalent depth
    // Derived terms of the current solve [m]
    double m_h = 0.0, m_h0 = 0.0, m_hT = 0.0, m_D0 = 0.0;
    HooghoudtInputs m_hoog;
    GloverDummInputs m_gd;
    // Bisection state, kept between solves
    double m_a = 0.0, m_b = 0.0, m_dx = 0.0, m_r = 0.0, m_x = 0.0;
};

} // namespace lintergrav::core
