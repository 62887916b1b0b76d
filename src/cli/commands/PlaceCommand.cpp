#include "astro/CalendarDate.h"
#include "astro/Clock.h"
#include "astro/FixStar.h"
#include "astro/NumberText.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/FixStarLoading.h"
#include "cli/Arguments.h"
#include "cli/commands/CatalogueFolder.h"
#include "cli/commands/Commands.h"

#include <limits>

namespace cli::commands {

namespace {

// The date of the places: as given, or the present instant as the main
// window takes it (the decimal year of now, back to a Julian date).
astro::Extended placeDate(const Arguments& arguments) {
    const auto jd = arguments.value("--jd");
    const auto year = arguments.value("--year");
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
        date = astro::DecimalYearToJD(astro::JDToDecimalYear(
            astro::CalendarToJD(astro::CurrentLocalDate(astro::LocalZoneOffset()))));
    }
    try {
        astro::CheckJDRange(date);
    } catch (const std::exception& error) {
        throw UsageError(error.what());
    }
    return date;
}

int hrNumber(const std::string& text) {
    const long long number = parseInteger(text, "HR");
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw UsageError("HR " + text + " is out of range");
    return static_cast<int>(number);
}

std::string degrees(astro::Extended radians) { return astro::FormatFixed(astro::RadToDeg(radians), 9, '.'); }

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(
        words, {.flags = {"--nutation"}, .valueOptions = {"--jd", "--year", "--data"}, .minPositional = 1});
    std::vector<int> hrs;
    for (const std::string& word : arguments.positional) hrs.push_back(hrNumber(word));
    const astro::Extended jd = placeDate(arguments);

    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(catalogueDataFolder(arguments));
    astro::TFixStar star;
    int status = ExitSuccess;
    for (const int hr : hrs) {
        catalogue::SearchHR(queries, hr);
        if (queries.rowCount() == 0) {
            context.err << "HR " << hr << " is not in the catalogue.\n";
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
            "it; the date defaults to now. FOLDER holds bsc.sqlite (default: the program's folder).",
            run};
}

}  // namespace cli::commands
