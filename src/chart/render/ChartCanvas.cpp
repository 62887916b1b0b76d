/*
 * Provides the QPainter canvas the chart draws on, over a premultiplied ARGB image. Every method
 * that calls Qt declares a TAfterQtPainting guard, so the vector registers are reset on each way
 * out. transform_ holds the chart's own translations and turns, and applyTransform adds the
 * half-pixel shift when smoothing is on. Small opaque discs are blended straight into the image
 * from cached sprites. That happens only when the device transform merely scales and moves, and
 * the sprite lies wholly on the image and inside the clip ellipse. Fonts are scaled from 96 dpi to
 * the image's resolution, and their measured widths are cached per font.
 */
#include "chart/render/ChartCanvas.h"

#include "chart/render/VectorUnitState.h"

#include <QtMath>

#include <cmath>

#include <QPainterPath>

namespace chart {

namespace {

// The resolution the chart's point sizes were chosen for.
constexpr double DesignDpi = 96;
// Declared first in every method that hands drawing to Qt: on the way out
// the vector registers are left as the chart's arithmetic needs them (see
// VectorUnitState.h).
struct TAfterQtPainting {
    TAfterQtPainting() = default;
    // Without copies there is exactly one guard per scope, and one reset.
    TAfterQtPainting(const TAfterQtPainting&) = delete;
    TAfterQtPainting& operator=(const TAfterQtPainting&) = delete;
    // Runs after the Qt call has returned, on early returns too.
    ~TAfterQtPainting() { ClearUpperVectorHalves(); }
};

// A premultiplied pixel over an opaque one, as Qt blends them.
QRgb overOpaque(QRgb over, QRgb under) {
    // Because `under` is opaque, the result is opaque too.
    const unsigned alpha = qAlpha(over);
    if (alpha == 255) return over;
    if (alpha == 0) return under;
    const unsigned rest = 255 - alpha;
    // Red and blue are scaled by 255 − alpha together, each in its own 16-bit lane, with rounding.
    unsigned rb = (under & 0xff00ff) * rest;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    unsigned ag = ((under >> 8) & 0xff00ff) * rest;
    // Alpha and green are handled the same way but left at their own bit positions.
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    // Premultiplied colour means `over` is added as it stands.
    return over + (rb | ag);
}

// Beyond this many fonts (the constellation names take a new size at every
// zoom) the cache starts afresh.
constexpr std::size_t MaxCachedFonts = 64;

}  // namespace

QImage CreateChartImage(int width, int height) {
    // A new QImage's pixels are not set, so it is filled.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QColor ToQColor(TArgb argb) { return QColor::fromRgba(argb); }

QPen ChartPen(TArgb color, TDashStyle style) {
    QPen pen(ToQColor(color));
    pen.setWidthF(1.0);
    // Flat caps end a line at its endpoints rather than half a pen past them.
    pen.setCapStyle(Qt::FlatCap);
    switch (style) {
        case TDashStyle::Solid: break;
        // Qt counts dash lengths in pen widths, which here are single pixels.
        case TDashStyle::Dash: pen.setDashPattern({3, 1}); break;
        case TDashStyle::Dot: pen.setDashPattern({1, 1}); break;
    }
    return pen;
}

// The font key separates families, sizes and styles. unordered_map keeps references valid across
// inserts, so the returned hash lasts until Trim.
QHash<QString, qreal>& TTextWidthCache::For(const QFont& font) { return byFont_[font.key().toStdString()]; }

void TTextWidthCache::Trim() {
    // At 64 fonts the whole cache is dropped, not just the oldest entries.
    if (byFont_.size() >= MaxCachedFonts) byFont_.clear();
}

TChartFont::TChartFont(const QFont& font, const QPaintDevice* device, QHash<QString, qreal>* widths)
    : font_(font), metrics_(std::in_place, font, device), widths_(widths) {}

TChartFont::TChartFont(const TFontSpec& spec, const TTextMeasure& measure, double height)
    : spec_(spec), measure_(&measure), height_(height) {}

QSizeF TChartFont::Measure(const QString& text) const {
    // A surface measure wins. Without a cache, Qt measures every call. Otherwise each text is
    // shaped only once per font.
    if (measure_) return {measure_->Width(spec_, text), height_};
    if (!widths_) return {metrics_->horizontalAdvance(text), metrics_->height()};
    auto found = widths_->constFind(text);
    if (found == widths_->constEnd()) found = widths_->insert(text, metrics_->horizontalAdvance(text));
    // Hashing the text leaves the vector registers as a fill does.
    ClearUpperVectorHalves();
    return {found.value(), metrics_->height()};
}

TRasterChartCanvas::TRasterChartCanvas(QImage& image)
    : TChartCanvas(qRound(image.deviceIndependentSize().width()), qRound(image.deviceIndependentSize().height())),
      image_(image), painter_(&image), dpi_(image.logicalDpiY()) {
    // !(dpi_ > 0) also catches NaN, so the font scaling never divides by zero.
    if (!(dpi_ > 0)) dpi_ = DesignDpi;
    // Smoothing starts off, matching SetSmoothing's default. Text is always smoothed.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void TRasterChartCanvas::applyTransform() {
    // Half a pixel puts integer coordinates on pixel centres for smoothed drawing.
    const double shift = antialias_ ? 0.5 : 0.0;
    // The shift is applied after transform_, so it is half a device-side pixel whatever the
    // rotation.
    painter_.setWorldTransform(transform_ * QTransform::fromTranslate(shift, shift));
}

void TRasterChartCanvas::SetSmoothing(bool antialias) {
    antialias_ = antialias;
    painter_.setRenderHint(QPainter::Antialiasing, antialias);
    applyTransform();
}

void TRasterChartCanvas::Translate(double dx, double dy) {
    // New moves and turns go before transform_, that is, in the current, already turned
    // coordinates.
    transform_ = QTransform::fromTranslate(dx, dy) * transform_;
    applyTransform();
}

void TRasterChartCanvas::Rotate(double degrees) {
    QTransform rotation;
    rotation.rotate(degrees);
    transform_ = rotation * transform_;
    applyTransform();
}

void TRasterChartCanvas::ClipEllipse(const QRectF& box) {
    const TAfterQtPainting cleared;
    QPainterPath path;
    path.addEllipse(box);
    painter_.setClipPath(path);
    // Kept in chart units and mapped by the device transform when insideClip tests it.
    clip_ = box;
}

void TRasterChartCanvas::ResetClip() {
    // The painter state and clip_ are cleared together.
    painter_.setClipping(false);
    clip_.reset();
}

void TRasterChartCanvas::FillRect(const QRectF& box, TArgb color) {
    const TAfterQtPainting cleared;
    painter_.fillRect(box, ToQColor(color));
}

void TRasterChartCanvas::DrawRect(const QRectF& box, const QPen& pen) {
    const TAfterQtPainting cleared;
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(box);
}

bool TRasterChartCanvas::drawFromSprite(const QRectF& box, std::optional<TArgb> fill, const std::optional<QPen>& pen) {
    const QTransform& device = painter_.deviceTransform();
    // A rotated or sheared device, or another pixel format, cannot take a row-by-row copy.
    if (device.type() > QTransform::TxScale || image_.format() != QImage::Format_ARGB32_Premultiplied) return false;
    // The sprite path only handles opaque fills and pens the sprites can copy at this scale.
    if ((fill && qAlpha(*fill) != 255) || (pen && !TDiscSprites::Copyable(*pen, device.m11()))) return false;
    const QRectF target = device.mapRect(box);
    if (!(target.width() > 0 && target.height() > 0) || target.width() > TDiscSprites::MaxSize ||
        target.height() > TDiscSprites::MaxSize)
        return false;
    // The sprite's corner on whole device pixels, two pixels outside the box.
    const QPoint corner(static_cast<int>(std::floor(target.x())) - 2, static_cast<int>(std::floor(target.y())) - 2);
    std::optional<QPen> devicePen = pen;
    // Cosmetic pens are already in device pixels, while others are scaled to device size.
    if (devicePen && !devicePen->isCosmetic()) devicePen->setWidthF(devicePen->widthF() * device.m11());
    // For a target at x = 10.3, the corner is 8, and the disc sits 2.3 pixels into its sprite, so
    // its sub-pixel place is kept.
    const QImage& sprite = discs_.For(target.translated(-corner), fill, devicePen, antialias_);
    const QRect place(corner, sprite.size());
    // Wholly on the image and inside the clip, else Qt draws it.
    if (!image_.rect().contains(place) || (clip_ && !insideClip(place))) return false;
    // Blends each sprite pixel over the image pixel beneath it.
    for (int y = 0; y < sprite.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(sprite.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(image_.scanLine(place.top() + y)) + place.left();
        for (int x = 0; x < sprite.width(); ++x) to[x] = overOpaque(from[x], to[x]);
    }
    return true;
}

bool TRasterChartCanvas::insideClip(const QRect& place) const {
    const QRectF ellipse = painter_.deviceTransform().mapRect(*clip_);
    const QPointF middle = ellipse.center();
    const double rx = ellipse.width() / 2, ry = ellipse.height() / 2;
    // QRect right() and bottom() are inclusive, so + 1 gives the outer pixel edges.
    for (const QPointF corner : {QPointF(place.left(), place.top()), QPointF(place.right() + 1, place.top()),
                                 QPointF(place.left(), place.bottom() + 1),
                                 QPointF(place.right() + 1, place.bottom() + 1)}) {
        const double dx = (corner.x() - middle.x()) / rx, dy = (corner.y() - middle.y()) / ry;
        // The ellipse is convex, so four corners strictly inside put the whole rectangle inside.
        if (dx * dx + dy * dy >= 1) return false;
    }
    return true;
}

void TRasterChartCanvas::FillEllipse(const QRectF& box, TArgb color) {
    const TAfterQtPainting cleared;
    // The guard comes first, so the registers are reset on both the sprite and the Qt path.
    if (drawFromSprite(box, color, std::nullopt)) return;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(color));
    painter_.drawEllipse(box);
}

void TRasterChartCanvas::FillPolygon(const QPolygonF& polygon, TArgb color) {
    const TAfterQtPainting cleared;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(color));
    painter_.drawPolygon(polygon);
}

void TRasterChartCanvas::DrawEllipse(const QRectF& box, const QPen& pen) {
    const TAfterQtPainting cleared;
    if (drawFromSprite(box, std::nullopt, pen)) return;
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(box);
}

void TRasterChartCanvas::DrawLine(const QPointF& from, const QPointF& to, const QPen& pen) {
    const TAfterQtPainting cleared;
    painter_.setPen(pen);
    painter_.drawLine(QLineF(from, to));
}

void TRasterChartCanvas::DrawLines(std::span<const QLineF> lines, const QPen& pen) {
    // Returns before the guard, since nothing reaches Qt.
    if (lines.empty()) return;
    const TAfterQtPainting cleared;
    painter_.setPen(pen);
    painter_.drawLines(lines.data(), static_cast<int>(lines.size()));
}

TChartFont TRasterChartCanvas::Font(const TFontSpec& spec) const {
    QFont font(QString::fromLatin1(spec.Family));
    font.setStyleHint(QFont::SansSerif);
    // The point size the device needs to give the design's pixel size.
    font.setPointSizeF(spec.Points * DesignDpi / dpi_);
    // An 8-point label on a 144 dpi image gets 8 × 96 / 144 ≈ 5.33 points, which is the pixel size
    // 8 points has at 96 dpi.
    font.setItalic(spec.Italic);
    // The font is measured against the painter's device, using the shared width cache when one is
    // set.
    return TChartFont(font, painter_.device(), widthCache_ ? &widthCache_->For(font) : nullptr);
}

void TRasterChartCanvas::DrawText(const QString& text, const QPointF& topLeft, const TChartFont& font, TArgb color) {
    const TAfterQtPainting cleared;
    painter_.setFont(font.Font());
    painter_.setPen(ToQColor(color));
    // Qt places text by its baseline, so the ascent moves the top-left corner down to it.
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + font.Metrics().ascent()), text);
}

void TRasterChartCanvas::DrawImage(const QPoint& topLeft, const QImage& image) {
    const TAfterQtPainting cleared;
    // transform_ is used without the half-pixel shift, so the image lands on whole pixels.
    const QPointF device = transform_.map(QPointF(topLeft));
    painter_.save();
    // With no transform, the image is neither turned nor resampled. save/restore brings back the
    // chart's transform and pen.
    painter_.resetTransform();
    painter_.drawImage(QPointF(qRound(device.x()), qRound(device.y())), image);
    painter_.restore();
}

void TRasterChartCanvas::DrawTurnedEllipse(int x, int y, int w, int h, int rotation, const QPen& pen,
                                           const QRect& visible) {
    // A square of side w + 1 centred on (x, y).
    const QRect whole(x - w / 2, y - w / 2, w + 1, w + 1);
    // For x = 100, y = 50, w = 20, the square is (90, 40, 21, 21). With visible starting at x =
    // 95, only (95, 40, 16, 21) is drawn.
    const QRect part = whole.intersected(visible);
    if (part.isEmpty()) return;
    // As fine as the canvas's own pixels, on a high-resolution image too.
    const qreal ratio = DevicePixelRatio();
    QImage bitmap = CreateChartImage(qCeil(part.width() * ratio), qCeil(part.height() * ratio));
    // The small canvas then reads its size as that of `part` in chart pixels.
    bitmap.setDevicePixelRatio(ratio);
    {
        // The small canvas's painter ends when the block closes, before the bitmap is put on the
        // image.
        TRasterChartCanvas small(bitmap);
        // The bitmap's own origin would be at the whole bitmap's corner.
        small.Translate(whole.left() - part.left(), whole.top() - part.top());
        // Moves to the ellipse's centre inside the whole square, then turns there.
        small.Translate(w / 2, w / 2);
        small.Rotate(rotation - 90);
        small.DrawEllipse(QRectF(-(w / 2), -(h / 2), w, h), pen);
    }
    // Puts the bitmap on the image at whole pixels through DrawImage.
    DrawImage(part.topLeft(), bitmap);
}

}  // namespace chart
