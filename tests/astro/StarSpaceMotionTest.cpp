#include "astro/ApparentPlace.h"
#include "astro/FixStar.h"
#include "astro/TimeScales.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

// The places of stars whose parallax the catalogue gives, against the IAU
// standard model in the ERFA library: eraStarpm carries the star on its
// straight line in space from the catalogue epoch to the date (proper
// motion, radial velocity, light time), eraAtciq then sees it from the
// Earth's place (annual parallax) with the same aberration, bending and
// precession-nutation as before. Our precession and aberration differ from
// ERFA's by up to a quarter of an arcsecond in a century, so the parallax and
// the motion in space are compared as what they add to a place: the same
// star with and without its parallax, ours against ERFA's.

namespace {

using astro::Extended;

constexpr double ArcsecPerRadian = 206264.80624709636;
constexpr double ProperMotionEpoch = 2451544.5;  // 2000 January 1, 0h
constexpr double DaysPerYear = 365.25;

// Catalogue values as the Bright Star Catalogue (5th edition) gives them:
// J2000 place, proper motion ("/a, the one in RA projected), parallax ("),
// radial velocity (km/s).
struct CatalogueStar {
    const char* name;
    int hr;
    double raHours, raMinutes, raSeconds;
    double decDegrees, decMinutes, decSeconds;  // the sign on the degrees
    double pmRA, pmDec, parallax, radialVelocity;

    double ra() const { return (raHours + raMinutes / 60 + raSeconds / 3600) * 15 / 180 * M_PI; }
    double dec() const {
        const double size = (std::fabs(decDegrees) + decMinutes / 60 + decSeconds / 3600) / 180 * M_PI;
        return decDegrees < 0 ? -size : size;
    }
};

const CatalogueStar AlphaCentauri{"alpha Cen A", 5459, 14, 39, 35.9, -60, 50, 7, -3.642, 0.699, 0.751, -22};

const CatalogueStar Stars[] = {
    AlphaCentauri,
    {"61 Cyg A", 8085, 21, 6, 54.6, 38, 44, 45, 4.136, 3.203, 0.292, -64},
    // The fastest stars of the catalogue across the sky, and coming nearer.
    {"Groombridge 1830", 4550, 11, 52, 58.8, 37, 43, 7, 4.003, -5.813, 0.116, -98},
    {"mu Cas", 321, 1, 8, 16.4, 54, 55, 13, 3.424, -1.596, 0.136, -97},
    {"epsilon Ind", 8387, 22, 3, 21.6, -56, 47, 10, 3.961, -2.538, 0.285, -40},
    {"40 Eri", 1325, 4, 15, 16.3, -7, 39, 10, -2.242, -3.414, 0.209, -42},
    // Far away: its parallax moves it by hundredths of an arcsecond.
    {"Rigel", 1713, 5, 14, 32.3, -8, 12, 6, 0.000, -0.001, 0.013, 21},
};

astro::TFixStar fixStarOf(const CatalogueStar& c, bool withParallax) {
    astro::TFixStar star;
    star.SetCatalogRA(c.ra());
    star.SetCatalogDec(c.dec());
    star.SetProperMotionRA(c.pmRA);
    star.SetProperMotionDec(c.pmDec);
    if (withParallax) {
        star.SetParallax(c.parallax);
        star.SetRadialVelocity(c.radialVelocity);
    }
    return star;
}

struct Place {
    double ra = 0, dec = 0;  // radians
};

// The offset from one place to another on the sky, arcseconds: eastward and
// northward.
struct Offset {
    double east = 0, north = 0;
};

Offset offsetBetween(const Place& from, const Place& to) {
    return {eraAnpm(to.ra - from.ra) * std::cos(from.dec) * ArcsecPerRadian, (to.dec - from.dec) * ArcsecPerRadian};
}

double apart(const Offset& a, const Offset& b) { return std::hypot(a.east - b.east, a.north - b.north); }

double separation(const Place& a, const Place& b) {
    double p[3], q[3];
    eraS2c(a.ra, a.dec, p);
    eraS2c(b.ra, b.dec, q);
    return eraSepp(p, q) * ArcsecPerRadian;
}

Place ours(const astro::TFixStar& star, Extended jdUT) {
    const astro::TApparentPlace place = astro::StarApparentPlace(star, jdUT);
    return {static_cast<double>(place.rightAscension), static_cast<double>(place.declination)};
}

// ERFA's apparent place (true equator and equinox of the date) of the star
// as the catalogue gives it, with or without its parallax and radial
// velocity. Without them the proper motion is linear, as ours is then.
Place erfa(const CatalogueStar& c, double jdTT, bool withParallax) {
    eraASTROM astrom;
    double equationOfOrigins = 0;
    eraApci13(jdTT, 0, &astrom, &equationOfOrigins);
    // ERFA counts proper motion from J2000.0 itself, the catalogue from
    // half a day before.
    astrom.pmt = (jdTT - ProperMotionEpoch) / DaysPerYear;
    const double pmRA = c.pmRA / ArcsecPerRadian / std::cos(c.dec()), pmDec = c.pmDec / ArcsecPerRadian;
    double ri = 0, di = 0;
    if (withParallax) {
        double ra = 0, dec = 0, pr = 0, pd = 0, px = 0, rv = 0;
        EXPECT_EQ(eraStarpm(c.ra(), c.dec(), pmRA, pmDec, c.parallax, c.radialVelocity, ProperMotionEpoch, 0,
                            jdTT, 0, &ra, &dec, &pr, &pd, &px, &rv),
                  0)
            << c.name;
        eraAtciq(ra, dec, 0, 0, px, 0, &astrom, &ri, &di);
    } else {
        eraAtciq(c.ra(), c.dec(), pmRA, pmDec, 0, 0, &astrom, &ri, &di);
    }
    // From the celestial intermediate origin to the equinox.
    return {eraAnp(ri - equationOfOrigins), di};
}

double jdOfYear(double year) { return ProperMotionEpoch + (year - 2000) * DaysPerYear; }

TEST(StarSpaceMotion, ParallaxAndRadialVelocityAddWhatTheStandardModelAdds) {
    for (const CatalogueStar& c : Stars) {
        for (const double year : {2000.0, 2000.25, 2050.0, 2050.5, 2100.0, 2100.75}) {
            const Extended jdUT = jdOfYear(year);
            const double jdTT = static_cast<double>(astro::TerrestrialTime(jdUT));
            const Place oursWith = ours(fixStarOf(c, true), jdUT);
            const Place oursWithout = ours(fixStarOf(c, false), jdUT);
            const Place erfaWith = erfa(c, jdTT, true);
            const Place erfaWithout = erfa(c, jdTT, false);
            const std::string what = std::string(c.name) + " in " + std::to_string(year);
            // Within 0.01″: ours sees the star from the Earth's place about
            // the Sun, ERFA from its place about the centre of mass.
            EXPECT_LT(apart(offsetBetween(oursWithout, oursWith), offsetBetween(erfaWithout, erfaWith)), 0.01)
                << what;
            // And the whole place stays as close to ERFA's as the places of
            // stars without a parallax do.
            EXPECT_LT(separation(oursWith, erfaWith), separation(oursWithout, erfaWithout) + 0.01) << what;
        }
    }
}

// The place on the catalogue's equator, seen from the Sun: the motion in
// space alone, against ERFA's rigorous one, which besides follows the
// light's travel time as the distance changes (a few thousandths of an
// arcsecond in five centuries).
TEST(StarSpaceMotion, TheMeanPlaceFollowsTheStraightLineInSpace) {
    for (const CatalogueStar& c : Stars) {
        for (const double year : {1900.0, 2050.0, 2100.0, 2500.0}) {
            const double jd = jdOfYear(year);
            astro::TFixStar star = fixStarOf(c, true);
            star.SetPrecession(false);
            star.Calculate(jd);
            double ra = 0, dec = 0, pr = 0, pd = 0, px = 0, rv = 0;
            ASSERT_EQ(eraStarpm(c.ra(), c.dec(), c.pmRA / ArcsecPerRadian / std::cos(c.dec()),
                                c.pmDec / ArcsecPerRadian, c.parallax, c.radialVelocity, ProperMotionEpoch, 0, jd, 0,
                                &ra, &dec, &pr, &pd, &px, &rv),
                      0);
            EXPECT_LT(separation({static_cast<double>(star.RAOfDate()), static_cast<double>(star.DecOfDate())},
                                 {ra, dec}),
                      0.005)
                << c.name << " in " << year;
        }
    }
}

// The main window's and the command line's place of date and the
// visibility window's apparent place treat the star alike.
TEST(StarSpaceMotion, TheFixedStarAgreesWithTheApparentPlace) {
    for (const CatalogueStar& c : Stars) {
        for (const double year : {2000.5, 2050.25, 2100.75}) {
            const Extended jdUT = jdOfYear(year);
            astro::TFixStar star = fixStarOf(c, true);
            star.Calculate(astro::TerrestrialTime(jdUT));
            // What remains is the Sun's bending of the light, which the
            // fixed star leaves out: a few thousandths of an arcsecond here.
            EXPECT_LT(separation({static_cast<double>(star.RAOfDate()), static_cast<double>(star.DecOfDate())},
                                 ours(star, jdUT)),
                      0.02)
                << c.name << " in " << year;
        }
    }
}

// Over a year α Centauri runs round its parallactic ellipse: 0.75″ along
// the ecliptic, 0.75″ · |sin β| across it, always displaced toward the Sun.
TEST(StarSpaceMotion, AlphaCentauriDrawsItsParallacticEllipse) {
    CatalogueStar still = AlphaCentauri;
    still.pmRA = still.pmDec = still.radialVelocity = 0;  // the parallax alone
    double largest = 0, smallest = 1e9;
    for (int day = 0; day < 365; day += 5) {
        const Extended jdUT = jdOfYear(2026) + day;
        const double jdTT = static_cast<double>(astro::TerrestrialTime(jdUT));
        const Offset shift = offsetBetween(ours(fixStarOf(still, false), jdUT), ours(fixStarOf(still, true), jdUT));
        const Offset expected = offsetBetween(erfa(still, jdTT, false), erfa(still, jdTT, true));
        EXPECT_LT(apart(shift, expected), 0.01) << "day " << day;
        const double size = std::hypot(shift.east, shift.north);
        largest = std::max(largest, size);
        smallest = std::min(smallest, size);
    }
    // α Centauri's ecliptic latitude is −42.6°.
    EXPECT_NEAR(largest, 0.751, 0.015);
    EXPECT_NEAR(smallest, 0.751 * std::sin(42.6 / 180 * M_PI), 0.015);
}

// A parallax of zero or below (Deneb's is −0.006″) is none: the star keeps
// exactly the place of its proper motion, whatever its radial velocity.
TEST(StarSpaceMotion, WithoutAPositiveParallaxThePlaceIsUnchanged) {
    const Extended jd = jdOfYear(2100.3);
    for (const double parallax : {0.0, -0.006}) {
        for (const bool nutation : {false, true}) {
            astro::TFixStar plain = fixStarOf(AlphaCentauri, false);
            astro::TFixStar given = plain;
            given.SetParallax(parallax);
            given.SetRadialVelocity(-250);
            plain.SetNutation(nutation);
            given.SetNutation(nutation);
            plain.Calculate(jd);
            given.Calculate(jd);
            EXPECT_EQ(given.RAOfDate(), plain.RAOfDate()) << parallax;
            EXPECT_EQ(given.DecOfDate(), plain.DecOfDate()) << parallax;
            const astro::TApparentPlace a = astro::StarApparentPlace(plain, jd);
            const astro::TApparentPlace b = astro::StarApparentPlace(given, jd);
            EXPECT_EQ(a.rightAscension, b.rightAscension) << parallax;
            EXPECT_EQ(a.declination, b.declination) << parallax;
        }
    }
}

}  // namespace
