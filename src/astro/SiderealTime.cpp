#include "astro/SiderealTime.h"

#include "astro/Coordinates.h"
#include "astro/Nutation.h"
#include "astro/TimeScales.h"

#include <cmath>

namespace astro {

Extended GreenwichMeanSiderealTime(Extended jdUT) {
    const Extended days = jdUT - 2451545.0L;
    const Extended t = days / 36525;
    // Whole turns of 360° taken out of the daily term first keep the long
    // double's digits for the fraction.
    const Extended turns = days * 0.98564736629L / 360 + days;
    const Extended degrees =
        280.46061837L + 360 * (turns - std::floor(turns)) + t * t * (0.000387933L - t / 38710000);
    return NormalizePositive(DegToRad(degrees));
}

Extended EquationOfEquinoxes(Extended jdUT) {
    const Extended jdTT = TerrestrialTime(jdUT);
    const TNutation nutation = Nutation(jdTT);
    return nutation.longitude * std::cos(ObliquityOfDate(jdTT) + nutation.obliquity);
}

Extended GreenwichApparentSiderealTime(Extended jdUT) {
    return NormalizePositive(GreenwichMeanSiderealTime(jdUT) + EquationOfEquinoxes(jdUT));
}

}  // namespace astro
