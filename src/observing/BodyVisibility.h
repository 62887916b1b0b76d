#pragma once

#include "astro/SolarSystem.h"
#include "observing/StarVisibility.h"

// What an observer wants to know of the Sun, the Moon or a planet at a site,
// as for a star: where it stands now, its rise, transit and set, and its
// altitude through the night, the body's place recomputed at each instant.
// And the Moon over a night, whose light outshines the faint stars.

namespace observing {

// The body's topocentric place for the site at a UT instant.
TStarPosition BodyPositionAt(astro::TBody body, const astro::TObserverSite& site, astro::Extended jdUT);

// The body's altitude from one local mean noon to the next, with its first
// rise, transit and set after that noon.
TNightGraph NightGraphOf(astro::TBody body, const astro::TObserverSite& site, astro::Extended localNoonJD);

// The Moon over the night of a graph.
struct TMoonNight {
    std::vector<TAltitudeSample> samples;  // topocentric, at the graph's instants
    astro::TStarEvents events;             // the first moonrise, transit and moonset after the noon
    // Of the disk, at local midnight: it changes by a few hundredths a night.
    astro::Extended illuminatedFraction = 0;
};

TMoonNight MoonNightOf(const astro::TObserverSite& site, astro::Extended localNoonJD);

// Whether the Moon's upper limb is above the horizon (with the refraction
// there) at its topocentric place: as its rise and set judge it.
bool MoonIsUp(const astro::TBodyPlace& moon);

// The angle between the Moon and a place given in apparent right ascension
// and declination of the date, as the observer sees them at the instant,
// radians.
astro::Extended MoonSeparation(const astro::TObserverSite& site, astro::Extended jdUT, astro::Extended rightAscension,
                               astro::Extended declination);

}  // namespace observing
