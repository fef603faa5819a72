#pragma once
// The geometry and colours of the run display's soil profile, as plain data: the depth axis
// and its grid, the columns, the blocks of the soil stores, the root zone, the crop cover and
// the water table, in the picture's own units (x 0 to 4400, or 4300 with drainage off; y 0 at
// the top down to H, 1000 units a metre). The view only paints what this keeps.

#include "results/ResultsLayout.h"

#include <array>
#include <cstdint>

namespace fluvo::run {

//! An RGB colour.
struct Rgb
{
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

//! A rectangle in picture units.
struct Box
{
    float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
    bool visible = false;
    Rgb colour;
};

class ProfileLayout
{
public:
    //! What the display is set up with: the result set's run parameters (elements 1..30 at index
    //! 0..29) and the three switches.
    void setUp(const std::array<float, results::param::kCount>& arrPlot, bool drainageOn, bool salinityOn);

    // ---- axis ----
    float sProfileDepth = 0.0f;    //!< [m] where the profile ends
    bool bDrainsDrawn = false;     //!< drainage on and drains installed
    float drainDepth = 0.0f;       //!< [m]
    std::int32_t drainSpacing = 0; //!< [m] whole metres
    float drainDiameter = 0.0f;    //!< [m]
    std::int32_t axisDepth = 0;    //!< [m] whole metres choosing the axis without drains
    float sTickInterval = 0.0f;    //!< [m]
    std::int32_t lTickCount = 0;
    bool bProfileCut = false;
    float sCutY = 0.0f;
    float H = 0.0f;         //!< picture height [units]
    float sSurfaceY = 0.0f; //!< y of the soil surface [units]
    float width() const { return m_drainageOn ? 4400.0f : 4300.0f; }
    //! Depth [m] of the drawn bottom when the profile is cut.
    float cutDepth() const { return (sCutY - sSurfaceY) / 1000.0f; }
    //! Drawn radius of the drains [units].
    int drainRadius() const;

    // ---- columns and colours ----
    int columnLeft(int c) const { return c == 0 ? 1150 : 2550; }
    int columnWidth(int c) const { return c == 0 ? (m_salinityOn ? 1200 : 2000) : 600; }
    Rgb moistureColour(float waterFraction) const;
    static Rgb salinityColour(float ec);
    static Rgb coverColour(int code);
    //! Colours of the legend swatches rLegend(0..8).
    std::array<Rgb, 9> legendColours() const;
    int S = 0, F = 0, P = 0; //!< moisture scale: saturation, field capacity, wilting point x 1000

    // ---- the day's picture ----
    //! Places the blocks and the root zone (lDepth may be changed as the blocks are fitted).
    void SetBlocks(int nBlocks, const std::array<float, 5>& mc, const std::array<float, 5>& EC,
                   std::array<float, 6>& lDepth, float rRoots);
    void SetCover(float CoverFraction, int Colour, int SalColour);
    void hideCover();
    //! The profile before the first day: field capacity less the starting deficit [mm] spread over
    //! the root zone of sDepth [m] in the three upper blocks, saturation below the water table,
    //! the initial salinities, no roots, no cover.
    void startingProfile(const std::array<float, results::param::kCount>& arrPlot, float ECr, float ECs,
                         float ECg, float mc, float sDepth, float wtdepth);
    void SetLines(float wtdepth) { waterTable = wtdepth; }
    float waterTableY() const { return sSurfaceY + 1000.0f * waterTable; }

    bool drainageOn() const { return m_drainageOn; }
    bool salinityOn() const { return m_salinityOn; }

    std::array<Box, 5> rWater{};
    std::array<Box, 5> rSalt{};
    std::array<Box, 2> rRt{};
    std::array<Box, 2> rCover{};
    // kept for redrawing
    int blockCount = 5;
    std::array<float, 5> blockMoisture{};
    std::array<float, 5> blockSalinity{};
    std::array<float, 6> blockTops{};
    float rootDepth = 0.0f; //!< [mm]
    float cover = 0.0f;
    int coverCode = 0;
    int salCode = 0;
    float waterTable = 0.0f;        //!< [m]
    std::int32_t profileBottom = 0; //!< [mm] with drainage off

private:
    void ScaleDepthAxis();
    bool m_drainageOn = true;
    bool m_salinityOn = true;
};

} // namespace fluvo::run
