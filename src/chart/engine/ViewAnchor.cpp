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
// A sideways drag at a pole turns the chart as it would a degree from it.
const double MinCosDec = std::cos(89 * RadPerDeg);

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
    // Down the screen is north and right is east, as the pan buttons move;
    // at a pole the chart stops rather than turning over it.
    const double cosDec = std::max(std::cos(view.ViewCenterDec * RadPerDeg), MinCosDec);
    step.View.ViewCenterDec = std::clamp(view.ViewCenterDec + (toY - fromY) / scale, -90.0, 90.0);
    step.View.ViewCenterRA = view.ViewCenterRA + (toX - fromX) / scale / cosDec;
    step.Grabbed = SkyAt(step.View, height, toX, toY);
    return step;
}

}  // namespace chart
