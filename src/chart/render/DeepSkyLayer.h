#pragma once

// The deep-sky layer: every loaded object of an enabled kind that the zoom
// lets through, with its symbol and, when the zoom allows, its label.

namespace chart {

struct TRenderContext;

void DrawDeepSkyObjects(TRenderContext& context);

}  // namespace chart
