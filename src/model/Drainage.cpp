/*
 * Implements the Drainage setters and the pipe cross-section. Each real value goes through
 * toSingleField, so a value beyond single range throws and the field keeps its old value.
 */
#include "model/Drainage.h"

#include "model/FieldConversion.h"

namespace fluvo::model {

void Drainage::setSize(double v)
{
    m_size = toSingleField(v);
}
void Drainage::setDepth(double v)
{
    m_depth = toSingleField(v);
}
void Drainage::setSpacing(double v)
{
    m_spacing = toSingleField(v);
}
void Drainage::setDepthToImpermeable(double v)
{
    m_depthToImpermeable = toSingleField(v);
}
void Drainage::setSeepageRate(double v)
{
    m_seepageRate = toSingleField(v);
}
void Drainage::setTubewellsRate(double v)
{
    m_tubewellsRate = toSingleField(v);
}

double Drainage::Area() const
{
    // The pipe's cross-section has always been computed with 3.1459; results depend on it.
    const double radius = static_cast<double>(m_size) / 2.0;
    // Example: Size 0.1 gives radius 0.05 and 3.1459 x 0.0025, about 0.007865 m2.
    return 3.1459 * radius * radius;
}

} // namespace fluvo::model
