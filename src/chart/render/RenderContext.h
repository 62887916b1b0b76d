#pragma once

#include "chart/engine/S2CTransformer.h"
#include "chart/render/ChartCanvas.h"
#include "chart/render/SkyWindow.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <vector>

// What every layer of the chart draws with: the canvas with its origin at
// the chart centre, the projection, the colours and options, the objects,
// and the sky window for skipping what cannot show.

namespace chart {

class TChartElements;
class TLabelPlacer;
class TSkyObjects;

struct TRenderContext {
    TChartCanvas& Canvas;
    TS2CTransformer& Transformer;
    const TChartElements& Elements;
    const TSkyObjects& Sky;
    TSkyWindow Window;
    int Width = 0;
    int Height = 0;
    // Where labels go to be kept apart; none: each label is drawn at its
    // place as its object is drawn.
    TLabelPlacer* Labels = nullptr;
};

// A projected point: the transformer's X, Y and Visible read at once.
struct TProjected {
    int X = 0;
    int Y = 0;
    bool Visible = false;

    QPointF Point() const { return QPointF(X, Y); }
};

TProjected Project(TS2CTransformer& transformer, double ra, double dec);

// The image in canvas coordinates, a pixel larger on every side: whatever
// lies wholly outside it cannot show.
QRectF ImageArea(const TRenderContext& context);

// Segments gathered for one pen and drawn together, each exactly as if on
// its own.
class TLineBatch {
public:
    // A segment without length draws nothing and is left out.
    void Add(const TProjected& from, const TProjected& to) {
        if (from.X != to.X || from.Y != to.Y) lines_.emplace_back(from.Point(), to.Point());
    }
    void Draw(TChartCanvas& canvas, const QPen& pen);

private:
    std::vector<QLineF> lines_;
};

// Adds a polyline of sky points to the batch segment by segment, a segment
// only when both ends are visible, skipping the segments the window says
// cannot reach the image within `limit` (TSkyWindow::SegmentLimit).
// `point(i)` gives point i as {ra, dec, direction}.
template <typename PointAt>
void AddSkyPolyline(TRenderContext& context, TLineBatch& batch, int count, double limit, PointAt point) {
    TProjected previous;
    bool previousProjected = false;
    bool previousNear = false;
    for (int i = 0; i < count; ++i) {
        const auto& [ra, dec, direction] = point(i);
        const bool near = context.Window.Near(direction, limit);
        if (i > 0 && (near || previousNear)) {
            if (!previousProjected) {
                const auto& [pra, pdec, pdirection] = point(i - 1);
                previous = Project(context.Transformer, pra, pdec);
            }
            const TProjected current = Project(context.Transformer, ra, dec);
            if (previous.Visible && current.Visible) batch.Add(previous, current);
            previous = current;
            previousProjected = true;
        } else {
            previousProjected = false;
        }
        previousNear = near;
    }
}

}  // namespace chart
