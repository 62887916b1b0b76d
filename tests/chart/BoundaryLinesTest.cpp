/*
 * Tests how constellation boundary edges become chains of sky points: the step count for an edge,
 * the points along meridian and parallel edges, and the short way across zero hours. When the
 * boundary catalogue is built in, it also tests the precessed point table of TBoundaryLines.
 * Vertices are given in hours of right ascension and degrees of declination, and points come out
 * in degrees, so 2.5 h becomes 37.5°. The table tests call SetEpoch before reading Points and
 * Edges, and each edge names a run of Count points starting at First. The last test checks that
 * EdgeMayReach never leaves out an edge with a point inside a view.
 */
#include "astro/AngleMath.h"
#include "astro/ConstellationBoundaries.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/render/BoundaryLines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace chart;
using astro::BoundaryVertex;

// The angle between two points in degrees: the inputs are converted to radians for
// AngularSeparation and the result converted back.
double separation(const TSkyPoint& a, const TSkyPoint& b) {
    return static_cast<double>(astro::AngularSeparation(astro::DegToRad(a.RA), astro::DegToRad(a.Dec),
                                                        astro::DegToRad(b.RA), astro::DegToRad(b.Dec)) *
                               astro::DegPerRad);
}

TEST(BoundaryEdges, StepsAreRoundedToEvenWithAtLeastTwo) {
    EXPECT_EQ(BoundaryEdgeSteps(10, 10.2), 2);  // round(1.7)
    EXPECT_EQ(BoundaryEdgeSteps(0, 10), 12);    // round(11.5), ties to even
    EXPECT_EQ(BoundaryEdgeSteps(0, 1), 2);      // round(2.5)
    EXPECT_EQ(BoundaryEdgeSteps(0, 2), 4);      // round(3.5)
    EXPECT_EQ(BoundaryEdgeSteps(-6.25, 2.5), 10);
}

// Vertices at 10.2° and 10.0°, both at 2.5 h, give two steps and three points at 37.5°, ordered
// from 10.0° upwards although that vertex is given second. The looser tolerance on the last point
// allows for 10.2 held as a float.
TEST(BoundaryEdges, MeridianEdgeRunsFromTheLowerDeclination) {
    const auto points = BoundaryEdgePoints(BoundaryVertex{2.5f, 10.2f}, BoundaryVertex{2.5f, 10.0f});
    ASSERT_EQ(points.size(), 3u);
    for (const TSkyPoint& p : points) EXPECT_DOUBLE_EQ(p.RA, 37.5);
    EXPECT_NEAR(points.front().Dec, 10.0, 1e-6);
    EXPECT_NEAR(points[1].Dec, 10.1, 1e-6);
    EXPECT_NEAR(points.back().Dec, 10.2, 1e-5);
}

// Ten degrees give 11.5, rounded to 12 steps of 10/12° each, and 13 points; the first is exactly
// 30°.
TEST(BoundaryEdges, TenDegreesOfDeclinationInTwelveSteps) {
    const auto points = BoundaryEdgePoints(BoundaryVertex{5.0f, 40.0f}, BoundaryVertex{5.0f, 30.0f});
    ASSERT_EQ(points.size(), 13u);
    EXPECT_EQ(points.front().Dec, 30);
    for (std::size_t t = 1; t < points.size(); ++t) EXPECT_NEAR(points[t].Dec - points[t - 1].Dec, 10.0 / 12, 1e-6);
}

// From 3 h to 2 h the points run from the smaller right ascension, 30°, up to 45°. Every point
// keeps the declination of the vertex given first, 30°, not 31°.
TEST(BoundaryEdges, ParallelEdgeKeepsTheFirstVertexDeclination) {
    // 15° of right ascension: round(16.5) = 16 steps.
    const auto points = BoundaryEdgePoints(BoundaryVertex{3.0f, 30.0f}, BoundaryVertex{2.0f, 31.0f});
    ASSERT_EQ(points.size(), 17u);
    EXPECT_EQ(points.front().RA, 30);
    EXPECT_NEAR(points.back().RA, 45, 1e-5);
    for (std::size_t t = 1; t < points.size(); ++t) {
        EXPECT_EQ(points[t].Dec, 30);
        EXPECT_NEAR(points[t].RA - points[t - 1].RA, 15.0 / 16, 1e-6);
    }
}

// 23.5833 h is 353.75° and 0.1667 h is 2.5°. In either argument order the points run from -6.25°
// to 2.5°, across zero hours, and each neighbouring pair stays under a degree apart.
TEST(BoundaryEdges, AnEdgeAcrossZeroHoursTakesTheShortWayEitherWayRound) {
    const BoundaryVertex west{23.58333333f, 48.0f}, east{0.16666666f, 48.0f};
    for (const auto& points : {BoundaryEdgePoints(west, east), BoundaryEdgePoints(east, west)}) {
        ASSERT_EQ(points.size(), 11u);  // 8.75° in round(10.25) = 10 steps
        EXPECT_NEAR(points.front().RA, -6.25, 1e-4);
        EXPECT_NEAR(points.back().RA, 2.5, 1e-4);
        for (std::size_t t = 1; t < points.size(); ++t) EXPECT_LT(separation(points[t - 1], points[t]), 1.0);
    }
}

// Fixture for tests that need the compiled boundary catalogue; SetUp skips them when
// BoundariesAvailable returns false.
class BoundaryTable : public ::testing::Test {
protected:
    void SetUp() override {
        if (!astro::BoundariesAvailable()) GTEST_SKIP() << "built without the boundary catalogue";
    }
};

// The chart relies on boundary points lying at most a degree apart: it
// leaves out segments whose ends both lie far outside the image.
TEST_F(BoundaryTable, EveryStepOfEveryEdgeIsAtMostADegree) {
    // Every edge needs at least three points, and every step at most a degree. Requiring more than
    // 10000 steps in all keeps an empty or truncated table from passing.
    TBoundaryLines lines;
    lines.SetEpoch(2460676.5);
    const auto& points = lines.Points();
    std::size_t segments = 0;
    for (const TBoundaryEdge& edge : lines.Edges()) {
        ASSERT_GE(edge.Count, 3u);
        for (std::size_t t = 1; t < edge.Count; ++t, ++segments) {
            const TBoundaryPoint& a = points[edge.First + t - 1];
            const TBoundaryPoint& b = points[edge.First + t];
            ASSERT_LE(separation({a.RA, a.Dec}, {b.RA, b.Dec}), 1.0) << "edge at " << a.RA << " " << a.Dec;
        }
    }
    EXPECT_GT(segments, 10000u);
}

TEST_F(BoundaryTable, EdgesAreDrawnAsShortSegmentsInAViewAcrossZeroHours) {
    TBoundaryLines lines;
    const double epoch = 2460676.5;
    lines.SetEpoch(epoch);
    TS2CTransformer transformer;
    transformer.SetCenterRA(0);
    transformer.SetCenterDec(35);
    transformer.SetScale(960.0 / 70);
    // The greatest on-screen length a segment between two visible points may have, in pixels,
    // derived from the transformer's scale.
    const double longest = 1.5708 * transformer.Scale() + 2;
    const auto& points = lines.Points();
    std::size_t drawn = 0;
    for (const TBoundaryEdge& edge : lines.Edges()) {
        transformer.SetPoint(points[edge.First].RA, points[edge.First].Dec);
        int x = transformer.X(), y = transformer.Y();
        bool visible = transformer.Visible();
        for (std::size_t t = 1; t < edge.Count; ++t) {
            transformer.SetPoint(points[edge.First + t].RA, points[edge.First + t].Dec);
            // Only segments with both ends visible are measured. Then x, y and visible move on to
            // this point, so the next step compares neighbouring points.
            if (visible && transformer.Visible()) {
                ++drawn;
                ASSERT_LE(std::hypot(transformer.X() - x, transformer.Y() - y), longest);
            }
            x = transformer.X();
            y = transformer.Y();
            visible = transformer.Visible();
        }
    }
    EXPECT_GT(drawn, 5000u);
}

// At J2000.0 the first point must equal PrecessBoundaryPoint applied to 22.8667 h, +34.5°. Moving
// to a far epoch shifts it by more than half a degree. Coming back must give exactly the same
// values, so a round trip through another epoch leaves no drift.
TEST_F(BoundaryTable, PointsFollowTheEpochAndComeBackForTheFirstOne) {
    TBoundaryLines lines;
    lines.SetEpoch(2451545.0);
    const TBoundaryPoint atJ2000 = lines.Points().front();
    const TSkyPoint expected = PrecessBoundaryPoint(TSkyPoint{15 * 22.86666666, 34.5}, 2451545.0);
    EXPECT_NEAR(atJ2000.RA, expected.RA, 1e-4);
    EXPECT_NEAR(atJ2000.Dec, expected.Dec, 1e-4);
    lines.SetEpoch(2488069.5);  // 2100
    EXPECT_GT(std::fabs(lines.Points().front().RA - atJ2000.RA), 0.5);
    lines.SetEpoch(2451545.0);
    EXPECT_EQ(lines.Points().front().RA, atJ2000.RA);
    EXPECT_EQ(lines.Points().front().Dec, atJ2000.Dec);
}

}  // namespace

namespace {

// An edge left out of a view before its points are precessed has no point
// within the view's limit at the epoch: at both poles, across 0h, in wide
// and narrow fields, on the far side of a whole-sky chart, at dates far from
// J2000.0.
TEST_F(BoundaryTable, EdgesLeftOutOfAViewHaveNoPointWithinIt) {
    // A view's centre and radius in degrees, and a year; the year becomes a Julian date in
    // 365.25-day years from J2000.0.
    struct TView {
        double RA, Dec, Degrees, Year;
    };
    const TView views[] = {{56.75, 24.12, 1.2, 2026}, {0, 89.9, 2, 2200}, {180, 90, 20, 1800},
                           {317, -89.5, 3, 1800},    {0.2, 10, 5, 2200}, {359.7, -30, 40, 0},
                           {83, -5, 90, 4000},       {250, -60, 2, 1000},
                           // The near side of a chart, as the projection shows it.
                           {200, 90, 90.001, 2026},  {10, -20, 90.001, 1800}};
    TBoundaryLines lines;
    for (const TView& view : views) {
        SCOPED_TRACE(view.Year);
        const double jd = 2451545.0 + (view.Year - 2000) * 365.25;
        lines.SetEpoch(jd);
        const TUnitVector center = UnitVector(view.RA, view.Dec);
        // A point lies within the view when the dot product of its unit vector with the centre is
        // at least the cosine of the radius. Every point of an edge that is left out must fall
        // strictly below that limit.
        const double limit = std::cos(view.Degrees * astro::RadPerDeg);
        const std::vector<TBoundaryPoint> points = lines.Points();
        std::size_t leftOut = 0;
        for (std::size_t e = 0; e < lines.Edges().size(); ++e) {
            if (lines.EdgeMayReach(e, center, limit)) continue;
            ++leftOut;
            const TBoundaryEdge& edge = lines.Edges()[e];
            for (std::size_t i = edge.First; i < edge.First + edge.Count; ++i)
                ASSERT_LT(Dot(UnitVector(points[i].RA, points[i].Dec), center), limit)
                    << "view " << view.RA << " " << view.Dec << " edge " << e;
        }
        // More than a fifth of the edges must be left out, so the test cannot pass by keeping them
        // all. A limit of -2 lies below any dot product, so edge 0 must then be kept.
        EXPECT_GT(leftOut, lines.Edges().size() / 5);
        EXPECT_TRUE(lines.EdgeMayReach(0, center, -2));
    }
}

}  // namespace
