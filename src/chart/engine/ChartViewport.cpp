#include "chart/engine/ChartViewport.h"

#include "astro/Constellations.h"
#include "chart/engine/ConstellationFigures.h"
#include "chart/engine/EpochPlace.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/Star.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// A centre exactly on the equator is nudged north, as the window does.
constexpr double MinCenterDec = 0.25;
// A star fainter than this in a constellation at least this wide is shown
// in a field of its own, since the whole constellation would hide it.
constexpr double FaintStarMagnitude = 5.0;
constexpr double WideConstellation = 25.0;
constexpr double StarField = 20;

}  // namespace

double RoundToQuarter(double x) { return std::nearbyint(4 * x) / 4; }

double LimitViewAngle(double degrees) {
    if (!(degrees >= MinViewAngle)) return MinViewAngle;
    return std::min(degrees, MaxViewAngle);
}

double LimitCenterDec(double degrees) {
    const double dec = std::clamp(degrees, -90.0, 90.0);
    return std::fabs(dec) < MinCenterDec ? MinCenterDec : dec;
}

void GoToPosition(TChartView& view, double fieldOfView, double dec, double ra) {
    view.ViewCenterRA = ra;
    view.ViewCenterDec = LimitCenterDec(dec);
    view.ViewAngle = LimitViewAngle(RoundToQuarter(fieldOfView));
}

bool GoToConstellation(TChartView& view, int index, double epochJD) {
    if (index < 1 || index > astro::ConstellationCount) return false;
    const TConstellationCenter& row = ConstellationCenters[static_cast<std::size_t>(index)];
    const TSkyPlace place = PrecessedFromJ2000(row.RA, row.Dec, epochJD);
    GoToPosition(view, row.FOV, place.Dec, place.RA);
    return true;
}

std::optional<TSkyPoint> CenterOnStar(TChartView& view, const TStarSlots& stars, int hr, double epochJD) {
    if (hr < 0 || static_cast<std::size_t>(hr) >= stars.size() || !stars[static_cast<std::size_t>(hr)])
        return std::nullopt;
    const TStar& star = *stars[static_cast<std::size_t>(hr)];
    const int index = astro::ConstellationIndex(star.Con());
    if (index < 1) {
        // No catalogue star lacks a constellation; should one, it is shown
        // in a field of its own.
        GoToPosition(view, StarField, star.Dec(), star.RA());
        return TSkyPoint{star.RA(), star.Dec()};
    }
    view.ViewAngle = LimitViewAngle(ConstellationCenters[static_cast<std::size_t>(index)].FOV);
    if (star.Vmag() > FaintStarMagnitude && view.ViewAngle >= WideConstellation)
        GoToPosition(view, StarField, star.Dec(), star.RA());
    else
        GoToConstellation(view, index, epochJD);
    return TSkyPoint{star.RA(), star.Dec()};
}

void ApplyViewCenter(const TChartView& view, TS2CTransformer& transformer) {
    transformer.SetCenterRA(view.ViewCenterRA);
    transformer.SetCenterDec(view.ViewCenterDec);
}

}  // namespace chart
