/*
 * Decides whether the chart draws each star layer, the deep-sky layer and each single deep-sky
 * object. It uses the chart's options, the zoom radius and whether the sky data is ready.
 * DeepSkyObjectGate checks the option for the object's kind through DeepSkyKindOption, then leaves
 * zoom and magnitude to DeepSkyGate.
 */
#include "chart/render/ShownObjects.h"

#include "chart/engine/ChartElements.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/SkyObjects.h"
#include "chart/render/StarSymbols.h"

namespace chart {

bool BrightStarsShown(const TChartElements& elements) { return elements.GetOption(ceStars); }

bool FaintStarsShown(const TChartElements& elements, const TSkyObjects& sky, int radius) {
    // The file is read, if deferred, only once the rest says the stars show.
    return elements.GetOption(ceStars) && elements.GetOption(ceFaintStars) && radius >= FaintStarMinRadius &&
           sky.FaintStarsReady();
}

bool DeepSkyShown(const TChartElements& elements, const TSkyObjects& sky) {
    return elements.GetOption(ceDeepSky) && sky.DeepSkyLoaded();
}

TChartElement DeepSkyKindOption(TDeepSkyKind kind) {
    switch (kind) {
        case TDeepSkyKind::OpenCluster:
        case TDeepSkyKind::OpenClusterNeb: return ceOpenClusters;
        case TDeepSkyKind::GlobularCluster: return ceGlobularClusters;
        case TDeepSkyKind::Galaxy: return ceGalaxies;
        case TDeepSkyKind::GalaxyCluster: return ceGalaxyClusters;
        case TDeepSkyKind::PlanetaryNebula: return cePlanetaryNebulae;
        case TDeepSkyKind::Nebula: return ceNebulae;
    }
    // A kind value that matches none of the cases above falls back to the deep-sky layer's own
    // option.
    return ceDeepSky;
}

TDeepSkyGate DeepSkyObjectGate(const TDeepSkyObject& object, int radius, const TChartElements& elements) {
    // The stored code is cast straight to the enum, so a code outside the listed kinds reaches the
    // fallback in DeepSkyKindOption.
    const auto kind = static_cast<TDeepSkyKind>(object.KindCode());
    // This returns before any zoom check, so a kind that is switched off gets a default gate
    // whatever its magnitude.
    if (!elements.GetOption(DeepSkyKindOption(kind))) return {};
    return DeepSkyGate(kind, radius, object.Magnitude());
}

}  // namespace chart
