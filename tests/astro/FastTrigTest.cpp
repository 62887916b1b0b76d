/*
 * Compares FastSinCos and FastArcTan2 with std::sin, std::cos and astro::ArcTan2. The inputs are
 * random sweeps from fixed seeds, exact quadrant points, NaN, zeros and infinities. The sine and
 * cosine bound widens with the size of the argument. FastArcTan2 must stay within Tolerance on
 * every drawn pair and equal ArcTan2 exactly on the special inputs.
 */
#include "astro/FastTrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using astro::Extended;
using astro::Pi;

// A few units in the last place of a long double near 1.
constexpr Extended Tolerance = 4e-19L;

struct SweepCase {
    const char* name;
    Extended low;
    Extended high;
};

class FastSinCosSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(FastSinCosSweep, AgreesWithTheStandardLibrary) {
    // A fixed seed makes every run draw the same arguments, so a failure can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> fraction(0, 1);
    Extended worst = 0;
    for (int i = 0; i < 20000; ++i) {
        const Extended x =
            GetParam().low + (GetParam().high - GetParam().low) * static_cast<Extended>(fraction(random));
        Extended s, c;
        astro::FastSinCos(x, s, c);
        worst = std::max({worst, std::fabs(s - std::sin(x)), std::fabs(c - std::cos(x))});
    }
    // The bound grows with |high| beyond 8: one turn keeps 4e-19, a thousand radians allows 4e-19
    // × 125 = 5e-17, and 1e6 allows 5e-14.
    EXPECT_LE(worst, Tolerance * std::max<Extended>(1, std::fabs(GetParam().high) / 8))
        << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Ranges, FastSinCosSweep,
                         testing::Values(SweepCase{"one turn", -Pi, Pi},
                                         SweepCase{"near zero", -1e-3L, 1e-3L},
                                         SweepCase{"two turns", 0, 4 * Pi},
                                         SweepCase{"a thousand radians", -1000, 1000},
                                         SweepCase{"beyond the reduction", 5000, 1e6L}));

TEST(FastSinCos, HitsTheQuadrantsExactlyEnough) {
    // Multiples of π/4, including a negative one and a full turn, where sine or cosine is exactly
    // 0, ±1 or ±√½.
    const Extended points[] = {0, Pi / 4, Pi / 2, 3 * Pi / 4, Pi, -Pi / 2, 3 * Pi / 2, 2 * Pi};
    for (Extended x : points) {
        Extended s, c;
        astro::FastSinCos(x, s, c);
        EXPECT_LE(std::fabs(s - std::sin(x)), Tolerance) << x;
        EXPECT_LE(std::fabs(c - std::cos(x)), Tolerance) << x;
    }
}

TEST(FastSinCos, PassesNaNThrough) {
    Extended s, c;
    astro::FastSinCos(std::numeric_limits<Extended>::quiet_NaN(), s, c);
    EXPECT_TRUE(std::isnan(s));
    EXPECT_TRUE(std::isnan(c));
}

TEST(FastArcTan2, AgreesWithArcTan2AllRoundTheCircle) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> coordinate(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        const Extended y = coordinate(random), x = coordinate(random);
        EXPECT_LE(std::fabs(astro::FastArcTan2(y, x) - astro::ArcTan2(y, x)), Tolerance)
            << y << " " << x;
    }
    // Ratios at and around the anchors of the series, and very lopsided ones.
    for (int k = 0; k <= 64; ++k) {
        // t steps from 0 to 1 in 64ths; t + 1e-12 lands just beside each step, −t covers negative
        // y, and swapping the arguments gives ratios of 1 and above.
        const Extended t = k / 64.0L;
        for (Extended y : {t, t + 1e-12L, -t}) {
            EXPECT_LE(std::fabs(astro::FastArcTan2(y, 1) - astro::ArcTan2(y, 1)), Tolerance) << t;
            EXPECT_LE(std::fabs(astro::FastArcTan2(1, y) - astro::ArcTan2(1, y)), Tolerance) << t;
        }
    }
    // Very lopsided inputs must still come out next to π and π/2.
    EXPECT_LE(std::fabs(astro::FastArcTan2(1e-30L, -1) - Pi), Tolerance);
    EXPECT_LE(std::fabs(astro::FastArcTan2(1, 1e-30L) - Pi / 2), Tolerance);
}

struct SpecialCase {
    Extended y;
    Extended x;
};

class FastArcTan2Special : public testing::TestWithParam<SpecialCase> {};

TEST_P(FastArcTan2Special, FollowsArcTan2OnZerosAndInfinities) {
    const Extended expected = astro::ArcTan2(GetParam().y, GetParam().x);
    // EXPECT_EQ compares with ==, so a +0 result matches −0, but every other result must be
    // identical, not merely close.
    EXPECT_EQ(astro::FastArcTan2(GetParam().y, GetParam().x), expected);
}

constexpr Extended Inf = std::numeric_limits<Extended>::infinity();

INSTANTIATE_TEST_SUITE_P(Values, FastArcTan2Special,
                         testing::Values(SpecialCase{0, 0}, SpecialCase{0, -1}, SpecialCase{-0.0L, -1},
                                         SpecialCase{1, 0}, SpecialCase{-1, 0}, SpecialCase{0, 1},
                                         SpecialCase{Inf, 1}, SpecialCase{1, -Inf}));

}  // namespace
