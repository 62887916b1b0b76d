#pragma once

#include "astro/AngleMath.h"

// Annual aberration from the classical formulae, including the terms in the
// eccentricity of the Earth's orbit.

namespace astro {

// Mean longitude of the Sun referred to the mean equinox of the date, in
// [0, 2π).
Extended SunMeanLongitude(Extended jd);

// Corrects a right ascension and declination (radians, in place) for annual
// aberration. Leaves the obliquity of the date cached. At a celestial pole,
// where right ascension has no meaning, only the declination is corrected.
void ApplyAberration(Extended& ra, Extended& dec, Extended jd);

}  // namespace astro
