#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/FixStarLoading.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"
#include "cli/commands/SiteArguments.h"
#include "observing/StarVisibility.h"

namespace cli::commands {

namespace {

int run(const std::vector<std::string>& words, CommandContext& context) {
    ArgumentRules rules{.flags = {}, .valueOptions = SiteOptions, .minPositional = 1};
    rules.valueOptions.insert({"--after", "--data"});
    const Arguments arguments = parseArguments(words, rules);
    const astro::TObserverSite site = siteArguments(arguments);
    const astro::Extended after = instantArgument(arguments, "--after");
    std::vector<int> hrs;
    for (const std::string& word : arguments.positional) hrs.push_back(hrArgument(word));

    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(catalogueDataFolder(arguments));
    astro::TFixStar star;
    int status = ExitSuccess;
    for (const int hr : hrs) {
        if (!selectStar(queries, hr, context.err)) {
            status = ExitFailure;
            continue;
        }
        const catalogue::TStarRow& row = *queries.currentRow();
        if (!row.FRA || !row.FDEC) {
            context.err << "HR " << hr << " has no position in the catalogue.\n";
            status = ExitFailure;
            continue;
        }
        catalogue::LoadFixStar(star, row, true, after);
        const astro::TStarEvents events = observing::StarEventsAfter(star, site, after);
        context.out << hr << " " << isoOrDash(events.rise) << " " << isoOrDash(events.transit) << " "
                    << isoOrDash(events.set) << " " << degreesText(events.transitAltitude) << "\n";
    }
    return status;
}

}  // namespace

Command riseset() {
    return {"riseset", "riseset --lat DEG --lon DEG [--height M] [--after ISO] [--data FOLDER] HR...",
            "Print \"HR RISE TRANSIT SET TRANSIT_ALT\" per star: the first rise, transit and set after the "
            "instant (default now) as UTC ISO 8601 times, \"-\" for an event that does not happen (a circumpolar "
            "star neither rises nor sets; one that never rises has none), and the altitude at the transit in "
            "degrees. Rise and set are at the altitude -0 34 (refraction at the horizon).",
            run};
}

}  // namespace cli::commands
