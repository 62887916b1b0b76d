#pragma once

#include "astro/AngleMath.h"

#include <span>

// The IAU constellation boundaries, defined for the equinox B1875.0, and the
// constellation that contains a position. The vertex table is generated at
// build time from the public boundary catalogue; a build without that
// catalogue has an empty table, and then no position has a constellation.

namespace astro {

// 88 constellations, Serpens in two parts (Caput, Cauda): 89 polygons.
inline constexpr int BoundaryPolygonCount = 89;

// The equinox of the boundaries, B1875.0, as a Julian date.
inline constexpr Extended B1875JD = 2405889.258550475L;

// One corner of a boundary polygon for the equinox B1875.0.
struct BoundaryVertex {
    float RA = 0;   // hours
    float Dec = 0;  // degrees
};

// The polygon corners, one-based like the start table below: element 0 is
// an unused placeholder. Every edge runs along a constant right ascension
// or a constant declination; a polygon is closed back to its first corner.
std::span<const BoundaryVertex> ConstellationBoundaries();

// BoundaryPolygonCount + 2 entries, one-based (element 0 unused): polygon k
// (1..89) is ConstellationBoundaries()[BoundaryStart()[k]] up to, but not
// including, ConstellationBoundaries()[BoundaryStart()[k + 1]]. In the
// order of the constellation table, so polygon 78 is Sextans.
std::span<const int> BoundaryStart();

// Constellation index (1..88) of polygon k, one-based; both Serpens polygons
// give Serpens.
std::span<const int> BoundaryConstellation();

// Which celestial pole polygon k encloses: +1 north, -1 south, 0 none. Such
// a polygon runs once round the pole through all 24 hours, so it is closed
// through that pole.
std::span<const int> BoundaryEnclosedPole();

// False for a build without the boundary catalogue.
bool BoundariesAvailable();

// Whether polygon k (1..89) contains the B1875.0 position given in hours
// and degrees. Points exactly on a boundary belong to one side consistently.
bool BoundaryPolygonContains(int polygon, double raHours, double decDegrees);

// Constellation index 1..88 of a position (radians) for the equinox
// B1875.0; 0 when the table is empty.
int ConstellationAtB1875(Extended ra, Extended dec);

// The same for a J2000.0 position (radians): precessed to B1875.0, then
// looked up.
int ConstellationAtJ2000(Extended ra, Extended dec);

}  // namespace astro
