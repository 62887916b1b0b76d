#pragma once

#include "astro/AngleMath.h"
#include "astro/HorizontalCoordinates.h"
#include "cli/Arguments.h"

#include <optional>
#include <set>
#include <string>

// What the observing commands take from their arguments: the site from
// --lat, --lon and --height, and instants as ISO 8601 texts.

namespace cli::commands {

// --lat and --lon are required, in the position-string forms of the site
// dialog ("52 31 12", "-33.87"); --height in metres defaults to 0.
astro::TObserverSite siteArguments(const Arguments& arguments);

// The instant of the option as ISO 8601 (UTC unless it carries an offset),
// else now.
astro::Extended instantArgument(const Arguments& arguments, const std::string& option);

// The option names every observing command takes.
inline const std::set<std::string> SiteOptions = {"--lat", "--lon", "--height"};

// "-" for an event that does not happen.
std::string isoOrDash(const std::optional<astro::Extended>& jd);

// Degrees with 6 decimals and a point.
std::string degreesText(astro::Extended radians);

}  // namespace cli::commands
