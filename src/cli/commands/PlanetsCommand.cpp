/*
 * Implements the planets command: one line for each body of astro::AllBodies, in that list's
 * order, at a single instant. The site is built only when one of the site options appears. The
 * instant comes from --time, or now, and is held to the solar-system range before any line is
 * written. Each line has right ascension, declination, distance, magnitude, diameter in arcseconds
 * and illuminated fraction. Altitude and azimuth follow only when the returned place carries
 * horizontal coordinates.
 */
#include "astro/NumberText.h"
#include "astro/SolarSystem.h"
#include "cli/commands/Commands.h"
#include "cli/commands/SiteArguments.h"

#include <optional>

namespace cli::commands {

namespace {

std::string fixed(astro::Extended value, int decimals) { return astro::FormatFixed(value, decimals, '.'); }

// A site when any of its options is given (then --lat and --lon are required).
std::optional<astro::TObserverSite> optionalSite(const Arguments& arguments) {
    // The first site option found hands everything to siteArguments; with --height alone, that
    // function may take the saved site instead of requiring --lat and --lon.
    for (const std::string& option : SiteOptions)
        if (arguments.value(option)) return siteArguments(arguments);
    return std::nullopt;
}

astro::Extended solarSystemInstant(const Arguments& arguments) {
    const astro::Extended jd = instantArgument(arguments, "--time");
    try {
        // instantArgument already applies the general Julian-date range; this narrower check
        // limits the instant to the ephemeris years, with the message prefixed by the option name.
        astro::CheckSolarSystemRange(jd);
    } catch (const std::out_of_range& error) {
        throw UsageError(std::string("--time: ") + error.what());
    }
    return jd;
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    ArgumentRules rules{.flags = {}, .valueOptions = SiteOptions, .minPositional = 0, .maxPositional = 0};
    // The shared SiteOptions set is copied into rules, so adding --time here leaves the set itself
    // unchanged for other commands.
    rules.valueOptions.insert("--time");
    const Arguments arguments = parseArguments(words, rules);
    const std::optional<astro::TObserverSite> site = optionalSite(arguments);
    const astro::TSolarSystemInstant instant(solarSystemInstant(arguments));
    for (const astro::TBody body : astro::AllBodies) {
        // With a site, the overload taking it gives the topocentric place; without one, the plain
        // overload is used.
        const astro::TBodyPlace place = site ? instant.Of(body, *site) : instant.Of(body);
        // place.diameter is in radians; dividing by RadPerArcsec converts it to arcseconds before
        // it is printed with two decimals.
        context.out << astro::BodyName(body) << " " << degreesText(place.rightAscension) << " "
                    << degreesText(place.declination) << " " << fixed(place.distance, 9) << " "
                    << fixed(place.magnitude, 2) << " " << fixed(place.diameter / astro::RadPerArcsec, 2) << " "
                    << fixed(place.illuminatedFraction, 3);
        // horizontal is optional, and only a filled value adds the two extra columns.
        if (place.horizontal)
            context.out << " " << degreesText(place.horizontal->altitude) << " "
                        << degreesText(place.horizontal->azimuth);
        context.out << "\n";
    }
    return ExitSuccess;
}

}  // namespace

Command planets() {
    return {"planets", "planets [--time ISO] [--lat DEG --lon DEG [--height M]]",
            "Print \"NAME RA DEC DIST MAG DIAM ILLUM\" for the Sun, the Moon and Mercury to Neptune, in that "
            "order, at the instant (ISO 8601 as for altaz, the years 1800 to 2200; default now): the apparent "
            "right ascension and declination of date in degrees (light time, aberration, nutation), the "
            "distance in au, the visual magnitude, the apparent diameter in arcseconds and the illuminated "
            "fraction of the disk. With a site (as for altaz) the place is topocentric (the Moon's parallax "
            "reaches 1 degree) and two more columns follow: ALT and AZ in degrees, without refraction.",
            run};
}

}  // namespace cli::commands
