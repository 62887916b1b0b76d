#pragma once

#include "chart/render/ChartCanvas.h"
#include "datasheet/DataSheetPdf.h"

#include <hpdf.h>

#include <functional>
#include <map>
#include <vector>

// The chart's canvas on a PDF page: stars and symbols as filled or stroked
// paths, lines as strokes, labels as text in the base-14 fonts. Latin text is
// set in Helvetica (WinAnsiEncoding, as the rest of the sheet); Greek letters
// in Symbol, the base-14 font that has them, so nothing is embedded and a
// sheet stays a few ten kilobytes. Everything is clipped to the chart's
// rectangle, as the picture's edges cut it.

namespace datasheet {

class TPdfChartCanvas final : public chart::TChartCanvas, private chart::TTextMeasure {
public:
    // A chart of width × height pixels with its lower-left corner at `place`.
    TPdfChartCanvas(const TPdfChartPlace& place, int width, int height);
    // Leaves the page's graphics state as it found it.
    ~TPdfChartCanvas() override;

    void SetSmoothing(bool antialias) override;
    void Translate(double dx, double dy) override;
    void Rotate(double degrees) override;
    void ClipEllipse(const QRectF& box) override;
    void ResetClip() override;
    void FillRect(const QRectF& box, chart::TArgb color) override;
    void DrawRect(const QRectF& box, const QPen& pen) override;
    void FillEllipse(const QRectF& box, chart::TArgb color) override;
    void DrawEllipse(const QRectF& box, const QPen& pen) override;
    void FillPolygon(const QPolygonF& polygon, chart::TArgb color) override;
    void DrawLine(const QPointF& from, const QPointF& to, const QPen& pen) override;
    void DrawLines(std::span<const QLineF> lines, const QPen& pen) override;
    void DrawTurnedEllipse(int x, int y, int w, int h, int rotation, const QPen& pen, const QRect& visible) override;
    chart::TChartFont Font(const chart::TFontSpec& spec) const override;
    void DrawText(const QString& text, const QPointF& topLeft, const chart::TChartFont& font,
                  chart::TArgb color) override;

private:
    // What the page's graphics state holds now, so unchanged settings are
    // not written again for every star.
    struct TState {
        int alpha = 255;
        long long fill = -1;
        long long stroke = -1;
        int dash = -1;
    };

    // A run of text in one font.
    struct TRun {
        HPDF_Font font;
        std::string bytes;
    };

    double Width(const chart::TFontSpec& spec, const QString& text) const override;
    std::vector<TRun> runs(const chart::TFontSpec& spec, const QString& text) const;
    QTransform device() const;
    // A drawing operation the PDF library refused ends the chart with its error.
    void ok(HPDF_STATUS status) const;
    void addPath(const QPainterPath& path);
    void setAlpha(int alpha);
    // The colour's alpha, and its red, green and blue through `set` unless
    // `current` holds them already.
    void setColour(chart::TArgb color, long long& current,
                   HPDF_STATUS (*set)(HPDF_Page, HPDF_REAL, HPDF_REAL, HPDF_REAL));
    void setFill(chart::TArgb color);
    void setStroke(const QPen& pen);
    // The closed path filled (or stroked); nothing for a transparent colour.
    void fillPath(const QPainterPath& path, chart::TArgb color);
    void strokePath(const QPainterPath& path, const QPen& pen);

    HPDF_Doc doc_;
    HPDF_Page page_;
    HPDF_Font regular_;
    HPDF_Font italic_;
    HPDF_Font greek_;
    bool antialias_ = false;
    bool clipped_ = false;
    QTransform transform_;
    TState state_;
    TState savedState_;
    std::map<int, HPDF_ExtGState> alphaStates_;
};

// The chart that `draw` renders put on the page as the picture file shows
// it: on black, outlined in black by its first and second last pixel rows
// and columns.
void PaintChartOnPage(const TPdfChartPlace& place, int width, int height,
                      const std::function<void(chart::TChartCanvas&)>& draw);

}  // namespace datasheet
