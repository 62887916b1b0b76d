#include "astro/AngleMath.h"

#include <algorithm>
#include <cmath>

namespace astro {

Extended DegToRad(Extended degrees) { return degrees * RadPerDeg; }

Extended RadToDeg(Extended radians) { return radians * DegPerRad; }

Extended ArcTan2(Extended y, Extended x) {
    const Extended a = std::atan2(y, x);
    // atan2 yields −π for a negative zero y; the half-open range wants +π.
    return a == -Pi ? Pi : a;
}

Extended ArcSin(Extended x) {
    x = std::clamp(x, -1.0L, 1.0L);
    return ArcTan2(x, std::sqrt(1.0L - x * x));
}

Extended ArcCos(Extended x) {
    x = std::clamp(x, -1.0L, 1.0L);
    return ArcTan2(std::sqrt(1.0L - x * x), x);
}

Extended Tan(Extended x) { return std::sin(x) / std::cos(x); }

void SinCos(Extended x, Extended& sine, Extended& cosine) {
    sine = std::sin(x);
    cosine = std::cos(x);
}

Extended Poly1(Extended c0, Extended c1, Extended t) { return c0 + c1 * t; }

Extended Poly2(Extended c0, Extended c1, Extended c2, Extended t) {
    return c0 + t * (c1 + t * c2);
}

Extended Frac(Extended x) { return x - std::trunc(x); }

Extended NormalizeSigned(Extended x) {
    Extended v = Frac(x / TwoPi) * TwoPi;
    if (v > Pi) v -= TwoPi;
    if (v < -Pi) v += TwoPi;
    return v;
}

Extended NormalizePositive(Extended x) {
    Extended v = NormalizeSigned(x);
    if (v < 0) v += TwoPi;
    return v;
}

Extended AngularSeparation(Extended ra1, Extended dec1, Extended ra2, Extended dec2) {
    return std::fabs(ArcCos(std::sin(dec1) * std::sin(dec2) +
                            std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2)));
}

}  // namespace astro
