/*
 * Prints one line per HR number with the star's altitude and azimuth for a site and instant. run
 * parses the site options plus --time and --data, then hands each star that forEachPlacedStar
 * finds in the catalogue, loaded for that Julian date, to observing::StarPositionAt. --refraction
 * picks the apparent altitude over the geometric one; the azimuth is the same either way.
 */
#include "astro/FixStar.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"
#include "cli/commands/SiteArguments.h"
#include "observing/StarVisibility.h"

namespace cli::commands {

namespace {

int run(const std::vector<std::string>& words, CommandContext& context) {
    // At least one HR number must follow; the site options are copied in, so inserting into
    // rules.valueOptions leaves SiteOptions itself unchanged.
    ArgumentRules rules{.flags = {"--refraction"}, .valueOptions = SiteOptions, .minPositional = 1};
    rules.valueOptions.insert({"--time", "--data"});
    const Arguments arguments = parseArguments(words, rules);
    const astro::TObserverSite site = siteArguments(arguments);
    const astro::Extended jd = instantArgument(arguments, "--time");
    // The exit status is forEachPlacedStar's: ExitFailure if any HR was missing or had no
    // position, even though the others were still printed.
    return forEachPlacedStar(arguments, jd, context.err, [&](int hr, astro::TFixStar& star) {
        const observing::TStarPosition position = observing::StarPositionAt(star, site, jd);
        const astro::Extended altitude =
            arguments.has("--refraction") ? position.apparentAltitude : position.place.altitude;
        context.out << hr << " " << degreesText(altitude) << " " << degreesText(position.place.azimuth) << "\n";
    });
}

}  // namespace

Command altaz() {
    return {"altaz", "altaz [--lat DEG --lon DEG] [--height M] [--time ISO] [--refraction] [--data FOLDER] HR...",
            "Print \"HR ALT AZ\" per star: altitude and azimuth (from north through east) in degrees for the "
            "site (longitude east positive; degrees as \"52 31 12\", \"-33.87\", \"52 31.2\" or \"48\xC2\xB0"
            "12'N\", with a "
            "point whatever the locale; height -500 to 9000 m; without --lat and --lon the observing site saved by "
            "the window) at the instant (ISO 8601: YYYY-MM-DD[THH:MM[:SS[.s]]][Z|+HH|+HHMM|+HH:MM], "
            "T and Z in either case, the proleptic Gregorian calendar for every date; UTC unless it carries an "
            "offset; default now): geometric, or with the standard refraction when asked.",
            run};
}

}  // namespace cli::commands
