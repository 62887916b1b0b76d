/*
 * Pins the numeric rules behind the chart's frame and constellation layers: pan steps, ecliptic
 * tick spacing, and the alpha and font size of constellation names. Each rule is a function of
 * scale or chart radius. Each test is a table of inputs and expected outputs, with values on both
 * sides of each threshold.
 */
#include "chart/engine/S2CTransformer.h"
#include "chart/render/ConstellationLayers.h"
#include "chart/render/FrameLayers.h"

#include <gtest/gtest.h>

namespace {

using namespace chart;

TEST(PanSteps, SmallestLadderStepLongerThan150Pixels) {
    // The ladder is 1, 2, 5, 10, 15 degrees, and the step is the smallest whose length, scale ×
    // step, exceeds 150 pixels, else 15. At scale 15 a 10° step is exactly 150, not longer, so 15
    // is kept; at 15.01 it is 150.1 and 10 wins.
    const std::pair<double, int> cases[] = {
        {5, 15},  {10, 15},    {15, 15}, {15.01, 10}, {20, 10}, {30, 10},
        {30.01, 5}, {75, 5},   {75.01, 2}, {150, 2},  {150.01, 1}, {200, 1},
    };
    for (const auto& [scale, step] : cases) EXPECT_EQ(PanStep(scale), step) << scale;
}

TEST(PanSteps, RightAscensionStepWidensWithDeclinationAndStaysAtTheWidestAtThePole) {
    struct Case {
        int radius;
        double centerDec;
        TPanSteps steps;
    };
    // The scale is the radius over 90. The declination step uses it directly, while the
    // right-ascension step first multiplies it by the cosine of the centre declination. At Dec 80,
    // scale 200 becomes about 34.7, so step 5 (about 174 pixels) is the smallest that passes.
    const Case cases[] = {
        {1350, 0.25, {15, 15}},  // Scale 15: R ≤ 1350 keeps 15
        {1800, 0.25, {10, 10}},  // Scale 20
        {1800, 60, {15, 10}},    // cos 60° halves the scale
        {18000, 0.25, {1, 1}},   // Scale 200
        {18000, 60, {2, 1}},     // 100 pixels per degree across
        {18000, 80, {5, 1}},
        {18000, 88, {15, 1}},
        {18000, 90, {15, 1}},    // cos 90° leaves no length
        {18000, -90, {15, 1}},
    };
    for (const Case& c : cases) {
        TS2CTransformer transformer;
        transformer.SetRadius(c.radius);
        transformer.SetCenterDec(c.centerDec);
        const TPanSteps steps = PanSteps(transformer);
        EXPECT_EQ(steps.RA, c.steps.RA) << c.radius << " " << c.centerDec;
        EXPECT_EQ(steps.Dec, c.steps.Dec) << c.radius << " " << c.centerDec;
    }
}

TEST(EclipticTicks, EveryTenDegreesUpToRadius2000ThenEveryFive) {
    // The switch is strictly above 2000: radius 2000 still ticks every 10°.
    EXPECT_EQ(EclipticTickStep(400), 10);
    EXPECT_EQ(EclipticTickStep(2000), 10);
    EXPECT_EQ(EclipticTickStep(2001), 5);
}

TEST(ConstellationNames, AlphaFadesWithZoomAndJumpsBackBelow80) {
    // Alpha stays full up to radius 1031, then falls by about one step per 62 of radius (6000
    // gives 175) down to 80 at 11950. From 12000 on it is 128.
    const std::pair<int, unsigned int> cases[] = {
        {100, 255}, {1000, 255}, {1031, 255}, {1032, 254}, {6000, 175},
        {11900, 81}, {11950, 80}, {12000, 128}, {50000, 128},
    };
    for (const auto& [radius, alpha] : cases) EXPECT_EQ(ConstellationNameAlpha(radius), alpha) << radius;
}

TEST(ConstellationNames, FontGrowsWithTheRadius) {
    // The cases fit radius / 50 with halves going to the even number (8.5 gives 8, 9.5 gives 10,
    // 1.5 gives 2), and never below 1 (0.4 and 0.02 give 1).
    const std::pair<int, int> cases[] = {{400, 8}, {6000, 120}, {425, 8}, {475, 10}, {75, 2}, {20, 1}, {1, 1}};
    for (const auto& [radius, points] : cases) EXPECT_EQ(ConstellationNamePoints(radius), points) << radius;
}

}  // namespace
