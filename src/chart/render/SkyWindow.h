#pragma once

// The part of the sky an image of the chart can show, for skipping objects
// and line segments that could not touch it. Skipping only ever leaves out
// what would be drawn entirely outside the image, so a chart drawn with the
// window looks exactly like one drawn without it.

namespace chart {

class TS2CTransformer;

struct TUnitVector {
    double x = 0;
    double y = 0;
    double z = 1;
};

// The direction of a sky position in degrees.
TUnitVector UnitVector(double ra, double dec);

inline double Dot(const TUnitVector& a, const TUnitVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

class TSkyWindow {
public:
    // The whole sky: nothing is skipped.
    TSkyWindow() = default;
    // The image of width × height pixels centred on the transformer's centre
    // at its scale.
    TSkyWindow(const TS2CTransformer& transformer, int width, int height);

    // The cosine of the angular distance from the centre beyond which a
    // point drawn with up to `marginPixels` around it cannot touch the
    // image; −2 when every point may.
    double PointLimit(double marginPixels) const;
    // The same for straight segments between points at most `maxDegrees`
    // apart on the sky: a segment whose two ends both lie beyond the limit
    // cannot cross the image.
    double SegmentLimit(double maxDegrees) const;
    // The angular radius in degrees of the same region (at least 180 when
    // everything may show).
    double RadiusDegrees(double marginPixels) const;

    bool Near(const TUnitVector& point, double limit) const { return Dot(point, center_) >= limit; }
    const TUnitVector& Center() const { return center_; }
    double CenterRA() const { return centerRA_; }
    double CenterDec() const { return centerDec_; }

private:
    double limitFor(double degrees) const;

    bool everything_ = true;
    TUnitVector center_;
    double centerRA_ = 0;
    double centerDec_ = 90;
    double scale_ = 1;
    double imageRadius_ = 0;  // pixels from the chart centre to the farthest image pixel
};

}  // namespace chart
