#include "astro/Nutation.h"

#include "astro/PlaceHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using astro::Extended;
using astro::TVector;
using placehelpers::toArcsec;

struct PublishedNutation {
    const char* source;
    Extended jd;
    Extended longitude;  // radians
    Extended obliquity;  // radians
    Extended tolerance;  // radians
};

class NutationValues : public testing::TestWithParam<PublishedNutation> {};

TEST_P(NutationValues, MatchesPublishedValues) {
    const PublishedNutation& c = GetParam();
    const astro::TNutation n = astro::Nutation(c.jd);
    EXPECT_EXTENDED_NEAR(n.longitude, c.longitude, c.tolerance) << c.source;
    EXPECT_EXTENDED_NEAR(n.obliquity, c.obliquity, c.tolerance) << c.source;
}

constexpr Extended HalfMilliArcsec = 0.0005L * astro::RadPerArcsec;

INSTANTIATE_TEST_SUITE_P(
    Dates, NutationValues,
    testing::Values(
        // The full series evaluated independently, given to 1e-13 rad; every
        // term of the table shows at this level, so a wrong coefficient or
        // multiplier anywhere would be caught.
        PublishedNutation{"MJD 53736", 2453736.5L, -0.9643658353226563966e-5L,
                          0.4060051006879713322e-4L, 1e-15L},
        // 1987 April 10, 0h, to three decimals of an arcsecond.
        PublishedNutation{"1987 April 10", 2446895.5L, -3.788L * astro::RadPerArcsec,
                          9.442L * astro::RadPerArcsec, HalfMilliArcsec},
        // 2028 November 13.19, to three decimals of an arcsecond.
        PublishedNutation{"2028 November 13.19", 2462088.69L, 14.861L * astro::RadPerArcsec,
                          2.705L * astro::RadPerArcsec, HalfMilliArcsec}));

TEST(Nutation, KeepsTheLastDateAndItsValues) {
    const astro::TNutation a = astro::Nutation(2446895.5L);
    EXPECT_EQ(astro::NutationDate(), 2446895.5L);
    EXPECT_EQ(astro::NutationInLongitude(), a.longitude);
    EXPECT_EQ(astro::NutationInObliquity(), a.obliquity);
    const astro::TNutation b = astro::Nutation(2462088.69L);
    EXPECT_EQ(astro::NutationDate(), 2462088.69L);
    EXPECT_NE(b.longitude, a.longitude);
    const astro::TNutation again = astro::Nutation(2446895.5L);
    EXPECT_EQ(again.longitude, a.longitude);
    EXPECT_EQ(again.obliquity, a.obliquity);
}

class ApplyNutationMatrix : public testing::TestWithParam<Extended> {};

// The written-out matrix must be the rotation product R1(−ε−Δε) R3(−Δψ) R1(ε).
TEST_P(ApplyNutationMatrix, EqualsTheProductOfThreeRotations) {
    const Extended jd = GetParam();
    const astro::TNutation n = astro::Nutation(jd);
    const Extended eps = astro::ObliquityOfDate(jd);
    const TVector inputs[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.48L, -0.6L, 0.64L}};
    for (const TVector& in : inputs) {
        TVector v = in;
        astro::ApplyNutation(v, jd);
        const TVector expected =
            astro::R1(astro::R3(astro::R1(in, eps), -n.longitude), -(eps + n.obliquity));
        EXPECT_EXTENDED_NEAR(v.x, expected.x, 1e-18L);
        EXPECT_EXTENDED_NEAR(v.y, expected.y, 1e-18L);
        EXPECT_EXTENDED_NEAR(v.z, expected.z, 1e-18L);
    }
    EXPECT_EQ(astro::ObliquityDate(), jd);
}

INSTANTIATE_TEST_SUITE_P(Dates, ApplyNutationMatrix,
                         testing::Values(2446895.5L, 2462088.69L, 2816787.5L, 625673.5L));

// The published worked example shifts θ Persei's mean place of date
// (α 41.5472°, δ 49.3485°) by +15.843″ in α and +6.218″ in δ, from
// first-order formulae good to about a milliarcsecond.
TEST(ApplyNutation, MovesThetaPerseiAsPublished) {
    const Extended jd = 2462088.69L;
    const Extended ra = astro::DegToRad(41.5472L), dec = astro::DegToRad(49.3485L);
    TVector v = astro::SphToVec(ra, dec);
    astro::ApplyNutation(v, jd);
    const astro::TSpherical s = astro::VecToSph(v);
    EXPECT_EXTENDED_NEAR(toArcsec(s.longitude - ra), 15.843L, 0.002L);
    EXPECT_EXTENDED_NEAR(toArcsec(s.latitude - dec), 6.218L, 0.002L);
    EXPECT_EXTENDED_NEAR(s.distance, 1, 1e-18L);
}

}  // namespace
