#pragma once

#include "chart/engine/ChartElements.h"

#include <QImage>
#include <QPen>
#include <QRectF>

#include <map>
#include <optional>
#include <tuple>

// Small ellipses, filled or outlined, drawn once and then copied: a
// whole-sky chart has thousands of star discs and rings of a few sizes, and
// a smoothed ellipse costs Qt a curve flattened, stroked and filled each
// time, four times the pixels on a screen of device pixel ratio 2. A sprite
// is kept per size, colour, pen and place within its pixel, so each copy
// has the pixels the ellipse itself would have, up to the rounding of a
// blend.

namespace chart {

class TDiscSprites {
public:
    // Ellipses up to this many device pixels across are kept.
    static constexpr double MaxSize = 48;

    // The ellipse in `box` (device pixels, a pixel or more from the image's
    // top and left edges), filled with `fill` or outlined with `pen` (whose
    // width counts in device pixels), on a transparent image large enough
    // for it.
    const QImage& For(const QRectF& box, std::optional<TArgb> fill, const std::optional<QPen>& pen, bool antialias);

    // Whether a pen draws the same in a sprite: solid, opaque, no wider than
    // the sprite's border of a pixel around the box.
    static bool Copyable(const QPen& pen, double scale);

private:
    using TKey = std::tuple<double, double, double, double, std::int64_t, std::int64_t, double, bool>;
    std::map<TKey, QImage> sprites_;
};

}  // namespace chart
