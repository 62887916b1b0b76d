/*
 * Renders each small ellipse once with QPainter onto a transparent premultiplied image. The image
 * is cached in a map under a key built from the box, the fill, the pen colour, the pen width and
 * antialiasing, and later calls with the same key return that image. Copyable lets callers tell
 * whether a pen survives being drawn this way.
 */
#include "chart/render/DiscSprites.h"

#include <QPainter>
#include <QtMath>

namespace chart {

// A cosmetic pen is at least one device pixel wide whatever the scale, while any other pen is
// scaled. The limit of 2 keeps half the width inside the one-pixel border around the box.
bool TDiscSprites::Copyable(const QPen& pen, double scale) {
    const double width = pen.isCosmetic() ? std::max(pen.widthF(), 1.0) : pen.widthF() * scale;
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 &&
           width <= 2;
}

const QImage& TDiscSprites::For(const QRectF& box, std::optional<TArgb> fill, const std::optional<QPen>& pen,
                                bool antialias) {
    // A cosmetic width w is stored as −w−1, so a cosmetic and a scaled pen of the same width get
    // different keys. Colours widen to non-negative 64-bit values, so the −1 used for "no fill" or
    // "no pen" can never equal a real colour.
    const TKey key{box.x(),
                   box.y(),
                   box.width(),
                   box.height(),
                   fill ? static_cast<std::int64_t>(*fill) : -1,
                   pen ? static_cast<std::int64_t>(pen->color().rgba()) : -1,
                   pen ? (pen->isCosmetic() ? -pen->widthF() - 1 : pen->widthF()) : 0,
                   antialias};
    auto found = sprites_.find(key);
    if (found != sprites_.end()) return found->second;
    // A pixel of border beyond the box on every side holds a pen's half width.
    QImage sprite(qCeil(box.right()) + 2, qCeil(box.bottom()) + 2, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    {
        QPainter painter(&sprite);
        painter.setRenderHint(QPainter::Antialiasing, antialias);
        painter.setPen(pen ? *pen : QPen(Qt::NoPen));
        painter.setBrush(fill ? QBrush(QColor::fromRgba(*fill)) : QBrush(Qt::NoBrush));
        painter.drawEllipse(box);
    }
    // std::map never moves its elements when inserting, so the returned reference stays valid as
    // later sprites are added.
    return sprites_.emplace(key, std::move(sprite)).first->second;
}

}  // namespace chart
