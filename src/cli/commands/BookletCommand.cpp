#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "cli/Arguments.h"
#include "cli/GuiSession.h"
#include "cli/InterruptCleanup.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"
#include "cli/commands/OutputArgument.h"
#include "datasheet/Booklet.h"
#include "datasheet/DataSheetChart.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

namespace cli::commands {

namespace {

constexpr int BarWidth = 40;

// A bar on standard error while the sheets are written, only where a person
// watches it: a terminal.
class TProgressBar {
public:
    explicit TProgressBar(std::ostream& err) : err_(err), shown_(&err == &std::cerr && ::isatty(STDERR_FILENO)) {}
    ~TProgressBar() {
        if (shown_ && drawn_) err_ << "\n";
    }
    TProgressBar(const TProgressBar&) = delete;
    TProgressBar& operator=(const TProgressBar&) = delete;

    void show(std::size_t done, std::size_t total) {
        if (!shown_ || total == 0) return;
        const int filled = static_cast<int>(done * BarWidth / total);
        err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(BarWidth - filled), ' ') << "] " << done << "/" << total
             << " sheets" << std::flush;
        drawn_ = true;
    }

private:
    std::ostream& err_;
    bool shown_;
    bool drawn_ = false;
};

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments =
        parseArguments(words, {.flags = {"--no-chart", "--vector-chart"},
                               .valueOptions = {"--scheme", "--title", "--epoch", "--data", "--out"}});
    const auto out = arguments.value("--out");
    if (!out || out->empty()) throw UsageError("--out FILE.pdf is required");
    if (arguments.has("--no-chart") && arguments.has("--vector-chart"))
        throw UsageError("--no-chart and --vector-chart exclude each other");
    const std::optional<std::string> title = titleArgument(arguments);
    const astro::Extended epoch = epochArgument(arguments);
    const std::string scheme = arguments.value("--scheme").value_or(std::string());
    if (!scheme.empty() && !std::filesystem::is_regular_file(scheme))
        throw std::runtime_error("The colour scheme file " + scheme + " does not exist.");

    const std::string dataFolder = catalogueDataFolder(arguments);
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(dataFolder);
    const std::string text = searchText(arguments);
    const catalogue::TSearchPlan plan = catalogue::SearchCatalogue(queries, text);
    if (queries.rowCount() == 0) {
        context.err << "The search was not successful: the booklet would have no stars.\n";
        return ExitFailure;
    }
    const std::vector<datasheet::TBookletStar> stars = datasheet::BookletStars(queries, queries.stars(), epoch);

    datasheet::TBookletDocument document;
    document.title = title.value_or(datasheet::BookletTitle(text));
    document.subtitle = datasheet::BookletSubtitle(text, stars.size());

    std::optional<TGuiSession> gui;
    std::optional<datasheet::TSheetCharts> charts;
    datasheet::TBookletChart drawChart;
    if (!arguments.has("--no-chart")) {
        gui.emplace();
        // Many sheets share their constellation's field: the mark tells
        // which star each is about.
        charts.emplace(dataFolder, epoch, scheme, arguments.has("--vector-chart"), true);
        drawChart = std::ref(*charts);
    }

    const std::string file = outputFile(*out);
    const TInterruptCleanup interruptCleanup;
    TProgressBar bar(context.err);
    const datasheet::TBookletResult result = datasheet::WriteBooklet(
        stars, document, drawChart,
        [&](std::size_t done, std::size_t total) {
            bar.show(done, total);
            return true;
        },
        file);
    if (const int missing = charts ? charts->Missing() : 0; missing > 0)
        context.err << missing << (missing == 1 ? " star is" : " stars are")
                    << " not in the chart's star list; their chart areas stay blank.\n";
    reportStream(file, context) << *out << ": booklet of " << stars.size() << (stars.size() == 1 ? " star" : " stars")
                                << " (" << (plan.condition.empty() ? std::string("all stars") : plan.condition)
                                << "), " << result.pages << " A4 pages, "
                                << (charts ? (charts->Vector() ? "with vector charts" : "with charts")
                                           : "without charts")
                                << ", " << result.bytes << " bytes\n";
    return ExitSuccess;
}

}  // namespace

Command booklet() {
    return {"booklet",
            "booklet [--scheme FILE.csf] [--no-chart | --vector-chart] [--epoch DECIMAL_YEAR] [--title TEXT] "
            "[--data FOLDER] [SEARCH...] --out FILE.pdf",
            "Write an observing booklet for the stars a search finds (as \"search\" takes it: a constellation, "
            "alpha Ori, the beginning of a name ...; nothing: all stars): a list of the stars with their place of "
            "the epoch (default now) on the first pages, then each star's data sheet as \"datasheet\" writes it, "
            "in the list's order, with a bookmark per star. Charts as for \"datasheet\". A bar on a terminal shows "
            "the progress; the file appears only when it is complete (an interrupt removes the unfinished "
            "one). --out - writes the document to standard output.",
            run};
}

}  // namespace cli::commands
