/*
 * Maps a curve and a progress value to an eased value. ease clamps the input and answers the
 * linear curve and both ends itself, then splits the enum value into a family and a variant. The
 * in function supplies the family's base shape, and the variant mirrors it, halves it or joins two
 * copies.
 */
#include "platform/time/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nz::platform::time {

namespace {

constexpr double kPi = std::numbers::pi;

// Four parabolas that meet at height 1: at u = 1/2.75 the first gives 7.5625 / 7.5625 = 1. Later
// branches shift u to their arc's centre and add its lowest height.
double outBounce(double u) {
    constexpr double n = 7.5625, d = 2.75;
    if (u < 1 / d) return n * u * u;
    if (u < 2 / d) { u -= 1.5 / d; return n * u * u + 0.75; }
    if (u < 2.5 / d) { u -= 2.25 / d; return n * u * u + 0.9375; }
    u -= 2.625 / d;
    return n * u * u + 0.984375;
}

// The "in" form of each family; the others are derived from it.
double in(int family, double u) {
    switch (family) {
        case 0: return u * u;
        case 1: return u * u * u;
        case 2: return u * u * u * u;
        case 3: return u * u * u * u * u;
        case 4: return 1 - std::cos(u * kPi / 2);
        // The power alone gives 2^-10 at u = 0, and the joined variants do pass 0 here, for
        // instance out-in at u = 0.5.
        case 5: return u <= 0 ? 0 : std::pow(2, 10 * (u - 1));
        case 6: return 1 - std::sqrt(std::max(0.0, 1 - u * u));
        case 7: { constexpr double s = 1.70158; return u * u * ((s + 1) * u - s); }
        case 8: {
            if (u <= 0 || u >= 1) return u <= 0 ? 0 : 1;
            constexpr double p = 0.3;
            return -std::pow(2, 10 * (u - 1)) * std::sin((u - 1 - p / 4) * 2 * kPi / p);
        }
        case 9: return 1 - outBounce(1 - u);
    }
    return u;
}

}  // namespace

double ease(Easing curve, double u) {
    u = std::clamp(u, 0.0, 1.0);
    if (curve == Easing::Linear) return u;
    if (u == 0 || u == 1) return u;
    // Depends on the enum order: Linear first, then In, Out, InOut, OutIn for each family, in the
    // order of the cases above. InOutCubic is 7, so index 6 gives family 1, variant 2.
    int index = static_cast<int>(curve) - 1;
    int family = index / 4;
    switch (index % 4) {
        case 0: return in(family, u);
        case 1: return 1 - in(family, 1 - u);
        // For the quadratic family, 0.25 gives in(0.5) / 2 = 0.125 and 0.75 gives 1 - 0.125 =
        // 0.875.
        case 2: return u < 0.5 ? in(family, 2 * u) / 2 : 1 - in(family, 2 - 2 * u) / 2;
        default:  // out then in
            return u < 0.5 ? (1 - in(family, 1 - 2 * u)) / 2 : 0.5 + in(family, 2 * u - 1) / 2;
    }
}

}  // namespace nz::platform::time
