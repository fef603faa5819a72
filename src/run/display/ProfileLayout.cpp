/*
 * Computes the geometry and colours of the run display's soil profile picture. setUp takes the run
 * parameters: moisture limits as thousandths (S, F, P), profile depth, drains and axis depth.
 * ScaleDepthAxis then picks the tick interval and count, decides whether the profile is cut, and
 * places the surface, the cut and the total height at 1000 units per metre. startingProfile builds
 * the first blocks, cover and lines. SetBlocks and SetCover then update the boxes day by day.
 * startingProfile sets profileBottom, which SetBlocks reads when drainage is off, so it must run
 * before later SetBlocks calls.
 */
#include "run/display/ProfileLayout.h"

#include "platform/core/CheckedNumber.h"

#include <algorithm>
#include <cmath>

namespace fluvo::run {

namespace {

//! The nearest whole number, halves to even; 0 for a value that no int holds (the run's values
//! come from records and the engine: nothing is assumed of them here).
int whole(double v)
{
    return platform::roundedIn(v).value_or(0);
}

//! Interval and count of the grid for an axis of a whole number of metres (no drains drawn).
void ticksForAxisDepth(std::int32_t a, float& interval, std::int32_t& count)
{
    struct Row
    {
        std::int32_t upTo;
        float interval;
        std::int32_t count;
    };
    // The first row whose upTo is at least a is used; for example, a = 7 takes interval 1.0 with
    // 12 ticks.
    static constexpr Row rows[] = {{0, 0.1f, 8},   {1, 0.2f, 8},   {2, 0.4f, 8},   {3, 0.5f, 9},
                                   {4, 0.5f, 10},  {5, 0.5f, 12},  {10, 1.0f, 12}, {20, 2.0f, 12},
                                   {30, 3.0f, 12}, {40, 4.0f, 12}, {50, 5.0f, 12}, {60, 6.0f, 12},
                                   {70, 7.0f, 12}, {80, 8.0f, 11}, {90, 9.0f, 10}, {100, 10.0f, 9}};
    for (const Row& r : rows) {
        if (a <= r.upTo) {
            interval = r.interval;
            count = r.count;
            return;
        }
    }
    // Deeper than any drainage record allows: the coarsest axis, cut at the profile's depth.
    interval = 10.0f;
    count = 9;
}

} // namespace

void ProfileLayout::setUp(const std::array<float, results::param::kCount>& arrPlot, bool drainageOn,
                          bool salinityOn)
{
    m_drainageOn = drainageOn;
    m_salinityOn = salinityOn;
    namespace param = results::param;
    // Fractions become thousandths: 0.45 gives 450. The colour scales compare against these.
    S = whole(arrPlot[param::Saturation] * 1000.0f);
    F = whole(arrPlot[param::FieldCapacity] * 1000.0f);
    P = whole(arrPlot[param::Pwp] * 1000.0f);
    bProfileCut = false;
    bDrainsDrawn = false;
    axisDepth = 0;
    if (drainageOn) {
        sProfileDepth = arrPlot[param::DepthToImpermeable];
        // With drains drawn, axisDepth stays 0 and ScaleDepthAxis scales the axis from the drain
        // depth instead.
        if (arrPlot[param::DrainsInstalled] != 0.0f) {
            bDrainsDrawn = true;
            drainDepth = arrPlot[param::DrainDepth];
            drainSpacing = whole(arrPlot[param::DrainSpacing]);
            drainDiameter = arrPlot[param::DrainSize];
        } else {
            axisDepth = whole(arrPlot[param::DepthToImpermeable]);
        }
    } else {
        sProfileDepth = arrPlot[param::SoilProfile];
        std::int32_t deepest = 0;
        // Example: roots 0.8, 1.6 and 1.2 m raise deepest to 1 and then to 2. The axis depth
        // becomes whole(2.4) = 2.
        for (int slot = 1; slot <= 3; ++slot) {
            const float root = arrPlot[param::ofSlot(param::MaxRootDepth, slot)];
            if (root > static_cast<float>(deepest))
                deepest = whole(root);
        }
        axisDepth = whole(1.2 * deepest);
    }
    blockCount = drainageOn ? 5 : 3;
    ScaleDepthAxis();
}

void ProfileLayout::ScaleDepthAxis()
{
    sTickInterval = 0.0f;
    lTickCount = 0;
    if (bDrainsDrawn) {
        const float d = drainDepth;
        if (d <= 0.5f) {
            sTickInterval = 0.1f;
            lTickCount = 8;
        } else if (d <= 1.0f) {
            sTickInterval = 0.2f;
            lTickCount = 8;
        } else if (d <= 1.5f) {
            sTickInterval = 0.3f;
            lTickCount = 8;
        } else if (d <= 2.0f) {
            sTickInterval = 0.4f;
            lTickCount = 8;
        } else if (d <= 3.0f) {
            sTickInterval = 0.5f;
            lTickCount = 9;
        } else if (d <= 4.0f) {
            sTickInterval = 0.5f;
            lTickCount = 10;
        } else {
            // Drain depths are kept within 5 m; a deeper one still gets the coarsest drain axis.
            sTickInterval = 0.5f;
            lTickCount = 12;
        }
    } else {
        // Without drains, and with drainage off and roots deeper than 4.5 m, the axis follows the
        // whole-metre rows, so that every profile gets a grid.
        ticksForAxisDepth(axisDepth, sTickInterval, lTickCount);
    }

    // Example: drains at 0.8 m give interval 0.2 and 8 ticks. A 2.0 m profile exceeds 0.2 × 9 =
    // 1.8 and is cut. A 1.5 m profile exceeds only 0.2 × 7 = 1.4, so it gets 10 ticks instead.
    if (sTickInterval * static_cast<float>(lTickCount + 1) < sProfileDepth)
        bProfileCut = true;
    else if (sTickInterval * static_cast<float>(lTickCount - 1) < sProfileDepth)
        lTickCount += 2;

    // L is the axis length in metres plus a 0.5 m margin. With interval 0.2 and 8 uncut ticks, L =
    // 1.9, H = 2280 and the surface lies at 190 + 500 = 690.
    float L = sTickInterval * static_cast<float>(lTickCount - 1) + 0.5f;
    if (bProfileCut)
        L += 2.0f * sTickInterval;
    H = L * 1000.0f * 1.2f;
    sSurfaceY = H / 12.0f + 500.0f;
    sCutY = bProfileCut ? sSurfaceY + 1000.0f * sTickInterval * static_cast<float>(lTickCount + 1) : 0.0f;
}

int ProfileLayout::drainRadius() const
{
    // An interval of 0.1 gives radius 50; one of 0.5 gives 500 / 4 = 125.
    const int unit = whole(1000.0f * sTickInterval);
    return sTickInterval <= 0.1f ? unit / 2 : unit / 4;
}

Rgb ProfileLayout::moistureColour(float waterFraction) const
{
    // Above field capacity, blue fades from about 255 toward 55 at saturation; the +1 keeps the
    // divisor non-zero when S equals F. Below it, a pale blue runs from 250 at P to 0 at F. For
    // example, P = 100, F = 300 and m = 200 give 125.
    const double m = 1000.0 * static_cast<double>(waterFraction);
    if (m >= F) {
        const int blue = std::clamp(whole(200.0 - (m - F) * 200.0 / (S - F + 1) + 55.0), 55, 255);
        return {0, 0, blue};
    }
    const int f = F > P ? std::clamp(whole(250.0 - (m - P) * (250.0 / (F - P))), 0, 250) : 250;
    return {f, f, 255};
}

Rgb ProfileLayout::salinityColour(float ec)
{
    // White at 0 and full red from 12 up; ec 6 gives whole(127.5) = 128.
    const int g = std::clamp(whole(255.0 - static_cast<double>(ec) / 12.0 * 255.0), 0, 255);
    return {255, g, g};
}

Rgb ProfileLayout::coverColour(int code)
{
    switch (code) {
    case 0:
        return {0, 64, 0};
    case 1:
        return {128, 128, 0};
    case 2:
        return {192, 192, 0};
    default:
        return {0, 0, 0};
    }
}

std::array<Rgb, 9> ProfileLayout::legendColours() const
{
    std::array<Rgb, 9> c{};
    c[0] = {0, 0, 55};
    c[1] = {0, 0, 255};
    // The expression reduces to 125, the shade that moistureColour gives halfway between P and F.
    // b = 102 matches salinityColour at 7.2, three fifths of 12.
    const int a = F > P ? std::clamp(whole(250.0 / (F - P) * (F - P) * 0.5), 0, 250) : 125;
    c[2] = {a, a, 255};
    c[3] = {250, 250, 255};
    c[4] = {0, 64, 64};
    c[5] = {255, 255, 255};
    c[6] = {255, 255, 255};
    const int b = whole(255.0 - 3.0 / 5.0 * 255.0);
    c[7] = {255, b, b};
    c[8] = {255, 0, 0};
    return c;
}

void ProfileLayout::SetBlocks(int nBlocks, const std::array<float, 5>& mc, const std::array<float, 5>& EC,
                              std::array<float, 6>& lDepth, float rRoots)
{
    // lDepth is adjusted in place, so the caller sees the extended bottom and any collapsed tops.
    // blockTops keeps the tops as they were before the cut and the collapsing below.
    nBlocks = std::clamp(nBlocks, 0, 5);
    if (!m_drainageOn)
        lDepth[3] = bProfileCut ? cutDepth() : static_cast<float>(profileBottom) / 1000.0f;
    blockTops = lDepth;
    rootDepth = rRoots;
    blockCount = nBlocks;
    if (bDrainsDrawn && bProfileCut)
        lDepth[static_cast<size_t>(nBlocks)] = cutDepth();

    for (int c = 0; c < 2; ++c) {
        Box& r = rRt[static_cast<size_t>(c)];
        // The root box of the salinity column is shown only with salinity on; neither box is shown
        // without roots.
        r.visible = rRoots > 0.0f && (c == 0 || m_salinityOn);
        r.left = static_cast<float>(columnLeft(c));
        r.width = static_cast<float>(columnWidth(c));
        r.top = sSurfaceY;
        r.height = std::max(rRoots, 0.0f);
    }

    for (size_t i = 0; i < 5; ++i) {
        Box& w = rWater[i];
        Box& s = rSalt[i];
        if (static_cast<int>(i) >= nBlocks) {
            w.visible = false;
            s.visible = false;
            continue;
        }
        float height = 0.0f;
        // A block whose top is not above the next block's gets zero height, and the next top is
        // pulled up to its own. Block 0 with salinity on, or block 1 with it off, is exempt from
        // this pulling up.
        if (lDepth[i + 1] > lDepth[i]) {
            height = 1000.0f * (lDepth[i + 1] - lDepth[i]);
        } else {
            const size_t skipped = m_salinityOn ? 0 : 1;
            if (i != skipped)
                lDepth[i + 1] = lDepth[i];
        }
        w.visible = true;
        w.left = static_cast<float>(columnLeft(0));
        w.width = static_cast<float>(columnWidth(0));
        w.top = sSurfaceY + 1000.0f * lDepth[i];
        w.height = height;
        w.colour = moistureColour(mc[i]);
        // The salt box copies the water box's height and top, then takes its own column and
        // colour.
        s = w;
        s.visible = m_salinityOn;
        s.left = static_cast<float>(columnLeft(1));
        s.width = static_cast<float>(columnWidth(1));
        s.colour = salinityColour(EC[i]);
    }
    blockMoisture = mc;
    blockSalinity = EC;
}

void ProfileLayout::SetCover(float CoverFraction, int Colour, int SalColour)
{
    cover = CoverFraction;
    coverCode = Colour;
    salCode = SalColour;
    for (int c = 0; c < 2; ++c) {
        Box& b = rCover[static_cast<size_t>(c)];
        b.visible = c == 0 || m_salinityOn;
        b.left = static_cast<float>(columnLeft(c));
        b.width = static_cast<float>(columnWidth(c));
        // The cover grows upward from the surface: a fraction of 0.6 makes a box 300 tall, with
        // its top 300 above the surface.
        b.top = sSurfaceY - 500.0f * CoverFraction;
        b.height = 500.0f * CoverFraction;
    }
    rCover[0].colour = coverColour(Colour);
    // A salinity code outside 0..2 leaves the previous colour of the salinity column's cover.
    if (SalColour >= 0 && SalColour <= 2)
        rCover[1].colour = coverColour(SalColour);
}

void ProfileLayout::startingProfile(const std::array<float, results::param::kCount>& arrPlot, float ECr,
                                    float ECs, float ECg, float mc, float sDepth, float wtdepth)
{
    const float bottom = bProfileCut ? cutDepth() : sProfileDepth;
    // The tops are the surface, 0.15 m, sDepth, then the water table, the drains (or the water
    // table again) and the bottom with drainage on. With drainage off, the bottom is the fourth
    // top.
    std::array<float, 6> tops{0.0f, 0.15f, sDepth, 0.0f, 0.0f, 0.0f};
    if (m_drainageOn) {
        tops[3] = wtdepth;
        tops[4] = bDrainsDrawn ? drainDepth : wtdepth;
        tops[5] = bottom;
    } else {
        tops[3] = bottom;
        profileBottom = whole(bottom * 1000.0f);
    }
    const float fieldCapacity = arrPlot[results::param::FieldCapacity];
    const float saturation = arrPlot[results::param::Saturation];
    // The moisture mc is spread over sDepth metres: field capacity 0.30, mc 20 and sDepth 0.4 give
    // 0.30 − 20/400 = 0.25. With sDepth 0 the upper blocks stay at field capacity.
    const float upper = sDepth > 0.0f ? fieldCapacity - mc / (1000.0f * sDepth) : fieldCapacity;
    const std::array<float, 5> moisture{upper, upper, upper, saturation, saturation};
    const std::array<float, 5> salinity{ECr, ECr, ECr, ECs, ECg};
    // Starts with no roots and no cover; the lines follow the given water table depth.
    SetBlocks(blockCount, moisture, salinity, tops, 0.0f);
    SetCover(0.0f, 0, 0);
    SetLines(wtdepth);
}

void ProfileLayout::hideCover()
{
    // Only the cover boxes and the fraction are cleared; their colours and codes stay for the next
    // SetCover.
    cover = 0.0f;
    rCover[0].visible = false;
    rCover[1].visible = false;
}

} // namespace fluvo::run
