#pragma once

#include <string>

// What lies under the mouse on the chart: the first bright star (in slot
// order) closer than 3 pixels, else the first faint star closer than 3
// pixels, else the first deep-sky object within half its size (3 pixels for
// objects without a size). Only what the chart draws
// under the options and the projection's zoom counts. Positions in degrees
// at the chart epoch.

namespace chart {
class TChartElements;
class TDeepSkyObject;
class TS2CTransformer;
class TSkyObjects;
}

struct THitResult {
    int HR = -1;  // the star's HR number; -1 for a faint star, a deep-sky object or nothing
    std::string Text;  // the status-bar description; empty when nothing is hit
    const chart::TDeepSkyObject* DeepSky = nullptr;  // the deep-sky object hit, held by the sky's table
};

THitResult HitTest(const chart::TSkyObjects& sky, const chart::TChartElements& elements,
                   const chart::TS2CTransformer& projection, double ra, double dec);
