#include "chart/engine/ViewAnchor.h"

#include "astro/AngleMath.h"
#include "chart/engine/S2CTransformer.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double Pi = static_cast<double>(astro::Pi);
constexpr double RadPerDeg = static_cast<double>(astro::RadPerDeg);
constexpr double DegPerRad = static_cast<double>(astro::DegPerRad);
// A found centre must put the point this close to its place (pixels); the
// closed form loses accuracy only next to its degenerate cases, which the
// check turns away.
constexpr double PlaceTolerance = 1e-3;
// Radians of rounding allowed in comparing distances on the sky.
constexpr double Slack = 1e-9;
// Pixels from the pole's place within which a bearing about it means nothing.
constexpr double PoleBearingMin = 0.5;
// Pixels from the pointer within which a drag by a pole holds on to the
// grabbed point: a whole pixel is the most the pointer's own rounding can
// take it off a place the chart can show it at.
constexpr double HoldTolerance = 1;

struct TOffset {
    double X = 0;
    double Y = 0;
};

// The projection's forward transform in double precision, without rounding
// to whole pixels: distance from the centre proportional to the angle, east
// to the left, north up.
TOffset offsetOf(TSkyPoint point, TSkyPoint center, double scale) {
    const double d = point.Dec * RadPerDeg, d0 = center.Dec * RadPerDeg;
    const double da = (point.RA - center.RA) * RadPerDeg;
    const double east = std::cos(d) * std::sin(da);
    const double north = std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(da);
    const double cosC = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(da);
    const double c = std::acos(std::clamp(cosC, -1.0, 1.0));
    const double sinC = std::sin(c);
    const double k = sinC > 1e-12 ? c * DegPerRad * scale / sinC : DegPerRad * scale;
    return {-k * east, -k * north};
}

// Radians between two points on the sky.
double separation(TSkyPoint a, TSkyPoint b) {
    return static_cast<double>(astro::AngularSeparation(astro::DegToRad(a.RA), astro::DegToRad(a.Dec),
                                                        astro::DegToRad(b.RA), astro::DegToRad(b.Dec)));
}

double unwrapNear(double ra, double near) { return ra - 360 * std::round((ra - near) / 360); }

// The change of the centre's right ascension (radians) that turns a point
// shown at (fromX, fromY) from the pole's place to the bearing of (toX, toY)
// from it. Near the pole the chart is a turning disc: a point at a right
// ascension α east of the centre's shows at (−sin α, cos α) times its
// distance from the north pole and (−sin α, −cos α) from the south one.
double turnAboutPole(double fromX, double fromY, double toX, double toY, bool north) {
    if (std::hypot(fromX, fromY) < PoleBearingMin || std::hypot(toX, toY) < PoleBearingMin) return 0;
    const double sign = north ? 1 : -1;
    const double from = std::atan2(-fromX, sign * fromY), to = std::atan2(-toX, sign * toY);
    return std::remainder(from - to, 2 * Pi);
}

TS2CTransformer projectionOf(const TChartView& view, int height) {
    TS2CTransformer projection;
    ApplyViewCenter(view, projection);
    if (height > 0) projection.SetScale(height / view.ViewAngle);
    return projection;
}

}  // namespace

// In the triangle pole – centre – point the side from the centre to the
// point is the point's distance c and the angle at the centre its bearing
// θ, which the place gives; the law of cosines then fixes the centre's
// declination, sin δp = cos c · sin δc + sin c · cos θ · cos δc, and the
// forward transform its right ascension.
std::optional<TSkyPoint> CenterShowing(TSkyPoint point, double x, double y, double scale, TSkyPoint near) {
    if (!(scale > 0)) return std::nullopt;
    const double distance = std::hypot(x, y);
    if (distance == 0) return TSkyPoint{unwrapNear(point.RA, near.RA), std::clamp(point.Dec, -90.0, 90.0)};
    const double c = distance / scale * RadPerDeg;
    if (!(c < Pi)) return std::nullopt;
    const double sinTheta = -x / distance, cosTheta = -y / distance;  // east and north parts of the bearing
    const double sinC = std::sin(c), cosC = std::cos(c);
    const double sinDp = std::sin(point.Dec * RadPerDeg);

    const double a = cosC, b = sinC * cosTheta;
    const double r = std::hypot(a, b);
    double declinations[2] = {near.Dec * RadPerDeg, near.Dec * RadPerDeg};
    if (r > 1e-12) {
        const double ratio = sinDp / r;
        if (std::fabs(ratio) > 1 + 1e-12) return std::nullopt;
        const double base = std::asin(std::clamp(ratio, -1.0, 1.0));
        const double phi = std::atan2(b, a);
        declinations[0] = base - phi;
        declinations[1] = Pi - base - phi;
    }

    std::optional<TSkyPoint> best;
    double bestDistance = 0;
    for (double dc : declinations) {
        dc = std::remainder(dc, 2 * Pi);
        if (std::fabs(dc) > Pi / 2 + 1e-9) continue;
        dc = std::clamp(dc, -Pi / 2, Pi / 2);
        const double cosDc = std::cos(dc), sinDc = std::sin(dc);
        // A centre at a pole leaves the first form without information; the
        // bearing alone gives the turn of the chart there.
        const double da = cosDc > 1e-12 ? std::atan2(sinC * sinTheta * cosDc, cosC - sinDc * sinDp)
                                        : std::atan2(sinTheta, dc > 0 ? -cosTheta : cosTheta);
        const TSkyPoint center{unwrapNear(point.RA - da * DegPerRad, near.RA), dc * DegPerRad};
        const TOffset shown = offsetOf(point, center, scale);
        if (std::hypot(shown.X - x, shown.Y - y) > PlaceTolerance) continue;
        const double fromNear = separation(center, near);
        if (!best || fromNear < bestDistance) {
            best = center;
            bestDistance = fromNear;
        }
    }
    return best;
}

double ViewScale(const TChartView& view, int height) { return projectionOf(view, height).Scale(); }

TSkyPoint SkyAt(const TChartView& view, int height, int x, int y) {
    TSkyPoint sky;
    projectionOf(view, height).ScreenToSphere(x, y, sky.RA, sky.Dec);
    return sky;
}

TChartView ZoomedAbout(const TChartView& view, int height, double viewAngle, int x, int y) {
    TChartView zoomed = view;
    zoomed.ViewAngle = LimitViewAngle(viewAngle);
    const TSkyPoint center{view.ViewCenterRA, view.ViewCenterDec};
    const TSkyPoint under = SkyAt(view, height, x, y);
    const double oldScale = ViewScale(view, height), newScale = ViewScale(zoomed, height);
    const auto moved = CenterShowing(under, x, y, newScale, center);
    // The centre moves towards the point or away from it, by less than the
    // point's distance times the zoom out; a centre beyond is the far one
    // of the two.
    const double reach = separation(under, center) * std::max(1.0, oldScale / newScale);
    if (moved && separation(*moved, center) <= reach + Slack) {
        zoomed.ViewCenterRA = moved->RA;
        zoomed.ViewCenterDec = moved->Dec;
    }
    return zoomed;
}

TDragStep Dragged(const TChartView& view, int height, TSkyPoint grabbed, int fromX, int fromY, int toX, int toY) {
    TDragStep step{view, grabbed};
    const TSkyPoint center{view.ViewCenterRA, view.ViewCenterDec};
    const double scale = ViewScale(view, height);
    // The centre keeping the point under a steadily moving pointer moves
    // about as far as the pointer; a centre far beyond that is the other
    // solution, on the far side of a pole.
    const double way = std::hypot(toX - fromX, toY - fromY) / scale * RadPerDeg;
    const auto moved = CenterShowing(grabbed, toX, toY, scale, center);
    if (moved && separation(*moved, center) <= 2 * way + Slack) {
        step.View.ViewCenterRA = moved->RA;
        step.View.ViewCenterDec = moved->Dec;
        return step;
    }
    // By a pole the chart is a disc turning about the pole's place, which
    // lies straight above the centre (below it by the south pole) as far as
    // the centre is from the pole: the pole's place goes where the grabbed
    // point is as far from it as the pointer, never past the centre, and the
    // chart turns the point onto the pointer's bearing from there.
    const bool north = view.ViewCenterDec >= 0;
    const double side = north ? -1 : 1;  // the pole's place: y = side · its distance from the centre
    const TOffset pole = offsetOf({view.ViewCenterRA, north ? 90.0 : -90.0}, center, scale);
    const TOffset held = offsetOf(grabbed, center, scale);
    const double fromPole = std::hypot(held.X - pole.X, held.Y - pole.Y);
    double poleY = pole.Y;
    if (fromPole > std::fabs(toX)) {
        const double rise = std::sqrt(fromPole * fromPole - static_cast<double>(toX) * toX);
        poleY = std::fabs(toY - rise - pole.Y) < std::fabs(toY + rise - pole.Y) ? toY - rise : toY + rise;
    }
    const double poleDistance = std::max(side * poleY, 0.0);
    const double turn = turnAboutPole(held.X - pole.X, held.Y - pole.Y, toX, toY - side * poleDistance, north);
    // Where the pointer passes next to the pole's place the turn is fast;
    // the centre still moves no farther than twice the pointer's way.
    const double oldDistance = side * pole.Y;
    for (double part = 1; part > 1e-3; part /= 2) {
        const double distance = (oldDistance + part * (poleDistance - oldDistance)) / scale;
        step.View.ViewCenterRA = view.ViewCenterRA + part * turn * DegPerRad;
        step.View.ViewCenterDec = north ? 90 - distance : -90 + distance;
        if (separation({step.View.ViewCenterRA, step.View.ViewCenterDec}, center) <= 2 * way + Slack) break;
    }
    // The grabbed point is held on while it shows at the pointer; else the
    // point now under the pointer is.
    const TOffset shown = offsetOf(grabbed, {step.View.ViewCenterRA, step.View.ViewCenterDec}, scale);
    if (std::hypot(shown.X - toX, shown.Y - toY) > HoldTolerance) step.Grabbed = SkyAt(step.View, height, toX, toY);
    return step;
}

}  // namespace chart
