#include "astro/SolarPosition.h"

#include "astro/Coordinates.h"

#include <cmath>

namespace astro {

namespace {

// The cosine and sine of the mean obliquity of J2000, 23.4392911°.
constexpr Extended CosObliquityJ2000 = 0.917482062146321L;
constexpr Extended SinObliquityJ2000 = 0.397777155753991L;
// The general precession in longitude, degrees per Julian century.
constexpr Extended PrecessionInLongitude = 1.397L;

// The Sun's geometric place on the ecliptic and mean equinox of the date.
struct TGeometricSun {
    Extended t = 0;          // Julian centuries from J2000
    Extended longitude = 0;  // true longitude, degrees
    Extended distance = 1;   // astronomical units
};

TGeometricSun geometricSun(Extended jdTT) {
    const Extended t = (jdTT - 2451545.0L) / 36525;
    const Extended meanLongitude = 280.46646L + t * (36000.76983L + t * 0.0003032L);
    const Extended meanAnomaly = DegToRad(357.52911L + t * (35999.05029L - t * 0.0001537L));
    const Extended eccentricity = 0.016708634L - t * (0.000042037L + t * 0.0000001267L);
    const Extended centre = (1.914602L - t * (0.004817L + t * 0.000014L)) * std::sin(meanAnomaly) +
                            (0.019993L - t * 0.000101L) * std::sin(2 * meanAnomaly) +
                            0.000289L * std::sin(3 * meanAnomaly);
    const Extended trueAnomaly = meanAnomaly + DegToRad(centre);
    return {t, meanLongitude + centre,
            1.000001018L * (1 - eccentricity * eccentricity) / (1 + eccentricity * std::cos(trueAnomaly))};
}

}  // namespace

TSunPlace SunApparentPlace(Extended jdTT) {
    const TGeometricSun sun = geometricSun(jdTT);
    const Extended t = sun.t;
    // The longitude of the Moon's node stands in for the largest term of
    // nutation here, as the theory prescribes.
    const Extended node = DegToRad(125.04L - 1934.136L * t);
    const Extended apparentLongitude = DegToRad(sun.longitude - 0.00569L - 0.00478L * std::sin(node));
    const Extended obliquity = ObliquityOfDate(jdTT) + DegToRad(0.00256L * std::cos(node));

    Extended sinL, cosL, sinE, cosE;
    SinCos(apparentLongitude, sinL, cosL);
    SinCos(obliquity, sinE, cosE);
    TSunPlace place;
    place.rightAscension = NormalizePositive(ArcTan2(cosE * sinL, cosL));
    place.declination = ArcSin(sinE * sinL);
    place.distance = sun.distance;
    return place;
}

TVector EarthHeliocentricJ2000(Extended jdTT) {
    const TGeometricSun sun = geometricSun(jdTT);
    // The Earth stands opposite the Sun; the longitude is taken back from
    // the equinox of the date to that of J2000.
    const Extended longitude = DegToRad(sun.longitude + 180 - PrecessionInLongitude * sun.t);
    Extended sinL, cosL;
    SinCos(longitude, sinL, cosL);
    return {sun.distance * cosL, sun.distance * sinL * CosObliquityJ2000, sun.distance * sinL * SinObliquityJ2000};
}

}  // namespace astro
