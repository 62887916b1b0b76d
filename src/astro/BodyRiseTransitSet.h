#pragma once

#include "astro/RiseTransitSet.h"
#include "astro/SolarSystemBodies.h"

// When the Sun, the Moon or a planet rises, crosses the meridian and sets
// for an observer: the star's method on the body's topocentric place, which
// moves between the steps.

namespace astro {

// The geometric altitude of the body's centre at its rise and set, radians,
// for its apparent diameter: the refraction at the horizon (−0°34′), and for
// the Sun and the Moon, whose upper limb is what rises and sets, their
// semidiameter besides (the Moon's parallax is in its topocentric place).
Extended BodyHorizonAltitude(TBody body, Extended apparentDiameter);

// The first rise, transit and set after a UT instant.
TStarEvents BodyRiseTransitSet(TBody body, const TObserverSite& site, Extended afterJD);

}  // namespace astro
