#pragma once

#include "chart/engine/ChartElements.h"
#include "chart/render/DeepSkySymbols.h"

// Which catalogue objects the chart draws under the options and the zoom
// (the chart radius R in pixels). The layers draw by these rules and the
// window names what lies under the mouse by them, so an object the chart
// hides is never named. A bright star's own rule is its disc:
// StarDiameter(magnitude, R) > 0.

namespace chart {

class TDeepSkyObject;
class TSkyObjects;

// The bright-star layer: stars switched on.
bool BrightStarsShown(const TChartElements& elements);

// The faint-star layer: stars and faint stars switched on, the chart zoomed
// in to FaintStarMinRadius, and faint.dat loaded (read now if it was
// deferred; its read errors propagate).
bool FaintStarsShown(const TChartElements& elements, const TSkyObjects& sky, int radius);

// The deep-sky layer: switched on and its objects loaded.
bool DeepSkyShown(const TChartElements& elements, const TSkyObjects& sky);

// The option that switches the kind on and off.
TChartElement DeepSkyKindOption(TDeepSkyKind kind);

// One object of the deep-sky layer: nothing when its kind is switched
// off, else the zoom gate of its kind and magnitude.
TDeepSkyGate DeepSkyObjectGate(const TDeepSkyObject& object, int radius, const TChartElements& elements);

}  // namespace chart
