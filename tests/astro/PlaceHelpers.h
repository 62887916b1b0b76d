#pragma once

#include "astro/Coordinates.h"

#include <cmath>

// EXPECT_NEAR compares in double; positions here are checked in extended
// precision, far below a double's resolution.
#define EXPECT_EXTENDED_NEAR(a, b, tolerance)                                                   \
    EXPECT_LE(std::fabs(static_cast<astro::Extended>(a) - static_cast<astro::Extended>(b)),     \
              static_cast<astro::Extended>(tolerance))

// Small conversions for tests that compare positions with published values.

namespace placehelpers {

using astro::Extended;

inline Extended hms(int hours, int minutes, Extended seconds) {
    return astro::DegToRad((hours + minutes / 60.0L + seconds / 3600.0L) * 15.0L);
}

// Degrees, minutes, seconds of a positive angle; negate the result for a
// southern declination.
inline Extended dms(int degrees, int minutes, Extended seconds) {
    return astro::DegToRad(degrees + minutes / 60.0L + seconds / 3600.0L);
}

inline Extended toArcsec(Extended radians) { return radians / astro::RadPerArcsec; }

// Right-ascension difference in seconds of time, taken the short way round.
inline Extended raSecondsOfTime(Extended ra1, Extended ra2) {
    return astro::RadToDeg(astro::NormalizeSigned(ra1 - ra2)) * 240.0L;
}

// Great-circle distance in arcseconds from the chord, which unlike the
// arccosine stays accurate for points a hair apart.
inline Extended separationArcsec(Extended ra1, Extended dec1, Extended ra2, Extended dec2) {
    const astro::TVector a = astro::SphToVec(ra1, dec1);
    const astro::TVector b = astro::SphToVec(ra2, dec2);
    const Extended chord = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                                     (a.z - b.z) * (a.z - b.z));
    return toArcsec(2 * std::asin(chord / 2));
}

}  // namespace placehelpers
