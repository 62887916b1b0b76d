#include "astro/FixStar.h"
#include "astro/IsoTime.h"
#include "astro/NightEvents.h"
#include "observing/StarVisibility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>

// Rise, transit and set against a plain search on the altitude itself:
// scan the altitude minute by minute from the instant, then halve the
// interval that holds the crossing.

namespace {

using astro::Extended;
constexpr Extended Second = 1.0L / 86400;

astro::TFixStar starAt(double raDegrees, double decDegrees, double pmRA = 0, double pmDec = 0) {
    astro::TFixStar star;
    star.SetCatalogRA(astro::DegToRad(static_cast<Extended>(raDegrees)));
    star.SetCatalogDec(astro::DegToRad(static_cast<Extended>(decDegrees)));
    star.SetProperMotionRA(pmRA);
    star.SetProperMotionDec(pmDec);
    return star;
}

// The first instant after `from` (within two days) at which f changes sign
// the given way, to a hundredth of a second; none if it does not.
std::optional<Extended> firstRoot(const std::function<Extended(Extended)>& f, Extended from, bool rising) {
    const Extended step = 1.0L / 1440;
    Extended previous = f(from);
    for (Extended t = from + step; t < from + 2; t += step) {
        const Extended value = f(t);
        const bool crosses = rising ? (previous < 0 && value >= 0) : (previous >= 0 && value < 0);
        if (crosses) {
            Extended lo = t - step, hi = t;
            while (hi - lo > 0.01L * Second) {
                const Extended mid = (lo + hi) / 2;
                ((f(mid) < 0) == rising ? lo : hi) = mid;
            }
            return (lo + hi) / 2;
        }
        previous = value;
    }
    return std::nullopt;
}

struct Case {
    const char* what;
    double ra, dec, latitude, longitude;
    astro::TDiurnalPath path;
};

TEST(StarEvents, AgreeWithASearchOnTheAltitude) {
    const Case cases[] = {
        {"Betelgeuse from 52 N", 88.79, 7.41, 52, 13.4, astro::TDiurnalPath::RisesAndSets},
        {"Canopus from 33 S", 95.99, -52.70, -33.87, 151.2, astro::TDiurnalPath::RisesAndSets},
        {"Canopus from 52 N", 95.99, -52.70, 52, 13.4, astro::TDiurnalPath::NeverRises},
        {"Polaris from 52 N", 37.95, 89.26, 52, 13.4, astro::TDiurnalPath::Circumpolar},
        {"Polaris from the equator", 37.95, 89.26, 0, -70, astro::TDiurnalPath::RisesAndSets},
        {"a star grazing the horizon at 60 N", 200, -29.4, 60, 25, astro::TDiurnalPath::RisesAndSets},
        {"Sirius from 89.9 S", 101.29, -16.72, -89.9, 0, astro::TDiurnalPath::Circumpolar},
        {"Vega from 89.9 N", 279.23, 38.78, 89.9, 100, astro::TDiurnalPath::Circumpolar},
        {"a star grazing the horizon from 89.9 N", 10, -0.7, 89.9, 100, astro::TDiurnalPath::RisesAndSets},
    };
    const Extended after = astro::ParseIsoTime("2026-12-13T12:00:00Z");
    for (const Case& c : cases) {
        astro::TFixStar star = starAt(c.ra, c.dec);
        const observing::TObservingSite degrees{"", c.latitude, c.longitude, 0};
        const astro::TObserverSite site = observing::ObserverSiteOf(degrees);
        const astro::TStarEvents events = observing::StarEventsAfter(star, site, after);
        EXPECT_EQ(events.path, c.path) << c.what;

        const auto altitude = [&](Extended jd) {
            return observing::StarPositionAt(star, site, jd).place.altitude - astro::StarHorizonAltitude;
        };
        const auto hourAngle = [&](Extended jd) { return observing::StarPositionAt(star, site, jd).place.hourAngle; };
        const std::optional<Extended> rise = firstRoot(altitude, after, true);
        const std::optional<Extended> set = firstRoot(altitude, after, false);
        // The transit is where the hour angle passes 0 going west.
        const std::optional<Extended> transit = firstRoot(hourAngle, after, true);
        ASSERT_EQ(events.rise.has_value(), rise.has_value()) << c.what;
        ASSERT_EQ(events.set.has_value(), set.has_value()) << c.what;
        if (rise) {
            EXPECT_NEAR(*events.rise, *rise, 5 * Second) << c.what;
        }
        if (set) {
            EXPECT_NEAR(*events.set, *set, 5 * Second) << c.what;
        }
        ASSERT_EQ(events.transit.has_value(), c.path != astro::TDiurnalPath::NeverRises) << c.what;
        if (events.transit) {
            ASSERT_TRUE(transit) << c.what;
            EXPECT_NEAR(*events.transit, *transit, 1 * Second) << c.what;
            EXPECT_NEAR(events.transitAltitude, observing::StarPositionAt(star, site, *transit).place.altitude,
                        astro::RadPerArcsec)
                << c.what;
        }
        for (const auto& event : {events.rise, events.transit, events.set}) {
            if (event) {
                EXPECT_GT(*event, after) << c.what;
            }
        }
    }
}

TEST(StarEvents, AtThePolesNothingCulminatesAndNothingHangs) {
    const Extended after = astro::ParseIsoTime("2026-12-13T12:00:00Z");
    const struct {
        double latitude, dec;
        astro::TDiurnalPath path;
    } cases[] = {
        {90, 38.78, astro::TDiurnalPath::Circumpolar}, {90, -16.72, astro::TDiurnalPath::NeverRises},
        {-90, -52.7, astro::TDiurnalPath::Circumpolar}, {-90, 45, astro::TDiurnalPath::NeverRises},
        {52, 90, astro::TDiurnalPath::Circumpolar},     // a star at the celestial pole
    };
    for (const auto& c : cases) {
        astro::TFixStar star = starAt(120, c.dec);
        const astro::TObserverSite site = observing::ObserverSiteOf({"", c.latitude, 0, 0});
        const auto started = std::chrono::steady_clock::now();
        const astro::TStarEvents events = observing::StarEventsAfter(star, site, after);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));  // a hang, not a speed target
        EXPECT_EQ(events.path, c.path) << c.latitude << " " << c.dec;
        EXPECT_FALSE(events.rise);
        EXPECT_FALSE(events.set);
        // At a pole the altitude is the declination of date (or its negative);
        // a star at the celestial pole stands at the latitude's height.
        const astro::Extended decOfDate = observing::StarPositionAt(star, site, after).place.declination;
        const astro::Extended expected =
            std::fabs(c.latitude) == 90 ? std::copysign(1.0L, c.latitude) * decOfDate : site.latitude;
        if (std::fabs(c.latitude) == 90) {
            EXPECT_FALSE(events.transit);
        }
        EXPECT_NEAR(events.transitAltitude, expected, 0.2L * astro::RadPerDeg) << c.latitude << " " << c.dec;
    }
}

TEST(NightEvents, AgreeWithASearchOnTheSunsAltitude) {
    const struct {
        const char* what;
        double latitude, longitude;
        int year, month, day;
    } cases[] = {
        {"Berlin in December", 52.52, 13.405, 2026, 12, 13},
        {"Sydney in January", -33.87, 151.21, 2027, 1, 20},
        {"Oslo at midsummer: no astronomical night", 59.91, 10.75, 2026, 6, 21},
        {"Longyearbyen in December: polar night", 78.22, 15.65, 2026, 12, 21},
        {"the equator at the equinox", 0, -78.5, 2026, 3, 20},
    };
    for (const auto& c : cases) {
        const astro::TObserverSite site = observing::ObserverSiteOf({"", c.latitude, c.longitude, 0});
        const Extended noon = astro::LocalMeanNoon(c.year, c.month, c.day, site.longitude);
        const astro::TNightEvents events = astro::NightEvents(site, noon);
        const astro::TSunAltitude sun(site, noon + 0.5L);
        const auto check = [&](const std::optional<Extended>& event, Extended level, bool dusk, const char* name) {
            // Dusk: the first descent after noon; dawn: the first ascent after the last darkness.
            const auto f = [&](Extended jd) { return sun.at(jd) - level; };
            std::optional<Extended> expected = firstRoot(f, noon, !dusk);
            if (expected && *expected > noon + 1) expected.reset();
            if (!dusk && expected) {
                // The last ascent before the next noon.
                for (auto next = firstRoot(f, *expected + 0.01L, true); next && *next < noon + 1;
                     next = firstRoot(f, *next + 0.01L, true))
                    expected = next;
            }
            ASSERT_EQ(event.has_value(), expected.has_value()) << c.what << ": " << name;
            if (event) {
                EXPECT_NEAR(*event, *expected, 1 * Second) << c.what << ": " << name;
            }
        };
        check(events.sunset, astro::SunsetAltitude, true, "sunset");
        check(events.civilDusk, astro::CivilTwilightAltitude, true, "civil dusk");
        check(events.nauticalDusk, astro::NauticalTwilightAltitude, true, "nautical dusk");
        check(events.astronomicalDusk, astro::AstronomicalTwilightAltitude, true, "astronomical dusk");
        check(events.astronomicalDawn, astro::AstronomicalTwilightAltitude, false, "astronomical dawn");
        check(events.nauticalDawn, astro::NauticalTwilightAltitude, false, "nautical dawn");
        check(events.civilDawn, astro::CivilTwilightAltitude, false, "civil dawn");
        check(events.sunrise, astro::SunsetAltitude, false, "sunrise");
    }
    // At the equinox on the equator the Sun sets near 18h local mean time.
    const astro::TObserverSite quito = observing::ObserverSiteOf({"", 0, -78.5, 0});
    const astro::TNightEvents equinox = astro::NightEvents(quito, astro::LocalMeanNoon(2026, 3, 20, quito.longitude));
    ASSERT_TRUE(equinox.sunset);
    const Extended localMeanHours = std::fmod((*equinox.sunset - 0.5L + quito.longitude / astro::TwoPi) * 24, 24.0L);
    EXPECT_NEAR(localMeanHours, 18, 0.25);  // the equation of time and the Sun's disc make up the rest
}

}  // namespace
