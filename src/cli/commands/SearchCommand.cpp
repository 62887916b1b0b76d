/*
 * Implements the search command. It runs the main window's search on the text, optionally re-sorts
 * by a named key, and then prints the rows either as CSV or as an aligned table preceded by the
 * search condition. The result is printed before it is judged, so an empty search still writes its
 * table output. It then adds a message on context.err and ends with failure status.
 */
#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/ResultGrid.h"
#include "catalogue/TextCase.h"
#include "cli/Arguments.h"
#include "cli/TextTable.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"

#include <array>

namespace cli::commands {

namespace {

// The canonical spellings. sortKey returns one of these, so the comparison with plan.sortKey is
// exact.
constexpr std::array<const char*, 8> SortKeys = {"HR", "Name", "Bayer", "Flamsteed",
                                                 "Con", "VMag", "FK5", "SAO"};

// Matching ignores ASCII case, so "vmag" becomes "VMag". An unknown key throws before the search
// runs.
std::string sortKey(const std::string& typed) {
    for (const char* key : SortKeys)
        if (catalogue::EqualsIgnoringAsciiCase(typed, key)) return key;
    throw UsageError("unknown sort key \"" + typed +
                     "\" (use HR, Name, Bayer, Flamsteed, Con, VMag, FK5 or SAO)");
}

// Numbers are right-aligned, texts left-aligned.
const std::vector<bool> RightAligned = {true, false, false, true, false, true};

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments =
        parseArguments(words, {.flags = {"--csv"}, .valueOptions = {"--sort", "--data"}});
    const std::string text = searchText(arguments);

    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(catalogueDataFolder(arguments));
    const std::optional<std::string> typedKey = arguments.value("--sort");
    // Without --sort the key stays empty, and typedKey guards the comparison below.
    const std::string key = typedKey ? sortKey(*typedKey) : std::string();
    const catalogue::TSearchPlan plan = catalogue::SearchCatalogue(queries, text);
    // A different order re-runs the search's condition, as a header click does.
    if (typedKey && key != plan.sortKey) queries.RunStarQuery(plan.condition, key);

    // A CSV reader would take any other line for a row: the condition goes
    // with the aligned table only.
    if (arguments.has("--csv")) {
        // CSV takes the export form of the grid, while the aligned output takes the display form;
        // both start from plan.firstColumn.
        PrintCsv(catalogue::ResultGridExportTable(queries, plan.firstColumn), context.out);
    } else {
        context.out << "condition: " << plan.condition << "\n";
        PrintAligned(catalogue::ResultGridTable(queries, plan.firstColumn), context.out, RightAligned);
    }
    // The row count is checked only after printing, so an empty result still produces its table
    // output before the failure.
    if (queries.rowCount() == 0) {
        context.err << "The search was not successful.\n";
        return ExitFailure;
    }
    return ExitSuccess;
}

}  // namespace

Command search() {
    return {"search", "search [--sort KEY] [--csv] [--data FOLDER] [TEXT...]",
            "Search the catalogue as the main window does (constellation, HR 2061, SAO 12, "
            "58 Ori, alpha Ori, theta 1 Ori, the beginning of a name; nothing: all stars) and "
            "print the rows by magnitude or by KEY (HR, Name, Bayer, Flamsteed, Con, VMag, FK5, "
            "SAO). FOLDER holds bsc.sqlite (default: the data folder in use, see \"paths\").",
            run};
}

}  // namespace cli::commands
