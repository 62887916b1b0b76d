/*
 * Runs the "night" subcommand: it prints the eight Sun events of one night at a site, from local
 * mean noon to the next. nightNoon chooses the starting noon, either from --date or from the
 * current instant through NightStartingNoon. NightEvents computes the events, and each one is
 * printed in the chosen clock, or as "-" when it is absent.
 */
#include "astro/NightEvents.h"
#include "cli/commands/Commands.h"
#include "cli/commands/SiteArguments.h"
#include "observing/StarVisibility.h"

#include <regex>

namespace cli::commands {

namespace {

astro::Extended nightNoon(const Arguments& arguments, const astro::TObserverSite& site) {
    const auto date = arguments.value("--date");
    // Without --date, --now (or the present time) picks the night through NightStartingNoon.
    if (!date) return observing::NightStartingNoon(site, instantArgument(arguments, "--now"));
    // The regex only checks the shape of the date; whether the day exists is left to the ISO
    // parser below.
    static const std::regex shape(R"(\d{4}-\d{2}-\d{2})");
    if (!std::regex_match(*date, shape)) throw UsageError("--date must be YYYY-MM-DD, not \"" + *date + "\"");
    // The ISO parser judges the date, in its calendar, and gives its 0h UT.
    Arguments dateOnly;
    dateOnly.values["--date"] = *date;
    // The 0h UT of the date plus half a day is noon UT. Subtracting the longitude as a fraction of
    // a turn gives local mean noon; a longitude of π/2 moves it 0.25 day earlier, to 06:00 UT.
    return instantArgument(dateOnly, "--date") + 0.5L - site.longitude / astro::TwoPi;
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    // The time flags, the site options, the time options and --date are allowed together, with no
    // positional words.
    ArgumentRules rules{.flags = TimeFlags, .valueOptions = SiteOptions, .minPositional = 0, .maxPositional = 0};
    rules.valueOptions.insert(TimeOptions.begin(), TimeOptions.end());
    rules.valueOptions.insert("--date");
    const Arguments arguments = parseArguments(words, rules);
    const astro::TObserverSite site = siteArguments(arguments);
    const TTimeOutput clock = timeOutputArguments(arguments);
    const astro::TNightEvents night = astro::NightEvents(site, nightNoon(arguments, site));
    const auto time = [&](const std::optional<astro::Extended>& jd) { return isoOrDash(jd, clock); };
    context.out << time(night.sunset) << " " << time(night.civilDusk) << " " << time(night.nauticalDusk) << " "
                << time(night.astronomicalDusk) << " " << time(night.astronomicalDawn) << " "
                << time(night.nauticalDawn) << " " << time(night.civilDawn) << " " << time(night.sunrise) << "\n";
    return ExitSuccess;
}

}  // namespace

Command night() {
    return {"night", "night [--lat DEG --lon DEG] [--height M] [--date YYYY-MM-DD] [--local] [--tz ZONE]",
            "Print the night that begins on the afternoon of the date at the site (default: the night that "
            "began at the local mean noon before now, so in the morning the one just ended), from local mean noon to the next, as UTC ISO 8601 times on "
            "one line: SUNSET CIVIL_END NAUTICAL_END ASTRONOMICAL_END ASTRONOMICAL_BEGIN NAUTICAL_BEGIN "
            "CIVIL_BEGIN SUNRISE; \"-\" where the Sun does not cross that altitude that night (sunset -0 50, "
            "twilights -6, -12, -18 degrees). Without --lat and --lon, the observing site saved by the window. "
            "--local prints the times on the clock of the site's time zone with its offset "
            "(2026-12-13T17:44:10+01:00); --tz ZONE on that zone's (an IANA name such as Europe/Vienna).",
            run};
}

}  // namespace cli::commands
