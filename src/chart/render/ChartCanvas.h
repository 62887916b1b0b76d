#pragma once

#include "chart/engine/ChartElements.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <span>
#include <string>
#include <unordered_map>

// The drawing surface of the chart: a canvas on a 32-bit ARGB image with the
// few operations the chart draws with. Coordinates are pixels, y downwards.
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

// A font on a canvas with its measures.
class TChartFont {
public:
    TChartFont(const QFont& font, const QPaintDevice* device, QHash<QString, qreal>* widths);

    const QFont& Font() const { return font_; }
    const QFontMetricsF& Metrics() const { return metrics_; }
    // Width and height of the layout box of the text.
    QSizeF Measure(const QString& text) const;

private:
    QFont font_;
    QFontMetricsF metrics_;
    QHash<QString, qreal>* widths_;
};

class TChartCanvas {
public:
    // Paints on the image until the canvas is destroyed.
    explicit TChartCanvas(QImage& image);
    TChartCanvas(const TChartCanvas&) = delete;
    TChartCanvas& operator=(const TChartCanvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Device pixels per canvas pixel: above 1 on a high-resolution image.
    qreal DevicePixelRatio() const { return painter_.device()->devicePixelRatioF(); }

    // Off (the default) or high-quality antialiasing.
    void SetSmoothing(bool antialias);
    // Moves the origin; the image is not redrawn.
    void Translate(double dx, double dy);
    // Degrees, positive turning clockwise on the screen.
    void Rotate(double degrees);

    // Only the inside of the ellipse is drawn on from now on.
    void ClipEllipse(const QRectF& box);
    void ResetClip();

    void FillRect(const QRectF& box, TArgb color);
    void DrawRect(const QRectF& box, const QPen& pen);
    void FillEllipse(const QRectF& box, TArgb color);
    void DrawEllipse(const QRectF& box, const QPen& pen);
    void DrawLine(const QPointF& from, const QPointF& to, const QPen& pen);
    // Each line on its own, exactly as one DrawLine call each.
    void DrawLines(std::span<const QLineF> lines, const QPen& pen);

    // Measured widths are kept in the cache from now on.
    void SetTextWidthCache(TTextWidthCache* cache) { widthCache_ = cache; }
    // The font for this canvas, with its measures.
    TChartFont Font(const TFontSpec& spec) const;
    // The text with its layout box's top-left corner at the point.
    void DrawText(const QString& text, const QPointF& topLeft, const TChartFont& font, TArgb color);

    // The image with its top-left corner at the point (whole pixels of the
    // current origin), not resampled.
    void DrawImage(const QPoint& topLeft, const QImage& image);

    QPainter& Painter() { return painter_; }

private:
    void applyTransform();

    QPainter painter_;
    int width_;
    int height_;
    double dpi_;
    bool antialias_ = false;
    QTransform transform_;
    TTextWidthCache* widthCache_ = nullptr;
};

}  // namespace chart
