#include "chart/engine/S2CTransformer.h"

#include "astro/AngleMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {

namespace {

using astro::Extended;

constexpr double RadPerDeg = static_cast<double>(astro::RadPerDeg);
constexpr double DegPerRad = static_cast<double>(astro::DegPerRad);
constexpr double HalfPi = static_cast<double>(astro::Pi / 2);
// Radians by which a point may lie beyond 90° from the centre and still
// count as visible: exactly 90° must be visible despite rounding.
constexpr double VisibilityMargin = 1e-6;
constexpr double QuarterCircle = 90;

// Nearest pixel, ties to even. Points far beyond the horizon of a deeply
// zoomed chart, and non-numbers, must not overflow the conversion.
std::int32_t toPixel(double value) {
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded)) return 0;
    return static_cast<std::int32_t>(std::clamp(rounded, -limit, limit));
}

}  // namespace

TS2CTransformer::TS2CTransformer() {
    tiltChanged();
    project();
}

void TS2CTransformer::SetPoint(double ra, double dec) {
    pointRA_ = ra;
    pointDec_ = dec;
    project();
}

void TS2CTransformer::SetRadius(std::int32_t radius) {
    if (radius <= 0) return;
    radius_ = radius;
    scale_ = radius / QuarterCircle;
    project();
}

void TS2CTransformer::SetScale(double pixelsPerDegree) {
    if (!(pixelsPerDegree > 0)) return;
    const double radius = std::nearbyint(QuarterCircle * pixelsPerDegree);
    if (!(radius >= 1 && radius <= std::numeric_limits<std::int32_t>::max())) return;
    radius_ = static_cast<std::int32_t>(radius);
    scale_ = radius_ / QuarterCircle;
    project();
}

void TS2CTransformer::SetCenterDec(double dec) {
    centerDec_ = dec;
    tiltChanged();
    project();
}

void TS2CTransformer::SetCenterRA(double ra) {
    centerRA_ = ra;
    project();
}

void TS2CTransformer::SetFlipX(bool flip) {
    flipX_ = flip;
    project();
}

void TS2CTransformer::SetFlipY(bool flip) {
    flipY_ = flip;
    project();
}

void TS2CTransformer::tiltChanged() {
    const double tilt = (QuarterCircle - centerDec_) * RadPerDeg;
    sinTilt_ = std::sin(tilt);
    cosTilt_ = std::cos(tilt);
}

// The sphere turned by the tilt about the axis through azimuth 0, with the
// chart centre going to the pole of the turned sphere. The azimuth A′ of
// the turned point enters only through its sine and cosine, which come
// straight from the rotated vector.
void TS2CTransformer::project() {
    const double azimuth = (QuarterCircle - pointRA_ + centerRA_) * RadPerDeg;
    const double elevation = pointDec_ * RadPerDeg;
    const double sinA = std::sin(azimuth), cosA = std::cos(azimuth);
    const double sinH = std::sin(elevation), cosH = std::cos(elevation);
    const double u = cosH * cosA;
    const double v = cosTilt_ * cosH * sinA - sinTilt_ * sinH;
    const double w = sinTilt_ * cosH * sinA + cosTilt_ * sinH;
    const double turnedElevation = HalfPi - std::acos(std::clamp(w, -1.0, 1.0));
    visible_ = turnedElevation > -VisibilityMargin;
    const double r = (QuarterCircle - turnedElevation * DegPerRad) * scale_;
    const double horizontal = std::sqrt(u * u + v * v);
    double sinTurned = 0, cosTurned = 1;  // the azimuth of ArcTan2(0, 0)
    if (horizontal > 0) {
        sinTurned = v / horizontal;
        cosTurned = u / horizontal;
    }
    y_ = toPixel(r * sinTurned);
    x_ = -toPixel(r * cosTurned);
    if (flipY_) y_ = -y_;
    if (flipX_) x_ = -x_;
}

void TS2CTransformer::ScreenToSphere(std::int32_t x, std::int32_t y, double& ra, double& dec) const {
    Extended px = x, py = y;
    if (flipX_) px = -px;
    if (flipY_) py = -py;
    const Extended scale = scale_;
    if (px != 0) {
        // Starting from the azimuth turned by 180° makes the forward rotation
        // serve as the inverse; the result's azimuth comes out turned by 180°
        // as well, which the −90 below absorbs.
        const Extended azimuth = astro::ArcTan2(-py, px);
        const Extended elevation = (QuarterCircle - std::sqrt(px * px + py * py) / scale) * astro::RadPerDeg;
        const Extended tilt = (QuarterCircle - centerDec_) * astro::RadPerDeg;
        const Extended cz = std::sin(elevation), sz = std::cos(elevation);
        const Extended u = sz * std::cos(azimuth);
        const Extended v = std::cos(tilt) * sz * std::sin(azimuth) - std::sin(tilt) * cz;
        const Extended w = std::sin(tilt) * sz * std::sin(azimuth) + std::cos(tilt) * cz;
        const Extended turnedElevation = astro::Pi / 2 - astro::ArcCos(w);
        const Extended turnedAzimuth = astro::ArcTan2(v, u);
        ra = static_cast<double>(
            astro::NormalizePositive((-QuarterCircle - turnedAzimuth * astro::DegPerRad + centerRA_) * astro::RadPerDeg) *
            astro::DegPerRad);
        dec = static_cast<double>(astro::NormalizeSigned(turnedElevation) * astro::DegPerRad);
    } else {
        // Straight up or down from the centre. When the pole lies on that
        // line the declination passes ±90°; it is folded over the pole.
        Extended alpha = astro::NormalizePositive(centerRA_ * astro::RadPerDeg) * astro::DegPerRad;
        Extended delta = astro::NormalizeSigned((centerDec_ - py / scale) * astro::RadPerDeg) * astro::DegPerRad;
        if (delta > 90 || delta < -90) {
            delta = (delta > 0 ? 180 : -180) - delta;
            alpha = astro::NormalizePositive((alpha + 180) * astro::RadPerDeg) * astro::DegPerRad;
        }
        ra = static_cast<double>(alpha);
        dec = static_cast<double>(delta);
    }
    if (ra >= 360) ra -= 360;
}

}  // namespace chart
