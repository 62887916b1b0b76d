#pragma once

#include "astro/AngleMath.h"

#include <string>

namespace chart {
class TChartCanvas;
}
namespace config {
class TFreeBase;
}

// What the main window asks of the chart window: the settings store and the
// epoch when it is first shown, its visibility, and to follow the selected
// star. The chart window implements it; a main window without one simply
// has no chart (its toggle button stays disabled).
class TChartWindowLink {
public:
    virtual ~TChartWindowLink() = default;

    // The chart loads its own settings from the store here and writes them
    // back into the still open store when it is destroyed.
    virtual void SetSettingsStore(config::TFreeBase& store) = 0;
    // A Julian date.
    virtual void SetEpoch(astro::Extended jd) = 0;
    // Picks a field of view for the star, centres on it and marks it.
    virtual void CenterOnStar(int hr) = 0;

    // Shows the chart centred on the deep-sky object the text names ("M 42",
    // "NGC 1976", "Orion Nebula"), marks it and says what it is in the
    // status line; false, with the chart as it was, when no object is
    // called so.
    virtual bool ShowDeepSkyObject(const std::string& text) {
        (void)text;
        return false;
    }

    virtual bool ChartVisible() const = 0;
    virtual void SetChartVisible(bool visible) = 0;

    // The chart as it stands, in the colours of a scheme file, as the data
    // sheet's picture file; returns its path (empty: no picture).
    virtual std::string RenderDataSheetImage(const std::string& schemePath) {
        (void)schemePath;
        return {};
    }
    // The same chart drawn on the canvas, the data sheet's chart size taken
    // for the canvas's; nothing without a chart.
    virtual void RenderDataSheetChart(const std::string& schemePath, chart::TChartCanvas& canvas) {
        (void)schemePath;
        (void)canvas;
    }
};
