#include "observing/StarPass.h"

#include "astro/SiderealTime.h"

#include <algorithm>
#include <cmath>

namespace observing {

using astro::Extended;

namespace {

Extended altitudeAt(Extended hourAngle, Extended sinLatSinDec, Extended cosLatCosDec) {
    return astro::ArcSin(std::clamp(sinLatSinDec + cosLatCosDec * std::cos(hourAngle), -1.0L, 1.0L));
}

// The hour-angle stretches [2πk − h, 2πk + h] that meet [a, b], as times.
std::vector<TTimeSpan> aboveStretches(const TTimeSpan& span, Extended a, Extended b, Extended halfWidth) {
    std::vector<TTimeSpan> above;
    const auto timeOf = [&](Extended hourAngle) {
        return span.from + (hourAngle - a) / astro::SiderealRadiansPerDay;
    };
    // a lies in (−π, π] and the stretch is shorter than two turns: k runs over −1..2.
    for (int k = -1; k <= 2; ++k) {
        const Extended low = std::max(a, astro::TwoPi * k - halfWidth);
        const Extended high = std::min(b, astro::TwoPi * k + halfWidth);
        if (low >= high) continue;
        const TTimeSpan part{low == a ? span.from : timeOf(low), high == b ? span.to : timeOf(high)};
        // Stretches meet where the limit is the lower culmination's altitude.
        if (!above.empty() && part.from <= above.back().to) above.back().to = part.to;
        else above.push_back(part);
    }
    return above;
}

}  // namespace

TStarPass StarPassIn(const TTimeSpan& span, Extended hourAngleAtStart, Extended declination, Extended latitude,
                     Extended minimumAltitude) {
    TStarPass pass;
    const Extended a = astro::NormalizeSigned(hourAngleAtStart);
    const Extended b = a + (span.to - span.from) * astro::SiderealRadiansPerDay;
    const Extended sinLatSinDec = std::sin(latitude) * std::sin(declination);
    const Extended cosLatCosDec = std::cos(latitude) * std::cos(declination);

    // The highest point: the first upper transit in the stretch, else the
    // end whose hour angle is nearer to one.
    if (a <= 0 && b >= 0) pass.best = span.from - a / astro::SiderealRadiansPerDay;
    else if (b >= astro::TwoPi) pass.best = span.from + (astro::TwoPi - a) / astro::SiderealRadiansPerDay;
    else pass.best = std::cos(a) >= std::cos(b) ? span.from : span.to;
    const Extended bestHourAngle = a + (pass.best - span.from) * astro::SiderealRadiansPerDay;
    pass.bestAltitude = altitudeAt(bestHourAngle, sinLatSinDec, cosLatCosDec);
    if (span.to <= span.from) return pass;

    // At a pole, or for a star at one, the altitude does not change.
    constexpr Extended tiny = 1e-12L;
    if (cosLatCosDec < tiny) {
        if (sinLatSinDec >= std::sin(minimumAltitude)) pass.above.push_back(span);
        return pass;
    }
    const Extended limit = (std::sin(minimumAltitude) - sinLatSinDec) / cosLatCosDec;
    if (limit > 1) return pass;  // never that high
    if (limit <= -1) {           // never lower
        pass.above.push_back(span);
        return pass;
    }
    pass.above = aboveStretches(span, a, b, std::acos(limit));
    return pass;
}

Extended NextTransit(Extended jdUT, Extended hourAngle) {
    return jdUT + astro::NormalizePositive(-hourAngle) / astro::SiderealRadiansPerDay;
}

}  // namespace observing
