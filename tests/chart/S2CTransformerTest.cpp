/*
 * Tests the chart's sphere-to-screen projection: centre, scale, radius and flips are set, then
 * SetPoint takes a place in degrees, and X, Y and Visible report its pixel offset from the chart's
 * centre. The table cases fit a projection with north up, east left and a pixel distance of scale
 * times the angle from the centre, visible up to 90°. ScreenToSphere runs the other way and is
 * checked by projecting its answer back.
 */
#include "chart/engine/S2CTransformer.h"

#include "astro/AngleMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using chart::TS2CTransformer;

// Degrees between two places.
double separation(double ra1, double dec1, double ra2, double dec2) {
    return static_cast<double>(astro::RadToDeg(astro::AngularSeparation(
        astro::DegToRad(ra1), astro::DegToRad(dec1), astro::DegToRad(ra2), astro::DegToRad(dec2))));
}

TEST(S2CTransformer, StartsAtTheNorthPoleWithRadius400) {
    TS2CTransformer t;
    EXPECT_EQ(t.Radius(), 400);
    EXPECT_DOUBLE_EQ(t.Scale(), 400.0 / 180.0);
    EXPECT_EQ(t.CenterDec(), 90);
    EXPECT_EQ(t.CenterRA(), 0);
    EXPECT_FALSE(t.FlipX());
    EXPECT_FALSE(t.FlipY());
    EXPECT_EQ(t.X(), 0);
    EXPECT_EQ(t.Y(), 0);
    EXPECT_TRUE(t.Visible());
    t.SetPoint(0, 90);
    EXPECT_EQ(t.X(), 0);
    EXPECT_EQ(t.Y(), 0);
    EXPECT_TRUE(t.Visible());
}

struct ProjectionCase {
    const char* what;
    double centerRA, centerDec, scale;
    double ra, dec;
    int x, y;
    bool visible;
};

// Google Test calls this to print a parameter, so a failing case is named by its text.
void PrintTo(const ProjectionCase& c, std::ostream* out) { *out << c.what; }

class ProjectionTest : public testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectionTest, ProjectsThePoint) {
    const ProjectionCase& c = GetParam();
    TS2CTransformer t;
    t.SetScale(c.scale);
    t.SetCenterDec(c.centerDec);
    t.SetCenterRA(c.centerRA);
    t.SetPoint(c.ra, c.dec);
    EXPECT_EQ(t.X(), c.x);
    EXPECT_EQ(t.Y(), c.y);
    EXPECT_EQ(t.Visible(), c.visible);
}

// 800 pixels for 90°, about 8.89 per degree: one degree north is -8.89, rounded to -9, and one
// degree of RA at Dec 20 is 8.89 × cos 20° ≈ 8.35, rounded to 8.
constexpr double S = 800.0 / 90.0;

// Across 0h, centre 359 and place 1 are 2° apart eastward, 2 × 8.89 = 17.8 → -18; at 91° the point
// is still placed, 809 pixels out, but not visible.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ProjectionTest,
    testing::Values(
        ProjectionCase{"the centre itself", 80, 20, S, 80, 20, 0, 0, true},
        ProjectionCase{"one degree north of the centre is up", 80, 20, S, 80, 21, 0, -9, true},
        ProjectionCase{"one degree south is down", 80, 20, S, 80, 19, 0, 9, true},
        ProjectionCase{"one degree of RA east is left, shortened by cos dec", 80, 20, S, 81, 20, -8, 0, true},
        ProjectionCase{"one degree of RA west is right", 80, 20, S, 79, 20, 8, 0, true},
        ProjectionCase{"exactly 90 degrees away is visible", 80, 20, S, 80, -70, 0, 800, true},
        ProjectionCase{"91 degrees away is not, and still has a place", 80, 20, S, 80, -71, 0, 809, false},
        ProjectionCase{"90 degrees along the equator", 0, 0, S, 90, 0, -800, 0, true},
        ProjectionCase{"91 degrees along the equator", 0, 0, S, 91, 0, -809, 0, false},
        ProjectionCase{"the pole seen from the equator", 0, 0, S, 123, 90, 0, -800, true},
        ProjectionCase{"RA across 0h is the short way", 359, 0, S, 1, 0, -18, 0, true},
        ProjectionCase{"two degrees at a coarse scale", 0, 0, 2.5, 0, -2, 0, 5, true}));

// Flips act on the stored result without a new SetPoint: FlipX changes the sign of X only, FlipY
// of Y only, and clearing both restores the offsets.
TEST(S2CTransformer, FlipsMirrorTheResult) {
    TS2CTransformer t;
    t.SetScale(S);
    t.SetCenterDec(20);
    t.SetCenterRA(80);
    t.SetPoint(81, 21);
    const int x = t.X(), y = t.Y();
    t.SetFlipX(true);
    EXPECT_EQ(t.X(), -x);
    EXPECT_EQ(t.Y(), y);
    t.SetFlipY(true);
    EXPECT_EQ(t.X(), -x);
    EXPECT_EQ(t.Y(), -y);
    t.SetFlipX(false);
    t.SetFlipY(false);
    EXPECT_EQ(t.X(), x);
    EXPECT_EQ(t.Y(), y);
}

// Each rejected scale leaves radius, scale and the point's offsets exactly as they were; 1/200 is
// rejected because its radius of 0.45 rounds to 0.
TEST(S2CTransformer, ScaleAndRadiusAreKeptWholeAndRejectNonsense) {
    TS2CTransformer t;
    t.SetCenterDec(20);
    t.SetCenterRA(80);
    t.SetPoint(81, 21);
    const int x = t.X(), y = t.Y();
    for (const double scale : {0.0, -1.0, 1.0 / 200, std::nan(""), 1e300, HUGE_VAL}) {
        t.SetScale(scale);
        EXPECT_EQ(t.Radius(), 400) << scale;
        EXPECT_DOUBLE_EQ(t.Scale(), 400.0 / 180.0) << scale;
        EXPECT_EQ(t.X(), x);
        EXPECT_EQ(t.Y(), y);
    }
    t.SetRadius(-5);
    t.SetRadius(0);
    EXPECT_EQ(t.Radius(), 400);
    EXPECT_DOUBLE_EQ(t.Scale(), 400.0 / 180.0);

    // A set scale becomes a whole radius of 90 times it, rounded half to even, and the scale is
    // recomputed from that radius: 1/3 gives 30 and back 1/3, 0.75 gives 67.5 and so 68.
    t.SetScale(1.0 / 3);
    EXPECT_EQ(t.Radius(), 30);
    EXPECT_DOUBLE_EQ(t.Scale(), 1.0 / 3);
    t.SetScale(0.25);  // a radius of 22.5 rounds to even
    EXPECT_EQ(t.Radius(), 22);
    EXPECT_DOUBLE_EQ(t.Scale(), 22.0 / 90);
    t.SetScale(0.75);
    EXPECT_EQ(t.Radius(), 68);
    // SetRadius(800) gives scale 800/90, which is S, so the point (81, 21) around (80, 20) moves
    // at once to the table's -8, -9.
    t.SetRadius(800);
    EXPECT_EQ(t.Radius(), 800);
    EXPECT_DOUBLE_EQ(t.Scale(), 800.0 / 90);
    EXPECT_EQ(t.X(), -8);  // recomputed at once
    EXPECT_EQ(t.Y(), -9);
}

// Radius 2,000,000,000 is about 22 million pixels per degree, so 179° along the equator is about
// 4·10⁹ pixels, beyond an int; X is held at -2147483647. A NaN place is invisible at 0, 0.
TEST(S2CTransformer, FarBeyondTheHorizonOfAHugeChartStaysInRange) {
    TS2CTransformer t;
    t.SetRadius(2'000'000'000);
    t.SetCenterDec(0);
    t.SetPoint(179, 0);
    EXPECT_FALSE(t.Visible());
    EXPECT_EQ(t.X(), -2147483647);
    EXPECT_EQ(t.Y(), 0);
    t.SetPoint(std::nan(""), 0);
    EXPECT_FALSE(t.Visible());
    EXPECT_EQ(t.X(), 0);
    EXPECT_EQ(t.Y(), 0);
}

// ScreenToSphere of pixel 0, 0 gives the centre with RA wrapped into 0..360, and it writes only
// its outputs: the point set before keeps its RA and Dec.
TEST(S2CTransformer, ScreenToSphereOfTheCentreIsTheCentre) {
    TS2CTransformer t;
    t.SetScale(S);
    t.SetCenterDec(-33.5);
    t.SetCenterRA(-10);  // reported in 0..360
    double ra = -1, dec = -1;
    t.ScreenToSphere(0, 0, ra, dec);
    EXPECT_NEAR(ra, 350, 1e-9);
    EXPECT_NEAR(dec, -33.5, 1e-9);
    t.SetPoint(12, 34);  // the current point stays
    t.ScreenToSphere(100, 100, ra, dec);
    EXPECT_EQ(t.PointRA(), 12);
    EXPECT_EQ(t.PointDec(), 34);
}

struct InverseCase {
    double centerRA, centerDec, scale;
    int x, y;
    bool flipX, flipY;
};

class ScreenToSphereTest : public testing::TestWithParam<InverseCase> {};

// The inverse of a pixel projects back onto that pixel, give or take one.
TEST_P(ScreenToSphereTest, InvertsTheProjection) {
    const InverseCase& c = GetParam();
    TS2CTransformer t;
    t.SetScale(c.scale);
    t.SetCenterDec(c.centerDec);
    t.SetCenterRA(c.centerRA);
    t.SetFlipX(c.flipX);
    t.SetFlipY(c.flipY);
    double ra = 0, dec = 0;
    t.ScreenToSphere(c.x, c.y, ra, dec);
    // Every answer has RA in [0, 360) and |Dec| ≤ 90, and projected again lands within one pixel,
    // since X and Y are whole pixels.
    EXPECT_GE(ra, 0);
    EXPECT_LT(ra, 360);
    EXPECT_LE(std::fabs(dec), 90);
    t.SetPoint(ra, dec);
    EXPECT_NEAR(t.X(), c.x, 1) << ra << " " << dec;
    EXPECT_NEAR(t.Y(), c.y, 1) << ra << " " << dec;
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, ScreenToSphereTest,
    testing::Values(InverseCase{80, 20, S, 123, -45, false, false}, InverseCase{80, 20, S, -300, 250, false, false},
                    InverseCase{80, 20, S, 0, -300, false, false}, InverseCase{80, 20, S, 0, 300, false, false},
                    InverseCase{0, 89, 20, 17, -500, false, false}, InverseCase{200, -60, 3, -250, -10, true, false},
                    InverseCase{200, -60, 3, 40, 90, false, true}, InverseCase{350, 0, 100, 1, 1, true, true},
                    InverseCase{10, -90, S, 500, 0, false, false}));

// A projected place comes back within a pixel's width on the sky.
TEST(S2CTransformer, ScreenToSphereOfAProjectedPointIsThatPoint) {
    TS2CTransformer t;
    t.SetScale(S);
    t.SetCenterDec(20);
    t.SetCenterRA(80);
    const struct {
        double ra, dec;
    } places[] = {{80, 21}, {95.5, 40}, {40, -30}, {150, 60}, {80, 89}};
    for (const auto& place : places) {
        t.SetPoint(place.ra, place.dec);
        double ra = 0, dec = 0;
        t.ScreenToSphere(t.X(), t.Y(), ra, dec);
        // The allowance 1 / Scale is the sky width of one pixel, 0.1125° at S, which covers the
        // rounding of X and Y.
        EXPECT_LE(separation(ra, dec, place.ra, place.dec), 1 / t.Scale()) << place.ra << " " << place.dec;
    }
}

// Straight up from a centre near the pole the line passes over the pole:
// the place comes back on the far side, not at a declination beyond 90°.
TEST(S2CTransformer, TheVerticalThroughThePoleFoldsOverIt) {
    TS2CTransformer t;
    t.SetScale(10);
    t.SetCenterDec(85);
    t.SetCenterRA(30);
    double ra = 0, dec = 0;
    t.ScreenToSphere(0, -100, ra, dec);  // 10° up: 5° beyond the pole
    // Folding over the pole turns the RA by 180°, from 30 to 210, and brings the Dec back to 90 -
    // 5 = 85.
    EXPECT_NEAR(ra, 210, 1e-9);
    EXPECT_NEAR(dec, 85, 1e-9);
    t.SetCenterDec(-85);
    t.ScreenToSphere(0, 100, ra, dec);
    EXPECT_NEAR(ra, 210, 1e-9);
    EXPECT_NEAR(dec, -85, 1e-9);
}

}  // namespace
