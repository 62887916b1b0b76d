/*
 * Works out what the observing windows show of a solar-system body: its place at one instant, its
 * altitude through a night, and its rise, transit and set. Each instant builds its own
 * TSolarSystemInstant and takes the body's topocentric place from it. Refraction and airmass
 * follow from that place as they do for a star. The Moon's night adds its illuminated fraction at
 * local midnight, and its separation from a place uses its topocentric right ascension and
 * declination.
 */
#include "observing/BodyVisibility.h"

#include "astro/BodyRiseTransitSet.h"

namespace observing {

using astro::Extended;

namespace {

// The geometric altitude, without refraction, which is what the night's samples take.
Extended topocentricAltitude(astro::TBody body, const astro::TObserverSite& site, Extended jdUT) {
    return astro::TSolarSystemInstant(jdUT).Of(body, site).horizontal->altitude;
}

}  // namespace

TStarPosition BodyPositionAt(astro::TBody body, const astro::TObserverSite& site, Extended jdUT) {
    TStarPosition position;
    position.place = *astro::TSolarSystemInstant(jdUT).Of(body, site).horizontal;
    // Refraction is added to the geometric altitude, and the airmass is taken from that apparent
    // altitude, so a body low down gets the airmass of where it is seen.
    position.apparentAltitude = position.place.altitude + astro::Refraction(position.place.altitude);
    position.airmass = astro::Airmass(position.apparentAltitude);
    return position;
}

TNightGraph NightGraphOf(astro::TBody body, const astro::TObserverSite& site, Extended localNoonJD) {
    TNightGraph graph = NightFrameOf(site, localNoonJD);
    // The Moon moves by its diameter in an hour: each instant gets its own place.
    graph.samples = NightAltitudes([&](Extended jd) { return topocentricAltitude(body, site, jd); }, localNoonJD);
    graph.star = astro::BodyRiseTransitSet(body, site, localNoonJD);
    return graph;
}

TMoonNight MoonNightOf(const astro::TObserverSite& site, Extended localNoonJD) {
    // Checked before any of the night's places is computed.
    astro::CheckSolarSystemRange(localNoonJD);
    TMoonNight moon;
    moon.samples =
        NightAltitudes([&](Extended jd) { return topocentricAltitude(astro::TBody::Moon, site, jd); }, localNoonJD);
    moon.events = astro::BodyRiseTransitSet(astro::TBody::Moon, site, localNoonJD);
    // Half a day after local mean noon is local mean midnight, and the fraction there stands for
    // the whole night.
    moon.illuminatedFraction = astro::BodyPlace(astro::TBody::Moon, localNoonJD + 0.5L).illuminatedFraction;
    return moon;
}

bool MoonIsUp(const astro::TBodyPlace& moon) {
    // The threshold comes from the diameter carried in the place, the same one rise and set are
    // judged by, so this agrees with the night's events.
    return moon.horizontal->altitude > astro::BodyHorizonAltitude(astro::TBody::Moon, moon.diameter);
}

Extended MoonSeparation(const astro::TObserverSite& site, Extended jdUT, Extended rightAscension,
                        Extended declination) {
    // The Moon's place is topocentric for the site, so the angle is the one seen from there.
    const astro::TBodyPlace moon = astro::TSolarSystemInstant(jdUT).Of(astro::TBody::Moon, site);
    return astro::AngularSeparation(moon.rightAscension, moon.declination, rightAscension, declination);
}

}  // namespace observing
