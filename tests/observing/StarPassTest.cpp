// A fixed star's highest point in the dark window and its time above an
// altitude, in closed form, against the program's own altitude sampled every
// five seconds through the window: sites north and south, long and short
// nights, stars that transit in the window and stars that do not,
// circumpolar, never rising and grazing ones.

#include "astro/HorizontalCoordinates.h"
#include "astro/SiderealTime.h"
#include "observing/StarPass.h"
#include "observing/TonightList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using astro::Extended;
using observing::TTimeSpan;

// One scenario: the site, night and darkness fix the window, and the star is built so that its
// hour angle at the window's middle is hourAngleAtMiddle. The expectations give the number of
// separate stretches at or above the limit and whether the highest point lies inside the window
// rather than at an end.
struct Case {
    const char* what;
    double latitude, longitude;
    observing::TNightDate date;
    observing::TDarkness darkness;
    // The star placed by its hour angle at the middle of the dark window.
    double hourAngleAtMiddle, declination, limit;  // degrees
    std::size_t stretches;                         // above the limit in the window
    // True also for the never rising star: its highest point is still its transit, which an hour
    // angle of 0 puts at the middle.
    bool transitInWindow;
};

constexpr observing::TNightDate December13{2026, 12, 13};
constexpr observing::TNightDate December21{2026, 12, 21};
constexpr observing::TNightDate June21{2026, 6, 21};
constexpr auto Nautical = observing::TDarkness::Nautical;

// Vienna's latitude less 60°: a star of that declination culminates at 30°.
constexpr double GrazingDeclination = 48.2083 - 60;

// Hour angles are degrees west of the meridian at the middle: 15 puts the transit an hour before
// it, −120 eight hours after it. The grazing cases put the peak 0.03° (108″) off the limit, far
// beyond the half-arcsecond altitude tolerance, so their stretch counts are unambiguous.
const Case Cases[] = {
    {"Vienna, transit in the window", 48.2083, 16.3731, December13, Nautical, 15, 7.4, 30, 1, true},
    {"Vienna, transit before dusk, setting", 48.2083, 16.3731, December13, Nautical, 110, 38.8, 30, 1, false},
    {"Vienna, rising, transit after dawn", 48.2083, 16.3731, December13, Nautical, -120, 19.2, 30, 1, false},
    {"Vienna, circumpolar above the limit", 48.2083, 16.3731, December13, Nautical, 160, 80, 30, 1, false},
    {"Vienna, circumpolar, below the limit at the lower culmination", 48.2083, 16.3731, December13, Nautical, 180,
     60, 30, 2, false},
    {"Vienna, never rising", 48.2083, 16.3731, December13, Nautical, 0, -50, 30, 0, true},
    {"Vienna, grazing: 0.03° above the limit at transit", 48.2083, 16.3731, December13, Nautical, 40,
     GrazingDeclination + 0.03, 30, 1, true},
    {"Vienna, grazing: 0.03° below the limit at transit", 48.2083, 16.3731, December13, Nautical, -40,
     GrazingDeclination - 0.03, 30, 0, true},
    {"Vienna, the limit at the horizon", 48.2083, 16.3731, December13, Nautical, 60, -20, 0, 1, true},
    {"Sydney's winter night, transit in the window", -33.87, 151.21, June21, observing::TDarkness::Astronomical, 20,
     -30, 30, 1, true},
    {"Sydney, southern circumpolar, two stretches", -33.87, 151.21, June21, observing::TDarkness::Astronomical,
     180, -70, 20, 2, false},
    {"Sydney, a northern star low in the north", -33.87, 151.21, June21, observing::TDarkness::Astronomical, -10,
     20, 30, 1, true},
    {"Quito, at the equator", -0.18, -78.47, December13, Nautical, 90, 0, 30, 1, false},
    {"Tromsø's long civil night, two stretches", 69.65, 18.96, December21, observing::TDarkness::Civil, 180, 40,
     30, 2, false},
    // The Sun stays below −18° all day: the window is a whole day, more
    // than a sidereal one, and holds two transits.
    {"85° N in the polar night, a day and more", 85, 0, December21, observing::TDarkness::Astronomical, 180, 20, 20,
     2, true},
    {"85° N in the polar night, one stretch", 85, 0, December21, observing::TDarkness::Astronomical, 0, 20, 20, 1,
     true},
};

// bestAltitude starts at −10 radians, below any altitude, so the first sample always replaces it.
struct Sampled {
    Extended best = 0;
    Extended bestAltitude = -10;
    std::vector<TTimeSpan> above;
};

// Five seconds as a fraction of a day, about 5.79e-5.
constexpr Extended Step = 5.0L / 86400;

Sampled sample(const TTimeSpan& window, Extended ra, Extended dec, Extended equationOfEquinoxes,
               const astro::TObserverSite& site, Extended limit) {
    Sampled sampled;
    // Rounded up so the samples reach the end: a 14-hour window gives 50400 / 5 = 10080 steps and
    // 10081 samples.
    const int steps = static_cast<int>(std::ceil((window.to - window.from) / Step));
    bool wasAbove = false;
    for (int i = 0; i <= steps; ++i) {
        // The last sample is pinned to window.to, so the end is sampled even when the length is
        // not a whole number of steps.
        const Extended jd = i == steps ? window.to : window.from + i * Step;
        // The same equation of the equinoxes, fixed at the middle, goes into the closed form's
        // hour angle, so both sides share one sidereal time.
        const Extended sidereal = astro::GreenwichMeanSiderealTime(jd) + equationOfEquinoxes;
        const Extended altitude = astro::ObservedPlaceAt(ra, dec, sidereal, site).altitude;
        if (altitude > sampled.bestAltitude) {
            sampled.bestAltitude = altitude;
            sampled.best = jd;
        }
        const bool above = altitude >= limit;
        // A stretch opens at the first sample at or above the limit and its end follows each later
        // one, so a sampled edge can lie up to one step inside the true crossing.
        if (above && !wasAbove) sampled.above.push_back({jd, jd});
        if (above) sampled.above.back().to = jd;
        wasAbove = above;
    }
    return sampled;
}

TEST(StarPass, HighestPointAndTimeAboveTheLimitAgreeWithTheSampledAltitude) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const observing::TObservingSite place{"", c.latitude, c.longitude, 0, "UTC"};
        observing::TTonightCriteria criteria;
        criteria.darkness = c.darkness;
        const observing::TTonightNight night = observing::TonightNightOf(place, c.date, criteria);
        ASSERT_TRUE(night.darkWindow) << night.noDarknessReason;
        const TTimeSpan window = *night.darkWindow;
        const astro::TObserverSite site = observing::ObserverSiteOf(place);
        // Local apparent sidereal time at the middle less the wanted hour angle, so the star has
        // exactly hourAngleAtMiddle there.
        const Extended middle = (window.from + window.to) / 2;
        const Extended equationOfEquinoxes = astro::EquationOfEquinoxes(middle);
        const Extended ra = astro::NormalizePositive(astro::GreenwichMeanSiderealTime(middle) + equationOfEquinoxes +
                                                     site.longitude - astro::DegToRad(c.hourAngleAtMiddle));
        const Extended dec = astro::DegToRad(c.declination);
        const Extended limit = astro::DegToRad(c.limit);

        const Extended hourAngle =
            astro::GreenwichMeanSiderealTime(window.from) + equationOfEquinoxes + site.longitude - ra;
        const observing::TStarPass pass = observing::StarPassIn(window, hourAngle, dec, site.latitude, limit);
        const Sampled sampled = sample(window, ra, dec, equationOfEquinoxes, site, limit);

        // The diurnal aberration in the sampled altitude is at most 0.32″.
        const Extended arcsecond = astro::DegToRad(1.0L / 3600);
        EXPECT_NEAR(pass.bestAltitude, sampled.bestAltitude, 0.5L * arcsecond);
        // More than one step from either end: a star rising or setting in the window, or
        // transiting outside it, has its best time at an end.
        const bool inside = pass.best > window.from + Step && pass.best < window.to - Step;
        EXPECT_EQ(inside, c.transitInWindow);
        // Near a transit the altitude hardly changes: the instant counts where it does.
        if (!inside) {
            EXPECT_NEAR(pass.best, sampled.best, Step);
        }

        ASSERT_EQ(pass.above.size(), c.stretches);
        ASSERT_EQ(sampled.above.size(), c.stretches);
        for (std::size_t i = 0; i < c.stretches; ++i) {
            // A sampled edge lies up to one step short of the crossing; the extra 1% allows for
            // rounding.
            EXPECT_NEAR(pass.above[i].from, sampled.above[i].from, 1.01L * Step) << "stretch " << i;
            EXPECT_NEAR(pass.above[i].to, sampled.above[i].to, 1.01L * Step) << "stretch " << i;
        }
    }
}

// The transit is the first instant from the given time on where the hour angle, advancing at the
// sidereal rate, reaches a whole number of turns.
TEST(StarPass, TheNextTransitIsWhereTheHourAngleComesToNought) {
    const Extended noon = 2461388.0L;
    // −0.001 transits moments after noon, 0.001 almost a sidereal day later, and 0 at noon itself.
    for (double hourAngle : {-179.0, -30.0, -0.001, 0.0, 0.001, 45.0, 179.9, 359.0}) {
        const Extended transit = observing::NextTransit(noon, astro::DegToRad(hourAngle));
        EXPECT_GE(transit, noon) << hourAngle;
        // 1 / 1.0027379 days, about 0.99727, is one sidereal day; no transit can lie further off.
        EXPECT_LT(transit, noon + 1 / 1.0027379L) << hourAngle;
        const Extended atTransit = astro::DegToRad(hourAngle) + (transit - noon) * astro::SiderealRadiansPerDay;
        // std::remainder maps a whole number of turns to 0.
        EXPECT_NEAR(std::remainder(atTransit, astro::TwoPi), 0, 1e-12L) << hourAngle;
    }
}

}  // namespace
