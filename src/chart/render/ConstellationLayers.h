#pragma once

// The constellation overlays: boundaries, abbreviations at the
// constellation centres and the stick figures.

namespace chart {

class TBoundaryLines;
struct TRenderContext;

// Alpha of the abbreviations: opaque up to R = 1000, then fading by 16 per
// 1000 pixels of radius; below 80 it is 128.
unsigned int ConstellationNameAlpha(int radius);
// round(R / 50) points, at least 1 so that a tiny chart still has a font.
int ConstellationNamePoints(int radius);

void DrawBoundaries(TRenderContext& context, TBoundaryLines& lines, double epochJD);
void DrawConstellationNames(TRenderContext& context);
void DrawConstellationFigures(TRenderContext& context);

}  // namespace chart
