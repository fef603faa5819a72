#include "SpacingRuns.h"

namespace lintergrav::core {

void SpacingRuns::initialiseInputs()
{
    m_counters = {1, 1};
    const std::array<double, 9> hooghoudt{0.0, 0.007, 4.0, 4.0, 1.0, 2.0, 6.0, 0.3, 100.0};
    for (int p = 1; p <= 8; ++p)
        m_hooghoudt.set(1, p, hooghoudt[static_cast<size_t>(p)]);
    const std::array<double, 10> gloverDumm{0.0, 4.0, 4.0, 0.1, 1.0, 2.0, 3.0, 6.0, 0.3, 100.0};
    for (int p = 1; p <= 9; ++p)
        m_gloverDumm.set(1, p, gloverDumm[static_cast<size_t>(p)]);
}

double SpacingRuns::storeSpacingResult(Method m, double spacing)
{
    const int run = counter(m);
    const double stored = table(m).value(run, safetyParameter(m)) * spacing / 100.0;
    table(m).set(run, spacingParameter(m), stored);
    setCounter(m, run + 1);
    return stored;
}

HooghoudtInputs SpacingRuns::hooghoudtInputs(int run) const
{
    const RunTable& t = m_hooghoudt;
    return {t.value(run, 7), t.value(run, 1), t.value(run, 2), t.value(run, 3),
            t.value(run, 4), t.value(run, 5), t.value(run, 6)};
}

GloverDummInputs SpacingRuns::gloverDummInputs(int run) const
{
    const RunTable& t = m_gloverDumm;
    return {t.value(run, 8), t.value(run, 1), t.value(run, 2), t.value(run, 3),
            t.value(run, 4), t.value(run, 5), t.value(run, 6), t.value(run, 7)};
}

} // namespace lintergrav::core
