/*
 * Implements the riseset command. HR numbers and body names are mixed in one list, and each item's
 * rise, transit, set and transit altitude is printed in the order given. Stars go through
 * forEachPlacedStar, which receives a copy of the arguments holding only the HR words. Before each
 * star's line, printBodiesUpTo prints the body names that stand before that HR in the full list.
 * The shared index next carries the position between calls, and one last call prints the bodies
 * after the last star. Every word is validated before any output.
 */
#include "astro/BodyRiseTransitSet.h"
#include "astro/FixStar.h"
#include "astro/SolarSystem.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"
#include "cli/commands/SiteArguments.h"
#include "observing/StarVisibility.h"

namespace cli::commands {

namespace {

void printEvents(const std::string& name, const astro::TStarEvents& events, const TTimeOutput& clock,
                 std::ostream& out) {
    out << name << " " << isoOrDash(events.rise, clock) << " " << isoOrDash(events.transit, clock) << " "
        << isoOrDash(events.set, clock) << " " << degreesText(events.transitAltitude) << "\n";
}

// The bodies' lines before the next HR number among the words from `next`
// on, in the order given; `next` then stands after that HR number's word.
void printBodiesUpTo(const Arguments& arguments, std::size_t& next, const std::optional<int>& hr,
                     const astro::TObserverSite& site, astro::Extended after, const TTimeOutput& clock,
                     std::ostream& out) {
    // The scan resumes where the previous call stopped. An HR word that does not match hr is
    // passed over, so the bodies behind a star that was not printed still appear, before the next
    // star's line.
    for (; next < arguments.positional.size(); ++next) {
        const std::string& word = arguments.positional[next];
        if (const auto body = astro::BodyOfName(word)) {
            printEvents(std::string(astro::BodyName(*body)), astro::BodyRiseTransitSet(*body, site, after), clock, out);
        } else if (hr && hrArgument(word) == *hr) {
            // next is moved past the matching HR word, so the next call starts after it. For
            // example, with Sun 2061 Moon 1713 and callbacks for 2061 and then 1713, the first
            // call prints Sun and leaves next at 2, and the second prints Moon and leaves next at
            // 4.
            ++next;
            return;
        }
    }
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    ArgumentRules rules{.flags = TimeFlags, .valueOptions = SiteOptions, .minPositional = 1};
    rules.valueOptions.insert(TimeOptions.begin(), TimeOptions.end());
    rules.valueOptions.insert({"--after", "--data"});
    const Arguments arguments = parseArguments(words, rules);
    const astro::TObserverSite site = siteArguments(arguments);
    const TTimeOutput clock = timeOutputArguments(arguments);
    // One instant serves both stars and bodies; without --after it is now.
    const astro::Extended after = instantArgument(arguments, "--after");

    // The Sun, the Moon and the planets by name beside the stars' HR numbers.
    Arguments stars = arguments;
    stars.positional.clear();
    bool anyBody = false;
    for (const std::string& word : arguments.positional) {
        if (astro::BodyOfName(word)) {
            anyBody = true;
        } else {
            hrArgument(word);  // a word that is neither is a usage error before anything is printed
            stars.positional.push_back(word);
        }
    }
    // The solar-system range applies only when a body is named, so a list of stars alone accepts
    // any date that passes the general range check.
    if (anyBody) {
        try {
            astro::CheckSolarSystemRange(after);
        } catch (const std::out_of_range& error) {
            throw UsageError(std::string("--after: ") + error.what());
        }
    }
    std::size_t next = 0;
    int status = ExitSuccess;
    // With no HR words, forEachPlacedStar is not called, and the final call below prints all the
    // bodies.
    if (!stars.positional.empty())
        status = forEachPlacedStar(stars, after, context.err, [&](int hr, astro::TFixStar& star) {
            printBodiesUpTo(arguments, next, hr, site, after, clock, context.out);
            printEvents(std::to_string(hr), observing::StarEventsAfter(star, site, after), clock, context.out);
        });
    // std::nullopt matches no HR, so this call prints every body from next to the end of the list.
    printBodiesUpTo(arguments, next, std::nullopt, site, after, clock, context.out);
    return status;
}

}  // namespace

Command riseset() {
    return {"riseset",
            "riseset [--lat DEG --lon DEG] [--height M] [--after ISO] [--local] [--tz ZONE] [--data FOLDER] HR|BODY...",
            "Print \"HR RISE TRANSIT SET TRANSIT_ALT\" per star: the first rise, transit and set after the "
            "instant (ISO 8601 as for altaz, proleptic Gregorian; default now) as UTC ISO 8601 times, \"-\" for an "
            "event that does not happen (a circumpolar "
            "star neither rises nor sets; one that never rises has none), and the altitude at the transit in "
            "degrees. Rise and set are at the altitude -0 34 (refraction at the horizon). A BODY is Sun, Moon, "
            "Mercury, Venus, Mars, Jupiter, Saturn, Uranus or Neptune (any letter case; the years 1800 to 2200), "
            "whose line begins with its name; the Sun and the Moon rise and set with their upper limb, the Moon "
            "on its topocentric place. Without --lat and --lon, the observing site saved by the window; --local "
            "and --tz ZONE as for night.",
            run};
}

}  // namespace cli::commands
