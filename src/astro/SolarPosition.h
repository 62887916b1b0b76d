#pragma once

#include "astro/AngleMath.h"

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

}  // namespace astro
