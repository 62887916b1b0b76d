#pragma once

#include "astro/HorizontalCoordinates.h"
#include "astro/SolarSystemBodies.h"

#include <array>
#include <vector>

// The Sun's, the Moon's or a planet's topocentric place through a night, for
// the many instants a list of the night asks about: the exact place every
// hour, and between the hours a cubic through the four nearest, on the
// direction as a vector (no turn of the right ascension to mind). Over an
// hour the Moon's place, parallax and all, bends so little that the cubic
// stays within an arcsecond of it; the planets' far closer.

namespace observing {

class TBodyTrack {
public:
    astro::TBody body() const { return body_; }
    // Right ascension and declination of the date, topocentric, radians.
    void placeAt(astro::Extended jdUT, astro::Extended& rightAscension, astro::Extended& declination) const;
    // Geometric altitude and azimuth (the altitude as the body's exact place gives it).
    astro::TObservedPlace horizontalAt(astro::Extended jdUT) const;
    // The apparent diameter, radians.
    astro::Extended diameterAt(astro::Extended jdUT) const;

private:
    friend std::vector<TBodyTrack> BodyTracks(const std::vector<astro::TBody>& bodies,
                                              const astro::TObserverSite& site, astro::Extended fromJD,
                                              astro::Extended toJD);
    astro::TBody body_ = astro::TBody::Moon;
    astro::TObserverSite site_;
    astro::Extended firstNode_ = 0;
    astro::Extended equationOfEquinoxes_ = 0;
    std::vector<std::array<double, 3>> directions_;  // unit vectors of the date, one per node
    std::vector<double> diameters_;
};

// The bodies' tracks from one instant to another (UT Julian dates), their
// exact places asked once per hour for all of them together.
std::vector<TBodyTrack> BodyTracks(const std::vector<astro::TBody>& bodies, const astro::TObserverSite& site,
                                   astro::Extended fromJD, astro::Extended toJD);

}  // namespace observing
