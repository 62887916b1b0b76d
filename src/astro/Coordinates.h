#pragma once

#include "astro/AngleMath.h"

// Rectangular and spherical positions, the two elementary rotations, and the
// mean obliquity of the ecliptic that turns equatorial into ecliptic
// coordinates and back.

namespace astro {

// Right-handed rectangular position: x toward the equinox, z toward the pole.
struct TVector {
    Extended x = 0;
    Extended y = 0;
    Extended z = 0;
};

// Spherical position: right ascension or ecliptic longitude, declination or
// ecliptic latitude (radians), and the distance.
struct TSpherical {
    Extended longitude = 0;
    Extended latitude = 0;
    Extended distance = 1;
};

// (r cos β cos λ, r cos β sin λ, r sin β).
TVector SphToVec(Extended longitude, Extended latitude, Extended distance = 1);
TVector SphToVec(const TSpherical& position);

// Longitude in (−π, π], latitude in [−π/2, π/2]. The zero vector has no
// direction and gives all zeros rather than NaN.
TSpherical VecToSph(const TVector& v);

// Rotation about the x axis (R1) or the z axis (R3) by the angle a.
TVector R1(const TVector& v, Extended a);
TVector R3(const TVector& v, Extended a);
// The same with the sine and cosine of the angle already at hand.
TVector R1(const TVector& v, Extended sine, Extended cosine);
TVector R3(const TVector& v, Extended sine, Extended cosine);

// Mean obliquity of the ecliptic of a Julian date, radians, from the
// polynomial in Julian millennia; computed without touching the cache.
Extended ObliquityOfDate(Extended jd);

// Process-wide obliquity cache. It starts out holding JD 2451544.5, and
// every rotation between ecliptic and equator uses whatever is cached, so
// callers set the date first. Setting the cached date again costs nothing.
void SetObliquity(Extended jd);
Extended ObliquityDate();
Extended MeanObliquity();
Extended CosObliquity();
Extended SinObliquity();

// Conversions with the cached obliquity.
TSpherical EclipticToEquatorial(const TSpherical& ecliptic);
TSpherical EquatorialToEcliptic(const TSpherical& equatorial);

}  // namespace astro
