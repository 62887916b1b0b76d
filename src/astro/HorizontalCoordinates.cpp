#include "astro/HorizontalCoordinates.h"

#include "astro/SiderealTime.h"

#include <algorithm>
#include <cmath>

namespace astro {

namespace {

// The equatorial speed of the Earth's surface over the speed of light:
// 2π · 6378137 m / 86164.0905 s / 299792458 m/s.
constexpr Extended EquatorialRotationSpeed = 1.5514459e-6L;
// The Earth's flattening (WGS 84) and radius, for the observer's distance from the axis.
constexpr Extended Flattening = 1 / 298.257223563L;
constexpr Extended EquatorialRadius = 6378137;

// The observer's speed as the Earth turns, over the speed of light.
double rotationSpeed(const TObserverSite& site) {
    // Distance from the axis of a point on the ellipsoid, in equatorial radii.
    const double e2 = static_cast<double>(Flattening * (2 - Flattening));
    const double sinL = std::sin(static_cast<double>(site.latitude));
    const double n = 1 / std::sqrt(1 - e2 * sinL * sinL);
    const double axisDistance =
        (n + static_cast<double>(site.height / EquatorialRadius)) * std::cos(static_cast<double>(site.latitude));
    return static_cast<double>(EquatorialRotationSpeed) * axisDistance;
}

// A direction in the frame of the meridian (x, on the equator), the east
// point (y) and the pole (z). The horizon's geometry is worked in double:
// its rounding, 1e-16 rad, is far below what the place itself is good for,
// and the long double sine of a large angle costs many times more.
struct MeridianFrame {
    double x, y, z;
};

MeridianFrame meridianFrame(Extended hourAngle, Extended declination) {
    const double h = static_cast<double>(hourAngle), d = static_cast<double>(declination);
    return {std::cos(d) * std::cos(h), -std::cos(d) * std::sin(h), std::sin(d)};
}

void aberrate(MeridianFrame& v, double beta) {
    const double along = v.y * beta;
    v.x -= along * v.x;
    v.y += beta - along * v.y;
    v.z -= along * v.z;
}

TObservedPlace horizontalOf(const MeridianFrame& v, double latitude) {
    const double sinL = std::sin(latitude), cosL = std::cos(latitude);
    // Components toward the zenith, the north point and the east point.
    const double up = sinL * v.z + cosL * v.x;
    const double north = cosL * v.z - sinL * v.x;
    const double east = v.y;
    TObservedPlace place;
    place.hourAngle = std::atan2(-v.y, v.x);
    place.declination = std::atan2(v.z, std::hypot(v.x, v.y));
    place.altitude = std::atan2(up, std::hypot(north, east));
    // In double, where a hair below 0 plus 2π rounds to 2π itself: north.
    double azimuth = (north == 0 && east == 0) ? 0 : std::atan2(east, north);
    if (azimuth < 0) azimuth += 2 * M_PI;
    place.azimuth = azimuth >= 2 * M_PI ? 0 : azimuth;
    return place;
}

}  // namespace

Extended HourAngle(Extended greenwichSiderealTime, Extended longitude, Extended rightAscension) {
    return NormalizeSigned(greenwichSiderealTime + longitude - rightAscension);
}

TObservedPlace HorizontalOf(Extended hourAngle, Extended declination, Extended latitude) {
    TObservedPlace place = horizontalOf(meridianFrame(hourAngle, declination), static_cast<double>(latitude));
    place.hourAngle = hourAngle;
    place.declination = declination;
    return place;
}

void ApplyDiurnalAberration(Extended& hourAngle, Extended& declination, const TObserverSite& site) {
    MeridianFrame v = meridianFrame(hourAngle, declination);
    aberrate(v, rotationSpeed(site));
    hourAngle = NormalizeSigned(std::atan2(-v.y, v.x));
    declination = std::atan2(v.z, std::hypot(v.x, v.y));
}

TObservedPlace ObservedPlaceAt(Extended apparentRA, Extended apparentDec, Extended greenwichSiderealTime,
                               const TObserverSite& site) {
    MeridianFrame v = meridianFrame(HourAngle(greenwichSiderealTime, site.longitude, apparentRA), apparentDec);
    aberrate(v, rotationSpeed(site));
    return horizontalOf(v, static_cast<double>(site.latitude));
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
