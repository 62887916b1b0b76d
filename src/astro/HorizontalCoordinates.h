#pragma once

#include "astro/AngleMath.h"

#include <optional>

// Where a star stands for an observer on the Earth: hour angle, altitude and
// azimuth, with the observer's own rotation (diurnal aberration), and what
// the atmosphere does to it (refraction, airmass).

namespace astro {

// A place on the Earth: geodetic latitude and longitude (east positive) in
// radians, height above sea level in metres.
struct TObserverSite {
    Extended latitude = 0;
    Extended longitude = 0;
    Extended height = 0;
};

// Radians. Hour angle in (−π, π], west positive; azimuth from north through
// east in [0, 2π); altitude geometric (no refraction).
struct TObservedPlace {
    Extended hourAngle = 0;
    Extended declination = 0;
    Extended altitude = 0;
    Extended azimuth = 0;
};

// The hour angle of a right ascension at a sidereal time and longitude.
Extended HourAngle(Extended greenwichSiderealTime, Extended longitude, Extended rightAscension);

// Altitude and azimuth of an hour angle and declination at a latitude
// (hourAngle and declination are copied into the result).
TObservedPlace HorizontalOf(Extended hourAngle, Extended declination, Extended latitude);

// Shifts an hour angle and declination (in place) by the aberration of the
// observer's speed as the Earth turns: at most 0.32″, toward the east point.
void ApplyDiurnalAberration(Extended& hourAngle, Extended& declination, const TObserverSite& site);

// The observed place of an apparent place (true equator and equinox of the
// date, radians) at a UT instant: apparent sidereal time, diurnal
// aberration, altitude and azimuth. No refraction.
TObservedPlace ObservedPlace(Extended apparentRA, Extended apparentDec, Extended jdUT, const TObserverSite& site);

// The same with the sidereal time already at hand, for many stars at one instant.
TObservedPlace ObservedPlaceAt(Extended apparentRA, Extended apparentDec, Extended greenwichSiderealTime,
                               const TObserverSite& site);

// Refraction for a geometric altitude, radians to add to it: Sæmundsson's
// formula R = 1.02′ / tan(h + 10.3° / (h + 5.11°)) for 1010 hPa and 10 °C.
// The formula holds down to −1°; from there the value fades to nothing at
// −5°, so a star well below the horizon is not lifted and the apparent
// altitude still grows with the true one. Near the zenith it is never below 0.
Extended Refraction(Extended geometricAltitude);

// Relative airmass at an apparent altitude (Kasten and Young, 1989):
// 1 / (sin h + 0.50572 (h + 6.07995°)^−1.6364); none at or below the horizon.
std::optional<Extended> Airmass(Extended apparentAltitude);

}  // namespace astro
