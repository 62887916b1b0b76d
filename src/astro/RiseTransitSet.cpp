#include "astro/RiseTransitSet.h"

#include "astro/SiderealTime.h"

#include <cmath>

namespace astro {

namespace {

// Below this cos φ · cos δ the hour angle no longer moves the star: an
// observer at a pole, or a star at one. Its altitude is then constant.
constexpr Extended NoDiurnalMotion = 1e-12L;
// Corrections after the first estimate: each gains several digits for a
// star, fewer for the Moon, whose declination moves the rise and set from
// one step to the next; they stop when a step is below a millisecond.
constexpr int MaxRefinements = 10;
constexpr Extended SettledStep = 1e-8L;  // days
constexpr Extended SiderealDay = TwoPi / SiderealRadiansPerDay;

struct TStarState {
    TObservedPlace observed;
    std::optional<Extended> halfArc;  // hour angle of rise and set, radians; none when circumpolar or never rising
    Extended cosHalfArc = 0;
};

TStarState stateAt(const TPlaceAtInstant& placeAt, const TObserverSite& site, Extended jd,
                   const THorizonAtInstant& horizonAt) {
    const TApparentPlace place = placeAt(jd);
    const Extended horizon = horizonAt(jd);
    TStarState state;
    state.observed = ObservedPlace(place.rightAscension, place.declination, jd, site);
    const Extended dec = state.observed.declination;
    state.cosHalfArc = (std::sin(horizon) - std::sin(site.latitude) * std::sin(dec)) /
                       (std::cos(site.latitude) * std::cos(dec));
    if (std::fabs(state.cosHalfArc) <= 1) state.halfArc = std::acos(state.cosHalfArc);
    return state;
}

// The first instant after `after` at which the star's hour angle is the
// target (+half arc for the set, −half arc for the rise, 0 for the transit).
Extended nextHourAngle(const TPlaceAtInstant& placeAt, const TObserverSite& site, Extended after,
                       const THorizonAtInstant& horizon, int halfArcSign) {
    const auto target = [&](const TStarState& state) { return halfArcSign * state.halfArc.value_or(0); };
    TStarState state = stateAt(placeAt, site, after, horizon);
    Extended jd = after + NormalizePositive(target(state) - state.observed.hourAngle) / SiderealRadiansPerDay;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < MaxRefinements; ++i) {
            const TStarState there = stateAt(placeAt, site, jd, horizon);
            if (halfArcSign != 0 && !there.halfArc) break;  // at the edge of circumpolar: keep the estimate
            const Extended step = NormalizeSigned(there.observed.hourAngle - target(there)) / SiderealRadiansPerDay;
            jd -= step;
            if (std::fabs(step) < SettledStep) break;
        }
        if (jd > after) break;
        jd += SiderealDay;  // refined onto the instant itself or before it: the next one
    }
    return jd;
}

}  // namespace

TStarEvents StarRiseTransitSet(const TPlaceAtInstant& placeAt, const TObserverSite& site, Extended afterJD,
                               Extended horizonAltitude) {
    return StarRiseTransitSet(placeAt, site, afterJD, [horizonAltitude](Extended) { return horizonAltitude; });
}

TStarEvents StarRiseTransitSet(const TPlaceAtInstant& placeAt, const TObserverSite& site, Extended afterJD,
                               const THorizonAtInstant& horizonAt) {
    TStarEvents events;
    const TStarState now = stateAt(placeAt, site, afterJD, horizonAt);
    const Extended nowHorizon = horizonAt(afterJD);
    const Extended dec = now.observed.declination;
    if (std::fabs(std::cos(site.latitude) * std::cos(dec)) < NoDiurnalMotion) {
        events.transitAltitude = now.observed.altitude;
        events.path = now.observed.altitude > nowHorizon ? TDiurnalPath::Circumpolar : TDiurnalPath::NeverRises;
        return events;
    }
    // Whether it rises is judged at the transit: for a star the same as now,
    // while the Moon's declination moves by degrees in a day, so that one
    // which clears the horizon only near its culmination still rises.
    const Extended transit = nextHourAngle(placeAt, site, afterJD, horizonAt, 0);
    const TStarState top = stateAt(placeAt, site, transit, horizonAt);
    if (!top.halfArc) events.path = top.cosHalfArc < -1 ? TDiurnalPath::Circumpolar : TDiurnalPath::NeverRises;
    events.transitAltitude = top.observed.altitude;
    if (events.path == TDiurnalPath::NeverRises) return events;
    events.transit = transit;
    if (events.path == TDiurnalPath::Circumpolar) return events;
    events.rise = nextHourAngle(placeAt, site, afterJD, horizonAt, -1);
    events.set = nextHourAngle(placeAt, site, afterJD, horizonAt, +1);
    return events;
}

}  // namespace astro
