#include "run/settings/ProfileLayers.h"

#include "platform/core/DateSerial.h"

#include <stdexcept>

namespace fluvo::run {

namespace {
//! Fixed thickness of the top soil [m].
constexpr float kTopSoil = 0.15f;
} // namespace

ProfileLayers computeProfileLayers(const ProfileInputs& in, bool drainageOff, bool drainsInstalled)
{
    ProfileLayers l;
    auto& T = l.T;
    auto& D = l.D;
    const float W = in.W;
    const float Dd = in.Dd;
    const float P = in.P;
    const float R = in.R;

    if (P < kTopSoil)
        T[0] = D[0] = P;
    else
        T[0] = D[0] = kTopSoil;
    // Layer i (2 to 4) reaches down to `depth` when `reaches`, as thick as the layers above leave
    // of it; else it is empty and ends where the layer above ends.
    auto lowerLayer = [&T, &D](int i, bool reaches, float depth) {
        if (reaches) {
            float t = depth;
            for (int k = i - 1; k >= 0; --k)
                t -= T[k];
            T[i] = t;
            D[i] = depth;
        } else {
            T[i] = 0.0f;
            D[i] = D[i - 1];
        }
    };

    if (!drainageOff) {
        if (R > D[0] && W > R && Dd > R) {
            T[1] = R - kTopSoil;
            D[1] = R;
        } else if (R > D[0] && W > D[0] && Dd > D[0]) {
            T[1] = W - kTopSoil;
            D[1] = W;
        } else {
            T[1] = 0.0f;
            D[1] = D[0];
        }
        if (drainsInstalled) {
            lowerLayer(2, W > kTopSoil && W > R, W);
            lowerLayer(3, Dd > kTopSoil && Dd < P && W < Dd, Dd);
            lowerLayer(4, P > kTopSoil && P > Dd, P);
        } else {
            lowerLayer(2, W > kTopSoil && W < P && W > R, W);
            T[3] = 0.0f;
            D[3] = D[2];
            lowerLayer(4, P > kTopSoil && P > W, P);
        }
    } else {
        if (R > D[0] && R < P) {
            T[1] = R - kTopSoil;
            D[1] = R;
        } else if (R > D[0]) {
            T[1] = P - kTopSoil;
            D[1] = P;
        } else {
            T[1] = 0.0f;
            D[1] = D[0];
        }
        lowerLayer(2, P > kTopSoil && P > R, P);
        T[3] = T[4] = 0.0f;
        D[3] = D[4] = D[2];
    }
    return l;
}

int daysSincePlanting(int doy, int p, int h, int n)
{
    if (p + h <= n)
        return doy - p;
    if (doy >= p)
        return doy - p;
    if (doy <= p + h - n)
        return n + doy - p;
    return 0;
}

CropAtStart cropAtStart(const model::Crops& crops, int s, int f)
{
    CropAtStart c;
    const int slot = crops.GetCurrentCrop(s, s, f);
    if (slot <= 0 || !crops.hasSlot(slot))
        return c;
    const model::CROP& crop = crops.CROP(slot);
    const int y = platform::yearOf(s);
    const int doy = s - platform::serialFromYmd(y, 1, 1);
    const int n = platform::isLeapYear(y) ? 366 : 365;
    const int days = daysSincePlanting(doy, crop.PlantingDate() - 1, crop.HarvestDuration(), n);
    c.slot = slot;
    c.name = crop.Name();
    try {
        c.rootDepth = crop.RootDepth(days);
    } catch (const std::out_of_range&) {
        // The growth table has no row for that day (a season stretched by a 29 February, or a
        // table not built yet): take the depth that a run would use on the same day.
        c.rootDepth = crops.RootDepthOnDate(s, s);
    }
    return c;
}

} // namespace fluvo::run
