/*
 * Implements the star command. It selects one star by HR in the catalogue, loads its details at
 * the given epoch into a scratch TFixStar, and prints the title and other names. Four detail grids
 * follow in a fixed order: position, photometry, multiple data and notes. The HR and the epoch are
 * parsed before the catalogue is opened, so bad arguments fail before any data is read.
 */
#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/StarDetails.h"
#include "cli/Arguments.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"


namespace cli::commands {

namespace {

// A grid as its heading, then "caption: value" per row written; a grid
// without rows shows its heading alone, as the panel shows one empty row.
void printGrid(const catalogue::TDetailGrid& grid, std::ostream& out) {
    // The leading empty line separates each grid from the text above it.
    out << "\n" << grid.heading << "\n";
    // Only the first filled rows are written, and any rows past filled are ignored. With filled at
    // 0, only the blank line and the heading appear.
    for (int row = 0; row < grid.filled; ++row) {
        const catalogue::TDetailRow& line = grid.rows[static_cast<std::size_t>(row)];
        out << "  " << line.caption << ": " << line.value << "\n";
    }
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(
        words, {.flags = {}, .valueOptions = {"--epoch", "--data"}, .minPositional = 1, .maxPositional = 1});
    const int hr = hrArgument(arguments.positional.front());
    const astro::Extended currentEpoch = epochArgument(arguments);

    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(catalogueDataFolder(arguments));
    // selectStar writes its own message to context.err, so only the exit status is returned here.
    if (!selectStar(queries, hr, context.err)) return ExitFailure;
    astro::TFixStar star;
    const catalogue::TStarDetails details = catalogue::LoadStarDetails(queries, star, currentEpoch);
    context.out << details.title << "\n" << details.otherNames << "\n";
    // The order of this list is the printed order of the sections.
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
            "the data folder in use, see \"paths\").",
            run};
}

}  // namespace cli::commands
