#include "astro/Ephemeris.h"

#include <erfa.h>
#include <libnova/libnova.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The two libraries against each other, 1900 to 2100: the full theories the
// program uses (libnova's VSOP87 and ELP 2000-82B) and ERFA's short ones
// (Plan94, Moon98), whose own errors are known, and the Earth of each. A mistake of frame, of
// units or of a body's number shows here as minutes or degrees of arc.

namespace {

using namespace astro;

constexpr double ArcsecPerRadian = 206264.80624709636;
constexpr double KilometresPerAu = 149597870.7;

double separation(TVec3 a, TVec3 b) { return eraSepp(a.data(), b.data()) * ArcsecPerRadian; }
double length(const TVec3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

std::string yearOf(double jd) { return std::to_string(2000 + (jd - 2451545.0) / 365.25); }

// Every five years, at an hour that changes from date to date.
template <typename F>
void forEachDate(F&& each) {
    for (int year = 1900; year <= 2100; year += 5) each(2451545.0 + (year - 2000) * 365.25 + 0.37 * (year % 7));
}

TEST(EphemerisCrossCheck, PlanetsAgreeWithinTheShortTheorysErrors) {
    // Plan94 is good to a few arcseconds for the inner planets and about a
    // minute of arc for the giant planets: the bounds are those with some
    // room, in direction and, as a fraction of the distance, in distance.
    const struct {
        TBody planet;
        double within;  // arcseconds
    } cases[] = {
        {TBody::Mercury, 8},  {TBody::Venus, 8},    {TBody::Mars, 30},    {TBody::Jupiter, 100},
        {TBody::Saturn, 120}, {TBody::Uranus, 120}, {TBody::Neptune, 15},
    };
    for (const auto& c : cases) {
        double largest = 0;
        forEachDate([&](double jd) {
            const TVec3 full = PlanetHeliocentric(c.planet, jd);
            const TVec3 rough = PlanetHeliocentricRough(c.planet, jd);
            const double difference = separation(full, rough);
            largest = std::max(largest, difference);
            EXPECT_LT(difference, c.within) << BodyName(c.planet) << " " << yearOf(jd);
            EXPECT_NEAR(length(full), length(rough), c.within / ArcsecPerRadian * length(full))
                << BodyName(c.planet) << " " << yearOf(jd);
        });
        RecordProperty(std::string(BodyName(c.planet)), std::to_string(largest));
    }
}

TEST(EphemerisCrossCheck, TheMoonAgreesWithTheShortSeries) {
    // Moon98 holds the main terms of ELP 2000-82: about 3″ RMS, some
    // 20″ at most, and ten kilometres.
    double largest = 0;
    forEachDate([&](double jd) {
        const TVec3 full = MoonGeocentric(jd);
        double pv[2][3];
        eraMoon98(2451545.0, jd - 2451545.0, pv);
        const TVec3 rough = {pv[0][0], pv[0][1], pv[0][2]};
        largest = std::max(largest, separation(full, rough));
        EXPECT_LT(separation(full, rough), 20) << yearOf(jd);
        EXPECT_NEAR(length(full) * KilometresPerAu, length(rough) * KilometresPerAu, 15) << yearOf(jd);
        EXPECT_NEAR(MoonDistanceRough(jd), length(rough), 1e-12) << yearOf(jd);
    });
    RecordProperty("Moon", std::to_string(largest));
}

TEST(EphemerisCrossCheck, TheEarthAgreesWithVSOP87) {
    // The Earth the reductions use (ERFA's eraEpv00, fitted to DE405) and
    // libnova's VSOP87 Earth, turned from the ecliptic of J2000 to its
    // equator: within a tenth of an arcsecond seen from the Sun, and 5 km.
    const double obliquity = 84381.406 / ArcsecPerRadian;
    double largest = 0;
    forEachDate([&](double jd) {
        ln_helio_posn vsop{};
        ln_get_earth_helio_coords(jd, &vsop);
        const double l = vsop.L / 180 * M_PI;
        const double b = vsop.B / 180 * M_PI;
        const double x = vsop.R * std::cos(b) * std::cos(l);
        const double y = vsop.R * std::cos(b) * std::sin(l);
        const double z = vsop.R * std::sin(b);
        const TVec3 fromVsop = {x, std::cos(obliquity) * y - std::sin(obliquity) * z,
                                std::sin(obliquity) * y + std::cos(obliquity) * z};
        const TEarthState earth = EarthState(jd);
        largest = std::max(largest, separation(fromVsop, earth.heliocentric));
        EXPECT_LT(separation(fromVsop, earth.heliocentric), 0.1) << yearOf(jd);
        EXPECT_NEAR(length(fromVsop) * KilometresPerAu, length(earth.heliocentric) * KilometresPerAu, 5) << yearOf(jd);
        // Its velocity: the change of its position over the hour around the instant.
        const TEarthState before = EarthState(jd - 1.0 / 48);
        const TEarthState after = EarthState(jd + 1.0 / 48);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR((after.barycentric[i] - before.barycentric[i]) * 24, earth.velocity[i], 2e-8) << yearOf(jd);
    });
    RecordProperty("Earth", std::to_string(largest));
}

}  // namespace
