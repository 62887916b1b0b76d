/*
 * Checks the precession routines between J2000.0 and the equinox of another date, with positions
 * in radians held in extended precision. The checks are: a vector at J2000 is left unchanged; a
 * position taken there and back returns to its start at far-apart dates; the cached obliquity and
 * the kept date-dependent state leave results independent of which calls came before; and results
 * agree over the whole sky with an independent IAU 1976 rotation and with a published worked
 * example. Comparisons measure distances on the sky with the helpers, so a wrap of right ascension
 * past ±12h does not count as an error.
 */
#include "astro/Precession.h"

#include "astro/PlaceHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using astro::Extended;
using astro::Pi;
using astro::TVector;
using placehelpers::dms;
using placehelpers::hms;
using placehelpers::raSecondsOfTime;
using placehelpers::separationArcsec;

// Julian date of J2000.0, the equinox at which precession in either direction is the identity.
constexpr Extended J2000 = 2451545.0L;
constexpr Extended Jd2050 = 2469807.5L;  // 2050 January 1, 0h

TEST(PrecessVector, LeavesTheVectorUntouchedAtJ2000InBothDirections) {
    for (int direction : {astro::PrecessToJ2000, astro::PrecessFromJ2000}) {
        TVector v{0.3L, -0.5L, 0.8L};
        // The exact comparisons below require v to keep its components bit for bit, so a
        // precession of zero span must not pass the vector through spherical coordinates and back.
        const astro::TSpherical s = astro::PrecessVector(v, direction, J2000);
        EXPECT_EQ(v.x, 0.3L);
        EXPECT_EQ(v.y, -0.5L);
        EXPECT_EQ(v.z, 0.8L);
        // The returned longitude is atan2(y, x) of the unchanged vector, atan2(-0.5, 0.3) ≈
        // -1.0304 rad.
        EXPECT_EXTENDED_NEAR(s.longitude, std::atan2(-0.5L, 0.3L), 1e-18L);
    }
}

struct Place {
    const char* name;
    Extended ra;
    Extended dec;
};

// The places straddle the 0h wrap and lie near both poles, where right ascension is poorly
// conditioned.
const Place RoundTripPlaces[] = {
    {"origin", 0, 0},
    {"just before 0h", hms(23, 59, 59.9L), dms(10, 0, 0)},
    {"just after 0h", hms(0, 0, 0.1L), -dms(30, 0, 0)},
    {"12h", Pi, dms(45, 0, 0)},
    {"near the north pole", hms(6, 0, 0), dms(89, 59, 59)},
    {"near the south pole", hms(18, 30, 0), -dms(89, 59, 50)},
    {"Polaris", hms(2, 31, 49.09L), dms(89, 15, 50.8L)},
    {"south", hms(14, 39, 36.5L), -dms(60, 50, 2.3L)},
};

class PrecessionRoundTrip : public testing::TestWithParam<Extended> {};

TEST_P(PrecessionRoundTrip, ThereAndBackReturnsTheStartingPlace) {
    const Extended jd = GetParam();
    for (const Place& p : RoundTripPlaces) {
        Extended ra = p.ra;
        Extended dec = p.dec;
        astro::PrecessPosition(astro::PrecessFromJ2000, ra, dec, jd);
        // After precession to the date, the right ascension must lie in (-π, π].
        EXPECT_GT(ra, -Pi) << p.name;
        EXPECT_LE(ra, Pi) << p.name;
        astro::PrecessPosition(astro::PrecessToJ2000, ra, dec, jd);
        // NormalizeSigned makes 23h59m59.9s and -0.1s compare as close. Scaling by cos(dec) turns
        // the error into a distance on the sky, so at +89°59′59″, where cos ≈ 4.85e-6, a large
        // right-ascension drift near the pole is not penalised.
        EXPECT_EXTENDED_NEAR(astro::NormalizeSigned(ra - p.ra) * std::cos(p.dec), 0, 1e-12L) << p.name;
        EXPECT_EXTENDED_NEAR(dec, p.dec, 1e-12L) << p.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, PrecessionRoundTrip,
                         testing::Values(Jd2050, 2378496.5L /* 1800 */, 2816787.5L /* 3000 */,
                                         625673.5L /* -3000 */));

TEST(PrecessPosition, LeavesTheObliquityOfTheTargetEquinoxCached) {
    Extended ra = 1.0L, dec = 0.5L;
    astro::PrecessPosition(astro::PrecessFromJ2000, ra, dec, Jd2050);
    // The obliquity cache ends on the equinox of the result: here the target date; after the
    // return to J2000, J2000 itself.
    EXPECT_EQ(astro::ObliquityDate(), Jd2050);
    astro::PrecessPosition(astro::PrecessToJ2000, ra, dec, Jd2050);
    EXPECT_EQ(astro::ObliquityDate(), J2000);
}

// The date-dependent part of a precession is kept between calls; whichever
// dates came before, a position must come out bit for bit the same.
TEST(PrecessPosition, GivesTheSameResultWhateverDatesCameBefore) {
    // Jd2050 recurs with other dates in between, so any state kept from a previous date would
    // change its later results.
    const Extended dates[] = {Jd2050, 2440000.5L, 2460000.5L, Jd2050, 2400000.5L, Jd2050};
    std::vector<std::pair<Extended, Extended>> first;
    // The second pass compares each result bit for bit with the first. The second pass starts
    // after state left by the final Jd2050 call of the first pass, so each date is reached with a
    // different history.
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t k = 0;
        for (Extended jd : dates) {
            for (int direction : {astro::PrecessFromJ2000, astro::PrecessToJ2000}) {
                Extended ra = 0.7L, dec = -0.2L;
                astro::PrecessPosition(direction, ra, dec, jd);
                if (pass == 0) {
                    first.emplace_back(ra, dec);
                } else {
                    EXPECT_EQ(ra, first[k].first) << jd;
                    EXPECT_EQ(dec, first[k].second) << jd;
                }
                ++k;
            }
        }
    }
}

// An independent rigorous precession (the IAU 1976 angles ζ, z, θ), to
// check the whole chain of rotations over the sky. The two theories differ
// by about a milliarcsecond per century near J2000.0, which sets the
// tolerances.
void precessIau1976(Extended& ra, Extended& dec, Extended jd) {
    // t counts Julian centuries from J2000.0, and each angle is a cubic in t given in arcseconds.
    const Extended t = (jd - J2000) / 36525.0L;
    const Extended zeta = (2306.2181L + (0.30188L + 0.017998L * t) * t) * t * astro::RadPerArcsec;
    const Extended z = (2306.2181L + (1.09468L + 0.018203L * t) * t) * t * astro::RadPerArcsec;
    const Extended theta = (2004.3109L + (-0.42665L - 0.041833L * t) * t) * t * astro::RadPerArcsec;
    // a, b and c are components of the unit vector after the rotations by ζ about the pole and θ
    // about the new x axis. The final rotation by z is added to the right ascension, which is not
    // reduced to any range.
    const Extended a = std::cos(dec) * std::sin(ra + zeta);
    const Extended b = std::cos(theta) * std::cos(dec) * std::cos(ra + zeta) -
                       std::sin(theta) * std::sin(dec);
    const Extended c = std::sin(theta) * std::cos(dec) * std::cos(ra + zeta) +
                       std::cos(theta) * std::sin(dec);
    ra = std::atan2(a, b) + z;
    dec = std::asin(c);
}

struct ComparisonCase {
    Extended years;
    Extended toleranceArcsec;
};

class PrecessionAgainstIau1976 : public testing::TestWithParam<ComparisonCase> {};

TEST_P(PrecessionAgainstIau1976, AgreesOverTheWholeSky) {
    // A span in Julian years of 365.25 days, e.g. -500 years gives J2000 − 182625 days.
    const Extended jd = J2000 + GetParam().years * 365.25L;
    for (int h = 0; h < 24; ++h) {
        // 24 hours at 20m past each hour times 11 declinations from −85° to +85° in steps of 17°
        // gives 264 points.
        for (int d = -85; d <= 85; d += 17) {
            Extended ra = hms(h, 20, 0), dec = astro::DegToRad(d);
            Extended raRef = ra, decRef = dec;
            astro::PrecessPosition(astro::PrecessFromJ2000, ra, dec, jd);
            precessIau1976(raRef, decRef, jd);
            // separationArcsec compares unit vectors, so the reference's unreduced right ascension
            // does not matter.
            EXPECT_LT(separationArcsec(ra, dec, raRef, decRef), GetParam().toleranceArcsec)
                << h << "h " << d << "°";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, PrecessionAgainstIau1976,
                         testing::Values(ComparisonCase{28, 0.002L}, ComparisonCase{-100, 0.005L},
                                         ComparisonCase{200, 0.01L}, ComparisonCase{-500, 0.03L}));

// A published worked example: θ Persei from J2000.0 to 2028 November 13.19,
// proper motion applied from J2000.0 in right ascension and declination
// (+0.03425 s and −0.0895″ a year), mean place 2h 46m 11.331s, +49° 20′ 54.54″
// given to 0.001 s and 0.01″. Our precession agrees to 0.0001 s and 0.004″.
TEST(PrecessPosition, MatchesThePublishedMeanPlaceOfThetaPersei) {
    // 2028 November 13.19 as a Julian date.
    const Extended jd = 2462088.69L;
    // Julian years since J2000.0: 10543.69 / 365.25 ≈ 28.867.
    const Extended years = (jd - J2000) / 365.25L;
    // Proper motion is applied before precessing: about 28.867 × 0.03425 ≈ 0.989 s of time in
    // right ascension and 28.867 × 0.0895 ≈ 2.58″ south in declination.
    Extended ra = hms(2, 44, 11.986L) + hms(0, 0, 0.03425L * years);
    Extended dec = dms(49, 13, 42.48L) - dms(0, 0, 0.0895L * years);
    astro::PrecessPosition(astro::PrecessFromJ2000, ra, dec, jd);
    // The right-ascension difference is taken in seconds of time the short way round, against the
    // published 0.001 s.
    EXPECT_EXTENDED_NEAR(raSecondsOfTime(ra, hms(2, 46, 11.331L)), 0, 0.001L);
    EXPECT_EXTENDED_NEAR(placehelpers::toArcsec(dec - dms(49, 20, 54.54L)), 0, 0.01L);
}

}  // namespace
