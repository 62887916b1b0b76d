#pragma once

#include "astro/RiseTransitSet.h"
#include "observing/TonightList.h"

// A listed object's rise, transit and set in its night: the first of each
// after the night's local mean noon, as the Visibility window gives them for
// the same night. Stars and deep-sky objects at the row's apparent place
// (it moves by less than a second of time in a day), the planets and the
// Moon on their own moving places; the transit is the row's own.

namespace observing {

astro::TStarEvents TonightRowEvents(const TTonightNight& night, const TTonightRow& row);

}  // namespace observing
