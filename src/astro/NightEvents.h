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

// The Sun's geometric altitude over a day around an instant. The short
// solar theory gives the Sun's course, and the difference from the full
// theory of the Sun and the Earth (taken at the instant and half a day
// either side, and drawn as a parabola between) brings it to a few
// thousandths of an arcsecond: near the poles, where the Sun's altitude
// changes by little more than its declination does, the short theory's
// 10″ would put sunset minutes off. Outside the years of the full theory
// the short one stands alone. The equation of the equinoxes is taken once,
// at that instant (it changes by less than a millisecond of time a day).
class TSunAltitude {
public:
    TSunAltitude(const TObserverSite& site, Extended aroundJD);
    Extended at(Extended jdUT) const;

private:
    TObserverSite site_;
    Extended around_ = 0;
    Extended equationOfEquinoxes_ = 0;
    // The full theory's right ascension and declination less the short
    // theory's: at the instant, and the first and second differences over
    // the half days either side.
    Extended raCorrection_[3] = {0, 0, 0};
    Extended decCorrection_[3] = {0, 0, 0};
};

// UT Julian date of 12h local mean time on a calendar date at a longitude.
Extended LocalMeanNoon(int year, int month, int day, Extended longitude);

// The events between one local mean noon and the next: dusk is the first
// descent through an altitude, dawn the last ascent.
TNightEvents NightEvents(const TObserverSite& site, Extended localNoonJD);

}  // namespace astro
