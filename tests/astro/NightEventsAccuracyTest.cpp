#include "astro/NightEvents.h"

#include "astro/SiderealTime.h"
#include "astro/SolarSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

// Sunset, twilight and sunrise against the full theory of the Sun: the
// crossing of each altitude found by a dense scan of the Sun's geometric
// altitude from its apparent place (TSolarSystemInstant) and halved down
// to a millisecond. Near a pole the altitude changes by little more than
// the Sun's declination, about 0.4° a day at most: there a tenth of an
// arcsecond in the Sun's place is six seconds in the time of the event.

namespace {

using namespace astro;

using TEventField = std::optional<Extended> TNightEvents::*;

struct Event {
    const char* name;
    TEventField field;
    Extended altitude;
    bool dusk;  // the first descent of the night; otherwise the last ascent
};

const Event Events[] = {
    {"sunset", &TNightEvents::sunset, SunsetAltitude, true},
    {"civil dusk", &TNightEvents::civilDusk, CivilTwilightAltitude, true},
    {"nautical dusk", &TNightEvents::nauticalDusk, NauticalTwilightAltitude, true},
    {"astronomical dusk", &TNightEvents::astronomicalDusk, AstronomicalTwilightAltitude, true},
    {"astronomical dawn", &TNightEvents::astronomicalDawn, AstronomicalTwilightAltitude, false},
    {"nautical dawn", &TNightEvents::nauticalDawn, NauticalTwilightAltitude, false},
    {"civil dawn", &TNightEvents::civilDawn, CivilTwilightAltitude, false},
    {"sunrise", &TNightEvents::sunrise, SunsetAltitude, false},
};

Extended accurateAltitude(const TObserverSite& site, Extended jdUT) {
    const TBodyPlace sun = TSolarSystemInstant(jdUT).Of(TBody::Sun);
    return HorizontalOf(HourAngle(GreenwichApparentSiderealTime(jdUT), site.longitude, sun.rightAscension),
                        sun.declination, site.latitude)
        .altitude;
}

// Five minutes: the Sun's altitude crosses no level twice within them.
constexpr int ScanSteps = 288;

std::optional<Extended> accurateEvent(const TObserverSite& site, Extended noon, const Event& event) {
    std::optional<Extended> found;
    Extended before = accurateAltitude(site, noon);
    for (int i = 1; i <= ScanSteps && !(found && event.dusk); ++i) {
        const Extended lo0 = noon + Extended(i - 1) / ScanSteps, hi0 = noon + Extended(i) / ScanSteps;
        const Extended after = accurateAltitude(site, hi0);
        const bool crossed = (before >= event.altitude) != (after >= event.altitude);
        if (crossed && (before >= event.altitude) == event.dusk) {
            Extended lo = lo0, hi = hi0;
            while ((hi - lo) * 86400 > 0.001L) {
                const Extended mid = (lo + hi) / 2;
                ((accurateAltitude(site, mid) >= event.altitude) == event.dusk ? lo : hi) = mid;
            }
            found = (lo + hi) / 2;
        }
        before = after;
    }
    return found;
}

struct Night {
    const char* where;
    double latitude, longitude;  // degrees
    int year, month, day;        // the local date the night begins on
};

TEST(NightEvents, AgreeWithTheFullSolarTheoryToASecond) {
    const Night nights[] = {
        // Near the north pole each level is crossed once a year.
        {"89.9° N", 89.9, 15, 2026, 1, 28},
        {"89.9° N", 89.9, 15, 2026, 2, 16},
        {"89.9° N", 89.9, 15, 2026, 3, 4},
        {"89.9° N", 89.9, 15, 2026, 3, 17},
        {"89.9° N", 89.9, 15, 2026, 9, 24},
        {"89.9° N", 89.9, 15, 2026, 10, 8},
        {"89.9° N", 89.9, 15, 2026, 10, 24},
        {"89.9° N", 89.9, 15, 2026, 11, 13},
        // And near the south pole.
        {"89.9° S", -89.9, 15, 2026, 3, 22},
        {"89.9° S", -89.9, 15, 2026, 4, 4},
        {"89.9° S", -89.9, 15, 2026, 4, 21},
        {"89.9° S", -89.9, 15, 2026, 5, 11},
        {"89.9° S", -89.9, 15, 2026, 7, 31},
        {"89.9° S", -89.9, 15, 2026, 8, 20},
        {"89.9° S", -89.9, 15, 2026, 9, 6},
        {"89.9° S", -89.9, 15, 2026, 9, 20},
        // Mid latitudes, every event of the night.
        {"Berlin", 52.52, 13.4, 2026, 12, 13},
        {"Berlin", 52.52, 13.4, 2026, 3, 20},
        {"Sydney", -33.87, 151.21, 2027, 1, 20},
    };
    for (const Night& night : nights) {
        const TObserverSite site{.latitude = night.latitude * RadPerDeg, .longitude = night.longitude * RadPerDeg,
                                 .height = 0};
        const Extended noon = LocalMeanNoon(night.year, night.month, night.day, site.longitude);
        const TNightEvents ours = NightEvents(site, noon);
        int happened = 0;
        for (const Event& event : Events) {
            const std::optional<Extended> expected = accurateEvent(site, noon, event);
            const std::string what = std::string(night.where) + " " + std::to_string(night.year) + "-" +
                                     std::to_string(night.month) + "-" + std::to_string(night.day) + ", " +
                                     event.name;
            ASSERT_EQ((ours.*event.field).has_value(), expected.has_value()) << what;
            if (!expected) continue;
            ++happened;
            EXPECT_NEAR(static_cast<double>((*(ours.*event.field) - *expected) * 86400), 0, 1.0) << what;
        }
        EXPECT_GT(happened, 0) << night.where << " " << night.month << "-" << night.day;
    }
}

}  // namespace
