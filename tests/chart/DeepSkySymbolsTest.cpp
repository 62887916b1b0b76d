#include "chart/render/DeepSkySymbols.h"

#include <gtest/gtest.h>

namespace {

using namespace chart;
using K = TDeepSkyKind;

struct GateCase {
    TDeepSkyKind kind;
    int radius;
    double magnitude;
    bool draw, label;
};

class DeepSkyGateTable : public ::testing::TestWithParam<GateCase> {};

TEST_P(DeepSkyGateTable, ZoomAndMagnitudeDecide) {
    const GateCase& c = GetParam();
    const TDeepSkyGate gate = DeepSkyGate(c.kind, c.radius, c.magnitude);
    EXPECT_EQ(gate.Draw, c.draw) << "kind " << static_cast<int>(c.kind) << ", R " << c.radius << ", m " << c.magnitude;
    EXPECT_EQ(gate.Label, c.label) << "kind " << static_cast<int>(c.kind) << ", R " << c.radius << ", m "
                                   << c.magnitude;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeepSkyGateTable,
    ::testing::Values(
        // Open clusters (with nebulosity) and nebulae share their limits.
        GateCase{K::OpenCluster, 6000, 99, true, true}, GateCase{K::OpenCluster, 5999, 6.9, true, false},
        GateCase{K::OpenCluster, 4000, 6.4, true, true}, GateCase{K::OpenCluster, 4000, 7, false, false},
        GateCase{K::OpenClusterNeb, 3999, 5.4, true, false}, GateCase{K::OpenClusterNeb, 2000, 3.9, true, true},
        GateCase{K::Nebula, 1999, 4.9, true, false}, GateCase{K::Nebula, 1200, 2.9, true, true},
        GateCase{K::Nebula, 1200, 5, false, false}, GateCase{K::Nebula, 1199, 3.4, true, false},
        GateCase{K::Nebula, 800, 1.9, true, true}, GateCase{K::OpenCluster, 799, 1.9, true, false},
        GateCase{K::OpenCluster, 100, 0.9, true, true}, GateCase{K::OpenCluster, 100, 2, false, false},
        GateCase{K::OpenCluster, 5999, 99, false, false},
        // Galaxies.
        GateCase{K::Galaxy, 6000, 99, true, true}, GateCase{K::Galaxy, 4000, 10.9, true, false},
        GateCase{K::Galaxy, 4000, 7.9, true, true}, GateCase{K::Galaxy, 2000, 9.4, true, false},
        GateCase{K::Galaxy, 2000, 6.9, true, true}, GateCase{K::Galaxy, 1200, 8.4, true, false},
        GateCase{K::Galaxy, 1200, 5.9, true, true}, GateCase{K::Galaxy, 800, 6.4, true, false},
        GateCase{K::Galaxy, 800, 3.9, true, true}, GateCase{K::Galaxy, 799, 3.9, true, false},
        GateCase{K::Galaxy, 799, 0.5, true, true}, GateCase{K::Galaxy, 799, 4, false, false},
        // Planetary nebulae take m ≤ 10 where globular clusters take m < 10.
        GateCase{K::PlanetaryNebula, 4000, 10, true, true}, GateCase{K::GlobularCluster, 4000, 10, false, false},
        GateCase{K::PlanetaryNebula, 4000, 10.1, false, false}, GateCase{K::GlobularCluster, 4000, 9.9, true, true},
        GateCase{K::PlanetaryNebula, 2000, 7.4, true, true}, GateCase{K::PlanetaryNebula, 2000, 7.5, false, false},
        GateCase{K::GlobularCluster, 2000, 7.4, true, true}, GateCase{K::GlobularCluster, 1999, 1, false, false},
        GateCase{K::PlanetaryNebula, 1999, 1, false, false}, GateCase{K::PlanetaryNebula, 6000, 99, true, true},
        // Galaxy clusters only from R = 6000 on, whatever their magnitude.
        GateCase{K::GalaxyCluster, 6000, 99, true, true}, GateCase{K::GalaxyCluster, 5999, -5, false, false}));

TEST(DeepSkyLabel, DropsOnlyALeadingNgcAndBlank) {
    EXPECT_EQ(DeepSkyLabel("NGC 7000"), "7000");
    EXPECT_EQ(DeepSkyLabel("NGC 2244"), "2244");
    EXPECT_EQ(DeepSkyLabel("NGC7000"), "NGC7000");
    EXPECT_EQ(DeepSkyLabel("IC 1396"), "IC 1396");
    EXPECT_EQ(DeepSkyLabel("ngc 1"), "ngc 1");
    EXPECT_EQ(DeepSkyLabel("NGC "), "");
}

// deepsky.dat keeps its texts in code page 1252, which has no Greek letters:
// "omega Cen" there is drawn as observers write it.
TEST(DeepSkyLabel, AGreekLetterWrittenOutBeforeAConstellationIsTheLetter) {
    const struct {
        const char* name;
        const char* label;
    } cases[] = {{"omega Cen", "\u03C9 Cen"}, {"alpha Per", "\u03B1 Per"}, {"theta Car", "\u03B8 Car"},
                 {"omicron Vel", "\u03BF Vel"}, {"47 Tuc", "47 Tuc"}, {"omega cen", "omega cen"},
                 {"omega Cent", "omega Cent"}, {"Omega Cen", "Omega Cen"}, {"omega", "omega"},
                 {"omega Cen Cluster", "omega Cen Cluster"}};
    for (const auto& c : cases) EXPECT_EQ(DeepSkyLabel(c.name), c.label) << c.name;
}

TEST(SymbolDiameter, ScaledSizeRoundedToEvenWithAMinimum) {
    EXPECT_EQ(SymbolDiameter(10, 0), 4);
    EXPECT_EQ(SymbolDiameter(10, 0, 3), 3);
    EXPECT_EQ(SymbolDiameter(10, 27), 4);  // 4.5 rounds to 4
    EXPECT_EQ(SymbolDiameter(10, 33), 6);  // 5.5 rounds to 6
    EXPECT_EQ(SymbolDiameter(160, 177.83), 474);
    EXPECT_EQ(SymbolDiameter(10, -30), 4);
}

TEST(GalaxyTurn, NorthAngleFromThePoleStarsDirection) {
    EXPECT_DOUBLE_EQ(NorthAngle(100, 100, 100, -500), 0);   // straight up
    EXPECT_DOUBLE_EQ(NorthAngle(100, 100, 100, 700), 180);  // straight down
    EXPECT_DOUBLE_EQ(NorthAngle(100, 100, -50, 100), 0);    // level: taken as up
    EXPECT_DOUBLE_EQ(NorthAngle(100, 100, 0, 0), 315);      // up and to the left
    EXPECT_DOUBLE_EQ(NorthAngle(100, 100, 200, 0), 45);     // up and to the right
}

TEST(GalaxyTurn, RotationIsTheNorthAngleLessThePositionAngleToEvenDegrees) {
    EXPECT_EQ(GalaxyRotation(0, 35), -35);
    EXPECT_EQ(GalaxyRotation(315, 90), 225);
    EXPECT_EQ(GalaxyRotation(10.5, 0), 10);
    EXPECT_EQ(GalaxyRotation(11.5, 0), 12);
}

TEST(DeepSkyColours, AlphaReplacedColourKept) {
    EXPECT_EQ(WithAlpha(0x002F4F4F, 0x80), 0x802F4F4Fu);
    EXPECT_EQ(WithAlpha(0xFFB8860B, 0xA0), 0xA0B8860Bu);
}

}  // namespace
