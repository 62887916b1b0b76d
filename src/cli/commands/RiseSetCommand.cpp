#include "astro/FixStar.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"
#include "cli/commands/SiteArguments.h"
#include "observing/StarVisibility.h"

namespace cli::commands {

namespace {

int run(const std::vector<std::string>& words, CommandContext& context) {
    ArgumentRules rules{.flags = TimeFlags, .valueOptions = SiteOptions, .minPositional = 1};
    rules.valueOptions.insert(TimeOptions.begin(), TimeOptions.end());
    rules.valueOptions.insert({"--after", "--data"});
    const Arguments arguments = parseArguments(words, rules);
    const astro::TObserverSite site = siteArguments(arguments);
    const TTimeOutput clock = timeOutputArguments(arguments);
    const astro::Extended after = instantArgument(arguments, "--after");
    return forEachPlacedStar(arguments, after, context.err, [&](int hr, astro::TFixStar& star) {
        const astro::TStarEvents events = observing::StarEventsAfter(star, site, after);
        context.out << hr << " " << isoOrDash(events.rise, clock) << " " << isoOrDash(events.transit, clock) << " "
                    << isoOrDash(events.set, clock) << " " << degreesText(events.transitAltitude) << "\n";
    });
}

}  // namespace

Command riseset() {
    return {"riseset",
            "riseset [--lat DEG --lon DEG] [--height M] [--after ISO] [--local] [--tz ZONE] [--data FOLDER] HR...",
            "Print \"HR RISE TRANSIT SET TRANSIT_ALT\" per star: the first rise, transit and set after the "
            "instant (ISO 8601 as for altaz, proleptic Gregorian; default now) as UTC ISO 8601 times, \"-\" for an "
            "event that does not happen (a circumpolar "
            "star neither rises nor sets; one that never rises has none), and the altitude at the transit in "
            "degrees. Rise and set are at the altitude -0 34 (refraction at the horizon). Without --lat and --lon, "
            "the observing site saved by the window; --local and --tz ZONE as for night.",
            run};
}

}  // namespace cli::commands
