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
            if (W > kTopSoil && W > R) {
                T[2] = W - T[1] - T[0];
                D[2] = W;
            } else {
                T[2] = 0.0f;
                D[2] = D[1];
            }
            if (Dd > kTopSoil && Dd < P && W < Dd) {
                T[3] = Dd - T[2] - T[1] - T[0];
                D[3] = Dd;
            } else {
                T[3] = 0.0f;
                D[3] = D[2];
            }
            if (P > kTopSoil && P > Dd) {
                T[4] = P - T[3] - T[2] - T[1] - T[0];
                D[4] = P;
            } else {
                T[4] = 0.0f;
                D[4] = D[3];
            }
        } else {
            if (W > kTopSoil && W < P && W > R) {
                T[2] = W - T[1] - T[0];
                D[2] = W;
            } else {
                T[2] = 0.0f;
                D[2] = D[1];
            }
            T[3] = 0.0f;
            D[3] = D[2];
            if (P > kTopSoil && P > W) {
                T[4] = P - T[3] - T[2] - T[1] - T[0];
                D[4] = P;
            } else {
                T[4] = 0.0f;
                D[4] = D[3];
            }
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
        if (P > kTopSoil && P > R) {
            T[2] = P - T[1] - T[0];
            D[2] = P;
        } else {
            T[2] = 0.0f;
            D[2] = D[1];
        }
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
