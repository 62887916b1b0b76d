/*
 * Finds the faint stars that may show: the table's Near query over a cone around the window centre
 * gives candidates, and each is then checked with the window's point test at its own place.
 */
#include "chart/render/FaintStarIndex.h"

#include "chart/engine/FaintStarTable.h"
#include "chart/render/SkyWindow.h"

#include <algorithm>

namespace chart {

std::vector<int> FaintStarsNear(const TFaintStarTable& stars, const TSkyWindow& window, double marginPixels) {
    const double limit = window.PointLimit(marginPixels);
    std::vector<int> near =
        stars.Near(window.CenterRA(), window.CenterDec(), std::min(180.0, window.RadiusDegrees(marginPixels)));
    // erase_if keeps the order the table returned.
    std::erase_if(near, [&](int slot) {
        const TFaintStar& star = stars.At(static_cast<std::size_t>(slot));
        return !window.Near(UnitVector(star.RA(), star.Dec()), limit);
    });
    return near;
}

}  // namespace chart
