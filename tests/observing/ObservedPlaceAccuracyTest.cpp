#include "astro/CalendarDate.h"
#include "astro/FixStar.h"
#include "astro/IsoTime.h"
#include "observing/StarVisibility.h"

#include <erfa.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

// Our altitude and azimuth of every catalogue star against the IAU standard
// reduction from catalogue place to observed place (the ERFA library's
// eraAtco13: IAU 2006/2000A precession-nutation, Earth rotation angle,
// relativistic aberration, light deflection, diurnal aberration), with
// polar motion, UT1 − UTC and refraction set to zero. The catalogue's
// numbers are taken as they stand by both.

namespace {

namespace fs = std::filesystem;
using astro::Extended;

struct CatalogueStar {
    int hr;
    double ra, dec, pmRA, pmDec;  // radians; arcseconds per year, the RA one projected
};

std::vector<CatalogueStar> catalogueStars() {
    std::vector<CatalogueStar> stars;
    const fs::path database = fs::path(LUMAREL_DATA_FOLDER) / "bsc.sqlite";
    if (!fs::exists(database)) return stars;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return stars;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT HR, FRA, FDEC, IFNULL(pmRA, 0), IFNULL(pmDEC, 0) FROM BSC WHERE FRA IS NOT NULL",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        stars.push_back({sqlite3_column_int(statement, 0), sqlite3_column_double(statement, 1),
                         sqlite3_column_double(statement, 2), sqlite3_column_double(statement, 3),
                         sqlite3_column_double(statement, 4)});
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return stars;
}

// Great-circle distance between two horizontal directions, arcseconds.
double separation(double alt1, double az1, double alt2, double az2) {
    const double c = std::sin(alt1) * std::sin(alt2) + std::cos(alt1) * std::cos(alt2) * std::cos(az1 - az2);
    const double s = std::hypot(std::cos(alt2) * std::sin(az1 - az2),
                                std::cos(alt1) * std::sin(alt2) - std::sin(alt1) * std::cos(alt2) * std::cos(az1 - az2));
    return std::atan2(s, c) * 180 / M_PI * 3600;
}

struct Case {
    const char* what;
    const char* instant;
    double latitude, longitude, height;  // degrees, metres
};

TEST(ObservedPlaceAccuracy, EveryStarWithinAnArcsecondOfTheStandardReduction) {
    const std::vector<CatalogueStar> stars = catalogueStars();
    if (stars.empty()) GTEST_SKIP() << "no built bsc.sqlite in " << LUMAREL_DATA_FOLDER;
    ASSERT_EQ(stars.size(), 9096u);
    const Case cases[] = {
        {"Berlin, a December night", "2026-12-13T21:00:00Z", 52.52, 13.405, 34},
        {"Sydney, a southern summer morning", "2027-01-20T17:30:00Z", -33.87, 151.21, 58},
        {"Mauna Kea, 2000", "2000-03-01T10:00:00Z", 19.8207, -155.468, 4205},
        {"near the north pole", "2030-06-21T00:00:00Z", 89.9, 45, 0},
    };
    for (const Case& c : cases) {
        const Extended jd = astro::ParseIsoTime(c.instant);
        const astro::TCalendarDate date = astro::JDToCalendar(jd, 0);
        double utc1 = 0, utc2 = 0;
        // 1 is ERFA's warning of a year beyond its table of leap seconds.
        ASSERT_GE(eraDtf2d("UTC", date.Year, date.Month, date.Day, date.Hour, date.Minute, date.Second, &utc1, &utc2),
                  0);
        const observing::TObservingSite siteInDegrees{"", c.latitude, c.longitude, c.height};
        const astro::TObserverSite site = observing::ObserverSiteOf(siteInDegrees);
        double largest = 0;
        int worst = 0;
        astro::TFixStar star;
        for (const CatalogueStar& catalogue : stars) {
            star.SetCatalogRA(catalogue.ra);
            star.SetCatalogDec(catalogue.dec);
            star.SetProperMotionRA(catalogue.pmRA);
            star.SetProperMotionDec(catalogue.pmDec);
            const observing::TStarPosition ours = observing::StarPositionAt(star, site, jd);

            const double arcsecond = M_PI / 180 / 3600;
            const double raRate = catalogue.pmRA * arcsecond / std::cos(catalogue.dec);
            double azimuth, zenithDistance, hourAngle, declination, rightAscension, eo;
            eraAtco13(catalogue.ra, catalogue.dec, raRate, catalogue.pmDec * arcsecond, 0, 0, utc1, utc2, 0,
                      c.longitude * M_PI / 180, c.latitude * M_PI / 180, c.height, 0, 0, 0, 0, 0, 0.55, &azimuth,
                      &zenithDistance, &hourAngle, &declination, &rightAscension, &eo);
            const double difference = separation(static_cast<double>(ours.place.altitude),
                                                 static_cast<double>(ours.place.azimuth), M_PI / 2 - zenithDistance,
                                                 azimuth);
            if (difference > largest) {
                largest = difference;
                worst = catalogue.hr;
            }
        }
        EXPECT_LT(largest, 1.0) << c.what << ": HR " << worst;
        RecordProperty(c.what, std::to_string(largest));
        std::printf("%s: largest difference %.3f\" (HR %d)\n", c.what, largest, worst);
    }
}

}  // namespace
