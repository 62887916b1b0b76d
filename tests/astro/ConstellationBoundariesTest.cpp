/*
 * Tests the constellation boundary tables and the lookups built on them. Builds without the
 * boundary catalogue report BoundariesAvailable as false. Then the table and position tests skip,
 * and one test checks that every lookup returns 0, the empty row. The tables are 1-based:
 * BoundaryStart holds each polygon's first vertex index plus a closing sentinel,
 * BoundaryConstellation maps a polygon to its constellation row, and BoundaryEnclosedPole marks
 * polygons around a pole. Positions are checked through ConstellationAtJ2000, ConstellationAtB1875
 * and a whole-sky grid fed to BoundaryPolygonContains.
 */
#include "astro/ConstellationBoundaries.h"

#include "astro/Constellations.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using astro::BoundariesAvailable;
using astro::BoundaryPolygonCount;
using astro::DegToRad;

// at() checks the bound, so a bad index throws instead of reading past the table.
std::string abbreviation(int index) {
    return std::string(astro::ConstellationAbbr.at(static_cast<std::size_t>(index)));
}

class BoundaryTableTest : public testing::Test {
protected:
    void SetUp() override {
        if (!BoundariesAvailable())
            GTEST_SKIP() << "built without the boundary catalogue";
    }
};

TEST_F(BoundaryTableTest, HoldsEightyNinePolygonsInTableOrder) {
    const auto start = astro::BoundaryStart();
    const auto owner = astro::BoundaryConstellation();
    const auto vertices = astro::ConstellationBoundaries();
    // Slot 0 is unused and start[90] is a sentinel equal to the vertex count. Polygon k therefore
    // runs from start[k] to start[k+1] − 1, and owner needs one entry fewer.
    ASSERT_EQ(start.size(), static_cast<std::size_t>(BoundaryPolygonCount) + 2);
    ASSERT_EQ(owner.size(), static_cast<std::size_t>(BoundaryPolygonCount) + 1);
    EXPECT_EQ(start[1], 1);
    EXPECT_EQ(static_cast<std::size_t>(start[90]), vertices.size());
    // Each polygon must have at least four vertices.
    for (int k = 1; k <= BoundaryPolygonCount; ++k)
        EXPECT_GE(start[static_cast<std::size_t>(k) + 1] - start[static_cast<std::size_t>(k)], 4) << k;

    // Andromeda opens the table, Vulpecula closes it.
    EXPECT_FLOAT_EQ(vertices[1].RA, 22.86666666f);
    EXPECT_FLOAT_EQ(vertices[1].Dec, 34.5f);
    EXPECT_FLOAT_EQ(vertices.back().RA, 19.25f);
    EXPECT_FLOAT_EQ(vertices.back().Dec, 21.0833333f);

    // Serpens is split into Caput and Cauda, so Sextans is polygon 78.
    EXPECT_EQ(abbreviation(owner[1]), "And");
    EXPECT_EQ(abbreviation(owner[76]), "Ser");
    EXPECT_EQ(abbreviation(owner[77]), "Ser");
    EXPECT_EQ(abbreviation(owner[78]), "Sex");
    EXPECT_EQ(abbreviation(owner[89]), "Vul");
}

TEST_F(BoundaryTableTest, OnlyUrsaMinorAndOctansEncloseAPole) {
    const auto pole = astro::BoundaryEnclosedPole();
    const auto owner = astro::BoundaryConstellation();
    for (int k = 1; k <= BoundaryPolygonCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // +1 marks the polygon around the north pole (Ursa Minor), −1 the one around the south
        // pole (Octans), and 0 all others.
        const int expected = abbreviation(owner[i]) == "UMi" ? 1 : abbreviation(owner[i]) == "Oct" ? -1 : 0;
        EXPECT_EQ(pole[i], expected) << abbreviation(owner[i]);
    }
}

struct StarCase {
    const char* star;
    // Right ascension is in degrees here, unlike B1875Case, which takes hours.
    double raDegrees;   // J2000.0
    double decDegrees;
    const char* constellation;
};

// Lets gtest show the star's name instead of the raw bytes of the parameter.
void PrintTo(const StarCase& c, std::ostream* out) { *out << c.star; }

class ConstellationOfStarTest : public testing::TestWithParam<StarCase> {
protected:
    void SetUp() override {
        if (!BoundariesAvailable()) GTEST_SKIP() << "built without the boundary catalogue";
    }
};

TEST_P(ConstellationOfStarTest, LiesInItsConstellation) {
    const StarCase& c = GetParam();
    const int index = astro::ConstellationAtJ2000(DegToRad(c.raDegrees), DegToRad(c.decDegrees));
    EXPECT_EQ(abbreviation(index), c.constellation) << c.star;
}

INSTANTIATE_TEST_SUITE_P(
    KnownStars, ConstellationOfStarTest,
    testing::Values(StarCase{"Betelgeuse", 88.79294, 7.40706, "Ori"},
                    StarCase{"Polaris", 37.95456, 89.26411, "UMi"},
                    StarCase{"sigma Octantis", 317.19516, -88.95650, "Oct"},
                    StarCase{"alpha Andromedae", 2.09652, 29.09043, "And"},
                    StarCase{"omega Piscium, just west of 0h", 359.82785, 6.86332, "Psc"},
                    StarCase{"Sirius", 101.28716, -16.71612, "CMa"},
                    StarCase{"alpha Centauri", 219.90206, -60.83397, "Cen"},
                    StarCase{"Deneb", 310.35798, 45.28034, "Cyg"},
                    StarCase{"alpha Serpentis (Caput)", 236.06698, 6.42563, "Ser"},
                    StarCase{"theta Serpentis (Cauda)", 284.05435, 4.20360, "Ser"},
                    StarCase{"delta Ursae Minoris", 263.05413, 86.58646, "UMi"},
                    StarCase{"beta Hydri", 6.43779, -77.25425, "Hyi"}));

struct B1875Case {
    double raHours;
    double decDegrees;
    const char* constellation;
};

void PrintTo(const B1875Case& c, std::ostream* out) {
    *out << c.raHours << "h " << c.decDegrees << "deg";
}

class ConstellationAtB1875Test : public testing::TestWithParam<B1875Case> {
protected:
    void SetUp() override {
        if (!BoundariesAvailable()) GTEST_SKIP() << "built without the boundary catalogue";
    }
};

TEST_P(ConstellationAtB1875Test, FindsThePolygonHoldingThePoint) {
    const B1875Case& c = GetParam();
    // 15° per hour of right ascension, so 7.3 h is 109.5°.
    const int index = astro::ConstellationAtB1875(DegToRad(15.0L * c.raHours), DegToRad(c.decDegrees));
    EXPECT_EQ(abbreviation(index), c.constellation) << c.raHours << "h " << c.decDegrees << "°";
}

INSTANTIATE_TEST_SUITE_P(
    PolesAndZeroHours, ConstellationAtB1875Test,
    testing::Values(
        // Every meridian ends at the pole inside Ursa Minor or Octans.
        B1875Case{0.0, 90.0, "UMi"}, B1875Case{7.3, 90.0, "UMi"}, B1875Case{19.9, 90.0, "UMi"},
        B1875Case{0.0, -90.0, "Oct"}, B1875Case{5.2, -90.0, "Oct"}, B1875Case{23.99, -90.0, "Oct"},
        B1875Case{11.0, 87.0, "UMi"}, B1875Case{14.0, -88.5, "Oct"},
        // Andromeda spans 0h: both sides belong to it; Pegasus borders it
        // below +31°20' west of 0h, Andromeda reaches down to +28° east of it.
        B1875Case{23.9, 40.0, "And"}, B1875Case{0.1, 40.0, "And"}, B1875Case{23.9, 30.0, "Peg"},
        B1875Case{0.03, 30.0, "And"}, B1875Case{24.1, 40.0, "And"}, B1875Case{-0.1, 40.0, "And"}));

// The boundaries divide the whole sky: a grid of points, none on a
// boundary, must find exactly one polygon each.
TEST_F(BoundaryTableTest, EveryPointOfTheSkyLiesInExactlyOnePolygon) {
    // Reporting stops after ten failures, so a broken table does not flood the log.
    int failures = 0;
    // The sweep covers 234 declination rows by 248 right-ascension columns.
    // BoundaryPolygonContains takes hours and degrees, not radians.
    for (double dec = -89.63; dec < 90.0 && failures < 10; dec += 0.77) {
        for (double ra = 0.0123; ra < 24.0; ra += 0.097) {
            std::vector<int> holders;
            for (int k = 1; k <= BoundaryPolygonCount; ++k)
                if (astro::BoundaryPolygonContains(k, ra, dec)) holders.push_back(k);
            if (holders.size() != 1) {
                ++failures;
                ADD_FAILURE() << ra << "h " << dec << "° lies in " << holders.size() << " polygons";
            }
        }
    }
}

// The polygons are numbered 1 to BoundaryPolygonCount, so 0 and one past the end hold nothing.
TEST(ConstellationBoundaries, PolygonIndexesOutsideTheTableHoldNothing) {
    EXPECT_FALSE(astro::BoundaryPolygonContains(0, 5.0, 0.0));
    EXPECT_FALSE(astro::BoundaryPolygonContains(BoundaryPolygonCount + 1, 5.0, 0.0));
}

TEST(ConstellationBoundaries, WithoutTheCatalogueNoPositionHasAConstellation) {
    if (BoundariesAvailable()) GTEST_SKIP() << "built with the boundary catalogue";
    EXPECT_EQ(astro::ConstellationAtJ2000(DegToRad(88.79294L), DegToRad(7.40706L)), 0);
    EXPECT_EQ(astro::ConstellationAtB1875(0, DegToRad(90.0L)), 0);
}

}  // namespace
