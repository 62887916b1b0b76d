#pragma once

#include <cstdint>

// Sphere to chart: the azimuthal equidistant projection centred on the
// chart centre. The pixel distance of a point from the centre is
// proportional to its angular distance on the sky; north is up and east to
// the left, the sky as seen from inside the sphere. Angles in degrees;
// pixels from the chart centre, x to the right, y downwards.
//
// X, Y and Visible always describe the current point under the current
// centre, scale and flips: every setter recomputes them at once, so a
// caller reads them before its next setter call.

namespace chart {

class TS2CTransformer {
public:
    // Radius 400, centre at the north pole (RA 0°), current point RA 0°,
    // Dec 90°: X = Y = 0, visible; no flips.
    TS2CTransformer();

    // Allocates nothing; three sine/cosine pairs at most, one arccosine.
    void SetPoint(double ra, double dec);
    // Ignored unless > 0; Scale = radius / 90.
    void SetRadius(std::int32_t radius);
    // Pixels per degree. Radius = round(90 · value), ties to even, and
    // Scale = Radius / 90, so the 90° radius is a whole number of pixels. A
    // value that gives no radius of at least one pixel within the 32-bit
    // range is ignored.
    void SetScale(double pixelsPerDegree);
    void SetCenterDec(double dec);
    void SetCenterRA(double ra);
    // Mirror x (or y) in both directions of the transform.
    void SetFlipX(bool flip);
    void SetFlipY(bool flip);

    // Inverse transform of a pixel offset from the centre; the current point
    // stays as it is. RA in [0, 360), Dec in [−90, 90].
    void ScreenToSphere(std::int32_t x, std::int32_t y, double& ra, double& dec) const;

    std::int32_t Radius() const { return radius_; }
    double Scale() const { return scale_; }
    std::int32_t X() const { return x_; }
    std::int32_t Y() const { return y_; }
    double PointDec() const { return pointDec_; }
    double PointRA() const { return pointRA_; }
    double CenterDec() const { return centerDec_; }
    double CenterRA() const { return centerRA_; }
    // Less than 90° (plus 10⁻⁶ rad) from the centre.
    bool Visible() const { return visible_; }
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }

private:
    void tiltChanged();
    void project();

    std::int32_t radius_ = 400;
    double scale_ = 400.0 / 180.0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    double pointDec_ = 90;
    double pointRA_ = 0;
    double centerDec_ = 90;
    double centerRA_ = 0;
    bool visible_ = true;
    bool flipX_ = false;
    bool flipY_ = false;
    // Sine and cosine of the tilt 90° − CenterDec, kept for SetPoint.
    double sinTilt_ = 0;
    double cosTilt_ = 1;
};

}  // namespace chart
