#pragma once

#include "astro/FixStar.h"
#include "astro/NightEvents.h"
#include "astro/RiseTransitSet.h"
#include "observing/ObservingSite.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What an observer at a site wants to know of a star: where it stands now,
// when it rises, culminates and sets, and its altitude through the night.
// The visibility window and the command line both ask here.

namespace observing {

struct TStarPosition {
    astro::TObservedPlace place;            // geometric
    astro::Extended apparentAltitude = 0;  // with the standard refraction
    std::optional<astro::Extended> airmass;
};

// The star's place for the site at a UT instant.
TStarPosition StarPositionAt(astro::TFixStar& star, const astro::TObserverSite& site, astro::Extended jdUT);

// Rise, transit and set after the instant.
astro::TStarEvents StarEventsAfter(astro::TFixStar& star, const astro::TObserverSite& site, astro::Extended afterJD);

// The night of a site that is in progress at an instant, or the coming one
// when it is still day: the local mean noon before the instant.
astro::Extended NightStartingNoon(const astro::TObserverSite& site, astro::Extended jdUT);

struct TAltitudeSample {
    astro::Extended jd = 0;
    astro::Extended altitude = 0;  // geometric, radians
};

struct TMoonNight;

// The star's altitude from one local mean noon to the next, with the Sun's
// events of that night.
struct TNightGraph {
    astro::Extended fromJD = 0;
    astro::Extended toJD = 0;
    std::vector<TAltitudeSample> samples;  // every SampleStep days, both ends included
    astro::TNightEvents night;
    astro::Extended sunAltitudeAtStart = 0;  // at the first noon, radians: how dark the sky is before any event
    astro::TStarEvents star;                 // the first events after the night's noon
    // The Moon over the same night, when asked for: it brightens the sky.
    std::shared_ptr<const TMoonNight> moon;
};

inline constexpr astro::Extended NightGraphStep = 5.0L / 1440;

// A geometric altitude at a UT instant, radians.
using TAltitudeAtInstant = std::function<astro::Extended(astro::Extended jdUT)>;

// The altitudes of one night at the graph's instants: every NightGraphStep
// from the noon to the next, both ends included. Stars and bodies alike are
// sampled here.
std::vector<TAltitudeSample> NightAltitudes(const TAltitudeAtInstant& altitudeAt, astro::Extended localNoonJD);

// A graph of the night with the Sun's events and no curve yet.
TNightGraph NightFrameOf(const astro::TObserverSite& site, astro::Extended localNoonJD);

TNightGraph NightGraphOf(astro::TFixStar& star, const astro::TObserverSite& site, astro::Extended localNoonJD);

}  // namespace observing
