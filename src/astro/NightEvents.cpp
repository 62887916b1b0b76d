#include "astro/NightEvents.h"

#include "astro/CalendarDate.h"
#include "astro/Coordinates.h"
#include "astro/SiderealTime.h"
#include "astro/SolarPosition.h"
#include "astro/TimeScales.h"

#include <cmath>
#include <vector>

namespace astro {

namespace {

// Two minutes: no twilight boundary is crossed twice within it.
constexpr Extended ScanStep = 2.0L / 1440;
// Halving two minutes 14 times leaves 7 ms.
constexpr int Bisections = 14;

struct TSample {
    Extended jd;
    Extended altitude;
};

// Crossings of `level` between consecutive samples, refined by bisection.
std::vector<Extended> crossings(const TSunAltitude& sun, const std::vector<TSample>& samples, Extended level,
                                bool descending) {
    std::vector<Extended> found;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const bool above = samples[i].altitude >= level;
        const bool nextAbove = samples[i + 1].altitude >= level;
        if (above == nextAbove || above != descending) continue;
        Extended lo = samples[i].jd, hi = samples[i + 1].jd;
        for (int k = 0; k < Bisections; ++k) {
            const Extended mid = (lo + hi) / 2;
            ((sun.at(mid) >= level) == descending ? lo : hi) = mid;
        }
        found.push_back((lo + hi) / 2);
    }
    return found;
}

}  // namespace

TSunAltitude::TSunAltitude(const TObserverSite& site, Extended aroundJD)
    : site_(site), equationOfEquinoxes_(EquationOfEquinoxes(aroundJD)) {}

Extended TSunAltitude::at(Extended jdUT) const {
    const TSunPlace sun = SunApparentPlace(TerrestrialTime(jdUT));
    const Extended sidereal = GreenwichMeanSiderealTime(jdUT) + equationOfEquinoxes_;
    return HorizontalOf(HourAngle(sidereal, site_.longitude, sun.rightAscension), sun.declination, site_.latitude)
        .altitude;
}

Extended LocalMeanNoon(int year, int month, int day, Extended longitude) {
    TCalendarDate date;
    date.Year = year;
    date.Month = month;
    date.Day = day;
    date.Hour = 12;
    return CalendarToJD(date) - longitude / TwoPi;
}

TNightEvents NightEvents(const TObserverSite& site, Extended localNoonJD) {
    const TSunAltitude sun(site, localNoonJD + 0.5L);
    std::vector<TSample> samples;
    const int count = static_cast<int>(std::lround(1 / ScanStep));
    for (int i = 0; i <= count; ++i) {
        const Extended jd = localNoonJD + i * ScanStep;
        samples.push_back({jd, sun.at(jd)});
    }
    const auto dusk = [&](Extended level) -> std::optional<Extended> {
        const std::vector<Extended> found = crossings(sun, samples, level, true);
        if (found.empty()) return std::nullopt;
        return found.front();
    };
    const auto dawn = [&](Extended level) -> std::optional<Extended> {
        const std::vector<Extended> found = crossings(sun, samples, level, false);
        if (found.empty()) return std::nullopt;
        return found.back();
    };
    TNightEvents events;
    events.sunset = dusk(SunsetAltitude);
    events.civilDusk = dusk(CivilTwilightAltitude);
    events.nauticalDusk = dusk(NauticalTwilightAltitude);
    events.astronomicalDusk = dusk(AstronomicalTwilightAltitude);
    events.astronomicalDawn = dawn(AstronomicalTwilightAltitude);
    events.nauticalDawn = dawn(NauticalTwilightAltitude);
    events.civilDawn = dawn(CivilTwilightAltitude);
    events.sunrise = dawn(SunsetAltitude);
    return events;
}

}  // namespace astro
