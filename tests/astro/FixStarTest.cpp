#include "astro/FixStar.h"

#include "astro/Aberration.h"
#include "astro/PlaceHelpers.h"
#include "astro/Precession.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using astro::Extended;
using astro::Pi;
using astro::TFixStar;
using placehelpers::dms;
using placehelpers::hms;
using placehelpers::raSecondsOfTime;
using placehelpers::separationArcsec;
using placehelpers::toArcsec;

constexpr Extended J2000 = 2451545.0L;
constexpr Extended ProperMotionEpoch = 2451544.5L;

// A star with every correction switched off: Calculate then applies proper
// motion only.
TFixStar bareStar(Extended ra, Extended dec, Extended pmRA, Extended pmDec) {
    TFixStar star;
    star.SetCatalogRA(ra);
    star.SetCatalogDec(dec);
    star.SetProperMotionRA(pmRA);
    star.SetProperMotionDec(pmDec);
    star.SetPrecession(false);
    star.SetNutation(false);
    star.SetAberration(false);
    return star;
}

TEST(TFixStar, StartsAsTheTaurusStarHR1165) {
    const TFixStar star;
    EXPECT_EQ(star.CatalogDec(), 0.420712L);
    EXPECT_EQ(star.CatalogRA(), 0.992591L);
    EXPECT_EQ(star.ProperMotionRA(), 0.0013L);
    EXPECT_EQ(star.ProperMotionDec(), -0.047L);
    EXPECT_EQ(star.PositionDate(), 2451544.5L);
    EXPECT_EQ(star.Magnitude(), 2.87L);
    EXPECT_EQ(star.StarName(), "Korvane");
    EXPECT_EQ(star.ConstellationAbbr(), "Tau");
    EXPECT_EQ(star.ConstellationName(), "Taurus");
    EXPECT_EQ(star.HRNumber(), 1165);
    EXPECT_TRUE(star.ApplyNutationFlag());
    EXPECT_TRUE(star.ApplyAberrationFlag());
    EXPECT_TRUE(star.ApplyPrecessionFlag());
    EXPECT_EQ(star.DecOfDate(), star.CatalogDec());
    EXPECT_EQ(star.RAOfDate(), star.CatalogRA());
}

TEST(TFixStar, SettersStoreTheirFieldWithoutRecomputing) {
    TFixStar star;
    star.SetCatalogRA(1.5L);
    star.SetCatalogDec(-0.25L);
    star.SetProperMotionRA(0.1L);
    star.SetProperMotionDec(-0.2L);
    star.SetMagnitude(4.5L);
    star.SetHRNumber(424);
    star.SetStarName("Polaris");
    star.SetNutation(false);
    star.SetAberration(false);
    star.SetPrecession(false);
    EXPECT_EQ(star.CatalogRA(), 1.5L);
    EXPECT_EQ(star.CatalogDec(), -0.25L);
    EXPECT_EQ(star.ProperMotionRA(), 0.1L);
    EXPECT_EQ(star.ProperMotionDec(), -0.2L);
    EXPECT_EQ(star.Magnitude(), 4.5L);
    EXPECT_EQ(star.HRNumber(), 424);
    EXPECT_EQ(star.StarName(), "Polaris");
    EXPECT_FALSE(star.ApplyNutationFlag());
    EXPECT_FALSE(star.ApplyAberrationFlag());
    EXPECT_FALSE(star.ApplyPrecessionFlag());
    EXPECT_EQ(star.RAOfDate(), 0.992591L);
    EXPECT_EQ(star.DecOfDate(), 0.420712L);
    EXPECT_EQ(star.PositionDate(), 2451544.5L);
}

struct ConstellationCase {
    const char* text;
    const char* abbr;
    const char* name;
};

class SetConstellation : public testing::TestWithParam<ConstellationCase> {};

TEST_P(SetConstellation, TakesAbbreviationAndNameFromTheTables) {
    TFixStar star;
    star.SetConstellation(GetParam().text);
    EXPECT_EQ(star.ConstellationAbbr(), GetParam().abbr);
    EXPECT_EQ(star.ConstellationName(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Texts, SetConstellation,
                         testing::Values(ConstellationCase{"ORI", "Ori", "Orion"},
                                         ConstellationCase{"Ursae Minoris", "UMi", "Ursa Minor"},
                                         ConstellationCase{"xyz", "", ""},
                                         ConstellationCase{"", "", ""}));

TEST(TFixStarCalculate, WithEverythingOffAtTheProperMotionEpochGivesTheCatalogueExactly) {
    TFixStar star = bareStar(1.25L, -0.75L, 0.5L, -0.3L);
    star.Calculate(ProperMotionEpoch);
    EXPECT_EQ(star.RAOfDate(), 1.25L);
    EXPECT_EQ(star.DecOfDate(), -0.75L);
    EXPECT_EQ(star.PositionDate(), ProperMotionEpoch);
}

struct FlagCase {
    bool nutation;
    bool aberration;
};

class WithoutPrecession : public testing::TestWithParam<FlagCase> {};

TEST_P(WithoutPrecession, NeitherNutationNorAberrationIsApplied) {
    TFixStar star = bareStar(2.0L, 0.4L, 0, 0);
    star.SetNutation(GetParam().nutation);
    star.SetAberration(GetParam().aberration);
    star.Calculate(2469807.5L);
    EXPECT_EQ(star.RAOfDate(), 2.0L);
    EXPECT_EQ(star.DecOfDate(), 0.4L);
}

INSTANTIATE_TEST_SUITE_P(Flags, WithoutPrecession,
                         testing::Values(FlagCase{false, false}, FlagCase{true, false},
                                         FlagCase{false, true}, FlagCase{true, true}));

// At J2000.0 precession is the identity: only half a day of proper motion
// and, when switched on, annual aberration (about 20″) remain.
TEST(TFixStarCalculate, AtJ2000PrecessionChangesNothing) {
    const Extended ra = 1.1L, dec = 0.3L, pmDec = 2.0L;
    TFixStar star = bareStar(ra, dec, 0, pmDec);
    star.SetPrecession(true);
    star.Calculate(J2000);
    const Extended movedDec = dec + astro::DegToRad(0.5L / 365.25L * pmDec / 3600);
    EXPECT_EXTENDED_NEAR(star.RAOfDate(), ra, 1e-17L);
    EXPECT_EXTENDED_NEAR(star.DecOfDate(), movedDec, 1e-17L);

    star.SetAberration(true);
    star.Calculate(J2000);
    Extended aberratedRa = ra, aberratedDec = movedDec;
    astro::ApplyAberration(aberratedRa, aberratedDec, J2000);
    EXPECT_EXTENDED_NEAR(star.RAOfDate(), aberratedRa, 1e-17L);
    EXPECT_EXTENDED_NEAR(star.DecOfDate(), aberratedDec, 1e-17L);
    const Extended shift = separationArcsec(ra, movedDec, star.RAOfDate(), star.DecOfDate());
    EXPECT_GT(shift, 15);
    EXPECT_LT(shift, 21);
}

struct WrapCase {
    const char* name;
    Extended ra;
    Extended pmRA;
    bool precession;
    Extended jd;
};

class RightAscensionWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(RightAscensionWrap, ComesBackInOneTurnFromZero) {
    const WrapCase& c = GetParam();
    TFixStar star = bareStar(c.ra, 0.2L, c.pmRA, 0);
    star.SetPrecession(c.precession);
    star.Calculate(c.jd);
    EXPECT_GE(star.RAOfDate(), 0) << c.name;
    EXPECT_LT(star.RAOfDate(), astro::TwoPi) << c.name;
    EXPECT_GE(star.DecOfDate(), -Pi) << c.name;
    EXPECT_LE(star.DecOfDate(), Pi) << c.name;
    // The expected place, taken the long way: proper motion, then precession.
    const Extended years = (c.jd - ProperMotionEpoch) / 365.25L;
    Extended ra = c.ra + astro::DegToRad(years * c.pmRA / std::cos(0.2L) / 3600);
    Extended dec = 0.2L;
    if (c.precession) astro::PrecessPosition(astro::PrecessFromJ2000, ra, dec, c.jd);
    EXPECT_EXTENDED_NEAR(raSecondsOfTime(star.RAOfDate(), ra), 0, 1e-9L) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RightAscensionWrap,
    testing::Values(
        WrapCase{"proper motion forward past 0h", hms(23, 59, 59.99L), 1.0L, false, 2488069.5L},
        WrapCase{"proper motion back past 0h", hms(0, 0, 0.01L), -1.0L, false, 2488069.5L},
        WrapCase{"precession forward past 0h", hms(23, 59, 0), 0, true, 2488069.5L},
        WrapCase{"precession back past 0h", hms(0, 1, 0), 0, true, 2415020.5L}));

// The catalogue gives the proper motion in right ascension projected on the
// sky (cos δ · dα/dt). The place after y years must match an independent
// computation that moves the star along its great circle by the total
// motion y·√(μα*² + μδ²) in the position angle atan2(μα*, μδ).
void moveAlongGreatCircle(Extended& ra, Extended& dec, Extended pmRA, Extended pmDec,
                          Extended years) {
    const Extended distance = astro::DegToRad(years * std::hypot(pmRA, pmDec) / 3600);
    const Extended angle = std::atan2(pmRA, pmDec);
    const Extended sinDec = std::sin(dec) * std::cos(distance) +
                            std::cos(dec) * std::sin(distance) * std::cos(angle);
    const Extended deltaRa =
        std::atan2(std::sin(angle) * std::sin(distance),
                   std::cos(dec) * std::cos(distance) -
                       std::sin(dec) * std::sin(distance) * std::cos(angle));
    ra += deltaRa;
    dec = std::asin(sinDec);
}

struct ProperMotionCase {
    const char* name;
    Extended ra, dec, pmRA, pmDec, jd;
    Extended toleranceArcsec;
};

class ProjectedProperMotion : public testing::TestWithParam<ProperMotionCase> {};

TEST_P(ProjectedProperMotion, MovesTheStarAlongItsGreatCircle) {
    const ProperMotionCase& c = GetParam();
    TFixStar star = bareStar(c.ra, c.dec, c.pmRA, c.pmDec);
    star.Calculate(c.jd);
    Extended ra = c.ra, dec = c.dec;
    moveAlongGreatCircle(ra, dec, c.pmRA, c.pmDec, (c.jd - ProperMotionEpoch) / 365.25L);
    // The linear step in α and δ departs from the great circle in the second
    // order of the motion d, by about d² tan δ / 2: 0.001″ to 0.004″ for
    // Polaris here. Taking the projected rate as a rate of α would be off
    // by d (1 − cos δ): 1.9″ and 4″ for Polaris, 15″ for the southern star.
    EXPECT_LT(separationArcsec(star.RAOfDate(), star.DecOfDate(), ra, dec), c.toleranceArcsec)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Stars, ProjectedProperMotion,
    testing::Values(
        // Polaris (HR 424), +0.038″/yr projected, −0.015″/yr.
        ProperMotionCase{"Polaris 2050", hms(2, 31, 49.09L), dms(89, 15, 50.8L), 0.038L, -0.015L,
                         2469807.5L, 0.002L},
        ProperMotionCase{"Polaris 1900", hms(2, 31, 49.09L), dms(89, 15, 50.8L), 0.038L, -0.015L,
                         2415020.5L, 0.005L},
        ProperMotionCase{"southern high declination", hms(14, 39, 36.5L), -dms(80, 50, 2.3L),
                         -0.36L, 0.095L, 2469807.5L, 0.01L},
        ProperMotionCase{"equatorial", hms(6, 0, 0), 0, 0.5L, 0.2L, 2469807.5L, 0.002L}));

TEST(TFixStarCalculate, PolarisRightAscensionUsesTheTrueRateOfAlpha) {
    TFixStar star = bareStar(hms(2, 31, 49.09L), dms(89, 15, 50.8L), 0.038L, -0.015L);
    star.Calculate(2469807.5L);
    // 0.038″ / cos δ = 2.959″ of α a year, 0.1973 s of time; fifty years
    // give 9.863 s, where the uncorrected rate would give only 0.127 s.
    EXPECT_EXTENDED_NEAR(raSecondsOfTime(star.RAOfDate(), hms(2, 31, 49.09L)), 9.863L, 0.001L);
}

TEST(TFixStarCalculate, AStarAtThePoleStaysFinite) {
    for (Extended pole : {Pi / 2, -Pi / 2}) {
        TFixStar star;
        star.SetCatalogRA(1.0L);
        star.SetCatalogDec(pole);
        star.SetProperMotionRA(0.05L);
        star.SetProperMotionDec(0.0L);
        star.Calculate(2469807.5L);
        EXPECT_TRUE(std::isfinite(star.RAOfDate()));
        EXPECT_TRUE(std::isfinite(star.DecOfDate()));
        EXPECT_GE(star.RAOfDate(), 0);
        EXPECT_LT(star.RAOfDate(), astro::TwoPi);
    }
}

TEST(TFixStarCalculate, StartsAgainFromTheCatalogueEveryTime) {
    TFixStar star;
    star.Calculate(2469807.5L);
    const Extended ra = star.RAOfDate(), dec = star.DecOfDate();
    star.Calculate(2400000.5L);
    star.Calculate(2469807.5L);
    EXPECT_EQ(star.RAOfDate(), ra);
    EXPECT_EQ(star.DecOfDate(), dec);
    EXPECT_EQ(star.PositionDate(), 2469807.5L);
}

// A worked example: θ Persei, J2000.0 place 2h 44m 11.986s, +49° 13′ 42.48″,
// proper motion +0.03425 s of time a year in α (0.51375″ of α, projected
// 0.51375″ · cos δ) and −0.0895″ in δ, carried to 2028 November 13.19. The
// published places are given to 0.001 s and 0.01″ and were computed with
// another precession theory and with proper motion counted from J2000.0
// rather than half a day earlier; we agree to 0.0004 s and 0.005″.
struct ThetaPerseiCase {
    const char* name;
    bool nutationAndAberration;
    Extended ra;
    Extended dec;
};

class ThetaPersei : public testing::TestWithParam<ThetaPerseiCase> {};

TEST_P(ThetaPersei, MatchesThePublishedPlace) {
    const Extended ra0 = hms(2, 44, 11.986L), dec0 = dms(49, 13, 42.48L);
    TFixStar star;
    star.SetCatalogRA(ra0);
    star.SetCatalogDec(dec0);
    star.SetProperMotionRA(0.03425L * 15 * std::cos(dec0));
    star.SetProperMotionDec(-0.0895L);
    star.SetNutation(GetParam().nutationAndAberration);
    star.SetAberration(GetParam().nutationAndAberration);
    star.Calculate(2462088.69L);
    EXPECT_EXTENDED_NEAR(raSecondsOfTime(star.RAOfDate(), GetParam().ra), 0, 0.002L) << GetParam().name;
    EXPECT_EXTENDED_NEAR(toArcsec(star.DecOfDate() - GetParam().dec), 0, 0.015L) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Places, ThetaPersei,
    testing::Values(
        ThetaPerseiCase{"mean place", false, hms(2, 46, 11.331L), dms(49, 20, 54.54L)},
        ThetaPerseiCase{"apparent place", true, hms(2, 46, 14.390L), dms(49, 21, 7.45L)}));

}  // namespace
