#pragma once

#include "chart/engine/ChartViewport.h"

#include <optional>

// Moving the chart under the pointer: the views that keep a sky point at a
// place of the paint area while the chart is dragged or zoomed about the
// mouse. Places are pixels from the chart centre, x to the right and y
// downwards, as the projection counts them; the scale of a view is the
// paint-area height over its field of view, as the projection keeps it
// (a whole number of pixels for the 90° radius).

namespace chart {

// The chart centre from which `point` shows at (x, y) at `scale` pixels per
// degree, north up. Two centres do in general; the one nearer `near` is
// taken, its right ascension within 180° of near's so that a drag never
// jumps by a turn. nullopt when no centre does (the point would have to
// pass over a pole) or the place lies 180° or more from the centre.
std::optional<TSkyPoint> CenterShowing(TSkyPoint point, double x, double y, double scale, TSkyPoint near);

// The pixels per degree the projection uses for the view on a paint area
// `height` pixels high.
double ViewScale(const TChartView& view, int height);

// The sky point at (x, y) under the view.
TSkyPoint SkyAt(const TChartView& view, int height, int x, int y);

// The view with the field of view `viewAngle` (limited to 2..180), its
// centre moved so that the sky point at (x, y) stays there. The centre
// stays where it is when no centre near it keeps the point.
TChartView ZoomedAbout(const TChartView& view, int height, double viewAngle, int x, int y);

// A step of a drag from (fromX, fromY) to (toX, toY) with `grabbed` held
// under the pointer.
struct TDragStep {
    TChartView View;
    TSkyPoint Grabbed;
};

// The view moved so that the grabbed point shows at the pointer's new place.
// By a pole, where no centre near the old one shows it there (the point
// would have to pass over the pole), the chart turns about the pole with
// the pointer and the centre moves towards the pole as far as the pointer
// moves away from it, never over it; the point now under the pointer is
// held from then on.
TDragStep Dragged(const TChartView& view, int height, TSkyPoint grabbed, int fromX, int fromY, int toX, int toY);

}  // namespace chart
