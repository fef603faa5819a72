#pragma once
// Soil type of the current scenario: a plain record held in the unit of its database column.
// Writes convert as typed assignments do (FieldConversion.h); nothing is range-checked here,
// the editors check values before a record is stored.

#include <cstdint>
#include <string>

namespace fluvo::model {

class Soil
{
public:
    //! Water fraction of the saturated paste [volume fraction]; ECe = EC x theta / SaturatedPaste.
    float SaturatedPaste() const { return m_saturatedPaste; }
    void setSaturatedPaste(double v);
    //! Water content at saturation [volume fraction].
    float Saturation() const { return m_saturation; }
    void setSaturation(double v);
    //! Water content at field capacity [volume fraction].
    float FieldCapacity() const { return m_fieldCapacity; }
    void setFieldCapacity(double v);
    //! Water content at the permanent wilting point [volume fraction].
    float PWP() const { return m_pwp; }
    void setPWP(double v);
    //! Leaching efficiency of salt transport [fraction].
    float LeachingEfficiency() const { return m_leachingEfficiency; }
    void setLeachingEfficiency(double v);
    //! Drainage coefficient tau of free drainage between saturation and field capacity [fraction].
    float Tau() const { return m_tau; }
    void setTau(double v);
    //! Saturated hydraulic conductivity [m/day].
    float K() const { return m_k; }
    void setK(double v);
    //! Infiltration constant [1/m]; kept with the record, read by no computation.
    std::int16_t c() const { return m_c; }
    void setc(double v);
    //! Runoff curve number [-].
    std::int16_t CurveNumber() const { return m_curveNumber; }
    void setCurveNumber(double v);
    //! Stage-one limit U of soil evaporation [mm].
    std::int16_t SoilEvapU() const { return m_soilEvapU; }
    void setSoilEvapU(double v);
    //! Stage-two parameter alpha of soil evaporation [mm/day^0.5].
    float SoilEvapAlpha() const { return m_soilEvapAlpha; }
    void setSoilEvapAlpha(double v);
    //! Depth of the soil profile [m].
    float SoilProfile() const { return m_soilProfile; }
    void setSoilProfile(double v);
    //! Whether the record may be changed or deleted below full access.
    bool Deletable() const { return m_deletable; }
    void setDeletable(bool v) { m_deletable = v; }
    //! Easily available water: TAW x LeachingEfficiency [volume fraction] (single precision).
    float EAW() const;
    //! Total available water: FieldCapacity - PWP [volume fraction] (single precision).
    float TAW() const;
    //! Name of the soil type, the key of its record (UTF-8), held unchanged.
    const std::string& Name() const { return m_name; }
    void setName(const std::string& v) { m_name = v; }
    const std::string& Comments() const { return m_comments; }
    void setComments(const std::string& v) { m_comments = v; }

    //! Member by member (a scenario opened again equals the one saved).
    bool operator==(const Soil&) const = default;

private:
    float m_saturatedPaste = 0.0f;
    float m_saturation = 0.0f;
    float m_fieldCapacity = 0.0f;
    float m_pwp = 0.0f;
    float m_leachingEfficiency = 0.0f;
    float m_tau = 0.0f;
    float m_k = 0.0f;
    std::int16_t m_c = 0;
    std::int16_t m_curveNumber = 0;
    std::int16_t m_soilEvapU = 0;
    float m_soilEvapAlpha = 0.0f;
    float m_soilProfile = 0.0f;
    bool m_deletable = false;
    std::string m_name;
    std::string m_comments;
};

} // namespace fluvo::model
