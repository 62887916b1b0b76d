#pragma once

#include <vector>

// The two star layers: faint stars from faint.dat when zoomed in far
// enough, then the catalogue's stars with their marks and labels.

namespace chart {

struct TRenderContext;

// The faint stars near the view only, found by the table's index.
void DrawFaintStars(TRenderContext& context);
void DrawBrightStars(TRenderContext& context);

}  // namespace chart
