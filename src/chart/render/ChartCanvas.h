#pragma once

#include "chart/engine/ChartElements.h"
#include "chart/render/DiscSprites.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <span>
#include <string>
#include <unordered_map>

// The drawing surface of the chart: the few operations the chart draws
// with, on a 32-bit ARGB image (TRasterChartCanvas) or any other surface that
// implements them, so one drawing code serves the picture and the vector
// chart alike. Coordinates are pixels, y downwards.
//
// With smoothing on, integer coordinates lie on pixel centres, as the chart
// was laid out for: a one-pixel line along y = 5 covers row 5 rather than
// half of rows 4 and 5. Text is placed by the top-left corner of its
// layout box, and fonts are sized in points at 96 pixels per inch whatever
// the image's resolution, so a chart looks the same on every device.

namespace chart {

enum class TDashStyle { Solid, Dash, Dot };

// A font by family, size in points and style. Families that are not
// installed fall back to the generic sans-serif family.
struct TFontSpec {
    const char* Family = "Arial";
    double Points = 8;
    bool Italic = false;
};

// The families the chart asks for.
inline constexpr const char* LabelFamily = "Arial";
// Greek letters of Bayer designations: Unicode letters in the label family.
inline constexpr const char* GreekFamily = LabelFamily;
inline constexpr const char* SmallFamily = "Small Font";

// A 32-bit ARGB image of the size, transparent.
QImage CreateChartImage(int width, int height);

QColor ToQColor(TArgb argb);

// A width-1 pen; the dash patterns are those of the platform the chart was
// designed on (dash 3 on 1 off, dot 1 on 1 off).
QPen ChartPen(TArgb color, TDashStyle style = TDashStyle::Solid);

// Measured text widths kept across renderings, per font: measuring shapes
// the text, which costs more than everything else a label needs, and the
// chart measures the same names on every redraw.
class TTextWidthCache {
public:
    // Stays valid until the next Trim.
    QHash<QString, qreal>& For(const QFont& font);
    // Starts afresh when many fonts have gathered (the constellation names
    // take a new size at every zoom); called between renderings.
    void Trim();

private:
    std::unordered_map<std::string, QHash<QString, qreal>> byFont_;
};

// How a surface other than an image measures text: the width of a text in
// a font, in pixels of the chart.
class TTextMeasure {
public:
    virtual ~TTextMeasure() = default;
    virtual double Width(const TFontSpec& spec, const QString& text) const = 0;
};

// A font on a canvas with its measures.
class TChartFont {
public:
    // Measured by the metrics of the Qt font on the device.
    TChartFont(const QFont& font, const QPaintDevice* device, QHash<QString, qreal>* widths);
    // Measured by the surface: widths from `measure`, which must outlive the
    // font, and every layout box `height` pixels high.
    TChartFont(const TFontSpec& spec, const TTextMeasure& measure, double height);

    const TFontSpec& Spec() const { return spec_; }
    const QFont& Font() const { return font_; }
    // Only of a font measured by Qt.
    const QFontMetricsF& Metrics() const { return *metrics_; }
    // Width and height of the layout box of the text.
    QSizeF Measure(const QString& text) const;

private:
    TFontSpec spec_;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
    QHash<QString, qreal>* widths_ = nullptr;
    const TTextMeasure* measure_ = nullptr;
    double height_ = 0;
};

class TChartCanvas {
public:
    TChartCanvas(int width, int height) : width_(width), height_(height) {}
    virtual ~TChartCanvas() = default;
    TChartCanvas(const TChartCanvas&) = delete;
    TChartCanvas& operator=(const TChartCanvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Device pixels per canvas pixel: above 1 on a high-resolution image.
    virtual qreal DevicePixelRatio() const { return 1; }

    // Off (the default) or high-quality antialiasing.
    virtual void SetSmoothing(bool antialias) = 0;
    // Moves the origin; what is drawn stays.
    virtual void Translate(double dx, double dy) = 0;
    // Degrees, positive turning clockwise on the screen.
    virtual void Rotate(double degrees) = 0;

    // Only the inside of the ellipse is drawn on from now on.
    virtual void ClipEllipse(const QRectF& box) = 0;
    virtual void ResetClip() = 0;

    virtual void FillRect(const QRectF& box, TArgb color) = 0;
    virtual void DrawRect(const QRectF& box, const QPen& pen) = 0;
    virtual void FillEllipse(const QRectF& box, TArgb color) = 0;
    virtual void DrawEllipse(const QRectF& box, const QPen& pen) = 0;
    // The inside of the closed polygon, without an outline.
    virtual void FillPolygon(const QPolygonF& polygon, TArgb color) = 0;
    virtual void DrawLine(const QPointF& from, const QPointF& to, const QPen& pen) = 0;
    // Each line on its own, exactly as one DrawLine call each.
    virtual void DrawLines(std::span<const QLineF> lines, const QPen& pen) = 0;
    // The outline of the ellipse w × h centred on (x, y), its w axis turned
    // by `rotation` − 90 degrees, wherever it meets `visible` (whole pixels
    // of the current origin).
    virtual void DrawTurnedEllipse(int x, int y, int w, int h, int rotation, const QPen& pen,
                                   const QRect& visible) = 0;

    // Measured widths are kept in the cache from now on, where the surface
    // measures with Qt's fonts.
    void SetTextWidthCache(TTextWidthCache* cache) { widthCache_ = cache; }
    // The font for this canvas, with its measures.
    virtual TChartFont Font(const TFontSpec& spec) const = 0;
    // The text with its layout box's top-left corner at the point.
    virtual void DrawText(const QString& text, const QPointF& topLeft, const TChartFont& font, TArgb color) = 0;

protected:
    TTextWidthCache* widthCache_ = nullptr;

private:
    int width_;
    int height_;
};

// The canvas on an image, through a QPainter.
class TRasterChartCanvas final : public TChartCanvas {
public:
    // Paints on the image until the canvas is destroyed. An image of a
    // high-resolution screen is laid out in its device-independent pixels
    // and drawn with every device pixel.
    explicit TRasterChartCanvas(QImage& image);

    void SetSmoothing(bool antialias) override;
    void Translate(double dx, double dy) override;
    void Rotate(double degrees) override;
    void ClipEllipse(const QRectF& box) override;
    void ResetClip() override;
    void FillRect(const QRectF& box, TArgb color) override;
    void DrawRect(const QRectF& box, const QPen& pen) override;
    void FillEllipse(const QRectF& box, TArgb color) override;
    void DrawEllipse(const QRectF& box, const QPen& pen) override;
    void FillPolygon(const QPolygonF& polygon, TArgb color) override;
    void DrawLine(const QPointF& from, const QPointF& to, const QPen& pen) override;
    void DrawLines(std::span<const QLineF> lines, const QPen& pen) override;
    // Drawn on a bitmap of its own, turned there and put on the image whole
    // pixels: the turned outline then looks the same wherever it lies.
    void DrawTurnedEllipse(int x, int y, int w, int h, int rotation, const QPen& pen,
                           const QRect& visible) override;
    TChartFont Font(const TFontSpec& spec) const override;
    void DrawText(const QString& text, const QPointF& topLeft, const TChartFont& font, TArgb color) override;
    qreal DevicePixelRatio() const override { return painter_.device()->devicePixelRatioF(); }

    // The image with its top-left corner at the point (whole pixels of the
    // current origin), not resampled.
    void DrawImage(const QPoint& topLeft, const QImage& image);

private:
    void applyTransform();
    // A small ellipse, filled or outlined, copied from its sprite; false
    // when Qt must draw it (not opaque, large, turned, or across the edge of
    // the image or of the clip).
    bool drawFromSprite(const QRectF& box, std::optional<TArgb> fill, const std::optional<QPen>& pen);
    bool insideClip(const QRect& place) const;

    QImage& image_;
    QPainter painter_;
    std::optional<QRectF> clip_;  // the clipping ellipse, chart units
    TDiscSprites discs_;
    double dpi_;
    bool antialias_ = false;
    QTransform transform_;
};

}  // namespace chart
