#include "observing/StarVisibility.h"

#include "astro/ApparentPlace.h"
#include "astro/SiderealTime.h"
#include "astro/TimeScales.h"

#include <cmath>

namespace observing {

using astro::Extended;

TStarPosition StarPositionAt(astro::TFixStar& star, const astro::TObserverSite& site, Extended jdUT) {
    const astro::TApparentPlace apparent = astro::StarApparentPlace(star, jdUT);
    TStarPosition position;
    position.place = astro::ObservedPlace(apparent.rightAscension, apparent.declination, jdUT, site);
    position.apparentAltitude = position.place.altitude + astro::Refraction(position.place.altitude);
    position.airmass = astro::Airmass(position.apparentAltitude);
    return position;
}

astro::TStarEvents StarEventsAfter(astro::TFixStar& star, const astro::TObserverSite& site, Extended afterJD) {
    return astro::StarRiseTransitSet([&star](Extended jd) { return astro::StarApparentPlace(star, jd); }, site,
                                     afterJD);
}

Extended NightStartingNoon(const astro::TObserverSite& site, Extended jdUT) {
    // Julian days begin at noon at Greenwich; shifted by the longitude they
    // begin at local mean noon.
    const Extended turn = site.longitude / astro::TwoPi;
    return std::floor(jdUT + turn) - turn;
}

std::vector<TAltitudeSample> NightAltitudes(const TAltitudeAtInstant& altitudeAt, Extended localNoonJD) {
    const int count = static_cast<int>(std::lround(1 / NightGraphStep));
    std::vector<TAltitudeSample> samples;
    samples.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const Extended jd = localNoonJD + i * NightGraphStep;
        samples.push_back({jd, altitudeAt(jd)});
    }
    return samples;
}

TNightGraph NightFrameOf(const astro::TObserverSite& site, Extended localNoonJD) {
    TNightGraph graph;
    graph.fromJD = localNoonJD;
    graph.toJD = localNoonJD + 1;
    graph.night = astro::NightEvents(site, localNoonJD);
    graph.sunAltitudeAtStart = astro::TSunAltitude(site, localNoonJD).at(localNoonJD);
    return graph;
}

TNightGraph NightGraphOf(astro::TFixStar& star, const astro::TObserverSite& site, Extended localNoonJD) {
    TNightGraph graph = NightFrameOf(site, localNoonJD);
    // Over one day the star's apparent place moves by well under an
    // arcsecond: one place, at midnight, serves the whole curve, and the
    // sidereal time needs the equation of the equinoxes only once.
    const Extended midnight = localNoonJD + 0.5L;
    const astro::TApparentPlace place = astro::StarApparentPlace(star, midnight);
    const Extended equationOfEquinoxes = astro::EquationOfEquinoxes(midnight);
    graph.samples = NightAltitudes(
        [&](Extended jd) {
            const Extended sidereal = astro::GreenwichMeanSiderealTime(jd) + equationOfEquinoxes;
            return astro::ObservedPlaceAt(place.rightAscension, place.declination, sidereal, site).altitude;
        },
        localNoonJD);
    graph.star = StarEventsAfter(star, site, localNoonJD);
    return graph;
}

}  // namespace observing
