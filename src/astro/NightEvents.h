#pragma once

#include "astro/HorizontalCoordinates.h"

#include <optional>

// Sunset, twilight and sunrise at a place: the night that begins on the
// afternoon of a local date, from local mean noon to the next.

namespace astro {

// Geometric altitudes of the Sun's centre: sunset and sunrise (its
// semidiameter and the refraction at the horizon), the ends of civil,
// nautical and astronomical twilight.
inline constexpr Extended SunsetAltitude = -50.0L / 60 * RadPerDeg;
inline constexpr Extended CivilTwilightAltitude = -6 * RadPerDeg;
inline constexpr Extended NauticalTwilightAltitude = -12 * RadPerDeg;
inline constexpr Extended AstronomicalTwilightAltitude = -18 * RadPerDeg;

// UT Julian dates; none where the Sun does not cross that altitude that night.
struct TNightEvents {
    std::optional<Extended> sunset, civilDusk, nauticalDusk, astronomicalDusk;
    std::optional<Extended> astronomicalDawn, nauticalDawn, civilDawn, sunrise;
};

// The Sun's geometric altitude over a day around an instant. The equation
// of the equinoxes is taken once, at that instant (it changes by less than
// a millisecond of time a day).
class TSunAltitude {
public:
    TSunAltitude(const TObserverSite& site, Extended aroundJD);
    Extended at(Extended jdUT) const;

private:
    TObserverSite site_;
    Extended equationOfEquinoxes_ = 0;
};

// UT Julian date of 12h local mean time on a calendar date at a longitude.
Extended LocalMeanNoon(int year, int month, int day, Extended longitude);

// The events between one local mean noon and the next: dusk is the first
// descent through an altitude, dawn the last ascent.
TNightEvents NightEvents(const TObserverSite& site, Extended localNoonJD);

}  // namespace astro
