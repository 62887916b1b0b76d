#pragma once

#include "astro/AngleMath.h"
#include "astro/Ephemeris.h"
#include "astro/HorizontalCoordinates.h"
#include "astro/SolarSystemBodies.h"

#include <optional>

// Where the Sun, the Moon and the planets stand and how they look, for an
// observer at the Earth's centre or at a place on it: the one entry point
// the windows and the command line use.
//
// The apparent place is the geometric position at the time the light left
// the body (light time), seen with the Earth's velocity (aberration) and the
// Sun's bending of the light, on the true equator and equinox of the date
// (precession and nutation, IAU 2000B: within a milliarcsecond of the full
// model at a twentieth of its cost).

namespace astro {

// The dates the theories are used for: 1800 to 2200.
inline constexpr Extended SolarSystemFirstJD = 2378496.5L;  // 1800 January 1, 0h
inline constexpr Extended SolarSystemLastJD = 2524958.5L;   // 2201 January 1, 0h

// Throws std::out_of_range, with a message naming the years, outside them.
void CheckSolarSystemRange(Extended jdUT);

struct TBodyPlace {
    TBody body = TBody::Sun;
    // Apparent place on the true equator and equinox of the date, radians
    // (right ascension in [0, 2π)): geocentric, or topocentric when the
    // place was asked for a site.
    Extended rightAscension = 0;
    Extended declination = 0;
    Extended distance = 0;          // from the Earth's centre or the observer, au (at the light time)
    Extended sunDistance = 0;       // from the Sun, au (0 for the Sun)
    Extended magnitude = 0;         // apparent visual magnitude
    Extended diameter = 0;          // apparent (equatorial) diameter, radians
    // Geocentric appearance (the Moon's differs at a site by less than a degree).
    Extended phaseAngle = 0;           // Sun–body–Earth, radians
    Extended illuminatedFraction = 1;  // of the disk's area
    Extended brightLimbAngle = 0;      // position angle of the bright limb's midpoint, radians from north through east
    Extended elongation = 0;           // angular distance from the Sun, radians
    // At a site: altitude (geometric, no refraction) and azimuth.
    std::optional<TObservedPlace> horizontal;
};

// What the places of one instant share: the Earth's state, the rotation to
// the equator of the date, the Sun's apparent place, the sidereal time.
class TSolarSystemInstant {
public:
    explicit TSolarSystemInstant(Extended jdUT);
    // With the dynamical time given rather than taken from the ΔT table.
    TSolarSystemInstant(Extended jdUT, Extended jdTT);

    TBodyPlace Of(TBody body) const;
    TBodyPlace Of(TBody body, const TObserverSite& site) const;

    Extended jdUT() const { return jdUT_; }

private:
    struct TApparent {
        TVec3 direction{};  // unit vector, true equator and equinox of the date
        Extended distance = 0;
        Extended phaseAngle = 0;
        TVec3 geometric{};     // from the Earth to the body at the light time, J2000
        TVec3 heliocentric{};  // body from the Sun at the light time, J2000 (zero for the Sun)
    };
    struct TGeometric {
        TVec3 fromEarth{};     // from the Earth now to the body when its light left it, J2000
        TVec3 heliocentric{};  // the body from the Sun then (zero for the Sun)
        Extended distance = 0;
        Extended phaseAngle = 0;
        bool deflected = false;  // whether the Sun's bending of the light applies
    };
    TGeometric geometric(TBody body) const;
    TVec3 apparentDirection(const TGeometric& body) const;
    TApparent apparent(TBody body) const;
    TBodyPlace describe(TBody body, const TApparent& apparent) const;

    Extended jdUT_ = 0;
    double jdTT_ = 0;
    TEarthState earth_;
    TVec3 sunBarycentric_{};
    double rotation_[3][3]{};  // J2000 (GCRS) to the true equator and equinox of the date
    TVec3 sunDirection_{};     // the Sun's apparent direction of the date
};

// Shorthands for one body.
TBodyPlace BodyPlace(TBody body, Extended jdUT);
TBodyPlace BodyPlace(TBody body, Extended jdUT, const TObserverSite& site);

}  // namespace astro
