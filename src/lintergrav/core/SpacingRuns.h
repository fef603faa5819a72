#pragma once
// The numbered runs of both drain spacing methods: run tables 0..1000 by parameters 0..15
// (run 0 and parameter 0 unused), and per method the number of the next run. Runs 1 to
// counter - 1 are complete: they carry a spacing.
//
// Parameters as stored (the columns of a run table, named below):
//   Hooghoudt:   1 q [m/day], 2 K1, 3 K2 [m/day], 4 H, 5 W, 6 D, 7 U [m], 8 S [%], 9 L [m]
//   Glover-Dumm: 1 T [days], 2 K [m/day], 3 P [-], 4 H0, 5 HT, 6 W, 7 D, 8 U [m], 9 S [%], 10 L [m]

#include "SpacingSolver.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace lintergrav::core {

constexpr int kMaxRun = 1000;
constexpr int kParameters = 16;
//! A method's counter at which the tables count as full and must be saved and reset.
constexpr int kRunsFull = 999;

//! The parameters of a Hooghoudt run, by their letters in the formula.
namespace hooghoudt {
enum Parameter : int
{
    q = 1, //!< recharge, the drainage coefficient [m/day]
    K1,    //!< conductivity above drain level [m/day]
    K2,    //!< conductivity below drain level [m/day]
    H,     //!< maximum design water-table depth midway between drains [m]
    W,     //!< field drain depth [m]
    D,     //!< depth to the impermeable layer [m]
    U,     //!< wetted perimeter of the drain [m]
    S,     //!< the user's safety factor [%]
    L,     //!< the spacing found, times the safety factor [m]
};
}

//! The parameters of a Glover-Dumm run, by their letters in the formula.
namespace gloverdumm {
enum Parameter : int
{
    T = 1, //!< time period [days]
    K,     //!< conductivity [m/day]
    P,     //!< drainable pore space [fraction]
    H0,    //!< water-table depth midway at time 0 [m]
    HT,    //!< water-table depth midway at time T [m]
    W,     //!< field drain depth [m]
    D,     //!< depth to the impermeable layer [m]
    U,     //!< wetted perimeter of the drain [m]
    S,     //!< the user's safety factor [%]
    L,     //!< the spacing found, times the safety factor [m]
};
}

//! The last parameter of a method's run (its spacing L).
constexpr int spacingParameter(Method method)
{
    return method == Method::Hooghoudt ? int{hooghoudt::L} : int{gloverdumm::L};
}
//! The safety factor S, the parameter before the spacing.
constexpr int safetyParameter(Method method)
{
    return method == Method::Hooghoudt ? int{hooghoudt::S} : int{gloverdumm::S};
}
//! The field drain depth W; the depth to the impermeable layer D and U follow it, and the
//! deepest design water table (H, or HT at time T) comes right before it.
constexpr int drainDepthParameter(Method method)
{
    return method == Method::Hooghoudt ? int{hooghoudt::W} : int{gloverdumm::W};
}
static_assert(hooghoudt::D == hooghoudt::W + 1 && hooghoudt::U == hooghoudt::W + 2 &&
              hooghoudt::H == hooghoudt::W - 1);
static_assert(gloverdumm::D == gloverdumm::W + 1 && gloverdumm::U == gloverdumm::W + 2 &&
              gloverdumm::HT == gloverdumm::W - 1);

class RunTable
{
public:
    RunTable() : m_cells(kMaxRun + 1) {}

    //! A cell never written is empty; it reads as 0.
    std::optional<double> cell(int run, int parameter) const { return m_cells.at(run).at(parameter); }
    double value(int run, int parameter) const { return cell(run, parameter).value_or(0.0); }
    void set(int run, int parameter, double v) { m_cells.at(run).at(parameter) = v; }

private:
    std::vector<std::array<std::optional<double>, kParameters>> m_cells;
};

class SpacingRuns
{
public:
    RunTable& table(Method m) { return m == Method::Hooghoudt ? m_hooghoudt : m_gloverDumm; }
    const RunTable& table(Method m) const { return m == Method::Hooghoudt ? m_hooghoudt : m_gloverDumm; }
    //! The number of the method's next run.
    int counter(Method m) const { return m == Method::Hooghoudt ? m_counters[0] : m_counters[1]; }
    void setCounter(Method m, int value) { (m == Method::Hooghoudt ? m_counters[0] : m_counters[1]) = value; }

    //! Counters to 1 and the default inputs into run 1 of both tables.
    void initialiseInputs();

    //! Stores spacing x S / 100 [m] for the run at the method's counter and advances the counter.
    //! Returns the stored spacing.
    double storeSpacingResult(Method m, double spacing);

    //! The solver inputs of the run at the method's counter (empty cells read as 0).
    HooghoudtInputs hooghoudtInputs(int run) const;
    GloverDummInputs gloverDummInputs(int run) const;

private:
    RunTable m_hooghoudt;
    RunTable m_gloverDumm;
    std::array<int, 2> m_counters{1, 1};
};

//! Why a run's inputs cannot be solved, as the message that says so; empty when they can.
QString runProblem(const SpacingRuns& runs, Method m, int run);

} // namespace lintergrav::core
