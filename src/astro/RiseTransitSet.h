#pragma once

#include "astro/ApparentPlace.h"
#include "astro/HorizontalCoordinates.h"

#include <functional>
#include <optional>

// When a star rises, crosses the meridian and sets for an observer: the
// first of each event after an instant, on the star's own (slowly moving)
// apparent place.

namespace astro {

// A star rises and sets when its geometric altitude is −0°34′: the
// refraction at the horizon lifts it into view.
inline constexpr Extended StarHorizonAltitude = -34.0L / 60 * RadPerDeg;

enum class TDiurnalPath {
    RisesAndSets,
    Circumpolar,  // always above the horizon altitude: no rise or set
    NeverRises,   // always below it: no rise, transit or set
};

struct TStarEvents {
    TDiurnalPath path = TDiurnalPath::RisesAndSets;
    std::optional<Extended> rise, transit, set;  // UT Julian dates, each the first after the instant
    // Geometric altitude at the upper culmination, radians; at a pole of the
    // Earth, where nothing culminates, the star's constant altitude.
    Extended transitAltitude = 0;
};

using TPlaceAtInstant = std::function<TApparentPlace(Extended jdUT)>;
// The altitude of the rise and set at an instant, radians: it changes with
// the distance of the Sun and the Moon, whose upper limb is what rises.
using THorizonAtInstant = std::function<Extended(Extended jdUT)>;

TStarEvents StarRiseTransitSet(const TPlaceAtInstant& placeAt, const TObserverSite& site, Extended afterJD,
                               Extended horizonAltitude = StarHorizonAltitude);
TStarEvents StarRiseTransitSet(const TPlaceAtInstant& placeAt, const TObserverSite& site, Extended afterJD,
                               const THorizonAtInstant& horizonAt);

}  // namespace astro
