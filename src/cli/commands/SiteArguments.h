#pragma once

#include "astro/AngleMath.h"
#include "astro/HorizontalCoordinates.h"
#include "cli/Arguments.h"
#include "observing/ObservingSite.h"

#include <optional>
#include <set>
#include <string>

// What the observing commands take from their arguments: the site from
// --lat, --lon and --height (or the site saved by the window), instants as
// ISO 8601 texts, and the clock the times are printed on.

namespace cli::commands {

// --lat and --lon in the forms of the site dialog ("52 31 12", "-33.87",
// "48°12'N"), with a point; --height in metres defaults to 0. Without both
// --lat and --lon, the site saved in the settings (its height unless
// --height is given); without one either, "--lat is required".
astro::TObserverSite siteArguments(const Arguments& arguments);

// The site the window saved in this user's settings, with its name and
// zone; none when none is saved.
std::optional<observing::TObservingSite> savedObservingSite();

// The instant of the option as ISO 8601 (UTC unless it carries an offset),
// else now.
astro::Extended instantArgument(const Arguments& arguments, const std::string& option);

// The option names every observing command takes.
inline const std::set<std::string> SiteOptions = {"--lat", "--lon", "--height"};
// What the commands that print times take besides: the option and the switch
// of timeOutputArguments.
inline const std::set<std::string> TimeOptions = {"--tz"};
inline const std::set<std::string> TimeFlags = {"--local"};

// How times are printed: UTC ("2026-12-13T16:44:10Z"), or with --local or
// --tz ZONE on the zone's clock ("2026-12-13T17:44:10+01:00"). The zone is
// --tz's, else the saved site's, else the computer's; a zone the time-zone
// database does not know is a usage error.
struct TTimeOutput {
    bool local = false;
    std::string zone;
};
TTimeOutput timeOutputArguments(const Arguments& arguments);

// "-" for an event that does not happen.
std::string isoOrDash(const std::optional<astro::Extended>& jd);
std::string isoOrDash(const std::optional<astro::Extended>& jd, const TTimeOutput& output);

// Degrees with 6 decimals and a point.
std::string degreesText(astro::Extended radians);

}  // namespace cli::commands
