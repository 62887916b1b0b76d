#include "astro/CalendarDate.h"
#include "astro/HorizontalCoordinates.h"
#include "astro/IsoTime.h"
#include "astro/SiderealTime.h"
#include "astro/SolarPosition.h"
#include "astro/TimeScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Worked examples with published answers: J. Meeus, Astronomical
// Algorithms, 2nd ed. (1998), examples 12.a, 12.b, 13.b and 25.a.

namespace {

using namespace astro;

Extended hours(int h, int m, Extended s) { return (h + m / 60.0L + s / 3600) * 15 * RadPerDeg; }
Extended degrees(int d, int m, Extended s) { return (d + m / 60.0L + s / 3600) * RadPerDeg; }
constexpr Extended SecondOfTime = TwoPi / 86400;

TEST(SiderealTime, TheTextbookExamples) {
    // 1987 April 10, 0h UT: mean 13h10m46.3668s, apparent 13h10m46.1351s.
    const Extended midnight = 2446895.5L;
    EXPECT_NEAR(GreenwichMeanSiderealTime(midnight), hours(13, 10, 46.3668L), 0.0001L * SecondOfTime);
    EXPECT_NEAR(GreenwichApparentSiderealTime(midnight), hours(13, 10, 46.1351L), 0.001L * SecondOfTime);
    // 19h21m00s UT the same day: 128.7378734°.
    EXPECT_NEAR(RadToDeg(GreenwichMeanSiderealTime(2446896.30625L)), 128.7378734L, 2e-7L);
}

TEST(HorizontalCoordinates, TheTextbookExample) {
    // Venus from the US Naval Observatory (38°55′17″ N), 1987 April 10,
    // 19h21m00s UT: hour angle 64.352133°, δ −6°43′11.61″ give azimuth
    // 68.0337° from the south (248.0337° from the north), altitude 15.1249°.
    const TObservedPlace place = HorizontalOf(DegToRad(64.352133L), -degrees(6, 43, 11.61L), degrees(38, 55, 17));
    EXPECT_NEAR(RadToDeg(place.azimuth), 248.0337L, 0.00006L);
    EXPECT_NEAR(RadToDeg(place.altitude), 15.1249L, 0.00006L);
    // The hour angle of the same instant from the apparent sidereal time and
    // the example's apparent right ascension 23h09m16.641s, longitude 77°03′56″ W.
    const Extended hourAngle =
        HourAngle(GreenwichApparentSiderealTime(2446896.30625L), -degrees(77, 3, 56), hours(23, 9, 16.641L));
    EXPECT_NEAR(RadToDeg(hourAngle), 64.352133L, 0.0002L);
}

TEST(HorizontalCoordinates, AzimuthRunsFromNorthThroughEast) {
    const Extended latitude = DegToRad(50.0L);
    const struct {
        Extended hourAngle, declination, altitude, azimuth;  // degrees
    } cases[] = {
        {0, 20, 60, 180},    // on the meridian south of the zenith
        {180, 80, 40, 0},    // lower culmination, north
        {0, 50, 90, 0},      // the zenith: azimuth taken as 0
        {-90, 0, 0, 90},     // the equator meets the horizon at the east point
        {90, 0, 0, 270},     // and at the west point
    };
    for (const auto& c : cases) {
        const TObservedPlace place = HorizontalOf(DegToRad(c.hourAngle), DegToRad(c.declination), latitude);
        EXPECT_NEAR(RadToDeg(place.altitude), c.altitude, 1e-9L) << c.hourAngle << " " << c.declination;
        EXPECT_NEAR(RadToDeg(place.azimuth), c.azimuth, 1e-9L) << c.hourAngle << " " << c.declination;
    }
}

TEST(HorizontalCoordinates, DiurnalAberrationLeansTowardTheEastPoint) {
    // At the equator the shift is 0.32″ toward the east point; at a pole none.
    const Extended arcsecond = RadPerArcsec;
    Extended hourAngle = -Pi / 2, declination = 0;  // the east point
    Extended h = hourAngle, d = declination;
    ApplyDiurnalAberration(h, d, {0, 0, 0});
    EXPECT_NEAR(h, hourAngle, 1e-12L);  // the east point itself does not move
    h = 0;
    d = 0;  // on the meridian: pulled 0.32″ eastward, to a smaller hour angle
    ApplyDiurnalAberration(h, d, {0, 0, 0});
    EXPECT_NEAR(h / arcsecond, -0.32L, 0.005L);
    h = 0;
    d = 0;
    ApplyDiurnalAberration(h, d, {Pi / 2, 0, 0});
    EXPECT_NEAR(h / arcsecond, 0, 1e-9L);
}

TEST(SolarPosition, TheTextbookExample) {
    // 1992 October 13.0 TD: α 198.38083°, δ −7.78507°, R 0.99766 au.
    const TSunPlace sun = SunApparentPlace(2448908.5L);
    EXPECT_NEAR(RadToDeg(sun.rightAscension), 198.38083L, 0.00005L);
    EXPECT_NEAR(RadToDeg(sun.declination), -7.78507L, 0.00005L);
    EXPECT_NEAR(sun.distance, 0.99766L, 0.00001L);
}

TEST(Atmosphere, RefractionAndAirmassAtTheirKnownPoints) {
    // 29′ at the horizon, about 1′ at 45°, nothing at the zenith.
    EXPECT_NEAR(RadToDeg(Refraction(0)) * 60, 28.98L, 0.01L);
    EXPECT_NEAR(RadToDeg(Refraction(DegToRad(45.0L))) * 60, 1.013L, 0.001L);
    EXPECT_EQ(Refraction(Pi / 2), 0);  // the formula's −0.1″ there is no lowering
    EXPECT_EQ(Refraction(DegToRad(-30.0L)), 0);  // no lift for a star well below the horizon
    EXPECT_NEAR(Refraction(DegToRad(-3.0L)), Refraction(DegToRad(-1.0L)) / 2, 1e-12L);
    // The apparent altitude keeps growing with the true one through the fade.
    Extended previous = -11 * RadPerDeg;
    for (Extended h = -10; h <= 10; h += 0.01L) {
        const Extended apparent = DegToRad(h) + Refraction(DegToRad(h));
        EXPECT_GT(apparent, previous) << h;
        previous = apparent;
    }
    EXPECT_NEAR(*Airmass(Pi / 2), 1, 0.001L);
    EXPECT_NEAR(*Airmass(DegToRad(30.0L)), 1.995L, 0.005L);  // nearly 1 / sin 30°
    EXPECT_NEAR(*Airmass(DegToRad(0.01L)), 38, 1);
    EXPECT_FALSE(Airmass(0));
    EXPECT_FALSE(Airmass(-0.1L));
}

TEST(IsoTime, ReadsTheFormsAndWritesUtcToTheSecond) {
    const Extended noon = 2461388.0L;  // 2026-12-13 12:00 UT
    const struct {
        const char* text;
        Extended jd;
    } cases[] = {
        {"2026-12-13T12:00:00Z", noon},
        {"2026-12-13T12:00", noon},
        {"2026-12-13 12:00:00", noon},
        {"2026-12-13T13:00:00+01:00", noon},
        {"2026-12-13T08:30-0330", noon},
        {"2026-12-13T12:00:00.5Z", noon + 0.5L / 86400},
        {"2026-12-13", noon - 0.5L},
    };
    for (const auto& c : cases) EXPECT_NEAR(ParseIsoTime(c.text), c.jd, 1e-9L) << c.text;
    for (const char* wrong : {"2026-12-13T25:00", "2026-02-30", "13.12.2026", "2026-12-13T12:00:00+25:00", "",
                              "2026-12-13T12:00:00Zjunk"})
        EXPECT_THROW(ParseIsoTime(wrong), std::invalid_argument) << wrong;
    EXPECT_EQ(FormatIsoUtc(noon + 0.4L / 86400), "2026-12-13T12:00:00Z");
    EXPECT_EQ(FormatIsoUtc(noon - 0.6L / 86400), "2026-12-13T11:59:59Z");
}

TEST(IsoTime, ReadsTheFormsPeopleWriteAndAnyLengthOfFraction) {
    const Extended noon = 2461388.0L;  // 2026-12-13 12:00 UT
    const struct {
        std::string text;
        Extended jd;
    } cases[] = {
        {"2026-12-13t12:00:00z", noon},
        {"2026-12-13T14:00+02", noon},
        {"2026-12-13T14:00:00+0200", noon},
        {"2026-12-13T14:00:00+02:00", noon},
        {"2026-12-13T10:00-02", noon},
        {"2026-12-13T12:00:00,25Z", noon + 0.25L / 86400},
        // Far more digits than a regular-expression matcher can recurse over
        // or a conversion to long double can take.
        {"2026-12-13T12:00:00." + std::string(30000, '0') + "Z", noon},
        {"2026-12-13T12:00:00.5" + std::string(7000, '9'), noon + 0.6L / 86400},
    };
    for (const auto& c : cases) EXPECT_NEAR(ParseIsoTime(c.text), c.jd, 1e-9L) << c.text.substr(0, 40);
    for (const std::string& wrong :
         {std::string("2026-12-13T12:00:00.") + std::string(30000, '5') + "x", std::string("2026-12-13T12:00:00."),
          std::string("2026-12-13T14:00+2"), std::string("2026-12-13T14:00+02:0"), std::string("2026-12-13T12"),
          std::string("2026-12-13t12:00:00zz"), std::string("2026-12-13T12:00:00.5+")}) {
        try {
            ParseIsoTime(wrong);
            ADD_FAILURE() << "took " << wrong.substr(0, 40);
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(IsoTimeForm), std::string::npos) << error.what();
        }
    }
}

// ISO 8601's calendar is the Gregorian for every date, also before 1582.
TEST(IsoTime, DatesAreProlepticGregorian) {
    const Extended gregorianStart = 2299160.5L;  // 1582-10-15, the first Gregorian day
    EXPECT_NEAR(ParseIsoTime("1582-10-15"), gregorianStart, 1e-9L);
    EXPECT_NEAR(ParseIsoTime("1582-10-10"), gregorianStart - 5, 1e-9L);
    EXPECT_NEAR(ParseIsoTime("1500-03-01"), ParseIsoTime("1500-02-28") + 1, 1e-9L);
    EXPECT_THROW(ParseIsoTime("1500-02-29"), std::invalid_argument);  // no leap day in 1500
    EXPECT_NEAR(ParseIsoTime("1600-02-29"), ParseIsoTime("1600-03-01") - 1, 1e-9L);
    EXPECT_NEAR(ParseIsoTime("2000-01-01T12:00"), 2451545.0L, 1e-9L);
    // What is written reads back, before year 1 too (0000 is 1 BC).
    for (const char* text : {"1582-10-10T00:00:00Z", "1000-02-28T06:30:15Z", "0000-01-01T00:00:00Z",
                             "-0001-12-31T23:59:59Z", "-2999-01-01T00:00:00Z", "3000-01-01T00:00:00Z"})
        EXPECT_EQ(FormatIsoUtc(ParseIsoTime(text)), text);
}

}  // namespace
