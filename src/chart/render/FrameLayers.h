#pragma once

#include "chart/engine/ChartElements.h"

#include <QRectF>

#include <optional>

class QPainter;

// The frame of the chart: coordinate grid, chart circle, ecliptic and
// legend, and the mark of the selected star that the window paints over
// the finished chart.

namespace chart {

class TChartCanvas;
class TS2CTransformer;
struct TRenderContext;

// Grid spacing and pan steps in whole degrees: the smallest of 10, 5, 2
// and 1 degrees that spans more than 150 pixels, else 15.
struct TPanSteps {
    int RA = 15;
    int Dec = 15;
};

int PanStep(double pixelsPerDegree);
// Declination from the scale; right ascension from the scale shrunk by
// the cosine of the centre's declination.
TPanSteps PanSteps(const TS2CTransformer& transformer);

// Degrees between the ecliptic's ticks: 10 up to R = 2000, else 5.
int EclipticTickStep(int radius);

// The legend box's size in pixels.
inline constexpr int LegendWidth = 240;
inline constexpr int LegendHeight = 231;

void DrawGrid(TRenderContext& context);
void DrawChartCircle(TRenderContext& context);
void DrawEcliptic(TRenderContext& context, double epochJD);
// With its top-left corner at (x0, y0) of the canvas.
void DrawLegend(TRenderContext& context, int x0, int y0);

// The red circle round the selected star, painted over the chart image
// when the star is on the near side of the sky. Width and height are the
// paint area's.
void PaintStarMark(QPainter& painter, TS2CTransformer& transformer, int width, int height, double ra, double dec,
                   TArgb colour = 0xFFFF0000);

// The same circle on a chart's own canvas (its origin at the top-left
// corner), so the pictures and the vector charts of the data sheets mark
// their star as the window does.
void DrawStarMark(TChartCanvas& canvas, TS2CTransformer& transformer, double ra, double dec,
                  TArgb colour = 0xFFFF0000);

// Where the circle goes on a paint area of width × height; none when the
// star is on the far side of the sky.
std::optional<QRectF> StarMarkBox(TS2CTransformer& transformer, int width, int height, double ra, double dec);

}  // namespace chart
