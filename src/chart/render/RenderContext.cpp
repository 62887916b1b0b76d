/*
 * Small helpers shared by the layers: projecting a point, the image bounds with a one-pixel
 * margin, and drawing a batch of segments.
 */
#include "chart/render/RenderContext.h"

#include "chart/engine/S2CTransformer.h"

namespace chart {

TProjected Project(TS2CTransformer& transformer, double ra, double dec) {
    // X, Y and Visible describe the last point set, so they are read straight after SetPoint.
    transformer.SetPoint(ra, dec);
    return {transformer.X(), transformer.Y(), transformer.Visible()};
}

QRectF ImageArea(const TRenderContext& context) {
    // Example: Width 801 gives x from −(400) − 2 = −402 and a width of 805.
    return QRectF(-(context.Width / 2) - 2, -(context.Height / 2) - 2, context.Width + 4, context.Height + 4);
}

void TLineBatch::Draw(TChartCanvas& canvas, const QPen& pen) {
    canvas.DrawLines(lines_, pen);
    // Emptied after drawing, so the batch can be reused for another pen.
    lines_.clear();
}

}  // namespace chart
