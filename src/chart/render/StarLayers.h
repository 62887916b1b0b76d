#pragma once

#include <vector>

// The two star layers: faint stars from faint.dat when zoomed in far
// enough, then the catalogue's stars with their marks and labels.

namespace chart {

class TFaintStarIndex;
struct TRenderContext;

// `index` finds the faint stars near the view; it is brought up to date
// with the objects' epoch first.
void DrawFaintStars(TRenderContext& context, TFaintStarIndex& index);
void DrawBrightStars(TRenderContext& context);

}  // namespace chart
