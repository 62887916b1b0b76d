#include "astro/BodyRiseTransitSet.h"
#include "astro/CalendarDate.h"
#include "astro/SolarSystem.h"
#include "observing/BodyTrack.h"
#include "observing/StarVisibility.h"
#include "observing/TimeSpans.h"
#include "observing/TonightList.h"

#include <cstdio>

// The night the Tonight list counts in: its dark window at the chosen
// darkness and, for a moonless list, that window less the Moon's time up.

namespace observing {

using astro::Extended;

namespace {

// The Moon moves by half a degree an hour: steps of ten minutes miss no
// moonrise, and each is narrowed down to the second.
constexpr Extended MoonStep = 10.0L / 1440;

std::string dateText(const TNightDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string noDarkness(const TTonightNight& night, bool sunUp) {
    const std::string depth = night.darkness == TDarkness::Civil          ? "-6"
                              : night.darkness == TDarkness::Nautical     ? "-12"
                                                                          : "-18";
    return "No " + std::string(DarknessName(night.darkness)) + " darkness in the night of " + dateText(night.date) +
           " at " + SiteDescription(night.site) + ": the Sun stays above " + depth + "° all night" +
           (sunUp ? " (it does not set)." : ".");
}

std::optional<TTimeSpan> darkWindowOf(const TTonightNight& night, const astro::TObserverSite& site) {
    const std::optional<Extended>& dusk = night.darkness == TDarkness::Civil      ? night.sun.civilDusk
                                          : night.darkness == TDarkness::Nautical ? night.sun.nauticalDusk
                                                                                  : night.sun.astronomicalDusk;
    const std::optional<Extended>& dawn = night.darkness == TDarkness::Civil      ? night.sun.civilDawn
                                          : night.darkness == TDarkness::Nautical ? night.sun.nauticalDawn
                                                                                  : night.sun.astronomicalDawn;
    // Without a dusk or a dawn the Sun stays on one side of the altitude
    // at that end of the night: dark from noon, or dark until the next.
    const Extended depth = DarknessSunAltitude(night.darkness);
    const astro::TSunAltitude sun(site, night.localNoonJD + 0.5L);
    std::optional<Extended> from = dusk;
    std::optional<Extended> to = dawn;
    if (!from && sun.at(night.localNoonJD) < depth) from = night.localNoonJD;
    if (!to && sun.at(night.localNoonJD + 1) < depth) to = night.localNoonJD + 1;
    if (!from || !to || *to <= *from) return std::nullopt;
    return TTimeSpan{*from, *to};
}

}  // namespace

TTonightNight TonightNightOf(const TObservingSite& site, const TNightDate& date, const TTonightCriteria& criteria) {
    TTonightNight night;
    night.site = site;
    night.date = date;
    night.darkness = criteria.darkness;
    const astro::TObserverSite observer = ObserverSiteOf(site);
    night.localNoonJD = astro::LocalMeanNoon(date.year, date.month, date.day, observer.longitude);
    astro::CheckSolarSystemRange(night.localNoonJD);
    astro::CheckSolarSystemRange(night.localNoonJD + 1);
    night.sun = astro::NightEvents(observer, night.localNoonJD);
    night.darkWindow = darkWindowOf(night, observer);
    if (!night.darkWindow) {
        night.noDarknessReason = noDarkness(night, !night.sun.sunset && !night.sun.sunrise);
        return night;
    }
    const TBodyTrack moon =
        BodyTracks({astro::TBody::Moon}, observer, night.darkWindow->from, night.darkWindow->to).front();
    // As the Moon's rise and set judge it: its upper limb on the horizon.
    night.moonUp = SpansWhere(
        [&](Extended jd) {
            return moon.horizontalAt(jd).altitude > astro::BodyHorizonAltitude(astro::TBody::Moon, moon.diameterAt(jd));
        },
        *night.darkWindow, MoonStep);
    night.darkParts =
        criteria.moonless ? SpanWithout(*night.darkWindow, night.moonUp) : std::vector{*night.darkWindow};
    return night;
}

TNightDate NightDateAt(const TObservingSite& site, Extended jdUT) {
    const astro::TObserverSite observer = ObserverSiteOf(site);
    const Extended noon = NightStartingNoon(observer, jdUT);
    // Local mean time: the noon is 12h on the night's date.
    const astro::TCalendarDate local = astro::JDToCalendar(noon + observer.longitude / astro::TwoPi, 0);
    return {local.Year, local.Month, local.Day};
}

}  // namespace observing
