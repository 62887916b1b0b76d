#pragma once

#include "astro/AngleMath.h"
#include "observing/TonightList.h"

#include <vector>

// A fixed direction's altitude over a stretch of the night in closed form.
// Its altitude depends on the hour angle alone,
//     sin h = sin φ sin δ + cos φ cos δ cos H,
// and the hour angle grows at the sidereal rate: the highest point is the
// upper transit when the stretch holds one, else the end nearer to it, and
// the time above an altitude is the stretch of hour angles with
// cos H ≥ (sin h₀ − sin φ sin δ) / (cos φ cos δ), once per sidereal day.

namespace observing {

struct TStarPass {
    astro::Extended best = 0;          // UT Julian date of the highest point in the stretch
    astro::Extended bestAltitude = 0;  // radians
    std::vector<TTimeSpan> above;      // at or above the altitude, in order
};

// Over a stretch whose hour angle at its start is given (radians, any
// value), for a declination and latitude (radians) and an altitude limit
// (radians). The hour angle grows at SiderealRadiansPerDay.
TStarPass StarPassIn(const TTimeSpan& span, astro::Extended hourAngleAtStart, astro::Extended declination,
                     astro::Extended latitude, astro::Extended minimumAltitude);

// The first upper transit at or after an instant whose hour angle is given.
astro::Extended NextTransit(astro::Extended jdUT, astro::Extended hourAngle);

}  // namespace observing
