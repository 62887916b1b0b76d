/*
 * Implements the "tonight" command, which lists the objects well placed in the dark sky of one
 * night at one site. run checks the words against rules made from the shared time and site option
 * sets. It then turns them, in this order, into a site, an output clock, filter criteria, a night
 * date and an optional sort column, so a bad criterion is reported before a bad date. Only after
 * every option has been checked does it have the observing layer work out the night, load the
 * catalogue sources and compute the rows. The rows become CSV or an aligned table, going to
 * standard output or a file, with an optional SkySafari list besides.
 */
#include "astro/Constellations.h"
#include "astro/IsoTime.h"
#include "astro/NumberText.h"
#include "cli/TextTable.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"
#include "cli/commands/OutputArgument.h"
#include "cli/commands/SiteArguments.h"
#include "observing/TonightExport.h"
#include "observing/TonightList.h"

#include <regex>
#include <sstream>

namespace cli::commands {

namespace {

// Without --date the night is the one that NightDateAt picks at the site for the --now instant.
// With --date the text must first have exactly the shape of four, two and two digits, so
// "2024-3-5" fails at the regex. Then ParseIsoTime rejects dates like "2024-02-30" that have the
// right shape, and only then are the three numbers taken from the regex groups.
observing::TNightDate dateArgument(const Arguments& arguments, const observing::TObservingSite& site) {
    const auto date = arguments.value("--date");
    if (!date) return observing::NightDateAt(site, instantArgument(arguments, "--now"));
    // Static, so the pattern is compiled once and not on every call.
    static const std::regex shape(R"((\d{4})-(\d{2})-(\d{2}))");
    std::smatch parts;
    if (!std::regex_match(*date, parts, shape)) throw UsageError("--date must be YYYY-MM-DD, not \"" + *date + "\"");
    // The ISO parser judges the date in its calendar (no 2026-02-30).
    try {
        astro::ParseIsoTime(*date);
    } catch (const std::invalid_argument& error) {
        throw UsageError(std::string("--date: ") + error.what());
    }
    // The groups hold only digits, so stoi gets a plain number such as "03" and yields 3.
    return {std::stoi(parts[1]), std::stoi(parts[2]), std::stoi(parts[3])};
}

// Starts from the defaults of TTonightCriteria; each option given overrides only its own field,
// after a range check where there is one.
observing::TTonightCriteria criteriaArguments(const Arguments& arguments) {
    observing::TTonightCriteria criteria;
    if (const auto value = arguments.value("--min-alt")) {
        // The bounds are inclusive, so 90 and -90 are accepted, and the upper bound of --min-time,
        // 1440, is one whole day of minutes.
        criteria.minimumAltitude = parseReal(*value, "--min-alt");
        if (criteria.minimumAltitude < -90 || criteria.minimumAltitude > 90)
            throw UsageError("--min-alt must be between -90 and 90 degrees, not " + *value);
    }
    if (const auto value = arguments.value("--min-time")) {
        criteria.minimumMinutes = parseReal(*value, "--min-time");
        if (criteria.minimumMinutes < 0 || criteria.minimumMinutes > 1440)
            throw UsageError("--min-time must be between 0 and 1440 minutes, not " + *value);
    }
    if (const auto value = arguments.value("--twilight")) {
        const auto darkness = observing::DarknessOfName(*value);
        if (!darkness) throw UsageError("--twilight must be civil, nautical or astronomical, not \"" + *value + "\"");
        criteria.darkness = *darkness;
    }
    // Always assigned, so it is false whenever the flag is absent, whatever the default is.
    criteria.moonless = arguments.has("--moonless");
    if (const auto value = arguments.value("--mag")) criteria.magnitudeLimit = parseReal(*value, "--mag");
    if (const auto value = arguments.value("--kind")) {
        // Several kinds, separated by commas: "--kind star,planet".
        std::stringstream words(*value);
        std::string word;
        // A trailing comma adds no word, because getline stops at the end of the stream. An empty
        // word between two commas still goes to TonightKindsOfWord.
        while (std::getline(words, word, ',')) {
            const auto kinds = observing::TonightKindsOfWord(word);
            if (!kinds)
                throw UsageError("--kind: unknown kind \"" + word + "\"; give " + observing::TonightKindWords());
            // One word may stand for several kinds, and all of them are added to what the earlier
            // words gave.
            criteria.kinds.insert(kinds->begin(), kinds->end());
        }
    }
    if (const auto value = arguments.value("--con")) {
        const int index = astro::ConstellationIndex(*value);
        // An index of 0 is taken to mean no match. Otherwise the table's abbreviation is stored in
        // place of the spelling the user typed.
        if (index == 0) throw UsageError("--con: no constellation is called \"" + *value + "\"");
        criteria.constellation = std::string(astro::ConstellationAbbr[index]);
    }
    return criteria;
}

// Builds the header row and one line per result row, then aligns them. MAG has 2 decimals, while
// ALT and AZ have 6.
std::string listText(const std::vector<observing::TTonightRow>& rows, const TTimeOutput& clock) {
    std::vector<TableLine> lines{{"DESIGNATION", "NAME", "KIND", "MAG", "FROM", "BEST", "TO", "ALT", "AZ"}};
    for (const observing::TTonightRow& row : rows)
        // "-" for what is not known, so that every line has all its columns.
        lines.push_back({row.designation, row.name.empty() ? std::string("-") : row.name, row.kindText,
                         row.magnitude ? astro::FormatFixed(*row.magnitude, 2, '.') : std::string("-"),
                         isoOrDash(row.from, clock), isoOrDash(row.best, clock), isoOrDash(row.to, clock),
                         astro::FormatFixed(row.altitude, 6, '.'), astro::FormatFixed(row.azimuth, 6, '.')});
    std::ostringstream text;
    // The true flags fall on MAG, ALT and AZ, the three numeric columns, in the same order as the
    // header.
    PrintAligned(lines, text, {false, false, false, true, false, false, false, true, true});
    return text.str();
}

// Returns ExitSuccess even when nothing is listed. Bad options surface as UsageError thrown by the
// helpers.
int run(const std::vector<std::string>& words, CommandContext& context) {
    // Both positional bounds are 0, so any word that is not an option is refused.
    ArgumentRules rules{.flags = TimeFlags, .valueOptions = SiteOptions, .minPositional = 0, .maxPositional = 0};
    rules.flags.insert({"--moonless", "--csv"});
    rules.valueOptions.insert(TimeOptions.begin(), TimeOptions.end());
    rules.valueOptions.insert({"--date", "--min-alt", "--min-time", "--twilight", "--mag", "--kind", "--con", "--sort",
                               "--out", "--skylist", "--data"});
    const Arguments arguments = parseArguments(words, rules);
    const astro::TObserverSite observer = siteArguments(arguments);
    const TTimeOutput clock = timeOutputArguments(arguments);
    // The observer's latitude and longitude are in radians and are converted to degrees here; the
    // site name stays empty.
    const observing::TObservingSite site{"", static_cast<double>(astro::RadToDeg(observer.latitude)),
                                         static_cast<double>(astro::RadToDeg(observer.longitude)),
                                         static_cast<double>(observer.height), clock.zone};
    const observing::TTonightCriteria criteria = criteriaArguments(arguments);
    const observing::TNightDate date = dateArgument(arguments, site);
    std::optional<observing::TTonightColumn> sort;
    if (const auto value = arguments.value("--sort")) {
        sort = observing::TonightColumnOfWord(*value);
        if (!sort) {
            std::string names;
            // The error message lists every column word, comma-separated, in the order of
            // AllTonightColumns.
            for (observing::TTonightColumn column : observing::AllTonightColumns)
                names += std::string(names.empty() ? "" : ", ") + std::string(observing::TonightColumnWord(column));
            throw UsageError("--sort: unknown column \"" + *value + "\"; give one of " + names);
        }
    }

    observing::TTonightNight night;
    try {
        night = observing::TonightNightOf(site, date, criteria);
    } catch (const std::out_of_range& error) {
        throw UsageError(std::string("--date: ") + error.what());
    }
    // Loaded only after every option has passed its checks, so a mistyped option fails without
    // reading the catalogue.
    const observing::TTonightSources sources = observing::LoadTonightSources(catalogueDataFolder(arguments));
    observing::TTonightList list = observing::ComputeTonightList(sources, night, criteria);
    // Without --sort the rows keep the order ComputeTonightList produced.
    if (sort) observing::SortTonightRows(list.rows, *sort);

    // CSV follows the same local/zone choice as the table, through the clock's fields.
    const std::string text = arguments.has("--csv")
                                 ? observing::TonightCsv(list.rows, {clock.local, clock.zone})
                                 : listText(list.rows, clock);
    // With --out the text goes to the file, and only a count line goes to the report stream.
    if (const auto out = arguments.value("--out")) {
        const std::string file = outputFile(*out);
        observing::WriteTonightFile(file, text);
        reportStream(file, context) << *out << ": " << list.rows.size() << " objects\n";
    } else {
        context.out << text;
    }
    // Independent of --out and --csv: it is built from the same, possibly sorted, rows.
    if (const auto skylist = arguments.value("--skylist")) {
        const std::string file = outputFile(*skylist);
        observing::WriteTonightFile(file, observing::TonightSkyList(list.rows));
        reportStream(file, context) << *skylist << ": SkySafari observing list of " << list.rows.size()
                                    << " objects\n";
    }
    // The empty reason goes to the error stream even when files were written, and the command
    // still exits with ExitSuccess.
    if (list.rows.empty()) context.err << list.emptyReason << "\n";
    return ExitSuccess;
}

}  // namespace

// Registers the command's name, usage line and help text together with run as its handler.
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
