#pragma once

// The deep-sky layer: every loaded object of an enabled kind that the zoom
// lets through, with its symbol and, when the zoom allows, its label.

#include <QPen>
#include <QRect>

namespace chart {

class TChartCanvas;
struct TRenderContext;

void DrawDeepSkyObjects(TRenderContext& context);

// An ellipse outline w wide and h high, turned by `rotation` degrees
// (clockwise on the screen) from upright, centred at (x, y) of the canvas.
// On an image it is drawn without smoothing on a transparent bitmap of
// (w + 1) × (w + 1) pixels, which is then put on the canvas, and only the
// part of that bitmap that falls within `visible` (canvas coordinates) is
// made; other surfaces draw the turned outline itself.
void RotatedEllipse(TChartCanvas& canvas, const QPen& pen, int x, int y, int w, int h, int rotation,
                    const QRect& visible);

}  // namespace chart
