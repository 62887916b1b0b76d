/*
 * Writes a PDF booklet, either of the stars a catalogue search finds or, with --night, of the
 * night's observing list that "tonight" builds. Both paths check --out, the chart flags, the title
 * and the scheme file before any catalogue or drawing work. They then build the content and open a
 * GUI session only when charts are drawn. Next they arm interrupt cleanup and a progress bar, call
 * the writer, and report charts that could not be drawn plus a one-line summary. The progress
 * callback always returns true, so writing is never cut short from here.
 */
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
#include "datasheet/NightBooklet.h"
#include "datasheet/NightBookletExport.h"
#include "cli/commands/SiteArguments.h"
#include "cli/commands/TonightArguments.h"
#include "observing/SiteTime.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

namespace cli::commands {

namespace {

// Width of the bar in characters; for example, done 3 of total 10 fills 3*40/10 = 12 with '#' and
// 28 with blanks.
constexpr int BarWidth = 40;

// A bar on standard error while the sheets are written, only where a person
// watches it: a terminal.
class TProgressBar {
public:
    // Shown only when err is the process's own std::cerr and standard error is a terminal, so a
    // redirected stream or a caller's own stream gets no bar.
    explicit TProgressBar(std::ostream& err) : err_(err), shown_(&err == &std::cerr && ::isatty(STDERR_FILENO)) {}
    // Ends the bar's line only if something was drawn, so later output does not continue on the
    // bar's line.
    ~TProgressBar() {
        if (shown_ && drawn_) err_ << "\n";
    }
    // Not copyable: it holds a reference to the stream and its drawn state.
    TProgressBar(const TProgressBar&) = delete;
    TProgressBar& operator=(const TProgressBar&) = delete;

    // A total of zero returns early, which also avoids dividing by zero.
    void show(std::size_t done, std::size_t total) {
        if (!shown_ || total == 0) return;
        const int filled = static_cast<int>(done * BarWidth / total);
        // The leading carriage return moves back to the line start, so each call overwrites the
        // previous bar in place.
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

// The site of --lat and --lon (or the saved one, with its name), on the
// clock of --tz, else the saved site's zone, else the computer's.
observing::TObservingSite nightSite(const Arguments& arguments) {
    const astro::TObserverSite observer = siteArguments(arguments);
    // A copy with --local added, so the caller's arguments stay untouched while
    // timeOutputArguments is asked for the site's own clock.
    Arguments onSiteClock = arguments;
    onSiteClock.flags.insert("--local");
    // The name starts empty; latitude and longitude come back from siteArguments in radians and
    // are stored as degrees.
    observing::TObservingSite site{"", static_cast<double>(astro::RadToDeg(observer.latitude)),
                                   static_cast<double>(astro::RadToDeg(observer.longitude)),
                                   static_cast<double>(observer.height), timeOutputArguments(onSiteClock).zone};
    // The saved site's name is taken only when neither --lat nor --lon was given, the case in
    // which siteArguments uses the saved site.
    if (!arguments.value("--lat") && !arguments.value("--lon"))
        if (const auto saved = savedObservingSite()) site.name = saved->name;
    return site;
}

// No positional words are allowed, so a search text cannot be combined with --night.
int runNight(const std::vector<std::string>& words, CommandContext& context) {
    ArgumentRules rules{.flags = {"--night", "--no-chart", "--vector-chart"},
                        .valueOptions = {"--scheme", "--title", "--data", "--out"},
                        .minPositional = 0,
                        .maxPositional = 0};
    // Merges in the tonight list's flags and options, the site options and the time options, so
    // --night accepts the same selection as "tonight".
    rules.flags.insert(TonightListFlags.begin(), TonightListFlags.end());
    rules.valueOptions.insert(SiteOptions.begin(), SiteOptions.end());
    rules.valueOptions.insert(TimeOptions.begin(), TimeOptions.end());
    rules.valueOptions.insert(TonightListOptions.begin(), TonightListOptions.end());
    const Arguments arguments = parseArguments(words, rules);
    const auto out = arguments.value("--out");
    // An empty value is refused as well as a missing one.
    if (!out || out->empty()) throw UsageError("--out FILE.pdf is required");
    if (arguments.has("--no-chart") && arguments.has("--vector-chart"))
        throw UsageError("--no-chart and --vector-chart exclude each other");
    const std::optional<std::string> title = titleArgument(arguments);
    const std::string scheme = arguments.value("--scheme").value_or(std::string());
    // The scheme file is checked before the list is built, so a bad path fails fast.
    if (!scheme.empty() && !std::filesystem::is_regular_file(scheme))
        throw std::runtime_error("The colour scheme file " + scheme + " does not exist.");

    const observing::TObservingSite site = nightSite(arguments);
    const observing::TTonightList list = tonightListOfArguments(arguments, site);
    // An empty list writes no file: the list's own reason is printed, followed by this note, and
    // the command fails.
    if (list.rows.empty()) {
        context.err << list.emptyReason << " The booklet would have no objects.\n";
        return ExitFailure;
    }

    datasheet::TNightBookletOptions options;
    options.dataFolder = catalogueDataFolder(arguments);
    options.title = title.value_or(std::string());
    options.charts = !arguments.has("--no-chart");
    options.vectorCharts = arguments.has("--vector-chart");
    options.schemePath = scheme;
    // The GUI session is only needed for drawing charts; the optional keeps it alive until the
    // function returns.
    std::optional<TGuiSession> gui;
    if (options.charts) gui.emplace();

    const std::string file = outputFile(*out);
    // Held for the whole write; per the help text, an interrupt removes the unfinished file.
    const TInterruptCleanup interruptCleanup;
    TProgressBar bar(context.err);
    const datasheet::TNightBookletWritten written = datasheet::ExportNightBooklet(
        list, options,
        [&](std::size_t done, std::size_t total) {
            bar.show(done, total);
            return true;
        },
        file);
    // A count of objects whose chart area stayed blank, worded as singular for exactly one.
    if (written.missingCharts > 0)
        context.err << written.missingCharts << (written.missingCharts == 1 ? " object is" : " objects are")
                    << " not in the chart's lists; their chart areas stay blank.\n";
    const std::size_t count = list.rows.size();
    // The summary names the night's date from NightHeading, the page count, the chart mode and the
    // byte size.
    reportStream(file, context) << *out << ": night booklet of " << count << (count == 1 ? " object" : " objects")
                                << " (" << datasheet::NightHeading(list).date << "), "
                                << written.result.pages << " A4 pages, "
                                << (options.charts ? (options.vectorCharts ? "with vector charts" : "with charts")
                                                   : "without charts")
                                << ", " << written.result.bytes << " bytes\n";
    return ExitSuccess;
}

// Dispatches to runNight when --night appears; otherwise builds a booklet from a catalogue search.
int run(const std::vector<std::string>& words, CommandContext& context) {
    // Before "--" only: what follows is a search text.
    if (std::find(words.begin(), std::find(words.begin(), words.end(), "--"), "--night") != words.end())
        return runNight(words, context);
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

    // One folder serves both the catalogue queries and the charts.
    const std::string dataFolder = catalogueDataFolder(arguments);
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(dataFolder);
    const std::string text = searchText(arguments);
    // SearchCatalogue fills the queries with its matches; an empty result writes no file and
    // fails.
    const catalogue::TSearchPlan plan = catalogue::SearchCatalogue(queries, text);
    if (queries.rowCount() == 0) {
        context.err << "The search was not successful: the booklet would have no stars.\n";
        return ExitFailure;
    }
    // The stars' places are computed for the epoch from --epoch or now.
    const std::vector<datasheet::TBookletStar> stars = datasheet::BookletStars(queries, queries.stars(), epoch);

    datasheet::TBookletDocument document;
    // Without --title, the title is derived from the search text.
    document.title = title.value_or(datasheet::BookletTitle(text));
    document.subtitle = datasheet::BookletSubtitle(text, stars.size());

    std::optional<TGuiSession> gui;
    std::optional<datasheet::TSheetCharts> charts;
    // Stays empty with --no-chart, so WriteBooklet gets no chart drawer.
    datasheet::TBookletChart drawChart;
    if (!arguments.has("--no-chart")) {
        gui.emplace();
        // Many sheets share their constellation's field: the mark tells
        // which star each is about.
        charts.emplace(dataFolder, epoch, scheme, arguments.has("--vector-chart"), true);
        // Wraps a reference, not a copy; charts lives in this scope until after WriteBooklet and
        // the Missing() count below.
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
    // Missing() is read after writing, when every sheet has asked for its chart.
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

// Two usage forms: the search booklet and the --night booklet, the second on its own indented
// line.
Command booklet() {
    return {"booklet",
            "booklet [--scheme FILE.csf] [--no-chart | --vector-chart] [--epoch DECIMAL_YEAR] [--title TEXT] "
            "[--data FOLDER] [SEARCH...] --out FILE.pdf\n"
            "       lumarel-cli booklet --night [--lat DEG --lon DEG] [--height M] [--date YYYY-MM-DD] [--min-alt DEG] "
            "[--min-time MIN] [--twilight civil|nautical|astronomical] [--moonless] [--mag M] [--kind KIND[,KIND...]] "
            "[--con ABBR] [--tz ZONE] [--scheme FILE.csf] [--no-chart | --vector-chart] [--title TEXT] "
            "[--data FOLDER] --out FILE.pdf",
            "Write an observing booklet for the stars a search finds (as \"search\" takes it: a constellation, "
            "alpha Ori, the beginning of a name ...; nothing: all stars): a list of the stars with their place of "
            "the epoch (default now) on the first pages, then each star's data sheet as \"datasheet\" writes it, "
            "in the list's order, with a bookmark per star. Charts as for \"datasheet\". A bar on a terminal shows "
            "the progress; the file appears only when it is complete (an interrupt removes the unfinished "
            "one). --out - writes the document to standard output. With --night, the booklet of the night's list "
            "as \"tonight\" makes it from the same options: a list page with the site, the date and the Sun's "
            "events of the night, and each object's rise, transit, set, observable window, best time and altitude "
            "there, on the site's clock (--tz, else the saved site's zone, else the computer's); then a sheet per "
            "object in the list's order, a star's data sheet or, for a deep-sky object, a planet or the Moon, its "
            "data and night with a chart centred on it. Each chart circles its object.",
            run};
}

}  // namespace cli::commands
