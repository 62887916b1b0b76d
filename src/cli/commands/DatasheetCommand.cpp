/*
 * Runs the "datasheet" subcommand, which writes a star's A4 PDF data sheet. Arguments are checked
 * first, including the scheme file, before any catalogue work is done. The star is then selected
 * in TCatalogueQueries and loaded as a TFixStar at the epoch, and its notes are queried. These
 * three results feed DataSheetValues. Unless --no-chart is given, a GUI session is set up and
 * TSheetCharts places the chart into the document. WriteDataSheet then writes the file while
 * interrupt cleanup is in place.
 */
#include "astro/FixStar.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/StarDetails.h"
#include "cli/Arguments.h"
#include "cli/GuiSession.h"
#include "cli/InterruptCleanup.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"
#include "cli/commands/OutputArgument.h"
#include "datasheet/DataSheetChart.h"
#include "datasheet/DataSheetPdf.h"
#include "datasheet/DataSheetValues.h"

#include <filesystem>
#include <optional>

namespace cli::commands {

namespace {

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(
        words, {.flags = {"--no-chart", "--vector-chart"},
                .valueOptions = {"--scheme", "--title", "--epoch", "--data", "--out"},
                .minPositional = 1,
                .maxPositional = 1});
    const auto out = arguments.value("--out");
    // An empty --out is treated the same as a missing one.
    if (!out || out->empty()) throw UsageError("--out FILE.pdf is required");
    if (arguments.has("--no-chart") && arguments.has("--vector-chart"))
        throw UsageError("--no-chart and --vector-chart exclude each other");
    const std::optional<std::string> title = titleArgument(arguments);
    const int hr = hrArgument(arguments.positional.front());
    // Any HR below 1 is refused here, before the catalogue is opened.
    if (hr < 1) throw UsageError("HR " + arguments.positional.front() + " is out of range");
    const astro::Extended currentEpoch = epochArgument(arguments);
    const auto scheme = arguments.value("--scheme");
    // The scheme file is checked early, so a bad path fails before the catalogue and the chart are
    // loaded.
    if (scheme && !std::filesystem::is_regular_file(*scheme))
        throw std::runtime_error("The colour scheme file " + *scheme + " does not exist.");

    const std::string dataFolder = catalogueDataFolder(arguments);
    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(dataFolder);
    // selectStar reports its own problem on the error stream, so this line only returns failure.
    if (!selectStar(queries, hr, context.err)) return ExitFailure;
    const catalogue::TStarRow& row = *queries.currentRow();
    astro::TFixStar star;
    catalogue::LoadCurrentStar(star, row, currentEpoch);
    // The notes must be queried before DataSheetValues runs, since that call reads
    // queries.notes().
    queries.RunNotesQuery(hr);
    const datasheet::TDataSheetValues values = datasheet::DataSheetValues(row, star, currentEpoch, queries.notes());

    datasheet::TDataSheetDocument document;
    document.title = title.value_or("Bright Star Catalogue - " + values.Name);

    // gui is declared before charts, so it is constructed first and destroyed last, and the charts
    // never outlive the session.
    std::optional<TGuiSession> gui;
    std::optional<datasheet::TSheetCharts> charts;
    if (!arguments.has("--no-chart")) {
        gui.emplace();
        charts.emplace(dataFolder, currentEpoch, scheme.value_or(std::string()), arguments.has("--vector-chart"));
        // A star missing from the chart is only a warning; the sheet is still written without the
        // picture.
        if (!charts->Put(hr, document))
            context.err << "HR " << hr << " is not in the chart's star list; the chart area stays blank.\n";
    }
    const std::string file = outputFile(*out);
    const TInterruptCleanup interruptCleanup;
    const datasheet::TPdfWritten written = datasheet::WriteDataSheet(values, document, file);
    const int pages = written.pages;
    // The page count reads "one A4 page" for 1 and, for example, "2 A4 pages" otherwise. The chart
    // note follows the document's vectorChart and pictureImage flags as they stand after Put.
    reportStream(file, context) << *out << ": data sheet of HR " << hr << " (" << values.Name << "), "
                                << (pages == 1 ? std::string("one A4 page") : std::to_string(pages) + " A4 pages")
                                << (document.vectorChart    ? ", with vector chart"
                                    : document.pictureImage ? ", with chart"
                                                            : ", without chart")
                                << ", " << written.bytes << " bytes\n";
    return ExitSuccess;
}

}  // namespace

Command datasheet() {
    return {"datasheet",
            "datasheet [--scheme FILE.csf] [--no-chart | --vector-chart] [--title TEXT] [--epoch DECIMAL_YEAR] [--data FOLDER] HR "
            "--out FILE.pdf",
            "Write the A4 PDF data sheet of a star as the main window's \"-> PDF\" does: names, J2000 "
            "position and the place of the epoch (default now), motion, photometry, double/multiple data and the "
            "catalogue's notes, with a picture of the star chart centred on the star (800x530, the colours of a "
            "colour scheme file or the chart's own) unless --no-chart; --vector-chart draws that chart as PDF "
            "vector graphics and text instead of a picture. Notes too long for the page continue on a "
            "second one. --title sets the document title, at most 1000 characters (default "
            "\"Bright Star Catalogue - \" and the star's name). FOLDER holds bsc.sqlite, faint.dat and deepsky.dat "
            "(default: the data folder in use, see \"paths\"). --out - writes the document to standard output; a "
            "FIFO or a device is written into, a regular file replaced only when the document is complete.",
            run};
}

}  // namespace cli::commands
