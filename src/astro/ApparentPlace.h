#pragma once

#include "astro/AngleMath.h"
#include "astro/Coordinates.h"
#include "astro/SolarPosition.h"

#include <array>

// A catalogue star's apparent place at an instant, as an observer at the
// Earth's centre sees it: carried from its catalogue place with its proper
// motion (and, where the catalogue gives its parallax, its motion in space
// and its annual parallax), precession and nutation, annual aberration, and the bending of
// its light by the Sun's gravity. Worked as vectors: what depends on the
// date alone is taken once, and a whole catalogue costs little more than
// its stars' additions and rotations.

namespace astro {

class TFixStar;

// Bends a direction (right ascension and declination of date, radians, in
// place) away from the Sun: 1.75″ at the Sun's limb, 0.004″ at 90°.
void ApplySolarLightDeflection(Extended& ra, Extended& dec, const TSunPlace& sun);

struct TApparentPlace {
    Extended rightAscension = 0;  // true equator and equinox of the date, radians in [0, 2π)
    Extended declination = 0;
};

// A star's catalogue direction (J2000 unit vector) and its change per
// Julian year: the proper motion (the right-ascension rate projected,
// cos δ · dα/dt, as catalogues give it) and, for a star with a parallax, its
// radial velocity as the change of its distance. Measured in the star's
// distance, the motion is a straight line in space: a star coming nearer
// turns faster across the sky.
struct TStarDirection {
    std::array<double, 3> place{};
    std::array<double, 3> motion{};
    double parallax = 0;  // radians; 0 for a star whose parallax is not known
};

// A parallax ≤ 0 (the catalogue's negative ones are noise about zero) is
// none: without a distance the radial velocity moves nothing, and the star
// keeps the motion of its proper motion alone.
TStarDirection StarDirectionOf(Extended catalogRA, Extended catalogDec, Extended properMotionRA,
                               Extended properMotionDec, Extended parallaxArcsec = 0,
                               Extended radialVelocityKmPerSecond = 0);
TStarDirection StarDirectionOf(const TFixStar& star);

// The star's direction, a unit vector on the J2000 equator, that many Julian
// years after the catalogue epoch: moved along its motion and, when it has a
// parallax, seen from the Earth (its place from the Sun in au, J2000) rather
// than from the Sun.
std::array<double, 3> StarDirectionAt(const TStarDirection& star, double years, const std::array<double, 3>& earth);

class TApparentPlaceReduction {
public:
    explicit TApparentPlaceReduction(Extended jdUT);
    TApparentPlace Of(const TStarDirection& star) const;

private:
    double years_ = 0;                               // since the catalogue epoch
    std::array<std::array<double, 3>, 3> rotation_;  // precession and nutation: J2000 to the true equator of date
    std::array<double, 3> earth_{};                  // the Earth from the Sun, au, J2000: for the parallax
    std::array<double, 3> velocity_{};               // the Earth's, over the speed of light
    std::array<double, 3> fromSun_{};                // unit vector from the Sun to the Earth
    double bending_ = 0;                             // 2GM/(c² r) of the Sun at the Earth's distance
};

// One star at one instant.
TApparentPlace StarApparentPlace(const TFixStar& star, Extended jdUT);

}  // namespace astro
