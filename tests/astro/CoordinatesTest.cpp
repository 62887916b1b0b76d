/*
 * Tests spherical–vector conversion, the R1 and R3 frame rotations, the mean obliquity series and
 * the conversions between ecliptic and equatorial coordinates. The obliquity is process-wide
 * cached state: SetObliquity stores a date with its obliquity, sine and cosine, and the
 * conversions read that cache. Each conversion test therefore sets it first. Tolerances use
 * EXPECT_EXTENDED_NEAR from PlaceHelpers.
 */
#include "astro/Coordinates.h"

#include "astro/PlaceHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using astro::Extended;
using astro::Pi;
using astro::TSpherical;
using astro::TVector;
using placehelpers::toArcsec;

struct SphericalCase {
    Extended longitude;
    Extended latitude;
    Extended distance;
    // For example, 4.0 rad folds to 4.0 − 2π ≈ −2.283, while π stays π because the range is closed
    // at +π.
    Extended expectedLongitude;  // in (−π, π]
};

class SphericalRoundTrip : public testing::TestWithParam<SphericalCase> {};

TEST_P(SphericalRoundTrip, VecToSphUndoesSphToVecWithTheLongitudeInTheHalfOpenRange) {
    const SphericalCase& c = GetParam();
    const TSpherical back = astro::VecToSph(astro::SphToVec(c.longitude, c.latitude, c.distance));
    // The distance tolerance scales with the distance itself.
    EXPECT_EXTENDED_NEAR(back.distance, c.distance, 1e-15L * c.distance);
    EXPECT_EXTENDED_NEAR(back.latitude, c.latitude, 1e-15L);
    // At a pole the longitude has no meaning, so the ±π/2 cases check only distance and latitude.
    if (std::fabs(c.latitude) < Pi / 2) {
        EXPECT_EXTENDED_NEAR(back.longitude, c.expectedLongitude, 1e-15L);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SphericalRoundTrip,
    testing::Values(SphericalCase{0, 0, 1, 0}, SphericalCase{1.2L, 0.3L, 2.5L, 1.2L},
                    SphericalCase{4.0L, -0.7L, 1, 4.0L - astro::TwoPi},
                    SphericalCase{-2.0L, 1.5L, 0.5L, -2.0L}, SphericalCase{Pi, 0.1L, 1, Pi},
                    SphericalCase{0.5L, Pi / 2, 1, 0}, SphericalCase{0.5L, -Pi / 2, 3, 0}));

TEST(VecToSph, TheZeroVectorGivesZerosInsteadOfNaN) {
    const TSpherical s = astro::VecToSph(TVector{0, 0, 0});
    EXPECT_EQ(s.longitude, 0);
    EXPECT_EQ(s.latitude, 0);
    EXPECT_EQ(s.distance, 0);
}

struct RotationCase {
    const char* name;
    // Any value other than 1 selects R3.
    int axis;  // 1 or 3
    Extended angle;
    TVector in;
    TVector out;
};

class Rotation : public testing::TestWithParam<RotationCase> {};

TEST_P(Rotation, TurnsTheFrameByTheAngle) {
    const RotationCase& c = GetParam();
    const TVector v = c.axis == 1 ? astro::R1(c.in, c.angle) : astro::R3(c.in, c.angle);
    EXPECT_EXTENDED_NEAR(v.x, c.out.x, 1e-18L) << c.name;
    EXPECT_EXTENDED_NEAR(v.y, c.out.y, 1e-18L) << c.name;
    EXPECT_EXTENDED_NEAR(v.z, c.out.z, 1e-18L) << c.name;
}

// These rotate the frame, not the vector. R1 by +90° sends +y to −z, R3 by +90° sends +x to −y,
// and R3 by −90° sends +y to −x. The axis component is kept.
INSTANTIATE_TEST_SUITE_P(
    QuarterTurns, Rotation,
    testing::Values(RotationCase{"R1 y", 1, Pi / 2, {0, 1, 0}, {0, 0, -1}},
                    RotationCase{"R1 z", 1, Pi / 2, {0, 0, 1}, {0, 1, 0}},
                    RotationCase{"R1 keeps x", 1, 0.3L, {1, 0, 0}, {1, 0, 0}},
                    RotationCase{"R3 x", 3, Pi / 2, {1, 0, 0}, {0, -1, 0}},
                    RotationCase{"R3 y", 3, -Pi / 2, {0, 1, 0}, {-1, 0, 0}},
                    RotationCase{"R3 keeps z", 3, 1.1L, {0, 0, 2}, {0, 0, 2}}));

struct ObliquityCase {
    Extended jd;
    Extended arcseconds;
};

class MeanObliquity : public testing::TestWithParam<ObliquityCase> {};

// The expected values are the series summed term by term in exact decimal
// arithmetic, at whole millennia where every power is easy to check.
TEST_P(MeanObliquity, FollowsTheSeriesInJulianMillennia) {
    astro::SetObliquity(GetParam().jd);
    EXPECT_EQ(astro::ObliquityDate(), GetParam().jd);
    // toArcsec converts radians to arcseconds, so the tolerance is a nanoarcsecond.
    EXPECT_EXTENDED_NEAR(toArcsec(astro::MeanObliquity()), GetParam().arcseconds, 1e-9L);
    // The cached cosine and sine must match the cached angle.
    EXPECT_EXTENDED_NEAR(astro::CosObliquity(), std::cos(astro::MeanObliquity()), 1e-18L);
    EXPECT_EXTENDED_NEAR(astro::SinObliquity(), std::sin(astro::MeanObliquity()), 1e-18L);
}

// 365250 days is one Julian millennium, so these dates sit at +1, −1 and −2.5 millennia from
// J2000.0.
INSTANTIATE_TEST_SUITE_P(
    Dates, MeanObliquity,
    testing::Values(ObliquityCase{2451545.0L, 84381.448L},  // 23° 26′ 21.448″
                    ObliquityCase{2451545.0L + 365250.0L, 83915.3310772467L},
                    ObliquityCase{2451545.0L - 365250.0L, 84847.5235692112L},
                    ObliquityCase{2451545.0L - 2.5L * 365250.0L, 85520.3788962345L}));

TEST(MeanObliquity, SettingAnotherDateReplacesTheCachedValue) {
    astro::SetObliquity(2451545.0L);
    const Extended j2000 = astro::MeanObliquity();
    // 2488070 is J2000.0 plus 36525 days, one Julian century later, when the obliquity has
    // decreased.
    astro::SetObliquity(2488070.0L);
    EXPECT_EQ(astro::ObliquityDate(), 2488070.0L);
    EXPECT_LT(astro::MeanObliquity(), j2000);
    // Exact equality requires the cache to hold the same value that ObliquityOfDate computes for
    // that date.
    EXPECT_EQ(astro::MeanObliquity(), astro::ObliquityOfDate(2488070.0L));
}

TEST(MeanObliquity, AlternatingBetweenDatesAlwaysShowsTheLastOneSet) {
    const Extended dates[] = {2451545.0L, 2469807.5L, 2451545.0L, 2400000.5L, 2469807.5L};
    // The dates repeat in both passes, so the cache must be replaced on every call and never keep
    // a value from an earlier date.
    for (int pass = 0; pass < 2; ++pass) {
        for (Extended jd : dates) {
            astro::SetObliquity(jd);
            EXPECT_EQ(astro::ObliquityDate(), jd);
            EXPECT_EQ(astro::MeanObliquity(), astro::ObliquityOfDate(jd));
            EXPECT_EQ(astro::CosObliquity(), std::cos(astro::ObliquityOfDate(jd)));
            EXPECT_EQ(astro::SinObliquity(), std::sin(astro::ObliquityOfDate(jd)));
        }
    }
}

struct EclipticCase {
    const char* name;
    TSpherical ecliptic;
    TSpherical equatorial;
    Extended tolerance;
};

class EclipticEquatorial : public testing::TestWithParam<EclipticCase> {};

TEST_P(EclipticEquatorial, ConvertsBothWaysWithTheCachedObliquity) {
    // The conversions read the cached obliquity, which another test may have left at a different
    // date.
    astro::SetObliquity(2451545.0L);
    const EclipticCase& c = GetParam();
    const TSpherical eq = astro::EclipticToEquatorial(c.ecliptic);
    // NormalizeSigned makes longitudes that differ by a whole turn compare equal.
    EXPECT_EXTENDED_NEAR(astro::NormalizeSigned(eq.longitude - c.equatorial.longitude), 0, c.tolerance)
        << c.name;
    EXPECT_EXTENDED_NEAR(eq.latitude, c.equatorial.latitude, c.tolerance) << c.name;
    EXPECT_EXTENDED_NEAR(eq.distance, c.ecliptic.distance, 1e-15L) << c.name;
    const TSpherical ecl = astro::EquatorialToEcliptic(c.equatorial);
    EXPECT_EXTENDED_NEAR(astro::NormalizeSigned(ecl.longitude - c.ecliptic.longitude), 0, c.tolerance)
        << c.name;
    EXPECT_EXTENDED_NEAR(ecl.latitude, c.ecliptic.latitude, c.tolerance) << c.name;
}

// The J2000 obliquity of 84381.448″, converted to radians.
const Extended Eps2000 = 84381.448L * astro::RadPerArcsec;
// Tolerance for the Pollux case, whose inputs are given to a millionth of a degree.
const Extended Microdegree = astro::DegToRad(1e-6L);

INSTANTIATE_TEST_SUITE_P(
    J2000, EclipticEquatorial,
    testing::Values(
        EclipticCase{"equinox", {0, 0, 1}, {0, 0, 1}, 1e-15L},
        EclipticCase{"solstice", {Pi / 2, 0, 1}, {Pi / 2, Eps2000, 1}, 1e-15L},
        EclipticCase{"autumn equinox", {Pi, 0, 2}, {Pi, 0, 2}, 1e-15L},
        // Pollux, a published worked example given to a millionth of a degree.
        EclipticCase{"Pollux",
                     {astro::DegToRad(113.215630L), astro::DegToRad(6.684170L), 1},
                     {astro::DegToRad(116.328942L), astro::DegToRad(28.026183L), 1},
                     Microdegree}));

TEST(EclipticEquatorial, TheCelestialPoleLiesAtNinetyDegreesLongitudeOnTheSolsticialColure) {
    astro::SetObliquity(2451545.0L);
    // At a pole the input longitude (1.0 or 2.0) has no effect on the result.
    const TSpherical ecl = astro::EquatorialToEcliptic({1.0L, Pi / 2, 1});
    EXPECT_EXTENDED_NEAR(ecl.longitude, Pi / 2, 1e-15L);
    EXPECT_EXTENDED_NEAR(ecl.latitude, Pi / 2 - Eps2000, 1e-15L);
    const TSpherical eq = astro::EclipticToEquatorial({2.0L, Pi / 2, 1});
    // The ecliptic pole lies at right ascension −90° (18h) and declination 90° − ε.
    EXPECT_EXTENDED_NEAR(eq.longitude, -Pi / 2, 1e-15L);
    EXPECT_EXTENDED_NEAR(eq.latitude, Pi / 2 - Eps2000, 1e-15L);
}

}  // namespace
