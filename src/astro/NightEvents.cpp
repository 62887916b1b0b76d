#include "astro/NightEvents.h"

#include "astro/CalendarDate.h"
#include "astro/Coordinates.h"
#include "astro/SiderealTime.h"
#include "astro/SolarPosition.h"
#include "astro/SolarSystem.h"
#include "astro/TimeScales.h"

#include <cmath>
#include <vector>

namespace astro {

namespace {

// Two minutes: no twilight boundary is crossed twice within it.
constexpr Extended ScanStep = 2.0L / 1440;
// Halving two minutes 14 times leaves 7 ms.
constexpr int Bisections = 14;
// The nodes of the correction to the short solar theory: half a day either
// side of the middle.
constexpr Extended CorrectionSpan = 0.5L;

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
    : site_(site), around_(aroundJD), equationOfEquinoxes_(EquationOfEquinoxes(aroundJD)) {
    if (!(aroundJD - CorrectionSpan >= SolarSystemFirstJD && aroundJD + CorrectionSpan < SolarSystemLastJD)) return;
    Extended ra[3], dec[3];
    for (int i = 0; i < 3; ++i) {
        const Extended jd = aroundJD + (i - 1) * CorrectionSpan;
        const TBodyPlace full = TSolarSystemInstant(jd).Of(TBody::Sun);
        const TSunPlace brief = SunApparentPlace(TerrestrialTime(jd));
        ra[i] = NormalizeSigned(full.rightAscension - brief.rightAscension);
        dec[i] = full.declination - brief.declination;
    }
    raCorrection_[0] = ra[1];
    raCorrection_[1] = (ra[2] - ra[0]) / 2;
    raCorrection_[2] = (ra[2] - 2 * ra[1] + ra[0]) / 2;
    decCorrection_[0] = dec[1];
    decCorrection_[1] = (dec[2] - dec[0]) / 2;
    decCorrection_[2] = (dec[2] - 2 * dec[1] + dec[0]) / 2;
}

Extended TSunAltitude::at(Extended jdUT) const {
    const TSunPlace sun = SunApparentPlace(TerrestrialTime(jdUT));
    const Extended s = (jdUT - around_) / CorrectionSpan;
    const Extended ra = sun.rightAscension + raCorrection_[0] + s * (raCorrection_[1] + s * raCorrection_[2]);
    const Extended dec = sun.declination + decCorrection_[0] + s * (decCorrection_[1] + s * decCorrection_[2]);
    const Extended sidereal = GreenwichMeanSiderealTime(jdUT) + equationOfEquinoxes_;
    return HorizontalOf(HourAngle(sidereal, site_.longitude, ra), dec, site_.latitude).altitude;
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
