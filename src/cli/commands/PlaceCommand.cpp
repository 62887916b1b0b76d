/*
 * Implements the place command. It reads HR numbers and one date, opens the catalogue in the
 * chosen data folder, and then handles each HR in turn: it selects the row, loads it into a single
 * reused TFixStar at that date and prints right ascension and declination of date. Every HR word
 * and the date are parsed before the catalogue is opened, so a bad argument fails before any
 * output. A star that cannot be selected sets the failure status, but the stars after it are still
 * printed.
 */
#include "astro/CalendarDate.h"
#include "astro/FixStar.h"
#include "astro/NumberText.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/FixStarLoading.h"
#include "catalogue/StarDetails.h"
#include "cli/Arguments.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"


namespace cli::commands {

namespace {

// The date of the places: as given, or the present instant as the main
// window takes it (the decimal year of now, back to a Julian date).
astro::Extended placeDate(const Arguments& arguments) {
    const auto jd = arguments.value("--jd");
    const auto year = arguments.value("--year");
    // Both options set the same date, so giving both is rejected before either one is parsed.
    if (jd && year) throw UsageError("give --jd or --year, not both");
    astro::Extended date;
    if (jd) {
        date = parseReal(*jd, "--jd");
    } else if (year) {
        const double decimalYear = parseReal(*year, "--year");
        try {
            date = astro::DecimalYearToJD(decimalYear);
        } catch (const std::out_of_range&) {
            throw UsageError("--year " + *year + " lies outside the supported dates");
        }
    } else {
        date = astro::DecimalYearToJD(catalogue::CurrentEpochOfNow());
    }
    // Every path, including a --jd given directly and the default of now, passes this one range
    // check, and its message becomes the usage error.
    try {
        astro::CheckJDRange(date);
    } catch (const std::exception& error) {
        throw UsageError(error.what());
    }
    return date;
}

// Nine decimals of a degree, always with a point, whatever the locale.
std::string degrees(astro::Extended radians) { return astro::FormatFixed(astro::RadToDeg(radians), 9, '.'); }

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(
        words, {.flags = {"--nutation"}, .valueOptions = {"--jd", "--year", "--data"}, .minPositional = 1});
    std::vector<int> hrs;
    for (const std::string& word : arguments.positional) hrs.push_back(hrArgument(word));
    const astro::Extended jd = placeDate(arguments);

    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(catalogueDataFolder(arguments));
    astro::TFixStar star;
    int status = ExitSuccess;
    for (const int hr : hrs) {
        // selectStar writes its own message to context.err; the command then ends with failure,
        // but the loop goes on to the remaining stars.
        if (!selectStar(queries, hr, context.err)) {
            status = ExitFailure;
            continue;
        }
        catalogue::LoadFixStar(star, *queries.currentRow(), arguments.has("--nutation"), jd);
        context.out << hr << " " << degrees(star.RAOfDate()) << " " << degrees(star.DecOfDate()) << "\n";
    }
    return status;
}

}  // namespace

Command place() {
    return {"place", "place [--jd JD | --year DECIMAL_YEAR] [--nutation] [--data FOLDER] HR...",
            "Print \"HR RA Dec\" per star: the place of date in degrees, with proper motion, "
            "precession and aberration (and nutation when asked), as the main window computes "
            "it; the date defaults to now. FOLDER holds bsc.sqlite (default: the data folder in use, see \"paths\").",
            run};
}

}  // namespace cli::commands
