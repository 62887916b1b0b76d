#include "astro/AngleMath.h"
#include "astro/BodyPhotometry.h"
#include "astro/BodyRiseTransitSet.h"
#include "astro/CalendarDate.h"
#include "astro/IsoTime.h"
#include "astro/SolarSystem.h"
#include "astro/TimeScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

// The Sun, the Moon and the planets against worked examples with published
// answers: J. Meeus, Astronomical Algorithms, 2nd ed. (1998), examples
// 15.a, 25.b, 33.a, 40.a, 41.a, 45.a, 47.a and 48.a. The examples are
// given in dynamical time; their universal time matters only at a site.

namespace {

using namespace astro;

Extended hours(int h, int m, Extended s) { return (h + m / 60.0L + s / 3600) * 15; }
Extended degrees(int d, int m, Extended s) { return d + (d < 0 ? -1 : 1) * (m / 60.0L + s / 3600); }
Extended arcsec(Extended radians) { return radians / RadPerArcsec; }

TBodyPlace placeAtTD(TBody body, Extended jdTD) {
    return TSolarSystemInstant(jdTD - DeltaTSeconds(jdTD) / SecondsPerDay, jdTD).Of(body);
}

// Seconds of arc between a place and a published right ascension and declination (degrees).
Extended offset(const TBodyPlace& place, Extended ra, Extended dec) {
    return arcsec(AngularSeparation(place.rightAscension, place.declination, DegToRad(ra), DegToRad(dec)));
}

TEST(SolarSystem, ApparentPlacesOfTheWorkedExamples) {
    const struct {
        const char* example;
        TBody body;
        Extended jdTD, ra, dec, distance;  // degrees, au
        Extended withinArcsec, distanceWithin;
    } cases[] = {
        // 25.b: the Sun, 1992 October 13.0 TD, from the whole VSOP87:
        // 13h13m30.749s −7°47′01.74″, 0.99760853 au.
        {"25.b", TBody::Sun, 2448908.5L, hours(13, 13, 30.749L), degrees(-7, 47, 1.74L), 0.99760853L, 0.5L, 2e-7L},
        // 33.a: Venus, 1992 December 20.0 TD: 21h04m41.454s −18°53′16.84″, 0.910947 au.
        {"33.a", TBody::Venus, 2448976.5L, hours(21, 4, 41.454L), degrees(-18, 53, 16.84L), 0.910947L, 1, 2e-6L},
        // 47.a: the Moon, 1992 April 12.0 TD, from the main terms of ELP
        // 2000-82 (good to about 10″ and a few km): 134.688470° +13.768368°, 368409.7 km.
        {"47.a", TBody::Moon, 2448724.5L, 134.688470L, 13.768368L, 368409.7L / 149597870.7L, 12,
         5 / 149597870.7L},
    };
    for (const auto& c : cases) {
        const TBodyPlace place = placeAtTD(c.body, c.jdTD);
        EXPECT_LT(offset(place, c.ra, c.dec), c.withinArcsec) << c.example;
        EXPECT_NEAR(place.distance, c.distance, c.distanceWithin) << c.example;
    }
}

TEST(SolarSystem, PhasesOfTheWorkedExamples) {
    // 48.a: the Moon, 1992 April 12.0 TD: phase angle 69.0756°, illuminated
    // fraction 0.6786, and the bright limb at position angle 285.0°.
    const TBodyPlace moon = placeAtTD(TBody::Moon, 2448724.5L);
    EXPECT_NEAR(RadToDeg(moon.phaseAngle), 69.0756L, 0.01L);
    EXPECT_NEAR(moon.illuminatedFraction, 0.6786L, 0.0002L);
    EXPECT_NEAR(RadToDeg(moon.brightLimbAngle), 285.0L, 0.1L);
    // Its elongation from the Sun, ψ = 110.7929°.
    EXPECT_NEAR(RadToDeg(moon.elongation), 110.7929L, 0.01L);
    // 41.a: Venus, 1992 December 20.0 TD: phase angle 72.96°, illuminated
    // fraction 0.647, 0.724604 au from the Sun.
    const TBodyPlace venus = placeAtTD(TBody::Venus, 2448976.5L);
    EXPECT_NEAR(RadToDeg(venus.phaseAngle), 72.96L, 0.01L);
    EXPECT_NEAR(venus.illuminatedFraction, 0.647L, 0.0005L);
    EXPECT_NEAR(venus.sunDistance, 0.724604L, 2e-6L);
    // With the Almanac's expression the example's distances and phase angle
    // give magnitude −4.22 (−4.40 + 5 log(rΔ) + 0.0009 i + 0.000239 i² − 0.00000065 i³).
    EXPECT_NEAR(venus.magnitude, -4.22L, 0.01L);
}

TEST(SolarSystem, SaturnsRingsOfTheWorkedExample) {
    // 45.a: 1992 December 16.0 TD: B = 16.442°, B′ = 14.679°, ΔU = 4.198°.
    const Extended jdTD = 2448972.5L;
    const TSolarSystemInstant instant(jdTD - DeltaTSeconds(jdTD) / SecondsPerDay, jdTD);
    const TBodyPlace saturn = instant.Of(TBody::Saturn);
    // The magnitude carries the rings: take the geometry back out of it.
    const TPhotometricGeometry bare{.sunDistance = saturn.sunDistance,
                                    .observerDistance = saturn.distance,
                                    .phaseAngle = saturn.phaseAngle,
                                    .rings = {}};
    const Extended ringTerms = saturn.magnitude - VisualMagnitude(TBody::Saturn, bare);
    const Extended b = DegToRad(16.442L);
    EXPECT_NEAR(ringTerms, 0.044L * 4.198L - 2.60L * std::sin(b) + 1.25L * std::sin(b) * std::sin(b), 0.003L);
}

TEST(SolarSystem, TopocentricPlaceOfTheWorkedExample) {
    // 40.a: Mars from Palomar (33°21′22″ N, 116°51′45″ W, 1706 m), 2003
    // August 28, 3h17m UT: the parallax moves it by +1.29s in right
    // ascension and from −15°46′15.9″ to −15°46′30.0″ in declination.
    const TObserverSite palomar{.latitude = DegToRad(degrees(33, 21, 22)),
                                .longitude = -DegToRad(degrees(116, 51, 45)),
                                .height = 1706};
    const TSolarSystemInstant instant(2452879.63681L);
    const TBodyPlace geocentric = instant.Of(TBody::Mars);
    const TBodyPlace topocentric = instant.Of(TBody::Mars, palomar);
    EXPECT_NEAR(arcsec(topocentric.rightAscension - geocentric.rightAscension), 1.29L * 15, 0.2L);
    EXPECT_NEAR(arcsec(topocentric.declination - geocentric.declination), -14.1L, 0.2L);
}

TEST(SolarSystem, TheMoonsParallaxLowersItTowardTheHorizon) {
    // A site at 48° N, 2° E over a day: the topocentric Moon stands lower
    // than the geocentric one by its parallax in altitude, sin p = (ρ/Δ) cos h,
    // and nearer by the triangle of the Earth's centre, the site and the
    // Moon. Both for a round Earth: the site's vertical leans 11′ from the
    // direction of the centre and it stands 10 km below the equator's
    // radius, a difference of up to 20″ and 25 km.
    const TObserverSite site{.latitude = DegToRad(48.0L), .longitude = DegToRad(2.0L), .height = 0};
    constexpr Extended EarthRadiusAu = 6378.137L / 149597870.7L;
    for (Extended jd = 2461387.5L; jd < 2461388.5L; jd += 0.125L) {
        const TSolarSystemInstant instant(jd);
        const TBodyPlace geocentric = instant.Of(TBody::Moon);
        const TBodyPlace topocentric = instant.Of(TBody::Moon, site);
        const TObservedPlace seenFromCentre =
            ObservedPlace(geocentric.rightAscension, geocentric.declination, jd, site);
        const Extended parallax = seenFromCentre.altitude - topocentric.horizontal->altitude;
        const Extended expected =
            ArcSin(EarthRadiusAu / geocentric.distance * std::cos(topocentric.horizontal->altitude));
        EXPECT_NEAR(arcsec(parallax), arcsec(expected), 20) << FormatIsoUtc(jd);
        EXPECT_GT(arcsec(parallax), 0) << FormatIsoUtc(jd);
        const Extended d = topocentric.distance;
        const Extended triangle = std::sqrt(d * d + EarthRadiusAu * EarthRadiusAu +
                                            2 * d * EarthRadiusAu * std::sin(topocentric.horizontal->altitude));
        EXPECT_NEAR(geocentric.distance, triangle, 25 / 149597870.7L) << FormatIsoUtc(jd);
    }
}

TEST(SolarSystem, RiseTransitAndSetOfTheWorkedExample) {
    // 15.a: Venus from Boston (42°20′ N, 71°05′ W), 1988 March 20: set at
    // 2h54m40s, rise at 12h25m26s, transit at 19h40m30s UT.
    const TObserverSite boston{.latitude = DegToRad(42.3333L), .longitude = -DegToRad(71.0833L), .height = 0};
    const TStarEvents events = BodyRiseTransitSet(TBody::Venus, boston, 2447240.5L);
    ASSERT_EQ(events.path, TDiurnalPath::RisesAndSets);
    constexpr Extended Second = 1.0L / SecondsPerDay;
    EXPECT_NEAR(*events.set, 2447240.5L + (2 * 3600 + 54 * 60 + 40) * Second, 5 * Second);
    EXPECT_NEAR(*events.rise, 2447240.5L + (12 * 3600 + 25 * 60 + 26) * Second, 5 * Second);
    EXPECT_NEAR(*events.transit, 2447240.5L + (19 * 3600 + 40 * 60 + 30) * Second, 5 * Second);
}

// The instant in [from, to] at which f changes sign, by bisection.
Extended crossing(const std::function<Extended(Extended)>& f, Extended from, Extended to) {
    const bool risingAtStart = f(from) < 0;
    for (int i = 0; i < 50; ++i) {
        const Extended middle = (from + to) / 2;
        ((f(middle) < 0) == risingAtStart ? from : to) = middle;
    }
    return (from + to) / 2;
}

TEST(SolarSystem, MoonriseAndMoonsetMeetTheHorizonWithTheUpperLimb) {
    // Against the altitude itself: the Moon's upper limb, refraction taken,
    // on the horizon, found by bisection between samples 10 minutes apart.
    const struct {
        Extended latitude, longitude;  // degrees
        Extended after;                // UT Julian date
    } cases[] = {
        {52.5L, 13.4L, 2461387.5L},     // Berlin, 2026 December 13
        {-33.9L, 151.2L, 2451544.5L},   // Sydney, 2000 January 1
        {64.1L, -21.9L, 2415020.5L},    // Reykjavík, 1900 January 0
        {0.0L, -78.5L, 2488069.5L},     // Quito, 2100 March 1
        // Tromsø, 2026 December 13: in the polar night a Moon at −18° that
        // clears the horizon for an hour or two around its culmination only.
        {69.65L, 18.96L, 2461387.5L},
    };
    constexpr Extended Second = 1.0L / SecondsPerDay;
    for (const auto& c : cases) {
        const TObserverSite site{.latitude = DegToRad(c.latitude), .longitude = DegToRad(c.longitude), .height = 0};
        const auto aboveHorizon = [&](Extended jd) {
            const TBodyPlace moon = TSolarSystemInstant(jd).Of(TBody::Moon, site);
            return moon.horizontal->altitude - BodyHorizonAltitude(TBody::Moon, moon.diameter);
        };
        const TStarEvents events = BodyRiseTransitSet(TBody::Moon, site, c.after);
        ASSERT_TRUE(events.rise && events.set) << c.latitude;
        for (const Extended event : {*events.rise, *events.set}) {
            EXPECT_GT(event, c.after);
            Extended jd = event - 0.5L / 24;
            while (jd < event + 0.5L / 24 && (aboveHorizon(jd) < 0) == (aboveHorizon(jd + 600 * Second) < 0))
                jd += 600 * Second;
            EXPECT_NEAR(event, crossing(aboveHorizon, jd, jd + 600 * Second), Second) << c.latitude;
        }
        // Nothing rises between the instant and the rise that was found.
        for (Extended jd = c.after; jd < *events.rise - 600 * Second; jd += 600 * Second)
            EXPECT_FALSE(aboveHorizon(jd) < 0 && aboveHorizon(jd + 600 * Second) >= 0) << FormatIsoUtc(jd);
        // The transit is where the hour angle is zero.
        const TBodyPlace atTransit = TSolarSystemInstant(*events.transit).Of(TBody::Moon, site);
        EXPECT_NEAR(arcsec(atTransit.horizontal->hourAngle), 0, 1) << c.latitude;
    }
}

TEST(SolarSystem, EveryBodyStaysWithinItsKnownRangesFrom1800To2200) {
    // What the sky shows over the centuries: apparent diameters from the
    // nearest and farthest distances, magnitudes, the largest phase angles
    // of the outer planets and the greatest elongations of the inner ones.
    // A wrong frame, distance or unit leaves these at once.
    const struct {
        TBody body;
        Extended minDiameter, maxDiameter;    // arcseconds
        Extended minMagnitude, maxMagnitude;  // brightest, faintest
        Extended maxPhaseAngle, maxElongation;  // degrees
    } ranges[] = {
        {TBody::Sun, 1887, 1953, -26.8, -26.7, 0, 0},
        {TBody::Moon, 1755, 2015, 0, 0, 180, 180},  // magnitude: below
        {TBody::Mercury, 4.5, 13.1, -2.6, 5.9, 180, 28.4},
        {TBody::Venus, 9.6, 66.1, -4.95, 10, 180, 47.9},
        {TBody::Mars, 3.4, 25.2, -3.0, 2.0, 47.5, 180},
        {TBody::Jupiter, 29.7, 50.2, -3.0, -1.6, 12.2, 180},
        {TBody::Saturn, 14.4, 20.8, -0.6, 1.6, 6.5, 180},
        {TBody::Uranus, 3.3, 4.2, 5.2, 6.1, 3.2, 180},
        {TBody::Neptune, 2.1, 2.4, 7.6, 8.05, 2.0, 180},
    };
    for (Extended jd = SolarSystemFirstJD; jd < SolarSystemLastJD; jd += 101.3L) {
        const TSolarSystemInstant instant(jd);
        for (const auto& r : ranges) {
            const TBodyPlace place = instant.Of(r.body);
            const std::string where = std::string(BodyName(r.body)) + " " + FormatIsoUtc(jd);
            EXPECT_GE(arcsec(place.diameter), r.minDiameter) << where;
            EXPECT_LE(arcsec(place.diameter), r.maxDiameter) << where;
            EXPECT_LE(RadToDeg(place.phaseAngle), r.maxPhaseAngle) << where;
            EXPECT_LE(RadToDeg(place.elongation), r.maxElongation) << where;
            EXPECT_NEAR(place.illuminatedFraction, (1 + std::cos(place.phaseAngle)) / 2, 1e-12L) << where;
            if (r.body == TBody::Moon) {
                // Full (within 5°), from −12.9 at perigee to −12.45 at apogee.
                if (place.phaseAngle < DegToRad(5.0L)) {
                    EXPECT_GE(place.magnitude, -12.95L) << where;
                    EXPECT_LE(place.magnitude, -12.4L) << where;
                }
                continue;
            }
            // Mercury and Venus within 10° of the Sun, thin crescents lost in
            // its light where the formulas no longer hold, are left out.
            if ((r.body == TBody::Mercury || r.body == TBody::Venus) && place.elongation < DegToRad(10.0L)) continue;
            EXPECT_GE(place.magnitude, r.minMagnitude) << where;
            EXPECT_LE(place.magnitude, r.maxMagnitude) << where;
        }
    }
}

TEST(SolarSystem, DatesOutsideTheTheoriesAreRefused) {
    EXPECT_THROW(TSolarSystemInstant{SolarSystemFirstJD - 1}, std::out_of_range);
    EXPECT_THROW(TSolarSystemInstant{SolarSystemLastJD}, std::out_of_range);
    EXPECT_NO_THROW(TSolarSystemInstant{SolarSystemFirstJD});
    EXPECT_NO_THROW(TSolarSystemInstant{SolarSystemLastJD - 0.001L});
}

}  // namespace
