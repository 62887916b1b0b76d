// The Moon and the planets over a night at a site: each sample is the
// body's own place at its instant, the Moon's rise and set are those of the
// body's rise and set search, and the angle from the Moon is the one the
// sky shows in a configuration whose geometry is known.

#include "astro/BodyRiseTransitSet.h"
#include "astro/IsoTime.h"
#include "observing/BodyVisibility.h"

#include <gtest/gtest.h>

namespace {

using astro::Extended;

const astro::TObserverSite Vienna = observing::ObserverSiteOf({"Vienna", 48.2083, 16.3731, 171});

TEST(BodyVisibility, EachSampleOfTheNightIsTheBodysPlaceAtItsInstant) {
    const Extended noon = observing::NightStartingNoon(Vienna, astro::ParseIsoTime("2026-12-20T21:00:00Z"));
    const observing::TMoonNight moon = observing::MoonNightOf(Vienna, noon);
    const observing::TNightGraph jupiter = observing::NightGraphOf(astro::TBody::Jupiter, Vienna, noon);
    const struct {
        const char* what;
        astro::TBody body;
        const std::vector<observing::TAltitudeSample>& samples;
    } cases[] = {{"Moon", astro::TBody::Moon, moon.samples}, {"Jupiter", astro::TBody::Jupiter, jupiter.samples}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.samples.size(), 289u) << c.what;
        for (std::size_t i : {0u, 61u, 144u, 200u, 288u}) {
            EXPECT_EQ(c.samples[i].jd, noon + i * observing::NightGraphStep) << c.what << " " << i;
            const astro::TBodyPlace place = astro::TSolarSystemInstant(c.samples[i].jd).Of(c.body, Vienna);
            EXPECT_NEAR(c.samples[i].altitude, place.horizontal->altitude, 1e-12L) << c.what << " sample " << i;
        }
    }
    // The Moon moves: a curve from one place (as serves a star) would be
    // off by degrees at the ends of the night.
    const astro::TBodyPlace atNoon = astro::TSolarSystemInstant(noon).Of(astro::TBody::Moon, Vienna);
    const astro::TBodyPlace atEnd = astro::TSolarSystemInstant(noon + 1).Of(astro::TBody::Moon, Vienna);
    EXPECT_GT(astro::AngularSeparation(atNoon.rightAscension, atNoon.declination, atEnd.rightAscension,
                                       atEnd.declination),
              astro::DegToRad(10.0L));

    const astro::TStarEvents events = astro::BodyRiseTransitSet(astro::TBody::Moon, Vienna, noon);
    ASSERT_TRUE(events.rise && events.set);
    EXPECT_EQ(*moon.events.rise, *events.rise);
    EXPECT_EQ(*moon.events.set, *events.set);
    EXPECT_EQ(jupiter.star.transit, astro::BodyRiseTransitSet(astro::TBody::Jupiter, Vienna, noon).transit);
    // Between first quarter (18 December) and full moon (24 December).
    EXPECT_GT(moon.illuminatedFraction, 0.6L);
    EXPECT_LT(moon.illuminatedFraction, 0.95L);
}

// The total solar eclipse of 8 April 2024 at the point of its greatest
// eclipse (25.29° N, 104.14° W, 18:17 UT, totality 4 min 28 s): the Moon's
// disk covers the Sun's, their centres closer than the difference of their
// radii; an hour later they stand apart by some two fifths of a degree.
TEST(BodyVisibility, TheMoonCoversTheSunWhereAnEclipseIsTotal) {
    const astro::TObserverSite site = observing::ObserverSiteOf({"Nazas", 25.29, -104.14, 1300});
    const Extended greatest = astro::ParseIsoTime("2024-04-08T18:17:00Z");
    const auto sunAndMoon = [&](Extended jd) {
        const astro::TSolarSystemInstant instant(jd);
        return std::pair{instant.Of(astro::TBody::Sun, site), instant.Of(astro::TBody::Moon, site)};
    };
    const auto [sun, moon] = sunAndMoon(greatest);
    const Extended separation = observing::MoonSeparation(site, greatest, sun.rightAscension, sun.declination);
    EXPECT_LT(separation, (moon.diameter - sun.diameter) / 2);
    EXPECT_TRUE(observing::MoonIsUp(moon));

    const Extended later = greatest + 1.0L / 24;
    const auto [sunLater, moonLater] = sunAndMoon(later);
    const Extended apart = observing::MoonSeparation(site, later, sunLater.rightAscension, sunLater.declination);
    EXPECT_GT(apart, astro::DegToRad(0.3L));
    EXPECT_LT(apart, astro::DegToRad(0.7L));
}

}  // namespace
