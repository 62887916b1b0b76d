#include "astro/HorizontalCoordinates.h"

#include "astro/SiderealTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace astro {

namespace {

// The equatorial speed of the Earth's surface over the speed of light:
// 2π · 6378137 m / 86164.0905 s / 299792458 m/s.
constexpr Extended EquatorialRotationSpeed = 1.5514459e-6L;
// The Earth's flattening (WGS 84) and radius, for the observer's distance from the axis.
constexpr Extended Flattening = 1 / 298.257223563L;
constexpr Extended EquatorialRadius = 6378137;

// What depends on the site alone, kept for the last one: the altitudes of
// a whole catalogue are worked out for one site.
struct LatitudeCache {
    Extended latitude = std::numeric_limits<Extended>::quiet_NaN();
    Extended sine = 0, cosine = 1;
};

struct RotationSpeedCache {
    Extended latitude = std::numeric_limits<Extended>::quiet_NaN();
    Extended height = std::numeric_limits<Extended>::quiet_NaN();
    Extended beta = 0;  // the observer's speed over the speed of light
};

LatitudeCache latitudeCache;
RotationSpeedCache rotationSpeedCache;

void latitudeSinCos(Extended latitude, Extended& sine, Extended& cosine) {
    LatitudeCache& cache = latitudeCache;
    if (latitude != cache.latitude) {
        cache.latitude = latitude;
        SinCos(latitude, cache.sine, cache.cosine);
    }
    sine = cache.sine;
    cosine = cache.cosine;
}

Extended rotationSpeed(const TObserverSite& site) {
    RotationSpeedCache& cache = rotationSpeedCache;
    if (site.latitude != cache.latitude || site.height != cache.height) {
        // Distance from the axis of a point on the ellipsoid, in equatorial radii.
        const Extended e2 = Flattening * (2 - Flattening);
        const Extended sinL = std::sin(site.latitude);
        const Extended n = 1 / std::sqrt(1 - e2 * sinL * sinL);
        const Extended axisDistance = (n + site.height / EquatorialRadius) * std::cos(site.latitude);
        cache = {site.latitude, site.height, EquatorialRotationSpeed * axisDistance};
    }
    return cache.beta;
}

}  // namespace

Extended HourAngle(Extended greenwichSiderealTime, Extended longitude, Extended rightAscension) {
    return NormalizeSigned(greenwichSiderealTime + longitude - rightAscension);
}

TObservedPlace HorizontalOf(Extended hourAngle, Extended declination, Extended latitude) {
    Extended sinH, cosH, sinD, cosD, sinL, cosL;
    SinCos(hourAngle, sinH, cosH);
    SinCos(declination, sinD, cosD);
    latitudeSinCos(latitude, sinL, cosL);
    TObservedPlace place;
    place.hourAngle = hourAngle;
    place.declination = declination;
    // Components toward the zenith, the north point and the east point.
    const Extended up = sinL * sinD + cosL * cosD * cosH;
    const Extended north = cosL * sinD - sinL * cosD * cosH;
    const Extended east = -cosD * sinH;
    place.altitude = ArcTan2(up, std::hypot(north, east));
    place.azimuth = (north == 0 && east == 0) ? 0 : NormalizePositive(ArcTan2(east, north));
    return place;
}

void ApplyDiurnalAberration(Extended& hourAngle, Extended& declination, const TObserverSite& site) {
    const Extended beta = rotationSpeed(site);
    // The direction in a frame of the meridian (x), the east point (y) and
    // the pole (z); the observer moves toward the east point.
    Extended sinH, cosH, sinD, cosD;
    SinCos(hourAngle, sinH, cosH);
    SinCos(declination, sinD, cosD);
    Extended x = cosD * cosH, y = -cosD * sinH, z = sinD;
    const Extended along = y * beta;
    x -= along * x;
    y += beta - along * y;
    z -= along * z;
    hourAngle = NormalizeSigned(ArcTan2(-y, x));
    declination = ArcTan2(z, std::hypot(x, y));
}

TObservedPlace ObservedPlaceAt(Extended apparentRA, Extended apparentDec, Extended greenwichSiderealTime,
                               const TObserverSite& site) {
    Extended hourAngle = HourAngle(greenwichSiderealTime, site.longitude, apparentRA);
    Extended declination = apparentDec;
    ApplyDiurnalAberration(hourAngle, declination, site);
    return HorizontalOf(hourAngle, declination, site.latitude);
}

TObservedPlace ObservedPlace(Extended apparentRA, Extended apparentDec, Extended jdUT, const TObserverSite& site) {
    return ObservedPlaceAt(apparentRA, apparentDec, GreenwichApparentSiderealTime(jdUT), site);
}

Extended Refraction(Extended geometricAltitude) {
    constexpr Extended formulaEnd = -1, noneBelow = -5;
    const Extended altitude = RadToDeg(geometricAltitude);
    if (altitude <= noneBelow) return 0;
    const Extended degrees = std::max(altitude, formulaEnd);
    Extended arcminutes = 1.02L / std::tan(DegToRad(degrees + 10.3L / (degrees + 5.11L)));
    // Fading to nothing keeps the apparent altitude rising with the true one.
    if (altitude < formulaEnd) arcminutes *= (altitude - noneBelow) / (formulaEnd - noneBelow);
    // Near the zenith the formula dips a tenth of an arcsecond below zero;
    // refraction never lowers a star.
    return std::max(DegToRad(arcminutes / 60), Extended{0});
}

std::optional<Extended> Airmass(Extended apparentAltitude) {
    if (apparentAltitude <= 0) return std::nullopt;
    const Extended degrees = RadToDeg(apparentAltitude);
    return 1 / (std::sin(apparentAltitude) + 0.50572L * std::pow(degrees + 6.07995L, -1.6364L));
}

}  // namespace astro
