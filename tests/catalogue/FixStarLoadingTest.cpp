/*
 * Checks that LoadFixStar fills an astro::TFixStar from a catalogue row and carries its place to a
 * given Julian date, and that the command line's "place" command prints that same place. The
 * LoadFixStar tests turn precession off where the expected motion is followed by hand, and load
 * one star object with several rows in turn. The command tests build their expected output by
 * loading the row directly, so they check date options, output format and exit statuses rather
 * than the astronomy.
 */
#include "CatalogueFixture.h"

#include "astro/FixStar.h"
#include "astro/NumberText.h"
#include "catalogue/FixStarLoading.h"
#include "catalogue/StarTexts.h"
#include "cli/CliMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using namespace catalogue;

// J2000 + Century is the date used throughout, one Julian century of 36525 days after this epoch.
constexpr astro::Extended J2000 = 2451544.5L;
constexpr astro::Extended Century = 36525.0L;

TStarRow betelgeuse() {
    TStarRow row = Star(2061, "Betelgeuse", "*a", 58, "Ori", 0.5);
    row.BayStr = BayStr(row.Bayer);
    row.FRA = astro::DegToRad(88.792939L);
    row.FDEC = astro::DegToRad(7.407064L);
    // Proper motions are taken as arcseconds per year on the sky: over a century 0.027 gives the
    // 2.7" east and 0.011 the 1.1" north checked below.
    row.pmRA = 0.027;
    row.pmDEC = 0.011;
    return row;
}

TEST(LoadFixStar, TakesPositionMotionAndNamesFromTheRow) {
    const TStarRow row = betelgeuse();
    astro::TFixStar star;
    star.SetPrecession(false);  // proper motion alone, to follow it by hand
    // The true passed here must come back from ApplyNutationFlag; the null-row test passes false
    // and expects false.
    LoadFixStar(star, row, true, J2000 + Century);
    EXPECT_EQ(star.HRNumber(), 2061);
    EXPECT_EQ(star.StarName(), "Betelgeuse");
    EXPECT_EQ(star.ConstellationAbbr(), "Ori");
    EXPECT_DOUBLE_EQ(static_cast<double>(star.Magnitude()), 0.5);
    EXPECT_TRUE(star.ApplyNutationFlag());
    // A century of motion: 1.1" north, and 2.7" on the sky eastwards.
    EXPECT_NEAR(static_cast<double>(astro::RadToDeg(star.DecOfDate() - *row.FDEC) * 3600), 1.1, 1e-6);
    // A difference in right ascension shrinks on the sky by cos(dec), so it is scaled by cos(FDEC)
    // to compare with 0.027"/a × 100 a = 2.7".
    EXPECT_NEAR(static_cast<double>(astro::RadToDeg(star.RAOfDate() - *row.FRA) * 3600 * std::cos(*row.FDEC)),
                2.7, 1e-6);
}

// Unset optional fields load as zero, and without a name the star is called by its SAO number,
// here "SAO 36042".
TEST(LoadFixStar, NullNumbersLoadAsZero) {
    TStarRow row;  // a catalogue entry without position, motion, magnitude or names
    row.HR = 92;
    row.SAO = 36042;
    astro::TFixStar star;
    star.SetPrecession(false);
    LoadFixStar(star, row, false, J2000 + Century);
    EXPECT_EQ(star.RAOfDate(), 0);
    EXPECT_EQ(star.DecOfDate(), 0);
    EXPECT_EQ(star.Magnitude(), 0);
    EXPECT_EQ(star.StarName(), "SAO 36042");
    EXPECT_EQ(star.ConstellationAbbr(), "");
    EXPECT_FALSE(star.ApplyNutationFlag());
}

// The parallax and the radial velocity go with the row: a star object used
// for one row after another keeps none of the previous row's.
TEST(LoadFixStar, TakesParallaxAndRadialVelocityFromEachRow) {
    TStarRow alphaCentauri = Star(5459, "Rigil Kentaurus", "*a", {}, "Cen", -0.01);
    alphaCentauri.FRA = astro::DegToRad(219.899583L);
    alphaCentauri.FDEC = astro::DegToRad(-60.835278L);
    alphaCentauri.pmRA = -3.642;
    alphaCentauri.pmDEC = 0.699;
    alphaCentauri.Parallax = 0.751;
    alphaCentauri.RadVel = -22;
    // A copy with parallax and radial velocity cleared, so the only difference between the two
    // loads is the distance data.
    TStarRow withoutDistance = alphaCentauri;
    withoutDistance.Parallax.reset();
    withoutDistance.RadVel.reset();

    astro::TFixStar star;
    LoadFixStar(star, alphaCentauri, true, J2000 + Century);
    EXPECT_DOUBLE_EQ(static_cast<double>(star.Parallax()), 0.751);
    EXPECT_DOUBLE_EQ(static_cast<double>(star.RadialVelocity()), -22);
    // Kept to measure below how much parallax and radial velocity move the place of date.
    const astro::Extended raWith = star.RAOfDate(), decWith = star.DecOfDate();

    LoadFixStar(star, withoutDistance, true, J2000 + Century);
    EXPECT_EQ(star.Parallax(), 0);
    EXPECT_EQ(star.RadialVelocity(), 0);
    // A star never loaded before gives the reference: equal places prove the reused star kept
    // nothing from the Alpha Centauri row.
    astro::TFixStar fresh;
    LoadFixStar(fresh, withoutDistance, true, J2000 + Century);
    EXPECT_EQ(star.RAOfDate(), fresh.RAOfDate());
    EXPECT_EQ(star.DecOfDate(), fresh.DecOfDate());
    // A century on, the parallax and the nearing star move it by about 1″.
    EXPECT_GT(astro::RadToDeg(std::hypot((raWith - fresh.RAOfDate()) * std::cos(decWith), decWith - fresh.DecOfDate())) * 3600,
              0.5);
}

class PlaceCommandTest : public testing::Test {
protected:
    // Two rows: Betelgeuse, which the commands print, and HR 1, which has no Bayer letter and no
    // Flamsteed number.
    void SetUp() override { fixture.create({betelgeuse(), Star(1, "Nowhere", nullptr, {}, "And", 6.0)}); }

    std::pair<int, std::string> run(std::vector<std::string> arguments, std::string* err = nullptr) const {
        // Each call gets "place --data <folder>" in front, so tests pass only the date options and
        // HR numbers; standard error is handed back only when err is given.
        arguments.insert(arguments.begin(), {"place", "--data", fixture.dataFolder()});
        std::ostringstream out, errors;
        const int status = cli::runCli(arguments, out, errors);
        if (err) *err = errors.str();
        return {status, out.str()};
    }

    // The line for HR 2061: right ascension and declination of date in degrees, nine decimals, '.'
    // as decimal separator.
    static std::string expected(bool nutation, astro::Extended jd) {
        astro::TFixStar star;
        LoadFixStar(star, betelgeuse(), nutation, jd);
        return "2061 " + astro::FormatFixed(astro::RadToDeg(star.RAOfDate()), 9, '.') + " " +
               astro::FormatFixed(astro::RadToDeg(star.DecOfDate()), 9, '.') + "\n";
    }

    CatalogueFixture fixture;
};

TEST_F(PlaceCommandTest, PrintsThePlaceOfDateInDegrees) {
    EXPECT_EQ(run({"--jd", "2460000.5", "2061"}), std::pair(0, expected(false, 2460000.5L)));
    EXPECT_EQ(run({"--jd", "2460000.5", "--nutation", "2061"}), std::pair(0, expected(true, 2460000.5L)));
    // --year 2000 gives the same output as the J2000 date 2451544.5.
    EXPECT_EQ(run({"--year", "2000", "2061"}), std::pair(0, expected(false, J2000)));
    EXPECT_NE(expected(false, 2460000.5L), expected(true, 2460000.5L));
}

TEST_F(PlaceCommandTest, UnknownStarsAndBadDatesAreReported) {
    std::string err;
    // An unknown HR makes the status 1 and a message on standard error, while the known star after
    // it is still printed.
    EXPECT_EQ(run({"--jd", "2451545", "9999", "2061"}, &err), std::pair(1, expected(false, 2451545.0L)));
    EXPECT_EQ(err, "HR 9999 is not in the catalogue.\n");
    // Status 2 covers usage errors: both date options at once, a Julian date of 1, a non-numeric
    // star and no star at all.
    EXPECT_EQ(run({"--jd", "2451545", "--year", "2000", "2061"}, &err).first, 2);
    EXPECT_NE(err.find("not both"), std::string::npos) << err;
    EXPECT_EQ(run({"--jd", "1", "2061"}, &err).first, 2);
    EXPECT_EQ(run({"--jd", "2451545", "x"}, &err).first, 2);
    EXPECT_EQ(run({"--jd", "2451545"}, &err).first, 2);
}

}  // namespace
