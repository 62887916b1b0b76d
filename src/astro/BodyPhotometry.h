#pragma once

#include "astro/AngleMath.h"
#include "astro/SolarSystemBodies.h"

// How bright and how large a body looks: visual magnitudes from the
// distances and the phase angle, apparent diameters from the distance.

namespace astro {

// The tilt of Saturn's rings: B, the Saturnicentric latitude of the Earth
// referred to the ring plane, and ΔU, the difference of the Saturnicentric
// longitudes of the Sun and the Earth in that plane (radians). The
// arguments are Saturn's geocentric and heliocentric ecliptic longitude and
// latitude of the date (radians), its distance from the Sun (au) and the
// TT Julian date.
struct TSaturnRings {
    Extended earthLatitude = 0;  // B
    Extended sunLatitude = 0;    // B′
    Extended longitudeDifference = 0;  // ΔU, ≥ 0
};
TSaturnRings SaturnRings(Extended geocentricLongitude, Extended geocentricLatitude, Extended heliocentricLongitude,
                         Extended heliocentricLatitude, Extended sunDistance, Extended jdTT);

// The inputs of a visual magnitude: distances from the Sun and the
// observer (au), the phase angle (radians), and for Saturn its rings.
struct TPhotometricGeometry {
    Extended sunDistance = 1;
    Extended observerDistance = 1;
    Extended phaseAngle = 0;
    TSaturnRings rings;
};

// Apparent visual magnitude.
Extended VisualMagnitude(TBody body, const TPhotometricGeometry& geometry);

// Apparent (equatorial) diameter in radians at a distance from the observer in au.
Extended ApparentDiameter(TBody body, Extended observerDistance);

}  // namespace astro
