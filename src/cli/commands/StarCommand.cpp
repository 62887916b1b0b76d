#include "astro/CalendarDate.h"
#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/StarDetails.h"
#include "cli/Arguments.h"
#include "cli/commands/CatalogueFolder.h"
#include "cli/commands/Commands.h"

#include <limits>

namespace cli::commands {

namespace {

// The epoch of the place of date: as given, or now as the main window takes it.
astro::Extended epoch(const Arguments& arguments) {
    const auto year = arguments.value("--epoch");
    if (!year) return catalogue::CurrentEpochOfNow();
    const double decimalYear = parseReal(*year, "--epoch");
    try {
        astro::CheckJDRange(astro::DecimalYearToJD(decimalYear));
    } catch (const std::exception&) {
        throw UsageError("--epoch " + *year + " lies outside the supported dates (-3000 to 3000)");
    }
    return decimalYear;
}

int hrNumber(const std::string& text) {
    const long long number = parseInteger(text, "HR");
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw UsageError("HR " + text + " is out of range");
    return static_cast<int>(number);
}

// A grid as its heading, then "caption: value" per row written; a grid
// without rows shows its heading alone, as the panel shows one empty row.
void printGrid(const catalogue::TDetailGrid& grid, std::ostream& out) {
    out << "\n" << grid.heading << "\n";
    for (int row = 0; row < grid.filled; ++row) {
        const catalogue::TDetailRow& line = grid.rows[static_cast<std::size_t>(row)];
        out << "  " << line.caption << ": " << line.value << "\n";
    }
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(
        words, {.flags = {}, .valueOptions = {"--epoch", "--data"}, .minPositional = 1, .maxPositional = 1});
    const int hr = hrNumber(arguments.positional.front());
    const astro::Extended currentEpoch = epoch(arguments);

    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(catalogueDataFolder(arguments));
    catalogue::SearchHR(queries, hr);
    if (queries.rowCount() == 0) {
        context.err << "HR " << hr << " is not in the catalogue.\n";
        return ExitFailure;
    }
    astro::TFixStar star;
    const catalogue::TStarDetails details = catalogue::LoadStarDetails(queries, star, currentEpoch);
    context.out << details.title << "\n" << details.otherNames << "\n";
    for (const catalogue::TDetailGrid* grid :
         {&details.position, &details.photometry, &details.multiple, &details.notes})
        printGrid(*grid, context.out);
    return ExitSuccess;
}

}  // namespace

Command star() {
    return {"star", "star [--epoch DECIMAL_YEAR] [--data FOLDER] HR",
            "Print what the main window's detail panel shows for a star: its name, its other "
            "designations, then position and motion (J2000 and the place of the epoch, default "
            "now), magnitudes and spectrum, double/multiple data and the catalogue's notes as "
            "\"caption: value\" lines under their headings. FOLDER holds bsc.sqlite (default: "
            "the program's folder).",
            run};
}

}  // namespace cli::commands
