#pragma once

#include "astro/Coordinates.h"

// Precession between the mean equator and equinox of J2000.0 and those of
// another date, from Laskar's ecliptic-based theory.

namespace astro {

// Direction code: 1 carries a position of the equinox of the date back to
// J2000.0; any other value (callers use −1) carries J2000.0 to the date.
inline constexpr int PrecessToJ2000 = 1;
inline constexpr int PrecessFromJ2000 = -1;

// Precesses v in place and returns its spherical form. At JD 2451545.0 the
// vector is left exactly as it is. Afterwards the cached obliquity is that
// of the target equinox.
TSpherical PrecessVector(TVector& v, int direction, Extended jd);

// The same for a right ascension and declination in place; the right
// ascension comes back in (−π, π].
void PrecessPosition(int direction, Extended& ra, Extended& dec, Extended jd);

}  // namespace astro
