#include "astro/BodyPhotometry.h"

#include <cmath>

namespace astro {

namespace {

constexpr Extended KilometresPerAu = 149597870.7L;

// Saturn's ring plane: inclination and node on the ecliptic of the date
// (degrees; T in Julian centuries from J2000.0; Meeus, Astronomical
// Algorithms, 2nd ed., ch. 45).
Extended ringInclination(Extended t) { return Poly2(28.075216L, -0.012998L, 0.000004L, t) * RadPerDeg; }
Extended ringNode(Extended t) { return Poly2(169.508470L, 1.394681L, 0.000412L, t) * RadPerDeg; }

// Latitude above the ring plane and longitude in it of a direction seen from Saturn.
void ringCoordinates(Extended longitude, Extended latitude, Extended inclination, Extended node, Extended& ringLatitude,
                     Extended& ringLongitude) {
    const Extended u = longitude - node;
    ringLatitude = ArcSin(std::sin(inclination) * std::cos(latitude) * std::sin(u) -
                          std::cos(inclination) * std::sin(latitude));
    ringLongitude = ArcTan2(std::sin(inclination) * std::sin(latitude) +
                                std::cos(inclination) * std::cos(latitude) * std::sin(u),
                            std::cos(latitude) * std::cos(u));
}

Extended log10Product(const TPhotometricGeometry& g) { return 5 * std::log10(g.sunDistance * g.observerDistance); }

}  // namespace

TSaturnRings SaturnRings(Extended geocentricLongitude, Extended geocentricLatitude, Extended heliocentricLongitude,
                         Extended heliocentricLatitude, Extended sunDistance, Extended jdTT) {
    const Extended t = (jdTT - 2451545.0L) / 36525;
    const Extended inclination = ringInclination(t);
    const Extended node = ringNode(t);
    // The Sun as seen from Saturn, corrected for the aberration of the light
    // of the Sun at Saturn.
    const Extended n = (113.6655L + 0.8771L * t) * RadPerDeg;
    const Extended l = heliocentricLongitude - 0.01759L * RadPerDeg / sunDistance;
    const Extended b = heliocentricLatitude - 0.000764L * RadPerDeg * std::cos(heliocentricLongitude - n) / sunDistance;
    TSaturnRings rings;
    Extended earthLongitude = 0;
    Extended sunLongitude = 0;
    ringCoordinates(geocentricLongitude, geocentricLatitude, inclination, node, rings.earthLatitude, earthLongitude);
    ringCoordinates(l, b, inclination, node, rings.sunLatitude, sunLongitude);
    rings.longitudeDifference = std::fabs(NormalizeSigned(sunLongitude - earthLongitude));
    return rings;
}

Extended VisualMagnitude(TBody body, const TPhotometricGeometry& g) {
    const Extended i = g.phaseAngle * DegPerRad;
    switch (body) {
    // The Sun: −26.74 at 1 au (Allen, Astrophysical Quantities, 3rd ed.).
    case TBody::Sun: return -26.74L + 5 * std::log10(g.observerDistance);
    // The Moon: −12.73 when full at its mean distance, 384400 km, and the
    // phase law 0.026 |i| + 4·10⁻⁹ i⁴, i in degrees (Allen, Astrophysical
    // Quantities, 3rd ed.).
    case TBody::Moon:
        return -12.73L + 0.026L * i + 4e-9L * i * i * i * i +
               5 * std::log10(g.sunDistance * g.observerDistance * KilometresPerAu / 384400);
    // The planets: the Astronomical Almanac's expressions since 1984 (as
    // Meeus, Astronomical Algorithms, 2nd ed., ch. 41 gives them), Saturn's
    // with its rings.
    case TBody::Mercury: return -0.42L + log10Product(g) + 0.0380L * i - 0.000273L * i * i + 0.000002L * i * i * i;
    case TBody::Venus: return -4.40L + log10Product(g) + 0.0009L * i + 0.000239L * i * i - 0.00000065L * i * i * i;
    case TBody::Mars: return -1.52L + log10Product(g) + 0.016L * i;
    case TBody::Jupiter: return -9.40L + log10Product(g) + 0.005L * i;
    case TBody::Saturn: {
        const Extended sinB = std::sin(std::fabs(g.rings.earthLatitude));
        return -8.88L + log10Product(g) + 0.044L * g.rings.longitudeDifference * DegPerRad - 2.60L * sinB +
               1.25L * sinB * sinB;
    }
    case TBody::Uranus: return -7.19L + log10Product(g);
    case TBody::Neptune: return -6.87L + log10Product(g);
    }
    return 0;
}

Extended ApparentDiameter(TBody body, Extended observerDistance) {
    // The Moon's mean radius, 1737.4 km (IAU Working Group on Cartographic
    // Coordinates and Rotational Elements), against its distance.
    if (body == TBody::Moon) return 2 * ArcSin(1737.4L / (observerDistance * KilometresPerAu));
    // Semidiameters at 1 au, arcseconds, equatorial for the giant planets
    // (Meeus, Astronomical Algorithms, 2nd ed., ch. 55).
    Extended semidiameter = 0;
    switch (body) {
    case TBody::Sun: semidiameter = 959.63L; break;
    case TBody::Mercury: semidiameter = 3.36L; break;
    case TBody::Venus: semidiameter = 8.41L; break;
    case TBody::Mars: semidiameter = 4.68L; break;
    case TBody::Jupiter: semidiameter = 98.44L; break;
    case TBody::Saturn: semidiameter = 82.73L; break;
    case TBody::Uranus: semidiameter = 35.02L; break;
    case TBody::Neptune: semidiameter = 33.50L; break;
    case TBody::Moon: break;
    }
    return 2 * semidiameter / observerDistance * RadPerArcsec;
}

}  // namespace astro
