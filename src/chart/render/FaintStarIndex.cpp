#include "chart/render/FaintStarIndex.h"

#include "chart/engine/FaintStar.h"
#include "chart/render/SkyWindow.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double RadPerDeg = 3.14159265358979323846 / 180;

int zoneOf(double dec) { return std::clamp(static_cast<int>(std::floor(dec + 90)), 0, 179); }

double reduced(double ra) {
    double r = std::fmod(ra, 360.0);
    if (r < 0) r += 360;
    return r >= 360 ? 0 : r;
}

}  // namespace

void TFaintStarIndex::Update(const TFaintSlots& slots, double epochJD) {
    if (built_ && epoch_ == epochJD) return;
    zones_.assign(ZoneCount, {});
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        const TFaintStar& star = *slots[i];
        const TUnitVector v = UnitVector(star.RA(), star.Dec());
        zones_[static_cast<std::size_t>(zoneOf(star.Dec()))].push_back(
            {reduced(star.RA()), v.x, v.y, v.z, static_cast<int>(i)});
    }
    for (auto& zone : zones_)
        std::sort(zone.begin(), zone.end(), [](const TEntry& a, const TEntry& b) { return a.RA < b.RA; });
    built_ = true;
    epoch_ = epochJD;
}

std::vector<int> TFaintStarIndex::Near(const TSkyWindow& window, double marginPixels) const {
    std::vector<int> result;
    const double radius = window.RadiusDegrees(marginPixels);
    const double limit = window.PointLimit(marginPixels);
    const double centerDec = window.CenterDec();
    const double centerRA = reduced(window.CenterRA());
    // The right ascensions a cap of this radius spans, unless it holds a pole.
    double halfWidth = 180;
    if (radius < 90 && std::fabs(centerDec) + radius < 89.5) {
        const double ratio = std::sin(radius * RadPerDeg) / std::cos(centerDec * RadPerDeg);
        if (ratio < 1) halfWidth = std::asin(ratio) / RadPerDeg + 0.5;
    }
    const int firstZone = zoneOf(centerDec - radius - 1);
    const int lastZone = zoneOf(centerDec + radius + 1);
    const auto collect = [&](const std::vector<TEntry>& zone, double from, double to) {
        auto it = std::lower_bound(zone.begin(), zone.end(), from, [](const TEntry& e, double ra) { return e.RA < ra; });
        for (; it != zone.end() && it->RA <= to; ++it)
            if (it->x * window.Center().x + it->y * window.Center().y + it->z * window.Center().z >= limit)
                result.push_back(it->Slot);
    };
    for (int z = firstZone; z <= lastZone; ++z) {
        const auto& zone = zones_[static_cast<std::size_t>(z)];
        if (halfWidth >= 180) {
            collect(zone, 0, 360);
            continue;
        }
        const double from = centerRA - halfWidth, to = centerRA + halfWidth;
        if (from < 0) {
            collect(zone, from + 360, 360);
            collect(zone, 0, to);
        } else if (to >= 360) {
            collect(zone, from, 360);
            collect(zone, 0, to - 360);
        } else {
            collect(zone, from, to);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace chart
