#pragma once

#include "astro/AngleMath.h"

#include <stdexcept>
#include <string>
#include <vector>

// The site's clock: instants in the site's time zone, from the system's
// time-zone database (through Qt). Zones are IANA names such as
// "Europe/Vienna"; an empty name stands for the computer's own zone.

namespace observing {

// A zone name the database does not know.
class EUnknownTimeZone : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The folder of the system's time-zone database: $TZDIR, else
// /usr/share/zoneinfo.
std::string ZoneInfoFolder();

// The computer's own zone ("Europe/Vienna"), as TZ or the system names it;
// "UTC" when it names none.
std::string SystemTimeZoneName();

// Whether the database knows the zone, aliases such as "Etc/UTC" included
// (the empty name: the computer's zone).
bool IsKnownTimeZone(const std::string& zone);

// The zones to choose from, sorted: the database's list, and the computer's
// own zone.
std::vector<std::string> KnownTimeZones();

// Seconds the zone's clock is ahead of UTC at the instant.
int UtcOffsetAt(const std::string& zone, astro::Extended jdUT);

// "2026-12-13 19:51 CET": the instant on the zone's clock rounded to the
// nearest minute (19:50:56 is 19:51), with the zone's abbreviation there, or
// its offset ("UTC+05:45") where the zone has no letters for it. For the
// windows and the command line alike.
std::string SiteLocalTimeText(astro::Extended jdUT, const std::string& zone);

// "2026-12-13T17:44:10+01:00": the instant on the zone's clock to the
// second, as ISO 8601 with the zone's offset then.
std::string SiteIsoTime(astro::Extended jdUT, const std::string& zone);

}  // namespace observing
