#include "chart/engine/EpochPlace.h"

#include "astro/AngleMath.h"
#include "astro/Precession.h"

#include <cmath>

namespace chart {

namespace {

constexpr double DaysPerYear = 365.25;
// Below this |cos δ| the place is taken to be at a pole, as for TFixStar.
constexpr double PoleCosine = 1e-12;

}  // namespace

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
