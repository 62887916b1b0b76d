#pragma once

#include "astro/AngleMath.h"
#include "astro/SolarPosition.h"

// A catalogue star's apparent place at an instant, as an observer at the
// Earth's centre sees it: the fixed star's place of date with nutation and
// annual aberration, and the bending of its light by the Sun's gravity.

namespace astro {

class TFixStar;

// Bends a direction (right ascension and declination of date, radians, in
// place) away from the Sun: 1.75″ at the Sun's limb, 0.004″ at 90°.
void ApplySolarLightDeflection(Extended& ra, Extended& dec, const TSunPlace& sun);

struct TApparentPlace {
    Extended rightAscension = 0;  // radians in [0, 2π)
    Extended declination = 0;
};

// The star's apparent place at a UT instant. Switches the star's precession,
// nutation and aberration on and computes it for the TT date.
TApparentPlace StarApparentPlace(TFixStar& star, Extended jdUT);

}  // namespace astro
