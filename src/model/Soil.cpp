/*
 * Each setter narrows its double to the stored column type, a float or a 16-bit integer, through
 * the shared field conversions; the available-water figures are derived from the stored values.
 */
#include "model/Soil.h"

#include "model/FieldConversion.h"

namespace fluvo::model {

void Soil::setSaturatedPaste(double v)
{
    m_saturatedPaste = toSingleField(v);
}
void Soil::setSaturation(double v)
{
    m_saturation = toSingleField(v);
}
void Soil::setFieldCapacity(double v)
{
    m_fieldCapacity = toSingleField(v);
}
void Soil::setPWP(double v)
{
    m_pwp = toSingleField(v);
}
void Soil::setLeachingEfficiency(double v)
{
    m_leachingEfficiency = toSingleField(v);
}
void Soil::setTau(double v)
{
    m_tau = toSingleField(v);
}
void Soil::setK(double v)
{
    m_k = toSingleField(v);
}
void Soil::setc(double v)
{
    m_c = toInt16Field(v);
}
void Soil::setCurveNumber(double v)
{
    m_curveNumber = toInt16Field(v);
}
void Soil::setSoilEvapU(double v)
{
    m_soilEvapU = toInt16Field(v);
}
void Soil::setSoilEvapAlpha(double v)
{
    m_soilEvapAlpha = toSingleField(v);
}
void Soil::setSoilProfile(double v)
{
    m_soilProfile = toSingleField(v);
}

float Soil::TAW() const
{
    // For example, a field capacity of 0.30 and a PWP of 0.12 give 0.18; nothing checks the order,
    // so a larger PWP gives a negative result.
    return m_fieldCapacity - m_pwp;
}

float Soil::EAW() const
{
    // Continuing the example, with a leaching efficiency of 0.5 the result is 0.18 x 0.5 = 0.09.
    return TAW() * m_leachingEfficiency;
}

} // namespace fluvo::model
