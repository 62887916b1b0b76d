/*
 * Checks the angle helpers. These cover reducing angles to a signed half-turn and to a positive
 * full turn, and the sign of Frac. They also cover degree–radian conversion, inverse trigonometry
 * that clamps rounding overflow, polynomial evaluation in T, and great-circle separation. Every
 * comparison narrows the long-double results to double first.
 */
#include "astro/AngleMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using astro::Extended;
using astro::Pi;

// Narrows to double for EXPECT_NEAR. A tolerance below double's spacing, such as 1e-18 near π,
// asks for the very same double.
double d(Extended x) { return static_cast<double>(x); }

// An input angle with its expected reduction to [−π, π] and to [0, 2π).
struct NormalizeCase {
    Extended x;
    Extended signedResult;
    Extended positiveResult;
};

class NormalizeTest : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, ReducesToTheHalfTurnAndTheFullTurn) {
    const NormalizeCase& c = GetParam();
    EXPECT_NEAR(d(astro::NormalizeSigned(c.x)), d(c.signedResult), 1e-15) << d(c.x);
    EXPECT_NEAR(d(astro::NormalizePositive(c.x)), d(c.positiveResult), 1e-15) << d(c.x);
    EXPECT_GE(astro::NormalizeSigned(c.x), -Pi);
    EXPECT_LE(astro::NormalizeSigned(c.x), Pi);
    EXPECT_GE(astro::NormalizePositive(c.x), 0);
    EXPECT_LT(astro::NormalizePositive(c.x), astro::TwoPi);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, NormalizeTest,
    testing::Values(NormalizeCase{3 * Pi / 2, -Pi / 2, 3 * Pi / 2},
                    NormalizeCase{-Pi / 2, -Pi / 2, 3 * Pi / 2},
                    NormalizeCase{Pi, Pi, Pi}, NormalizeCase{0, 0, 0},
                    NormalizeCase{5 * astro::TwoPi + 1, 1, 1},
                    NormalizeCase{-5 * astro::TwoPi - 1, -1, astro::TwoPi - 1}));

// Exact equality: +π stays +π and is not mapped to −π.
TEST(NormalizeSigned, PlusPiStaysPlusPi) { EXPECT_EQ(astro::NormalizeSigned(Pi), Pi); }

// Frac truncates toward zero, so −1.25 gives −0.25 rather than 0.75.
TEST(Frac, KeepsTheSignOfItsArgument) {
    EXPECT_EQ(astro::Frac(-1.25L), -0.25L);
    EXPECT_EQ(astro::Frac(1.25L), 0.25L);
}

TEST(AngleConversions, DegreesAndRadiansRoundTrip) {
    EXPECT_NEAR(d(astro::DegToRad(180)), d(Pi), 1e-18);
    EXPECT_NEAR(d(astro::RadToDeg(Pi / 2)), 90, 1e-15);
    EXPECT_NEAR(d(astro::RadToDeg(astro::DegToRad(123.456L))), 123.456, 1e-13);
}

TEST(InverseTrigonometry, CoversTheFullCircleAndClampsRoundingOverflow) {
    EXPECT_NEAR(d(astro::ArcTan2(1, -1)), d(3 * Pi / 4), 1e-18);
    // A −0.0 sine with a negative cosine gives +π, never −π.
    EXPECT_EQ(astro::ArcTan2(-0.0L, -1), Pi);  // the half-open range (−π, π]
    EXPECT_NEAR(d(astro::ArcSin(0.5L)), d(Pi / 6), 1e-18);
    EXPECT_NEAR(d(astro::ArcCos(0.5L)), d(Pi / 3), 1e-18);
    // An argument just past 1, as rounding can produce, is clamped and gives π/2 and 0 instead of
    // NaN.
    EXPECT_EQ(astro::ArcSin(1 + 1e-15L), Pi / 2);
    EXPECT_EQ(astro::ArcCos(1 + 1e-15L), 0);
    EXPECT_NEAR(d(astro::Tan(Pi / 4)), 1, 1e-15);
    Extended s = 0, c = 0;
    astro::SinCos(Pi / 6, s, c);
    EXPECT_NEAR(d(s), 0.5, 1e-18);
    EXPECT_NEAR(d(c), std::sqrt(3.0) / 2, 1e-15);
}

TEST(Polynomials, EvaluateInT) {
    // T comes last and the coefficients rise in power. Poly1(1, 2, 3) = 1 + 2·3 = 7, and Poly2(1,
    // 2, 3, 2) = 1 + 2·2 + 3·4 = 17.
    EXPECT_EQ(astro::Poly1(1, 2, 3), 7);
    EXPECT_EQ(astro::Poly2(1, 2, 3, 2), 17);
}

TEST(AngularSeparation, GivesGreatCircleDistances) {
    const Extended deg = astro::RadPerDeg;
    EXPECT_EQ(astro::AngularSeparation(1, 0.5L, 1, 0.5L), 0);  // not NaN
    EXPECT_NEAR(d(astro::AngularSeparation(0, 0, Pi, 0)), d(Pi), 1e-9);
    // From the pole to any point on the equator is a quarter turn, whatever the right ascension.
    EXPECT_NEAR(d(astro::AngularSeparation(0, 90 * deg, 2, 0)), d(Pi / 2), 1e-15);
    // At equal right ascension the separation is the difference in declination: 20° − (−5°) = 25°.
    EXPECT_NEAR(d(astro::AngularSeparation(10 * deg, 20 * deg, 10 * deg, -5 * deg)),
                d(25 * deg), 1e-15);
}

}  // namespace
