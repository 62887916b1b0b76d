#include "chart/engine/ViewAnchor.h"

#include "astro/AngleMath.h"
#include "chart/engine/S2CTransformer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using chart::TSkyPoint;

// Degrees between two places.
double degreesBetween(TSkyPoint a, TSkyPoint b) {
    return static_cast<double>(astro::RadToDeg(
        astro::AngularSeparation(astro::DegToRad(a.RA), astro::DegToRad(a.Dec), astro::DegToRad(b.RA),
                                 astro::DegToRad(b.Dec))));
}

struct AnchorCase {
    const char* what;
    TSkyPoint point;
    int x, y;
    int radius;  // the projection's 90° radius: its scale is radius / 90
    TSkyPoint near;
    double expectedDec;  // the centre nearer `near`
};

void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.what; }

class CenterShowingTest : public testing::TestWithParam<AnchorCase> {};

// The found centre, given to the projection itself, puts the point on its
// pixel; of the two centres that would, the one next to the old centre.
TEST_P(CenterShowingTest, PutsThePointOnItsPixel) {
    const AnchorCase& c = GetParam();
    const double scale = c.radius / 90.0;
    const auto center = chart::CenterShowing(c.point, c.x, c.y, scale, c.near);
    ASSERT_TRUE(center.has_value());
    EXPECT_NEAR(center->Dec, c.expectedDec, 0.5);
    EXPECT_LE(std::fabs(center->RA - c.near.RA), 180.0);
    chart::TS2CTransformer projection;
    projection.SetRadius(c.radius);
    projection.SetCenterRA(center->RA);
    projection.SetCenterDec(center->Dec);
    projection.SetPoint(c.point.RA, c.point.Dec);
    EXPECT_EQ(projection.X(), c.x);
    EXPECT_EQ(projection.Y(), c.y);
}

INSTANTIATE_TEST_SUITE_P(
    ViewAnchor, CenterShowingTest,
    testing::Values(AnchorCase{"a small drag", {100, 20}, 30, -12, 1440, {100.4, 20.2}, 19.26},
                    AnchorCase{"the point on the centre", {45, -30}, 0, 0, 1440, {44, -31}, -30},
                    AnchorCase{"the whole sky, near its rim", {200, -10}, -300, 250, 480, {150, 30}, 49.93},
                    AnchorCase{"across the equator", {83.8, 0.05}, 0, -48, 43200, {83.8, 0.02}, -0.05},
                    AnchorCase{"the centre on the pole", {30, 80}, 0, 160, 1440, {30, 85}, 90},
                    AnchorCase{"below the pole", {10, 88}, 0, -150, 2880, {10, 85}, 83.31},
                    AnchorCase{"right ascension beyond a turn", {359.9, 40}, -50, 0, 1440, {720.1, 40}, 40.07},
                    AnchorCase{"far south", {250, -60}, 300, 300, 1440, {250, -40}, -46.45}));

TEST(ViewAnchor, NoCenterShowsThePointThere) {
    const double scale = 16;
    // A point by a pole shows far from the centre only on the pole's side.
    EXPECT_FALSE(chart::CenterShowing({0, 90}, -100, 0, scale, {0, 60}).has_value());
    EXPECT_FALSE(chart::CenterShowing({250, -85}, 300, 300, scale, {250, -60}).has_value());
    // 180° and more from the centre is no place on the chart.
    EXPECT_FALSE(chart::CenterShowing({0, 0}, 180 * scale, 0, scale, {0, 0}).has_value());
    EXPECT_FALSE(chart::CenterShowing({0, 0}, 10, 10, 0, {0, 0}).has_value());
}

// Dragged by the pole, where the grabbed point cannot always follow, the
// chart moves with the pointer step by step and never jumps; dragged down
// onto the pole it stops there rather than turning over.
TEST(ViewAnchor, DragByThePoleNeitherJumpsNorTurnsOver) {
    struct Drag {
        const char* what;
        chart::TChartView view;
        int x, y;    // where the drag starts, from the chart centre
        int dx, dy;  // each step
        bool ontoPole;
    };
    const int height = 960;
    for (const Drag& d : {Drag{"down onto the pole", {0, 84, 20}, 0, -200, 0, 10, true},
                          Drag{"sideways past it", {0, 84, 20}, -200, -300, 8, 10, false}}) {
        chart::TChartView view = d.view;
        const double scale = chart::ViewScale(view, height);
        TSkyPoint grabbed = chart::SkyAt(view, height, d.x, d.y);
        int followed = 0;
        for (int step = 0; step < 60; ++step) {
            const int fromX = d.x + d.dx * step, fromY = d.y + d.dy * step;
            const int toX = fromX + d.dx, toY = fromY + d.dy;
            const chart::TDragStep next = chart::Dragged(view, height, grabbed, fromX, fromY, toX, toY);
            const double way = std::hypot(d.dx, d.dy) / scale;
            EXPECT_LE(degreesBetween({view.ViewCenterRA, view.ViewCenterDec},
                                     {next.View.ViewCenterRA, next.View.ViewCenterDec}),
                      2 * way + 1e-6)
                << d.what << " " << step;
            EXPECT_GE(next.View.ViewCenterDec, view.ViewCenterDec) << d.what << " " << step;
            if (!d.ontoPole) {
                EXPECT_TRUE(next.View.ViewCenterRA != view.ViewCenterRA ||
                            next.View.ViewCenterDec != view.ViewCenterDec)
                    << d.what << " " << step;
            }
            EXPECT_LE(degreesBetween(chart::SkyAt(next.View, height, toX, toY), next.Grabbed) * scale, 1.0)
                << d.what << " " << step;
            if (next.Grabbed.RA == grabbed.RA && next.Grabbed.Dec == grabbed.Dec) ++followed;
            view = next.View;
            grabbed = next.Grabbed;
        }
        if (d.ontoPole) {
            // The grabbed point follows until the centre reaches the pole.
            EXPECT_GE(followed, 25) << d.what;
            EXPECT_DOUBLE_EQ(view.ViewCenterDec, 90) << d.what;
        }
    }
}

struct Pixel {
    int x = 0, y = 0;
};

// Dragged round a pole or sideways beside it, in one step or pixel by
// pixel, the chart turns about the pole and the grabbed point stays under
// the pointer, with the centre on the pole and off it, at every field of
// view.
TEST(ViewAnchor, DragByThePoleKeepsTheGrabbedPointUnderThePointer) {
    struct Path {
        const char* what;
        double sideways;  // pixels, the pointer's way at right angles to the pole's direction
        double turn;      // degrees about the pole's place, at the start's distance from it
    };
    const Path paths[] = {{"sideways", 10, 0}, {"sideways the other way", -10, 0},
                          {"round the pole", 0, 60}, {"round the other way", 0, -60}};
    const int height = 500;
    const double fromPole = 150;  // pixels from the pole's place to where the drag starts
    for (const double pole : {90.0, -90.0}) {
        for (const double field : {2.0, 40.0, 180.0}) {
            for (const double poleAbove : {0.0, 60.0}) {  // the pole's place, pixels from the centre
                for (const Path& path : paths) {
                    for (const bool oneStep : {true, false}) {
                        chart::TChartView view{0, pole, field};
                        const double scale = chart::ViewScale(view, height);
                        view.ViewCenterDec = pole - std::copysign(poleAbove / scale, pole);
                        // The pole shows above the centre on the north side and below it on the south.
                        const double down = pole > 0 ? 1 : -1;
                        const double poleY = -down * poleAbove;
                        const auto placeAt = [&](double part) {
                            const double angle = path.turn * part * static_cast<double>(astro::RadPerDeg);
                            const double x = -std::sin(angle) * fromPole + path.sideways * part;
                            const double y = poleY + down * std::cos(angle) * fromPole;
                            return Pixel{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
                        };
                        const Pixel start = placeAt(0);
                        const TSkyPoint grabbed = chart::SkyAt(view, height, start.x, start.y);
                        TSkyPoint held = grabbed;
                        const int steps = oneStep ? 1 : static_cast<int>(std::max(std::fabs(path.sideways),
                                                                               std::fabs(path.turn)));
                        Pixel from = start;
                        for (int step = 1; step <= steps; ++step) {
                            const Pixel to = placeAt(static_cast<double>(step) / steps);
                            const chart::TDragStep next =
                                chart::Dragged(view, height, held, from.x, from.y, to.x, to.y);
                            view = next.View;
                            held = next.Grabbed;
                            from = to;
                            const double off =
                                degreesBetween(chart::SkyAt(view, height, to.x, to.y), grabbed) * scale;
                            EXPECT_LE(off, 1.0)
                                << path.what << (oneStep ? " in one step" : " pixel by pixel") << " at "
                                << field << "° by the pole at " << pole << "°, its place " << poleAbove
                                << " px from the centre, step " << step;
                            if (off > 1.0) break;
                        }
                    }
                }
            }
        }
    }
}

// Zooming about a place keeps the sky point there within a pixel, to the
// limits of the field of view; past them the centre stays.
TEST(ViewAnchor, ZoomedAboutKeepsThePointUnderTheMouse) {
    struct Case {
        double from, to, expected;
    };
    const int height = 960;
    for (const Case c : {Case{60, 50, 50}, Case{60, 72, 72}, Case{2.2, 1.5, 2}, Case{170, 250, 180}}) {
        const chart::TChartView view{123.4, 35.6, c.from};
        const TSkyPoint under = chart::SkyAt(view, height, -310, 215);
        const chart::TChartView zoomed = chart::ZoomedAbout(view, height, c.to, -310, 215);
        EXPECT_DOUBLE_EQ(zoomed.ViewAngle, c.expected) << c.from << " to " << c.to;
        chart::TS2CTransformer projection;
        chart::ApplyViewCenter(zoomed, projection);
        projection.SetScale(height / zoomed.ViewAngle);
        projection.SetPoint(under.RA, under.Dec);
        EXPECT_LE(std::abs(projection.X() + 310), 1) << c.from << " to " << c.to;
        EXPECT_LE(std::abs(projection.Y() - 215), 1) << c.from << " to " << c.to;
    }
}

}  // namespace
