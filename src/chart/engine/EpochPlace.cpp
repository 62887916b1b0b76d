#include "chart/engine/EpochPlace.h"

#include "astro/AngleMath.h"
#include "astro/Precession.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chart {

namespace {

constexpr double DaysPerYear = 365.25;
// Below this |cos δ| the place is taken to be at a pole, as for TFixStar.
constexpr double PoleCosine = 1e-12;

std::array<double, 3> direction(const TSkyPlace& place) {
    const double a = place.RA * static_cast<double>(astro::RadPerDeg);
    const double d = place.Dec * static_cast<double>(astro::RadPerDeg);
    return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

}  // namespace

// The trace of the rotation matrix, whose columns are the images of the
// axes, is 1 + 2 cos θ.
double PrecessionAngle(double jd) {
    const double trace = direction(PrecessedFromJ2000(0, 0, jd))[0] + direction(PrecessedFromJ2000(90, 0, jd))[1] +
                         direction(PrecessedFromJ2000(0, 90, jd))[2];
    return std::acos(std::clamp((trace - 1) / 2, -1.0, 1.0)) * static_cast<double>(astro::DegPerRad);
}

TSkyPlace PrecessedFromJ2000(double ra, double dec, double jd) {
    astro::Extended alpha = astro::DegToRad(ra);
    astro::Extended delta = astro::DegToRad(dec);
    astro::PrecessPosition(astro::PrecessFromJ2000, alpha, delta, jd);
    return {static_cast<double>(astro::RadToDeg(alpha)), static_cast<double>(astro::RadToDeg(delta))};
}

TSkyPlace MovedAndPrecessed(double ra2000, double dec2000, double pmRA, double pmDec, double jd) {
    const double years = (jd - ProperMotionEpochJD) / DaysPerYear;
    double raRate = pmRA;
    const double cosDec = std::cos(dec2000 * static_cast<double>(astro::RadPerDeg));
    if (std::fabs(cosDec) >= PoleCosine) raRate /= cosDec;
    return PrecessedFromJ2000(ra2000 + raRate * years, dec2000 + pmDec * years, jd);
}

}  // namespace chart
