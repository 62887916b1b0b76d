// The site's clock from the system's time-zone database, with the process
// itself in another zone (TZ=America/Los_Angeles): a site's times must
// follow the site's zone, never the computer's.

#include "astro/IsoTime.h"
#include "observing/SiteTime.h"

#include "support/ComputerZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ctime>
#include <string>

namespace {

// Every case read on a computer in Los Angeles, far from the sites' zones.
class SiteTimeTest : public testing::Test {
private:
    const testsupport::ComputerZone losAngeles_{"America/Los_Angeles"};
};

struct TClockCase {
    const char* utc;
    const char* zone;
    const char* local;  // SiteLocalTimeText
    const char* iso;    // SiteIsoTime
};

TEST_F(SiteTimeTest, ShowsTheInstantOnTheSiteZonesClockAcrossItsChanges) {
    const TClockCase cases[] = {
        // Rounded to the nearest minute, not cut.
        {"2026-12-13T18:50:56Z", "Europe/Vienna", "2026-12-13 19:51 CET", "2026-12-13T19:50:56+01:00"},
        {"2026-12-13T18:50:29Z", "Europe/Vienna", "2026-12-13 19:50 CET", "2026-12-13T19:50:29+01:00"},
        {"2026-12-31T22:59:45Z", "Europe/Vienna", "2027-01-01 00:00 CET", "2026-12-31T23:59:45+01:00"},
        // Spring: at 1h UT on 29 March the clocks go from 2:00 CET to 3:00 CEST.
        {"2026-03-29T00:59:00Z", "Europe/Vienna", "2026-03-29 01:59 CET", "2026-03-29T01:59:00+01:00"},
        {"2026-03-29T00:59:40Z", "Europe/Vienna", "2026-03-29 03:00 CEST", "2026-03-29T01:59:40+01:00"},
        {"2026-03-29T01:00:00Z", "Europe/Vienna", "2026-03-29 03:00 CEST", "2026-03-29T03:00:00+02:00"},
        // Autumn: at 1h UT on 25 October from 3:00 CEST back to 2:00 CET.
        {"2026-10-25T00:59:00Z", "Europe/Vienna", "2026-10-25 02:59 CEST", "2026-10-25T02:59:00+02:00"},
        {"2026-10-25T01:00:00Z", "Europe/Vienna", "2026-10-25 02:00 CET", "2026-10-25T02:00:00+01:00"},
        // Sydney's summer is the northern winter: daylight time ends on the
        // first Sunday of April (3:00 AEDT back to 2:00 AEST, 16h UT the day
        // before) and begins on the first Sunday of October (2:00 AEST to 3:00 AEDT).
        {"2026-12-13T10:44:10Z", "Australia/Sydney", "2026-12-13 21:44 AEDT", "2026-12-13T21:44:10+11:00"},
        {"2026-04-04T15:59:00Z", "Australia/Sydney", "2026-04-05 02:59 AEDT", "2026-04-05T02:59:00+11:00"},
        {"2026-04-04T16:00:00Z", "Australia/Sydney", "2026-04-05 02:00 AEST", "2026-04-05T02:00:00+10:00"},
        {"2026-10-03T15:59:00Z", "Australia/Sydney", "2026-10-04 01:59 AEST", "2026-10-04T01:59:00+10:00"},
        {"2026-10-03T16:00:00Z", "Australia/Sydney", "2026-10-04 03:00 AEDT", "2026-10-04T03:00:00+11:00"},
        // Half an hour and three quarters off; a zone without letters for its time.
        {"2026-12-13T12:00:00Z", "Asia/Kathmandu", "2026-12-13 17:45 UTC+05:45", "2026-12-13T17:45:00+05:45"},
        {"2026-12-13T12:00:00Z", "America/St_Johns", "2026-12-13 08:30 NST", "2026-12-13T08:30:00-03:30"},
        // Vienna's local mean time before 1893, 1h 5m 21s ahead: the ISO
        // offset is whole minutes, and the text still names the instant.
        {"1850-06-01T12:00:00Z", "Europe/Vienna", "1850-06-01 13:05 LMT", "1850-06-01T13:05:00+01:05"},
        // The empty zone is the computer's: here the process's TZ.
        {"2026-07-01T12:00:00Z", "", "2026-07-01 05:00 PDT", "2026-07-01T05:00:00-07:00"},
    };
    for (const TClockCase& c : cases) {
        const astro::Extended jd = astro::ParseIsoTime(c.utc);
        EXPECT_EQ(observing::SiteLocalTimeText(jd, c.zone), c.local) << c.utc << " " << c.zone;
        EXPECT_EQ(observing::SiteIsoTime(jd, c.zone), c.iso) << c.utc << " " << c.zone;
        // The text names the same instant again.
        EXPECT_NEAR(static_cast<double>(astro::ParseIsoTime(observing::SiteIsoTime(jd, c.zone))),
                    static_cast<double>(jd), 1e-9);
    }
}

TEST_F(SiteTimeTest, TheComputersZoneAndUnknownZones) {
    EXPECT_EQ(observing::SystemTimeZoneName(), "America/Los_Angeles");
    EXPECT_TRUE(observing::IsKnownTimeZone("Europe/Vienna"));
    EXPECT_TRUE(observing::IsKnownTimeZone(""));
    // Aliases of the database are zones too (a computer's own may be one).
    EXPECT_TRUE(observing::IsKnownTimeZone("Etc/UTC"));
    EXPECT_TRUE(observing::IsKnownTimeZone("Asia/Calcutta"));
    for (const char* unknown : {"Europe/Vienn", "Mars/Olympus_Mons", "vienna", "Europe/Vienna ", "UTC+01:00",
                                "../../../etc/passwd", "/etc/localtime", "Europe"}) {
        EXPECT_FALSE(observing::IsKnownTimeZone(unknown)) << unknown;
        EXPECT_THROW(observing::SiteLocalTimeText(2461388.0L, unknown), observing::EUnknownTimeZone) << unknown;
    }
    const auto zones = observing::KnownTimeZones();
    EXPECT_NE(std::find(zones.begin(), zones.end(), "Australia/Sydney"), zones.end());
}

}  // namespace
