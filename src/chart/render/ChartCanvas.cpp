#include "chart/render/ChartCanvas.h"

#include "chart/render/VectorUnitState.h"

#include <QtMath>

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
    TAfterQtPainting(const TAfterQtPainting&) = delete;
    TAfterQtPainting& operator=(const TAfterQtPainting&) = delete;
    ~TAfterQtPainting() { ClearUpperVectorHalves(); }
};

// Beyond this many fonts (the constellation names take a new size at every
// zoom) the cache starts afresh.
constexpr std::size_t MaxCachedFonts = 64;

}  // namespace

QImage CreateChartImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QColor ToQColor(TArgb argb) { return QColor::fromRgba(argb); }

QPen ChartPen(TArgb color, TDashStyle style) {
    QPen pen(ToQColor(color));
    pen.setWidthF(1.0);
    pen.setCapStyle(Qt::FlatCap);
    switch (style) {
        case TDashStyle::Solid: break;
        case TDashStyle::Dash: pen.setDashPattern({3, 1}); break;
        case TDashStyle::Dot: pen.setDashPattern({1, 1}); break;
    }
    return pen;
}

QHash<QString, qreal>& TTextWidthCache::For(const QFont& font) { return byFont_[font.key().toStdString()]; }

void TTextWidthCache::Trim() {
    if (byFont_.size() >= MaxCachedFonts) byFont_.clear();
}

TChartFont::TChartFont(const QFont& font, const QPaintDevice* device, QHash<QString, qreal>* widths)
    : font_(font), metrics_(std::in_place, font, device), widths_(widths) {}

TChartFont::TChartFont(const TFontSpec& spec, const TTextMeasure& measure, double height)
    : spec_(spec), measure_(&measure), height_(height) {}

QSizeF TChartFont::Measure(const QString& text) const {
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
      painter_(&image), dpi_(image.logicalDpiY()) {
    if (!(dpi_ > 0)) dpi_ = DesignDpi;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void TRasterChartCanvas::applyTransform() {
    // Half a pixel puts integer coordinates on pixel centres for smoothed drawing.
    const double shift = antialias_ ? 0.5 : 0.0;
    painter_.setWorldTransform(transform_ * QTransform::fromTranslate(shift, shift));
}

void TRasterChartCanvas::SetSmoothing(bool antialias) {
    antialias_ = antialias;
    painter_.setRenderHint(QPainter::Antialiasing, antialias);
    applyTransform();
}

void TRasterChartCanvas::Translate(double dx, double dy) {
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
}

void TRasterChartCanvas::ResetClip() { painter_.setClipping(false); }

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

void TRasterChartCanvas::FillEllipse(const QRectF& box, TArgb color) {
    const TAfterQtPainting cleared;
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
    font.setItalic(spec.Italic);
    return TChartFont(font, painter_.device(), widthCache_ ? &widthCache_->For(font) : nullptr);
}

void TRasterChartCanvas::DrawText(const QString& text, const QPointF& topLeft, const TChartFont& font, TArgb color) {
    const TAfterQtPainting cleared;
    painter_.setFont(font.Font());
    painter_.setPen(ToQColor(color));
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + font.Metrics().ascent()), text);
}

void TRasterChartCanvas::DrawImage(const QPoint& topLeft, const QImage& image) {
    const TAfterQtPainting cleared;
    const QPointF device = transform_.map(QPointF(topLeft));
    painter_.save();
    painter_.resetTransform();
    painter_.drawImage(QPointF(qRound(device.x()), qRound(device.y())), image);
    painter_.restore();
}

void TRasterChartCanvas::DrawTurnedEllipse(int x, int y, int w, int h, int rotation, const QPen& pen,
                                           const QRect& visible) {
    const QRect whole(x - w / 2, y - w / 2, w + 1, w + 1);
    const QRect part = whole.intersected(visible);
    if (part.isEmpty()) return;
    // As fine as the canvas's own pixels, on a high-resolution image too.
    const qreal ratio = DevicePixelRatio();
    QImage bitmap = CreateChartImage(qCeil(part.width() * ratio), qCeil(part.height() * ratio));
    bitmap.setDevicePixelRatio(ratio);
    {
        TRasterChartCanvas small(bitmap);
        // The bitmap's own origin would be at the whole bitmap's corner.
        small.Translate(whole.left() - part.left(), whole.top() - part.top());
        small.Translate(w / 2, w / 2);
        small.Rotate(rotation - 90);
        small.DrawEllipse(QRectF(-(w / 2), -(h / 2), w, h), pen);
    }
    DrawImage(part.topLeft(), bitmap);
}

}  // namespace chart
