#pragma once

#include "astro/AngleMath.h"
#include "astro/Coordinates.h"

// Annual aberration from the classical formulae, including the terms in the
// eccentricity of the Earth's orbit.

namespace astro {

// Mean longitude of the Sun referred to the mean equinox of the date, in
// [0, 2π).
Extended SunMeanLongitude(Extended jd);

// The Earth's velocity over the speed of light, as the classical formulae
// take it (the constant of aberration, the Sun's true longitude, the
// eccentricity and the perihelion of the Earth's orbit), in the equator and
// equinox of the date: adding it to a unit direction and renormalising is
// the correction below, to the first order.
TVector EarthVelocityOverLight(Extended jd);

// Corrects a right ascension and declination (radians, in place) for annual
// aberration. Leaves the obliquity of the date cached. At a celestial pole,
// where right ascension has no meaning, only the declination is corrected.
void ApplyAberration(Extended& ra, Extended& dec, Extended jd);

}  // namespace astro
