/*
 * Gives a Tonight row its rise, transit and set: a planet or the Moon by its own search, any other
 * row from one fixed place.
 */
#include "observing/TonightRiseSet.h"

#include "astro/BodyRiseTransitSet.h"

namespace observing {

astro::TStarEvents TonightRowEvents(const TTonightNight& night, const TTonightRow& row) {
    const astro::TObserverSite site = ObserverSiteOf(night.site);
    astro::TStarEvents events;
    if (row.object.body) {
        events = astro::BodyRiseTransitSet(*row.object.body, site, night.localNoonJD);
    } else {
        // The row keeps degrees; the lambda returns this one place for every instant, so the
        // search holds the object still.
        const astro::TApparentPlace place{row.rightAscension * astro::RadPerDeg, row.declination * astro::RadPerDeg};
        events = astro::StarRiseTransitSet([place](astro::Extended) { return place; }, site, night.localNoonJD);
    }
    // One transit for the list and the booklet alike.
    if (row.transit) events.transit = row.transit;
    return events;
}

}  // namespace observing
