#include "astro/NumberText.h"
#include "cli/TextTable.h"
#include "cli/commands/Commands.h"
#include "cli/commands/OutputArgument.h"
#include "cli/commands/SiteArguments.h"
#include "cli/commands/TonightArguments.h"
#include "observing/TonightExport.h"
#include "observing/TonightList.h"

#include <sstream>

namespace cli::commands {

namespace {

std::string listText(const std::vector<observing::TTonightRow>& rows, const TTimeOutput& clock) {
    std::vector<TableLine> lines{{"DESIGNATION", "NAME", "KIND", "MAG", "FROM", "BEST", "TO", "ALT", "AZ"}};
    for (const observing::TTonightRow& row : rows)
        // "-" for what is not known, so that every line has all its columns.
        lines.push_back({row.designation, row.name.empty() ? std::string("-") : row.name, row.kindText,
                         row.magnitude ? astro::FormatFixed(*row.magnitude, 2, '.') : std::string("-"),
                         isoOrDash(row.from, clock), isoOrDash(row.best, clock), isoOrDash(row.to, clock),
                         astro::FormatFixed(row.altitude, 6, '.'), astro::FormatFixed(row.azimuth, 6, '.')});
    std::ostringstream text;
    PrintAligned(lines, text, {false, false, false, true, false, false, false, true, true});
    return text.str();
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    ArgumentRules rules{.flags = TimeFlags, .valueOptions = SiteOptions, .minPositional = 0, .maxPositional = 0};
    rules.flags.insert("--csv");
    rules.valueOptions.insert(TimeOptions.begin(), TimeOptions.end());
    rules.flags.insert(TonightListFlags.begin(), TonightListFlags.end());
    rules.valueOptions.insert(TonightListOptions.begin(), TonightListOptions.end());
    rules.valueOptions.insert({"--sort", "--out", "--skylist", "--data"});
    const Arguments arguments = parseArguments(words, rules);
    const astro::TObserverSite observer = siteArguments(arguments);
    const TTimeOutput clock = timeOutputArguments(arguments);
    const observing::TObservingSite site{"", static_cast<double>(astro::RadToDeg(observer.latitude)),
                                         static_cast<double>(astro::RadToDeg(observer.longitude)),
                                         static_cast<double>(observer.height), clock.zone};
    std::optional<observing::TTonightColumn> sort;
    if (const auto value = arguments.value("--sort")) {
        sort = observing::TonightColumnOfWord(*value);
        if (!sort) {
            std::string names;
            for (observing::TTonightColumn column : observing::AllTonightColumns)
                names += std::string(names.empty() ? "" : ", ") + std::string(observing::TonightColumnWord(column));
            throw UsageError("--sort: unknown column \"" + *value + "\"; give one of " + names);
        }
    }

    observing::TTonightList list = tonightListOfArguments(arguments, site);
    if (sort) observing::SortTonightRows(list.rows, *sort);

    const std::string text = arguments.has("--csv")
                                 ? observing::TonightCsv(list.rows, {clock.local, clock.zone})
                                 : listText(list.rows, clock);
    if (const auto out = arguments.value("--out")) {
        const std::string file = outputFile(*out);
        observing::WriteTonightFile(file, text);
        reportStream(file, context) << *out << ": " << list.rows.size() << " objects\n";
    } else {
        context.out << text;
    }
    if (const auto skylist = arguments.value("--skylist")) {
        const std::string file = outputFile(*skylist);
        observing::WriteTonightFile(file, observing::TonightSkyList(list.rows));
        reportStream(file, context) << *skylist << ": SkySafari observing list of " << list.rows.size()
                                    << " objects\n";
    }
    if (list.rows.empty()) context.err << list.emptyReason << "\n";
    return ExitSuccess;
}

}  // namespace

Command tonight() {
    return {"tonight",
            "tonight [--lat DEG --lon DEG] [--height M] [--date YYYY-MM-DD] [--min-alt DEG] [--min-time MIN] "
            "[--twilight civil|nautical|astronomical] [--moonless] [--mag M] [--kind KIND[,KIND...]] [--con ABBR] "
            "[--csv] [--local] [--tz ZONE] [--sort COLUMN] [--out FILE] [--skylist FILE] [--data FOLDER]",
            "Print what is well placed in the dark sky of the night that begins on the afternoon of the date at "
            "the site (default: the night in progress, or the coming one by day): every catalogue star, "
            "deep-sky object of deepsky.dat, planet and the Moon that stands at least --min-alt degrees high "
            "(geometric, default 30) for at least --min-time minutes (default 60) while the Sun is below the "
            "twilight's altitude (civil -6, nautical -12, astronomical -18 degrees; default nautical), counting "
            "with --moonless only the time the Moon is below the horizon. One line per object after a header: "
            "DESIGNATION NAME KIND MAG FROM BEST TO ALT AZ, FROM and TO the first and last moment above the "
            "altitude, BEST the highest point in the dark time, ALT and AZ there in degrees with 6 decimals; "
            "in order of BEST, or of --sort designation|name|kind|magnitude|constellation|from|best|to|altitude|"
            "azimuth|transit|moon. --mag M keeps objects of that magnitude or brighter, --kind the kinds given "
            "(star, planet (with the Moon), moon, deepsky, open-cluster, open-cluster-nebula, globular-cluster, "
            "galaxy, galaxy-cluster, planetary-nebula, nebula), --con those in the constellation (IAU "
            "abbreviation). --csv writes CSV with a header row and the transit, the angle from the Moon, the "
            "minutes above the altitude and the J2000 place besides. Times are UTC ISO 8601; --local and --tz "
            "as for \"night\". --out FILE writes the list to the file, --skylist FILE a SkySafari observing list "
            "of the stars and deep-sky objects. Without --lat and --lon, the observing site saved by the window. "
            "When nothing is listed, standard error says why (no darkness that night, the Moon up all through "
            "it, or nothing meeting the criteria). FOLDER holds bsc.sqlite and deepsky.dat (default: the data "
            "folder in use).",
            run};
}

}  // namespace cli::commands
