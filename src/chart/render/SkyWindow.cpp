#include "chart/render/SkyWindow.h"

#include "chart/engine/S2CTransformer.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double RadPerDeg = 3.14159265358979323846 / 180;
// The projection stretches distances across the line of sight by up to
// π/2 within 90° of the centre, so a segment between points this far
// apart on the sky is at most this many times longer on the chart.
constexpr double MaxStretch = 1.5708;
// Pixels of slack for antialiasing and rounding.
constexpr double SlackPixels = 3;

}  // namespace

TUnitVector UnitVector(double ra, double dec) {
    const double a = ra * RadPerDeg, d = dec * RadPerDeg;
    const double c = std::cos(d);
    return {c * std::cos(a), c * std::sin(a), std::sin(d)};
}

TSkyWindow::TSkyWindow(const TS2CTransformer& transformer, int width, int height)
    : everything_(false),
      center_(UnitVector(transformer.CenterRA(), transformer.CenterDec())),
      centerRA_(transformer.CenterRA()),
      centerDec_(transformer.CenterDec()),
      scale_(transformer.Scale()) {
    const double dx = std::max(width / 2, width - width / 2) + 1.0;
    const double dy = std::max(height / 2, height - height / 2) + 1.0;
    imageRadius_ = std::hypot(dx, dy);
}

double TSkyWindow::limitFor(double degrees) const {
    if (everything_ || !(degrees < 180)) return -2;
    return std::cos(degrees * RadPerDeg);
}

double TSkyWindow::RadiusDegrees(double marginPixels) const {
    if (everything_) return 180;
    return (imageRadius_ + marginPixels + SlackPixels) / scale_;
}

double TSkyWindow::PointLimit(double marginPixels) const { return limitFor(RadiusDegrees(marginPixels)); }

double TSkyWindow::SegmentLimit(double maxDegrees) const {
    return limitFor(RadiusDegrees(0) + MaxStretch * maxDegrees);
}

}  // namespace chart
