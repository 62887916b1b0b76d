#pragma once

#include "astro/SolarSystemBodies.h"

#include <array>

// The geometric positions of the Sun, the Moon and the planets from the
// libraries made for them: VSOP87 for the planets and ELP 2000-82B for the
// Moon (libnova), the Earth's barycentric position and velocity (ERFA's
// eraEpv00). Everything here is referred to the equator and equinox of
// J2000.0 in astronomical units and days; dates are TT Julian dates (TDB
// differs by less than 2 ms).

namespace astro {

using TVec3 = std::array<double, 3>;

struct TEarthState {
    TVec3 heliocentric{};  // position from the Sun
    TVec3 barycentric{};   // position from the solar system's barycentre
    TVec3 velocity{};      // barycentric, au per day
};

TEarthState EarthState(double jdTT);

// A planet's (Mercury … Neptune) heliocentric position.
TVec3 PlanetHeliocentric(TBody planet, double jdTT);

// A planet's heliocentric position from the short theory (Plan94): within a
// minute of arc, good enough for the light time, at a fraction of the cost.
TVec3 PlanetHeliocentricRough(TBody planet, double jdTT);

// The Moon's geocentric position.
TVec3 MoonGeocentric(double jdTT);

// The Moon's geocentric distance from the short theory (Moon98), for its light time.
double MoonDistanceRough(double jdTT);

}  // namespace astro
