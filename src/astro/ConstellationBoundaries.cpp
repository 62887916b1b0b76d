#include "astro/ConstellationBoundaries.h"

#include "astro/Precession.h"

#include <cmath>
#include <cstddef>

// The tables themselves (ConstellationBoundaries, BoundaryStart,
// BoundaryConstellation, BoundaryEnclosedPole) live in the source generated
// at build time; this file holds what is computed from them.

namespace astro {

namespace {

// Corners of one polygon share their right ascension to far better than
// this when the edge between them runs along a meridian.
constexpr double MeridianTolerance = 1e-5;

double reduceHours(double hours) {
    double reduced = std::fmod(hours, 24.0);
    if (reduced < 0) reduced += 24.0;
    return reduced >= 24.0 ? 0.0 : reduced;
}

// Whether the parallel edge from a to b (taken the short way round, so an
// edge crossing 0h stays short) spans the right ascension. The span is
// half-open at its western end, so a meridian through a shared corner
// meets exactly one of the two edges that turn there.
bool spansRightAscension(const BoundaryVertex& a, const BoundaryVertex& b, double raHours) {
    double length = static_cast<double>(b.RA) - static_cast<double>(a.RA);
    if (length > 12.0) length -= 24.0;
    if (length <= -12.0) length += 24.0;
    const double west = length > 0 ? a.RA : b.RA;
    return reduceHours(raHours - west) < std::fabs(length);
}

}  // namespace

bool BoundariesAvailable() {
    const auto start = BoundaryStart();
    return start[static_cast<std::size_t>(BoundaryPolygonCount) + 1] > start[1];
}

// Walks north along the meridian of the point and counts the parallel
// edges of the polygon it crosses; an odd count puts the point inside,
// unless the polygon encloses the north pole, which lies at the walk's end.
bool BoundaryPolygonContains(int polygon, double raHours, double decDegrees) {
    if (polygon < 1 || polygon > BoundaryPolygonCount) return false;
    const auto vertices = ConstellationBoundaries();
    const auto start = BoundaryStart();
    const auto first = static_cast<std::size_t>(start[static_cast<std::size_t>(polygon)]);
    const auto end = static_cast<std::size_t>(start[static_cast<std::size_t>(polygon) + 1]);
    if (end - first < 3) return false;

    const double ra = reduceHours(raHours);
    bool inside = false;
    for (std::size_t i = first; i < end; ++i) {
        const BoundaryVertex& a = vertices[i];
        const BoundaryVertex& b = vertices[i + 1 < end ? i + 1 : first];
        if (std::fabs(static_cast<double>(b.RA) - static_cast<double>(a.RA)) <= MeridianTolerance)
            continue;
        if (static_cast<double>(a.Dec) > decDegrees && spansRightAscension(a, b, ra))
            inside = !inside;
    }
    if (BoundaryEnclosedPole()[static_cast<std::size_t>(polygon)] > 0) inside = !inside;
    return inside;
}

int ConstellationAtB1875(Extended ra, Extended dec) {
    const double raHours = static_cast<double>(NormalizePositive(ra) * DegPerRad / 15.0L);
    const double decDegrees = static_cast<double>(dec * DegPerRad);
    for (int polygon = 1; polygon <= BoundaryPolygonCount; ++polygon)
        if (BoundaryPolygonContains(polygon, raHours, decDegrees))
            return BoundaryConstellation()[static_cast<std::size_t>(polygon)];
    return 0;
}

int ConstellationAtJ2000(Extended ra, Extended dec) {
    PrecessPosition(PrecessFromJ2000, ra, dec, B1875JD);
    return ConstellationAtB1875(ra, dec);
}

}  // namespace astro
