#pragma once

#include "astro/AngleMath.h"
#include "astro/Coordinates.h"

// The Sun's apparent place from the low-precision solar theory (the
// geometric longitude from the mean longitude and the equation of centre,
// then nutation and aberration in longitude): good to about 0.01°, enough
// for sunset, sunrise and twilight to a few seconds.

namespace astro {

struct TSunPlace {
    Extended rightAscension = 0;  // true equator and equinox of the date, radians in [0, 2π)
    Extended declination = 0;     // radians
    Extended distance = 1;        // astronomical units
};

TSunPlace SunApparentPlace(Extended jdTT);

// The Earth's place seen from the Sun's centre, astronomical units, on the
// equator and equinox of J2000, from the same theory: what a star's annual
// parallax needs. Left out are the Sun's own wander about the centre of
// mass of the solar system (up to 0.01 au, 0.008″ in the parallax of the
// nearest star) and the ecliptic's slow tilt (below 0.1″ in a century).
TVector EarthHeliocentricJ2000(Extended jdTT);

}  // namespace astro
