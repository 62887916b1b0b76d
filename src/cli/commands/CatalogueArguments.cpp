/*
 * Turns parsed command-line arguments into what the catalogue commands need: the data folder,
 * epoch, title, HR numbers and search text. forEachPlacedStar ties these together. It first parses
 * every HR word, so a malformed number is a usage error before the catalogue is opened. It then
 * opens the catalogue once, selects each star in turn, and loads it into one reused star object
 * before calling back.
 */
#include "cli/commands/CatalogueArguments.h"

#include "app/BSCPaths.h"
#include "astro/CalendarDate.h"
#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/FixStarLoading.h"
#include "catalogue/StarDetails.h"
#include "cli/Command.h"
#include "datasheet/DocumentTitle.h"

#include <limits>

namespace cli::commands {

std::string catalogueDataFolder(const Arguments& arguments) {
    if (const auto folder = arguments.value("--data")) {
        // An empty value is returned as it is; any other without a trailing slash gets one, so
        // "data" becomes "data/".
        if (folder->empty() || folder->back() == '/') return *folder;
        return *folder + "/";
    }
    return BSCPaths::ProgramFolders().DataFolder;
}

astro::Extended epochArgument(const Arguments& arguments) {
    const auto year = arguments.value("--epoch");
    // Without --epoch the current epoch is used, with no range check.
    if (!year) return catalogue::CurrentEpochOfNow();
    const double decimalYear = parseReal(*year, "--epoch");
    // Decimal years count astronomically (0 is 1 BC), so the first supported
    // day, 1 January 3000 BC, is the decimal year -2999.
    try {
        // The year is checked by converting it to a Julian date; any exception there becomes a
        // usage error, so --epoch -3500 is refused.
        astro::CheckJDRange(astro::DecimalYearToJD(decimalYear));
    } catch (const std::exception&) {
        throw UsageError("--epoch " + *year + " lies outside the supported dates (-2999 to 3000, that is 3000 BC "
                         "to AD 3000)");
    }
    // The decimal year is returned, not the Julian date it was checked as.
    return decimalYear;
}

std::optional<std::string> titleArgument(const Arguments& arguments) {
    const auto title = arguments.value("--title");
    // TitleProblem returns an empty text for an acceptable title and a description otherwise.
    if (title)
        if (const std::string problem = datasheet::TitleProblem(*title); !problem.empty())
            throw UsageError("--title: " + problem);
    return title;
}

int hrArgument(const std::string& text) {
    // parseInteger yields a long long, so a value such as 3000000000 is caught here as above the
    // int range instead of being cut off.
    const long long number = parseInteger(text, "HR");
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw UsageError("HR " + text + " is out of range");
    return static_cast<int>(number);
}

bool selectStar(catalogue::TCatalogueQueries& queries, int hr, std::ostream& err) {
    catalogue::SearchHR(queries, hr);
    if (queries.rowCount() > 0) return true;
    err << "HR " << hr << " is not in the catalogue.\n";
    return false;
}

std::string searchText(const Arguments& arguments) {
    std::string text;
    // Joins with single blanks: "alpha" and "Ori" give "alpha Ori"; no words give an empty text.
    for (const std::string& word : arguments.positional) text += (text.empty() ? "" : " ") + word;
    return text;
}

int forEachPlacedStar(const Arguments& arguments, astro::Extended jd, std::ostream& err,
                      const std::function<void(int hr, astro::TFixStar& star)>& each) {
    std::vector<int> hrs;
    // All HR words are parsed first, so one bad word stops the command before anything is printed.
    for (const std::string& word : arguments.positional) hrs.push_back(hrArgument(word));
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(catalogueDataFolder(arguments));
    // One star object is reloaded for each HR, so the callback's reference holds that star only
    // during its call.
    astro::TFixStar star;
    int status = ExitSuccess;
    for (const int hr : hrs) {
        if (!selectStar(queries, hr, err)) {
            status = ExitFailure;
            continue;
        }
        const catalogue::TStarRow& row = *queries.currentRow();
        // A row whose FRA or FDEC tests false is reported and skipped, and the final status
        // becomes ExitFailure.
        if (!row.FRA || !row.FDEC) {
            err << "HR " << hr << " has no position in the catalogue.\n";
            status = ExitFailure;
            continue;
        }
        catalogue::LoadFixStar(star, row, true, jd);
        each(hr, star);
    }
    return status;
}

}  // namespace cli::commands
