/*
 * Turns the crop's stored parameters into a daily growth table and serves it back by day after
 * planting. The setters store each value in its field's width, and CalculateDailyCropGrowth then
 * reads those fields to fill two parallel tables, root depth and cover. The tables are built only
 * on request, so RootDepth and CropCover throw until it has run, and they keep old rows after
 * later setter calls until it is run again.
 */
#include "model/Crop.h"

#include "model/CropCalendar.h"
#include "model/FieldConversion.h"

#include <stdexcept>

namespace fluvo::model {

// Every setter narrows the double through toInt16Field or toSingleField, so getters and operator==
// see the stored width.
void CROP::setPlantingDate(double v)
{
    m_plantingDate = toInt16Field(v);
}
void CROP::setEmergenceDuration(double v)
{
    m_emergenceDuration = toInt16Field(v);
}
void CROP::setCover20Duration(double v)
{
    m_cover20Duration = toInt16Field(v);
}
void CROP::setFullCoverDuration(double v)
{
    m_fullCoverDuration = toInt16Field(v);
}
void CROP::setMaturityDuration(double v)
{
    m_maturityDuration = toInt16Field(v);
}
void CROP::setHarvestDuration(double v)
{
    m_harvestDuration = toInt16Field(v);
}
void CROP::setMaxRootDuration(double v)
{
    m_maxRootDuration = toInt16Field(v);
}
void CROP::setPlantingDepth(double v)
{
    m_plantingDepth = toSingleField(v);
}
void CROP::setMaxRootDepth(double v)
{
    m_maxRootDepth = toSingleField(v);
}
void CROP::setMaxCover(double v)
{
    m_maxCover = toInt16Field(v);
}
void CROP::setCropCoefficient(double v)
{
    m_cropCoefficient = toInt16Field(v);
}
void CROP::setMulchCover(double v)
{
    m_mulchCover = toInt16Field(v);
}
void CROP::setInterceptionParameterA(double v)
{
    m_interceptionParameterA = toSingleField(v);
}
void CROP::setInterceptionParameterB(double v)
{
    m_interceptionParameterB = toInt16Field(v);
}
void CROP::setToleranceSlope(double v)
{
    m_toleranceSlope = toSingleField(v);
}
void CROP::setToleranceThreshold(double v)
{
    m_toleranceThreshold = toSingleField(v);
}
void CROP::setPFraction(double v)
{
    m_pFraction = toSingleField(v);
}
void CROP::setKy(double v)
{
    m_ky = toSingleField(v);
}
void CROP::setMaxPond(double v)
{
    m_maxPond = toSingleField(v);
}
void CROP::setKcPond(double v)
{
    m_kcPond = toSingleField(v);
}

void CROP::CalculateDailyCropGrowth()
{
    // Emptying both tables first means a negative season leaves no stale rows behind.
    m_growthRootDepth.clear();
    m_growthCover.clear();
    const int H = m_harvestDuration;
    if (H < 0)
        return; // no season, no table: reads fail as for a table never built
    const int E = m_emergenceDuration;
    const int C20 = m_cover20Duration;
    const int F = m_fullCoverDuration;
    const int T = m_maturityDuration;
    // H + 1 rows because n runs from the planting day 0 through the harvest day H inclusive.
    m_growthRootDepth.resize(static_cast<size_t>(H) + 1);
    m_growthCover.resize(static_cast<size_t>(H) + 1);
    for (int n = 0; n <= H; ++n) {
        // The engine's root curve over its own day count, so that the Run command's start-of-run
        // root depth is the depth the engine computes for that day.
        m_growthRootDepth[static_cast<size_t>(n)] =
            RootDepthOnDay(n, m_plantingDepth, MaxRootDay(), m_maxRootDepth);

        double cover;
        // Each division is reached only when its stage spans at least one day, so its denominator
        // is positive. With E=10, C20=30, F=60, T=90 and H=120: n=20 gives 10 %, n=45 gives 60 %
        // and n=100 gives 66.7 %.
        if (n <= E)
            cover = 0.0;
        else if (n <= C20)
            cover = 20.0 * (n - E) / static_cast<double>(C20 - E);
        else if (n < F)
            cover = 20.0 + 80.0 * (n - C20) / static_cast<double>(F - C20);
        else if (n <= T)
            cover = 100.0;
        else
            cover = 100.0 * (H - n) / static_cast<double>(H - T);
        m_growthCover[static_cast<size_t>(n)] = cover;
    }
}

float CROP::RootDepth(int n) const
{
    // Bounds follow the built table, so a table never built throws for every n.
    if (n < 0 || n >= static_cast<int>(m_growthRootDepth.size()))
        throw std::out_of_range("Subscript out of range");
    return m_growthRootDepth[static_cast<size_t>(n)];
}

double CROP::CropCover(int n) const
{
    if (n < 0 || n >= static_cast<int>(m_growthCover.size()))
        throw std::out_of_range("Subscript out of range");
    return m_growthCover[static_cast<size_t>(n)];
}

} // namespace fluvo::model
