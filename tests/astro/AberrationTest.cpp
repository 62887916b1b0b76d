#include "astro/Aberration.h"

#include "astro/Coordinates.h"
#include "astro/PlaceHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using astro::Extended;
using astro::Pi;
using placehelpers::toArcsec;

constexpr Extended J2000 = 2451545.0L;
constexpr Extended Kappa = 20.49552L;
constexpr Extended Eccentricity2000 = 0.016708634L;

TEST(SunMeanLongitude, StartsFromItsJ2000ValueAndStaysInOneTurn) {
    EXPECT_EXTENDED_NEAR(astro::RadToDeg(astro::SunMeanLongitude(J2000)), 280.46646L, 1e-12L);
    for (Extended jd = 625673.5L; jd <= 2816787.5L; jd += 12345.678L) {
        const Extended l = astro::SunMeanLongitude(jd);
        EXPECT_GE(l, 0) << jd;
        EXPECT_LT(l, astro::TwoPi) << jd;
    }
}

// Displacement on the sky in arcseconds.
Extended displacement(Extended ra, Extended dec, Extended jd) {
    Extended ra2 = ra, dec2 = dec;
    astro::ApplyAberration(ra2, dec2, jd);
    return std::hypot(toArcsec(ra2 - ra) * std::cos(dec), toArcsec(dec2 - dec));
}

// The Earth's orbital speed bounds the displacement by κ(1 + e); at J2000.0
// the Earth is near perihelion, so the largest displacement over the sky
// comes close to that bound.
TEST(ApplyAberration, NeverMovesAStarFurtherThanTheConstantOfAberrationAllows) {
    Extended largest = 0;
    for (int h = 0; h < 72; ++h) {
        for (int d = -85; d <= 85; d += 5) {
            const Extended m = displacement(h * Pi / 36, astro::DegToRad(d), J2000);
            EXPECT_LE(m, Kappa * (1 + Eccentricity2000) + 1e-3L) << h << " " << d;
            largest = std::max(largest, m);
        }
    }
    EXPECT_GT(largest, 20.5L);
}

// Seen from the ecliptic pole the Earth's velocity is always perpendicular
// to the line of sight, so the star is displaced by the full κ(1 ± e) all year.
TEST(ApplyAberration, DisplacesAStarAtTheEclipticPoleByAboutTwentyArcseconds) {
    const Extended poleDec = Pi / 2 - 84381.448L * astro::RadPerArcsec;
    for (Extended jd = J2000; jd < J2000 + 365.25L; jd += 30.5L) {
        const Extended m = displacement(3 * Pi / 2, poleDec, jd);
        EXPECT_GT(m, Kappa * (1 - Eccentricity2000) - 0.01L) << jd;
        EXPECT_LT(m, Kappa * (1 + Eccentricity2000) + 0.01L) << jd;
    }
}

// A worked example: θ Persei's mean place of 2028 November 13.19
// (α 41.5472°, δ 49.3485°) moves by +30.045″ in α and +6.697″ in δ.
TEST(ApplyAberration, MovesThetaPerseiAsPublished) {
    Extended ra = astro::DegToRad(41.5472L), dec = astro::DegToRad(49.3485L);
    astro::ApplyAberration(ra, dec, 2462088.69L);
    EXPECT_EXTENDED_NEAR(toArcsec(ra) - toArcsec(astro::DegToRad(41.5472L)), 30.045L, 0.001L);
    EXPECT_EXTENDED_NEAR(toArcsec(dec) - toArcsec(astro::DegToRad(49.3485L)), 6.697L, 0.001L);
    EXPECT_EQ(astro::ObliquityDate(), 2462088.69L);
}

// At a pole right ascension means nothing; the correction must neither
// divide by zero nor spoil the declination.
TEST(ApplyAberration, StaysFiniteAtTheCelestialPoles) {
    for (Extended pole : {Pi / 2, -Pi / 2}) {
        Extended ra = 1.0L, dec = pole;
        astro::ApplyAberration(ra, dec, J2000);
        EXPECT_TRUE(std::isfinite(ra));
        EXPECT_TRUE(std::isfinite(dec));
        EXPECT_EQ(ra, 1.0L);
        EXPECT_LT(std::fabs(toArcsec(dec - pole)), Kappa * (1 + Eccentricity2000));
    }
}

}  // namespace
