#pragma once

#include "astro/Coordinates.h"

// Nutation in longitude and obliquity from the 1980 IAU theory (all 106
// terms), and its application to a position vector.

namespace astro {

struct TNutation {
    Extended longitude = 0;  // Δψ, radians
    Extended obliquity = 0;  // Δε, radians
};

// Δψ and Δε of a Julian date. The result is cached process-wide: asking for
// the same date again costs nothing.
TNutation Nutation(Extended jd);

// The cached state: the date of the last computation and its values.
Extended NutationDate();
Extended NutationInLongitude();
Extended NutationInObliquity();

// Refers a vector of the mean equator and equinox of the date to the true
// equator and equinox. Leaves the obliquity of the date cached.
void ApplyNutation(TVector& v, Extended jd);

}  // namespace astro
