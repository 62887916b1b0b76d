/*
 * Tests for the chart viewport helpers: rounding to quarter degrees, limiting the view angle,
 * moving a TChartView to a position, a constellation or a star, and passing its centre to the
 * projection. Each test builds a TChartView, calls one helper and checks the three view fields.
 * The constellation and star cases take their expected centres from PrecessedFromJ2000 and
 * ConstellationCenters, so they follow the same tables and precession the helpers use.
 */
#include "chart/engine/ChartViewport.h"
#include "chart/engine/ConstellationFigures.h"
#include "chart/engine/EpochPlace.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/Star.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace chart;

// Julian date of the J2000 epoch, passed where a test wants the catalogue places unmoved by
// precession.
constexpr double J2000 = 2451545.0;

// Ties at an eighth go to the even count of quarters: 10.125 lies between 40 and 41 quarters and
// gives 10.0, 10.375 between 41 and 42 gives 10.5, and -0.125 between -1 and 0 gives 0.0.
TEST(ChartViewport, RoundToQuarterHalvesToEven) {
    EXPECT_EQ(RoundToQuarter(10.1), 10.0);
    EXPECT_EQ(RoundToQuarter(10.125), 10.0);
    EXPECT_EQ(RoundToQuarter(10.375), 10.5);
    EXPECT_EQ(RoundToQuarter(-0.125), 0.0);
}

TEST(ChartViewport, ViewAngleStaysWithinTwoAndOneHundredEighty) {
    EXPECT_EQ(LimitViewAngle(1), 2);
    EXPECT_EQ(LimitViewAngle(500), 180);
    EXPECT_EQ(LimitViewAngle(42.3), 42.3);
    // NaN fails both bounds and comes out as the lower limit 2 rather than passing through.
    EXPECT_EQ(LimitViewAngle(std::numeric_limits<double>::quiet_NaN()), 2);
}

// The angle is limited and rounded (20.1 to 20, 1.3 to 2, 400 to 180), declination is held to ±90
// and a declination on or near the equator becomes 0.25 (0 and -0.1 both do), while RA is kept as
// given, even -30 or 370.
TEST(ChartViewport, GoToPositionLimitsNudgesAndRounds) {
    struct Case {
        double fov, dec, ra;
        TChartView expected;
    };
    // Each expected view lists RA, then declination, then view angle.
    const Case cases[] = {
        {20.1, 10, 10.1, {10.1, 10, 20}},
        {1.3, 0, 5, {5, 0.25, 2}},
        {400, -0.1, -30, {-30, 0.25, 180}},
        {45, 95, 370, {370, 90, 45}},
        {45, -91, 0, {0, -90, 45}},
    };
    for (const Case& c : cases) {
        TChartView view;
        GoToPosition(view, c.fov, c.dec, c.ra);
        EXPECT_EQ(view.ViewCenterRA, c.expected.ViewCenterRA);
        EXPECT_EQ(view.ViewCenterDec, c.expected.ViewCenterDec);
        EXPECT_EQ(view.ViewAngle, c.expected.ViewAngle);
    }
}

// Indices 0 and 89 are refused, and the refused calls leave ViewAngle at 180; Orion at index 60 is
// centred on its J2000 centre precessed to the given epoch, with an angle of 42.
TEST(ChartViewport, GoToConstellationTakesThePrecessedCentreAndOnlyRealConstellations) {
    TChartView view;
    EXPECT_FALSE(GoToConstellation(view, 0, J2000));
    EXPECT_FALSE(GoToConstellation(view, 89, J2000));
    EXPECT_EQ(view.ViewAngle, 180);
    const double epoch = 2460676.5;
    ASSERT_TRUE(GoToConstellation(view, 60, epoch));  // Orion
    const TSkyPlace place = PrecessedFromJ2000(ConstellationCenters[60].RA, ConstellationCenters[60].Dec, epoch);
    EXPECT_EQ(view.ViewCenterRA, place.RA);
    EXPECT_EQ(view.ViewCenterDec, place.Dec);
    EXPECT_EQ(view.ViewAngle, 42);
}

// The view shows the star's whole constellation when it is bright enough for that constellation's
// span: at 5.5 mag Crux (16°) is shown but Hydra (80°) is not, while at 5.0 Hydra is. Otherwise
// the view takes 20° centred on the star itself.
TEST(ChartViewport, CenterOnStarShowsTheConstellationUnlessAFaintStarWouldBeLost) {
    TStarSlots slots(StarSlotCount);
    // Puts a star with the given constellation, magnitude and place into the slot of its number.
    const auto star = [&](int hr, const char* con, double vmag, double ra, double dec) {
        auto s = std::make_unique<TStar>("", dec, ra);
        s->SetCon(con);
        s->SetVmag(vmag);
        slots[static_cast<std::size_t>(hr)] = std::move(s);
    };
    star(1, "Hya", 5.5, 140, -10);  // Hydra spans 80°
    star(2, "Cru", 5.5, 187, -61);  // Crux spans 16°
    star(3, "Hya", 5.0, 141, -11);  // bright enough for the whole of Hydra
    star(4, "", 6, 10, 10);         // no constellation

    TChartView view;
    ASSERT_TRUE(CenterOnStar(view, slots, 1, J2000));
    EXPECT_EQ(view.ViewAngle, 20);
    EXPECT_EQ(view.ViewCenterRA, 140);
    EXPECT_EQ(view.ViewCenterDec, -10);

    // The returned mark holds the star's own place, even when the view is centred on its
    // constellation.
    const auto mark = CenterOnStar(view, slots, 2, J2000);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->RA, 187);
    EXPECT_EQ(mark->Dec, -61);
    EXPECT_EQ(view.ViewAngle, 16);
    EXPECT_NEAR(view.ViewCenterRA, 187 - 360, 1e-9);  // precessed places run from −180° to 180°
    EXPECT_NEAR(view.ViewCenterDec, -60, 1e-9);

    ASSERT_TRUE(CenterOnStar(view, slots, 3, J2000));
    EXPECT_EQ(view.ViewAngle, 80);

    ASSERT_TRUE(CenterOnStar(view, slots, 4, J2000));
    EXPECT_EQ(view.ViewAngle, 20);
    EXPECT_EQ(view.ViewCenterRA, 10);

    const TChartView before = view;
    // An empty slot and numbers outside 0..StarSlotCount-1 give no mark and leave the view as it
    // was.
    EXPECT_FALSE(CenterOnStar(view, slots, 5, J2000));
    EXPECT_FALSE(CenterOnStar(view, slots, -1, J2000));
    EXPECT_FALSE(CenterOnStar(view, slots, StarSlotCount, J2000));
    EXPECT_EQ(view.ViewAngle, before.ViewAngle);
    EXPECT_EQ(view.ViewCenterRA, before.ViewCenterRA);
}

// ApplyViewCenter copies the view's RA and declination into the transformer; a declination of 40
// goes through unchanged.
TEST(ChartViewport, TheViewCentreReachesTheProjection) {
    TChartView view;
    GoToPosition(view, 30, 40, 250);
    TS2CTransformer transformer;
    ApplyViewCenter(view, transformer);
    EXPECT_EQ(transformer.CenterRA(), 250);
    EXPECT_EQ(transformer.CenterDec(), 40);
}

}  // namespace
