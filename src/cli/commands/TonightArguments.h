#pragma once

#include "cli/Arguments.h"
#include "observing/TonightList.h"

#include <set>
#include <string>

// What the night's list is made of on the command line, for `tonight` and
// `booklet --night` alike: the date of the night, the criteria (--min-alt,
// --min-time, --twilight, --moonless, --mag, --kind, --con) and the list
// itself from the data folder's catalogue and deep-sky objects.

namespace cli::commands {

inline const std::set<std::string> TonightListOptions = {"--date", "--min-alt", "--min-time", "--twilight",
                                                         "--mag",  "--kind",    "--con"};
inline const std::set<std::string> TonightListFlags = {"--moonless"};

// --date YYYY-MM-DD, else the night in progress at --now (or now) on the
// site's clock, or the coming one by day.
observing::TNightDate tonightDateArgument(const Arguments& arguments, const observing::TObservingSite& site);

observing::TTonightCriteria tonightCriteriaArguments(const Arguments& arguments);

// The list of the night the arguments ask for at the site, from the
// catalogue and deep-sky objects of the data folder (--data or the one in
// use), in order of best time. A date outside the solar system's years is a
// usage error.
observing::TTonightList tonightListOfArguments(const Arguments& arguments, const observing::TObservingSite& site);

}  // namespace cli::commands
