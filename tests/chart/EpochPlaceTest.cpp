#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/EpochPlace.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/Star.h"

#include "astro/AngleMath.h"
#include "astro/FixStar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace chart;

constexpr double J2000Day = 2451544.5;  // proper motions count from here
constexpr double Year2050 = 2469807.5;

double reduced(double degrees) { return std::remainder(degrees, 360.0); }

TEST(StarObjects, ConstructorsSetTheJ2000PlaceAndDefaults) {
    const TStar star("Sirius", -16.7, 101.3);
    EXPECT_EQ(star.Name(), "Sirius");
    EXPECT_EQ(star.Dec2000(), -16.7);
    EXPECT_EQ(star.Dec(), -16.7);
    EXPECT_EQ(star.RA2000(), 101.3);
    EXPECT_EQ(star.RA(), 101.3);
    EXPECT_EQ(star.Vmag(), 99);
    EXPECT_EQ(star.Flamsteed(), 0);
    EXPECT_EQ(star.HR(), 0);
    EXPECT_EQ(star.PMRA(), 0);
    EXPECT_EQ(star.PMDec(), 0);
    EXPECT_TRUE(star.Con().empty() && star.Bayer().empty() && star.VarID().empty() && star.Spectral().empty());
    EXPECT_FALSE(star.MarkAsDouble());
    EXPECT_FALSE(star.MarkAsVariable());

    const TFaintStar faint(17, -16.7, 101.3);
    EXPECT_EQ(faint.ID(), 17);
    EXPECT_EQ(faint.Dec2000(), -16.7);
    EXPECT_EQ(faint.Dec(), -16.7);
    EXPECT_EQ(faint.RA2000(), 101.3);
    EXPECT_EQ(faint.RA(), 101.3);
    EXPECT_EQ(faint.Magnitude(), 0);
    EXPECT_EQ(faint.PMRA(), 0);
    EXPECT_EQ(faint.PMDec(), 0);
}

// At 2000 January 1.0 proper motion contributes nothing; only precession
// (a tiny one, half a day from J2000.0) moves the place.
TEST(StarObjects, AtTheProperMotionEpochOnlyPrecessionActs) {
    TStar star("", 89.26, 37.95);
    star.SetPMRA(0.038 / 3600);
    star.SetPMDec(-0.015 / 3600);
    star.UpdateToEpoch(J2000Day);
    const TSkyPlace precessed = PrecessedFromJ2000(37.95, 89.26, J2000Day);
    EXPECT_EQ(star.RA(), precessed.RA);
    EXPECT_EQ(star.Dec(), precessed.Dec);
    EXPECT_EQ(star.RA2000(), 37.95);
}

struct PlaceCase {
    const char* star;
    double ra, dec;       // degrees, J2000.0
    double pmRA, pmDec;   // arcseconds per year, pmRA projected
};

// Linear proper motion and precession exactly as the catalogue star of the
// main window computes them without nutation and aberration: the right
// ascension rate is the projected one, divided by cos δ.
TEST(StarObjects, MoveLikeTheFixedStarOfTheAstronomyLibrary) {
    const PlaceCase cases[] = {
        {"Polaris", 37.946, 89.264, 0.038, -0.015},
        {"Barnard's star", 269.452, 4.693, -0.798, 10.328},
        {"Groombridge 1830", 178.245, 37.719, 4.003, -5.813},
        {"near the south pole", 317.2, -88.95, 0.12, 0.03},
    };
    for (const PlaceCase& c : cases) {
        astro::TFixStar reference;
        reference.SetCatalogRA(astro::DegToRad(c.ra));
        reference.SetCatalogDec(astro::DegToRad(c.dec));
        reference.SetProperMotionRA(c.pmRA);
        reference.SetProperMotionDec(c.pmDec);
        reference.SetNutation(false);
        reference.SetAberration(false);
        reference.Calculate(Year2050);
        const double ra = static_cast<double>(astro::RadToDeg(reference.RAOfDate()));
        const double dec = static_cast<double>(astro::RadToDeg(reference.DecOfDate()));

        TStar star("", c.dec, c.ra);
        star.SetPMRA(c.pmRA / 3600);
        star.SetPMDec(c.pmDec / 3600);
        star.UpdateToEpoch(Year2050);
        EXPECT_NEAR(reduced(star.RA() - ra), 0, 1e-9) << c.star;
        EXPECT_NEAR(star.Dec(), dec, 1e-9) << c.star;
        EXPECT_GT(star.RA(), -180) << c.star;
        EXPECT_LE(star.RA(), 180) << c.star;

        TFaintStar faint(1, c.dec, c.ra);
        faint.SetPMRA(c.pmRA / 3600);
        faint.SetPMDec(c.pmDec / 3600);
        faint.UpdateToEpoch(Year2050);
        EXPECT_EQ(faint.RA(), star.RA()) << c.star;
        EXPECT_EQ(faint.Dec(), star.Dec()) << c.star;
    }
}

TEST(StarObjects, AtThePoleTheRightAscensionRateIsLeftAlone) {
    TStar star("", 90, 10);
    star.SetPMRA(1.0);  // a degree a year would be infinite in α
    star.SetPMDec(0);
    star.UpdateToEpoch(Year2050);
    EXPECT_TRUE(std::isfinite(star.RA()));
    EXPECT_TRUE(std::isfinite(star.Dec()));
    TStar fixed("", 90, 10);
    fixed.UpdateToEpoch(Year2050);
    EXPECT_EQ(star.Dec(), fixed.Dec());
}

TEST(DeepSkyPlace, PrecessionOnlyAndTheRightAscensionIsNotReduced) {
    TNebula nebula("NGC 1976", -5.39, 83.82);
    nebula.UpdateToEpoch(Year2050);
    const TSkyPlace precessed = PrecessedFromJ2000(83.82, -5.39, Year2050);
    EXPECT_EQ(nebula.RA(), precessed.RA);
    EXPECT_EQ(nebula.Dec(), precessed.Dec);
    EXPECT_NEAR(nebula.RA() - 83.82, 50 * 2.95 * 15 / 3600, 0.01);  // about 2.95 s of time a year
    EXPECT_EQ(nebula.RA2000(), 83.82);

    TGalaxy galaxy("NGC 7814", 16.15, 359.9);
    galaxy.UpdateToEpoch(Year2050);
    EXPECT_LT(galaxy.RA(), 1);  // carried over 0h: in (−180°, 180°]
    EXPECT_GT(galaxy.RA(), -180);
}

}  // namespace
