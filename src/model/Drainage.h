#pragma once
// Drainage scenario of the current scenario: a plain record held in the unit of its database
// column. Writes convert as typed assignments do (FieldConversion.h); no range checks here.

#include <string>

namespace fluvo::model {

class Drainage
{
public:
    //! Diameter of the drain pipe [m].
    float Size() const { return m_size; }
    void setSize(double v);
    //! Depth of the drains below the surface [m].
    float Depth() const { return m_depth; }
    void setDepth(double v);
    //! Distance between parallel drains [m].
    float Spacing() const { return m_spacing; }
    void setSpacing(double v);
    //! Depth of the impermeable layer below the surface [m].
    float DepthToImpermeable() const { return m_depthToImpermeable; }
    void setDepthToImpermeable(double v);
    //! Whether the record may be changed or deleted below full access.
    bool Deletable() const { return m_deletable; }
    void setDeletable(bool v) { m_deletable = v; }
    //! Cross-section of the drain pipe, 3.1459 x (Size / 2)^2 [m2], in double precision.
    double Area() const;
    //! Name of the drainage scenario, the key of its record (UTF-8), held unchanged.
    const std::string& Scenario() const { return m_scenario; }
    void setScenario(const std::string& v) { m_scenario = v; }
    const std::string& Comments() const { return m_comments; }
    void setComments(const std::string& v) { m_comments = v; }
    //! Canal seepage reaches the field.
    bool seepage() const { return m_seepage; }
    void setseepage(bool v) { m_seepage = v; }
    //! Tubewells extract water from the saturated zone.
    bool Tubewells() const { return m_tubewells; }
    void setTubewells(bool v) { m_tubewells = v; }
    //! Canal seepage rate [mm/day].
    float SeepageRate() const { return m_seepageRate; }
    void setSeepageRate(double v);
    //! Tubewell extraction rate [mm/day].
    float TubewellsRate() const { return m_tubewellsRate; }
    void setTubewellsRate(double v);
    //! Drains are installed and working.
    bool Installed() const { return m_installed; }
    void setInstalled(bool v) { m_installed = v; }

    //! Member by member (a scenario opened again equals the one saved).
    bool operator==(const Drainage&) const = default;

private:
    float m_size = 0.0f;
    float m_depth = 0.0f;
    float m_spacing = 0.0f;
    float m_depthToImpermeable = 0.0f;
    bool m_deletable = false;
    std::string m_scenario;
    std::string m_comments;
    bool m_seepage = false;
    bool m_tubewells = false;
    float m_seepageRate = 0.0f;
    float m_tubewellsRate = 0.0f;
    bool m_installed = false;
};

} // namespace fluvo::model
